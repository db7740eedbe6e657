// The PGN reader on games as chess programs and people write them: what it skips, the turns it
// makes (exactly those of the saved game of the same moves), a game from a set-up position, and
// how it refuses a move it cannot read or a malformed file, and where a game stands at its end.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "records/pgn_reader.h"
#include "records/record_format.h"
#include "records/replay.h"
#include "rules/sets/chess_rules.h"
#include "tests/chess_games.h"
#include "tests/run_program.h"
#include "tests/saved_games.h"

namespace {

// The game's moves in coordinate notation, as the saved-game helpers take them.
std::vector<std::string> coordinatesOf(const ReadGame& read) {
    // Each turn goes through recordedMove to become a move of the rules, and is then named by
    // coordinateName, the same function movetextOf matches names with. A castling therefore reads
    // as the king's own step, "e1g1", and a promotion ends in a small letter, "e7f8n".
    std::vector<std::string> moves;
    for (const RecordedTurn& turn : read.turns) {
        moves.push_back(ChessRules::coordinateName(recordedMove<ChessRules>(turn)));
    }
    return moves;
}

// The turns the saved-game reader gives for the saved game of these moves.
std::vector<RecordedTurn> savedGameTurnsOf(const std::vector<std::string>& moves) {
    // readSavedGame takes a path, not text, so the saved game has to exist as a file while it is
    // read. The folder is declared first so that it is still there for both the write and the
    // read.
    const ScratchFolder folder("pgn-reader");
    const std::filesystem::path file = folder / "game.xml";
    writeFile(file, chessSavedGameOfMoves(moves));
    const ReadGame read = readSavedGame(file.string());
    // An EXPECT and not an ASSERT, because a GoogleTest ASSERT returns without a value and cannot
    // stand in a function that returns one. After a failure the caller still gets the turns that
    // were read, and its own comparison of sizes follows.
    EXPECT_TRUE(read.whole) << read.fault.what;
    return read.turns;
}

// The moves in SAN, numbered as PGN numbers them ("1. e4 e5 2. Nf3"), from the start.
std::string movetextOf(const std::vector<std::string>& moves) {
    // The position is carried along from move to move, since a coordinate name alone says neither
    // which piece moves nor what it takes; SAN needs both, and the position supplies them.
    chess::Position position = ChessRules::initialPosition();
    std::string text;
    for (const std::string& name : moves) {
        for (const ChessRules::Move& move : ChessRules::legalMoves(position)) {
            // The name is looked up among the legal moves of the current position. A name that
            // matches none of them adds no text and leaves the position as it was.
            if (ChessRules::coordinateName(move) != name) {
                continue;
            }
            // Only WHITE's moves get a number, which is enough here because the game starts with
            // WHITE to move: BLACK's move directly follows the one it answers. The number must be
            // read before the position advances.
            if (position.sideToMove == WHITE) {
                text += std::to_string(position.fullMoveNumber) + ". ";
            }
            // SAN is written from the position before the move, where the piece still stands on
            // its old square and the rivals for the target square can be seen, so this comes
            // before afterMove.
            text += ChessRules::sanOf(position, move) + " ";
            position = ChessRules::afterMove(position, move);
            // The position has just changed, so the remaining moves of the loop belong to the old
            // one. Going on could match the same name again and play it from the wrong position.
            break;
        }
    }
    // The text keeps a space after its last move, so a caller can append a further move or a
    // termination directly, as in movetextOf(...) + "Kd7 *".
    return text;
}

}  // namespace

// Every text must be accepted whole, and its turns are checked in two ways: against the coordinate
// names written in the case, and field by field against what the saved-game reader makes of those
// same names.
TEST(PgnReader, TakesTheMovesOfTheFirstGamePastWhatItSkips) {
    struct Case {
        const char* shows;
        const char* text;
        std::vector<std::string> moves;
        // The termination the game is read with, "" where the text gives none. The game of tags
        // alone has no termination in its moves but still expects "*", which its Result tag says;
        // the games that break off without a Result tag expect "".
        const char* result;
    };
    // The nested variation shows what the skipping has to keep apart. Its depth goes to 1 at
    // "(1... c5", to 2 at "(2. c3", back to 1 after "d5)" and to 0 after "3. d4)". The ")" inside
    // the braces and the "(" after the semicolon are comment text and must not count, or the depth
    // would be wrong and "2. Nf3" would be lost or a move of the variation taken. The second
    // variation, "(1... e6)", follows at the same level.
    const Case cases[] = {
        {"comments of both kinds, NAGs and suffix annotations are skipped",
         "[Event \"Casual\"]\n[Result \"*\"]\n\n1. e4 {the king's pawn} e5 $1 2. Nf3!? ; develops\n"
         "Nc6?! 3. Bb5!! $14 a6?? *\n",
         {"e2e4", "e7e5", "g1f3", "b8c6", "f1b5", "a7a6"},
         "*"},
        {"nested variations are skipped whole, with a parenthesis in a comment of one",
         "1. e4 e5 (1... c5 2. Nf3 (2. c3 {the Alapin :) } d5) d6 ; a (\n 3. d4) (1... e6) 2. Nf3 "
         "1-0",
         {"e2e4", "e7e5", "g1f3"},
         "1-0"},
        {"lines that begin with % are skipped, between tags and in the moves",
         "% written by hand\n[Event \"x\"]\n%[Result \"0-1\"]\n\n1. d4\n% Nf6\nd5 *",
         {"d2d4", "d7d5"},
         "*"},
        {"the first of several games is taken",
         "[Event \"one\"]\n\n1. d4 d5 1/2-1/2\n\n[Event \"two\"]\n\n1. e4 e5 2. Qh5 Nc6 1-0\n",
         {"d2d4", "d7d5"},
         "1/2-1/2"},
        {"a game without its termination ends where the next game's tags begin",
         "1. c4 e5\n\n[Event \"two\"]\n1. e4 *\n",
         {"c2c4", "e7e5"},
         ""},
        {"a game without its termination ends with the file",
         "1. e4 e5 2. Nf3",
         {"e2e4", "e7e5", "g1f3"},
         ""},
        {"CR LF line ends, check and mate marks",
         "[Event \"x\"]\r\n[Result \"1-0\"]\r\n\r\n1. e4 e5\r\n2. Qh5 Nc6 3. Bc4 Nf6 4. Qxf7# "
         "1-0\r\n",
         {"e2e4", "e7e5", "d1h5", "b8c6", "f1c4", "g8f6", "h5f7"},
         "1-0"},
        {"move numbers run into their moves, and BLACK's is written after a comment",
         "1.e4 e5 2.Nf3 {x} 2...Nc6 3. Bb5 3... a6 *",
         {"e2e4", "e7e5", "g1f3", "b8c6", "f1b5", "a7a6"},
         "*"},
        {"castling with letters O and with zeros, en passant",
         "1. e4 Nf6 2. Nf3 g6 3. Bc4 Bg7 4. O-O 0-0 5. e5 d5 6. exd6 *",
         {"e2e4", "g8f6", "g1f3", "g7g6", "f1c4", "f8g7", "e1g1", "e8g8", "e4e5", "d7d5", "e5d6"},
         "*"},
        {"a pawn promotes to a knight, taking",
         "1. h4 g5 2. hxg5 Nf6 3. gxf6 Rg8 4. fxe7 Rg6 5. exf8=N Kxf8 *",
         {"h2h4", "g7g5", "h4g5", "g8f6", "g5f6", "h8g8", "f6e7", "g8g6", "e7f8n", "e8f8"},
         "*"},
        {"a FEN tag of the usual start is the usual start",
         "[SetUp \"1\"]\n[FEN \"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1\"]\n\n"
         "1. e4 *",
         {"e2e4"},
         "*"},
        {"tag values may hold escaped quotes and backslashes, and brackets",
         "[Event \"the \\\"big\\\" [one]\"]\n[Annotator \"a\\\\\"]\n[Result \"*\"]\n1. e4 *",
         {"e2e4"},
         "*"},
        {"a byte-order mark before the first tag is skipped",
         "\xEF\xBB\xBF[Event \"x\"]\n1. e4 *",
         {"e2e4"},
         "*"},
        {"a game of tags alone has no moves", "[Event \"x\"]\n[Result \"*\"]\n", {}, "*"},
    };
    for (const Case& c : cases) {
        const PgnGame game = readPgnText(c.text);
        // A text that was refused has no full list of turns to compare, so this ends the test. The
        // fault is printed as a user would see it, with the file's name, move and line.
        ASSERT_TRUE(game.read.whole) << c.shows << ": " << faultText("game.pgn", game.read.fault);
        EXPECT_EQ(game.read.setting.rules, RuleSet::CHESS) << c.shows;
        EXPECT_EQ(game.result, c.result) << c.shows;
        EXPECT_EQ(coordinatesOf(game.read), c.moves) << c.shows;
        const std::vector<RecordedTurn> saved = savedGameTurnsOf(c.moves);
        // The loop below indexes both lists with the same k, so their sizes must agree before it
        // starts.
        ASSERT_EQ(game.read.turns.size(), saved.size()) << c.shows;
        for (std::size_t k = 0; k < saved.size(); ++k) {
            // The line of a turn is left out of the comparison on purpose: the same move stands on
            // different lines in a PGN and in a saved game.
            const RecordedTurn& read = game.read.turns[k];
            EXPECT_EQ(read.moveIndex, saved[k].moveIndex) << c.shows << " turn " << k + 1;
            EXPECT_EQ(read.coordinates, saved[k].coordinates) << c.shows << " turn " << k + 1;
            EXPECT_EQ(read.faction, saved[k].faction) << c.shows << " turn " << k + 1;
            EXPECT_EQ(read.piece, saved[k].piece) << c.shows << " turn " << k + 1;
            EXPECT_EQ(read.promotion, saved[k].promotion) << c.shows << " turn " << k + 1;
        }
    }
}

TEST(PgnReader, StartsAGameFromItsSetUpPosition) {
    struct Case {
        const char* shows;
        const char* text;
        // The start position the game keeps, as the game writes one; "" for the usual start.
        const char* startFen;
        // The moves start from the set-up position, so the first can be BLACK's: in the first case
        // "e8c8" is turn 1 although the file numbers it 23.
        std::vector<std::string> moves;
        // The last move as the reader names it, with its number counted on from the FEN's. From "b
        // ... 23" the three turns are 23..., 24. and 24..., so the last is "24... Rde8". The d is
        // part of the name because, after castling, the rooks on d8 and h8 can both go to e8.
        const char* lastMove;
    };
    // The start position is compared as the game writes it, not as the file does:
    // "4k3/8/8/8/8/8/8/4K2R w K -" comes back with its clocks filled in as "0 1". The usual start
    // comes back as "", so a game with a needless FEN tag is kept like one without.
    const Case cases[] = {
        {"BLACK to move: the moves are numbered from the FEN's, BLACK's first as 23...",
         "[Event \"x\"]\n[SetUp \"1\"]\n[FEN \"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 3 23\"]\n\n"
         "23... O-O-O 24. O-O Rde8 *",
         "r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 3 23",
         {"e8c8", "e1g1", "d8e8"},
         "24... Rde8"},
        {"castling rights partly gone: the king castles where it still may",
         "[SetUp \"1\"]\n[FEN \"r3k2r/pppq1ppp/2n2n2/8/8/2N2N2/PPPQ1PPP/R3K2R w Kq - 4 12\"]\n\n"
         "12. O-O O-O-O 13. Rfe1 *",
         "r3k2r/pppq1ppp/2n2n2/8/8/2N2N2/PPPQ1PPP/R3K2R w Kq - 4 12",
         {"e1g1", "e8c8", "f1e1"},
         "13. Rfe1"},
        {"an en passant square: the pawn takes the one that has just stepped twice",
         "[SetUp \"1\"]\n[FEN \"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 30\"]\n\n30. exd6 Kd7 *",
         "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 30",
         {"e5d6", "e8d7"},
         "30... Kd7"},
        {"a FEN tag without SetUp, its clocks left out, is the game's start too",
         "[FEN \"4k3/8/8/8/8/8/8/4K2R w K -\"]\n\n1. O-O Kd7 *",
         "4k3/8/8/8/8/8/8/4K2R w K - 0 1",
         {"e1g1", "e8d7"},
         "1... Kd7"},
        {"a FEN tag of the usual start, without SetUp, keeps no start position",
         "[FEN \"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1\"]\n\n1. e4 *",
         "",
         {"e2e4"},
         "1. e4"},
    };
    for (const Case& c : cases) {
        const PgnGame game = readPgnText(c.text);
        ASSERT_TRUE(game.read.whole) << c.shows << ": " << faultText("game.pgn", game.read.fault);
        EXPECT_EQ(game.read.setting.startFen, c.startFen) << c.shows;
        EXPECT_EQ(coordinatesOf(game.read), c.moves) << c.shows;
        EXPECT_EQ(game.lastMove, c.lastMove) << c.shows;
        // The turns replay from the start position the setting names, as a saved game's do.
        ReplayPosition<ChessRules> end;
        ReadFault fault;
        // The callback accepts whatever the replay hands it and does nothing, since only the
        // success of the replay counts here. It would fail if the moves had been read from one
        // position and the setting named another.
        EXPECT_TRUE(replayGame<ChessRules>(game.read, end, fault, [](auto&&...) {}))
            << c.shows << ": " << fault.what;
    }
}

TEST(PgnReader, EachTurnKnowsTheLineOfItsMove) {
    const PgnGame game = readPgnText(
        "[Event \"x\"]\r\n\r\n1. e4 {a comment\r\nover two lines} e5\r\n%\r\n2. Nf3\r\n\r\nNc6 *");
    ASSERT_TRUE(game.read.whole) << game.read.fault.what;
    std::vector<int> lines;
    for (const RecordedTurn& turn : game.read.turns) {
        lines.push_back(turn.line);
    }
    EXPECT_EQ(lines, (std::vector<int>{3, 4, 6, 8}));
}

TEST(PgnReader, RefusesWhatItCannotReadWithTheMoveAndLine) {
    struct Case {
        const char* shows;
        std::string text;
        // The whole message, or nullptr where only its beginning is held to, as the reason given
        // for an unreadable FEN is left open.
        const char* said;
        bool aGame;  // the fault is in the moves, after the turns before it
    };
    const Case cases[] = {
        {"a move no piece can make",
         "[Event \"x\"]\n\n1. e4 e5\n2. Nf3 Nc6\n3. Bb5 Nd4 4. Nc3 Qg3 *",
         "game.pgn: move 4... Qg3 (line 5) is not legal: no queen of yours can go to G3", true},
        {"a move that leaves the king attacked", "1. e4 f6 2. Qh5+ Kf7 *",
         "game.pgn: move 2... Kf7 (line 1) is not legal: that king move would leave your king "
         "attacked",
         true},
        {"a capture of nothing", "1. e4 exd5 *",
         "game.pgn: move 1... exd5 (line 1) is not legal: there is nothing to take on D5", true},
        {"a move two pieces can make", "1. e4 e5 2. Nf3 Nc6 3. Nc3 Nf6 4. Nb5 Nd4 5. Nxd4 *",
         "game.pgn: move 5. Nxd4 (line 1) is ambiguous: the knights on F3 and B5 can both go to "
         "D4; "
         "say which, as Nfxd4",
         true},
        {"a square off the board", "1. e4 e5 2. Nf9 *",
         "game.pgn: move 2. 'Nf9' (line 1) is not a move in SAN", true},
        {"a move in long algebraic notation", "1. e2-e4 *",
         "game.pgn: move 1. 'e2-e4' (line 1) is not a move in SAN", true},
        {"castling the rules do not allow now", "1. e4 e5 2. O-O *",
         "game.pgn: move 2. O-O (line 1) is not legal: you cannot castle king side: the king or "
         "that rook has moved, or a piece stands between them",
         true},
        {"a pawn on the last rank that becomes nothing",
         "1. h4 g5 2. hxg5 Nf6 3. gxf6 Rg8 4. fxe7 Rg6 5. exf8 *",
         "game.pgn: move 5. exf8 (line 1) is not legal: say what the pawn becomes, as exf8=Q",
         true},
        {"a move after a mate", "1. f3 e5 2. g4 Qh4# 3. Kf2 *",
         "game.pgn: move 3. Kf2 (line 1) comes after the game ended: checkmate", true},
        {"a move after insufficient material", movetextOf(CHESS_INSUFFICIENT_MATERIAL) + "Kd7 *",
         "game.pgn: move 70... Kd7 (line 1) comes after the game ended: draw by insufficient "
         "material",
         true},
        {"a move number out of sequence", "1. e4 e5 3. Nf3 *",
         "game.pgn: move 2. (line 1) is numbered '3.' in the file", true},
        {"BLACK's number before WHITE's move", "1. e4 e5 2... Nf3 *",
         "game.pgn: move 2. (line 1) is numbered '2...' in the file", true},
        {"a comment that never closes", "1. e4 e5\n{ no end\n2. Nf3 *",
         "game.pgn: move 2. (line 2) has a comment that is never closed", true},
        {"a variation that never closes", "1. e4 e5 (1... c5 (1... e6)\n2. Nf3 *",
         "game.pgn: move 2. (line 1) has a variation that is never closed", true},
        {"a variation closed that was never opened", "1. e4 ) e5 *",
         "game.pgn: move 1... (line 1) closes a variation that was never opened", true},
        {"a NAG without its number", "1. e4 $ e5 *",
         "game.pgn: move 1... (line 1) has a '$' without the number of a NAG", true},
        {"an annotation PGN has not", "1. e4!!! e5 *",
         "game.pgn: move 1... (line 1) has the annotation '!!!', which PGN has not after a move",
         true},
        {"a character of no PGN token", "1. e4 <e5> *",
         "game.pgn: move 1... (line 1) holds '<', which PGN move text has not", true},
        {"a termination that the Result tag contradicts", "[Result \"1-0\"]\n\n1. e4 e5 0-1",
         "game.pgn: move 2. (line 3) ends the game with 0-1, but its Result tag says 1-0", true},
        {"a tag without its quotes", "[Event x]\n1. e4 *",
         "game.pgn: (line 1) has a tag that is not of the form [Name \"value\"]", false},
        {"a tag value that runs to the end of its line", "[Event \"x\n\"]\n1. e4 *",
         "game.pgn: (line 1) has a tag that is not of the form [Name \"value\"]", false},
        {"a Result tag of no result", "[Event \"x\"]\n[Result \"won\"]\n1. e4 *",
         "game.pgn: (line 2) has the Result tag 'won', which is none of 1-0, 0-1, 1/2-1/2 and *",
         false},
        {"a set-up position with SetUp \"0\", the usual start",
         "[SetUp \"0\"]\n[FEN \"4k3/8/8/8/8/8/8/4K2R w K - 0 1\"]\n\n1. O-O *",
         "game.pgn: (line 1) has SetUp \"0\", the usual start, but the FEN tag of another position",
         false},
        {"a set-up position no game starts from: BLACK's king in check with WHITE to move",
         "[SetUp \"1\"]\n[FEN \"4k3/8/8/8/8/8/8/3KR3 w - - 0 1\"]\n1. Re7 *",
         "game.pgn: (line 2) has the FEN tag '4k3/8/8/8/8/8/8/3KR3 w - - 0 1', which is no "
         "position: BLACK is in check but not to move",
         false},
        {"a set-up position's move numbers run on from its FEN",
         "[SetUp \"1\"]\n[FEN \"4k3/8/8/8/8/8/8/4K2R b K - 0 23\"]\n\n1... Kd7 *",
         "game.pgn: move 23... (line 4) is numbered '1...' in the file", true},
        {"SetUp without its FEN tag", "[SetUp \"1\"]\n1. e4 *",
         "game.pgn: (line 1) has SetUp \"1\" but no FEN tag to set up", false},
        {"a FEN tag of no position", "[SetUp \"1\"]\n[FEN \"8/8/8 w - - 0 1\"]\n1. e4 *", nullptr,
         false},
        {"a comment that never closes among the tags", "[Event \"x\"]\n{\n",
         "game.pgn: (line 2) has a comment that is never closed", false},
        {"nothing but a comment", "{ nothing here }\n", "game.pgn: holds no PGN game", false},
        {"nothing at all", "", "game.pgn: holds no PGN game", false},
    };
    for (const Case& c : cases) {
        const PgnGame game = readPgnText(c.text);
        EXPECT_FALSE(game.read.whole) << c.shows;
        const std::string said = faultText("game.pgn", game.read.fault);
        if (c.said != nullptr) {
            EXPECT_EQ(said, c.said) << c.shows;
        } else {
            // rfind from position 0 can match only at the very beginning, so this tests for a
            // prefix.
            EXPECT_EQ(said.rfind("game.pgn: (line 2) has the FEN tag '8/8/8 w - - 0 1', which is "
                                 "no position: ",
                                 0),
                      0U)
                << c.shows << ": " << said;
        }
        // A refused text still counts as a game when the fault lies in its moves, even when no
        // turn came before it: "1. e2-e4" fails at its first move and expects true, while a bad
        // tag expects false.
        EXPECT_EQ(game.read.isSavedGame(), c.aGame) << c.shows;
        // The fault's moveIndex counts turns from 1, with 0 for a fault outside the moves. "1. e4
        // exd5" fails at index 2 and keeps one turn. The 0 needs its own branch, since 0 - 1
        // turned into a size would be a huge number.
        EXPECT_EQ(game.read.turns.size(),
                  static_cast<std::size_t>(
                      game.read.fault.moveIndex == 0 ? 0 : game.read.fault.moveIndex - 1))
            << c.shows << ": the turns before the fault are kept";
    }
}

TEST(PgnReader, SaysHowTheGameStandsAtItsEndAndWhereItPassedADraw) {
    // The initial position stands at the start, after turn 4 (2... Ng8) and after turn 8 (4...
    // Ng8), which makes three. The space at the end lets each case append a termination or more
    // moves.
    const std::string threefold = "1. Nf3 Nf6 2. Ng1 Ng8 3. Nf3 Nf6 4. Ng1 Ng8 ";
    struct Case {
        const char* shows;
        std::string text;
        // How the final position ends the game, "" if it goes on. It speaks of the last position
        // only, so the game played on past the repetition has "" here and its draw in pastDraw.
        const char* ending;
        const char* lastMove;
        // The first move played after a draw was reached, as a full message, "" if there was none.
        // Such a move is noted and the game stays whole, unlike a move after a mate or
        // insufficient material, which the test of refusals expects to be a fault.
        const char* pastDraw;
    };
    const Case cases[] = {
        {"a game that goes on", "1. e4 e5 2. Nf3 *", "", "2. Nf3", ""},
        {"a mate", "1. f3 e5 2. g4 Qh4# 0-1", "Checkmate", "2... Qh4#", ""},
        {"a stalemate",
         "1. e3 a5 2. Qh5 Ra6 3. Qxa5 h5 4. h4 Rah6 5. Qxc7 f6 6. Qxd7+ Kf7 7. Qxb7 Qd3 8. Qxb8 "
         "Qh7 9. Qxc8 Kg6 10. Qe6 1/2-1/2",
         "Draw by stalemate", "10. Qe6", ""},
        {"insufficient material", movetextOf(CHESS_INSUFFICIENT_MATERIAL) + "1/2-1/2",
         "Draw by insufficient material", "70. Kxf4", ""},
        {"a threefold repetition at the end", threefold + "1/2-1/2", "Draw by threefold repetition",
         "4... Ng8", ""},
        {"moves past a threefold repetition are taken, the first of them named",
         threefold + "5. e4 Nf6 6. Nf3 *", "", "6. Nf3",
         "game.pgn: move 5. e4 (line 1) comes after the game reached a draw by threefold "
         "repetition"},
        {"a game of no move", "*", "", "", ""},
    };
    for (const Case& c : cases) {
        const PgnGame game = readPgnText(c.text);
        ASSERT_TRUE(game.read.whole) << c.shows << ": " << faultText("game.pgn", game.read.fault);
        EXPECT_EQ(game.ending, c.ending) << c.shows;
        EXPECT_EQ(game.lastMove, c.lastMove) << c.shows;
        // An empty reason means that no draw was passed. It is compared as "", because faultText
        // puts the file's name in front of what it reports.
        EXPECT_EQ(game.pastDraw.what.empty() ? "" : faultText("game.pgn", game.pastDraw),
                  c.pastDraw)
            << c.shows;
    }
}

TEST(PgnReader, TellsAPgnByItsNameInAnyCase) {
    // Only the end of the whole name decides, in capitals or not: "game.pgn.xml" and "game.pgnx"
    // hold the letters but do not end in them, and a folder called "dir.pgn" does not matter. The
    // dot belongs to the ending, so ".pgn" counts and "pgn" does not. "pgn" and "" are also
    // shorter than the ending, and must give false without looking before their first character.
    const struct {
        const char* name;
        bool pgn;
    } cases[] = {{"game.pgn", true},   {"GAME.PGN", true},  {"dir.pgn/game.Pgn", true},
                 {".pgn", true},       {"game.xml", false}, {"game.pgn.xml", false},
                 {"game.pgnx", false}, {"pgn", false},      {"", false}};
    for (const auto& c : cases) {
        EXPECT_EQ(isPgnName(c.name), c.pgn) << c.name;
    }
}
