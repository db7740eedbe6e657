#pragma once

#include <cstdint>

#include "players/strong/move.h"
#include "players/strong/zobrist.h"
#include "rules/chess/compact_chess.h"
#include "rules/chess/position.h"

// The position the strong brain searches: the project's compact chess position, the side to
// move, the fifty-move clock and the Zobrist key, kept up to date as moves are made. Moves are
// made on a copy (copy-make): the position is small, and a copy needs no undo record, which
// measured as fast as make/unmake here and keeps the search simple.
namespace strong {

using bitboards::Bitboard;

struct SearchPosition {
    compact_chess::CompactChessPosition p;
    int mover = WHITE;
    int halfMoveClock = 0;
    std::uint64_t key = 0;
};

// The position of the plain rules in the search's form; false when it has no compact form.
bool loadPosition(const chess::Position& position, SearchPosition& out);

// The key computed afresh from the pieces, side, rights and en passant square; the en passant
// file counts only where a pawn of the side to move stands beside it to take.
std::uint64_t freshKey(const SearchPosition& position);

inline Bitboard piecesOf(const SearchPosition& s, int side, int kind) {
    return s.p.b.kind[kind] & s.p.b.side[side];
}

// A key of the pawns alone, for what the search learns of a pawn structure. Mixed from the two
// sides' pawn sets when asked for: cheaper than keeping one more key through every move.
inline std::uint64_t pawnKey(Bitboard white, Bitboard black) {
    std::uint64_t k = white * 0x9E3779B97F4A7C15ULL ^ black * 0xC2B2AE3D27D4EB4FULL;
    k ^= k >> 31;
    k *= 0xBF58476D1CE4E5B9ULL;
    return k ^ (k >> 29);
}

inline std::uint64_t pawnKey(const SearchPosition& s) {
    const Bitboard pawns = s.p.b.kind[compact::PAWN_KIND];
    return pawnKey(pawns & s.p.b.side[WHITE], pawns & s.p.b.side[BLACK]);
}

inline bool inCheck(const SearchPosition& s) {
    return compact_chess::kingAttacked(s.p, s.mover);
}

// The move as the compact rules play it: castling is the king's two-file step, en passant a
// pawn's diagonal step onto the empty square.
inline compact_chess::CompactChessMove compactMoveOf(const SearchPosition& s, Move move) {
    const int from = fromOf(move);
    const int to = toOf(move);
    const int kind = s.p.b.kindAt[from];
    std::uint8_t special = compact_chess::ORDINARY;
    if (kind == compact::KING_KIND && (to - from == 2 || from - to == 2)) {
        special = compact_chess::CASTLING;
    } else if (kind == compact::PAWN_KIND && to == s.p.enPassant && (to - from) % 8 != 0) {
        special = compact_chess::EN_PASSANT;
    }
    return compact_chess::CompactChessMove{static_cast<std::uint8_t>(from),
                                           static_cast<std::uint8_t>(to),
                                           static_cast<std::uint8_t>(promotionOf(move)), special};
}

// The piece a move takes (a compact kind number, 0 for none); en passant takes a pawn.
inline int capturedKind(const SearchPosition& s, Move move) {
    const int to = toOf(move);
    if (s.p.b.kindAt[to] != 0) {
        return s.p.b.kindAt[to];
    }
    return s.p.b.kindAt[fromOf(move)] == compact::PAWN_KIND && to == s.p.enPassant
               ? compact::PAWN_KIND
               : 0;
}

inline bool isCapture(const SearchPosition& s, Move move) {
    return capturedKind(s, move) != 0;
}

// The position after a legal move of the side to move, key and clock included.
SearchPosition afterMove(const SearchPosition& s, Move move);
// The key of the position after the legal move, known before the move is made so that the
// search can fetch the child's table entry while it still decides whether to make it.
std::uint64_t keyAfter(const SearchPosition& s, Move move);
// afterMove with the key keyAfter gave.
SearchPosition afterMove(const SearchPosition& s, Move move, std::uint64_t key);

// True when the legal move checks the opponent's king. Worked out on the board as it stands, so
// that the search can prune a move without making it; castling, en passant and promotions,
// rare and harder to follow, are made on a copy.
inline bool givesCheck(const SearchPosition& s, Move move) {
    using namespace bitboards;
    const int from = fromOf(move);
    const int to = toOf(move);
    const int kind = s.p.b.kindAt[from];
    const compact_chess::CompactChessMove compactMove = compactMoveOf(s, move);
    if (compactMove.kind != compact_chess::ORDINARY || compactMove.promotion != 0) {
        return inCheck(afterMove(s, move));
    }
    const int opponent = opponentOf(s.mover);
    const int king = lowest(piecesOf(s, opponent, compact::KING_KIND));
    const Bitboard occupied = (compact::occupied(s.p.b) & ~bit(from)) | bit(to);
    const Bitboard kingBit = bit(king);
    Bitboard direct = 0;
    switch (kind) {
        case compact::PAWN_KIND:
            direct = tables.pawnCaptures[s.mover][to];
            break;
        case compact::KNIGHT_KIND:
            direct = tables.knight[to];
            break;
        case compact::BISHOP_KIND:
            direct = bishopAttacks(to, occupied);
            break;
        case compact::ROOK_KIND:
            direct = rookAttacks(to, occupied);
            break;
        case compact::QUEEN_KIND:
            direct = rookAttacks(to, occupied) | bishopAttacks(to, occupied);
            break;
        default:
            break;
    }
    if ((direct & kingBit) != 0) {
        return true;
    }
    // A piece of ours that the move uncovers.
    const Bitboard ours = s.p.b.side[s.mover] & ~bit(from);
    const Bitboard queens = s.p.b.kind[compact::QUEEN_KIND];
    return ((rookAttacks(king, occupied) & (s.p.b.kind[compact::ROOK_KIND] | queens)) |
            (bishopAttacks(king, occupied) & (s.p.b.kind[compact::BISHOP_KIND] | queens))) &
           ours;
}

// The position with the turn passed, for null-move pruning.
SearchPosition afterNullMove(const SearchPosition& s);

// Every legal move of the side to move.
void generateLegal(const SearchPosition& s, MoveList& list);

// The legal captures and promotions (to a queen only) of the side to move, for quiescence.
void generateCaptures(const SearchPosition& s, MoveList& list);

// True when the move is among the legal moves: a table move may come from another position
// with the same key.
bool isLegalMove(const SearchPosition& s, Move move);

chess::ChessMove toChessMove(Move move);
Move fromChessMove(const chess::ChessMove& move);

// True when neither side can mate: kings alone, or one knight or bishop beside them.
bool insufficientMaterial(const SearchPosition& s);

// True when the side has a piece other than pawns and its king.
inline bool hasNonPawnMaterial(const SearchPosition& s, int side) {
    const auto& b = s.p.b;
    return ((b.kind[compact::KNIGHT_KIND] | b.kind[compact::BISHOP_KIND] |
             b.kind[compact::ROOK_KIND] | b.kind[compact::QUEEN_KIND]) &
            b.side[side]) != 0;
}

}  // namespace strong
