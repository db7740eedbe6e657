#pragma once

#include <cstdint>
#include <initializer_list>

#include "rules/chess/position.h"
#include "rules/compact/compact_board.h"
#include "rules/compact/compact_movegen.h"
#include "rules/compact/king_safety.h"

// The rules of chess on the compact position, for perft and the search: the default rules'
// sets and attack tables with the castling rights and the en passant square beside them. The
// default rules' CompactBoard and its make and unmake are used as they are, so their hot
// path pays nothing for this; the few moves that touch a third square are made here.
namespace compact_chess {

using bitboards::Bitboard;

struct CompactChessPosition {
    CompactBoard b;
    std::uint8_t castling = 0;
    std::int8_t enPassant = chess::NO_SQUARE;
};

enum MoveKind : std::uint8_t { ORDINARY = 0, EN_PASSANT = 1, CASTLING = 2 };

// A move as two square indices, the kind number a promotion makes (0 for none) and whether it
// is en passant or castling.
struct CompactChessMove {
    std::uint8_t from;
    std::uint8_t to;
    std::uint8_t promotion;
    std::uint8_t kind;
};

// Fills `chess` from `position`; false when its board has no compact form.
bool loadChess(const chess::Position& position, CompactChessPosition& chess);

// The same move as the plain rules name it.
chess::ChessMove toChessMove(const CompactChessMove& move);

// The rights that survive a move onto or off each square.
struct CastlingMasks {
    std::uint8_t kept[64];
};
constexpr CastlingMasks CASTLING_KEPT = [] {
    CastlingMasks masks{};
    for (int square = 0; square < 64; ++square) {
        masks.kept[square] = chess::ALL_CASTLING;
    }
    masks.kept[squareIndex(5, 1)] &= ~(chess::WHITE_KING_SIDE | chess::WHITE_QUEEN_SIDE);
    masks.kept[squareIndex(8, 1)] &= ~chess::WHITE_KING_SIDE;
    masks.kept[squareIndex(1, 1)] &= ~chess::WHITE_QUEEN_SIDE;
    masks.kept[squareIndex(5, 8)] &= ~(chess::BLACK_KING_SIDE | chess::BLACK_QUEEN_SIDE);
    masks.kept[squareIndex(8, 8)] &= ~chess::BLACK_KING_SIDE;
    masks.kept[squareIndex(1, 8)] &= ~chess::BLACK_QUEEN_SIDE;
    return masks;
}();

// One way to castle: its right, the king's and the rook's squares before and after, the
// squares that must be empty and those the king must not be attacked on.
struct CastlingWay {
    int right;
    std::uint8_t kingFrom, kingTo, rookFrom, rookTo;
    Bitboard empty;
    Bitboard safe;
};

constexpr Bitboard squaresOf(std::initializer_list<int> indices) {
    Bitboard set = 0;
    for (const int index : indices) {
        set |= bitboards::bit(index);
    }
    return set;
}

// King side first, as the candidates come.
constexpr CastlingWay CASTLING_WAYS[3][2] = {
    {},
    {{chess::WHITE_KING_SIDE, 4, 6, 7, 5, squaresOf({5, 6}), squaresOf({5, 6})},
     {chess::WHITE_QUEEN_SIDE, 4, 2, 0, 3, squaresOf({1, 2, 3}), squaresOf({2, 3})}},
    {{chess::BLACK_KING_SIDE, 60, 62, 63, 61, squaresOf({61, 62}), squaresOf({61, 62})},
     {chess::BLACK_QUEEN_SIDE, 60, 58, 56, 59, squaresOf({57, 58, 59}), squaresOf({58, 59})}},
};

constexpr Bitboard LAST_RANK[3] = {0, 0xFF00000000000000ull, 0x00000000000000FFull};

// Plays the move of `mover`, legal or not, on the position.
inline void play(CompactChessPosition& p, int mover, const CompactChessMove& move) {
    using bitboards::bit;
    const int enemy = opponentOf(mover);
    compact::Undo undo;
    const bool pawn = p.b.kindAt[move.from] == compact::PAWN_KIND;
    if (move.kind == EN_PASSANT) {
        const int taken = mover == WHITE ? move.to - 8 : move.to + 8;
        p.b.side[enemy] ^= bit(taken);
        p.b.kind[compact::PAWN_KIND] ^= bit(taken);
        p.b.kindAt[taken] = 0;
        p.b.material[enemy] -= PAWN;
    } else if (move.kind == CASTLING) {
        const CastlingWay& way = CASTLING_WAYS[mover][move.to < move.from ? 1 : 0];
        compact::makeMove(p.b, mover, compact::CompactMove{way.rookFrom, way.rookTo}, undo);
    }
    compact::makeMove(p.b, mover, compact::CompactMove{move.from, move.to}, undo);
    if (move.promotion != 0) {
        p.b.kind[compact::PAWN_KIND] ^= bit(move.to);
        p.b.kind[move.promotion] |= bit(move.to);
        p.b.kindAt[move.to] = move.promotion;
        p.b.material[mover] += compact::KIND_VALUE[move.promotion] - PAWN;
    }
    p.castling &= CASTLING_KEPT.kept[move.from] & CASTLING_KEPT.kept[move.to];
    const int step = move.to - move.from;
    p.enPassant = static_cast<std::int8_t>(
        pawn && (step == 16 || step == -16) ? (move.from + move.to) / 2 : chess::NO_SQUARE);
}

// What unplay needs to take a move back: the piece it took on its square and the rights and
// en passant square before it.
struct ChessUndo {
    compact::Undo taken;
    std::uint8_t castling;
    std::int8_t enPassant;
};

// play, keeping what unplay needs.
inline void play(CompactChessPosition& p, int mover, const CompactChessMove& move,
                 ChessUndo& undo) {
    undo.taken.captured = p.b.kindAt[move.to];
    undo.castling = p.castling;
    undo.enPassant = p.enPassant;
    play(p, mover, move);
}

// Takes back the move of `mover` that play made, so that a node plays its children on one
// position instead of a copy each.
inline void unplay(CompactChessPosition& p, int mover, const CompactChessMove& move,
                   const ChessUndo& undo) {
    using bitboards::bit;
    if (move.promotion != 0) {
        p.b.kind[move.promotion] ^= bit(move.to);
        p.b.kind[compact::PAWN_KIND] |= bit(move.to);
        p.b.kindAt[move.to] = compact::PAWN_KIND;
        p.b.material[mover] -= compact::KIND_VALUE[move.promotion] - PAWN;
    }
    compact::unmakeMove(p.b, mover, compact::CompactMove{move.from, move.to}, undo.taken);
    if (move.kind == EN_PASSANT) {
        const int enemy = opponentOf(mover);
        const int taken = mover == WHITE ? move.to - 8 : move.to + 8;
        p.b.side[enemy] ^= bit(taken);
        p.b.kind[compact::PAWN_KIND] ^= bit(taken);
        p.b.kindAt[taken] = compact::PAWN_KIND;
        p.b.material[enemy] += PAWN;
    } else if (move.kind == CASTLING) {
        const CastlingWay& way = CASTLING_WAYS[mover][move.to < move.from ? 1 : 0];
        compact::unmakeMove(p.b, mover, compact::CompactMove{way.rookFrom, way.rookTo},
                            compact::Undo{0});
    }
    p.castling = undo.castling;
    p.enPassant = undo.enPassant;
}

// True when the king of `mover` (exactly one) stands attacked.
inline bool kingAttacked(const CompactChessPosition& p, int mover) {
    const int king = bitboards::lowest(p.b.kind[compact::KING_KIND] & p.b.side[mover]);
    return compact::attackersOf(p.b, king, opponentOf(mover), compact::occupied(p.b)) != 0;
}

// The en passant captures of `mover` that leave its king unattacked, tried on a copy: they
// are rare, and the pawn taken off the king's rank is what a pin test would miss.
template <typename Visit>
void legalEnPassant(const CompactChessPosition& p, int mover, Visit&& visit) {
    if (p.enPassant == chess::NO_SQUARE) {
        return;
    }
    const int target = p.enPassant;
    const Bitboard takers = bitboards::tables.pawnCaptures[opponentOf(mover)][target] &
                            p.b.kind[compact::PAWN_KIND] & p.b.side[mover];
    for (Bitboard rest = takers; rest != 0; rest &= rest - 1) {
        const CompactChessMove move{static_cast<std::uint8_t>(bitboards::lowest(rest)),
                                    static_cast<std::uint8_t>(target), 0, EN_PASSANT};
        CompactChessPosition after = p;
        play(after, mover, move);
        if (!kingAttacked(after, mover)) {
            visit(move);
        }
    }
}

// The castling moves of `mover` that the rules allow, king side first; `inCheck` from the
// king safety already worked out.
template <typename Visit>
void legalCastling(const CompactChessPosition& p, int mover, bool inCheck, Visit&& visit) {
    if (inCheck || (p.castling & (mover == WHITE ? 3 : 12)) == 0) {
        return;
    }
    const Bitboard all = compact::occupied(p.b);
    for (const CastlingWay& way : CASTLING_WAYS[mover]) {
        if ((p.castling & way.right) == 0 || (all & way.empty) != 0) {
            continue;
        }
        bool safe = true;
        for (Bitboard rest = way.safe; rest != 0 && safe; rest &= rest - 1) {
            safe = compact::attackersOf(p.b, bitboards::lowest(rest), opponentOf(mover), all) == 0;
        }
        if (safe) {
            visit(CompactChessMove{way.kingFrom, way.kingTo, 0, CASTLING});
        }
    }
}

// Every legal move of `mover`, in no particular order.
template <typename Visit>
void legalMoves(const CompactChessPosition& p, int mover, Visit&& visit) {
    const compact::KingSafety safety = compact::kingSafety(p.b, mover);
    for (Bitboard pieces = p.b.side[mover]; pieces != 0; pieces &= pieces - 1) {
        const int from = bitboards::lowest(pieces);
        const Bitboard legal =
            compact::legalTargets(p.b, safety, mover, from, compact::targetsOf(p.b, mover, from));
        const bool pawn = p.b.kindAt[from] == compact::PAWN_KIND;
        for (Bitboard rest = legal; rest != 0; rest &= rest - 1) {
            const int to = bitboards::lowest(rest);
            if (pawn && (LAST_RANK[mover] & bitboards::bit(to)) != 0) {
                for (const int kind : {compact::QUEEN_KIND, compact::ROOK_KIND,
                                       compact::BISHOP_KIND, compact::KNIGHT_KIND}) {
                    visit(CompactChessMove{static_cast<std::uint8_t>(from),
                                           static_cast<std::uint8_t>(to),
                                           static_cast<std::uint8_t>(kind), ORDINARY});
                }
            } else {
                visit(CompactChessMove{static_cast<std::uint8_t>(from),
                                       static_cast<std::uint8_t>(to), 0, ORDINARY});
            }
        }
    }
    legalEnPassant(p, mover, visit);
    legalCastling(p, mover, safety.checkMask != ~Bitboard{0}, visit);
}

// The most candidates a position can give; each promotion is four.
constexpr int MAX_CANDIDATES = compact::MAX_CANDIDATES * 4;

// The pieces of `mover` whose walk is followed by candidates of their own: the pawns that may
// take en passant and the king on its home square while its side may still castle.
inline Bitboard specialMovers(const CompactChessPosition& p, int mover) {
    const Bitboard own = p.b.side[mover];
    const Bitboard takers = p.enPassant == chess::NO_SQUARE
                                ? 0
                                : bitboards::tables.pawnCaptures[opponentOf(mover)][p.enPassant] &
                                      p.b.kind[compact::PAWN_KIND] & own;
    const Bitboard home = bitboards::bit(mover == WHITE ? squareIndex(5, 1) : squareIndex(5, 8));
    const Bitboard castler = (p.castling & (mover == WHITE ? 3 : 12)) != 0
                                 ? p.b.kind[compact::KING_KIND] & own & home
                                 : 0;
    return takers | castler;
}

// The pawns of `mover` a step from the last rank, each of whose targets is four candidates.
inline Bitboard promotingPawns(const CompactChessPosition& p, int mover) {
    return p.b.kind[compact::PAWN_KIND] & p.b.side[mover] &
           (mover == WHITE ? LAST_RANK[mover] >> 8 : LAST_RANK[mover] << 8);
}

// The king of `mover` on its home square while its side may still castle (0: none), whose walk
// castling may follow.
inline Bitboard castlingKing(const CompactChessPosition& p, int mover) {
    const Bitboard home = bitboards::bit(mover == WHITE ? squareIndex(5, 1) : squareIndex(5, 8));
    return (p.castling & (mover == WHITE ? 3 : 12)) != 0
               ? p.b.kind[compact::KING_KIND] & p.b.side[mover] & home
               : 0;
}

// The candidates that follow the walk of the piece on `from`, legal or not: a pawn's capture en
// passant, or the king's castling moves whose right stands and whose squares are empty.
template <typename Visit>
[[gnu::always_inline]] inline void visitSpecialMoves(const CompactChessPosition& p, int mover,
                                                     int from, Visit&& visit) {
    using bitboards::bit;
    const int kind = p.b.kindAt[from];
    if (kind == compact::PAWN_KIND && p.enPassant != chess::NO_SQUARE &&
        (bitboards::tables.pawnCaptures[mover][from] & bit(p.enPassant)) != 0) {
        visit(CompactChessMove{static_cast<std::uint8_t>(from),
                               static_cast<std::uint8_t>(p.enPassant), 0, EN_PASSANT});
    }
    const int home = mover == WHITE ? squareIndex(5, 1) : squareIndex(5, 8);
    if (kind == compact::KING_KIND && from == home) {
        const Bitboard all = compact::occupied(p.b);
        for (const CastlingWay& way : CASTLING_WAYS[mover]) {
            if ((p.castling & way.right) != 0 && (all & way.empty) == 0) {
                visit(CompactChessMove{way.kingFrom, way.kingTo, 0, CASTLING});
            }
        }
    }
}

// How many candidates visitSpecialMoves gives the piece on `from`, found without visiting
// them, for the last ply's count of every piece.
[[gnu::always_inline]] inline int specialMoveCount(const CompactChessPosition& p, int mover,
                                                   int from) {
    using bitboards::bit;
    const int kind = p.b.kindAt[from];
    if (kind == compact::PAWN_KIND) {
        return p.enPassant != chess::NO_SQUARE &&
               (bitboards::tables.pawnCaptures[mover][from] & bit(p.enPassant)) != 0;
    }
    const int home = mover == WHITE ? squareIndex(5, 1) : squareIndex(5, 8);
    if (kind != compact::KING_KIND || from != home) {
        return 0;
    }
    const Bitboard all = compact::occupied(p.b);
    int moves = 0;
    for (const CastlingWay& way : CASTLING_WAYS[mover]) {
        moves += (p.castling & way.right) != 0 && (all & way.empty) == 0;
    }
    return moves;
}

// The candidates of the piece on `from` in the order of chess::generateCandidates: its
// walk, each move onto the last rank four times, then en passant or castling.
template <typename Visit>
void visitCandidates(const CompactChessPosition& p, int mover, int from, Visit&& visit) {
    using bitboards::bit;
    const int kind = p.b.kindAt[from];
    compact::visitPieceMoves(p.b, mover, from, [&](compact::CompactMove move) {
        if (kind != compact::PAWN_KIND || (LAST_RANK[mover] & bit(move.to)) == 0) {
            visit(CompactChessMove{move.from, move.to, 0, ORDINARY});
            return;
        }
        for (const int promotion : {compact::QUEEN_KIND, compact::ROOK_KIND, compact::BISHOP_KIND,
                                    compact::KNIGHT_KIND}) {
            visit(CompactChessMove{move.from, move.to, static_cast<std::uint8_t>(promotion),
                                   ORDINARY});
        }
    });
    visitSpecialMoves(p, mover, from, visit);
}

// The first `limit` candidates of `mover` in the order of chess::generateCandidates, written
// to `out`; returns how many. Pieces past the limit are not looked at.
int orderedCandidates(const CompactChessPosition& p, int mover, int limit, CompactChessMove* out);

// For a node none of whose first `taken` candidates is legal, which under the rules of chess goes
// on to the first legal one after them (so that only a side without any legal move is mated or
// stalemated): writes all of `mover`'s candidates to `out`, in order, and returns the index of
// the first legal one from `taken` on, or -1 when there is none.
int firstLegalFrom(const CompactChessPosition& p, int mover, int taken, CompactChessMove* out);

// True when the candidate leaves the mover's king unattacked and, for castling, the king
// neither stands in check nor passes over an attacked square; `safety` is the position's.
inline bool isLegal(const CompactChessPosition& p, const compact::KingSafety& safety, int mover,
                    const CompactChessMove& move) {
    if (move.kind == ORDINARY) {
        return compact::isLegal(p.b, safety, mover, compact::CompactMove{move.from, move.to});
    }
    if (move.kind == EN_PASSANT) {
        CompactChessPosition after = p;
        play(after, mover, move);
        return !kingAttacked(after, mover);
    }
    if (safety.checkMask != ~Bitboard{0}) {
        return false;
    }
    const Bitboard all = compact::occupied(p.b);
    const int passed = (move.from + move.to) / 2;
    return compact::attackersOf(p.b, passed, opponentOf(mover), all) == 0 &&
           compact::attackersOf(p.b, move.to, opponentOf(mover), all) == 0;
}

// What the move adds to its side's material balance: the value it takes (a pawn, en passant)
// and what a promotion adds to the pawn.
inline std::int32_t materialGain(const CompactChessPosition& p, const CompactChessMove& move) {
    const std::int32_t taken =
        move.kind == EN_PASSANT ? PAWN : compact::KIND_VALUE[p.b.kindAt[move.to]];
    return taken + (move.promotion != 0 ? compact::KIND_VALUE[move.promotion] - PAWN : 0);
}

}  // namespace compact_chess
