/*
 * Builds the hand-set weight table and scores a position by way of its feature vector. featuresOf
 * walks the position through collect, the walk evaluate also uses, and taperedScore multiplies the
 * coefficients by a weight table and blends the two sums. The index layout of the header ties it
 * together: defaults fills the table by it, and weightName turns an index back into words.
 */
#include "players/strong/evaluation.h"

#include "players/strong/evaluation_terms.h"

#include <algorithm>
#include <cstdlib>

namespace strong::eval {

namespace {

using namespace terms;

// The piece-square starting values, written as rules of thumb rather than numbers square by
// square: knights and bishops toward the centre, pawns forward (the centre pawns most in the
// middlegame), rooks on the seventh, the king sheltered in the middlegame and central in the
// endgame.
constexpr Weight pieceSquare(int kind, int square) {
    const int file = square % 8;
    const int rank = square / 8;
    const int centre = centreDistance(square);
    const bool centreFile = file == 3 || file == 4;
    switch (kind) {
        case PAWN_KIND:
            if (rank == 0 || rank == 7) {
                return {0, 0};
            }
            // A pawn on e2 gets 0 - 6 = -6 in the middlegame and one on e4 gets 8 + 12 = 20, so
            // the double step gains 26; the endgame part only counts ranks.
            return {(rank - 1) * 4 + (centreFile && rank >= 2 && rank <= 4 ? 12 : 0) -
                        (centreFile && rank == 1 ? 6 : 0),
                    (rank - 1) * 9};
        case KNIGHT_KIND:
            return {15 - 7 * centre, 10 - 6 * centre};
        case BISHOP_KIND:
            return {8 - 3 * centre - (rank == 0 ? 8 : 0), 6 - 3 * centre};
        case ROOK_KIND:
            return {(rank == 6 ? 15 : 0) + (centreFile ? 5 : 0), rank == 6 ? 10 : 0};
        case QUEEN_KIND:
            return {4 - 2 * centre, 8 - 3 * centre};
        case KING_KIND: {
            // On the back rank g1 gives 22, e1 0, and d1 or f1 -6; the penalty then grows with
            // each rank, from -12 on the second to -72 on the eighth.
            const int shelter = rank == 0   ? (file == 1 || file == 2 || file == 6 ? 22
                                               : file == 0 || file == 7            ? 12
                                               : file == 4                         ? 0
                                                                                   : -6)
                                : rank == 1 ? -12
                                            : -30 - 6 * rank;
            return {shelter, 24 - 8 * centre};
        }
        default:
            return {0, 0};
    }
}

constexpr Weights defaults() {
    Weights w{};
    const Weight material[5] = {{82, 100}, {320, 300}, {330, 315}, {470, 520}, {950, 970}};
    for (int kind = 0; kind < 5; ++kind) {
        w[MATERIAL + kind] = material[kind];
    }
    for (int kind = PAWN_KIND; kind <= KING_KIND; ++kind) {
        for (int square = 0; square < 64; ++square) {
            w[PIECE_SQUARE + (kind - 1) * 64 + square] = pieceSquare(kind, square);
        }
    }
    w[MOBILITY + 0] = {4, 4};
    w[MOBILITY + 1] = {5, 5};
    w[MOBILITY + 2] = {2, 4};
    w[MOBILITY + 3] = {1, 2};
    // Indexed by relative rank less one, so the first pair is for a pawn still on its second rank.
    const Weight passed[6] = {{0, 8}, {2, 12}, {8, 24}, {20, 45}, {40, 80}, {70, 130}};
    for (int rank = 0; rank < 6; ++rank) {
        w[PASSED_PAWN + rank] = passed[rank];
    }
    w[ISOLATED_PAWN] = {-12, -14};
    w[DOUBLED_PAWN] = {-10, -20};
    w[BISHOP_PAIR] = {30, 50};
    w[ROOK_OPEN_FILE] = {25, 10};
    w[ROOK_HALF_OPEN_FILE] = {12, 8};
    w[KING_SHIELD] = {10, 0};
    // Negative because collect counts these hits against the attacker: three by WHITE give a
    // coefficient of -3, and -3 * -7 adds 21 for WHITE.
    w[KING_ATTACK] = {-7, -2};
    w[MOP_UP_EDGE] = {25, 25};
    w[MOP_UP_NEAR] = {8, 8};
    w[TEMPO] = {12, 6};
    w[PAWN_THREAT] = {45, 35};
    w[CONNECTED_PAWN] = {7, 6};
    w[PASSER_KINGS] = {0, 6};
    w[KING_OPEN_FILE] = {-14, 0};
    w[KING_DANGER] = {4, 0};
    w[MINOR_THREAT] = {30, 25};
    w[ROOK_THREAT] = {30, 25};
    w[HANGING] = {20, 15};
    w[BACKWARD_PAWN] = {-8, -8};
    w[KNIGHT_OUTPOST] = {20, 10};
    w[BISHOP_OUTPOST] = {10, 5};
    w[KING_STORM] = {-6, 0};
    // Paid on top of the passed pawn's own weight: on its sixth rank a free one earns {40, 80}
    // plus {15, 35}.
    const Weight free[6] = {{0, 2}, {0, 4}, {4, 10}, {8, 20}, {15, 35}, {25, 60}};
    for (int rank = 0; rank < 6; ++rank) {
        w[PASSED_FREE + rank] = free[rank];
    }
    return w;
}

}  // namespace

// The constexpr table makes DEFAULT_WEIGHTS a constant initialisation, so it is filled before any
// dynamic initialiser could read it.
constexpr Weights DEFAULTS = defaults();
const Weights DEFAULT_WEIGHTS = DEFAULTS;

// Expects an index from 0 to WEIGHT_COUNT - 1. The tests rely on the blocks' ascending order:
// index 33 is past MATERIAL, its offset 28 falls in the pawn's 64 squares, and 28 is file 4, rank
// 3, hence "piece-square pawn e4".
std::string weightName(int index) {
    static const char* const KINDS[6] = {"pawn", "knight", "bishop", "rook", "queen", "king"};
    auto squareName = [](int square) {
        return std::string{static_cast<char>('a' + square % 8),
                           static_cast<char>('1' + square / 8)};
    };
    if (index < PIECE_SQUARE) {
        return std::string("material ") + KINDS[index - MATERIAL];
    }
    if (index < MOBILITY) {
        const int offset = index - PIECE_SQUARE;
        return std::string("piece-square ") + KINDS[offset / 64] + " " + squareName(offset % 64);
    }
    if (index < PASSED_PAWN) {
        return std::string("mobility ") + KINDS[index - MOBILITY + 1];
    }
    if (index < ISOLATED_PAWN) {
        return "passed pawn rank " + std::to_string(index - PASSED_PAWN + 2);
    }
    // Tested before the single weights, since this block lies behind them and would run past the
    // end of OTHERS.
    if (index >= PASSED_FREE) {
        return "free passed pawn rank " + std::to_string(index - PASSED_FREE + 2);
    }
    static const char* const OTHERS[] = {
        "isolated pawn",       "doubled pawn",   "bishop pair",   "rook open file",
        "rook half-open file", "king shield",    "king attack",   "mop-up edge",
        "mop-up kings near",   "tempo",          "pawn threat",   "connected pawn",
        "passed pawn's kings", "king open file", "king danger",   "minor threat",
        "rook threat",         "hanging piece",  "backward pawn", "knight outpost",
        "bishop outpost",      "king pawn storm"};
    // Only the number of names is checked; their order must follow the constants by hand.
    static_assert(sizeof OTHERS / sizeof OTHERS[0] == PASSED_FREE - ISOLATED_PAWN,
                  "a name for every weight");
    return OTHERS[index - ISOLATED_PAWN];
}

Features featuresOf(const SearchPosition& position) {
    Features features;
    const auto add = [&](int index, int amount) { features.coefficient[index] += amount; };
    // The pawns are walked afresh here, because the pawn table keeps only sums under the tuned
    // weights and no coefficients.
    collect(position, add,
            [&](Bitboard white, Bitboard black) { return collectPawns(white, black, add); });
    features.phase = phaseOf(position);
    features.endgameScale = endgameScaleOf(position);
    return features;
}

int taperedScore(const Features& features, const Weights& weights) {
    int mg = 0;
    int eg = 0;
    for (int index = 0; index < WEIGHT_COUNT; ++index) {
        mg += weights[index].mg * features.coefficient[index];
        eg += weights[index].eg * features.coefficient[index];
    }
    // With mg 48, eg 80, phase 12 and scale 16, the endgame sum shrinks to 20 and the result is
    // (48 * 12 + 20 * 12) / 24 = 34.
    return blend(mg, eg, features.phase, features.endgameScale);
}

}  // namespace strong::eval
