/*
 * Holds the evaluation's score against the feature vector of the same position, then checks single
 * entries of that vector. FEN strings become search positions, which go to `evaluate`, to
 * `featuresOf` or to both. The score is from the side to move while the features count WHITE less
 * BLACK, so comparing the two needs a sign. The tests of whole scores share one list of positions;
 * those of single terms and of ending scales have tables of their own.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "players/strong/evaluation.h"
#include "players/strong/search_position.h"
#include "tests/test_helpers.h"

// The strong brain's evaluation: linear in its weights (the feature vector a tuner fits gives
// back the same score, under any weights), the same for both sides of a mirrored position, and
// the terms a won ending needs pointing the right way.
namespace {

using namespace strong;

// Uses EXPECT because a function that returns a value cannot use ASSERT. After a failed load the
// test goes on with `s` as it stands, and the failure names the FEN.
SearchPosition positionOf(const std::string& fen) {
    SearchPosition s;
    EXPECT_TRUE(loadPosition(chessPositionFrom(fen), s)) << fen;
    return s;
}

// The position with the colours swapped and the board turned over: every term must come out
// the same for the side to move.
std::string mirroredFen(const std::string& fen) {
    std::istringstream fields(fen);
    std::string placement, side, castling, enPassant, half, full;
    fields >> placement >> side >> castling >> enPassant >> half >> full;
    std::vector<std::string> ranks;
    std::string rank;
    // The added slash closes the last rank, so it is stored by the same branch as the others.
    for (const char c : placement + "/") {
        if (c == '/') {
            // Inserting at the front reverses the ranks: rank 8, read first, ends up last. Files
            // keep their order, as the board is flipped top to bottom and not rotated.
            ranks.insert(ranks.begin(), rank);
            rank.clear();
        } else {
            // Digits are not upper case, and `toupper` gives them back unchanged, so runs of empty
            // squares survive the swap. The casts matter because a negative char is undefined for
            // these functions.
            rank += std::isupper(static_cast<unsigned char>(c))
                        ? static_cast<char>(std::tolower(static_cast<unsigned char>(c)))
                        : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
    }
    std::string turned;
    for (const std::string& r : ranks) {
        turned += (turned.empty() ? "" : "/") + r;
    }
    std::string rights;
    // Letters are swapped in place and not sorted again: \"KQkq\" becomes \"kqKQ\", so the loader
    // has to take the rights in that order.
    for (const char c : castling) {
        rights += c == '-' ? '-'
                  : std::isupper(static_cast<unsigned char>(c))
                      ? static_cast<char>(std::tolower(static_cast<unsigned char>(c)))
                      : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    std::string square = enPassant;
    if (square != "-") {
        // Rank r becomes 9 - r: for f6, '1' + ('8' - '6') is '3', giving f3. The file stays.
        square[1] = static_cast<char>('1' + ('8' - square[1]));
    }
    return turned + " " + (side == "w" ? "b" : "w") + " " + rights + " " + square + " " + half +
           " " + full;
}

// Either side is to move in some of these, so both signs are tried. Rook against bishop and the
// bishops of opposite colours bring in the reduced endgame scale, and the f6 square exercises the
// en passant branch of the mirroring.
const char* const POSITIONS[] = {
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
    "r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N1PN2/PP3PPP/R2QKB1R w KQ - 0 1",
    "8/5k2/3p4/1p1Pp2p/pP2Pp1P/P4P1K/8/8 b - - 0 1",
    "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
    "8/8/8/4k3/8/8/8/KQ6 w - - 0 1",
    "8/8/3k4/8/8/8/8/R6K b - - 0 1",
    "6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1",
    "4k3/PP6/8/8/8/8/6pp/4K3 b - - 0 1",
    "rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3",
    "r2q1rk1/pp3ppp/2n1b3/2pNp3/2P1P3/3P1N2/PP3PPP/R2QKB1R b KQ - 0 1",
    "6k1/8/8/8/8/5ppp/8/6K1 w - - 0 1",
    "4k3/4b3/8/3p4/3P4/8/4B3/4K3 w - - 0 1",
    "4k3/8/8/8/8/8/2b5/R3K3 b - - 0 1",
    "4k3/8/8/3q4/8/4N3/8/3RK3 w - - 0 1",
};

TEST(StrongEvaluation, TheFeatureVectorGivesTheScoreUnderAnyWeights) {
    // Neighbouring weights are shifted by different amounts, so a feature credited to the wrong
    // weight is likely to change the score. The middlegame part moves by -3 to 3 and the endgame
    // part by 2 to -2; weight 0 gets -3 and +2. The pair of shifts repeats only after 35 weights.
    eval::Weights shifted = eval::DEFAULT_WEIGHTS;
    for (int i = 0; i < eval::WEIGHT_COUNT; ++i) {
        shifted[i].mg += i % 7 - 3;
        shifted[i].eg -= i % 5 - 2;
    }
    for (const char* fen : POSITIONS) {
        const SearchPosition s = positionOf(fen);
        const eval::Features features = eval::featuresOf(s);
        const int sign = s.mover == WHITE ? 1 : -1;
        for (const eval::Weights* weights :
             std::vector<const eval::Weights*>{&eval::DEFAULT_WEIGHTS, &shifted}) {
            // The comparison is exact, so both ways must round alike, for BLACK to move as well as
            // for WHITE.
            EXPECT_EQ(eval::evaluate(s, *weights), sign * eval::taperedScore(features, *weights))
                << fen;
        }
        EXPECT_GE(features.phase, 0);
        EXPECT_LE(features.phase, eval::FULL_PHASE);
    }
}

TEST(StrongEvaluation, TheKeptPawnSumsGiveTheScoreOfTheWholeWalk) {
    // Under the tuned weights the pawns' terms come from a table by pawn structure; the first
    // and the later evaluations of a structure, with other pieces about it, must all agree
    // with the feature vector.
    std::vector<std::string> fens(std::begin(POSITIONS), std::end(POSITIONS));
    // This and the next have the same pawns as the second of POSITIONS. Here WHITE's queen is gone
    // and BLACK is to move; in the next only kings and pawns are left. A kept sum that depended on
    // the other pieces would give a wrong score in one of them.
    fens.push_back("r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N4p/PPPBBPPP/R3K2R b KQkq - 0 1");
    fens.push_back("4k3/p1pp1p2/4p1p1/3P4/1p2P3/7p/PPP2PPP/4K3 w - - 0 1");
    // In the second round the structures have all been seen before, so the sums may come from the
    // table even for those that occur only once in the list.
    for (int round = 0; round < 2; ++round) {
        for (const std::string& fen : fens) {
            const SearchPosition s = positionOf(fen);
            const int sign = s.mover == WHITE ? 1 : -1;
            EXPECT_EQ(eval::evaluate(s),
                      sign * eval::taperedScore(eval::featuresOf(s), eval::TUNED_WEIGHTS))
                << fen << " in round " << round;
        }
    }
}

TEST(StrongEvaluation, AMirroredPositionScoresTheSameForItsSideToMove) {
    for (const char* fen : POSITIONS) {
        const std::string mirrored = mirroredFen(fen);
        // No sign is needed: both scores are from the side to move, and mirroring swaps that side
        // together with the colours.
        EXPECT_EQ(eval::evaluate(positionOf(fen)), eval::evaluate(positionOf(mirrored)))
            << fen << " against " << mirrored;
    }
}

TEST(StrongEvaluation, TermsCountWhatTheirNamesSay) {
    struct Case {
        const char* shows;
        const char* fen;
        // An index into the coefficients. Terms kept by rank add the rank less two to their first
        // index, so a pawn on the sixth is + 4.
        int weight;
        int coefficient;  // WHITE's count less BLACK's
    };
    // Several cases come in pairs where a small change turns the term off: the pawn on a6 counts
    // as passed until BLACK has a pawn on b7. The pawns on c3 and c4 give 1 for doubled and 2 for
    // isolated. A king on e8 is three ranks from the centre, 8 - 5.
    const Case cases[] = {
        {"a passed pawn on the sixth rank", "4k3/8/P7/8/8/8/8/4K3 w - - 0 1", eval::PASSED_PAWN + 4,
         1},
        {"a pawn with an enemy pawn ahead on the next file is not passed",
         "4k3/1p6/P7/8/8/8/8/4K3 w - - 0 1", eval::PASSED_PAWN + 4, 0},
        {"doubled pawns count once for the pair", "4k3/8/8/8/2P5/2P5/8/4K3 w - - 0 1",
         eval::DOUBLED_PAWN, 1},
        {"isolated pawns count each", "4k3/8/8/8/2P5/2P5/8/4K3 w - - 0 1", eval::ISOLATED_PAWN, 2},
        {"the bishop pair against one bishop", "2b1k3/8/8/8/8/8/8/2BBK3 w - - 0 1",
         eval::BISHOP_PAIR, 1},
        {"a rook on an open file against one on a half-open file",
         "3rk3/8/8/8/8/8/P7/R3K3 w - - 0 1", eval::ROOK_OPEN_FILE, -1},
        {"the lone king three ranks from the centre, for the side with the rook",
         "4k3/8/8/8/8/8/8/R3K3 w - - 0 1", eval::MOP_UP_EDGE, 3},
        {"no mop-up while the other side has a pawn", "4k3/4p3/8/8/8/8/8/R3K3 w - - 0 1",
         eval::MOP_UP_EDGE, 0},
        {"the king's pawn shield", "6k1/8/8/8/8/8/5PPP/6K1 w - - 0 1", eval::KING_SHIELD, 3},
        {"a knight attacking a rook", "4k3/8/8/3r4/8/4N3/8/4K3 w - - 0 1", eval::MINOR_THREAT, 1},
        {"a rook attacking a queen", "4k3/8/8/3q4/8/8/8/3RK3 w - - 0 1", eval::ROOK_THREAT, 1},
        {"the queen attacked and undefended, the rook defended by its king",
         "4k3/8/8/3q4/8/8/8/3RK3 w - - 0 1", eval::HANGING, 1},
        {"rooks defended by their kings hang neither", "4k3/4r3/8/8/8/8/8/4RK2 w - - 0 1",
         eval::HANGING, 0},
        {"a pawn behind its neighbours with its stop held", "4k3/8/8/2p5/2P1P3/3P4/8/4K3 w - - 0 1",
         eval::BACKWARD_PAWN, 1},
        {"an isolated pawn is not backward as well", "4k3/8/8/2p5/8/3P4/8/4K3 w - - 0 1",
         eval::BACKWARD_PAWN, 0},
        {"a knight on d5 that a pawn defends and none can drive away",
         "4k3/8/8/3N4/2P5/8/8/4K3 w - - 0 1", eval::KNIGHT_OUTPOST, 1},
        {"a knight an enemy pawn can drive away is no outpost",
         "4k3/4p3/8/3N4/2P5/8/8/4K3 w - - 0 1", eval::KNIGHT_OUTPOST, 0},
        {"a bishop outpost for BLACK", "4k3/8/8/1p6/2b5/8/8/4K3 w - - 0 1", eval::BISHOP_OUTPOST,
         -1},
        {"three pawns storming the king", "6k1/8/8/8/8/5ppp/8/6K1 w - - 0 1", eval::KING_STORM, 3},
        {"pawns four ranks from the king do not storm it", "6k1/8/8/5ppp/8/8/8/6K1 w - - 0 1",
         eval::KING_STORM, 0},
        {"a passed pawn free to step", "4k3/8/P7/8/8/8/8/4K3 w - - 0 1", eval::PASSED_FREE + 4, 1},
        {"a passed pawn whose next square the king holds", "1k6/8/P7/8/8/8/8/4K3 w - - 0 1",
         eval::PASSED_FREE + 4, 0},
    };
    for (const Case& c : cases) {
        // Reads the count itself and not a score, so changing the weights' values cannot break
        // these cases.
        EXPECT_EQ(eval::featuresOf(positionOf(c.fen)).coefficient[c.weight], c.coefficient)
            << c.shows << " (" << eval::weightName(c.weight) << ")";
    }
}

TEST(StrongEvaluation, HardEndingsCountLessOfTheEndgameSum) {
    struct Case {
        const char* shows;
        const char* fen;
        int scale;
    };
    // The cases at full scale are near neighbours of the reduced ones: a pawn on h2 lifts rook
    // against bishop from a quarter to the whole, and a knight on f1 does so for opposite bishops.
    // The bishop on e2 stands on a light square, e7 is dark and d7 is light.
    const Case cases[] = {
        {"a rook against a bishop without pawns", "4k3/8/8/8/8/8/2b5/R3K3 w - - 0 1",
         eval::FULL_SCALE / 4},
        {"a rook and a knight against a rook", "4k3/8/8/3r4/8/8/2N5/R3K3 b - - 0 1",
         eval::FULL_SCALE / 4},
        {"a rook against a lone king is won", "4k3/8/8/8/8/8/8/R3K3 w - - 0 1", eval::FULL_SCALE},
        {"a queen against a rook is won", "4k3/8/8/3r4/8/8/8/Q3K3 w - - 0 1", eval::FULL_SCALE},
        {"a rook against a bishop with a pawn", "4k3/8/8/8/8/8/2b4P/R3K3 w - - 0 1",
         eval::FULL_SCALE},
        {"bishops of opposite colours", "4k3/4b3/8/3p4/3P4/8/4B3/4K3 w - - 0 1",
         eval::FULL_SCALE / 2},
        {"bishops of the same colour", "4k3/3b4/8/3p4/3P4/8/4B3/4K3 w - - 0 1", eval::FULL_SCALE},
        {"opposite bishops with a knight beside", "4k3/4b3/8/3p4/3P4/8/4B3/4KN2 w - - 0 1",
         eval::FULL_SCALE},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(eval::featuresOf(positionOf(c.fen)).endgameScale, c.scale) << c.shows;
    }
    // The scale halves a pawn's edge between opposite bishops against the same with a knight
    // each, where it is kept whole.
    const int oppositeBishops = eval::evaluate(positionOf("4k3/4b3/8/8/3P4/8/4B3/4K3 w - - 0 1"));
    // The edge must be positive first: if it were zero or below, scoring less than the knights
    // would not show a pawn's advantage being scaled down.
    EXPECT_GT(oppositeBishops, 0);
    EXPECT_LT(oppositeBishops, eval::evaluate(positionOf("4k3/4n3/8/8/3P4/8/4N3/4K3 w - - 0 1")));
}

TEST(StrongEvaluation, EveryWeightHasAName) {
    for (int i = 0; i < eval::WEIGHT_COUNT; ++i) {
        EXPECT_FALSE(eval::weightName(i).empty()) << i;
    }
    EXPECT_EQ(eval::weightName(eval::MATERIAL + 1), "material knight");
    // Squares count from a1 along the ranks, so e4 is 3 * 8 + 4 = 28 within the first piece's
    // table, the pawn's.
    EXPECT_EQ(eval::weightName(eval::PIECE_SQUARE + 28), "piece-square pawn e4");
    EXPECT_EQ(eval::weightName(eval::TEMPO), "tempo");
    EXPECT_EQ(eval::weightName(eval::PASSED_FREE + 5), "free passed pawn rank 7");
    EXPECT_EQ(eval::weightName(eval::KING_STORM), "king pawn storm");
    std::set<std::string> names;
    for (int i = 0; i < eval::WEIGHT_COUNT; ++i) {
        // `insert` reports false for a name already in the set, so two weights sharing a name fail
        // here.
        EXPECT_TRUE(names.insert(eval::weightName(i)).second) << eval::weightName(i);
    }
}

}  // namespace
