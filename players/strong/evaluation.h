#pragma once

#include <array>
#include <string>
#include <vector>

#include "players/strong/search_position.h"

// The strong brain's evaluation: material, piece-square tables, mobility, pawn structure,
// king safety, the bishop pair, rooks on open files and a mop-up term for won endings
// without pawns. Every term is a coefficient of the position times a weight pair (middlegame,
// endgame), the two sums blended by the game phase, so the evaluation is linear in its
// weights: featuresOf gives the coefficients, and a tuner fits the weights to games.
namespace strong::eval {

struct Weight {
    int mg;
    int eg;
};

// Where each term's weights start in the weight array. Kinds are the compact kind numbers
// (1 pawn .. 6 king); squares are seen from WHITE's side, BLACK's mirrored.
constexpr int MATERIAL = 0;                      // + kind - 1, pawn to queen
constexpr int PIECE_SQUARE = MATERIAL + 5;       // + (kind - 1) * 64 + square
constexpr int MOBILITY = PIECE_SQUARE + 6 * 64;  // + kind - 2, knight to queen
constexpr int PASSED_PAWN = MOBILITY + 4;        // + relative rank - 1, ranks 2 to 7
constexpr int ISOLATED_PAWN = PASSED_PAWN + 6;
constexpr int DOUBLED_PAWN = ISOLATED_PAWN + 1;
constexpr int BISHOP_PAIR = DOUBLED_PAWN + 1;
constexpr int ROOK_OPEN_FILE = BISHOP_PAIR + 1;
constexpr int ROOK_HALF_OPEN_FILE = ROOK_OPEN_FILE + 1;
constexpr int KING_SHIELD = ROOK_HALF_OPEN_FILE + 1;  // own pawns just ahead of the king
constexpr int KING_ATTACK = KING_SHIELD + 1;          // enemy attacks on the king's squares
constexpr int MOP_UP_EDGE = KING_ATTACK + 1;          // the bare king's distance from the centre
constexpr int MOP_UP_NEAR = MOP_UP_EDGE + 1;          // how close the kings stand
constexpr int TEMPO = MOP_UP_NEAR + 1;
constexpr int PAWN_THREAT = TEMPO + 1;            // enemy pieces a pawn attacks
constexpr int CONNECTED_PAWN = PAWN_THREAT + 1;   // pawns defended by a pawn or side by side
constexpr int PASSER_KINGS = CONNECTED_PAWN + 1;  // kings' distances to a passed pawn's path
constexpr int KING_OPEN_FILE = PASSER_KINGS + 1;  // files at the king without a pawn of its own
constexpr int KING_DANGER = KING_OPEN_FILE + 1;   // attacks at the enemy king, squared
constexpr int MINOR_THREAT = KING_DANGER + 1;     // enemy rooks and queens a minor attacks
constexpr int ROOK_THREAT = MINOR_THREAT + 1;     // enemy queens a rook attacks
constexpr int HANGING = ROOK_THREAT + 1;          // enemy pieces attacked and undefended
constexpr int BACKWARD_PAWN = HANGING + 1;        // behind its neighbours, its stop held by a pawn
constexpr int KNIGHT_OUTPOST =
    BACKWARD_PAWN + 1;  // on ranks 4 to 6, pawn-defended, safe from pawns
constexpr int BISHOP_OUTPOST = KNIGHT_OUTPOST + 1;
constexpr int KING_STORM = BISHOP_OUTPOST + 1;  // enemy pawns up to three ranks before the king
constexpr int PASSED_FREE = KING_STORM + 1;     // + relative rank - 1: a passed pawn free to step
constexpr int WEIGHT_COUNT = PASSED_FREE + 6;

// The phase of a full board; each knight and bishop counts 1, a rook 2, a queen 4.
constexpr int FULL_PHASE = 24;

using Weights = std::array<Weight, WEIGHT_COUNT>;

// The starting weights, chosen by hand from common chess knowledge.
extern const Weights DEFAULT_WEIGHTS;

// The weights orvant-tune fitted to games (tuned_weights.cpp, written by the tuner).
extern const Weights TUNED_WEIGHTS;

// A name for each weight ("material knight", "piece-square pawn e4", ...), for the tuner.
std::string weightName(int index);

// The coefficients of a position, from WHITE's side (WHITE's count less BLACK's), and its
// phase (FULL_PHASE for a full board, 0 for kings and pawns), and the share of the endgame
// sum that counts, out of FULL_SCALE (less in endings that are hard to win whatever the sum).
constexpr int FULL_SCALE = 64;

struct Features {
    std::vector<int> coefficient = std::vector<int>(WEIGHT_COUNT, 0);
    int phase = 0;
    int endgameScale = FULL_SCALE;
};

Features featuresOf(const SearchPosition& position);

// The blend of sum(weight * coefficient) that evaluate returns, from WHITE's side.
int taperedScore(const Features& features, const Weights& weights);

// The score of the position in centipawns from the side to move.
int evaluate(const SearchPosition& position, const Weights& weights = TUNED_WEIGHTS);

}  // namespace strong::eval
