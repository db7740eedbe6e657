// The console on Windows: the console API on the standard output handle.

#include <windows.h>

#include <cstdlib>
#include <iostream>
#include <string>

#include "console/screen/screen_style.h"
#include "console/screen/terminal.h"

namespace {

HANDLE output() {
    return GetStdHandle(STD_OUTPUT_HANDLE);
}

// The console's attributes when the program started, given back when it ends.
bool startAttributesKnown = false;
WORD startAttributes = 0;

bool inputIsConsole() {
    DWORD mode = 0;
    return GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &mode) != 0;
}

}  // namespace

void clearScreen() {
    const HANDLE handle = output();
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!GetConsoleScreenBufferInfo(handle, &info)) {
        // Not a console (a pipe or a file): the text goes on plainly, with no size to use.
        consoleWidth = 0;
        consoleHeight = 0;
        return;
    }
    if (!startAttributesKnown) {
        startAttributes = info.wAttributes;
        startAttributesKnown = true;
    }
    consoleWidth = info.dwSize.X;
    consoleHeight = info.dwSize.Y;
    const DWORD cells = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y);
    const COORD origin{0, 0};
    DWORD written = 0;
    FillConsoleOutputCharacterW(handle, L' ', cells, origin, &written);
    if (GetConsoleScreenBufferInfo(handle, &info)) {
        FillConsoleOutputAttribute(handle, info.wAttributes, cells, origin, &written);
    }
    SetConsoleCursorPosition(handle, origin);
}

void setColour(int code) {
    if (screenStyle.colours && code >= 0 && code < static_cast<int>(COLOUR_ATTRIBUTES.size())) {
        std::cout.flush();  // text already written keeps the colour it was written in
        SetConsoleTextAttribute(output(), COLOUR_ATTRIBUTES[code]);
    }
}

void moveCursor(int column, int row) {
    std::cout.flush();
    SetConsoleCursorPosition(output(), COORD{static_cast<SHORT>(column), static_cast<SHORT>(row)});
}

void writeOnRow(int column, int row, const std::string& text) {
    const HANDLE handle = output();
    CONSOLE_SCREEN_BUFFER_INFO info{};
    std::cout.flush();
    if (!GetConsoleScreenBufferInfo(handle, &info) || row >= info.dwSize.Y ||
        column >= info.dwSize.X) {
        return;
    }
    const COORD back = info.dwCursorPosition;
    const COORD at{static_cast<SHORT>(column), static_cast<SHORT>(row)};
    DWORD written = 0;
    FillConsoleOutputCharacterW(handle, L' ', static_cast<DWORD>(info.dwSize.X - column), at,
                                &written);
    SetConsoleCursorPosition(handle, at);
    std::cout << text.substr(0, static_cast<std::size_t>(info.dwSize.X - column)) << std::flush;
    SetConsoleCursorPosition(handle, back);
}

void writeOnLineAbove(int column, const std::string& text) {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    std::cout.flush();
    if (GetConsoleScreenBufferInfo(output(), &info) && info.dwCursorPosition.Y > 0) {
        writeOnRow(column, info.dwCursorPosition.Y - 1, text);
    }
}

bool consoleWindowSize(int& columns, int& rows) {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!GetConsoleScreenBufferInfo(output(), &info)) {
        return false;
    }
    columns = info.srWindow.Right - info.srWindow.Left + 1;
    rows = info.srWindow.Bottom - info.srWindow.Top + 1;
    return true;
}

namespace {

// Blanks from the cursor to the end of its line, or of the window, in the current attributes;
// the cursor stays.
void blankFromCursor(bool toScreenEnd) {
    const HANDLE handle = output();
    CONSOLE_SCREEN_BUFFER_INFO info{};
    std::cout.flush();
    if (!GetConsoleScreenBufferInfo(handle, &info)) {
        return;
    }
    const COORD at = info.dwCursorPosition;
    DWORD cells = static_cast<DWORD>(info.dwSize.X - at.X);
    if (toScreenEnd) {
        cells += static_cast<DWORD>(info.dwSize.X) *
                 static_cast<DWORD>(info.srWindow.Bottom > at.Y ? info.srWindow.Bottom - at.Y : 0);
    }
    DWORD written = 0;
    FillConsoleOutputCharacterW(handle, L' ', cells, at, &written);
    FillConsoleOutputAttribute(handle, info.wAttributes, cells, at, &written);
}

// The attributes before inverse video was asked for.
bool inverseOn = false;
WORD plainAttributes = 0;

}  // namespace

void clearToLineEnd() {
    blankFromCursor(false);
}

void clearToScreenEnd() {
    blankFromCursor(true);
}

void setInverse(bool on) {
    const HANDLE handle = output();
    CONSOLE_SCREEN_BUFFER_INFO info{};
    std::cout.flush();
    if (on == inverseOn || !GetConsoleScreenBufferInfo(handle, &info)) {
        return;
    }
    if (on) {
        // Text and background colours swapped, which every console shows.
        plainAttributes = info.wAttributes;
        const WORD swapped =
            static_cast<WORD>((plainAttributes & 0xFF00) | ((plainAttributes & 0x0F) << 4) |
                              ((plainAttributes & 0xF0) >> 4));
        SetConsoleTextAttribute(handle, swapped);
    } else {
        SetConsoleTextAttribute(handle, plainAttributes);
    }
    inverseOn = on;
}

void writeUnicode(const std::string& text) {
    const HANDLE handle = output();
    DWORD mode = 0;
    if (text.empty() || !GetConsoleMode(handle, &mode)) {
        std::cout << text;
        return;
    }
    const int size = static_cast<int>(text.size());
    std::wstring wide(static_cast<std::size_t>(size), L' ');
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), size);
    std::cout.flush();
    DWORD written = 0;
    WriteConsoleW(handle, wide.data(), static_cast<DWORD>(length > 0 ? length : 0), &written,
                  nullptr);
}

bool showsUnicode() {
    return true;  // writeUnicode writes the characters themselves
}

void restoreConsole() {
    if (startAttributesKnown) {
        std::cout.flush();
        SetConsoleTextAttribute(output(), startAttributes);
    }
}

void endInputOnStopSignals() {}

bool stopSignalled() {
    return false;
}

void waitForKey() {
    // Input from a pipe or a file is read by the run time in blocks, so the command
    // processor's pause would never see the line meant for it: read it here instead.
    if (!inputIsConsole()) {
        std::string rest;
        std::getline(std::cin, rest);
        return;
    }
    std::system("pause");
}
