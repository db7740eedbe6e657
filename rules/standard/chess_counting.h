#pragma once

#include <algorithm>
#include <cstdint>

#include "rules/standard/compact_chess.h"

// Perft on the compact chess position: the legal moves of every node but the last made on a
// copy, those of the last ply counted as bits. Like the default rules' counts, the body is
// written once and built twice where the processor has a bit-count instruction;
// chess_counting_<architecture>.cpp chooses when the program starts.
namespace compact_chess {

// The number of legal move sequences of length `depth` (at least 1) from `p`.
std::uint64_t countSequences(const ChessBoard& p, int mover, int depth);

// What the first candidates of a side come to, for the search's last ply: how many are legal,
// the most one of them adds to the side's material (what it takes, and what a promotion adds
// to the pawn), and whether the side is in check (for a node without a legal candidate).
struct ChessCandidateCount {
    std::int32_t legal = 0;
    std::int32_t gain = 0;
    bool inCheck = false;
};

// The first `limit` candidates of `mover`, in the order of orderedCandidates. Whole pieces are
// taken as sets while the limit lasts; the piece it runs out in, a pawn that may take en
// passant and a king that may castle are walked move by move.
ChessCandidateCount countFirstCandidates(const ChessBoard& p, int mover, int limit);

// More than any position has: 218 is the most known.
constexpr int MAX_MOVES = 256;

namespace counting {

using namespace bitboards;

constexpr Bitboard FILE_A = 0x0101010101010101ull;
constexpr Bitboard FILE_H = FILE_A << 7;
constexpr Bitboard RANK_3 = 0x0000000000FF0000ull;
constexpr Bitboard RANK_6 = 0x0000FF0000000000ull;

// Moves onto `targets`, a move onto the last rank four times over (one for each promotion).
[[gnu::always_inline]] inline std::uint64_t withPromotions(int mover, Bitboard targets) {
    return static_cast<std::uint64_t>(popCount(targets) + 3 * popCount(targets & LAST_RANK[mover]));
}

[[gnu::always_inline]] inline std::uint64_t legalMoveCount(const ChessBoard& p, int mover) {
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
    Bitboard single, twice, towardsA, towardsH;
    if (mover == WHITE) {
        single = (pawns << 8) & empty;
        twice = ((single & RANK_3) << 8) & empty;
        towardsA = ((pawns & ~FILE_A) << 7) & enemy;
        towardsH = ((pawns & ~FILE_H) << 9) & enemy;
    } else {
        single = (pawns >> 8) & empty;
        twice = ((single & RANK_6) >> 8) & empty;
        towardsA = ((pawns & ~FILE_A) >> 9) & enemy;
        towardsH = ((pawns & ~FILE_H) >> 7) & enemy;
    }
    std::uint64_t total = withPromotions(mover, single & allowed) +
                          static_cast<std::uint64_t>(popCount(twice & allowed)) +
                          withPromotions(mover, towardsA & allowed) +
                          withPromotions(mover, towardsH & allowed);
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
    legalEnPassant(p, mover, [&](const ChessMove&) { ++total; });
    legalCastling(p, mover, safety.checkMask != ~Bitboard{0}, [&](const ChessMove&) { ++total; });
    return total;
}

// The highest value among the pieces that stand on `squares`; kinds come in order of value.
[[gnu::always_inline]] inline std::int32_t highestValueOn(const CompactBoard& b, Bitboard squares) {
    for (int kind = compact::KING_KIND; kind >= compact::PAWN_KIND; --kind) {
        if (squares & b.kind[kind]) {
            return compact::KIND_VALUE[kind];
        }
    }
    return 0;
}

[[gnu::always_inline]] inline ChessCandidateCount firstCandidates(const ChessBoard& p, int mover,
                                                                  int limit) {
    const CompactBoard& b = p.b;
    const compact::KingSafety safety = compact::kingSafety(b, mover);
    const Bitboard enemy = b.side[opponentOf(mover)];
    const int home = mover == WHITE ? 4 : 60;
    const Bitboard castlingRights = mover == WHITE ? 3 : 12;
    ChessCandidateCount count;
    count.inCheck = safety.checkMask != ~Bitboard{0};
    int remaining = limit;
    for (Bitboard pieces = b.side[mover]; pieces != 0 && remaining > 0;
         pieces ^= bit(highest(pieces))) {
        const int from = highest(pieces);
        const int kind = b.kindAt[from];
        const bool pawn = kind == compact::PAWN_KIND;
        const Bitboard targets = compact::targetsOf(b, mover, from);
        const int moves = popCount(targets) + (pawn ? 3 * popCount(targets & LAST_RANK[mover]) : 0);
        const bool special =
            (pawn && p.enPassant != standard::NO_SQUARE &&
             (tables.pawnCaptures[mover][from] & bit(p.enPassant)) != 0) ||
            (kind == compact::KING_KIND && from == home && (p.castling & castlingRights) != 0);
        if (moves <= remaining && !special) {
            const Bitboard legal = compact::legalTargets(b, safety, mover, from, targets);
            std::int32_t gain = highestValueOn(b, legal & enemy);
            count.legal += popCount(legal);
            if (pawn && (legal & LAST_RANK[mover]) != 0) {
                count.legal += 3 * popCount(legal & LAST_RANK[mover]);
                gain = std::max(gain,
                                highestValueOn(b, legal & LAST_RANK[mover] & enemy) + QUEEN - PAWN);
            }
            count.gain = std::max(count.gain, gain);
            remaining -= moves;
            continue;
        }
        visitCandidates(p, mover, from, [&](const ChessMove& move) {
            if (remaining > 0) {
                --remaining;
                if (isLegal(p, safety, mover, move)) {
                    ++count.legal;
                    count.gain = std::max(count.gain, materialGain(p, move));
                }
            }
        });
    }
    return count;
}

// The count itself, calling `self` (the build it belongs to) for the next ply.
[[gnu::always_inline]] inline std::uint64_t sequences(const ChessBoard& p, int mover, int depth,
                                                      std::uint64_t (*self)(const ChessBoard&, int,
                                                                            int)) {
    if (depth == 1) {
        return legalMoveCount(p, mover);
    }
    // Gathered first, so that the count of the next ply is inlined here, in the build's own
    // instructions, rather than in a visitor built for any processor.
    ChessMove moves[MAX_MOVES];
    int found = 0;
    legalMoves(p, mover, [&](const ChessMove& move) { moves[found++] = move; });
    std::uint64_t total = 0;
    for (int i = 0; i < found; ++i) {
        ChessBoard next = p;
        play(next, mover, moves[i]);
        total += depth == 2 ? legalMoveCount(next, opponentOf(mover))
                            : self(next, opponentOf(mover), depth - 1);
    }
    return total;
}

}  // namespace counting
}  // namespace compact_chess
