#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "players/strong/move_order.h"
#include "players/strong/search_position.h"
#include "rules/sets/chess_rules.h"
#include "tests/test_helpers.h"

// The strong brain's move order and the histories behind it: captures that lose by exchange
// come after the quiet moves though their exchange is tested only when they come up, and the
// histories stay in bounds, age by half and carry nothing into a node with no move before it.
namespace {

using strong::Move;
using strong::MoveHistory;
using strong::MoveList;
using strong::MoveOrder;
using strong::SearchPosition;

SearchPosition positionFrom(const std::string& fen) {
    SearchPosition s;
    EXPECT_TRUE(strong::loadPosition(chessPositionFrom(fen), s)) << fen;
    return s;
}

std::string nameOf(Move move) {
    return ChessRules::coordinateName(strong::toChessMove(move));
}

Move moveNamed(const SearchPosition& s, const std::string& name) {
    MoveList list;
    strong::generateLegal(s, list);
    for (int i = 0; i < list.count; ++i) {
        if (nameOf(list.moves[i]) == name) {
            return list.moves[i];
        }
    }
    ADD_FAILURE() << name << " is not legal here";
    return strong::NO_MOVE;
}

std::vector<std::string> orderOf(const SearchPosition& s, Move tableMove,
                                 const MoveHistory& history) {
    MoveList list;
    strong::generateLegal(s, list);
    const int before[2] = {0, 0};
    MoveOrder order(s, list, tableMove, history, 0, strong::NO_MOVE, before);
    std::vector<std::string> names;
    for (Move move = order.next(); move != strong::NO_MOVE; move = order.next()) {
        names.push_back(nameOf(move) + (order.lastWasLosingCapture() ? "-" : ""));
    }
    return names;
}

TEST(StrongMoveOrder, CapturesGoByTheirExchangeWithTheLosingOnesLast) {
    struct Case {
        const char* shows;
        const char* fen;
        const char* table;               // the table's move, "" for none
        std::vector<std::string> first;  // the first moves, in order
        std::vector<std::string> last;   // the last moves, in order ("-": a losing capture)
    };
    const Case cases[] = {
        {"the queen takes a defended pawn last, the loose rook first",
         "4k1r1/8/2p5/1p6/8/1Q6/8/4K2R w - - 0 1",
         "",
         {"b3g8"},
         {"b3b5-"}},
        {"the table's move comes before a good capture",
         "4k1r1/8/2p5/1p6/8/1Q6/8/4K2R w - - 0 1",
         "h1h8",
         {"h1h8", "b3g8"},
         {"b3b5-"}},
        {"two losing captures, the greater victim first",
         "4k3/8/2p5/1p1n4/8/1Q6/8/4K3 w - - 0 1",
         "",
         {},
         {"b3d5-", "b3b5-"}},
    };
    const auto history = std::make_unique<MoveHistory>();
    for (const Case& c : cases) {
        const SearchPosition s = positionFrom(c.fen);
        const Move table = *c.table != '\0' ? moveNamed(s, c.table) : strong::NO_MOVE;
        const std::vector<std::string> names = orderOf(s, table, *history);
        MoveList list;
        strong::generateLegal(s, list);
        ASSERT_EQ(static_cast<int>(names.size()), list.count) << c.shows;
        for (std::size_t i = 0; i < c.first.size(); ++i) {
            EXPECT_EQ(names[i], c.first[i]) << c.shows;
        }
        for (std::size_t i = 0; i < c.last.size(); ++i) {
            EXPECT_EQ(names[names.size() - c.last.size() + i], c.last[i]) << c.shows;
        }
        // No losing capture comes before a move that is not one.
        bool losingSeen = false;
        for (const std::string& name : names) {
            const bool losing = name.back() == '-';
            EXPECT_FALSE(losingSeen && !losing) << c.shows << ": " << name;
            losingSeen = losingSeen || losing;
        }
    }
}

TEST(StrongMoveOrder, HistoriesStayInBoundsAndAgeByHalf) {
    const auto history = std::make_unique<MoveHistory>();
    const SearchPosition s = positionFrom("4k3/8/8/8/8/8/8/R3K3 w - - 0 1");
    const Move rook = moveNamed(s, "a1a5");
    const int here =
        MoveHistory::pieceSquare(s.mover, s.p.b.kindAt[strong::fromOf(rook)], strong::toOf(rook));
    const int before[2] = {MoveHistory::pieceSquare(BLACK, compact::KING_KIND, 60), 0};
    struct Step {
        int bonus;
        int times;
        bool positive;  // the sign the entries end with
    };
    const Step steps[] = {{400, 500, true}, {-400, 1000, false}, {16384, 10, true}};
    for (const Step& step : steps) {
        for (int i = 0; i < step.times; ++i) {
            history->updateContinuation(before, here, step.bonus);
            history->updateCapture(here, compact::PAWN_KIND, step.bonus);
        }
        for (const int entry :
             {int{history->continuation[before[0]][here]}, int{history->captures[here][1]}}) {
            EXPECT_LE(entry, MoveHistory::LIMIT);
            EXPECT_GE(entry, -MoveHistory::LIMIT);
            EXPECT_EQ(entry > 0, step.positive) << entry;
        }
    }
    // Nothing is learnt for the move after no move.
    EXPECT_EQ(history->continuation[0][here], 0);

    history->rewardQuiet(s.mover, rook, 3, 10);
    const int plain = history->history[s.mover][strong::fromOf(rook)][strong::toOf(rook)];
    const int continued = history->continuation[before[0]][here];
    ASSERT_NE(plain, 0);
    ASSERT_EQ(history->killers[3][0], rook);
    history->age();
    EXPECT_EQ(history->history[s.mover][strong::fromOf(rook)][strong::toOf(rook)], plain / 2);
    EXPECT_EQ(history->continuation[before[0]][here], continued / 2);
    EXPECT_EQ(history->killers[3][0], strong::NO_MOVE);
    history->clear();
    EXPECT_EQ(history->history[s.mover][strong::fromOf(rook)][strong::toOf(rook)], 0);
    EXPECT_EQ(history->continuation[before[0]][here], 0);
}

TEST(StrongMoveOrder, EvaluationCorrectionFollowsTheSearchWithinItsLimit) {
    const SearchPosition s = positionFrom("4k3/pp3ppp/8/8/8/8/PP3PPP/4K3 w - - 0 1");
    const std::uint64_t pawns = strong::pawnKey(s);
    const int limit = MoveHistory::CORRECTION_LIMIT / MoveHistory::CORRECTION_GRAIN;

    // One deep search counts for more than one shallow search, and neither overshoots (the
    // entries, finer than the centipawns they add up to, tell).
    const auto shallow = std::make_unique<MoveHistory>();
    const auto deep = std::make_unique<MoveHistory>();
    shallow->updateCorrection(s.mover, pawns, 50, 1);
    deep->updateCorrection(s.mover, pawns, 50, 12);
    const auto entryOf = [&](const MoveHistory& h) {
        return h.pawnCorrection[s.mover][pawns % MoveHistory::CORRECTION_ENTRIES];
    };
    EXPECT_GT(entryOf(*shallow), 0);
    EXPECT_GT(entryOf(*deep), entryOf(*shallow));
    EXPECT_LT(entryOf(*deep), 50 * MoveHistory::CORRECTION_GRAIN);

    // Repeated, it settles on the difference seen; the other side to move learns nothing.
    const auto history = std::make_unique<MoveHistory>();
    for (int i = 0; i < 300; ++i) {
        history->updateCorrection(s.mover, pawns, 30, 8);
    }
    EXPECT_GE(history->correction(s.mover, pawns), 28);
    EXPECT_LE(history->correction(s.mover, pawns), 30);
    EXPECT_EQ(history->correction(BLACK, pawns), 0);
    // A change of mind is followed too, and huge differences stop at the limit.
    for (int i = 0; i < 300; ++i) {
        history->updateCorrection(s.mover, pawns, -5000, 8);
        ASSERT_GE(history->correction(s.mover, pawns), -limit);
    }
    EXPECT_LE(history->correction(s.mover, pawns), -limit + 1);
    for (int i = 0; i < 300; ++i) {
        history->updateCorrection(s.mover, pawns, 5000, 20);
        ASSERT_LE(history->correction(s.mover, pawns), limit);
    }
    EXPECT_GE(history->correction(s.mover, pawns), limit - 1);

    const int learnt = entryOf(*history);
    history->age();
    EXPECT_EQ(entryOf(*history), learnt / 2);
    history->clear();
    EXPECT_EQ(history->correction(s.mover, pawns), 0);
}

}  // namespace
