// The strong brain's evaluation weights, fitted by orvant-tune (Texel's method:
// Adam on the mean squared error of sigmoid(K * score) against the games'
// results) on 2027-01-02 14:07 UTC, from the hand-set DEFAULT_WEIGHTS. Written by the tuner: run it
// again rather than edit.
//
// Data: Stockfish self-play (tools/tuner/make_tuning_data.py on branch match), a partial snapshot
// /tmp/h-tune-scratch/snap.txt (56257 lines, 45258 kept)
// 39199 training positions, 6059 for validation (games split by seed 1).
// K 0.0082342, 400 iterations at learning rate 1, pull 0.0003, weights in fewer than 100 training
// positions held.
// Mean squared error on the validation positions: 0.066337 before, 0.060276 after.

#include <iterator>

#include "players/strong/evaluation.h"

namespace strong::eval {

namespace {

// Middlegame and endgame, in the order of the weight array.
constexpr Weight FITTED[] = {
    {82, 86},    // material pawn
    {348, 302},  // material knight
    {355, 301},  // material bishop
    {486, 509},  // material rook
    {961, 975},  // material queen
    {0, 0},      // piece-square pawn a1
    {0, 0},      // piece-square pawn b1
    {0, 0},      // piece-square pawn c1
    {0, 0},      // piece-square pawn d1
    {0, 0},      // piece-square pawn e1
    {0, 0},      // piece-square pawn f1
    {0, 0},      // piece-square pawn g1
    {0, 0},      // piece-square pawn h1
    {16, 8},     // piece-square pawn a2
    {-20, 3},    // piece-square pawn b2
    {-17, 21},   // piece-square pawn c2
    {-11, 2},    // piece-square pawn d2
    {-8, 3},     // piece-square pawn e2
    {23, 12},    // piece-square pawn f2
    {20, 7},     // piece-square pawn g2
    {-16, 10},   // piece-square pawn h2
    {13, 5},     // piece-square pawn a3
    {9, 6},      // piece-square pawn b3
    {-19, 21},   // piece-square pawn c3
    {7, 26},     // piece-square pawn d3
    {19, -4},    // piece-square pawn e3
    {-8, 12},    // piece-square pawn f3
    {8, 4},      // piece-square pawn g3
    {-2, 15},    // piece-square pawn h3
    {14, 14},    // piece-square pawn a4
    {-7, 5},     // piece-square pawn b4
    {-4, 11},    // piece-square pawn c4
    {10, 8},     // piece-square pawn d4
    {49, 17},    // piece-square pawn e4
    {24, 5},     // piece-square pawn f4
    {14, 2},     // piece-square pawn g4
    {7, 9},      // piece-square pawn h4
    {9, 34},     // piece-square pawn a5
    {14, 29},    // piece-square pawn b5
    {-6, 12},    // piece-square pawn c5
    {22, 17},    // piece-square pawn d5
    {23, 22},    // piece-square pawn e5
    {15, 14},    // piece-square pawn f5
    {4, 25},     // piece-square pawn g5
    {9, 15},     // piece-square pawn h5
    {37, 40},    // piece-square pawn a6
    {24, 45},    // piece-square pawn b6
    {21, 36},    // piece-square pawn c6
    {14, 38},    // piece-square pawn d6
    {16, 36},    // piece-square pawn e6
    {19, 41},    // piece-square pawn f6
    {4, 45},     // piece-square pawn g6
    {34, 31},    // piece-square pawn h6
    {20, 36},    // piece-square pawn a7
    {20, 45},    // piece-square pawn b7
    {25, 53},    // piece-square pawn c7
    {17, 42},    // piece-square pawn d7
    {17, 41},    // piece-square pawn e7
    {18, 48},    // piece-square pawn f7
    {20, 50},    // piece-square pawn g7
    {23, 49},    // piece-square pawn h7
    {0, 0},      // piece-square pawn a8
    {0, 0},      // piece-square pawn b8
    {0, 0},      // piece-square pawn c8
    {0, 0},      // piece-square pawn d8
    {0, 0},      // piece-square pawn e8
    {0, 0},      // piece-square pawn f8
    {0, 0},      // piece-square pawn g8
    {0, 0},      // piece-square pawn h8
    {-27, -26},  // piece-square knight a1
    {-15, -28},  // piece-square knight b1
    {-10, -16},  // piece-square knight c1
    {0, -4},     // piece-square knight d1
    {1, -4},     // piece-square knight e1
    {-7, -15},   // piece-square knight f1
    {-22, -17},  // piece-square knight g1
    {-27, -26},  // piece-square knight h1
    {-29, -21},  // piece-square knight a2
    {-16, -11},  // piece-square knight b2
    {-1, -2},    // piece-square knight c2
    {5, -4},     // piece-square knight d2
    {-13, -6},   // piece-square knight e2
    {-6, -12},   // piece-square knight f2
    {9, -7},     // piece-square knight g2
    {-14, -25},  // piece-square knight h2
    {-14, -12},  // piece-square knight a3
    {11, -17},   // piece-square knight b3
    {-22, -3},   // piece-square knight c3
    {3, 0},      // piece-square knight d3
    {5, 2},      // piece-square knight e3
    {0, -8},     // piece-square knight f3
    {-9, -7},    // piece-square knight g3
    {-12, -11},  // piece-square knight h3
    {-20, -10},  // piece-square knight a4
    {6, 4},      // piece-square knight b4
    {7, 11},     // piece-square knight c4
    {13, 10},    // piece-square knight d4
    {17, 18},    // piece-square knight e4
    {11, -3},    // piece-square knight f4
    {0, -3},     // piece-square knight g4
    {-12, -13},  // piece-square knight h4
    {-8, -7},    // piece-square knight a5
    {-2, -5},    // piece-square knight b5
    {4, 1},      // piece-square knight c5
    {28, 7},     // piece-square knight d5
    {9, 15},     // piece-square knight e5
    {4, -3},     // piece-square knight f5
    {-8, -5},    // piece-square knight g5
    {9, -3},     // piece-square knight h5
    {-13, -14},  // piece-square knight a6
    {-3, -8},    // piece-square knight b6
    {6, -3},     // piece-square knight c6
    {15, 7},     // piece-square knight d6
    {14, 4},     // piece-square knight e6
    {3, 2},      // piece-square knight f6
    {-7, -6},    // piece-square knight g6
    {-13, -14},  // piece-square knight h6
    {-19, -17},  // piece-square knight a7
    {-11, -13},  // piece-square knight b7
    {-2, 1},     // piece-square knight c7
    {1, -2},     // piece-square knight d7
    {1, -2},     // piece-square knight e7
    {-3, -5},    // piece-square knight f7
    {-13, -14},  // piece-square knight g7
    {-20, -20},  // piece-square knight h7
    {-27, -26},  // piece-square knight a8
    {-20, -20},  // piece-square knight b8
    {-13, -14},  // piece-square knight c8
    {-6, -8},    // piece-square knight d8
    {-6, -8},    // piece-square knight e8
    {-13, -14},  // piece-square knight f8
    {-20, -20},  // piece-square knight g8
    {-27, -26},  // piece-square knight h8
    {-18, -10},  // piece-square bishop a1
    {-7, -10},   // piece-square bishop b1
    {-12, -2},   // piece-square bishop c1
    {-11, -11},  // piece-square bishop d1
    {-8, -10},   // piece-square bishop e1
    {8, -2},     // piece-square bishop f1
    {-10, -7},   // piece-square bishop g1
    {-18, -12},  // piece-square bishop h1
    {-4, -13},   // piece-square bishop a2
    {-18, -19},  // piece-square bishop b2
    {-16, -20},  // piece-square bishop c2
    {-6, -2},    // piece-square bishop d2
    {11, 3},     // piece-square bishop e2
    {-5, -5},    // piece-square bishop f2
    {35, -3},    // piece-square bishop g2
    {2, -3},     // piece-square bishop h2
    {-7, -2},    // piece-square bishop a3
    {8, -6},     // piece-square bishop b3
    {9, 9},      // piece-square bishop c3
    {-7, 13},    // piece-square bishop d3
    {19, 8},     // piece-square bishop e3
    {3, 15},     // piece-square bishop f3
    {-2, -8},    // piece-square bishop g3
    {-2, -1},    // piece-square bishop h3
    {1, -5},     // piece-square bishop a4
    {-2, -1},    // piece-square bishop b4
    {12, 1},     // piece-square bishop c4
    {31, 10},    // piece-square bishop d4
    {20, 24},    // piece-square bishop e4
    {-4, -6},    // piece-square bishop f4
    {0, 1},      // piece-square bishop g4
    {-7, -1},    // piece-square bishop h4
    {1, -3},     // piece-square bishop a5
    {-7, -3},    // piece-square bishop b5
    {-1, -2},    // piece-square bishop c5
    {9, 4},      // piece-square bishop d5
    {7, 8},      // piece-square bishop e5
    {5, 1},      // piece-square bishop f5
    {-10, 12},   // piece-square bishop g5
    {-2, -7},    // piece-square bishop h5
    {-9, -11},   // piece-square bishop a6
    {-2, 0},     // piece-square bishop b6
    {6, 5},      // piece-square bishop c6
    {2, -7},     // piece-square bishop d6
    {9, 2},      // piece-square bishop e6
    {0, -4},     // piece-square bishop f6
    {7, 1},      // piece-square bishop g6
    {-16, 0},    // piece-square bishop h6
    {-8, -11},   // piece-square bishop a7
    {-4, 0},     // piece-square bishop b7
    {-5, -2},    // piece-square bishop c7
    {-2, -8},    // piece-square bishop d7
    {-1, -8},    // piece-square bishop e7
    {-5, -2},    // piece-square bishop f7
    {-4, -6},    // piece-square bishop g7
    {-7, -9},    // piece-square bishop h7
    {-10, -12},  // piece-square bishop a8
    {-11, -16},  // piece-square bishop b8
    {-4, -6},    // piece-square bishop c8
    {-2, -1},    // piece-square bishop d8
    {0, -4},     // piece-square bishop e8
    {-4, -4},    // piece-square bishop f8
    {-7, -9},    // piece-square bishop g8
    {-10, -12},  // piece-square bishop h8
    {-11, -12},  // piece-square rook a1
    {4, 1},      // piece-square rook b1
    {3, -10},    // piece-square rook c1
    {21, -21},   // piece-square rook d1
    {-1, -7},    // piece-square rook e1
    {12, -8},    // piece-square rook f1
    {-3, -1},    // piece-square rook g1
    {-20, -5},   // piece-square rook h1
    {2, -1},     // piece-square rook a2
    {-2, -4},    // piece-square rook b2
    {-10, -10},  // piece-square rook c2
    {-12, -18},  // piece-square rook d2
    {7, -12},    // piece-square rook e2
    {-2, -9},    // piece-square rook f2
    {-7, -6},    // piece-square rook g2
    {-10, -5},   // piece-square rook h2
    {-4, 4},     // piece-square rook a3
    {-1, 8},     // piece-square rook b3
    {-4, -1},    // piece-square rook c3
    {8, 5},      // piece-square rook d3
    {-3, -2},    // piece-square rook e3
    {-1, 3},     // piece-square rook f3
    {2, 6},      // piece-square rook g3
    {-6, 1},     // piece-square rook h3
    {6, 6},      // piece-square rook a4
    {7, 9},      // piece-square rook b4
    {-2, -4},    // piece-square rook c4
    {1, 0},      // piece-square rook d4
    {2, -6},     // piece-square rook e4
    {-2, 0},     // piece-square rook f4
    {2, -2},     // piece-square rook g4
    {3, -3},     // piece-square rook h4
    {7, 4},      // piece-square rook a5
    {1, 9},      // piece-square rook b5
    {3, 8},      // piece-square rook c5
    {-1, 0},     // piece-square rook d5
    {5, -4},     // piece-square rook e5
    {-1, -6},    // piece-square rook f5
    {10, 3},     // piece-square rook g5
    {5, 8},      // piece-square rook h5
    {5, 0},      // piece-square rook a6
    {5, 13},     // piece-square rook b6
    {6, 7},      // piece-square rook c6
    {11, 11},    // piece-square rook d6
    {7, 1},      // piece-square rook e6
    {5, -5},     // piece-square rook f6
    {1, 2},      // piece-square rook g6
    {3, 4},      // piece-square rook h6
    {17, 12},    // piece-square rook a7
    {18, 16},    // piece-square rook b7
    {20, 13},    // piece-square rook c7
    {18, 5},     // piece-square rook d7
    {23, 3},     // piece-square rook e7
    {19, 12},    // piece-square rook f7
    {16, 10},    // piece-square rook g7
    {14, 11},    // piece-square rook h7
    {0, 5},      // piece-square rook a8
    {1, 9},      // piece-square rook b8
    {3, 5},      // piece-square rook c8
    {8, 6},      // piece-square rook d8
    {4, -5},     // piece-square rook e8
    {0, 2},      // piece-square rook f8
    {3, 6},      // piece-square rook g8
    {3, 8},      // piece-square rook h8
    {-10, -12},  // piece-square queen a1
    {5, -5},     // piece-square queen b1
    {-7, -2},    // piece-square queen c1
    {4, -6},     // piece-square queen d1
    {3, -2},     // piece-square queen e1
    {-16, -11},  // piece-square queen f1
    {-6, -7},    // piece-square queen g1
    {-8, -10},   // piece-square queen h1
    {-8, -11},   // piece-square queen a2
    {2, -3},     // piece-square queen b2
    {-3, -8},    // piece-square queen c2
    {6, -2},     // piece-square queen d2
    {14, 0},     // piece-square queen e2
    {4, -3},     // piece-square queen f2
    {-8, -8},    // piece-square queen g2
    {-6, -7},    // piece-square queen h2
    {-17, -9},   // piece-square queen a3
    {4, -3},     // piece-square queen b3
    {-11, -3},   // piece-square queen c3
    {-4, 4},     // piece-square queen d3
    {10, 11},    // piece-square queen e3
    {9, 9},      // piece-square queen f3
    {0, -6},     // piece-square queen g3
    {-9, -5},    // piece-square queen h3
    {-21, -3},   // piece-square queen a4
    {-1, 3},     // piece-square queen b4
    {1, 5},      // piece-square queen c4
    {1, 14},     // piece-square queen d4
    {10, 12},    // piece-square queen e4
    {3, 7},      // piece-square queen f4
    {-5, 1},     // piece-square queen g4
    {2, -2},     // piece-square queen h4
    {2, -1},     // piece-square queen a5
    {-13, -2},   // piece-square queen b5
    {6, 8},      // piece-square queen c5
    {14, 15},    // piece-square queen d5
    {0, 8},      // piece-square queen e5
    {6, 10},     // piece-square queen f5
    {16, 5},     // piece-square queen g5
    {-5, 0},     // piece-square queen h5
    {-8, -7},    // piece-square queen a6
    {2, 2},      // piece-square queen b6
    {-1, 7},     // piece-square queen c6
    {-5, 10},    // piece-square queen d6
    {4, 7},      // piece-square queen e6
    {5, 1},      // piece-square queen f6
    {-2, -1},    // piece-square queen g6
    {-10, -4},   // piece-square queen h6
    {-9, -13},   // piece-square queen a7
    {-5, -4},    // piece-square queen b7
    {3, 3},      // piece-square queen c7
    {0, 2},      // piece-square queen d7
    {-1, 3},     // piece-square queen e7
    {-4, -3},    // piece-square queen f7
    {-4, -4},    // piece-square queen g7
    {-1, -7},    // piece-square queen h7
    {-8, -10},   // piece-square queen a8
    {-4, -5},    // piece-square queen b8
    {-1, 1},     // piece-square queen c8
    {-1, -1},    // piece-square queen d8
    {-2, -1},    // piece-square queen e8
    {-4, -4},    // piece-square queen f8
    {-6, -7},    // piece-square queen g8
    {-8, -10},   // piece-square queen h8
    {15, -24},   // piece-square king a1
    {29, -17},   // piece-square king b1
    {-3, -30},   // piece-square king c1
    {-18, -17},  // piece-square king d1
    {-16, -11},  // piece-square king e1
    {-25, -4},   // piece-square king f1
    {7, -24},    // piece-square king g1
    {7, -39},    // piece-square king h1
    {-4, -5},    // piece-square king a2
    {-15, -8},   // piece-square king b2
    {-10, -2},   // piece-square king c2
    {-8, -1},    // piece-square king d2
    {-7, 7},     // piece-square king e2
    {-7, -1},    // piece-square king f2
    {-11, -5},   // piece-square king g2
    {10, -16},   // piece-square king h2
    {-45, -13},  // piece-square king a3
    {-41, 7},    // piece-square king b3
    {-38, 12},   // piece-square king c3
    {-40, 20},   // piece-square king d3
    {-40, 16},   // piece-square king e3
    {-39, 10},   // piece-square king f3
    {-28, 5},    // piece-square king g3
    {-45, -3},   // piece-square king h3
    {-49, -2},   // piece-square king a4
    {-48, 10},   // piece-square king b4
    {-51, 9},    // piece-square king c4
    {-46, 29},   // piece-square king d4
    {-49, 19},   // piece-square king e4
    {-48, 18},   // piece-square king f4
    {-48, 16},   // piece-square king g4
    {-46, 5},    // piece-square king h4
    {-54, 1},    // piece-square king a5
    {-53, 10},   // piece-square king b5
    {-52, 16},   // piece-square king c5
    {-55, 24},   // piece-square king d5
    {-54, 26},   // piece-square king e5
    {-52, 20},   // piece-square king f5
    {-54, 4},    // piece-square king g5
    {-54, 0},    // piece-square king h5
    {-59, -7},   // piece-square king a6
    {-58, 6},    // piece-square king b6
    {-60, 7},    // piece-square king c6
    {-61, 14},   // piece-square king d6
    {-59, 21},   // piece-square king e6
    {-60, 9},    // piece-square king f6
    {-58, 4},    // piece-square king g6
    {-60, -4},   // piece-square king h6
    {-66, -16},  // piece-square king a7
    {-64, -6},   // piece-square king b7
    {-66, 3},    // piece-square king c7
    {-66, 8},    // piece-square king d7
    {-66, 7},    // piece-square king e7
    {-66, 0},    // piece-square king f7
    {-65, -2},   // piece-square king g7
    {-67, -18},  // piece-square king h7
    {-72, -24},  // piece-square king a8
    {-72, -16},  // piece-square king b8
    {-72, -8},   // piece-square king c8
    {-72, 0},    // piece-square king d8
    {-72, 0},    // piece-square king e8
    {-72, -8},   // piece-square king f8
    {-72, -16},  // piece-square king g8
    {-72, -24},  // piece-square king h8
    {9, 0},      // mobility knight
    {6, 0},      // mobility bishop
    {2, 1},      // mobility rook
    {1, 4},      // mobility queen
    {-2, 21},    // passed pawn rank 2
    {7, 16},     // passed pawn rank 3
    {7, 24},     // passed pawn rank 4
    {17, 31},    // passed pawn rank 5
    {36, 67},    // passed pawn rank 6
    {71, 134},   // passed pawn rank 7
    {-21, -15},  // isolated pawn
    {3, -12},    // doubled pawn
    {38, 62},    // bishop pair
    {33, 8},     // rook open file
    {8, 15},     // rook half-open file
    {14, -12},   // king shield
    {-17, 3},    // king attack
    {21, -16},   // mop-up edge
    {3, -47},    // mop-up kings near
    {4, -4},     // tempo
};
static_assert(std::size(FITTED) == WEIGHT_COUNT,
              "these weights were fitted to another evaluation: run orvant-tune again");

constexpr Weights fitted() {
    Weights weights{};
    for (int i = 0; i < WEIGHT_COUNT; ++i) {
        weights[i] = FITTED[i];
    }
    return weights;
}

}  // namespace

const Weights TUNED_WEIGHTS = fitted();

}  // namespace strong::eval
