// The replay's outputs as orvant-replay makes them: the reading of a turn that the notation
// outputs share, the table of formats against the program, and the page's data against the
// board it draws.

#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <regex>
#include <sstream>

#include "records/replay.h"
#include "rules/sets/with_rules.h"
#include "tests/console_capture.h"
#include "tests/golden_files.h"
#include "tests/run_program.h"
#include "tools/replay/output_formats.h"
#include "tools/replay/turn_kind.h"

namespace {

// What `format` makes of the saved game at `path`, made here rather than by the program, on
// standard output as the program writes it.
std::string madeHere(const OutputFormat& format, const std::string& path) {
    ReadFault fault;
    return captureConsole("", [&] {
        // The format is given the file's name without its folders. The output is destroyed when
        // the lambda ends, while the console is still captured, so text written as late as its
        // destructor is part of the result.
        const std::unique_ptr<ReplayOutput> output =
            format.make(std::filesystem::path(path).filename().string(), std::cout);
        // A fault fails the test, but what was written up to it is still returned and compared.
        EXPECT_TRUE(replayInto(path, *output, fault)) << path << ": " << fault.what;
    });
}

}  // namespace

TEST(ReplayOutputs, EachTurnIsReadOnceForTheNotation) {
    struct Case {
        const char* shows;
        RuleSet rules;
        const char* fen;
        // Files and ranks count from 1, so 4, 8, 8, 4 is d8 to h4 and 0, 0 lies off the board.
        int fromX, fromY, toX, toY;
        const char* promotion;  // as the turn names it, "" for none
        TurnKind kind;
        // How the side that must answer stands after the turn. It stays PLAYING when a king is
        // taken: the queen's e1 to e8 gives KING_TAKEN with PLAYING, so the end of such a game
        // shows in the kind alone.
        Standing after;
    };
    const RuleSet ORVANT = RuleSet::ORVANT;
    const RuleSet CHESS = RuleSet::CHESS;
    const Case cases[] = {
        {"an opening move", ORVANT, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w", 5, 2, 5, 4, "",
         TurnKind::MOVE, Standing::PLAYING},
        {"a move the rules refuse is a turn given up", ORVANT,
         "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w", 5, 2, 5, 5, "", TurnKind::GIVEN_UP,
         Standing::PLAYING},
        {"a square off the board is a turn given up", ORVANT,
         "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w", 0, 0, 0, 0, "", TurnKind::GIVEN_UP,
         Standing::PLAYING},
        {"a queen takes the king", ORVANT, "4k3/p7/8/8/8/8/8/4QK2 w", 5, 1, 5, 8, "",
         TurnKind::KING_TAKEN, Standing::PLAYING},
        {"WHITE's pawn on rank 8 stays a pawn", ORVANT, "8/P6k/8/8/8/8/8/K7 w", 1, 7, 1, 8, "",
         TurnKind::PAWN_STAYS_A_PAWN, Standing::PLAYING},
        {"BLACK's pawn on rank 1 stays a pawn", ORVANT, "k7/8/8/8/8/8/p6K/8 b", 1, 2, 1, 1, "",
         TurnKind::PAWN_STAYS_A_PAWN, Standing::PLAYING},
        {"a pawn that takes a king on the last rank counts as the king taken", ORVANT,
         "3k4/4P2p/8/8/8/8/8/K7 w", 5, 7, 4, 8, "", TurnKind::KING_TAKEN, Standing::PLAYING},
        {"a rook's check the king can leave", ORVANT, "4k3/8/8/8/8/8/8/R3K3 w", 1, 1, 1, 8, "",
         TurnKind::MOVE, Standing::CHECK},
        {"the queen's mate after two pawn moves", ORVANT,
         "rnbqkbnr/pppp1ppp/8/4p3/6P1/5P2/PPPPP2P/RNBQKBNR b", 4, 8, 8, 4, "", TurnKind::MOVE,
         Standing::CHECKMATE},
        {"a queen leaves the lone king no move and no check", ORVANT, "k7/8/8/2Q5/8/8/8/7K w", 3, 5,
         3, 7, "", TurnKind::MOVE, Standing::STALEMATE},
        {"under the rules of chess the pawn on rank 8 becomes a queen", CHESS,
         "8/P6k/8/8/8/8/8/K7 w - - 0 1", 1, 7, 1, 8, "QUEEN", TurnKind::MOVE, Standing::PLAYING},
        {"under the rules of chess the pawn on rank 1 becomes a knight that gives check", CHESS,
         "8/8/8/8/8/1K3k2/p7/8 b - - 0 1", 1, 2, 1, 1, "KNIGHT", TurnKind::MOVE, Standing::CHECK},
        {"under the rules of chess castling is a move, here with check", CHESS,
         "5k2/8/8/8/8/8/8/4K2R w K - 0 1", 5, 1, 7, 1, "", TurnKind::MOVE, Standing::CHECK},
        {"under the rules of chess the queen's mate after two pawn moves", CHESS,
         "rnbqkbnr/pppp1ppp/8/4p3/6P1/5P2/PPPPP2P/RNBQKBNR b KQkq - 0 2", 4, 8, 8, 4, "",
         TurnKind::MOVE, Standing::CHECKMATE},
        {"under the rules of chess a queen leaves the lone king no move and no check", CHESS,
         "k7/8/8/2Q5/8/8/8/7K w - - 0 1", 3, 5, 3, 7, "", TurnKind::MOVE, Standing::STALEMATE},
    };
    for (const Case& c : cases) {
        // The rule set is a value in the table but a type in the code under test; withRules calls
        // the generic lambda with the matching type, from which Rules is taken.
        withRules(c.rules, [&c](auto rules) {
            using Rules = decltype(rules);
            typename Rules::Position before;
            std::string error;
            // Inside the lambda a failed ASSERT leaves only the lambda, so the cases after it
            // still run.
            ASSERT_TRUE(Rules::readFen(c.fen, before, error)) << c.shows << ": " << error;
            RecordedTurn recorded;
            recorded.fromX = c.fromX;
            recorded.fromY = c.fromY;
            recorded.toX = c.toX;
            recorded.toY = c.toY;
            recorded.promotion = c.promotion;
            // playTurn changes the position it is given, so it works on a copy and kindOfTurn can
            // be shown the board before the turn as well as after it.
            typename Rules::Position after = before;
            std::string why;
            // A refused turn, such as e2 to e5, comes back false, with the reason in why for the
            // failure message.
            const bool played = Rules::playTurn(after, recordedMove<Rules>(recorded), why);
            const ShownPosition shownBefore{before.board, before.sideToMove, 1, ""};
            const ShownPosition shownAfter{after.board, after.sideToMove, 1, ""};
            EXPECT_EQ(kindOfTurn(ReplayedTurn{shownBefore, recorded, played, shownAfter, {}}),
                      c.kind)
                << c.shows << ": " << why;
            EXPECT_EQ(standingOf<Rules>(after), c.after) << c.shows;
        });
    }
}

TEST(ReplayOutputs, EveryFormatOfTheTableIsWhatItsFlagPrints) {
    // A NO_COLOR from the tester's environment would reach the program and put BLACK's pieces in
    // small letters.
    unsetEnvironment("NO_COLOR");
    for (const OutputFormat& format : OUTPUT_FORMATS) {
        // The format without a flag has a null option, which must not be made into a std::string.
        const std::string flag = format.option == nullptr ? "" : format.option;
        for (const std::string& game : goldenGames()) {
            const std::string path = (GOLDEN / (game + ".xml")).string();
            const ScratchFolder folder("replay-formats");
            std::vector<std::string> args = {path};
            // An empty flag is left out, since an empty argument would still count as one.
            if (!flag.empty()) {
                args.insert(args.begin(), flag);
            }
            const ProgramRun run = runProgram(folder, ORVANT_REPLAY, args, "");
            EXPECT_EQ(run.status, 0) << flag << " " << game << ": " << run.err;
            EXPECT_EQ(run.out, madeHere(format, path)) << flag << " " << game;
        }
    }
}

TEST(ReplayOutputs, ThePageDescribesEachPieceAsItsBoardDrawsIt) {
    const OutputFormat* html = nullptr;
    for (const OutputFormat& format : OUTPUT_FORMATS) {
        if (format.option != nullptr && std::string(format.option) == "--html") {
            html = &format;
        }
    }
    ASSERT_NE(html, nullptr);
    const std::string page = madeHere(*html, (GOLDEN / "king_captured.xml").string());
    // The script's description of each FEN letter and of an empty square.
    std::map<std::string, std::pair<std::string, std::string>> looks;
    // Group 1 is the piece's letter or "empty", group 2 the four hex digits of its symbol, and
    // group 3 its label. The empty square has no symbol, so its group 2 reads as an empty text.
    const std::regex look(
        "\"([pnbrqkPNBRQK]|empty)\":\\{\"symbol\":\"(?:\\\\u([0-9a-f]{4}))?\","
        "\"side\":\"[a-z]*\",\"label\":\"([^\"]*)\"\\}");
    for (auto it = std::sregex_iterator(page.begin(), page.end(), look);
         it != std::sregex_iterator(); ++it) {
        looks[(*it)[1]] = {(*it)[2], (*it)[3]};
    }
    ASSERT_EQ(looks.size(), 13u) << "twelve pieces and the empty square";
    // The drawn start, square by square, against the placement it shows.
    const std::string start = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR";
    std::vector<std::string> letters;
    for (const char c : start) {
        if (c >= '1' && c <= '8') {
            // A digit stands for that many empty squares, so 8 adds eight entries; the slashes add
            // nothing. The list runs from a8 to h1, the order in which the page must draw its
            // squares.
            letters.insert(letters.end(), c - '0', "empty");
        } else if (c != '/') {
            letters.push_back(std::string(1, c));
        }
    }
    const std::regex square(
        "<g class=\"square\" id=\"square-([a-h][1-8])\" role=\"img\" aria-label=\"([^\"]*)\">"
        "<rect[^>]*/><text[^>]*>(?:&#x([0-9a-f]{4});)?</text></g>");
    std::size_t at = 0;
    for (auto it = std::sregex_iterator(page.begin(), page.end(), square);
         it != std::sregex_iterator(); ++it, ++at) {
        // Keeps letters[at] in range if the page has more than 64 squares.
        ASSERT_LT(at, letters.size());
        const auto& [symbol, label] = looks[letters[at]];
        // The label brings its own separator: e1 and ", white king" make "e1, white king".
        EXPECT_EQ((*it)[2], (*it)[1].str() + label) << letters[at];
        // The script and the drawing escape the symbol in different ways, so only the four hex
        // digits captured from each are compared.
        EXPECT_EQ((*it)[3], symbol) << letters[at];
    }
    // Without the count, a page whose squares no longer match the expression would pass with no
    // square checked.
    EXPECT_EQ(at, 64u);
}
