#pragma once

#include <windows.h>

#include "console/screen/screen_style.h"

// A real Windows console as the test's standard output, in the plain attributes, and what
// the test changed put back when it ends, however it ends. Under ctest the output goes to a
// file and there is no console: checks/windows_tests.sh runs these tests again on a terminal,
// where Wine gives the program one.
class ConsoleForTest {
  public:
    // Light grey on black: the attributes the console has before the game selects any.
    static constexpr WORD OWN = 0x07;

    ConsoleForTest()
        : handle(CreateFileA("CONOUT$", GENERIC_READ | GENERIC_WRITE,
                             FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                             nullptr)) {
        open = handle != INVALID_HANDLE_VALUE && GetConsoleScreenBufferInfo(handle, &info);
        if (open) {
            SetStdHandle(STD_OUTPUT_HANDLE, handle);
            SetConsoleTextAttribute(handle, OWN);
        }
    }
    ~ConsoleForTest() {
        screenStyle = savedStyle;
        if (open) {
            SetConsoleTextAttribute(handle, OWN);
            SetStdHandle(STD_OUTPUT_HANDLE, before);
        }
        if (handle != INVALID_HANDLE_VALUE) {
            CloseHandle(handle);
        }
    }
    ConsoleForTest(const ConsoleForTest&) = delete;
    ConsoleForTest& operator=(const ConsoleForTest&) = delete;

    const HANDLE handle;
    // Whether there is a console to be had; its size and state when the test began.
    bool open = false;
    CONSOLE_SCREEN_BUFFER_INFO info{};

  private:
    const HANDLE before = GetStdHandle(STD_OUTPUT_HANDLE);
    const ScreenStyle savedStyle = screenStyle;
};
