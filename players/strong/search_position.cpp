/*
 * Brings a position into the search's form, steps it forward and lists its legal moves.
 * loadPosition computes the key from the whole board; after that each step changes a copy, and
 * keyAfter derives the child's key from the parent's by XOR. Both ways must count the same terms,
 * so a change to one needs the same change in the other and in afterNullMove. A listed move holds
 * only squares and promotion, so it has meaning only beside the position it was generated for.
 */
#include "players/strong/search_position.h"

#include <cstdio>
#include <cstdlib>

namespace strong {

namespace {

using compact_chess::CompactChessMove;

// The en passant part of a key: the file, where a pawn of the side to move could take there.
std::uint64_t enPassantKey(const compact_chess::CompactChessPosition& p, int mover) {
    if (p.enPassant == chess::NO_SQUARE) {
        return 0;
    }
    // Looks backwards from the en passant square: the squares an enemy pawn would attack from
    // there are those where the mover's pawns must stand. With White to move and square 44, they
    // are 35 and 37.
    const Bitboard takers = bitboards::tables.pawnCaptures[opponentOf(mover)][p.enPassant] &
                            p.b.kind[compact::PAWN_KIND] & p.b.side[mover];
    return takers != 0 ? zobrist::keys.enPassantFile[p.enPassant % 8] : 0;
}

void checkKey(const SearchPosition& s) {
    if (s.key != freshKey(s)) {
        std::fprintf(stderr, "strong brain: the incremental key drifted\n");
        std::abort();
    }
}

}  // namespace

std::uint64_t freshKey(const SearchPosition& s) {
    const auto& z = zobrist::keys;
    std::uint64_t key = 0;
    for (const int side : {WHITE, BLACK}) {
        for (Bitboard set = s.p.b.side[side]; set != 0; set &= set - 1) {
            const int square = bitboards::lowest(set);
            key ^= z.piece[side][s.p.b.kindAt[square]][square];
        }
    }
    if (s.mover == BLACK) {
        key ^= z.blackToMove;
    }
    return key ^ z.castling[s.p.castling] ^ enPassantKey(s.p, s.mover);
}

// Overwrites `out` even when it returns false. The key comes last because freshKey reads the board
// and the mover.
bool loadPosition(const chess::Position& position, SearchPosition& out) {
    out = SearchPosition{};
    if (!compact_chess::loadChess(position, out.p)) {
        return false;
    }
    out.mover = position.sideToMove;
    out.halfMoveClock = position.halfMoveClock;
    out.key = freshKey(out);
    return true;
}

std::uint64_t keyAfter(const SearchPosition& s, Move move) {
    const auto& z = zobrist::keys;
    const CompactChessMove played = compactMoveOf(s, move);
    const int mover = s.mover;
    const int enemy = opponentOf(mover);
    const int kind = s.p.b.kindAt[played.from];
    const int captured = s.p.b.kindAt[played.to];
    // XOR is its own inverse, so the terms of the old state go out just as new ones come in. `s`
    // must still be the position before the move, since the pieces are read from its board.
    std::uint64_t key = s.key ^ z.blackToMove ^ z.castling[s.p.castling] ^
                        enPassantKey(s.p, mover) ^ z.piece[mover][kind][played.from] ^
                        z.piece[mover][played.promotion != 0 ? played.promotion : kind][played.to];
    if (captured != 0) {
        key ^= z.piece[enemy][captured][played.to];
    }
    if (played.kind == compact_chess::EN_PASSANT) {
        // The target square is empty here, so the capture branch above took nothing out. The taken
        // pawn stands one rank behind: White landing on 44 removes the pawn on 36.
        key ^= z.piece[enemy][compact::PAWN_KIND][mover == WHITE ? played.to - 8 : played.to + 8];
    } else if (played.kind == compact_chess::CASTLING) {
        const auto& way = compact_chess::CASTLING_WAYS[mover][played.to < played.from ? 1 : 0];
        key ^= z.piece[mover][compact::ROOK_KIND][way.rookFrom] ^
               z.piece[mover][compact::ROOK_KIND][way.rookTo];
    }
    // The rights and en passant square as play leaves them: a double step leaves the square
    // it passed, which counts where an enemy pawn, untouched by the step, can take there.
    const int castling = s.p.castling & compact_chess::CASTLING_KEPT.kept[played.from] &
                         compact_chess::CASTLING_KEPT.kept[played.to];
    // The old rights left the key above, so unchanged rights cancel out. Masking by both squares
    // lets a capture on a square end rights as well as a move from it.
    key ^= z.castling[castling];
    const int step = played.to - played.from;
    // A step from 12 to 28 passes 20, and black pawns on 27 or 29 could take there. The test must
    // match enPassantKey, or equal positions would get different keys.
    if (kind == compact::PAWN_KIND && (step == 16 || step == -16)) {
        const int passed = (played.from + played.to) / 2;
        const Bitboard takers = bitboards::tables.pawnCaptures[mover][passed] &
                                s.p.b.kind[compact::PAWN_KIND] & s.p.b.side[enemy];
        if (takers != 0) {
            key ^= z.enPassantFile[passed % 8];
        }
    }
    return key;
}

// The key is taken as given, so it must be keyAfter's for this same position and move. Kind and
// capture are read from `s`, as play changes the copy. An en passant capture shows no captured
// piece but still resets the clock, being a pawn move.
SearchPosition afterMove(const SearchPosition& s, Move move, std::uint64_t key) {
    const CompactChessMove played = compactMoveOf(s, move);
    const int kind = s.p.b.kindAt[played.from];
    const int captured = s.p.b.kindAt[played.to];
    SearchPosition next = s;
    compact_chess::play(next.p, s.mover, played);
    next.mover = opponentOf(s.mover);
    next.key = key;
    const bool irreversible = kind == compact::PAWN_KIND || captured != 0;
    next.halfMoveClock = irreversible ? 0 : s.halfMoveClock + 1;
    if constexpr (compact::CHECK_INCREMENTAL) {
        checkKey(next);
    }
    return next;
}

SearchPosition afterMove(const SearchPosition& s, Move move) {
    return afterMove(s, move, keyAfter(s, move));
}

SearchPosition afterNullMove(const SearchPosition& s) {
    SearchPosition next = s;
    // The en passant term is worked out from `s` while its square is still set; the copy's square
    // is cleared next, so no term is added for the other side.
    next.key ^= zobrist::keys.blackToMove ^ enPassantKey(s.p, s.mover);
    next.p.enPassant = chess::NO_SQUARE;
    next.mover = opponentOf(s.mover);
    next.halfMoveClock = s.halfMoveClock + 1;
    return next;
}

void generateLegal(const SearchPosition& s, MoveList& list) {
    compact_chess::legalMoves(s.p, s.mover, [&](const CompactChessMove& move) {
        list.add(makeMove(move.from, move.to, move.promotion));
    });
}

// King safety is worked out once and serves every piece. Pawns also get the last rank as a target,
// which lets in promotions that capture nothing. En passant lands on an empty square that the
// enemy mask drops, so it is added separately at the end.
void generateCaptures(const SearchPosition& s, MoveList& list) {
    const auto& b = s.p.b;
    const int mover = s.mover;
    const compact::KingSafety safety = compact::kingSafety(b, mover);
    const Bitboard enemy = b.side[opponentOf(mover)];
    const Bitboard lastRank = compact_chess::LAST_RANK[mover];
    for (Bitboard pieces = b.side[mover]; pieces != 0; pieces &= pieces - 1) {
        const int from = bitboards::lowest(pieces);
        const bool pawn = b.kindAt[from] == compact::PAWN_KIND;
        const Bitboard wanted = pawn ? enemy | lastRank : enemy;
        const Bitboard legal = compact::legalTargets(b, safety, mover, from,
                                                     compact::targetsOf(b, mover, from) & wanted);
        for (Bitboard rest = legal; rest != 0; rest &= rest - 1) {
            const int to = bitboards::lowest(rest);
            const bool promotes = pawn && (lastRank & bitboards::bit(to)) != 0;
            list.add(makeMove(from, to, promotes ? compact::QUEEN_KIND : 0));
        }
    }
    compact_chess::legalEnPassant(
        s.p, mover, [&](const CompactChessMove& move) { list.add(makeMove(move.from, move.to)); });
}

// Generates the whole list for one answer, so its cost is that of generateLegal. The comparison
// covers the promotion piece too.
bool isLegalMove(const SearchPosition& s, Move move) {
    MoveList list;
    generateLegal(s, list);
    for (int i = 0; i < list.count; ++i) {
        if (list.moves[i] == move) {
            return true;
        }
    }
    return false;
}

chess::ChessMove toChessMove(Move move) {
    // Without a position, castling and en passant can't be told apart from other moves, so each
    // move is passed as ordinary.
    return compact_chess::toChessMove(CompactChessMove{
        static_cast<std::uint8_t>(fromOf(move)), static_cast<std::uint8_t>(toOf(move)),
        static_cast<std::uint8_t>(promotionOf(move)), compact_chess::ORDINARY});
}

Move fromChessMove(const chess::ChessMove& move) {
    return makeMove(squareIndex(move.move.fromX, move.move.fromY),
                    squareIndex(move.move.toX, move.move.toY), kindNumberOf(move.promotion));
}

bool insufficientMaterial(const SearchPosition& s) {
    const auto& b = s.p.b;
    if ((b.kind[compact::PAWN_KIND] | b.kind[compact::ROOK_KIND] | b.kind[compact::QUEEN_KIND]) !=
        0) {
        return false;
    }
    // Counts the minor pieces of both sides together, so a bishop against a knight makes two and
    // returns false.
    return bitboards::popCount(b.kind[compact::KNIGHT_KIND] | b.kind[compact::BISHOP_KIND]) <= 1;
}

}  // namespace strong
