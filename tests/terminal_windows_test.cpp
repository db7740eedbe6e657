// The console layer on a real Windows console (under Wine in CI): without colours, the console
// keeps the attributes it had, whatever the game selects.

#include <gtest/gtest.h>

#include <windows.h>

#include "console/screen/board_view.h"
#include "console/screen/screen_style.h"
#include "console/screen/terminal.h"
#include "tests/test_helpers.h"
#include "tests/windows_console.h"

namespace {

WORD currentAttributes(HANDLE console) {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    EXPECT_TRUE(GetConsoleScreenBufferInfo(console, &info));
    return info.wAttributes;
}

}  // namespace

TEST(WindowsConsole, WithoutColoursTheConsoleKeepsItsOwnAttributes) {
    const ConsoleForTest opened;
    if (!opened.open) {
        GTEST_SKIP() << "no console to be had here";
    }
    const HANDLE console = opened.handle;
    const WORD own = ConsoleForTest::OWN;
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
}
