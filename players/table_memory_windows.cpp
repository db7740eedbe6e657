// The cache's memory on Windows: committed zeroed pages from VirtualAlloc (large pages there
// need a privilege a game does not have), each touched once so that all are present now.

#include <windows.h>

#include "players/table_memory.h"

namespace table_memory {

void* allocate(std::size_t bytes, const GiveUpFill& giveUp) {
    void* table = VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    if (table == nullptr) {
        return nullptr;
    }
    SYSTEM_INFO system;
    GetSystemInfo(&system);
    // Whether to give up is asked once every 2 MB, a fraction of a millisecond apart.
    constexpr std::size_t STRETCH = std::size_t{2} << 20;
    volatile char* const touch = static_cast<char*>(table);
    for (std::size_t offset = 0; offset < bytes; offset += system.dwPageSize) {
        if (offset % STRETCH < system.dwPageSize && giveUp()) {
            VirtualFree(table, 0, MEM_RELEASE);
            return nullptr;
        }
        touch[offset] = 0;
    }
    return table;
}

void release(void* table, std::size_t) {
    if (table != nullptr) {
        VirtualFree(table, 0, MEM_RELEASE);
    }
}

}  // namespace table_memory
