// orvant --resume GAME.pgn and orvant-replay GAME.pgn: a game of chess as other programs write
// it (pgn-extract's export of the game's own games, and games written by hand) goes on exactly
// as the saved game of the same moves does, and replays to the positions pgn-extract finds; a
// game the game cannot go on from is refused before the screen is touched.

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "records/saved_game_reader.h"
#include "rules/board.h"
#include "tests/chess_games.h"
#include "tests/pgn_extract.h"
#include "tests/run_program.h"
#include "tests/saved_games.h"

namespace {

// What pgn-extract writes for `pgn` with `options`; "" after a failure when it did not read it.
std::string exportedByPgnExtract(const std::string& pgn, const std::vector<std::string>& options) {
    const ScratchFolder folder("pgn-game-extract");
    writeFile(folder / "game.pgn", pgn);
    std::vector<std::string> arguments = options;
    arguments.push_back("game.pgn");
    const ProgramRun run = runProgram(folder, ORVANT_PGN_EXTRACT, arguments, "");
    if (run.err.find("1 game matched out of 1.") == std::string::npos) {
        ADD_FAILURE() << "pgn-extract did not read it:\n" << run.err << pgn;
        return "";
    }
    return run.out;
}

// The game's transcript without what differs between two runs of the same game: the name of
// the resumed file, the record lines and the times.
std::string withoutNamesAndTimes(const std::string& transcript) {
    static const std::regex varying(
        "(Resumed [0-9]+ turns from|FILENAME:|Game saved into:|AI Timings saved into:|Total Game "
        "Time:)[^\n]*\n");
    static const std::regex seconds("done in [0-9]+ seconds");
    return std::regex_replace(std::regex_replace(transcript, varying, ""), seconds,
                              "done in N seconds");
}

// The saved game of `moves` under the rules of chess, played as `humanSide`.
std::string savedGameOf(const std::vector<std::string>& moves, int humanSide) {
    std::string saved = chessSavedGameOfMoves(moves);
    if (humanSide == BLACK) {
        const std::string rules = "<rules>standard</rules>\n";
        saved.insert(saved.find(rules) + rules.size(), "    <humanside>BLACK</humanside>\n");
    }
    return saved;
}

// One game resumed in a folder of its own: what it printed and the saved game it wrote.
struct Resumed {
    ProgramRun run;
    std::string saved;
};

Resumed resume(const std::string& fileName, const std::string& text,
               const std::vector<std::string>& options) {
    const RecordFolders folders("pgn-game-resumed");
    const std::filesystem::path file = folders / fileName;
    writeFile(file, text);
    std::vector<std::string> arguments = options;
    arguments.push_back("--resume");
    arguments.push_back(file.string());
    Resumed resumed;
    resumed.run = runProgram(folders, ORVANT_GAME, arguments, "x\n");
    if (resumed.run.status == 0) {
        resumed.saved = onlySavedGameIn(folders);
    }
    return resumed;
}

// Holds the resume of `pgn` to the resume of the saved game of `moves` under `options`: the
// same transcript (but for the file's name and the times), so the same position, turn and
// computer's moves, and the same saved game. With --side black in `options` the saved game is
// one played as BLACK.
void expectGoesOnAsTheSavedGame(const std::string& pgn, const std::vector<std::string>& moves,
                                const std::vector<std::string>& options, const std::string& shows) {
    const bool asBlack = std::find(options.begin(), options.end(), "black") != options.end();
    const Resumed saved = resume("game.xml", savedGameOf(moves, asBlack ? BLACK : WHITE), options);
    const Resumed fromPgn = resume("game.pgn", pgn, options);
    ASSERT_EQ(saved.run.status, 0) << shows << saved.run.err;
    ASSERT_EQ(fromPgn.run.status, 0) << shows << fromPgn.run.err << "\n" << pgn;
    EXPECT_NE(fromPgn.run.out.find("Resumed " + std::to_string(moves.size()) + " turns from "),
              std::string::npos)
        << shows;
    EXPECT_EQ(withoutNamesAndTimes(fromPgn.run.out), withoutNamesAndTimes(saved.run.out)) << shows;
    EXPECT_EQ(fromPgn.saved, saved.saved) << shows;
    EXPECT_GT(fromPgn.saved.size(), savedGameOf(moves, asBlack ? BLACK : WHITE).size())
        << shows << ": the computer moved";
}

// The PGN orvant-replay writes for the saved game of `moves`.
std::string replayedPgnOf(const std::vector<std::string>& moves) {
    const ScratchFolder folder("pgn-game-replayed");
    const std::filesystem::path file = folder / "game.xml";
    writeFile(file, chessSavedGameOfMoves(moves));
    const ProgramRun run = runProgram(folder, ORVANT_REPLAY, {"--pgn", file.string()}, "");
    EXPECT_EQ(run.status, 0) << run.err;
    return run.out;
}

// A replay's output without the names its file and its players' tags give the game.
std::string withoutNamesOfTheGame(const std::string& output) {
    static const std::regex names(
        "<title>Orvant game [^<]*</title>|game\\.(pgn|xml) \\(its name|\\[(White|Black) "
        "\"[^\"]*\"\\]\n");
    return std::regex_replace(output, names, "");
}

ProgramRun replayOf(const std::string& fileName, const std::string& text,
                    const std::vector<std::string>& options) {
    const ScratchFolder folder("pgn-game-replay");
    writeFile(folder / fileName, text);
    std::vector<std::string> arguments = options;
    arguments.push_back((folder / fileName).string());
    return runProgram(folder, ORVANT_REPLAY, arguments, "");
}

// The computer is to move where each game stops: BLACK's turn against WHITE, or WHITE's with
// the human as BLACK.
struct GameToGoOn {
    const char* shows;
    std::vector<std::string> moves;
    std::vector<std::string> options;
};

const std::vector<GameToGoOn>& gamesToGoOn() {
    static const std::vector<GameToGoOn> games = {
        {"a promotion ahead for BLACK", CHESS_QUEEN_PROMOTION, {"--depth", "2"}},
        {"castling ahead for WHITE, the human as BLACK",
         CHESS_WHITE_KING_SIDE,
         {"--depth", "2", "--side", "black"}},
        {"a promotion to a bishop behind, under --rules standard",
         CHESS_ROOK_PROMOTION,
         {"--depth", "2", "--rules", "standard"}},
        {"a promotion to a knight behind", CHESS_KNIGHT_PROMOTION, {"--depth", "1"}},
    };
    return games;
}

}  // namespace

TEST(PgnGame, PgnExtractsExportOfAGameGoesOnAsItsSavedGameDoes) {
    if (!havePgnExtract()) {
        GTEST_SKIP() << "no pgn-extract here";
    }
    const std::vector<std::vector<std::string>> exports = {
        {},
        {"--fencomments", "--plycount", "-w30"},
        {"--nomovenumbers", "--nochecks", "--notags"},
    };
    for (const GameToGoOn& game : gamesToGoOn()) {
        const std::string pgn = replayedPgnOf(game.moves);
        for (const std::vector<std::string>& options : exports) {
            const std::string exported = exportedByPgnExtract(pgn, options);
            const std::string shows = std::string(game.shows) + ", exported with " +
                                      std::to_string(options.size()) + " options";
            expectGoesOnAsTheSavedGame(exported, game.moves, game.options, shows);
        }
    }
}

TEST(PgnGame, HandWrittenGamesGoOnAsTheSameGame) {
    const std::vector<std::string> moves = {"e2e4", "e7e5", "g1f3", "b8c6", "f1b5"};
    const struct {
        const char* shows;
        const char* text;
    } cases[] = {
        {"comments, NAGs and suffixes",
         "[Event \"Club\"]\n[Result \"*\"]\n\n1. e4! {the best} e5 $1 2. Nf3 ; a knight\nNc6 "
         "$10 3. Bb5!? *\n"},
        {"nested variations and % lines",
         "% from a notebook\n1. e4 e5 (1... c5 (1... e6 2. d4) 2. Nf3) 2. Nf3\n%\n2... Nc6 3. Bb5 "
         "(3. Bc4 Bc5 (3... Nf6)) *"},
        {"the first of two games, with CR LF line ends",
         "[Event \"one\"]\r\n\r\n1. e4 e5 2. Nf3 Nc6\r\n3. Bb5 *\r\n\r\n[Event \"two\"]\r\n\r\n1. "
         "d4 d5 *\r\n"},
    };
    for (const auto& c : cases) {
        expectGoesOnAsTheSavedGame(c.text, moves, {"--depth", "3"}, c.shows);
    }
}

TEST(PgnGame, AGameTheGameCannotGoOnFromIsRefusedBeforeTheScreen) {
    const struct {
        const char* shows;
        const char* text;
        std::vector<std::string> options;
        const char* said;  // after "orvant: " and the file's name
    } cases[] = {
        {"an illegal move",
         "[Event \"x\"]\n\n1. e4 e5 2. Nf3 Nc6\n3. Bb5 Nxe5 *\n",
         {},
         ": move 3... Nxe5 (line 4) is not legal: there is nothing to take on E5"},
        {"an ambiguous move",
         "1. e4 e5 2. Nf3 Nc6 3. Nc3 Nf6 4. Nb5 Nd4 5. Nxd4 *",
         {},
         ": move 5. Nxd4 (line 1) is ambiguous: the knights on F3 and B5 can both go to D4; say "
         "which, as Nfxd4"},
        {"a move that is no SAN",
         "1. e4 e5\n2. Ng1-f3 *",
         {},
         ": move 2. 'Ng1-f3' (line 2) is not a move in SAN"},
        {"a malformed tag",
         "[Event \"x\"\n1. e4 *",
         {},
         ": (line 1) has a tag that is not of the form [Name \"value\"]"},
        {"a game won by mate",
         "1. f3 e5 2. g4 Qh4# 0-1",
         {},
         ": the game is over: checkmate after 2... Qh4#"},
        {"a game drawn by stalemate",
         "1. e3 a5 2. Qh5 Ra6 3. Qxa5 h5 4. h4 Rah6 5. Qxc7 f6 6. Qxd7+ Kf7 7. Qxb7 Qd3 8. Qxb8 "
         "Qh7 9. Qxc8 Kg6 10. Qe6 1/2-1/2",
         {},
         ": the game is over: draw by stalemate after 10. Qe6"},
        {"a game from a set-up position no game starts from",
         "[SetUp \"1\"]\n[FEN \"4k3/8/8/8/8/8/8/3KR3 w - - 0 1\"]\n\n1. Re7 *",
         {},
         ": (line 2) has the FEN tag '4k3/8/8/8/8/8/8/3KR3 w - - 0 1', which is no position: "
         "BLACK is in check but not to move"},
        {"a game from a set-up position that is over there",
         "[SetUp \"1\"]\n[FEN \"R5k1/5ppp/8/8/8/8/8/6K1 b - - 1 40\"]\n\n1-0",
         {},
         ": the game is over: checkmate in the position it starts from"},
    };
    for (const auto& c : cases) {
        const RecordFolders folders("pgn-game-refused");
        const std::filesystem::path file = folders / "game.pgn";
        writeFile(file, c.text);
        std::vector<std::string> arguments = c.options;
        arguments.push_back("--resume");
        arguments.push_back(file.string());
        const ProgramRun run = runProgram(folders, ORVANT_GAME, arguments, "x\n");
        EXPECT_EQ(run.status, 2) << c.shows << run.err;
        EXPECT_EQ(run.out, "") << c.shows;
        EXPECT_EQ(run.err, "orvant: " + file.string() + c.said + "\n") << c.shows;
        EXPECT_TRUE(savedGamesIn(folders).empty()) << c.shows;
    }
}

TEST(PgnGame, ASetUpGameGoesOnAndReplaysAsTheGameFromItsPosition) {
    const struct {
        const char* shows;
        const char* fen;
        const char* side;
        const char* input;  // the human's move, the computer's answer, then x
    } cases[] = {
        {"BLACK to move with the human as BLACK, castling rights partly gone: BLACK castles",
         "r3k2r/pppq1ppp/2n2n2/8/8/2N2N2/PPPQ1PPP/R3K2R b Kq - 4 12", "black", "e8\nc8\nx\n"},
        {"an en passant square: the pawn takes the one that has just stepped twice",
         "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 30", "white", "e5\nd6\nx\n"},
        {"BLACK to move with the human as WHITE: the computer moves first",
         "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1", "white", "d2\nd4\nx\n"},
    };
    for (const auto& c : cases) {
        // The game played from the position with --fen, and its PGN as the replay writes it.
        const RecordFolders folders("pgn-game-set-up");
        const ProgramRun played =
            runProgram(folders, ORVANT_GAME,
                       {"--rules", "standard", "--fen", c.fen, "--side", c.side}, c.input);
        ASSERT_EQ(played.status, 0) << c.shows << played.err;
        const std::string saved = onlySavedGameIn(folders);
        ASSERT_NE(saved.find(std::string("<startposition>") + c.fen + "</startposition>"),
                  std::string::npos)
            << c.shows << saved;
        const ProgramRun pgn = replayOf("game.xml", saved, {"--pgn"});
        ASSERT_EQ(pgn.status, 0) << c.shows << pgn.err;
        ASSERT_NE(pgn.out.find(std::string("[SetUp \"1\"]\n[FEN \"") + c.fen + "\"]"),
                  std::string::npos)
            << c.shows << pgn.out;

        // pgn-extract, reading the same PGN from its FEN tag, finds the positions the replay of
        // its export shows.
        if (havePgnExtract()) {
            const std::string exported = exportedByPgnExtract(pgn.out, {"--fencomments", "-w1000"});
            const ProgramRun fens = replayOf("exported.pgn", exported, {"--fen"});
            ASSERT_EQ(fens.status, 0) << c.shows << fens.err << exported;
            std::vector<std::string> theirs;
            static const std::regex comment("\\{\\s*([^}]*[^\\s}])\\s*\\}");
            for (std::sregex_iterator found(exported.begin(), exported.end(), comment), end;
                 found != end; ++found) {
                theirs.push_back(std::regex_replace((*found)[1].str(), std::regex("\\s+"), " "));
            }
            EXPECT_EQ(linesOf(fens.out), theirs) << c.shows << exported;
        }

        // Its PGN goes on as its saved game does, and the new saved game keeps the position.
        const std::vector<std::string> side = {"--side", c.side};
        const Resumed fromPgn = resume("game.pgn", pgn.out, side);
        const Resumed fromSaved = resume("game.xml", saved, side);
        ASSERT_EQ(fromPgn.run.status, 0) << c.shows << fromPgn.run.err << pgn.out;
        ASSERT_EQ(fromSaved.run.status, 0) << c.shows << fromSaved.run.err;
        EXPECT_EQ(withoutNamesAndTimes(fromPgn.run.out), withoutNamesAndTimes(fromSaved.run.out))
            << c.shows;
        EXPECT_EQ(fromPgn.saved, fromSaved.saved) << c.shows;
        EXPECT_EQ(firstMoves(fromPgn.saved, 2), firstMoves(saved, 2))
            << c.shows << ": the PGN's moves are the new game's first turns";

        // And it replays as its saved game: the boards, FEN, PGN and the page, seen from the
        // same side, since a PGN names no human (the players' names and the file's aside).
        for (const std::vector<std::string>& options : std::vector<std::vector<std::string>>{
                 {"--side", c.side},
                 {"--fen"},
                 {"--pgn"},
                 {"--html", "--side", c.side},
                 {"--side", c.side == std::string("white") ? "black" : "white", "--no-color"}}) {
            const ProgramRun ofPgn = replayOf("game.pgn", pgn.out, options);
            const ProgramRun ofSaved = replayOf("game.xml", saved, options);
            ASSERT_EQ(ofPgn.status, 0) << c.shows << ofPgn.err;
            EXPECT_EQ(withoutNamesOfTheGame(ofPgn.out), withoutNamesOfTheGame(ofSaved.out))
                << c.shows << " " << options[0];
        }
    }
}

TEST(PgnGame, AGamePlayedPastADrawGoesOnWithTheDrawsCountedFromThere) {
    const std::string threefold = "1. Nf3 Nf6 2. Ng1 Ng8 3. Nf3 Nf6 4. Ng1 Ng8 ";
    const struct {
        const char* shows;
        std::string pgn;
        std::vector<std::string> options;
        const char* input;
        int drawsFrom;     // the turn after the PGN's last
        int turns;         // of the new saved game
        const char* said;  // in the transcript
    } cases[] = {
        {"played on past a threefold repetition: the computer answers",
         threefold + "5. e4 *",
         {},
         "x\n",
         10,
         10,
         "Resumed 9 turns"},
        {"stopped where a threefold repetition could be claimed: Nf3 once more, its third time "
         "in the game, is no repetition counted from where the game goes on",
         threefold + "*",
         {},
         "g1\nf3\nx\n",
         9,
         10,
         "Resumed 8 turns"},
        {"past the fifty-move rule of a set-up position: the fifty moves count afresh",
         "[SetUp \"1\"]\n[FEN \"4k3/8/8/8/8/8/8/R3K3 w - - 99 80\"]\n\n80. Ra2 Kd7 *",
         {},
         "a2\na3\nx\n",
         3,
         4,
         "Resumed 2 turns"},
        {"the turns before it are not taken back, those after it are",
         threefold + "*",
         {"--extra-keys"},
         "g1\nf3\nu\nu\nx\n",
         9,
         8,
         "There is nothing to take back"},
    };
    for (const auto& c : cases) {
        const RecordFolders folders("pgn-game-past-draw");
        const std::filesystem::path file = folders / "game.pgn";
        writeFile(file, c.pgn);
        std::vector<std::string> arguments = c.options;
        arguments.push_back("--resume");
        arguments.push_back(file.string());
        const ProgramRun run = runProgram(folders, ORVANT_GAME, arguments, c.input);
        ASSERT_EQ(run.status, 0) << c.shows << run.err;
        EXPECT_NE(run.out.find(c.said), std::string::npos) << c.shows << run.out;
        EXPECT_EQ(run.out.find("Draw by"), std::string::npos) << c.shows << run.out;
        const std::string saved = onlySavedGameIn(folders);
        EXPECT_NE(saved.find("    <drawsfrom>" + std::to_string(c.drawsFrom) + "</drawsfrom>\n"),
                  std::string::npos)
            << c.shows << saved;

        // The new saved game replays, its first turns the PGN's, and resumes.
        const ProgramRun ofPgn = replayOf("game.pgn", c.pgn, {"--fen"});
        const ProgramRun ofSaved = replayOf("game.xml", saved, {"--fen"});
        ASSERT_EQ(ofSaved.status, 0) << c.shows << ofSaved.err << saved;
        const std::vector<std::string> pgnFens = linesOf(ofPgn.out);
        const std::vector<std::string> savedFens = linesOf(ofSaved.out);
        ASSERT_EQ(savedFens.size(), static_cast<std::size_t>(c.turns)) << c.shows;
        ASSERT_LE(pgnFens.size(), savedFens.size()) << c.shows;
        EXPECT_TRUE(std::equal(pgnFens.begin(), pgnFens.end(), savedFens.begin())) << c.shows;
        const Resumed again = resume("game.xml", saved, {});
        ASSERT_EQ(again.run.status, 0) << c.shows << again.run.err;
        EXPECT_NE(
            again.saved.find("    <drawsfrom>" + std::to_string(c.drawsFrom) + "</drawsfrom>\n"),
            std::string::npos)
            << c.shows << ": the game resumed again keeps it";
    }
}

TEST(PgnGame, TheTurnDrawsAreDeclaredFromIsWhereTheSavedGameCountsThem) {
    // The knights go out and back four times: the initial position comes a third time after
    // turn 8 counted from the start, after turn 12 counted from turn 5, and after turn 16
    // counted from turn 9 (the position turn 9 starts from); counted from turn 10, the position
    // after turn 9 comes a second time after turn 13, and no position a third time.
    std::vector<std::string> moves;
    for (int i = 0; i < 4; ++i) {
        moves.insert(moves.end(), {"g1f3", "g8f6", "f3g1", "f6g8"});
    }
    const std::string rules = "<rules>standard</rules>\n";
    const struct {
        const char* shows;
        const char* drawsFrom;  // the element's text, "" for none
        int replayStatus;
        std::size_t turnsShown;
        int resumeStatus;
        const char* result;  // of the replay's PGN, for a game that replays whole
    } cases[] = {
        {"counted from the start, turn 9 comes after the draw", "", 2, 8, 2, nullptr},
        {"counted from turn 5, turn 13 comes after the draw", "5", 2, 12, 2, nullptr},
        {"counted from turn 9, the game ends in a draw with its last turn", "9", 0, 16, 2,
         "1/2-1/2"},
        {"counted from turn 10, the game goes on", "10", 0, 16, 0, "*"},
    };
    for (const auto& c : cases) {
        std::string saved = chessSavedGameOfMoves(moves);
        if (*c.drawsFrom != '\0') {
            saved.insert(saved.find(rules) + rules.size(),
                         std::string("    <drawsfrom>") + c.drawsFrom + "</drawsfrom>\n");
        }
        const ProgramRun replay = replayOf("game.xml", saved, {"--fen"});
        EXPECT_EQ(replay.status, c.replayStatus) << c.shows << replay.err;
        EXPECT_EQ(linesOf(replay.out).size(), c.turnsShown) << c.shows;
        const Resumed resumed = resume("game.xml", saved, {});
        EXPECT_EQ(resumed.run.status, c.resumeStatus) << c.shows << resumed.run.err;
        if (c.result != nullptr) {
            const ProgramRun pgn = replayOf("game.xml", saved, {"--pgn"});
            EXPECT_NE(pgn.out.find(std::string("[Result \"") + c.result + "\"]"), std::string::npos)
                << c.shows << pgn.out;
        }
    }
}

TEST(PgnGame, TheReplayReachesThePositionsPgnExtractFinds) {
    if (!havePgnExtract()) {
        GTEST_SKIP() << "no pgn-extract here";
    }
    for (const GameToGoOn& game : gamesToGoOn()) {
        const std::string exported =
            exportedByPgnExtract(replayedPgnOf(game.moves), {"--fencomments", "-w1000"});
        const ProgramRun fens = replayOf("game.pgn", exported, {"--fen"});
        ASSERT_EQ(fens.status, 0) << game.shows << fens.err;
        std::vector<std::string> theirs;
        // pgn-extract breaks its lines where they grow long, inside a comment too.
        static const std::regex comment("\\{\\s*([^}]*[^\\s}])\\s*\\}");
        for (std::sregex_iterator found(exported.begin(), exported.end(), comment), end;
             found != end; ++found) {
            theirs.push_back(std::regex_replace((*found)[1].str(), std::regex("\\s+"), " "));
        }
        EXPECT_EQ(theirs.size(), game.moves.size()) << game.shows;
        EXPECT_EQ(linesOf(fens.out), theirs) << game.shows;
    }
}

TEST(PgnGame, TheReplayShowsAPgnGameAsItsSavedGame) {
    const std::vector<std::string>& moves = CHESS_BISHOP_PROMOTION;
    const std::string pgn = replayedPgnOf(moves);
    for (const std::vector<std::string>& options :
         std::vector<std::vector<std::string>>{{}, {"--pgn"}, {"--side", "black", "--no-color"}}) {
        const ProgramRun fromPgn = replayOf("game.pgn", pgn, options);
        const ProgramRun saved = replayOf("game.pgn.xml", chessSavedGameOfMoves(moves), options);
        ASSERT_EQ(fromPgn.status, 0) << fromPgn.err;
        EXPECT_EQ(fromPgn.out, saved.out);
    }
}

TEST(PgnGame, TheReplayOfAGameWithAnIllegalMoveShowsTheMovesBeforeIt) {
    const ProgramRun run =
        replayOf("game.pgn", "1. e4 e5\n2. Nf3 Nc6 3. Bb5 Ke6 4. Ke2 *", {"--fen"});
    const ProgramRun before = replayOf("game.pgn", "1. e4 e5\n2. Nf3 Nc6 3. Bb5 *", {"--fen"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, before.out);
    EXPECT_NE(run.err.find(
                  "game.pgn: move 3... Ke6 (line 2) is not legal: no king of yours can go to E6"),
              std::string::npos)
        << run.err;
}

TEST(PgnGame, TheReplayTakesMovesPastADrawTheGameWouldDeclare) {
    const ProgramRun run =
        replayOf("game.pgn", "1. Nf3 Nf6 2. Ng1 Ng8 3. Nf3 Nf6 4. Ng1 Ng8 5. e4 e5 *", {"--fen"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(linesOf(run.out).size(), 10U);
}

TEST(PgnGame, TheFirstGameOfAFileLargerThanASavedGameIsRead) {
    const std::string beyond(MAX_SAVED_GAME_BYTES, ' ');
    const struct {
        const char* shows;
        std::string text;
        int status;
        const char* said;
    } cases[] = {
        {"the first game ends within the part read", "1. e4 e5 *\n\n{" + beyond + "}\n1. d4 *\n", 0,
         ""},
        {"the first game runs on past it", "1. e4 e5 {" + beyond + "}\n2. Nf3 *\n", 2,
         "game.pgn: move 2. has a first game that runs on past its first 64 MB, which is all the "
         "game reads\n"},
    };
    for (const auto& c : cases) {
        const ProgramRun run = replayOf("game.pgn", c.text, {"--fen"});
        EXPECT_EQ(run.status, c.status) << c.shows;
        EXPECT_EQ(linesOf(run.out).size(), 2U) << c.shows;
        EXPECT_EQ(run.err.empty() ? "" : run.err.substr(run.err.find("game.pgn: ")), c.said)
            << c.shows;
    }
}
