#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "players/strong/evaluation.h"

// The terms of the strong brain's evaluation, walked once by `collect` for the evaluation
// and for its feature vector. A header of its own so that the evaluation can be compiled for
// the processor's bit-count instruction beside the portable build, as the counts of the
// minimax's last ply are.
namespace strong::eval::terms {

using namespace bitboards;
using compact::BISHOP_KIND;
using compact::KING_KIND;
using compact::KNIGHT_KIND;
using compact::PAWN_KIND;
using compact::QUEEN_KIND;
using compact::ROOK_KIND;

inline constexpr int PHASE_OF_KIND[7] = {0, 0, 1, 1, 2, 4, 0};

// Files from the nearer centre file, 0 to 3, and the same for ranks.
constexpr int centreDistance(int square) {
    const int file = square % 8;
    const int rank = square / 8;
    return (file < 4 ? 3 - file : file - 4) + (rank < 4 ? 3 - rank : rank - 4);
}

// WHITE's squares as they are, BLACK's mirrored onto WHITE's side.
constexpr int relative(int side, int square) {
    return side == WHITE ? square : square ^ 56;
}

// Steps a king needs between two squares.
inline int kingDistance(int a, int b) {
    return std::max(std::abs(a % 8 - b % 8), std::abs(a / 8 - b / 8));
}

inline Bitboard fileOf(int square) {
    return FILE_A << (square % 8);
}

inline Bitboard adjacentFiles(int square) {
    const int file = square % 8;
    return (file > 0 ? FILE_A << (file - 1) : 0) | (file < 7 ? FILE_A << (file + 1) : 0);
}

// The ranks beyond a square's, as seen from `side`.
inline Bitboard ranksAhead(int side, int square) {
    const int rank = square / 8;
    if (side == WHITE) {
        return rank == 7 ? 0 : ~Bitboard{0} << (8 * (rank + 1));
    }
    return rank == 0 ? 0 : (Bitboard{1} << (8 * rank)) - 1;
}

inline Bitboard pawnAttacks(int side, Bitboard pawns) {
    return side == WHITE ? ((pawns & ~FILE_A) << 7) | ((pawns & ~FILE_H) << 9)
                         : ((pawns & ~FILE_A) >> 9) | ((pawns & ~FILE_H) >> 7);
}

// The passed pawns of each side (indexed by side).
struct Passers {
    Bitboard of[3] = {};
};

// The terms of the pawns alone (their material and squares, passed, connected, isolated,
// backward and doubled pawns), which depend on nothing but the two sides' pawns, so that the
// search can keep their sum for each pawn structure it meets.
template <typename Add>
[[gnu::always_inline]] inline Passers collectPawns(Bitboard whitePawns, Bitboard blackPawns,
                                                   Add&& add) {
    Passers passers;
    for (const int side : {WHITE, BLACK}) {
        const int sign = side == WHITE ? 1 : -1;
        const Bitboard ownPawns = side == WHITE ? whitePawns : blackPawns;
        const Bitboard enemyPawns = side == WHITE ? blackPawns : whitePawns;
        const Bitboard ownPawnCover = pawnAttacks(side, ownPawns);
        const Bitboard enemyPawnCover = pawnAttacks(opponentOf(side), enemyPawns);
        for (Bitboard set = ownPawns; set != 0; set &= set - 1) {
            const int square = lowest(set);
            add(MATERIAL + PAWN_KIND - 1, sign);
            add(PIECE_SQUARE + (PAWN_KIND - 1) * 64 + relative(side, square), sign);
            const Bitboard beyond = ranksAhead(side, square);
            const Bitboard ahead = fileOf(square) & beyond;
            const Bitboard span = (fileOf(square) | adjacentFiles(square)) & beyond;
            if ((span & enemyPawns) == 0) {
                passers.of[side] |= bit(square);
                add(PASSED_PAWN + relative(side, square) / 8 - 1, sign);
            }
            const Bitboard beside = adjacentFiles(square) & (0xFFull << (square / 8 * 8));
            if (((ownPawnCover & bit(square)) | (beside & ownPawns)) != 0) {
                add(CONNECTED_PAWN, sign);
            }
            if ((adjacentFiles(square) & ownPawns) == 0) {
                add(ISOLATED_PAWN, sign);
            } else if ((adjacentFiles(square) & ~beyond & ownPawns) == 0 &&
                       (enemyPawnCover & bit(side == WHITE ? square + 8 : square - 8)) != 0) {
                // No neighbour can come up beside it, and it cannot step up to them.
                add(BACKWARD_PAWN, sign);
            }
            if ((ahead & ownPawns) != 0) {
                add(DOUBLED_PAWN, sign);
            }
        }
    }
    return passers;
}

// Hands every coefficient to `add(index, amount)`, from WHITE's side; evaluate and
// featuresOf both walk the position through this one function, so they cannot disagree
// about what a term counts. `pawns(whitePawns, blackPawns)` adds the pawns' own terms (as
// collectPawns does, or their kept sum) and gives the passed pawns.
template <typename Add, typename Pawns>
[[gnu::always_inline]] inline void collect(const SearchPosition& s, Add&& add, Pawns&& pawns) {
    const auto& b = s.p.b;
    const Bitboard all = compact::occupied(b);
    int count[3][7] = {};
    // What each side attacks, gathered on the way for the threats and the passed pawns' paths
    // weighed after both sides are walked.
    Bitboard attacked[3] = {};
    Bitboard byMinor[3] = {};
    Bitboard byRook[3] = {};
    const Passers passers = pawns(piecesOf(s, WHITE, PAWN_KIND), piecesOf(s, BLACK, PAWN_KIND));
    for (const int side : {WHITE, BLACK}) {
        const int sign = side == WHITE ? 1 : -1;
        const int enemy = opponentOf(side);
        const Bitboard own = b.side[side];
        const Bitboard ownPawns = piecesOf(s, side, PAWN_KIND);
        const Bitboard enemyPawns = piecesOf(s, enemy, PAWN_KIND);
        const Bitboard enemyPawnCover = pawnAttacks(enemy, enemyPawns);
        const int enemyKing = lowest(piecesOf(s, enemy, KING_KIND));
        const Bitboard enemyKingZone = tables.king[enemyKing] | bit(enemyKing);
        const Bitboard mobilityArea = ~own & ~enemyPawnCover;
        const Bitboard ownPawnCover = pawnAttacks(side, ownPawns);
        const int ownKing = lowest(piecesOf(s, side, KING_KIND));
        attacked[side] = ownPawnCover | tables.king[ownKing];
        add(PAWN_THREAT,
            sign * popCount(ownPawnCover & b.side[enemy] & ~enemyPawns & ~b.kind[KING_KIND]));
        int kingAttacks = 0;
        int attackUnits = 0;
        int attackers = 0;
        count[side][PAWN_KIND] = popCount(ownPawns);
        for (Bitboard set = own & ~ownPawns; set != 0; set &= set - 1) {
            const int square = lowest(set);
            const int kind = b.kindAt[square];
            ++count[side][kind];
            if (kind != KING_KIND) {
                add(MATERIAL + kind - 1, sign);
            }
            add(PIECE_SQUARE + (kind - 1) * 64 + relative(side, square), sign);
            Bitboard attacks = 0;
            switch (kind) {
                case KNIGHT_KIND:
                case BISHOP_KIND: {
                    attacks =
                        kind == KNIGHT_KIND ? tables.knight[square] : bishopAttacks(square, all);
                    byMinor[side] |= attacks;
                    // A minor piece the enemy pawns can never drive away, with a pawn behind it.
                    const int rank = relative(side, square) / 8;
                    if (rank >= 3 && rank <= 5 && (ownPawnCover & bit(square)) != 0 &&
                        (adjacentFiles(square) & ranksAhead(side, square) & enemyPawns) == 0) {
                        add(kind == KNIGHT_KIND ? KNIGHT_OUTPOST : BISHOP_OUTPOST, sign);
                    }
                    break;
                }
                case ROOK_KIND: {
                    attacks = rookAttacks(square, all);
                    byRook[side] |= attacks;
                    const Bitboard file = fileOf(square);
                    if ((file & ownPawns) == 0) {
                        add((file & enemyPawns) == 0 ? ROOK_OPEN_FILE : ROOK_HALF_OPEN_FILE, sign);
                    }
                    break;
                }
                case QUEEN_KIND:
                    attacks = bishopAttacks(square, all) | rookAttacks(square, all);
                    break;
                default:
                    break;
            }
            attacked[side] |= attacks;
            if (kind >= KNIGHT_KIND && kind <= QUEEN_KIND) {
                add(MOBILITY + kind - KNIGHT_KIND, sign * popCount(attacks & mobilityArea));
                const int hits = popCount(attacks & enemyKingZone);
                kingAttacks += hits;
                constexpr int UNITS[7] = {0, 0, 2, 2, 3, 5, 0};
                attackUnits += UNITS[kind] * hits;
                attackers += hits > 0 ? 1 : 0;
            }
        }
        // Attacks near the enemy king count against the enemy, so from this side's view.
        add(KING_ATTACK, -sign * kingAttacks);
        // Several pieces at the king are worse than their sum: the danger grows as a square.
        add(KING_DANGER, attackers >= 2 ? sign * attackUnits * attackUnits / 16 : 0);
        const int king = lowest(piecesOf(s, side, KING_KIND));
        const Bitboard files = fileOf(king) | adjacentFiles(king);
        const int kingRank = relative(side, king) / 8;
        Bitboard shelterRanks = 0;
        for (int step = 1; step <= 2 && kingRank + step < 8; ++step) {
            const int rank = side == WHITE ? kingRank + step : 7 - (kingRank + step);
            shelterRanks |= 0xFFull << (8 * rank);
        }
        add(KING_SHIELD, sign * popCount(files & shelterRanks & ownPawns));
        int openFiles = 0;
        for (int file = std::max(king % 8 - 1, 0); file <= std::min(king % 8 + 1, 7); ++file) {
            openFiles += (ownPawns & (FILE_A << file)) == 0 ? 1 : 0;
        }
        add(KING_OPEN_FILE, sign * openFiles);
        Bitboard stormRanks = 0;
        for (int step = 1; step <= 3 && kingRank + step < 8; ++step) {
            const int rank = side == WHITE ? kingRank + step : 7 - (kingRank + step);
            stormRanks |= 0xFFull << (8 * rank);
        }
        add(KING_STORM, sign * popCount(files & stormRanks & enemyPawns));
        if (count[side][BISHOP_KIND] >= 2) {
            add(BISHOP_PAIR, sign);
        }
    }
    for (const int side : {WHITE, BLACK}) {
        const int sign = side == WHITE ? 1 : -1;
        const int enemy = opponentOf(side);
        const Bitboard enemyPieces = b.side[enemy] & ~b.kind[PAWN_KIND] & ~b.kind[KING_KIND];
        add(MINOR_THREAT, sign * popCount(byMinor[side] & enemyPieces &
                                          (b.kind[ROOK_KIND] | b.kind[QUEEN_KIND])));
        add(ROOK_THREAT, sign * popCount(byRook[side] & enemyPieces & b.kind[QUEEN_KIND]));
        add(HANGING, sign * popCount(attacked[side] & enemyPieces & ~attacked[enemy]));
        const int ownKing = lowest(piecesOf(s, side, KING_KIND));
        const int enemyKing = lowest(piecesOf(s, enemy, KING_KIND));
        for (Bitboard set = passers.of[side]; set != 0; set &= set - 1) {
            const int square = lowest(set);
            const int stopSquare = side == WHITE ? square + 8 : square - 8;
            // In the endgame the kings decide a passed pawn: the defender's must reach the
            // square ahead of it before the attacker's can shield it.
            add(PASSER_KINGS,
                sign * (kingDistance(enemyKing, stopSquare) - kingDistance(ownKing, stopSquare)));
            // A passed pawn whose next square is empty and not held by the enemy can go on.
            if ((bit(stopSquare) & (all | attacked[enemy])) == 0) {
                add(PASSED_FREE + relative(side, square) / 8 - 1, sign);
            }
        }
    }
    // A side with only its king left, against mating material and no pawns at all: drive its
    // king to the edge and bring the other king near, which the search alone sees too late.
    for (const int loser : {WHITE, BLACK}) {
        const int winner = opponentOf(loser);
        const bool bare = b.side[loser] == piecesOf(s, loser, KING_KIND);
        const bool mating = count[winner][QUEEN_KIND] + count[winner][ROOK_KIND] > 0 ||
                            (count[winner][BISHOP_KIND] > 0 &&
                             count[winner][BISHOP_KIND] + count[winner][KNIGHT_KIND] >= 2);
        if (bare && mating && count[winner][PAWN_KIND] == 0) {
            const int sign = winner == WHITE ? 1 : -1;
            const int lone = lowest(piecesOf(s, loser, KING_KIND));
            const int other = lowest(piecesOf(s, winner, KING_KIND));
            const int apart = std::abs(lone % 8 - other % 8) + std::abs(lone / 8 - other / 8);
            add(MOP_UP_EDGE, sign * centreDistance(lone));
            add(MOP_UP_NEAR, sign * (14 - apart));
        }
    }
    add(TEMPO, s.mover == WHITE ? 1 : -1);
}

inline int phaseOf(const SearchPosition& s) {
    int phase = 0;
    for (int kind = KNIGHT_KIND; kind <= QUEEN_KIND; ++kind) {
        phase += PHASE_OF_KIND[kind] * popCount(s.p.b.kind[kind]);
    }
    return phase < FULL_PHASE ? phase : FULL_PHASE;
}

// Endings without pawns where the side ahead is up by no more than a minor piece (a rook
// against a minor, a rook and a minor against a rook) are hardly ever won, and bishops of
// opposite colours alone draw many endings a pawn or two up: the endgame sum counts less.
inline int endgameScaleOf(const SearchPosition& s) {
    const auto& b = s.p.b;
    int units[3] = {};
    for (const int side : {WHITE, BLACK}) {
        const Bitboard own = b.side[side];
        units[side] = 3 * popCount(own & (b.kind[KNIGHT_KIND] | b.kind[BISHOP_KIND])) +
                      5 * popCount(own & b.kind[ROOK_KIND]) +
                      9 * popCount(own & b.kind[QUEEN_KIND]);
    }
    if (b.kind[PAWN_KIND] == 0 && std::abs(units[WHITE] - units[BLACK]) <= 3) {
        return FULL_SCALE / 4;
    }
    const Bitboard bishops = b.kind[BISHOP_KIND];
    constexpr Bitboard DARK = 0xAA55AA55AA55AA55ull;
    if (units[WHITE] == 3 && units[BLACK] == 3 && popCount(bishops) == 2 &&
        popCount(bishops & DARK) == 1 && (bishops & b.side[WHITE]) != 0 &&
        (bishops & b.side[BLACK]) != 0) {
        return FULL_SCALE / 2;
    }
    return FULL_SCALE;
}

inline int blend(int mg, int eg, int phase, int endgameScale) {
    return (mg * phase + eg * endgameScale / FULL_SCALE * (FULL_PHASE - phase)) / FULL_PHASE;
}

// A weight pair in one word, the middlegame weight times 2^32 plus the endgame weight, so that
// a term's two products are one multiplication. Every sum of the evaluation stays far inside
// 32 bits each way, so the two halves of a sum of such words come apart exactly.
using PackedWeights = std::array<std::int64_t, WEIGHT_COUNT>;

constexpr std::int64_t HALF = std::int64_t{1} << 32;

inline int endgameOf(std::int64_t sum) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(sum));
}

inline int middlegameOf(std::int64_t sum) {
    return static_cast<int>((sum - endgameOf(sum)) / HALF);
}

inline const PackedWeights& packedTunedWeights() {
    static const PackedWeights packed = [] {
        PackedWeights words{};
        for (int index = 0; index < WEIGHT_COUNT; ++index) {
            words[index] = TUNED_WEIGHTS[index].mg * HALF + TUNED_WEIGHTS[index].eg;
        }
        return words;
    }();
    return packed;
}

// The sums of the pawns' own terms under the tuned weights (packed), by pawn structure: a
// game's structures change seldom, so most evaluations find theirs here. One table a thread, as
// the search's threads each evaluate on their own; the key is the pawns themselves, so an
// entry found is never another structure's.
struct PawnEntry {
    Bitboard white = 0;
    Bitboard black = 0;
    std::int64_t sum = 0;
    Passers passers;
    bool filled = false;
};

inline constexpr int PAWN_TABLE_BITS = 12;

inline PawnEntry& pawnEntryFor(Bitboard white, Bitboard black) {
    thread_local std::vector<PawnEntry> table(std::size_t{1} << PAWN_TABLE_BITS);
    return table[pawnKey(white, black) >> (64 - PAWN_TABLE_BITS)];
}

// The evaluation from the side to move, always inlined so that each build of it counts bits
// with its own instructions.
[[gnu::always_inline]] inline int scoreFor(const SearchPosition& position, const Weights& weights) {
    int mg = 0;
    int eg = 0;
    if (&weights == &TUNED_WEIGHTS) {
        const PackedWeights& packed = packedTunedWeights();
        std::int64_t sum = 0;
        const auto add = [&](int index, int amount) { sum += packed[index] * amount; };
        collect(position, add, [&](Bitboard white, Bitboard black) {
            PawnEntry& entry = pawnEntryFor(white, black);
            if (!entry.filled || entry.white != white || entry.black != black) {
                entry.sum = 0;
                entry.passers = collectPawns(white, black, [&](int index, int amount) {
                    entry.sum += packed[index] * amount;
                });
                entry.white = white;
                entry.black = black;
                entry.filled = true;
            }
            sum += entry.sum;
            return entry.passers;
        });
        mg = middlegameOf(sum);
        eg = endgameOf(sum);
    } else {
        const auto add = [&](int index, int amount) {
            mg += weights[index].mg * amount;
            eg += weights[index].eg * amount;
        };
        collect(position, add,
                [&](Bitboard white, Bitboard black) { return collectPawns(white, black, add); });
    }
    const int score = blend(mg, eg, phaseOf(position), endgameScaleOf(position));
    return position.mover == WHITE ? score : -score;
}

}  // namespace strong::eval::terms
