/*
 * Asks StrongBrain for moves through think() and judges the answers by the plain rules and by
 * known results. A think takes a position, the keys of the positions before it and a StrongLimits
 * that may bound it by depth, nodes, time, clock or a caller's flag; it returns a StrongResult
 * with the move, score, depth, node count and line. PlayedGame strings thinks into a game, its
 * play() handing each position left behind to the history by which repetitions are known. What one
 * think leaves in a brain may colour the next, so tests that compare runs use separate brains or
 * call clear() between them.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "players/strong/strength.h"
#include "players/strong/strong_brain.h"
#include "rules/sets/chess_rules.h"
#include "tests/test_helpers.h"
#include "tools/bench/bench_suite.h"

// The strong brain's search: legal moves everywhere, mates found at their distance, won
// endings played to mate, repetitions avoided by the winner and taken by the loser, the same
// answers on one thread every run, and a stop from another thread heard.
namespace {

using strong::MATE_SCORE;
using strong::StrongBrain;
using strong::StrongLimits;
using strong::StrongResult;

std::string nameOf(const chess::ChessMove& move) {
    return ChessRules::coordinateName(move);
}

// Compares whole moves against the rules' list. Where that list is empty the answer is false for
// whatever move is given, so callers leave out positions that are mated or stalemated.
bool isLegal(const chess::Position& position, const chess::ChessMove& move) {
    for (const chess::ChessMove& legal : ChessRules::legalMoves(position)) {
        if (legal == move) {
            return true;
        }
    }
    return false;
}

// The failure is recorded without ending the test, and the caller goes on with a default move.
// Look at this message first when later checks fail as well.
chess::ChessMove moveNamed(const chess::Position& position, const std::string& name) {
    for (const chess::ChessMove& legal : ChessRules::legalMoves(position)) {
        if (nameOf(legal) == name) {
            return legal;
        }
    }
    ADD_FAILURE() << name << " is not legal here";
    return {};
}

// Leaves the other limits at their defaults, so depth is the one bound set here. That makes
// answers independent of the machine's speed.
StrongLimits toDepth(int depth) {
    StrongLimits limits;
    limits.depth = depth;
    return limits;
}

// A game played on from `start`: its positions, so that each think hears the earlier ones.
struct PlayedGame {
    // Holds at least the start, so current() can take the last element without a test for empty.
    std::vector<chess::Position> positions;
    std::vector<std::uint64_t> keys;  // of every position but the last

    explicit PlayedGame(const chess::Position& start) : positions{start} {}
    const chess::Position& current() const { return positions.back(); }
    void play(const chess::ChessMove& move) {
        // Must come before the new position is added: current() is still the one being left. This
        // keeps keys one shorter than positions, oldest first, with the position to think about
        // left out.
        keys.push_back(strong::positionKey(current()));
        positions.push_back(ChessRules::afterMove(current(), move));
    }
};

// The suite's positions that the rules of chess can reach, with a few more that have
// castling rights and en passant squares, which the suite's records leave out.
std::vector<chess::Position> soakPositions() {
    std::vector<chess::Position> positions;
    std::istringstream suite(BENCH_SUITE);
    for (std::string line; std::getline(suite, line);) {
        // Blank lines and lines that begin with # hold no position.
        if (line.empty() || line[0] == '#') {
            continue;
        }
        chess::Position position;
        std::string error;
        // The added fields say no castling, no en passant square and fresh clocks. Lines that
        // readFen refuses are passed over silently; the count at the end of the self-play test
        // guards against losing too many.
        if (ChessRules::readFen(line + " - - 0 1", position, error)) {
            positions.push_back(position);
        }
    }
    for (const char* fen : {
             "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
             "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
             "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8",
             "rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3",
             "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
         }) {
        positions.push_back(chessPositionFrom(fen));
    }
    return positions;
}

TEST(StrongSearch, EveryMoveOfShortSelfPlayGamesIsLegal) {
    // One brain plays all the games without being cleared, so its moves must stay legal even with
    // earlier games behind it.
    StrongBrain brain(1, 8);
    int moves = 0;
    for (const chess::Position& start : soakPositions()) {
        PlayedGame game(start);
        for (int ply = 0; ply < 16; ++ply) {
            if (ChessRules::legalMoves(game.current()).empty()) {
                break;
            }
            // The depth goes 2, 3, 2, 3 with the ply, so even and odd depths are both tried.
            const StrongResult found = brain.think(game.current(), game.keys, toDepth(2 + ply % 2));
            ASSERT_TRUE(isLegal(game.current(), found.move))
                << ChessRules::fenOf(game.current(), 0, 1) << ": " << nameOf(found.move);
            // Must end the test when it fails: front() of an empty vector is undefined.
            ASSERT_FALSE(found.pv.empty());
            EXPECT_EQ(found.pv.front(), found.move);
            game.play(found.move);
            ++moves;
        }
    }
    // A start gives at most 16 moves, so more than 400 takes at least 26 starting positions.
    EXPECT_GT(moves, 400);
}

TEST(StrongSearch, NoLegalMoveGivesTheZeroMoveAndMateOrStalemate) {
    StrongBrain brain;
    const StrongResult mated = brain.think(
        chessPositionFrom("rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq - 1 3"), {},
        toDepth(4));
    EXPECT_FALSE(ChessRules::isFound(mated.move));
    // Mated on the spot, at distance zero, is the full mate score against the side to move.
    // Stalemate below also has no move but scores as a draw.
    EXPECT_EQ(mated.score, -MATE_SCORE);
    const StrongResult stalemated =
        brain.think(chessPositionFrom("7k/5Q2/6K1/8/8/8/8/8 b - - 0 1"), {}, toDepth(4));
    EXPECT_FALSE(ChessRules::isFound(stalemated.move));
    EXPECT_EQ(stalemated.score, 0);
}

TEST(StrongSearch, MatesInTwoAndThreeAtTheirDistance) {
    // Each checked with Stockfish: the one move that mates in that many.
    struct Case {
        const char* shows;
        const char* fen;
        const char* move;
        int mateIn;
    };
    const Case cases[] = {
        {"a knight sacrifice opens the king",
         "r2qkb1r/pp2nppp/3p4/2pNN1B1/2BnP3/3P4/PPP2PPP/R2bK2R w KQkq - 1 1", "d5f6", 2},
        {"a rook sacrifice on the back rank", "6k1/pp4p1/2p5/2bp4/8/P5Pb/1P3rrP/2BRRN1K b - - 0 1",
         "g2g1", 2},
        {"the king steps aside so the rook can mate", "7k/8/5K2/8/8/8/8/6R1 w - - 0 1", "f6f7", 2},
        {"the bishop checks a king drawn into the centre",
         "r1b1kb1r/pppp1ppp/5q2/4n3/3KP3/2N3PN/PPP4P/R1BQ1B1R b kq - 0 1", "f8c5", 3},
        {"a quiet rook move before the mate on the long diagonal",
         "r5rk/5p1p/5R2/4B3/8/8/7P/7K w - - 0 1", "f6a6", 3},
        {"the queen closes the net", "2r3k1/p4p2/3Rp2p/1p2P1pK/8/1P4P1/P3Q2P/1q6 b - - 0 1", "b1g6",
         3},
    };
    for (const Case& c : cases) {
        StrongBrain brain;
        // Depth 8 leaves room to spare: the longest mate here takes five plies.
        const StrongResult found = brain.think(chessPositionFrom(c.fen), {}, toDepth(8));
        EXPECT_EQ(nameOf(found.move), c.move) << c.shows;
        // A mate in n takes n moves of the winner and n - 1 replies, 2n - 1 plies, and each ply
        // costs one point. Mate in 2 scores MATE_SCORE - 3, mate in 3 MATE_SCORE - 5.
        EXPECT_EQ(found.score, MATE_SCORE - (2 * c.mateIn - 1)) << c.shows;
        EXPECT_EQ(strong::mateInMoves(found.score), c.mateIn) << c.shows;
    }
}

TEST(StrongSearch, TheDefenderPlaysTheLongestDefence) {
    // After Ra6 BLACK is mated in two at best; a careless reply allows a mate in one.
    const chess::Position start = chessPositionFrom("r5rk/5p1p/5R2/4B3/8/8/7P/7K w - - 0 1");
    StrongBrain brain;
    const chess::Position afterRa6 = ChessRules::afterMove(start, moveNamed(start, "f6a6"));
    const StrongResult defence = brain.think(afterRa6, {}, toDepth(8));
    // The sign is from the side to move: negative where it is being mated. After the best reply
    // WHITE is to move and still needs two, so the same distance returns as +2 below; a careless
    // reply would give 1.
    EXPECT_EQ(strong::mateInMoves(defence.score), -2);
    const StrongResult attack =
        brain.think(ChessRules::afterMove(afterRa6, defence.move), {}, toDepth(8));
    EXPECT_EQ(strong::mateInMoves(attack.score), 2);
}

TEST(StrongSearch, LoneKingEndingsArePlayedToMate) {
    const char* const starts[] = {"8/8/8/4k3/8/8/8/KQ6 w - - 0 1", "8/8/8/4k3/8/8/8/KR6 w - - 0 1",
                                  "8/8/3k4/8/8/8/8/R6K b - - 0 1"};
    for (const char* fen : starts) {
        StrongBrain brain(1, 8);
        PlayedGame game(chessPositionFrom(fen));
        StrongLimits limits;
        // A bound in nodes, not seconds, so that a slow machine searches as much for a move as a
        // fast one.
        limits.nodes = 30000;
        // Ends at mate or stalemate, at 100 half-moves without a capture or pawn move, or at 200
        // positions, so a brain that makes no progress cannot keep the loop going.
        while (!ChessRules::legalMoves(game.current()).empty() &&
               game.current().halfMoveClock < 100 && game.positions.size() < 200) {
            const StrongResult found = brain.think(game.current(), game.keys, limits);
            ASSERT_TRUE(isLegal(game.current(), found.move)) << fen;
            game.play(found.move);
        }
        // The three checks together mean that BLACK is mated. No legal move without check would be
        // stalemate, and legal moves left over mean that a bound above ended the game.
        EXPECT_TRUE(ChessRules::legalMoves(game.current()).empty()) << fen;
        EXPECT_TRUE(ChessRules::isInCheck(game.current())) << fen << ": no mate, a draw";
        EXPECT_EQ(game.current().sideToMove, BLACK) << fen;
    }
}

// The queen walks b1-c1 and back while the lone king steps between e5, e6 and d6, so that the
// position after ...Ke6 has come twice and the one before it (the last) once before.
PlayedGame repeatingGame() {
    PlayedGame game(chessPositionFrom("8/8/8/4k3/8/8/8/KQ6 b - - 0 1"));
    // Eight plies that lead back to the start, BLACK to move. The king stood on e6 with the queen
    // on b1 after plies 1 and 5, so playing e5e6 once more brings that position a third time.
    for (const char* name : {"e5e6", "b1c1", "e6d6", "c1b1", "d6e6", "b1c1", "e6e5", "c1b1"}) {
        game.play(moveNamed(game.current(), name));
    }
    return game;
}

TEST(StrongSearch, TheLosingSideTakesADrawByRepetition) {
    const PlayedGame game = repeatingGame();
    StrongBrain brain;
    const StrongResult withHistory = brain.think(game.current(), game.keys, toDepth(6));
    EXPECT_EQ(nameOf(withHistory.move), "e5e6");
    EXPECT_EQ(withHistory.score, 0);
    // Draw scores found with the history must not reach the think without it, where the same moves
    // lose.
    brain.clear();
    const StrongResult withoutHistory = brain.think(game.current(), {}, toDepth(6));
    EXPECT_LT(withoutHistory.score, -500) << "without the game's positions it is lost";
}

TEST(StrongSearch, TheWinningSideDoesNotRepeatAPositionAway) {
    // White is a queen up; the move it would play is made a repetition by the game's history.
    const chess::Position root = chessPositionFrom("8/8/3k4/8/8/8/1Q6/K7 w - - 20 60");
    StrongBrain brain;
    const StrongResult free = brain.think(root, {}, toDepth(6));
    ASSERT_GT(free.score, 500);
    const chess::Position after = ChessRules::afterMove(root, free.move);
    // A clock of zero would mean a capture or a pawn move, after which no earlier position can
    // return and the history below would prove nothing.
    ASSERT_NE(after.halfMoveClock, 0) << "the move must be one that can repeat";
    // Oldest first, WHITE and BLACK to move in turn: the position after the move twice, the
    // others with the queen elsewhere.
    const auto key = [](const char* fen) { return strong::positionKey(chessPositionFrom(fen)); };
    // The root has WHITE to move, so counting back the five keys belong to BLACK, WHITE, BLACK,
    // WHITE, BLACK. The position after the favoured move has BLACK to move and fits at the first
    // and third places; playing that move now would make it the third time.
    const std::vector<std::uint64_t> history = {
        strong::positionKey(after), key("8/8/3k4/8/8/8/Q7/K7 w - - 0 1"),
        strong::positionKey(after), key("8/8/3k4/8/8/1Q6/8/K7 w - - 0 1"),
        key("8/8/3k4/8/8/1Q6/8/K7 b - - 0 1")};
    brain.clear();
    const StrongResult avoiding = brain.think(root, history, toDepth(6));
    EXPECT_FALSE(avoiding.move == free.move) << nameOf(free.move);
    // Avoiding the draw is not enough: the other move must keep the queen's advantage.
    EXPECT_GT(avoiding.score, 500);
}

TEST(StrongSearch, OneThreadAtAFixedDepthGivesTheSameAnswerEveryRunAndSeesTheTactic) {
    struct Case {
        const char* shows;
        const char* fen;
        const char* move;
    };
    // Moves are named by the square left and the square reached, with a letter added for the piece
    // promoted to, as in a7a8q.
    const Case cases[] = {
        {"the scholar's mate",
         "r1bqkb1r/pppp1ppp/2n2n2/4p2Q/2B1P3/8/PPPP1PPP/RNB1K1NR w KQkq - 4 4", "h5f7"},
        {"a bishop takes the queen left en prise",
         "rnb1kbnr/pppp1ppp/8/4p1q1/4P3/3P4/PPP2PPP/RNBQKBNR w KQkq - 0 3", "c1g5"},
        {"a knight forks king and rook", "r3k3/8/8/1N6/8/8/8/4K3 w - - 0 1", "b5c7"},
        {"a back-rank mate", "6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1", "d1d8"},
        {"a pawn promotes", "8/P6k/8/8/8/8/8/4K3 w - - 0 1", "a7a8q"},
        {"a knight takes the queen left alone", "4k3/8/8/3q4/8/4N3/8/4K3 w - - 0 1", "e3d5"},
    };
    for (const Case& c : cases) {
        const chess::Position position = chessPositionFrom(c.fen);
        // Two separate brains, so the second cannot simply repeat what the first remembers.
        StrongBrain first(1, 8);
        StrongBrain second(1, 8);
        const StrongResult a = first.think(position, {}, toDepth(9));
        const StrongResult b = second.think(position, {}, toDepth(9));
        EXPECT_EQ(nameOf(a.move), c.move) << c.shows;
        EXPECT_EQ(a.move, b.move) << c.shows;
        EXPECT_EQ(a.score, b.score) << c.shows;
        // The strictest of these comparisons: two searches may agree on move and score and still
        // have taken different paths, which the node count would most likely show.
        EXPECT_EQ(a.nodes, b.nodes) << c.shows;
        EXPECT_EQ(a.pv, b.pv) << c.shows;
        // A cleared brain is a fresh one.
        first.clear();
        EXPECT_EQ(first.think(position, {}, toDepth(9)).nodes, a.nodes) << c.shows;
    }
}

TEST(StrongSearch, AStopFromAnotherThreadEndsTheThinkWithALegalMove) {
    const chess::Position position =
        chessPositionFrom("r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1");
    for (const int threads : {1, 3}) {
        StrongBrain brain(threads, 16);
        // Written by the thinking thread and polled by this one, so it must be atomic. It is set
        // after found is assigned.
        std::atomic<bool> done{false};
        std::vector<int> depthsHeard;
        strong::StrongListener listener;
        // The list has no lock: this needs reports to come one at a time, and it is read only
        // after the join. The captured locals outlive the think because the thread is joined
        // before they go out of scope.
        listener.onDepthFinished = [&](const strong::DepthReport& report) {
            depthsHeard.push_back(report.depth);
        };
        StrongResult found;
        std::thread thinking([&] {
            // No limit is set here, so the stop is what should end this think.
            found = brain.think(position, {}, StrongLimits{}, listener);
            done = true;
        });
        // Until the think has heard it: a stop before the think began would be ignored.
        while (!done) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            brain.stop();
        }
        // Orders the writes to found and depthsHeard before the reads below. A std::thread
        // destroyed without being joined would end the program.
        thinking.join();
        EXPECT_TRUE(found.stopped);
        EXPECT_LT(found.depth, strong::MAX_DEPTH);
        EXPECT_TRUE(isLegal(position, found.move));
        for (std::size_t i = 0; i < depthsHeard.size(); ++i) {
            // Depths are reported from 1 upwards without gaps or repeats, also with several
            // threads: the first report is depth 1, the second depth 2.
            EXPECT_EQ(depthsHeard[i], static_cast<int>(i) + 1);
        }
    }
}

TEST(StrongSearch, ACallersFlagStopsAThinkEvenWhenRaisedBeforeIt) {
    // Already true when the think begins, where a call to stop() would have been ignored. The
    // limits hold only a pointer to the flag, so it must outlive the think.
    std::atomic<bool> stop{true};
    StrongLimits limits;
    limits.stopWhen = &stop;
    StrongBrain brain;
    const chess::Position position = chess::initialPosition();
    const StrongResult found = brain.think(position, {}, limits);
    EXPECT_TRUE(found.stopped);
    // Even a think stopped at once owes a legal move, since the position has some.
    EXPECT_TRUE(isLegal(position, found.move));
}

TEST(StrongSearch, TimeAndClockBoundsEndTheThinkWithAMove) {
    const chess::Position position = chess::initialPosition();
    StrongLimits timed;
    timed.seconds = 0.05;
    StrongLimits clocked;
    clocked.clock = strong::Clock{1.0, 0.01, 0};
    for (const StrongLimits& limits : {timed, clocked}) {
        StrongBrain brain;
        const StrongResult found = brain.think(position, {}, limits);
        EXPECT_TRUE(isLegal(position, found.move));
        // At least one depth must be finished within the bound, and ending short of MAX_DEPTH
        // shows that the think did not simply run out of depths.
        EXPECT_GE(found.depth, 1);
        EXPECT_LT(found.depth, strong::MAX_DEPTH);
    }
}

// Checks moves and a mate distance but not node counts or lines, which may change from run to run
// with the way threads are scheduled.
TEST(StrongSearch, SeveralThreadsFindTheSameTactics) {
    StrongBrain brain(4, 16);
    const StrongResult mate =
        brain.think(chessPositionFrom("r5rk/5p1p/5R2/4B3/8/8/7P/7K w - - 0 1"), {}, toDepth(8));
    EXPECT_EQ(nameOf(mate.move), "f6a6");
    EXPECT_EQ(strong::mateInMoves(mate.score), 3);
    const StrongResult fork =
        brain.think(chessPositionFrom("r3k3/8/8/1N6/8/8/8/4K3 w - - 0 1"), {}, toDepth(8));
    EXPECT_EQ(nameOf(fork.move), "b5c7");
}

}  // namespace

namespace {

TEST(StrongSearch, WeakerLevelsPlayNearBestMovesReproduciblyAndNeverMissAMate) {
    StrongBrain brain(1, 8);
    int differing = 0;
    for (const chess::Position& position : soakPositions()) {
        // Without a legal move the brain answers with the zero move, which isLegal would reject.
        if (ChessRules::legalMoves(position).empty()) {
            continue;
        }
        StrongLimits weak = toDepth(4);
        // The first value is the playing strength and the second the seed of its choices, as the
        // loop over the levels below shows.
        weak.strength = strong::Strength{800, 5};
        // Cleared before each of the three thinks, so that they start alike. Otherwise a
        // difference could come from what the think before left behind and not from the strength.
        brain.clear();
        const StrongResult first = brain.think(position, {}, weak);
        brain.clear();
        const StrongResult again = brain.think(position, {}, weak);
        brain.clear();
        const StrongResult full = brain.think(position, {}, toDepth(4));
        EXPECT_TRUE(isLegal(position, first.move)) << ChessRules::fenOf(position, 0, 1);
        EXPECT_EQ(first.move, again.move) << "the same seed, the same move";
        // Counts positions where the weak move is not the full-strength one. They may agree on any
        // single position, so one difference over the whole set is enough.
        differing += first.move == full.move ? 0 : 1;
    }
    EXPECT_GT(differing, 0) << "the weakest level never chose another move";
    for (const strong::StrengthLevel& level : strong::STRENGTH_LEVELS) {
        StrongLimits limits = toDepth(4);
        // Several seeds for each level, since one lucky draw could find the mate by chance. The
        // only move accepted is the mate in one.
        for (std::uint64_t seed = 0; seed < 4; ++seed) {
            limits.strength = strong::Strength{level.elo, seed};
            const StrongResult found =
                brain.think(chessPositionFrom("6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1"), {}, limits);
            EXPECT_EQ(nameOf(found.move), "d1d8") << level.elo;
        }
    }
}

}  // namespace
