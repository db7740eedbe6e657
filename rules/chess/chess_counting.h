#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "rules/chess/compact_chess.h"
#include "rules/compact/counting.h"

// Perft and the search's last ply on the compact chess position: the legal moves of every
// node but the last made on a copy, those of the last ply counted as bits. Like the default
// rules' counts, the body is written once and built twice where the processor has a bit-count
// instruction; chess_counting_<architecture>.cpp chooses when the program starts.
namespace compact_chess {

// The number of legal move sequences of length `depth` (at least 1) from `p`.
std::uint64_t countSequences(const CompactChessPosition& p, int mover, int depth);

// What the first candidates of a side come to, for the search's last ply: how many are legal,
// the most one of them adds to the side's material (what it takes, and what a promotion adds
// to the pawn), and whether the side is in check (for a node without a legal candidate).
struct ChessCandidateCount {
    std::int32_t legal = 0;
    std::int32_t gain = 0;
    bool inCheck = false;
};

// The first `limit` candidates of `mover`, in the order of orderedCandidates, and where none of
// them is legal, on to the first legal one after them (the search's rule under the rules of
// chess, so that only a side without any legal move counts as mated or stalemated). Whole
// pieces are taken as sets while the limit lasts and the piece it runs out in is cut in walk
// order, as compact::countFirstCandidates does; a target onto the last rank is a pawn's four
// promotions, and a pawn's en passant capture and the king's castling follow their walk.
ChessCandidateCount countFirstCandidates(const CompactChessPosition& p, int mover, int limit);

// One build of the counts.
struct ChessCountingVariant {
    const char* name;
    std::uint64_t (*countSequences)(const CompactChessPosition& p, int mover, int depth);
    ChessCandidateCount (*countFirstCandidates)(const CompactChessPosition& p, int mover,
                                                int limit);
};

// The builds this processor can run, the portable one first; the program uses the last.
std::vector<ChessCountingVariant> countingVariants();

// More than any position has: 218 is the most known.
constexpr int MAX_MOVES = 256;

namespace counting {

using namespace bitboards;

// Moves onto `targets`, a move onto the last rank four times over (one for each promotion).
[[gnu::always_inline]] inline std::uint64_t withPromotions(int mover, Bitboard targets) {
    return static_cast<std::uint64_t>(popCount(targets) + 3 * popCount(targets & LAST_RANK[mover]));
}

[[gnu::always_inline]] inline std::uint64_t legalMoveCount(const CompactChessPosition& p,
                                                           int mover) {
    const CompactBoard& b = p.b;
    const compact::KingSafety safety = compact::kingSafety(b, mover);
    const Bitboard own = b.side[mover];
    const Bitboard all = compact::occupied(b);
    const Bitboard empty = ~all;
    const Bitboard enemy = b.side[opponentOf(mover)];
    const Bitboard allowed = ~own & safety.checkMask;
    const Bitboard free = own & ~safety.pinned & ~b.kind[compact::KING_KIND];
    const Bitboard queens = b.kind[compact::QUEEN_KIND];
    const Bitboard pawns = free & b.kind[compact::PAWN_KIND];
    const compact::counting::PawnTargets t =
        compact::counting::pawnTargets(mover, pawns, empty, enemy);
    std::uint64_t total = withPromotions(mover, t.single & allowed) +
                          static_cast<std::uint64_t>(popCount(t.twice & allowed)) +
                          withPromotions(mover, t.towardsA & allowed) +
                          withPromotions(mover, t.towardsH & allowed);
    for (Bitboard set = free & b.kind[compact::KNIGHT_KIND]; set != 0; set &= set - 1) {
        total += static_cast<std::uint64_t>(popCount(tables.knight[lowest(set)] & allowed));
    }
    for (Bitboard set = free & (b.kind[compact::BISHOP_KIND] | queens); set != 0; set &= set - 1) {
        total += static_cast<std::uint64_t>(popCount(bishopAttacks(lowest(set), all) & allowed));
    }
    for (Bitboard set = free & (b.kind[compact::ROOK_KIND] | queens); set != 0; set &= set - 1) {
        total += static_cast<std::uint64_t>(popCount(rookAttacks(lowest(set), all) & allowed));
    }
    for (Bitboard set = own & (safety.pinned | b.kind[compact::KING_KIND]); set != 0;
         set &= set - 1) {
        const int from = lowest(set);
        const Bitboard legal =
            compact::legalTargets(b, safety, mover, from, compact::targetsOf(b, mover, from));
        total += b.kindAt[from] == compact::PAWN_KIND ? withPromotions(mover, legal)
                                                      : static_cast<std::uint64_t>(popCount(legal));
    }
    legalEnPassant(p, mover, [&](const CompactChessMove&) { ++total; });
    legalCastling(p, mover, safety.checkMask != ~Bitboard{0},
                  [&](const CompactChessMove&) { ++total; });
    return total;
}

// As compact::counting::countFromTargets, with the pieces whose candidates are not one a
// target taken apart: a pawn a step from the last rank, each of whose targets is four
// promotions (the allowance may run out among the four, the queen's coming first), and the
// pieces whose walk en passant or castling follows, which are tried as isLegal tries them.
[[gnu::always_inline]] inline ChessCandidateCount countFromTargets(const CompactChessPosition& p,
                                                                   int mover, int limit,
                                                                   const Bitboard (&targets)[64]) {
    namespace shared = compact::counting;
    const CompactBoard& b = p.b;
    const compact::KingSafety safety = compact::kingSafety(b, mover);
    const Bitboard own = b.side[mover];
    const Bitboard promoting = b.kind[compact::PAWN_KIND] & own &
                               (mover == WHITE ? LAST_RANK[mover] >> 8 : LAST_RANK[mover] << 8);
    const Bitboard special = specialMovers(p, mover);
    const Bitboard uneven = promoting | special;
    const auto candidatesOf = [&](int from) __attribute__((always_inline)) {
        const int moves = popCount(targets[from]);
        if ((uneven & bit(from)) == 0) {
            return moves;
        }
        return (promoting & bit(from)) != 0 ? 4 * moves : moves + specialMoveCount(p, mover, from);
    };
    int total = shared::targetCount(own, targets);
    for (Bitboard set = uneven; set != 0; set &= set - 1) {
        total += candidatesOf(lowest(set)) - popCount(targets[lowest(set)]);
    }
    const shared::Spent spent = shared::spendFromTotal(own, limit, total, candidatesOf);
    shared::Reached reached;
    shared::addWholePieces(safety, spent.whole & ~uneven, targets, reached,
                           shared::legalOnBoard(b, safety, mover));
    Bitboard promoted = 0;
    std::int32_t specialGain = 0;
    // The first `take` candidates of the piece on `from`: its targets in walk order, `each` a
    // target, the last of them perhaps in part, then its special moves.
    const auto takeFirst = [&](int from, int take) __attribute__((always_inline)) {
        const bool promotes = (promoting & bit(from)) != 0;
        const int each = promotes ? 4 : 1;
        const int moves = popCount(targets[from]);
        const int whole = std::min(take / each, moves);
        const Bitboard first = whole == moves
                                   ? targets[from]
                                   : shared::firstTargets(b, mover, from, targets[from], whole);
        const int part = whole < moves ? take - whole * each : 0;
        const Bitboard partial =
            part > 0 ? shared::firstTargets(b, mover, from, targets[from], whole + 1) & ~first : 0;
        const Bitboard legal = compact::legalTargets(b, safety, mover, from, first | partial);
        if (promotes) {
            reached.legal += each * popCount(legal & first) + part * popCount(legal & partial);
            promoted |= legal;
        } else {
            reached.add(legal);
        }
        int specials = take - moves * each;
        if (specials > 0) {
            visitSpecialMoves(p, mover, from, [&](const CompactChessMove& move) {
                if (specials-- > 0 && isLegal(p, safety, mover, move)) {
                    ++reached.legal;
                    specialGain = std::max(specialGain, materialGain(p, move));
                }
            });
        }
    };
    for (Bitboard set = spent.whole & uneven; set != 0; set &= set - 1) {
        takeFirst(lowest(set), candidatesOf(lowest(set)));
    }
    if (spent.cut >= 0 && spent.remaining > 0) {
        takeFirst(spent.cut, spent.remaining);
    }
    const Bitboard enemy = b.side[opponentOf(mover)];
    ChessCandidateCount count;
    count.legal = reached.legal;
    count.gain = std::max(shared::highestValueOn(b, reached.squares & enemy), specialGain);
    if (promoted != 0) {
        count.gain =
            std::max(count.gain, shared::highestValueOn(b, promoted & enemy) + QUEEN - PAWN);
    }
    count.inCheck = safety.checkMask != ~Bitboard{0};
    return count;
}

// Where none of the first `limit` candidates is legal, the first legal one after them: a count
// of 1 and what it gains, or still 0 where the side has no legal move. Rare enough to be
// found by making the candidates one by one.
[[gnu::noinline]] inline ChessCandidateCount firstLegalAfter(const CompactChessPosition& p,
                                                             int mover, int limit,
                                                             ChessCandidateCount count) {
    CompactChessMove candidates[MAX_CANDIDATES];
    const int first = firstLegalFrom(p, mover, limit, candidates);
    if (first >= 0) {
        count.legal = 1;
        count.gain = materialGain(p, candidates[first]);
    }
    return count;
}

// Every kind's targets are found at once, as for the default rules' last ply.
[[gnu::always_inline]] inline ChessCandidateCount firstCandidates(const CompactChessPosition& p,
                                                                  int mover, int limit) {
    Bitboard targets[64];
    compact::fillTargets(p.b, mover, targets);
    const ChessCandidateCount count = countFromTargets(p, mover, limit, targets);
    return count.legal != 0 ? count : firstLegalAfter(p, mover, limit, count);
}

// The count itself, calling `self` (the build it belongs to) for the next ply.
[[gnu::always_inline]] inline std::uint64_t sequences(
    const CompactChessPosition& p, int mover, int depth,
    std::uint64_t (*self)(const CompactChessPosition&, int, int)) {
    if (depth == 1) {
        return legalMoveCount(p, mover);
    }
    // Gathered first, so that the count of the next ply is inlined here, in the build's own
    // instructions, rather than in a visitor built for any processor.
    CompactChessMove moves[MAX_MOVES];
    int found = 0;
    legalMoves(p, mover, [&](const CompactChessMove& move) { moves[found++] = move; });
    std::uint64_t total = 0;
    for (int i = 0; i < found; ++i) {
        CompactChessPosition next = p;
        play(next, mover, moves[i]);
        total += depth == 2 ? legalMoveCount(next, opponentOf(mover))
                            : self(next, opponentOf(mover), depth - 1);
    }
    return total;
}

}  // namespace counting
}  // namespace compact_chess
