#pragma once

#include <array>
#include <cstdint>

#include "rules/board.h"
#include "rules/compact/bitboards.h"
#include "rules/moves.h"
#include "rules/pieces.h"

// The position as the fast search and perft keep it: one set of squares per side and per
// kind, the kind on each square, and each side's material, all kept up to date by makeMove
// and unmakeMove instead of being rescanned. It holds exactly what a well-formed Board holds
// (every square empty, or one of the six kinds of WHITE or BLACK); a Board with anything else
// on it has no compact form, and the callers fall back to the plain rules.
struct CompactBoard {
    // Kinds by their number in PIECE_KINDS, 0 for an empty square.
    static constexpr int KINDS = PIECE_KIND_COUNT + 1;
    bitboards::Bitboard side[3] = {};  // indexed by Faction; 0 unused
    bitboards::Bitboard kind[KINDS] = {};
    std::array<std::uint8_t, 64> kindAt = {};
    std::int32_t material[3] = {};
};

namespace compact {

using bitboards::Bitboard;

constexpr int PAWN_KIND = kindNumberOf(PAWN);
constexpr int KNIGHT_KIND = kindNumberOf(KNIGHT);
constexpr int BISHOP_KIND = kindNumberOf(BISHOP);
constexpr int ROOK_KIND = kindNumberOf(ROOK);
constexpr int QUEEN_KIND = kindNumberOf(QUEEN);
constexpr int KING_KIND = kindNumberOf(KING);

// The value of each kind number, read off PIECE_KINDS once.
constexpr std::array<std::int32_t, CompactBoard::KINDS> KIND_VALUE = [] {
    std::array<std::int32_t, CompactBoard::KINDS> values{};
    for (int kind = 1; kind < CompactBoard::KINDS; ++kind) {
        values[kind] = PIECE_KINDS[kind - 1].value;
    }
    return values;
}();

// A candidate as two square indices, in the order the rules generate it.
struct CompactMove {
    std::uint8_t from;
    std::uint8_t to;
};

// The same move as the rules' coordinates.
inline Move toMove(CompactMove move) {
    return Move{move.from % 8 + 1, move.from / 8 + 1, move.to % 8 + 1, move.to / 8 + 1};
}

// What unmakeMove needs to put a move back.
struct Undo {
    std::uint8_t captured;
};

// Fills `compact` from `board`; false when the board holds a square the compact form cannot.
bool loadCompact(const Board& board, CompactBoard& compact);

// The Board the compact position stands for.
Board boardOf(const CompactBoard& compact);

// True when the two hold the same sets, kinds and material.
bool sameState(const CompactBoard& a, const CompactBoard& b);

// True when the incremental state agrees with itself and with a fresh load of the board it
// stands for: the side and kind sets, the kind on each square and the material.
bool isConsistent(const CompactBoard& compact);

// Builds that check every incremental update (the sanitizers' and the fuzzers') define
// ORVANT_CHECK_INCREMENTAL; the others pay nothing for it.
#ifdef ORVANT_CHECK_INCREMENTAL
constexpr bool CHECK_INCREMENTAL = true;
#else
constexpr bool CHECK_INCREMENTAL = false;
#endif

// Stops the program when a checked build finds the position drifted from its board.
void abortOnDrift(const CompactBoard& compact, const char* where);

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
    if constexpr (CHECK_INCREMENTAL) {
        abortOnDrift(b, "makeMove");
    }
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
    if constexpr (CHECK_INCREMENTAL) {
        abortOnDrift(b, "unmakeMove");
    }
}

// The pieces of `attacker` that have a generated move onto `square`, with `blockers` standing
// in the sliders' way.
[[gnu::always_inline]] inline Bitboard attackersOf(const CompactBoard& b, int square, int attacker,
                                                   Bitboard blockers) {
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

}  // namespace compact
