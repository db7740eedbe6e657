// The console on Windows: the console API on the standard output handle.

#include <windows.h>

#include <cstdlib>
#include <iostream>

#include "console/terminal.h"

namespace {

HANDLE output() {
    return GetStdHandle(STD_OUTPUT_HANDLE);
}

}  // namespace

void clearScreen() {
    const HANDLE handle = output();
    CONSOLE_SCREEN_BUFFER_INFO info{};
    // The query fails when output is a pipe or a file; the size is then 0 and nothing is blanked.
    if (!GetConsoleScreenBufferInfo(handle, &info)) {
        consoleWidth = 0;
        consoleHeight = 0;
        return;
    }
    // dwSize is the whole screen buffer, scroll-back included, so the height can exceed the
    // visible window.
    consoleWidth = info.dwSize.X;
    consoleHeight = info.dwSize.Y;
    const DWORD cells = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y);
    const COORD origin{0, 0};
    DWORD written = 0;
    FillConsoleOutputCharacterW(handle, L' ', cells, origin, &written);
    GetConsoleScreenBufferInfo(handle, &info);
    FillConsoleOutputAttribute(handle, info.wAttributes, cells, origin, &written);
    // The fills write cells without moving the cursor, so it has to be sent home separately.
    SetConsoleCursorPosition(handle, origin);
}

void setColour(int code) {
    if (code >= 0 && code < static_cast<int>(COLOUR_ATTRIBUTES.size())) {
        std::cout.flush();  // text already written keeps the colour it was written in
        SetConsoleTextAttribute(output(), COLOUR_ATTRIBUTES[code]);
    }
}

void moveCursor(int column, int row) {
    // Text still buffered would otherwise come out at the new position instead of the old one.
    std::cout.flush();
    SetConsoleCursorPosition(output(), COORD{static_cast<SHORT>(column), static_cast<SHORT>(row)});
}

void restoreConsole() {}

void endInputOnStopSignals() {}

void waitForKey() {
    // The command processor's pause prints its own prompt and returns on a key press.
    std::system("pause");
}
