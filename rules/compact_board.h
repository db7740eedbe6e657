#pragma once

#include <array>
#include <cstdint>

#include "rules/bitboards.h"
#include "rules/board.h"
#include "rules/piece_moves.h"

// The position as the fast search and perft keep it: one set of squares per side and per
// kind, the kind on each square, and each side's material, all kept up to date by makeMove
// and unmakeMove instead of being rescanned. It holds exactly what a well-formed Board holds
// (every square empty, or one of the six kinds of WHITE or BLACK); a Board with anything else
// on it has no compact form, and the callers fall back to the plain rules.
struct CompactBoard {
    // Kinds by index, 0 for an empty square: pawn, knight, bishop, rook, queen, king.
    static constexpr int KINDS = 7;
    bitboards::Bitboard side[3] = {};  // indexed by Faction; 0 unused
    bitboards::Bitboard kind[KINDS] = {};
    std::array<std::uint8_t, 64> kindAt = {};
    std::int32_t material[3] = {};
};

namespace compact {

using bitboards::Bitboard;

constexpr int PAWN_KIND = 1;
constexpr int KNIGHT_KIND = 2;
constexpr int BISHOP_KIND = 3;
constexpr int ROOK_KIND = 4;
constexpr int QUEEN_KIND = 5;
constexpr int KING_KIND = 6;
constexpr std::int32_t KIND_VALUE[CompactBoard::KINDS] = {EMPTY, PAWN,  KNIGHT, BISHOP,
                                                          ROOK,  QUEEN, KING};

// A candidate as two square indices, in the order the rules generate it.
struct CompactMove {
    std::uint8_t from;
    std::uint8_t to;
};

// What unmakeMove needs to put a move back.
struct Undo {
    std::uint8_t captured;
};

// Fills `compact` from `board`; false when the board holds a square the compact form cannot.
bool loadCompact(const Board& board, CompactBoard& compact);

inline Bitboard occupied(const CompactBoard& b) {
    return b.side[WHITE] | b.side[BLACK];
}

inline void makeMove(CompactBoard& b, int mover, CompactMove move, Undo& undo) {
    const int moved = b.kindAt[move.from];
    const int captured = b.kindAt[move.to];
    const Bitboard fromTo = bitboards::bit(move.from) | bitboards::bit(move.to);
    undo.captured = static_cast<std::uint8_t>(captured);
    if (captured != 0) {
        const int enemy = opponentOf(mover);
        b.side[enemy] ^= bitboards::bit(move.to);
        b.kind[captured] ^= bitboards::bit(move.to);
        b.material[enemy] -= KIND_VALUE[captured];
    }
    b.side[mover] ^= fromTo;
    b.kind[moved] ^= fromTo;
    b.kindAt[move.to] = static_cast<std::uint8_t>(moved);
    b.kindAt[move.from] = 0;
}

inline void unmakeMove(CompactBoard& b, int mover, CompactMove move, const Undo& undo) {
    const int moved = b.kindAt[move.to];
    const Bitboard fromTo = bitboards::bit(move.from) | bitboards::bit(move.to);
    b.side[mover] ^= fromTo;
    b.kind[moved] ^= fromTo;
    b.kindAt[move.from] = static_cast<std::uint8_t>(moved);
    b.kindAt[move.to] = undo.captured;
    if (undo.captured != 0) {
        const int enemy = opponentOf(mover);
        b.side[enemy] ^= bitboards::bit(move.to);
        b.kind[undo.captured] ^= bitboards::bit(move.to);
        b.material[enemy] += KIND_VALUE[undo.captured];
    }
}

// The pieces of `attacker` that have a generated move onto `square`, with `blockers` standing
// in the sliders' way.
inline Bitboard attackersOf(const CompactBoard& b, int square, int attacker, Bitboard blockers) {
    using namespace bitboards;
    const Bitboard own = b.side[attacker];
    const Bitboard queens = b.kind[QUEEN_KIND];
    return ((tables.knight[square] & b.kind[KNIGHT_KIND]) |
            (tables.king[square] & b.kind[KING_KIND]) |
            (tables.pawnCaptures[opponentOf(attacker)][square] & b.kind[PAWN_KIND]) |
            (rookAttacks(square, blockers) & (b.kind[ROOK_KIND] | queens)) |
            (bishopAttacks(square, blockers) & (b.kind[BISHOP_KIND] | queens))) &
           own;
}

// Whether moves of `mover` leave its king attacked, worked out once per position so that most
// candidates need no attack test: with one king, a piece that is not the king is safe to move
// unless it is pinned off its line or the move fails to answer a check; the king itself needs
// the attack test on its destination. Without a king nothing is refused; with several, each
// candidate is tried on a copy.
struct KingSafety {
    int kings = 0;
    int king = -1;
    Bitboard pinned = 0;
    Bitboard checkMask = ~Bitboard{0};
};

KingSafety kingSafety(const CompactBoard& b, int mover);

// True when the candidate leaves no king of `mover` attacked.
bool isLegalWithSeveralKings(const CompactBoard& b, int mover, CompactMove move);

inline bool isLegal(const CompactBoard& b, const KingSafety& safety, int mover, CompactMove move) {
    if (safety.kings == 0) {
        return true;
    }
    if (safety.kings > 1) {
        return isLegalWithSeveralKings(b, mover, move);
    }
    if (move.from == safety.king) {
        const Bitboard blockers = occupied(b) ^ bitboards::bit(move.from);
        return attackersOf(b, move.to, opponentOf(mover), blockers) == 0;
    }
    if ((safety.checkMask & bitboards::bit(move.to)) == 0) {
        return false;
    }
    return (safety.pinned & bitboards::bit(move.from)) == 0 ||
           (bitboards::tables.line[safety.king][move.from] & bitboards::bit(move.to)) != 0;
}

// The destinations the rules give the piece on `from`, as a set; the order is lost.
inline Bitboard targetsOf(const CompactBoard& b, int mover, int from) {
    using namespace bitboards;
    const Bitboard all = occupied(b);
    const Bitboard free = ~b.side[mover];
    switch (b.kindAt[from]) {
        case PAWN_KIND: {
            const int forward = mover == WHITE ? 8 : -8;
            const int ahead = from + forward;
            if (ahead < 0 || ahead > 63) {
                return 0;  // a pawn on its last rank has no moves at all
            }
            Bitboard targets = tables.pawnCaptures[mover][from] & b.side[opponentOf(mover)];
            if ((all & bit(ahead)) == 0) {
                targets |= bit(ahead);
                const int rank = from / 8 + 1;
                const bool onStartRank = mover == WHITE ? rank == 2 : rank == 7;
                if (onStartRank && (all & bit(ahead + forward)) == 0) {
                    targets |= bit(ahead + forward);
                }
            }
            return targets;
        }
        case KNIGHT_KIND:
            return tables.knight[from] & free;
        case BISHOP_KIND:
            return bishopAttacks(from, all) & free;
        case ROOK_KIND:
            return rookAttacks(from, all) & free;
        case QUEEN_KIND:
            return (bishopAttacks(from, all) | rookAttacks(from, all)) & free;
        case KING_KIND:
            return tables.king[from] & free;
        default:
            return 0;
    }
}

// The targets among `targets` of the piece on `from` that leave the mover's king unattacked.
inline Bitboard legalTargets(const CompactBoard& b, const KingSafety& safety, int mover, int from,
                             Bitboard targets) {
    using namespace bitboards;
    if (safety.kings == 0) {
        return targets;
    }
    if (safety.kings == 1 && from != safety.king) {
        targets &= safety.checkMask;
        if (safety.pinned & bit(from)) {
            targets &= tables.line[safety.king][from];
        }
        return targets;
    }
    Bitboard legal = 0;
    for (Bitboard rest = targets; rest != 0; rest &= rest - 1) {
        const CompactMove move{static_cast<std::uint8_t>(from),
                               static_cast<std::uint8_t>(lowest(rest))};
        if (isLegal(b, safety, mover, move)) {
            legal |= bit(move.to);
        }
    }
    return legal;
}

// Hands the moves of the piece on `from` to `visit` in exactly the order the MoveSet
// generators add them (a queen's diagonals first, as the faction scan leaves them).
template <typename Visit>
void visitPieceMoves(const CompactBoard& b, int mover, int from, Visit&& visit) {
    using piece_moves::Step;
    const int x = from % 8 + 1;
    const int y = from / 8 + 1;
    const int sign = piece_moves::forwardOf(mover);
    const Bitboard own = b.side[mover];
    const Bitboard all = occupied(b);
    const auto emit = [&](int toX, int toY) {
        visit(CompactMove{static_cast<std::uint8_t>(from),
                          static_cast<std::uint8_t>(squareIndex(toX, toY))});
    };
    const auto slides = [&](const auto& steps) {
        for (const Step& step : steps) {
            for (int k = 1;; ++k) {
                const int toX = x + k * step.dx * sign;
                const int toY = y + k * step.dy * sign;
                if (!isOnBoard(toX, toY)) {
                    break;
                }
                const Bitboard target = bitboards::bit(squareIndex(toX, toY));
                if (own & target) {
                    break;
                }
                emit(toX, toY);
                if (all & target) {
                    break;
                }
            }
        }
    };
    const auto singleSteps = [&](const auto& steps) {
        for (const Step& step : steps) {
            const int toX = x + step.dx * sign;
            const int toY = y + step.dy * sign;
            if (isOnBoard(toX, toY) && (own & bitboards::bit(squareIndex(toX, toY))) == 0) {
                emit(toX, toY);
            }
        }
    };
    switch (b.kindAt[from]) {
        case PAWN_KIND: {
            const int aheadY = y + sign;
            if (aheadY < 1 || aheadY > 8) {
                return;
            }
            if ((all & bitboards::bit(squareIndex(x, aheadY))) == 0) {
                emit(x, aheadY);
                const bool onStartRank = (mover == WHITE && y == 2) || (mover == BLACK && y == 7);
                const int doubleY = mover == WHITE ? 4 : 5;
                if (onStartRank && (all & bitboards::bit(squareIndex(x, doubleY))) == 0) {
                    emit(x, doubleY);
                }
            }
            const Bitboard enemy = b.side[opponentOf(mover)];
            for (const int toX : {x - 1, x + 1}) {
                if (isOnBoard(toX, aheadY) && (enemy & bitboards::bit(squareIndex(toX, aheadY)))) {
                    emit(toX, aheadY);
                }
            }
            return;
        }
        case KNIGHT_KIND:
            singleSteps(piece_moves::KNIGHT_STEPS);
            return;
        case BISHOP_KIND:
            slides(piece_moves::DIAGONALS);
            return;
        case ROOK_KIND:
            slides(piece_moves::LINES);
            return;
        case QUEEN_KIND:
            slides(piece_moves::DIAGONALS);
            slides(piece_moves::LINES);
            return;
        case KING_KIND:
            singleSteps(piece_moves::KING_STEPS);
            return;
        default:
            return;
    }
}

// The number of legal moves of `mover`, for counting without caring about their order.
std::uint64_t countLegalMoves(const CompactBoard& b, int mover);

// The most candidates any position can give: 64 pieces of 27 moves at most.
constexpr int MAX_CANDIDATES = 64 * 27;

// The first `limit` candidates of `mover` in the order generateFactionMoves gives them (the
// piece on the highest square first), written to `out`; returns how many. Pieces past the
// limit are not looked at.
int orderedCandidates(const CompactBoard& b, int mover, int limit, CompactMove* out);

}  // namespace compact
