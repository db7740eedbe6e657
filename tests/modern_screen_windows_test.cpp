// The modern screen on a real Windows console (under Wine in CI): drawn in place from the top
// left, pieces as chess symbols, the last move's squares in inverse video without colours too.

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "console/modern_screen.h"
#include "console/screen/screen_style.h"
#include "console/screen/terminal.h"
#include "records/game_log.h"
#include "tests/test_helpers.h"
#include "tests/windows_console.h"

namespace {

// Reads the characters back from the console's own buffer instead of capturing the output stream.
// The string gets its full width first because the call writes straight into it, and is then cut
// to the number of characters really read.
std::wstring rowOf(HANDLE console, int row, int columns) {
    std::wstring text(static_cast<std::size_t>(columns), L' ');
    DWORD read = 0;
    ReadConsoleOutputCharacterW(console, text.data(), static_cast<DWORD>(columns),
                                COORD{0, static_cast<SHORT>(row)}, &read);
    text.resize(read);
    return text;
}

// The attribute holds a cell's colours: the low four bits are the text colour, the next four the
// background.
WORD attributeAt(HANDLE console, int column, int row) {
    WORD attribute = 0;
    DWORD read = 0;
    ReadConsoleOutputAttribute(console, &attribute, 1,
                               COORD{static_cast<SHORT>(column), static_cast<SHORT>(row)}, &read);
    return attribute;
}

}  // namespace

TEST(WindowsConsole, TheModernScreenDrawsInPlaceWithSymbolsAndTheLastMoveInInverse) {
    const ConsoleForTest opened;
    if (!opened.open) {
        GTEST_SKIP() << "no console to be had here";
    }
    const HANDLE console = opened.handle;
    const WORD own = ConsoleForTest::OWN;
    screenStyle.colours = false;
    screenStyle.modern = true;
    clearScreen();
    Board board = initialBoard();
    GameLog log;
    MoveRecord e2e4;
    static_cast<Move&>(e2e4) = Move{5, 2, 5, 4};
    e2e4.faction = WHITE;
    log.moves.push_back(e2e4);
    std::swap(squareAt(board, 5, 2), squareAt(board, 5, 4));
    ModernScreen screen;
    screen.draw(board, log, 2, BLACK, "INVALID MOVE");
    std::cout.flush();
    const int columns = opened.info.dwSize.X;
    EXPECT_EQ(rowOf(console, 0, columns).rfind(L"Move Count #2   BLACK to move", 0), 0u);
    EXPECT_NE(rowOf(console, 2, columns).find(L"1. E2-E4"), std::wstring::npos);
    EXPECT_EQ(rowOf(console, 11, columns).rfind(L"INVALID MOVE", 0), 0u);
    // The symbol of each square of rank 1 and rank 8, three columns a square.
    const std::wstring rank1 = rowOf(console, 9, columns);
    const std::wstring rank8 = rowOf(console, 2, columns);
    ASSERT_GE(rank1.size(), 28u);
    EXPECT_EQ(rank1.substr(0, 27),
              L" 1  \u2656  \u2658  \u2657  \u2655  \u2654  \u2657  \u2658  \u2656 ");
    EXPECT_EQ(rank8[16], L'\u265A');
    // Without colours the highlight is the console's own colours swapped; elsewhere they stay.
    for (int rank = 1; rank <= 8; ++rank) {
        for (int file = 1; file <= 8; ++file) {
            const bool onMove = file == 5 && (rank == 2 || rank == 4);
            EXPECT_EQ(attributeAt(console, 3 + (file - 1) * 3 + 1, 2 + 8 - rank),
                      onMove ? 0x70 : own)
                << "file " << file << " rank " << rank;
        }
    }
    CONSOLE_SCREEN_BUFFER_INFO after{};
    ASSERT_TRUE(GetConsoleScreenBufferInfo(console, &after));
    EXPECT_EQ(after.dwCursorPosition.X, 0);
    std::string shown;
    for (int row = 0; row < 24; ++row) {
        for (const wchar_t c : rowOf(console, row, columns)) {
            shown += c < 128 ? static_cast<char>(c) : '#';
        }
        shown += "|\n";
    }
    // The status line, ten rows of the board, three of notes (a message, the think, the line).
    EXPECT_EQ(after.dwCursorPosition.Y, 14) << "the prompts go under the notes\n" << shown;
}
