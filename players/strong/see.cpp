/*
 * Decides whether an exchange reaches a threshold without computing its exact value. The sides
 * take in turn on the target square, and `wins` flips with each capture, until one side has no
 * attacker left or can stop with the result settled.
 */
#include "players/strong/see.h"

namespace strong {

bool seeAtLeast(const SearchPosition& s, Move move, int threshold) {
    using namespace bitboards;
    const auto& b = s.p.b;
    const int from = fromOf(move);
    const int to = toOf(move);
    const int moved = b.kindAt[from];
    if (moved == compact::KING_KIND && (to - from == 2 || from - to == 2)) {
        return threshold <= 0;  // castling exchanges nothing
    }
    // The balance so far, less the threshold, from the side that moved: it must stay >= 0.
    int balance = SEE_VALUE[capturedKind(s, move)] - threshold;
    if (balance < 0) {
        return false;
    }
    // From here the balance assumes the piece just moved is lost. A rook taking a pawn at
    // threshold 0 gives 100, then 500 - 100 = 400, so play goes on; a pawn retaking gives 100 -
    // 400 = -300, and the answer is false.
    balance = SEE_VALUE[moved] - balance;
    if (balance <= 0) {
        return true;  // even losing the mover keeps the threshold
    }
    Bitboard occupied = compact::occupied(b) ^ bit(from) ^ bit(to);
    if (moved == compact::PAWN_KIND && to == s.p.enPassant) {
        occupied ^= bit(s.mover == WHITE ? to - 8 : to + 8);
    }
    const Bitboard diagonal = b.kind[compact::BISHOP_KIND] | b.kind[compact::QUEEN_KIND];
    const Bitboard straight = b.kind[compact::ROOK_KIND] | b.kind[compact::QUEEN_KIND];
    Bitboard attackers =
        compact::attackersOf(b, to, WHITE, occupied) | compact::attackersOf(b, to, BLACK, occupied);
    int side = s.mover;
    bool wins = true;
    for (;;) {
        side = opponentOf(side);
        attackers &= occupied;
        const Bitboard own = attackers & b.side[side];
        if (own == 0) {
            break;
        }
        wins = !wins;
        int kind = compact::PAWN_KIND;
        // Ends because `own` is not empty; kinds run from the cheapest up to the king.
        while ((own & b.kind[kind]) == 0) {
            ++kind;
        }
        if (kind == compact::KING_KIND) {
            // The king may take only where nothing takes it back.
            return (attackers & b.side[opponentOf(side)]) != 0 ? !wins : wins;
        }
        balance = SEE_VALUE[kind] - balance;
        // The limit differs by side because an even balance meets the threshold, which favours the
        // first mover.
        if (balance < (wins ? 1 : 0)) {
            break;
        }
        // Lifting the capturer can open a line, so sliders behind it join below.
        occupied ^= bit(lowest(own & b.kind[kind]));
        if (kind == compact::PAWN_KIND || kind == compact::BISHOP_KIND ||
            kind == compact::QUEEN_KIND) {
            attackers |= bishopAttacks(to, occupied) & diagonal;
        }
        if (kind == compact::ROOK_KIND || kind == compact::QUEEN_KIND) {
            attackers |= rookAttacks(to, occupied) & straight;
        }
    }
    return wins;
}

}  // namespace strong
