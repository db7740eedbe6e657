// The usable processors on Windows: those of the process's affinity mask.

#include <windows.h>

#include <algorithm>
#include <bitset>
#include <thread>

#include "players/processors.h"

int usableProcessors() {
    DWORD_PTR process = 0;
    DWORD_PTR system = 0;
    if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system) == 0 || process == 0) {
        return std::max(static_cast<int>(std::thread::hardware_concurrency()), 1);
    }
    return static_cast<int>(std::bitset<sizeof(DWORD_PTR) * 8>(process).count());
}
