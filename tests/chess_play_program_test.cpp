// The ways of playing under --rules standard through the real program: the human as BLACK
// (the computer opening as WHITE, the board seen from BLACK, the side saved and resumed), the
// extra keys (take back, the hint, whole moves in coordinates and SAN, castling and promotion
// among them, refusals with their reason), and the computer's own castling and promotions.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "rules/chess/fen.h"
#include "rules/chess/legality.h"
#include "tests/chess_games.h"
#include "tests/run_program.h"
#include "tests/saved_games.h"

namespace {

const char* const START_FEN = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

chess::Position positionAfter(const std::vector<std::string>& moves) {
    chess::Position position = chess::initialPosition();
    for (const std::string& name : moves) {
        for (const chess::ChessMove& move : chess::legalMoves(position)) {
            if (chess::coordinateName(move) == name) {
                position = chess::afterMove(position, move);
                break;
            }
        }
    }
    return position;
}

// The crafted saved game of `moves`, played as `humanSide`.
std::string craftedGame(const std::vector<std::string>& moves, int humanSide) {
    std::string text = chessSavedGameOfMoves(moves);
    if (humanSide == BLACK) {
        const std::string rules = "<rules>standard</rules>\n";
        text.insert(text.find(rules) + rules.size(), "    <humanside>BLACK</humanside>\n");
    }
    return text;
}

std::string onlySavedGame(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> games;
    for (const auto& entry : std::filesystem::directory_iterator(folder / "SaveGames")) {
        games.push_back(entry.path());
    }
    EXPECT_EQ(games.size(), 1u);
    return games.size() == 1 ? readFile(games[0]) : "";
}

// Resumes the crafted game of `moves` with `arguments` and `input`; the saved game at the end
// goes into `saved`.
ProgramRun resumeCrafted(const std::vector<std::string>& moves, int humanSide,
                         const std::vector<std::string>& arguments, const std::string& input,
                         std::string& saved) {
    const RecordFolders folders("chess-play");
    const std::filesystem::path file = folders.folder / "game.xml";
    writeFile(file, craftedGame(moves, humanSide));
    std::vector<std::string> all = {"--resume", file.string()};
    all.insert(all.end(), arguments.begin(), arguments.end());
    const ProgramRun run = runProgram(folders.folder, ORVANT_GAME, all, input);
    saved = onlySavedGame(folders.folder);
    return run;
}

// The chess search's choice for the side to move, in coordinates ("f2f1r"), as the bench says.
std::string benchChoice(const std::string& fen, int depth) {
    const ScratchFolder folder("chess-play-bench");
    const ProgramRun run =
        runProgram(folder, ORVANT_BENCH,
                   {"think", "--rules", "standard", "--depth", std::to_string(depth)}, fen + "\n");
    std::smatch best;
    EXPECT_TRUE(std::regex_search(run.out, best, std::regex("best=([a-h1-8qrbn]{4,5})")))
        << run.out;
    return best[1].str();
}

std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The computer's first move as its prompts show it, "b1c3", with the letter of the piece a
// pawn becomes when the line after it names one.
std::string computersFirstMove(const std::string& transcript) {
    std::smatch shown;
    const std::regex prompts(
        "AI 2 :Enter the piece to move: +([A-H][1-8])\n"
        "AI 2 :Enter the Destination: ([A-H][1-8])\n(QUEEN|ROOK|BISHOP|KNIGHT)?");
    if (!std::regex_search(transcript, shown, prompts)) {
        return "";
    }
    const std::string kind = shown[3].str();
    const std::string letter = kind.empty() ? "" : kind == "KNIGHT" ? "n" : kind.substr(0, 1);
    return lowerCase(shown[1].str() + shown[2].str() + letter);
}

// The last move element of a saved game.
std::string lastTurn(const std::string& saved) {
    const std::size_t at = saved.rfind("    <move>");
    return at == std::string::npos ? "" : saved.substr(at);
}

}  // namespace

TEST(ChessAsBlack, TheComputerOpensAsTheBenchThinksAndTheBoardIsSeenFromBlack) {
    const RecordFolders folders("chess-black");
    const ProgramRun run =
        runProgram(folders.folder, ORVANT_GAME,
                   {"--rules", "standard", "--side", "black", "--depth", "2"}, "x\n\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(computersFirstMove(run.out), benchChoice(START_FEN, 2));
    EXPECT_NE(run.out.find("Move Count #1\n    H  G  F  E  D  C  B  A \n"), std::string::npos)
        << run.out.substr(0, 1500);
    EXPECT_NE(run.out.find("Move Count #2"), std::string::npos);
    EXPECT_NE(run.out.find("HUMAN 1 :Enter the piece to move:"), std::string::npos);
    const std::string saved = onlySavedGame(folders.folder);
    EXPECT_EQ(
        saved.find("<moveset>\n    <rules>standard</rules>\n    <humanside>BLACK</humanside>\n"
                   "    <move>\n"),
        0u)
        << saved;
    EXPECT_NE(saved.find("<faction>WHITE</faction>"), std::string::npos) << saved;
}

TEST(ChessAsBlack, AGameCutAndResumedWithoutOptionsEndsAsTheGamePlayedInOneGo) {
    const std::string moves = "e7\ne5\nb8\nc6\n";
    const std::string rest = "g8\nf6\nd7\nd6\n";
    const std::vector<std::string> options = {"--rules", "standard", "--side",
                                              "black",   "--depth",  "2"};
    const RecordFolders whole("chess-black-whole");
    ASSERT_EQ(runProgram(whole.folder, ORVANT_GAME, options, moves + rest + "x\n\n").status, 0);
    const std::string wholeGame = onlySavedGame(whole.folder);
    const RecordFolders cut("chess-black-cut");
    ASSERT_EQ(runProgram(cut.folder, ORVANT_GAME, options, moves + "x\n\n").status, 0);
    const std::filesystem::path file = cut.folder / "cut.xml";
    writeFile(file, onlySavedGame(cut.folder));
    std::filesystem::remove_all(cut.folder / "SaveGames");
    std::filesystem::create_directory(cut.folder / "SaveGames");
    const ProgramRun resumed = runProgram(
        cut.folder, ORVANT_GAME, {"--depth", "2", "--resume", file.string()}, rest + "x\n\n");
    ASSERT_EQ(resumed.status, 0) << resumed.err;
    EXPECT_NE(resumed.out.find("    H  G  F  E  D  C  B  A "), std::string::npos)
        << "seen from BLACK without being told";
    EXPECT_EQ(onlySavedGame(cut.folder), wholeGame);
}

TEST(ChessComputer, PromotesToEachPieceAndCastlesOnBothSidesAsTheBenchThinks) {
    struct Case {
        const char* shows;
        const std::vector<std::string>& before;
        int depth;
        const char* expected;  // the computer's move, which the bench must agree with
        const char* saidOrSaved;
    };
    const Case cases[] = {
        {"a queen", CHESS_QUEEN_PROMOTION, 1, "f2f1q", "<promotion>QUEEN</promotion>"},
        {"a rook", CHESS_ROOK_PROMOTION, 2, "e2e1r", "<promotion>ROOK</promotion>"},
        {"a bishop", CHESS_BISHOP_PROMOTION, 2, "c2d1b", "<promotion>BISHOP</promotion>"},
        {"a knight", CHESS_KNIGHT_PROMOTION, 2, "f2f1n", "<promotion>KNIGHT</promotion>"},
        {"WHITE castles king side", CHESS_WHITE_KING_SIDE, 2, "e1g1", "(E,1)-(G,1)"},
        {"WHITE castles queen side", CHESS_WHITE_QUEEN_SIDE, 1, "e1c1", "(E,1)-(C,1)"},
        {"BLACK castles king side", CHESS_BLACK_KING_SIDE, 1, "e8g8", "(E,8)-(G,8)"},
    };
    for (const Case& c : cases) {
        const chess::Position position = positionAfter(c.before);
        const std::string bench = benchChoice(chess::fenOf(position), c.depth);
        EXPECT_EQ(bench, c.expected) << c.shows << ": the position still shows what it should";
        std::string saved;
        const ProgramRun run = resumeCrafted(c.before, opponentOf(position.sideToMove),
                                             {"--depth", std::to_string(c.depth)}, "x\n\n", saved);
        ASSERT_EQ(run.status, 0) << c.shows << run.err;
        EXPECT_EQ(computersFirstMove(run.out), bench) << c.shows << "\n" << run.out;
        EXPECT_NE(lastTurn(saved).find(c.saidOrSaved), std::string::npos) << c.shows << "\n"
                                                                          << lastTurn(saved);
    }
}

TEST(ChessEnding, InsufficientMaterialIsSaidAndSaved) {
    const std::vector<std::string>& game = CHESS_INSUFFICIENT_MATERIAL;
    const std::vector<std::string> before(game.begin(), game.end() - 1);
    const std::string last = game.back();
    std::string saved;
    const ProgramRun run =
        resumeCrafted(before, WHITE, {"--depth", "1"},
                      last.substr(0, 2) + "\n" + last.substr(2, 2) + "\n\n", saved);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("Draw by insufficient material"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("Computer:Thinking"), std::string::npos) << "the game is over";
    EXPECT_EQ(saved, chessSavedGameOfMoves(game));
}

TEST(ChessExtraKeys, WholeMovesOnOneLineAreTheMovesTheyName) {
    struct Case {
        const char* shows;
        std::vector<std::string> before;
        const char* typed;
        const char* move;  // coordinate notation
    };
    const std::vector<std::string> promotion(CHESS_PROMOTION_MOVES.begin(),
                                             CHESS_PROMOTION_MOVES.end() - 1);
    const std::vector<std::string> kingSide = {"e2e4", "e7e5", "g1f3", "b8c6", "f1c4", "g8f6"};
    const std::vector<std::string> queenSide = {"d2d4", "d7d5", "b1c3", "b8c6",
                                                "c1f4", "c8f5", "d1d2", "d8d7"};
    const Case cases[] = {
        {"two squares", {}, "e2e4", "e2e4"},
        {"a knight in SAN", {}, "Nf3", "g1f3"},
        {"a promotion in coordinates, asked no more", promotion, "b7a8r", "b7a8r"},
        {"a promotion in capitals", promotion, "B7A8N", "b7a8n"},
        {"a promotion in SAN", promotion, "bxa8=Q", "b7a8q"},
        {"castling king side in SAN", kingSide, "O-O", "e1g1"},
        {"castling king side with zeros", kingSide, "0-0", "e1g1"},
        {"castling as the king's move", kingSide, "e1g1", "e1g1"},
        {"castling queen side in SAN", queenSide, "O-O-O", "e1c1"},
        {"en passant in SAN", {"e2e4", "a7a6", "e4e5", "d7d5"}, "exd6", "e5d6"},
    };
    for (const Case& c : cases) {
        std::string saved;
        const ProgramRun run = resumeCrafted(c.before, WHITE, {"--depth", "1", "--extra-keys"},
                                             std::string(c.typed) + "\nx\n\n", saved);
        ASSERT_EQ(run.status, 0) << c.shows << run.err;
        EXPECT_EQ(run.out.find("Promote to"), std::string::npos) << c.shows;
        EXPECT_EQ(run.out.find("INVALID MOVE"), std::string::npos) << c.shows << "\n" << run.out;
        std::vector<std::string> played = c.before;
        played.push_back(c.move);
        const std::string expected = chessSavedGameOfMoves(played);
        const std::string end = "</moveset>\n";
        EXPECT_EQ(saved.substr(0, expected.size() - end.size()),
                  expected.substr(0, expected.size() - end.size()))
            << c.shows;
    }
}

TEST(ChessExtraKeys, RefusedOneLineMovesSayWhy) {
    struct Case {
        const char* shows;
        std::vector<std::string> before;
        const char* typed;
        const char* why;
    };
    const std::vector<std::string> promotion(CHESS_PROMOTION_MOVES.begin(),
                                             CHESS_PROMOTION_MOVES.end() - 1);
    const Case cases[] = {
        {"castling with pieces between",
         {},
         "O-O",
         "O-O: you cannot castle king side: the king or that rook has moved, or a piece stands "
         "between them"},
        {"castling over a square the knight on e3 attacks",
         {"e2e4", "g8f6", "g1f3", "f6g4", "f1c4", "g4e3"},
         "O-O",
         "O-O: you cannot castle king side now: your king is in check or would cross or land on "
         "an attacked square"},
        {"a promotion without its piece", promotion, "bxa8",
         "bxa8: say what the pawn becomes, as "
         "bxa8=Q"},
        {"a promotion letter on a plain move",
         {},
         "e2e4q",
         "e2e4q: only a pawn reaching the last rank becomes another piece, so type e2e4"},
        {"a promotion away from the last rank",
         {},
         "e4=Q",
         "e4=Q: only a pawn reaching the last rank becomes another piece"},
        {"a knight that cannot go there", {}, "Nf6", "Nf6: no knight of yours can go to F6"},
        {"a move that leaves the king in check",
         {"e2e4", "e7e5", "d2d3", "f8b4"},
         "a2a3",
         "a2a3: that move would leave your king attacked"},
    };
    for (const Case& c : cases) {
        std::string saved;
        const ProgramRun run = resumeCrafted(c.before, WHITE, {"--depth", "1", "--extra-keys"},
                                             std::string(c.typed) + "\nx\n\n", saved);
        ASSERT_EQ(run.status, 0) << c.shows << run.err;
        EXPECT_NE(run.out.find(std::string(c.why) + "\nINVALID MOVE\n"), std::string::npos)
            << c.shows << "\n"
            << run.out;
        EXPECT_EQ(saved, chessSavedGameOfMoves(c.before)) << c.shows << ": nothing is played";
    }
}

TEST(ChessExtraKeys, TheHintIsTheBenchsChoiceForTheHumansSide) {
    struct Case {
        const char* shows;
        std::vector<std::string> before;
        int humanSide;
    };
    const Case cases[] = {
        {"WHITE at the start", {}, WHITE},
        {"BLACK after the computer's opening", {"g1f3"}, BLACK},
        {"WHITE in the middle of a game", {"e2e4", "e7e5", "g1f3", "b8c6", "f1c4", "g8f6"}, WHITE},
    };
    for (const Case& c : cases) {
        std::string saved;
        const ProgramRun run = resumeCrafted(c.before, c.humanSide,
                                             {"--depth", "2", "--extra-keys"}, "h\nx\n\n", saved);
        ASSERT_EQ(run.status, 0) << c.shows << run.err;
        std::smatch hint;
        ASSERT_TRUE(
            std::regex_search(run.out, hint, std::regex("Hint: ([A-H][1-8]) to ([A-H][1-8])\n")))
            << c.shows << "\n"
            << run.out;
        EXPECT_EQ(lowerCase(hint[1].str() + hint[2].str()),
                  benchChoice(chess::fenOf(positionAfter(c.before)), 2))
            << c.shows;
    }
}

TEST(ChessExtraKeys, TakingBackLeavesTheGameAsFinallyPlayedAndEveryThinkTimed) {
    const std::vector<std::string> options = {"--rules", "standard", "--depth", "2",
                                              "--extra-keys"};
    const RecordFolders straight("chess-straight");
    ASSERT_EQ(runProgram(straight.folder, ORVANT_GAME, options, "d2d4\nNf3\nx\n\n").status, 0);
    const RecordFolders back("chess-back");
    const ProgramRun run =
        runProgram(back.folder, ORVANT_GAME, options, "e2e4\nu\nu\nd2d4\ng1h3\nu\nNf3\nx\n\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("Taken back: E2 to E4 and the answer "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Taken back: G1 to H3 and the answer "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("There is nothing to take back: you have made no move yet"),
              std::string::npos);
    EXPECT_EQ(onlySavedGame(back.folder), onlySavedGame(straight.folder));
    const std::string timings = readFile(back.folder / "AITimings" / "AITimings.txt");
    EXPECT_NE(timings.find(" Rec# 4 - "), std::string::npos) << "four thinks\n" << timings;
    EXPECT_EQ(timings.find(" Rec# 5 - "), std::string::npos) << timings;
}

TEST(ChessExtraKeys, TakingBackForgetsThePositionsSeen) {
    // Two knights out and home again: the start is seen twice, and each move out once more
    // would make a threefold repetition if the taken back turns were still counted.
    const std::vector<std::string> before = {"g1f3", "g8f6", "f3g1", "f6g8"};
    std::string saved;
    const ProgramRun run = resumeCrafted(before, WHITE, {"--depth", "1", "--extra-keys"},
                                         "g1f3\nu\ng1f3\nu\ng1f3\nu\nb1c3\nx\n\n", saved);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.find("Draw by threefold repetition"), std::string::npos) << run.out;
    EXPECT_EQ(saved.find("(G,1)-(F,3)</coordinates>\n        <info>\n            <moveindex>5"),
              std::string::npos);
    EXPECT_NE(saved.find("(B,1)-(C,3)"), std::string::npos);
}

TEST(ChessAsBlack, TheHumanCastlesQueenSideAsTheKingsTwoSquareMove) {
    const std::vector<std::string> before = {"d2d4", "d7d5", "c2c4", "b8c6", "b1c3",
                                             "c8f5", "g1f3", "d8d7", "e2e3"};
    std::string saved;
    const ProgramRun run = resumeCrafted(before, BLACK, {"--depth", "1"}, "e8\nc8\nx\n\n", saved);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("Possible Move: (E,8) to (C,8)"), std::string::npos)
        << "among the king's moves\n"
        << run.out;
    EXPECT_EQ(run.out.find("INVALID MOVE"), std::string::npos) << run.out;
    std::vector<std::string> played = before;
    played.push_back("e8c8");
    const std::string expected = craftedGame(played, BLACK);
    const std::string end = "</moveset>\n";
    EXPECT_EQ(saved.substr(0, expected.size() - end.size()),
              expected.substr(0, expected.size() - end.size()))
        << saved;
}
