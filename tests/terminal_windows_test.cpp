// The console layer on a real Windows console (under Wine in CI): without colours, the console
// keeps the attributes it had, whatever the game selects.

#include <gtest/gtest.h>

#include <windows.h>

#include "console/screen/board_view.h"
#include "console/screen/screen_style.h"
#include "console/screen/terminal.h"
#include "tests/test_helpers.h"

namespace {

WORD currentAttributes(HANDLE console) {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    EXPECT_TRUE(GetConsoleScreenBufferInfo(console, &info));
    return info.wAttributes;
}

}  // namespace

TEST(WindowsConsole, WithoutColoursTheConsoleKeepsItsOwnAttributes) {
    // Under ctest the output goes to a file and there is no console: checks/windows_tests.sh
    // runs this test again on a terminal, where Wine gives the program a console.
    const HANDLE console =
        CreateFileA("CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (console == INVALID_HANDLE_VALUE || !GetConsoleScreenBufferInfo(console, &info)) {
        GTEST_SKIP() << "no console to be had here";
    }
    const HANDLE before = GetStdHandle(STD_OUTPUT_HANDLE);
    SetStdHandle(STD_OUTPUT_HANDLE, console);
    const WORD own = 0x07;
    SetConsoleTextAttribute(console, own);
    const ScreenStyle saved = screenStyle;
    screenStyle.colours = false;
    clearScreen();
    for (int code = 0; code < 16; ++code) {
        setColour(code);
        EXPECT_EQ(currentAttributes(console), own) << "code " << code;
    }
    drawBoard(initialBoard());
    EXPECT_EQ(currentAttributes(console), own);
    restoreConsole();
    EXPECT_EQ(currentAttributes(console), own);
    screenStyle.colours = true;
    setColour(1);
    EXPECT_EQ(currentAttributes(console), COLOUR_ATTRIBUTES[1]) << "with colours the code shows";
    screenStyle = saved;
    SetConsoleTextAttribute(console, own);
    SetStdHandle(STD_OUTPUT_HANDLE, before);
    CloseHandle(console);
}
