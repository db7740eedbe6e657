#pragma once

#include <algorithm>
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
    // The side's king safety, which holds after any move that touches no square of `watched`:
    // its king's square, its lines out to their second piece and the squares a knight, king or
    // pawn would attack it from (every square with several kings, none without a king).
    KingSafety safety;
    Bitboard watched;
    // The first `limit` candidates as they stand before the move: the pieces they come from
    // (`counted`), how many of them the pieces other than the king may play and where to, and
    // the king's targets among them (0 when it has none there), whose legality depends on
    // where the other side's pieces stand. A move that changes none of the counted pieces'
    // targets and not the king safety leaves all but the king's part as it is.
    int limit;
    std::int32_t total;  // the side's candidates, the limit aside
    Bitboard counted;
    // The squares a move must touch to change a counted piece's targets: the counted pieces'
    // own, the counted sliders' reach, the squares the counted pawns step or take onto; and,
    // for a move that takes a piece of the side, the squares its counted knights and kings
    // step onto (`countedSteps`), where that piece stood in their way.
    Bitboard countedWatch;
    Bitboard countedSteps;
    std::int32_t legalBesideKing;
    Bitboard reachedBesideKing;
    Bitboard kingTargets;
    // Whether the king may step to each of its targets before the move (`kingSafe`, among
    // `kingAsked`), and what keeps that so: the lines out of the square to their first piece,
    // the king left out, and the knight's squares around it (`kingWatch[square]`). A move that
    // touches none of these leaves the square as attacked as it was, and the king's step there
    // needs no attack test.
    Bitboard kingAsked;
    Bitboard kingSafe;
    Bitboard kingWatch[64];
};

// Fills `base` for the first `limit` candidates of `replier` on `b`.
void prepareReplies(const CompactBoard& b, int replier, int limit, ReplyTargets& base);

// countFirstCandidates(b, replier, limit) on `b`, the position `base` was prepared on after
// the other side played `move` (`captured`: it took a piece of `replier`), from the targets
// in `base`, which it leaves as they were.
CandidateCount countRepliesAfter(const CompactBoard& b, int replier, int limit, ReplyTargets& base,
                                 CompactMove move, bool captured);

// What the first candidates of a node with two plies left come to, each legal one answered by
// the first candidates of the other side: the legal candidates and their legal replies
// together (`nodes`), whether one of them has no legal reply, and, among those that have one,
// the most material a candidate gains after its best reply (what it takes less what the reply
// takes; `answered` false when none has one). The search's score of the node comes from these
// alone, as its children's scores come from their CandidateCounts.
struct TwoPlyCount {
    std::int64_t nodes = 0;
    bool unanswered = false;
    bool answered = false;
    std::int32_t bestGain = 0;
};

// The first `limit` candidates of `mover` on `b`, each legal one made, its first `replyLimit`
// replies counted (countRepliesAfter) and unmade; `b` is left as it was. Their order does not
// matter to what they come to, so they are taken piece by piece as sets.
TwoPlyCount countTwoPlies(CompactBoard& b, int mover, int limit, int replyLimit);

// One build of the counts.
struct CountingVariant {
    const char* name;
    std::uint64_t (*countLegalMoves)(const CompactBoard& b, int mover);
    CandidateCount (*countFirstCandidates)(const CompactBoard& b, int mover, int limit);
    void (*prepareReplies)(const CompactBoard& b, int replier, int limit, ReplyTargets& base);
    CandidateCount (*countRepliesAfter)(const CompactBoard& b, int replier, int limit,
                                        ReplyTargets& base, CompactMove move, bool captured);
    TwoPlyCount (*countTwoPlies)(CompactBoard& b, int mover, int limit, int replyLimit);
};

// The builds this processor can run, the portable one first; the program uses the last.
std::vector<CountingVariant> countingVariants();
// The build the program uses, for callers that count so often that the choice made at each
// count shows (the chess search's last ply).
const CountingVariant& chosenCounting();

// The bodies of the counts, written once and compiled into each variant.
namespace counting {

using namespace bitboards;

// The targets of a whole set of pawns at once, by shifting the set: pushes onto empty squares
// (the double step from the start rank through an empty square), captures onto `enemy`
// towards the a-file and towards the h-file. The same moves as the pawn's walk, found for all
// the pawns together.
struct PawnTargets {
    Bitboard single, twice, towardsA, towardsH;
};

[[gnu::always_inline]] inline PawnTargets pawnTargets(int mover, Bitboard pawns, Bitboard empty,
                                                      Bitboard enemy) {
    if (mover == WHITE) {
        const Bitboard single = (pawns << 8) & empty;
        return {single, ((single & RANK_3) << 8) & empty, ((pawns & ~FILE_A) << 7) & enemy,
                ((pawns & ~FILE_H) << 9) & enemy};
    }
    const Bitboard single = (pawns >> 8) & empty;
    return {single, ((single & RANK_6) >> 8) & empty, ((pawns & ~FILE_A) >> 9) & enemy,
            ((pawns & ~FILE_H) >> 7) & enemy};
}

// How many moves those targets come to within `allowed`.
[[gnu::always_inline]] inline std::uint64_t pawnMoves(int mover, Bitboard pawns, Bitboard empty,
                                                      Bitboard enemy, Bitboard allowed) {
    const PawnTargets t = pawnTargets(mover, pawns, empty, enemy);
    return static_cast<std::uint64_t>(popCount(t.single & allowed) + popCount(t.twice & allowed) +
                                      popCount(t.towardsA & allowed) +
                                      popCount(t.towardsH & allowed));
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

// The same as spendAllowance, from the candidates of all the pieces together (`total`): where
// the allowance lasts, every piece is whole and none is looked at; otherwise the pieces are
// walked from the lowest square up until they hold the excess over the allowance. The piece
// that holds the last of the excess is the one a walk from the highest square down runs out
// in (the lowest piece with no more than `limit` candidates above it), and the walk from below
// meets fewer pieces: the allowance takes most of a side's candidates.
template <typename CandidatesOf>
[[gnu::always_inline]] inline Spent spendFromTotal(Bitboard pieces, int limit, int total,
                                                   CandidatesOf&& candidatesOf) {
    Spent spent;
    spent.remaining = limit - total;
    if (total <= limit) {
        spent.whole = pieces;
        return spent;
    }
    const int excess = total - limit;
    int below = 0;
    for (Bitboard set = pieces; set != 0; set &= set - 1) {
        const int from = lowest(set);
        below += candidatesOf(from);
        if (below >= excess) {
            spent.cut = from;
            spent.remaining = limit - (total - below);
            spent.whole = pieces & ~((bit(from) << 1) - 1);
            break;
        }
    }
    return spent;
}

// The candidates of all the pieces on `pieces`, each `targets` entry one a target.
[[gnu::always_inline]] inline int targetCount(Bitboard pieces, const Bitboard (&targets)[64]) {
    int total = 0;
    for (Bitboard set = pieces; set != 0; set &= set - 1) {
        total += popCount(targets[lowest(set)]);
    }
    return total;
}

// Legal targets gathered piece by piece: how many, and all of them as one set.
struct Reached {
    std::int32_t legal = 0;
    Bitboard squares = 0;

    [[gnu::always_inline]] void add(Bitboard targets) {
        legal += popCount(targets);
        squares |= targets;
    }
};

// Adds the legal targets of the pieces on `pieces`, each taken whole, from `targets`. Pieces
// neither pinned nor a king go wherever the check allows; the others are asked target by
// target, all of them when there are several kings.
// `legalOf(from, targets)` gives the legal ones among the targets of the others.
template <typename LegalOf>
[[gnu::always_inline]] inline void addWholePieces(const KingSafety& safety, Bitboard pieces,
                                                  const Bitboard (&targets)[64], Reached& reached,
                                                  LegalOf&& legalOf) {
    const Bitboard kingBit = safety.kings == 1 ? bit(safety.king) : 0;
    const Bitboard asked = safety.kings > 1 ? pieces : pieces & (safety.pinned | kingBit);
    for (Bitboard set = pieces ^ asked; set != 0; set &= set - 1) {
        reached.add(targets[lowest(set)] & safety.checkMask);
    }
    for (Bitboard set = asked; set != 0; set &= set - 1) {
        const int from = lowest(set);
        reached.add(legalOf(from, targets[from]));
    }
}

// The legal targets of any piece on `b`, each asked as legalTargets asks it.
[[gnu::always_inline]] inline auto legalOnBoard(const CompactBoard& b, const KingSafety& safety,
                                                int mover) {
    return [&b, &safety, mover ](int from, Bitboard targets) __attribute__((always_inline)) {
        return legalTargets(b, safety, mover, from, targets);
    };
}

// The first `count` targets in walk order of the piece on `from`, among `targets`.
[[gnu::always_inline]] inline Bitboard firstTargets(const CompactBoard& b, int mover, int from,
                                                    Bitboard targets, int count) {
    return firstInWalkOrder(walkOrders.of[mover][b.kindAt[from]][from], from, targets, count);
}

// The allowance is spent on whole pieces from the highest square down; the piece it runs out
// in gives the first of its targets in walk order. `targets` holds every piece's targets, and
// `total` how many they are together. `legalOf(from, targets)` gives the legal ones among the
// targets of a piece that is pinned or the king, or of any piece when there are several kings.
template <typename LegalOf>
[[gnu::always_inline]] inline CandidateCount countFromTargets(const CompactBoard& b, int mover,
                                                              int limit,
                                                              const Bitboard (&targets)[64],
                                                              int total, const KingSafety& safety,
                                                              LegalOf&& legalOf) {
    const auto candidatesOf = [&](int from) __attribute__((always_inline)) {
        return popCount(targets[from]);
    };
    const Spent spent = spendFromTotal(b.side[mover], limit, total, candidatesOf);
    Reached reached;
    addWholePieces(safety, spent.whole, targets, reached, legalOf);
    if (spent.cut >= 0 && spent.remaining > 0) {
        const Bitboard first =
            firstTargets(b, mover, spent.cut, targets[spent.cut], spent.remaining);
        reached.add(legalOf(spent.cut, first));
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
    const KingSafety safety = kingSafety(b, mover);
    return countFromTargets(b, mover, limit, targets, targetCount(b.side[mover], targets), safety,
                            legalOnBoard(b, safety, mover));
}

[[gnu::always_inline]] inline void repliesBase(const CompactBoard& b, int replier, int limit,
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
    base.safety = kingSafety(b, replier);
    // A move off or onto another square neither gives nor lifts a check or a pin: a check or a
    // pin along a line depends on its first two pieces out from the king alone, and the other
    // checkers stand a knight's, king's or pawn's step away.
    const int king = base.safety.king;
    if (base.safety.kings == 1) {
        const Bitboard first = bishopAttacks(king, all) | rookAttacks(king, all);
        const Bitboard past = all & ~first;
        base.watched = bit(king) | bishopAttacks(king, past) | rookAttacks(king, past) |
                       tables.knight[king] | tables.king[king] | tables.pawnCaptures[replier][king];
    } else {
        base.watched = base.safety.kings == 0 ? 0 : ~Bitboard{0};
    }
    // As countFromTargets counts, with the king's part left for after the move. With several
    // kings every move is counted afresh.
    base.limit = limit;
    base.total = targetCount(own, base.targets);
    base.legalBesideKing = 0;
    base.reachedBesideKing = 0;
    base.kingTargets = 0;
    base.kingAsked = 0;
    base.kingSafe = 0;
    if (base.safety.kings > 1) {
        base.counted = ~Bitboard{0};
        base.countedWatch = ~Bitboard{0};
        base.countedSteps = ~Bitboard{0};
        return;
    }
    const auto candidatesOf = [&](int from) __attribute__((always_inline)) {
        return popCount(base.targets[from]);
    };
    const Spent spent = spendFromTotal(own, limit, base.total, candidatesOf);
    const Bitboard kingBit = base.safety.kings == 1 ? bit(king) : 0;
    base.counted = spent.whole | (spent.cut >= 0 ? bit(spent.cut) : 0);
    base.countedWatch = base.counted;
    for (Bitboard set = base.sliders & base.counted; set != 0; set &= set - 1) {
        base.countedWatch |= base.reach[lowest(set)];
    }
    const Bitboard countedPawns = b.kind[PAWN_KIND] & base.counted;
    base.countedWatch |= replier == WHITE ? (countedPawns << 8) | (countedPawns << 16)
                                          : (countedPawns >> 8) | (countedPawns >> 16);
    for (Bitboard set = countedPawns; set != 0; set &= set - 1) {
        base.countedWatch |= tables.pawnCaptures[replier][lowest(set)];
    }
    base.countedSteps = 0;
    for (Bitboard set = b.kind[KNIGHT_KIND] & base.counted; set != 0; set &= set - 1) {
        base.countedSteps |= tables.knight[lowest(set)];
    }
    for (Bitboard set = b.kind[KING_KIND] & base.counted; set != 0; set &= set - 1) {
        base.countedSteps |= tables.king[lowest(set)];
    }
    if ((spent.whole & kingBit) != 0) {
        base.kingTargets = base.targets[king];
    }
    Reached besideKing;
    addWholePieces(base.safety, spent.whole & ~kingBit, base.targets, besideKing,
                   legalOnBoard(b, base.safety, replier));
    if (spent.cut >= 0 && spent.remaining > 0) {
        const Bitboard first =
            firstTargets(b, replier, spent.cut, base.targets[spent.cut], spent.remaining);
        if (bit(spent.cut) == kingBit) {
            base.kingTargets = first;
        } else {
            besideKing.add(legalTargets(b, base.safety, replier, spent.cut, first));
        }
    }
    base.legalBesideKing = besideKing.legal;
    base.reachedBesideKing = besideKing.squares;
    base.kingAsked = base.safety.kings == 1 ? base.targets[king] : 0;
    const Bitboard blockers = all ^ kingBit;
    for (Bitboard set = base.kingAsked; set != 0; set &= set - 1) {
        const int to = lowest(set);
        base.kingWatch[to] =
            bishopAttacks(to, blockers) | rookAttacks(to, blockers) | tables.knight[to];
        if (attackersOf(b, to, opponentOf(replier), blockers) == 0) {
            base.kingSafe |= bit(to);
        }
    }
}

// The king's legal targets among `targets` on `b`, the position `base` was prepared on after a
// move that touched `changed` and left the king where it stood: each square the move could
// not have made attacked or safe is taken from `base`, the others are tested.
[[gnu::always_inline]] inline Bitboard kingLegalAfter(const CompactBoard& b, int replier,
                                                      const ReplyTargets& base, Bitboard changed,
                                                      Bitboard targets) {
    Bitboard tested = targets & ~base.kingAsked;
    for (Bitboard set = targets & base.kingAsked; set != 0; set &= set - 1) {
        if (base.kingWatch[lowest(set)] & changed) {
            tested |= bit(lowest(set));
        }
    }
    Bitboard legal = targets & base.kingSafe & ~tested;
    const Bitboard blockers = occupied(b) ^ bit(base.safety.king);
    for (Bitboard set = tested; set != 0; set &= set - 1) {
        if (attackersOf(b, lowest(set), opponentOf(replier), blockers) == 0) {
            legal |= bit(lowest(set));
        }
    }
    return legal;
}

// The pieces whose targets the move changes: sliders that reached either square, pawns that
// step or take onto either, and, when a piece of the replier was taken, its knights and kings
// next to that square, which may now go there. The others keep theirs: a knight's or a king's
// targets are its table less its own side, a slider's its rays up to the first piece.
[[gnu::always_inline]] inline CandidateCount repliesAfter(const CompactBoard& b, int replier,
                                                          int limit, ReplyTargets& base,
                                                          CompactMove move, bool captured) {
    const Bitboard own = b.side[replier];
    const Bitboard all = occupied(b);
    const Bitboard changed = bit(move.from) | bit(move.to);
    const int mover = opponentOf(replier);
    // Most moves change nothing the count took, nor the checks and pins: then only the king's
    // part is found again.
    const bool safetyKept = (changed & base.watched) == 0;
    KingSafety safety = base.safety;
    bool safetyFound = safetyKept;
    if (limit == base.limit && (changed & base.countedWatch) == 0 &&
        (!captured || (base.countedSteps & bit(move.to)) == 0)) {
        if (!safetyKept) {
            safety = kingSafety(b, replier);
            safetyFound = true;
        }
        // A move near the king that gives no check and makes or lifts no pin leaves it too.
        if (safetyKept ||
            (safety.kings == base.safety.kings && safety.king == base.safety.king &&
             safety.pinned == base.safety.pinned && safety.checkMask == base.safety.checkMask)) {
            const Bitboard kingLegal =
                base.kingTargets != 0 ? kingLegalAfter(b, replier, base, changed, base.kingTargets)
                                      : 0;
            CandidateCount count;
            count.legal = base.legalBesideKing + popCount(kingLegal);
            count.capture = highestValueOn(b, (base.reachedBesideKing | kingLegal) & b.side[mover]);
            return count;
        }
    }
    if (!safetyFound) {
        safety = kingSafety(b, replier);
    }
    const Bitboard behind =
        replier == WHITE ? (changed >> 8) | (changed >> 16) : (changed << 8) | (changed << 16);
    const Bitboard nearPawns =
        b.kind[PAWN_KIND] & own &
        (behind | tables.pawnCaptures[mover][move.from] | tables.pawnCaptures[mover][move.to]);
    const Bitboard steppers = captured ? ((b.kind[KNIGHT_KIND] & tables.knight[move.to]) |
                                          (b.kind[KING_KIND] & tables.king[move.to])) &
                                             own
                                       : 0;
    struct Kept {
        int square;
        Bitboard targets;
    };
    Kept kept[64];
    int keptCount = 0;
    // The replier's piece taken, if any, no longer counts.
    int total = base.total - (captured ? popCount(base.targets[move.to]) : 0);
    const auto patch = [&](int square, Bitboard targets) {
        kept[keptCount++] = Kept{square, base.targets[square]};
        total += popCount(targets) - popCount(base.targets[square]);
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
    for (Bitboard set = nearPawns; set != 0; set &= set - 1) {
        patch(lowest(set), targetsOf(b, replier, lowest(set)));
    }
    for (Bitboard set = steppers; set != 0; set &= set - 1) {
        patch(lowest(set), base.targets[lowest(set)] | bit(move.to));
    }
    const bool kingStands =
        base.safety.kings == 1 && safety.kings == 1 && safety.king == base.safety.king;
    const auto legalOf = [&](int from, Bitboard targets) __attribute__((always_inline)) {
        return kingStands && from == safety.king
                   ? kingLegalAfter(b, replier, base, changed, targets)
                   : legalTargets(b, safety, replier, from, targets);
    };
    const CandidateCount count =
        countFromTargets(b, replier, limit, base.targets, total, safety, legalOf);
    while (keptCount > 0) {
        --keptCount;
        base.targets[kept[keptCount].square] = kept[keptCount].targets;
    }
    return count;
}

// The legal candidates among the first `limit` of `mover` are found as sets (the allowance
// spent on whole pieces from the highest square down, as countFromTargets spends it), each is
// made and its replies counted from targets found once (repliesAfter).
[[gnu::always_inline]] inline TwoPlyCount twoPlies(CompactBoard& b, int mover, int limit,
                                                   int replyLimit) {
    const int replier = opponentOf(mover);
    ReplyTargets replies;
    repliesBase(b, replier, replyLimit, replies);
    Bitboard targets[64];
    fillTargets(b, mover, targets);
    const Bitboard own = b.side[mover];
    const auto candidatesOf = [&](int from) __attribute__((always_inline)) {
        return popCount(targets[from]);
    };
    const Spent spent = spendFromTotal(own, limit, targetCount(own, targets), candidatesOf);
    const KingSafety safety = kingSafety(b, mover);
    TwoPlyCount count;
    const auto play = [&](int from, Bitboard legal) __attribute__((always_inline)) {
        for (; legal != 0; legal &= legal - 1) {
            const CompactMove move{static_cast<std::uint8_t>(from),
                                   static_cast<std::uint8_t>(lowest(legal))};
            Undo undo;
            makeMove(b, mover, move, undo);
            const CandidateCount answer =
                repliesAfter(b, replier, replyLimit, replies, move, undo.captured != 0);
            unmakeMove(b, mover, move, undo);
            count.nodes += 1 + answer.legal;
            if (answer.legal == 0) {
                count.unanswered = true;
            } else {
                const std::int32_t gain = KIND_VALUE[undo.captured] - answer.capture;
                count.bestGain = count.answered ? std::max(count.bestGain, gain) : gain;
                count.answered = true;
            }
        }
    };
    const Bitboard kingBit = safety.kings == 1 ? bit(safety.king) : 0;
    const Bitboard asked = safety.kings > 1 ? spent.whole : spent.whole & (safety.pinned | kingBit);
    for (Bitboard set = spent.whole ^ asked; set != 0; set &= set - 1) {
        play(lowest(set), targets[lowest(set)] & safety.checkMask);
    }
    for (Bitboard set = asked; set != 0; set &= set - 1) {
        play(lowest(set), legalTargets(b, safety, mover, lowest(set), targets[lowest(set)]));
    }
    if (spent.cut >= 0 && spent.remaining > 0) {
        play(spent.cut,
             legalTargets(b, safety, mover, spent.cut,
                          firstTargets(b, mover, spent.cut, targets[spent.cut], spent.remaining)));
    }
    return count;
}

}  // namespace counting
}  // namespace compact
