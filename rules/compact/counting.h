#pragma once

#include <cstdint>
#include <vector>

#include "rules/compact/compact_movegen.h"
#include "rules/compact/king_safety.h"

// Counting moves on the compact position without making them: all the legal moves of a side
// (perft's last ply), and the first candidates of a side as the search's last ply sees them.
// Counting is mostly counting bits, so each count comes in two builds of the same code: one
// for any processor and, where the processor has one, one that uses its bit-count instruction.
// counting_<architecture>.cpp chooses when the program starts.
namespace compact {

// What the first candidates of a side come to: how many of them are legal and the most
// valuable piece one of them takes (0 when none takes anything). The search's last ply is
// scored from these two alone, which holds only while its evaluation is material and nothing
// else: a term that depends on more than what a move takes needs more than this count.
struct CandidateCount {
    std::int32_t legal = 0;
    std::int32_t capture = 0;
};

// The number of legal moves of `mover`, for counting without caring about their order.
std::uint64_t countLegalMoves(const CompactBoard& b, int mover);

// The first `limit` candidates of `mover`, in the order of orderedCandidates. Whole pieces are
// taken as sets while the limit lasts; the piece it runs out in is cut in walk order.
CandidateCount countFirstCandidates(const CompactBoard& b, int mover, int limit);

// The destinations of every piece of a side, found once in a position so that the positions
// one move of the other side away can have theirs patched instead of found again: a move
// changes only two squares, so only the pieces that reach one of them, or step or take onto
// one, have other targets after it. For the search's last ply, which counts the replies to each
// candidate of the node above it.
struct ReplyTargets {
    Bitboard targets[64];  // for each square of the side's pieces, as fillTargets gives them
    Bitboard sliders;      // the side's bishops, rooks and queens
    Bitboard reach[64];    // for each slider, every square it reaches, its own pieces included
};

// Fills `base` for the pieces of `replier` on `b`.
void prepareReplies(const CompactBoard& b, int replier, ReplyTargets& base);

// countFirstCandidates(b, replier, limit) on `b`, the position `base` was prepared on after
// the other side played `move` (`captured`: it took a piece of `replier`), from the targets
// in `base`, which it leaves as they were.
CandidateCount countRepliesAfter(const CompactBoard& b, int replier, int limit, ReplyTargets& base,
                                 CompactMove move, bool captured);

// One build of the counts.
struct CountingVariant {
    const char* name;
    std::uint64_t (*countLegalMoves)(const CompactBoard& b, int mover);
    CandidateCount (*countFirstCandidates)(const CompactBoard& b, int mover, int limit);
    void (*prepareReplies)(const CompactBoard& b, int replier, ReplyTargets& base);
    CandidateCount (*countRepliesAfter)(const CompactBoard& b, int replier, int limit,
                                        ReplyTargets& base, CompactMove move, bool captured);
};

// The builds this processor can run, the portable one first; the program uses the last.
std::vector<CountingVariant> countingVariants();

// The bodies of the counts, written once and compiled into each variant.
namespace counting {

using namespace bitboards;

// Pawn moves of a whole set of pawns at once, by shifting the set: pushes onto empty squares
// (the double step from the start rank through an empty square), captures onto `enemy`. The
// same moves as the pawn's walk, counted for all the pawns together.
[[gnu::always_inline]] inline std::uint64_t pawnMoves(int mover, Bitboard pawns, Bitboard empty,
                                                      Bitboard enemy, Bitboard allowed) {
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
    return static_cast<std::uint64_t>(popCount(single & allowed) + popCount(twice & allowed) +
                                      popCount(towardsA & allowed) + popCount(towardsH & allowed));
}

[[gnu::always_inline]] inline std::uint64_t legalMoves(const CompactBoard& b, int mover) {
    const KingSafety safety = kingSafety(b, mover);
    const Bitboard own = b.side[mover];
    std::uint64_t total = 0;
    if (safety.kings > 1) {
        for (Bitboard pieces = own; pieces != 0; pieces &= pieces - 1) {
            const int from = lowest(pieces);
            total += static_cast<std::uint64_t>(
                popCount(legalTargets(b, safety, mover, from, targetsOf(b, mover, from))));
        }
        return total;
    }
    // Pieces that are neither pinned nor the king may go wherever the check allows.
    const Bitboard all = occupied(b);
    const Bitboard allowed = ~own & safety.checkMask;
    const Bitboard free = own & ~safety.pinned & ~b.kind[KING_KIND];
    const Bitboard queens = b.kind[QUEEN_KIND];
    total += pawnMoves(mover, free & b.kind[PAWN_KIND], ~all, b.side[opponentOf(mover)], allowed);
    for (Bitboard set = free & b.kind[KNIGHT_KIND]; set != 0; set &= set - 1) {
        total += static_cast<std::uint64_t>(popCount(tables.knight[lowest(set)] & allowed));
    }
    for (Bitboard set = free & (b.kind[BISHOP_KIND] | queens); set != 0; set &= set - 1) {
        total += static_cast<std::uint64_t>(popCount(bishopAttacks(lowest(set), all) & allowed));
    }
    for (Bitboard set = free & (b.kind[ROOK_KIND] | queens); set != 0; set &= set - 1) {
        total += static_cast<std::uint64_t>(popCount(rookAttacks(lowest(set), all) & allowed));
    }
    for (Bitboard set = own & (safety.pinned | b.kind[KING_KIND]); set != 0; set &= set - 1) {
        const int from = lowest(set);
        total += static_cast<std::uint64_t>(
            popCount(legalTargets(b, safety, mover, from, targetsOf(b, mover, from))));
    }
    return total;
}

// The highest value among the pieces that stand on `squares`; kinds come in order of value.
[[gnu::always_inline]] inline std::int32_t highestValueOn(const CompactBoard& b, Bitboard squares) {
    for (int kind = KING_KIND; kind >= PAWN_KIND; --kind) {
        if (squares & b.kind[kind]) {
            return KIND_VALUE[kind];
        }
    }
    return 0;
}

// Where the allowance runs out when it is spent on whole pieces from the highest square down:
// the pieces it takes whole, the piece it runs out in (-1: it lasts) and how many of that
// piece's candidates it still takes.
struct Spent {
    Bitboard whole = 0;
    int cut = -1;
    int remaining = 0;
};

// `candidatesOf(from)`: how many candidates the piece on `from` gives. The hooks these counts
// take are lambdas marked always_inline: one left out of line is built for any processor, not
// for the build it is called from, and counts its bits without the build's instruction.
template <typename CandidatesOf>
[[gnu::always_inline]] inline Spent spendAllowance(Bitboard pieces, int limit,
                                                   CandidatesOf&& candidatesOf) {
    Spent spent;
    spent.remaining = limit;
    for (; pieces != 0; pieces ^= bit(highest(pieces))) {
        const int from = highest(pieces);
        const int moves = candidatesOf(from);
        if (moves > spent.remaining) {
            spent.cut = from;
            break;
        }
        spent.remaining -= moves;
        spent.whole |= bit(from);
    }
    return spent;
}

// Legal targets gathered piece by piece: how many, and all of them as one set.
struct Reached {
    std::int32_t legal = 0;
    Bitboard squares = 0;
};

// Adds the legal targets of the pieces on `pieces`, each taken whole, from `targets`. Pieces
// neither pinned nor a king go wherever the check allows; the others are asked target by
// target, all of them when there are several kings.
[[gnu::always_inline]] inline void addWholePieces(const CompactBoard& b, const KingSafety& safety,
                                                  int mover, Bitboard pieces,
                                                  const Bitboard (&targets)[64], Reached& reached) {
    const Bitboard kingBit = safety.kings == 1 ? bit(safety.king) : 0;
    const Bitboard asked = safety.kings > 1 ? pieces : pieces & (safety.pinned | kingBit);
    for (Bitboard set = pieces ^ asked; set != 0; set &= set - 1) {
        const Bitboard legal = targets[lowest(set)] & safety.checkMask;
        reached.legal += popCount(legal);
        reached.squares |= legal;
    }
    for (Bitboard set = asked; set != 0; set &= set - 1) {
        const int from = lowest(set);
        const Bitboard legal = legalTargets(b, safety, mover, from, targets[from]);
        reached.legal += popCount(legal);
        reached.squares |= legal;
    }
}

// The first `count` targets in walk order of the piece on `from`, among `targets`.
[[gnu::always_inline]] inline Bitboard firstTargets(const CompactBoard& b, int mover, int from,
                                                    Bitboard targets, int count) {
    return firstInWalkOrder(walkOrders.of[mover][b.kindAt[from]][from], from, targets, count);
}

// The allowance is spent on whole pieces from the highest square down; the piece it runs out
// in gives the first of its targets in walk order. `targets` holds every piece's targets.
[[gnu::always_inline]] inline CandidateCount countFromTargets(const CompactBoard& b, int mover,
                                                              int limit,
                                                              const Bitboard (&targets)[64]) {
    const KingSafety safety = kingSafety(b, mover);
    const auto candidatesOf = [&](int from) __attribute__((always_inline)) {
        return popCount(targets[from]);
    };
    const Spent spent = spendAllowance(b.side[mover], limit, candidatesOf);
    Reached reached;
    addWholePieces(b, safety, mover, spent.whole, targets, reached);
    if (spent.cut >= 0 && spent.remaining > 0) {
        const Bitboard legal =
            legalTargets(b, safety, mover, spent.cut,
                         firstTargets(b, mover, spent.cut, targets[spent.cut], spent.remaining));
        reached.legal += popCount(legal);
        reached.squares |= legal;
    }
    CandidateCount count;
    count.legal = reached.legal;
    count.capture = highestValueOn(b, reached.squares & b.side[opponentOf(mover)]);
    return count;
}

// Every kind's targets are found at once, so that no piece waits on a switch over its kind.
[[gnu::always_inline]] inline CandidateCount firstCandidates(const CompactBoard& b, int mover,
                                                             int limit) {
    Bitboard targets[64];
    fillTargets(b, mover, targets);
    return countFromTargets(b, mover, limit, targets);
}

[[gnu::always_inline]] inline void repliesBase(const CompactBoard& b, int replier,
                                               ReplyTargets& base) {
    fillTargets(b, replier, base.targets);
    const Bitboard own = b.side[replier];
    const Bitboard all = occupied(b);
    const Bitboard queens = b.kind[QUEEN_KIND] & own;
    base.sliders = (b.kind[BISHOP_KIND] | b.kind[ROOK_KIND] | b.kind[QUEEN_KIND]) & own;
    for (Bitboard set = b.kind[BISHOP_KIND] & own; set != 0; set &= set - 1) {
        base.reach[lowest(set)] = bishopAttacks(lowest(set), all);
    }
    for (Bitboard set = b.kind[ROOK_KIND] & own; set != 0; set &= set - 1) {
        base.reach[lowest(set)] = rookAttacks(lowest(set), all);
    }
    for (Bitboard set = queens; set != 0; set &= set - 1) {
        base.reach[lowest(set)] = bishopAttacks(lowest(set), all) | rookAttacks(lowest(set), all);
    }
}

// The pieces whose targets the move changes: sliders that reached either square, pawns that
// step or take onto either, and, when a piece of the replier was taken, its knights and kings
// next to that square, which may now go there. The others keep theirs: a knight's or a king's
// targets are its table less its own side, a slider's its rays up to the first piece.
// `count(targets)` counts from the patched targets, which are then given back as they were.
template <typename Count>
[[gnu::always_inline]] inline auto patchedReplies(const CompactBoard& b, int replier,
                                                  ReplyTargets& base, CompactMove move,
                                                  bool captured, Count&& count) {
    const Bitboard own = b.side[replier];
    const Bitboard all = occupied(b);
    const Bitboard changed = bit(move.from) | bit(move.to);
    struct Kept {
        int square;
        Bitboard targets;
    };
    Kept kept[64];
    int keptCount = 0;
    const auto patch = [&](int square, Bitboard targets) {
        kept[keptCount++] = Kept{square, base.targets[square]};
        base.targets[square] = targets;
    };
    const Bitboard free = ~own;
    for (Bitboard set = base.sliders & own; set != 0; set &= set - 1) {
        const int from = lowest(set);
        if (base.reach[from] & changed) {
            const int kind = b.kindAt[from];
            const Bitboard reach = kind == BISHOP_KIND ? bishopAttacks(from, all)
                                   : kind == ROOK_KIND
                                       ? rookAttacks(from, all)
                                       : bishopAttacks(from, all) | rookAttacks(from, all);
            patch(from, reach & free);
        }
    }
    const int mover = opponentOf(replier);
    const Bitboard behind =
        replier == WHITE ? (changed >> 8) | (changed >> 16) : (changed << 8) | (changed << 16);
    const Bitboard pawns =
        b.kind[PAWN_KIND] & own &
        (behind | tables.pawnCaptures[mover][move.from] | tables.pawnCaptures[mover][move.to]);
    for (Bitboard set = pawns; set != 0; set &= set - 1) {
        patch(lowest(set), targetsOf(b, replier, lowest(set)));
    }
    if (captured) {
        const Bitboard steppers = ((b.kind[KNIGHT_KIND] & tables.knight[move.to]) |
                                   (b.kind[KING_KIND] & tables.king[move.to])) &
                                  own;
        for (Bitboard set = steppers; set != 0; set &= set - 1) {
            patch(lowest(set), base.targets[lowest(set)] | bit(move.to));
        }
    }
    const auto counted = count(static_cast<const Bitboard(&)[64]>(base.targets));
    while (keptCount > 0) {
        --keptCount;
        base.targets[kept[keptCount].square] = kept[keptCount].targets;
    }
    return counted;
}

[[gnu::always_inline]] inline CandidateCount repliesAfter(const CompactBoard& b, int replier,
                                                          int limit, ReplyTargets& base,
                                                          CompactMove move, bool captured) {
    const auto count = [&](const Bitboard(&targets)[64]) __attribute__((always_inline)) {
        return countFromTargets(b, replier, limit, targets);
    };
    return patchedReplies(b, replier, base, move, captured, count);
}

}  // namespace counting
}  // namespace compact
