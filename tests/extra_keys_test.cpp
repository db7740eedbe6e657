// The extra keys at the piece prompt: the hint against orvant-bench think, and what each kind
// of typed line is taken for.

#include <gtest/gtest.h>

#include <sstream>

#include "console/extra_keys.h"
#include "tests/rules_of_play.h"
#include "tests/test_helpers.h"

namespace {

// What one typed line led to: the kind it was taken for, the move it filled in, if it did, and the
// text it printed.
struct Entry {
    ExtraEntry kind;
    Move move;
    std::string printed;
};

// Reads one line as the piece prompt would, on an engine of its own, so that no entry depends on
// those read before it.
Entry readEntry(const std::string& line, const Board& board, int side, std::size_t turnStarts) {
    // Taking back needs the human's earlier turn and the computer's answer.
    const bool canTakeBack = turnStarts > 2;
    Engine<OrvantRules> engine;
    // Ranks and files run from 1 to 8, so the nines name no square and show that the reader left
    // the move alone.
    Entry entry{ExtraEntry::SQUARE, Move{9, 9, 9, 9}, ""};
    std::ostringstream out;
    // Depth 2 is enough here: only the hint key needs a search, and its test looks at no more than
    // how the text begins.
    entry.kind = readExtraEntry<OrvantRules>(line, OrvantPosition{board, side}, canTakeBack,
                                             SearchSettings{2, 25}, SearchResources{}, engine,
                                             entry.move, out);
    entry.printed = out.str();
    return entry;
}

}  // namespace

// The hint and the bench are given the same position, depth and breadth, and must name the same
// move. The levels differ in both depth and breadth, so a hint that ignored the game's level for
// some fixed one would be likely to show.
TEST(Hint, IsTheBenchsThinkForTheHumansSideAtTheGamesLevel) {
    struct Case {
        const char* shows;
        const char* fen;  // with the human's side to move
        SearchSettings level;
    };
    const Case cases[] = {
        {"the start for WHITE, the standard build", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w",
         STANDARD_BUILD},
        {"the start for WHITE, the second build", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w",
         SECOND_BUILD},
        {"after e4 for BLACK", "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b", STANDARD_BUILD},
        {"a capture on offer for WHITE", "rnbqkbnr/ppp1pppp/8/3p4/4P3/8/PPPP1PPP/RNBQKBNR w",
         SECOND_BUILD},
        {"a middlegame for BLACK", "r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R b",
         SearchSettings{3, 10}},
        {"a shallow level for WHITE", "4k3/8/8/8/8/8/4r3/R3K3 w", SearchSettings{2, 40}},
    };
    for (const Case& c : cases) {
        OrvantPosition position;
        std::string error;
        ASSERT_TRUE(readFen(c.fen, position, error)) << c.shows << ": " << error;
        // A new engine for each case keeps one position's search out of the next.
        Engine<OrvantRules> engine;
        const Move hint = hintFor<OrvantRules>(position, c.level, SearchResources{}, engine);
        EXPECT_EQ(moveName(hint), benchChoice(c.fen, c.level.depth, c.level.breadth, ORVANT_RULES))
            << c.shows;
    }
}

TEST(Hint, UnderATimeItDeepensAsTheComputersThinkDoesWithinTheGamesBound) {
    // A level of depth 8 in 0.1 s: the hint begins depth 1, 2, ... in turn and stops where the
    // time runs out, rather than searching all eight plies; without a time it searches the
    // level's depth alone.
    struct Case {
        const char* shows;
        double seconds;
    };
    const Case cases[] = {{"within 0.1 s", 0.1}, {"without a time", 0}};
    const std::string fen = "r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w";
    OrvantPosition position;
    std::string error;
    ASSERT_TRUE(readFen(fen, position, error)) << error;
    for (const Case& c : cases) {
        // With a time the depth is 8, a bound that is not meant to be reached; without one it is
        // 3, which is searched to its end.
        SearchSettings level{c.seconds > 0 ? 8 : 3, standard_build::SEARCH_BREADTH};
        level.thinkSeconds = c.seconds;
        Engine<OrvantRules> engine;
        std::vector<std::int32_t> begun;
        std::vector<SearchResult<OrvantRules>> finished;
        const SearchListener<OrvantRules> listener{
            nullptr, [&begun](std::int32_t depth) { begun.push_back(depth); },
            [&finished](const SearchResult<OrvantRules>& found) { finished.push_back(found); }};
        const Move hint =
            hintFor<OrvantRules>(position, level, SearchResources{}, engine, listener);
        // The checks below read the last finished depth, so the test must stop here if there is
        // none.
        ASSERT_FALSE(finished.empty()) << c.shows;
        // The move comes from the last depth that finished, not from one the time cut off.
        EXPECT_EQ(moveName(hint), moveName(finished.back().bestMove)) << c.shows;
        if (c.seconds > 0) {
            EXPECT_EQ(begun.front(), 1) << c.shows;
            EXPECT_LT(finished.back().depth, 8) << c.shows << ": eight plies take seconds here";
            // Depths are begun without gaps or repeats: index 0 holds depth 1, index 1 depth 2,
            // and so on. The last one begun may be unfinished.
            for (std::size_t i = 0; i < begun.size(); ++i) {
                EXPECT_EQ(begun[i], static_cast<std::int32_t>(i + 1)) << c.shows;
            }
        } else {
            // Without a time there is no deepening, so depth 3 is the only one begun, and the
            // bench's choice at that depth can be compared directly.
            EXPECT_EQ(begun, std::vector<std::int32_t>{3}) << c.shows;
            EXPECT_EQ(moveName(hint), benchChoice(fen, 3, level.breadth, ORVANT_RULES)) << c.shows;
        }
    }
}

// Runs the hint key with a progress object already labelled for the computer, then checks both
// that the object heard the search and that its label and position are the computer's again.
TEST(Hint, ReportsItsThinkToTheGamesProgressAndLeavesItAsTheComputersAfter) {
    // The game's progress is set up for the computer's think; during the hint it hears the
    // hint's depths, as the computer's think reports them, under the hint's name; after it, it
    // is the computer's again. Outside a console nothing of it is printed.
    struct Case {
        const char* shows;
        SearchSettings level;
        double seconds;
        // A lower bound, because how deep the timed search gets depends on the machine. The
        // untimed case searches depth 3 itself.
        std::int32_t lastBegun;  // at least
    };
    const Case cases[] = {
        {"to the level's depth", SearchSettings{3, 25}, 0, 3},
        {"within the game's time, deepening", SearchSettings{8, 25}, 0.2, 2},
    };
    const std::string fen = "r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w";
    OrvantPosition position;
    std::string error;
    ASSERT_TRUE(readFen(fen, position, error)) << error;
    for (const Case& c : cases) {
        SearchSettings level = c.level;
        level.thinkSeconds = c.seconds;
        ThinkProgress progress;
        // Set as for a computer's turn: the depth is shown only when the think has a time and so
        // deepens.
        progress.showsDepth = c.seconds > 0;
        progress.label = "   thinking";
        Engine<OrvantRules> engine;
        Move move{};
        std::ostringstream out;
        const ExtraEntry kind = readExtraEntry<OrvantRules>(
            "h", position, false, level, SearchResources{}, engine, move, out, &progress, 37);
        // A hint plays nothing; the human is asked for a piece again.
        EXPECT_EQ(kind, ExtraEntry::PROMPT_AGAIN) << c.shows;
        EXPECT_GE(progress.depth, c.lastBegun) << c.shows << ": the depths were heard";
        EXPECT_FALSE(progress.shown) << c.shows;
        EXPECT_EQ(progress.label, "   thinking") << c.shows;
        // Whatever column the hint was given, here 37, the one left behind is the length of
        // THINKING_LINE.
        EXPECT_EQ(progress.aboveColumn, static_cast<int>(THINKING_LINE.size())) << c.shows;
        EXPECT_EQ(progress.aboveLabel, "") << c.shows;
        // Searching backwards from position 0 can match only at the very start, so this asks that
        // the text begin with the hint.
        EXPECT_EQ(out.str().rfind("Hint: ", 0), 0u) << c.shows << ": " << out.str();
        // The first line break is also the last character, so the hint is exactly one line with no
        // progress text around it.
        EXPECT_EQ(out.str().find('\n'), out.str().size() - 1) << c.shows << ": " << out.str();
    }
}

// Each row is one typed line on the starting board, with the side to move and the turns begun.
// Taking back turns on that count: at 2, BLACK's first move, there is nothing to take back, while
// at 3 WHITE has a move and its answer behind it.
TEST(ExtraEntry, EachLineIsTakenForWhatItIs) {
    const Board start = initialBoard();
    struct Case {
        const char* shows;
        const char* line;
        int side;
        std::size_t turnStarts;  // turns begun, the current one included
        ExtraEntry kind;
        Move move;            // for a whole move
        const char* printed;  // how the printed text begins
    };
    // The same nines readEntry starts with, so a row with `none` expects the move to be untouched.
    const Move none{9, 9, 9, 9};
    // A bare square depends on the board. E2 holds WHITE's pawn and stays a square, E4 is empty
    // but a pawn can reach it and so becomes E2 to E4, and E7 is refused. A whole move in
    // coordinates is not checked for legality: e2e5 is still passed on as a move.
    const Case cases[] = {
        {"a square", "e2", WHITE, 1, ExtraEntry::SQUARE, none, ""},
        {"a square in capitals", "E2", WHITE, 1, ExtraEntry::SQUARE, none, ""},
        {"a square without one's piece is a pawn's move there", "e4", WHITE, 1,
         ExtraEntry::WHOLE_MOVE, Move{5, 2, 5, 4}, ""},
        {"the same in capitals", "E3", WHITE, 1, ExtraEntry::WHOLE_MOVE, Move{5, 2, 5, 3}, ""},
        {"BLACK's pawn's move", "c5", BLACK, 2, ExtraEntry::WHOLE_MOVE, Move{3, 7, 3, 5}, ""},
        {"a square holding the other side's piece", "e7", WHITE, 1, ExtraEntry::REFUSED, none,
         "e7: no pawn of yours can go to E7, and there is no piece of yours on E7"},
        {"a square off the board stays a square", "i4", WHITE, 1, ExtraEntry::SQUARE, none, ""},
        {"an empty line", "", WHITE, 1, ExtraEntry::SQUARE, none, ""},
        {"a move in coordinates", "e2e4", WHITE, 1, ExtraEntry::WHOLE_MOVE, Move{5, 2, 5, 4}, ""},
        {"a move in capitals with spaces round it", " G1F3 \r", WHITE, 1, ExtraEntry::WHOLE_MOVE,
         Move{7, 1, 6, 3}, ""},
        {"a move the piece cannot make goes to the rules", "e2e5", WHITE, 1, ExtraEntry::WHOLE_MOVE,
         Move{5, 2, 5, 5}, ""},
        {"a promotion", "e7e8q", WHITE, 1, ExtraEntry::REFUSED, Move{5, 7, 5, 8},
         "e7e8q: there is no promotion in these rules"},
        {"a move in SAN", "Nf3", WHITE, 1, ExtraEntry::WHOLE_MOVE, Move{7, 1, 6, 3}, ""},
        {"BLACK's move in SAN", "Nc6", BLACK, 2, ExtraEntry::WHOLE_MOVE, Move{2, 8, 3, 6}, ""},
        {"castling", "O-O", WHITE, 1, ExtraEntry::REFUSED, none,
         "O-O: there is no castling in these rules"},
        {"a malformed move", "e2 e4", WHITE, 1, ExtraEntry::REFUSED, none, "e2 e4: not a move"},
        {"u at the start", "u", WHITE, 1, ExtraEntry::PROMPT_AGAIN, none,
         "There is nothing to take back"},
        {"u at BLACK's first move", "u", BLACK, 2, ExtraEntry::PROMPT_AGAIN, none,
         "There is nothing to take back"},
        {"u after a move and its answer", "u", WHITE, 3, ExtraEntry::TAKE_BACK, none, ""},
        {"the hint", "h", WHITE, 1, ExtraEntry::PROMPT_AGAIN, none, "Hint: "},
        {"the keys", "?", WHITE, 1, ExtraEntry::PROMPT_AGAIN, none, "e2: the square"},
        {"a key in capitals is a square", "H", WHITE, 1, ExtraEntry::SQUARE, none, ""},
    };
    for (const Case& c : cases) {
        const Entry entry = readEntry(c.line, start, c.side, c.turnStarts);
        EXPECT_EQ(entry.kind, c.kind) << c.shows;
        // For the other kinds the move is not compared. A refused line may still have filled it
        // in: e7e8q is refused with E7 to E8 read, while O-O leaves the nines.
        if (c.kind == ExtraEntry::WHOLE_MOVE || c.kind == ExtraEntry::REFUSED) {
            EXPECT_EQ(moveName(entry.move), moveName(c.move)) << c.shows;
        }
        // Finding the text at 0 means the output begins with it. An empty expectation is found at
        // 0 in any output, so the next check is what makes sure that nothing was printed.
        EXPECT_EQ(entry.printed.find(c.printed), 0u) << c.shows << ": " << entry.printed;
        EXPECT_EQ(entry.printed.empty(), c.printed[0] == '\0') << c.shows << ": " << entry.printed;
    }
    // The table looks only at how the help begins; here the rest of it is searched. The leading
    // line break asks that each key start a line of its own.
    const Entry keys = readEntry("?", start, WHITE, 1);
    for (const char* key : {"\nu: ", "\nh: ", "\nx: ", "\nl: ", "\n?: ", "e2e4 or Nf3"}) {
        EXPECT_NE(keys.printed.find(key), std::string::npos) << key << "\n" << keys.printed;
    }
}
