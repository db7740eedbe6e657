/*
 * Checks the weight tuner: positions from seeded random games are labelled with the results known
 * weights would give, and the fit has to find its way back to those weights or their predictions.
 * The model's gradient, score and scale are tested on their own, then the weights file, the
 * reading of labelled positions, the naming of held weights and the split of games. Parameters is
 * a flat list with two entries a weight, the middlegame half of weight w at 2 * w and the endgame
 * half at 2 * w + 1, and the tests index it that way.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "rules/chess/position.h"
#include "tests/test_helpers.h"
#include "tools/tuner/adam_fit.h"
#include "tools/tuner/game_split.h"
#include "tools/tuner/held_weights.h"
#include "tools/tuner/labelled_positions.h"
#include "tools/tuner/texel_model.h"
#include "tools/tuner/weights_source.h"

namespace {

using namespace tuner;
using strong::eval::MATERIAL;
using strong::eval::WEIGHT_COUNT;
using strong::eval::Weights;

// Positions of seeded random games from the start: random play trades at random, so the sides'
// material differs in every way the fits below need.
std::vector<strong::eval::Features> randomPositions(int count, unsigned seed) {
    // One generator serves every game, so the count and the seed together fix the whole list; a
    // change to either the draws or their order gives other positions to each test that uses it.
    std::mt19937 random(seed);
    std::vector<strong::eval::Features> positions;
    while (static_cast<int>(positions.size()) < count) {
        strong::SearchPosition s;
        strong::loadPosition(chess::initialPosition(), s);
        // The wide range of lengths mixes full boards with bare endings, so that both the
        // middlegame and the endgame halves of the weights have positions that bear on them.
        const int plies = std::uniform_int_distribution<int>(4, 300)(random);
        for (int ply = 0; ply < plies; ++ply) {
            strong::MoveList moves;
            strong::generateLegal(s, moves);
            // Mate or stalemate ends the game early and its last position is kept. The check must
            // come before the draw below, whose range would otherwise run from 0 to -1.
            if (moves.count == 0) {
                break;
            }
            s = strong::afterMove(
                s, moves.moves[std::uniform_int_distribution<int>(0, moves.count - 1)(random)]);
        }
        // Only the last position of a game is taken, so no two entries are neighbours from the
        // same game.
        positions.push_back(strong::eval::featuresOf(s));
    }
    return positions;
}

// The positions labelled by `truth`: with the expected result of sigmoid(k * score) itself,
// or with a win or a loss drawn with that chance, `copies` times over.
TuningSet labelled(const std::vector<strong::eval::Features>& positions, const Weights& truth,
                   double k, bool drawn, unsigned seed, int copies = 1) {
    // scoreOf reads its features out of a TuningSet, so the positions go into one first; the
    // result 0 is a filler that the score does not depend on.
    TuningSet unlabelled;
    for (const auto& features : positions) {
        unlabelled.add(features, 0);
    }
    const Parameters parameters = parametersOf(truth);
    std::mt19937 random(seed);
    TuningSet set;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        // The chance comes from the same sigmoid and scale that the fit is given, so with exact
        // labels the true weights leave no error beyond rounding.
        const double expected = sigmoid(k * scoreOf(unlabelled, i, parameters));
        for (int copy = 0; copy < copies; ++copy) {
            // A drawn label is a win when the uniform number falls below the expectation: at 0.7
            // about seven copies in ten become 1.0 and the rest 0.0. No draws are made, yet the
            // mean still tends to the expectation. With exact labels the generator is not touched
            // and the seed has no effect.
            const double result =
                drawn
                    ? (std::uniform_real_distribution<double>(0, 1)(random) < expected ? 1.0 : 0.0)
                    : expected;
            set.add(positions[i], result);
        }
    }
    return set;
}

// The braces zero each weight that is not material, so the labels made from these weights depend
// on the material alone, and a fit that holds the others at zero can match them.
Weights materialOnly(const int (&mg)[5], const int (&eg)[5]) {
    Weights weights{};
    for (int kind = 0; kind < 5; ++kind) {
        weights[MATERIAL + kind] = {mg[kind], eg[kind]};
    }
    return weights;
}

// Starts with everything held and frees the ten entries from 2 * MATERIAL on, which are the
// middlegame and endgame halves of five piece kinds. A true entry means that the fit must leave
// that parameter as it is.
std::vector<bool> allButMaterialHeld() {
    std::vector<bool> held(PARAMETER_COUNT, true);
    for (int p = 2 * MATERIAL; p < 2 * (MATERIAL + 5); ++p) {
        held[p] = false;
    }
    return held;
}

// The scale from score to sigmoid argument, used both to make the labels and to fit them: a score
// of 100 becomes 0.8. Were the two to differ, the fit would answer with weights stretched by their
// ratio.
constexpr double K = 0.008;

// Fits the ten material values to labels made from known ones. Each row shares the positions and
// the starting values, so the results alone can lead the fit to a different answer.
TEST(TunerFit, RecoversTheMaterialValuesThatMadeTheResults) {
    struct Case {
        const char* shows;
        int mg[5];
        int eg[5];
        int drawn;      // 0: each result its expectation; else that many wins or losses drawn
        // Relative, so large values get more room: 0.03 allows 27 on a queen of 900 but 1.8 on a
        // pawn of 60. The drawn results carry noise and get 0.15.
        double within;  // the share of each true value the fit may be off by
    };
    const Case cases[] = {
        {"classical values, exact expectations",
         {100, 300, 320, 500, 900},
         {100, 300, 320, 500, 900},
         0,
         0.03},
        {"a knight worth more than a bishop and a rook",
         {100, 550, 250, 400, 1000},
         {100, 550, 250, 400, 1000},
         0,
         0.03},
        {"endgame values apart from the middlegame's",
         {60, 320, 330, 450, 900},
         {160, 280, 300, 600, 1000},
         0,
         0.03},
        {"results drawn as wins and losses, eight to a position",
         {100, 300, 450, 600, 1100},
         {100, 300, 450, 600, 1100},
         8,
         0.15},
    };
    const std::vector<strong::eval::Features> positions = randomPositions(3000, 11);
    for (const Case& c : cases) {
        const Weights truth = materialOnly(c.mg, c.eg);
        // Exact labels need one copy of each position. Drawn ones take eight, which makes 24000
        // entries out of 3000 positions and averages out part of the noise.
        const TuningSet training =
            labelled(positions, truth, K, c.drawn > 0, 5, c.drawn > 0 ? c.drawn : 1);
        FitSettings settings;
        settings.iterations = 1500;
        settings.learningRate = 5;
        settings.reportEvery = 0;
        settings.threads = 1;
        settings.held = allButMaterialHeld();
        // All kinds start at 200, so the order checked at the end cannot come from the start. The
        // weights that are held start at zero, as they are in the truth.
        Parameters fitted =
            parametersOf(materialOnly({200, 200, 200, 200, 200}, {200, 200, 200, 200, 200}));
        // The last list passed in is both the start and the answer. The validation set is empty
        // and reports are off, so the callback has nothing to do.
        fitWeights(training, TuningSet{}, K, settings, fitted, [](const FitProgress&) {});
        for (int kind = 0; kind < 5; ++kind) {
            const double mg = fitted[2 * (MATERIAL + kind)];
            const double eg = fitted[2 * (MATERIAL + kind) + 1];
            EXPECT_NEAR(mg, c.mg[kind], c.within * c.mg[kind])
                << c.shows << ": " << strong::eval::weightName(MATERIAL + kind);
            EXPECT_NEAR(eg, c.eg[kind], c.within * c.eg[kind])
                << c.shows << ": " << strong::eval::weightName(MATERIAL + kind);
        }
        // The order of the pieces comes out as the truth has it.
        for (int a = 0; a < 5; ++a) {
            for (int b = 0; b < 5; ++b) {
                // Pairs within 50 of each other are left out, since the tolerance could swap them:
                // a knight of 300 and a bishop of 320 are not compared, a bishop of 320 and a rook
                // of 500 are.
                if (c.mg[a] + 50 < c.mg[b]) {
                    EXPECT_LT(fitted[2 * (MATERIAL + a)], fitted[2 * (MATERIAL + b)]) << c.shows;
                }
            }
        }
    }
}

// With nothing held, the test asks for the truth's predictions on positions the fit has not seen,
// rather than for the same number in each weight. Weights that seldom occur may end up far from
// the truth and still do little harm to the scores.
TEST(TunerFit, EveryWeightFreeFromZeroPredictsAsTheTruthDoes) {
    const std::vector<strong::eval::Features> positions = randomPositions(4000, 23);
    // Another seed gives other games, so the validation error measures more than how well the
    // training positions were learnt.
    const std::vector<strong::eval::Features> unseen = randomPositions(500, 29);
    const Weights& truth = strong::eval::DEFAULT_WEIGHTS;
    const TuningSet training = labelled(positions, truth, K, false, 1);
    const TuningSet validation = labelled(unseen, truth, K, false, 1);
    FitSettings settings;
    settings.iterations = 1500;
    settings.learningRate = 3;
    settings.reportEvery = 500;
    settings.threads = 1;
    // Zero everywhere gives the fit no hint of the truth.
    Parameters fitted(PARAMETER_COUNT, 0.0);
    std::vector<FitProgress> reports;
    fitWeights(training, validation, K, settings, fitted,
               [&](const FitProgress& progress) { reports.push_back(progress); });
    ASSERT_EQ(reports.size(), 4u);  // iterations 0, 500, 1000 and the end
    EXPECT_EQ(reports.back().iteration, 1500);
    // The first report is from iteration 0 and so gives the error of the zero weights; the last
    // must be below a twentieth of it, on the training positions here and on the unseen ones next.
    EXPECT_LT(reports.back().trainingError, reports.front().trainingError / 20);
    EXPECT_LT(reports.back().validationError, reports.front().validationError / 20);
    // The order of the positions by score is the truth's.
    const Parameters truthParameters = parametersOf(truth);
    // Sums for the cosine between the two lists of scores. The means are not taken off, so a
    // constant shift of the scores would lower it, whereas a common factor would not.
    double both = 0, fittedSquares = 0, truthSquares = 0;
    for (std::size_t i = 0; i < validation.size(); ++i) {
        const double a = scoreOf(validation, i, fitted);
        const double b = scoreOf(validation, i, truthParameters);
        both += a * b;
        fittedSquares += a * a;
        truthSquares += b * b;
    }
    // 1 would mean that the fitted scores are the true ones times a positive factor.
    EXPECT_GT(both / std::sqrt(fittedSquares * truthSquares), 0.98);
}

// Checks both sides of the hold: a held parameter keeps its exact value, and each free one moves.
// Without the second, a fit that did nothing would pass.
TEST(TunerFit, HeldWeightsStayWhereTheyStart) {
    const std::vector<strong::eval::Features> positions = randomPositions(500, 3);
    const TuningSet training = labelled(
        positions, materialOnly({100, 300, 300, 500, 900}, {100, 300, 300, 500, 900}), K, false, 1);
    FitSettings settings;
    settings.iterations = 200;
    settings.reportEvery = 0;
    settings.held = allButMaterialHeld();
    // Takes one more parameter out of the ten that are free, which leaves the nine counted at the
    // end.
    settings.held[2 * MATERIAL] = true;  // the pawn's middlegame value fixes the scale
    Parameters fitted = parametersOf(strong::eval::DEFAULT_WEIGHTS);
    // The labels were made with 100 here, so the results pull this value away from 123, and a hold
    // that leaked would show.
    fitted[2 * MATERIAL] = 123;
    // Copied before the fit, which overwrites the list it is given.
    const Parameters start = fitted;
    fitWeights(training, TuningSet{}, K, settings, fitted, [](const FitProgress&) {});
    int moved = 0;
    for (int p = 0; p < PARAMETER_COUNT; ++p) {
        if (settings.held[p]) {
            // Compared exactly, since even a tiny step would mean that the hold had not been kept.
            EXPECT_EQ(fitted[p], start[p]) << p;
        } else {
            moved += fitted[p] != start[p];
        }
    }
    EXPECT_EQ(moved, 9);
}

// Compares the computed gradient with a slope measured from the error itself, and checks that the
// number of threads makes no difference. The error has two routes, with and without the gradient,
// and both must agree.
TEST(TunerModel, TheGradientIsTheErrorsSlope) {
    const TuningSet set =
        labelled(randomPositions(300, 7), strong::eval::DEFAULT_WEIGHTS, K, true, 2);
    Parameters parameters = parametersOf(strong::eval::DEFAULT_WEIGHTS);
    // Off the truth, so that the slope is not zero.
    for (int p = 0; p < PARAMETER_COUNT; ++p) {
        parameters[p] *= 0.7;
    }
    std::vector<double> gradient;
    // The single-threaded run is the reference for the others.
    const double error = errorWithGradient(set, parameters, K, 1, gradient);
    std::vector<double> threaded;
    // Threads may add the same terms in another order, which changes the last digits of a floating
    // sum; hence a tolerance and not equality.
    EXPECT_NEAR(errorWithGradient(set, parameters, K, 5, threaded), error, 1e-12);
    EXPECT_NEAR(meanSquaredError(set, parameters, K, 3), error, 1e-12);
    // Counted for each weight, not for each parameter, so it is read at p / 2.
    const std::vector<std::size_t> seen = occurrences(set);
    int compared = 0;
    // The step of 7 keeps the run short, and being odd it lands on middlegame and endgame halves
    // in turn: 0, 7, 14, 21.
    for (int p = 0; p < PARAMETER_COUNT; p += 7) {
        EXPECT_NEAR(threaded[p], gradient[p], 1e-12) << strong::eval::weightName(p / 2);
        // A weight that no position uses cannot change the error, so its gradient must be exactly
        // 0 and there is no slope worth measuring.
        if (seen[p / 2] == 0) {
            EXPECT_EQ(gradient[p], 0) << strong::eval::weightName(p / 2);
            continue;
        }
        const double step = 0.01;
        Parameters up = parameters;
        Parameters down = parameters;
        up[p] += step;
        down[p] -= step;
        // The central difference: the error a step above less the error a step below, over the
        // 0.02 between them. The first-order error of a one-sided step cancels, so what is left
        // shrinks with the square of the step.
        const double slope =
            (meanSquaredError(set, up, K, 1) - meanSquaredError(set, down, K, 1)) / (2 * step);
        // The fixed part covers slopes so near zero that rounding in the difference outweighs
        // them; the other part allows one in ten thousand of the slope.
        EXPECT_NEAR(gradient[p], slope, 1e-9 + 1e-4 * std::abs(slope))
            << strong::eval::weightName(p / 2) << (p % 2 == 0 ? " mg" : " eg");
        ++compared;
    }
    // Guards against a pass with hardly anything compared, should most of the sampled weights not
    // occur in the positions.
    EXPECT_GT(compared, 30);
}

// The model has to apply the same endgame scale as the engine. The endings are a rook against a
// bishop without pawns, bishops on opposite colours with a pawn each, and the same without Black's
// bishop.
TEST(TunerModel, TheScoreIsTheEvaluationsWithItsEndgameScale) {
    // Endings whose endgame sum counts a quarter, a half and all of it.
    const char* const fens[] = {
        "4k3/8/8/8/8/8/2b5/R3K3 w - - 0 1",
        "4k3/4b3/8/3p4/3P4/8/4B3/4K3 w - - 0 1",
        "4k3/8/8/3p4/3P4/8/4B3/4K3 w - - 0 1",
    };
    const Parameters parameters = parametersOf(strong::eval::DEFAULT_WEIGHTS);
    for (const char* fen : fens) {
        strong::SearchPosition s;
        ASSERT_TRUE(strong::loadPosition(chessPositionFrom(fen), s)) << fen;
        const strong::eval::Features features = strong::eval::featuresOf(s);
        TuningSet set;
        // The result is only there because an entry needs one; the score does not use it.
        set.add(features, 0.5);
        // The engine rounds to whole centipawns twice; the model does not.
        EXPECT_NEAR(scoreOf(set, 0, parameters),
                    strong::eval::taperedScore(features, strong::eval::DEFAULT_WEIGHTS), 2.0)
            << fen;
    }
}

// Makes results from a known scale and asks the fit for it. The last two rows have no best value
// inside the range: all draws favour an ever smaller scale and clear wins an ever larger one, so
// the fit must stop at its ends, 1e-6 and 1.0.
TEST(TunerModel, TheScaleFitFindsTheScaleOfTheResults) {
    struct Case {
        const char* shows;
        double k;         // the results are sigmoid(k * score); 0: all draws; -1: the sign
        double expected;  // what the fit finds, within 1%
    };
    const Case cases[] = {
        {"a gentle scale", 0.002, 0.002},
        {"the scale of real games", 0.0076, 0.0076},
        {"a steep scale", 0.03, 0.03},
        {"every game a draw: the smallest scale", 0, 1e-6},
        {"the sign of the score decides: the largest scale", -1, 1.0},
    };
    for (const Case& c : cases) {
        std::vector<double> scores;
        std::vector<float> results;
        // Steps of 7 from -1000 pass from -6 to 1 without meeting 0, so the row that goes by the
        // sign has a clear winner for each score.
        for (int score = -1000; score <= 1000; score += 7) {
            scores.push_back(score);
            results.push_back(c.k > 0    ? static_cast<float>(sigmoid(c.k * score))
                              : c.k == 0 ? 0.5f
                                         : (score > 0 ? 1.0f : 0.0f));
        }
        // The tolerance follows the expected value; a fixed one wide enough for 1.0 would accept
        // anything near 1e-6.
        EXPECT_NEAR(fitScale(scores, results), c.expected, 0.01 * c.expected) << c.shows;
    }
}

// Writes each set of weights as source text and reads it back. The rows cover signs, zeros and
// numbers of different widths, which change the layout of the lines.
TEST(TunerWeightsFile, WhatIsWrittenReadsBackAsTheSameWeights) {
    Weights negative{};
    Weights varied{};
    for (int i = 0; i < WEIGHT_COUNT; ++i) {
        negative[i] = {-i - 1, -3 * i};
        // The products wrap to spread the values over -1000 to 1000 and -15000 to 15000; weight 0
        // gets both lower ends, and weight 1 gets -963 and -14909.
        varied[i] = {(i * 37) % 2001 - 1000, (i * 91) % 30001 - 15000};
    }
    struct Case {
        const char* shows;
        Weights weights;
    };
    const Case cases[] = {{"the hand-set weights", strong::eval::DEFAULT_WEIGHTS},
                          {"negative weights", negative},
                          {"weights of many widths", varied},
                          {"all zero", Weights{}}};
    for (const Case& c : cases) {
        // The note holds a blank line and two long words, so its wrapping is tested too. The word
        // of 120 letters is longer than a line and must stay whole on one of its own.
        const std::string text = weightsSource(
            c.weights, "a test\n\nof two paragraphs, the second " + std::string(120, 'x') + " " +
                           std::string(60, 'y') + " of more than one line");
        // rfind with position 0 can match only at the very start, so 0 means that the text begins
        // with the wrapped note.
        EXPECT_EQ(text.rfind("// a test\n//\n// of two paragraphs, the second\n// " +
                                 std::string(120, 'x') + "\n// " + std::string(60, 'y') +
                                 " of more than one line\n",
                             0),
                  0u)
            << c.shows << ":\n"
            << text.substr(0, 400);
        Weights read{};
        // Filled beforehand to show that the reader clears the list and does not merely add to it.
        std::vector<std::string> missing{"left from before"};
        std::string error;
        ASSERT_TRUE(readWeightsSource(text, read, missing, error)) << c.shows << ": " << error;
        EXPECT_TRUE(missing.empty()) << c.shows;
        for (int i = 0; i < WEIGHT_COUNT; ++i) {
            EXPECT_EQ(read[i].mg, c.weights[i].mg) << c.shows << ": " << i;
            EXPECT_EQ(read[i].eg, c.weights[i].eg) << c.shows << ": " << i;
        }
    }
}

// Reads the source file as text and compares it with the table compiled into the engine. A weight
// that the file leaves out reads as its hand-set value, so the compiled table must hold that value
// as well.
TEST(TunerWeightsFile, TheEngineTakesTheCommittedFileAsTheReaderDoes) {
    // The path starts from the golden folder set at build time, so the test does not depend on the
    // folder it is run from.
    std::ifstream in(std::string(ORVANT_GOLDEN_DIR) + "/../../players/strong/tuned_weights.cpp");
    ASSERT_TRUE(in);
    std::ostringstream text;
    text << in.rdbuf();
    Weights read{};
    std::vector<std::string> missing;
    std::string error;
    ASSERT_TRUE(readWeightsSource(text.str(), read, missing, error)) << error;
    for (int i = 0; i < WEIGHT_COUNT; ++i) {
        EXPECT_EQ(read[i].mg, strong::eval::TUNED_WEIGHTS[i].mg) << strong::eval::weightName(i);
        EXPECT_EQ(read[i].eg, strong::eval::TUNED_WEIGHTS[i].eg) << strong::eval::weightName(i);
    }
}

// Cuts a written file into lines and joins them again with one change in each row, so that
// everything else stays valid and the error can only come from that change.
TEST(TunerWeightsFile, ReadsWeightsByNameAndRefusesOthers) {
    Weights written{};
    for (int i = 0; i < WEIGHT_COUNT; ++i) {
        // Weight 3 gets 1003 and 2003, so a value read into the wrong weight or the wrong half is
        // seen at once.
        written[i] = {1000 + i, 2000 + i};
    }
    const std::string text = weightsSource(written, "test");
    // The first three weight lines and the line number of the first.
    const std::size_t line1 = text.find("\n    {") + 1;
    const std::size_t line2 = text.find('\n', line1) + 1;
    const std::size_t line3 = text.find('\n', line2) + 1;
    // The line breaks before the first weight line, plus one. The errors count from the top of the
    // file, so the length of the note above the weights shifts them.
    const std::string number =
        std::to_string(std::count(text.begin(), text.begin() + line1, '\n') + 1);
    const std::string before = text.substr(0, line1);
    const std::string first = text.substr(line1, line2 - line1);
    const std::string second = text.substr(line2, line3 - line2);
    // Starts at the third weight line and runs to the end, closing lines included.
    const std::string after = text.substr(line3);
    struct Case {
        const char* shows;
        std::string text;
        std::string error;                 // empty: read
        std::vector<std::string> missing;  // those keep their hand-set values
    };
    // Rows that replace the first weight line expect its own number. In the row with a name twice
    // the second copy is at fault, so the number expected there is one higher.
    const Case cases[] = {
        {"a weight left out keeps its hand-set value",
         before + second + after,
         "",
         {strong::eval::weightName(0)}},
        {"the weights in another order", before + second + first + after, "", {}},
        {"a name the evaluation has not",
         before + "    {\"material king\", {1, 2}},\n" + second + after,
         "line " + number + ": the evaluation has no weight 'material king'",
         {}},
        {"a name twice",
         before + first + first + second + after,
         "line " + std::to_string(std::stoi(number) + 1) + ": '" + strong::eval::weightName(0) +
             "' a second time",
         {}},
        {"a value that is not a number",
         before + "    {\"" + strong::eval::weightName(0) + "\", {x2, 100}},\n" + second + after,
         "line " + number + ": not a weight line ({\"NAME\", {MG, EG}},)",
         {}},
        {"one value",
         before + "    {\"" + strong::eval::weightName(0) + "\", {82}},\n" + second + after,
         "line " + number + ": not a weight line ({\"NAME\", {MG, EG}},)",
         {}},
        {"something after the weight",
         before + "    {\"" + strong::eval::weightName(0) + "\", {1, 2}}, {3, 4}},\n" + second +
             after,
         "line " + number + ": not a weight line ({\"NAME\", {MG, EG}},)",
         {}},
    };
    for (const Case& c : cases) {
        Weights read{};
        std::vector<std::string> missing;
        std::string error;
        EXPECT_EQ(readWeightsSource(c.text, read, missing, error), c.error.empty()) << c.shows;
        EXPECT_EQ(error, c.error) << c.shows;
        // For a refused text only the return value and the message are checked; the weights and
        // the missing names are left out.
        if (!c.error.empty()) {
            continue;
        }
        EXPECT_EQ(missing, c.missing) << c.shows;
        for (int i = 0; i < WEIGHT_COUNT; ++i) {
            // The names expected to be missing decide which table a weight is compared with: the
            // hand-set one for those, the written one for the rest.
            const bool left = std::find(c.missing.begin(), c.missing.end(),
                                        strong::eval::weightName(i)) != c.missing.end();
            const strong::eval::Weight expected =
                left ? strong::eval::DEFAULT_WEIGHTS[i] : written[i];
            EXPECT_EQ(read[i].mg, expected.mg) << c.shows << ": " << i;
            EXPECT_EQ(read[i].eg, expected.eg) << c.shows << ": " << i;
        }
    }
}

// Places each bad line first and last among three, which shows that the number in the message
// follows the line and that reading stops there.
TEST(TunerData, RefusesAMalformedLineNamingItsNumber) {
    const std::string good = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1;0.5";
    struct Case {
        const char* shows;
        std::string line;
        // The start of the reason: the rows about impossible positions end in a colon, after which
        // the explanation may vary.
        std::string reason;
    };
    const Case cases[] = {
        {"no result", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
         "no ';' between the position and the result"},
        {"two results", good + ";1.0", "more than one ';'"},
        {"a result out of range", "8/8/8/8/8/8/8/K1k5 w - - 0 1;2.0",
         "the result '2.0' is none of 1.0, 0.5 and 0.0"},
        {"a result as a game score", "8/8/8/8/8/8/8/K1k5 w - - 0 1;1-0",
         "the result '1-0' is none of 1.0, 0.5 and 0.0"},
        {"an empty result", "8/8/8/8/8/8/8/K1k5 w - - 0 1;",
         "the result '' is none of 1.0, 0.5 and 0.0"},
        {"a space after the result", "8/8/8/8/8/8/8/K1k5 w - - 0 1;0.5 ",
         "the result '0.5 ' is none of 1.0, 0.5 and 0.0"},
        {"an empty line", "", "no ';' between the position and the result"},
        {"no king", "8/8/8/8/8/8/8/K7 w - - 0 1;0.5",
         "the position is not one the rules of chess can reach: "},
        {"not a position", "hello;0.5", "the position is not one the rules of chess can reach: "},
    };
    for (const Case& c : cases) {
        for (const int at : {1, 3}) {
            std::string text;
            for (int line = 1; line <= 3; ++line) {
                // The good line is the starting position, which counts as quiet, so the reader
                // hands it on even though it is asked for quiet positions only.
                text += (line == at ? c.line : good) + "\n";
            }
            std::istringstream in(text);
            ReadCounts counts;
            std::string error;
            int handed = 0;
            EXPECT_FALSE(readLabelledPositions(
                in, "games.txt", true, [&](const auto&, const auto&, double) { ++handed; }, counts,
                error))
                << c.shows;
            const std::string start = "games.txt: line " + std::to_string(at) + ": " + c.reason;
            // Only the beginning is compared, cut to the length expected, since some reasons go on
            // after it.
            EXPECT_EQ(error.substr(0, start.size()), start) << c.shows;
            // The lines before the bad one have been handed on by then: none when it is first, two
            // when it is third. A caller must therefore expect a failure after it has already
            // received positions.
            EXPECT_EQ(handed, at - 1) << c.shows;
        }
    }
}

// Reads the same six lines twice, first keeping quiet positions only and then keeping all. Three
// of them are quiet, one is in check and two are noisy.
TEST(TunerData, KeepsQuietPositionsWithTheirResults) {
    struct Case {
        const char* shows;
        const char* line;
        Quietness quietness;
        double result;
    };
    const Case cases[] = {
        {"the start", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1;0.5",
         Quietness::QUIET, 0.5},
        {"a Windows line end", "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1;1\r",
         Quietness::QUIET, 1.0},
        {"in check", "4k3/8/8/8/8/8/4R3/4K3 b - - 0 1;1.0", Quietness::IN_CHECK, 1.0},
        {"a queen to take for nothing", "4k3/8/8/3q4/8/8/8/3RK3 w - - 0 1;0.0", Quietness::NOISY,
         0.0},
        {"a pawn about to promote", "4k3/P7/8/8/8/8/8/4K3 w - - 0 1;1.0", Quietness::NOISY, 1.0},
        {"a defended pawn to take with a queen: no gain", "4k3/8/2p5/3p4/8/8/8/3QK3 w - - 0 1;0.0",
         Quietness::QUIET, 0.0},
    };
    std::string text;
    for (const Case& c : cases) {
        text += std::string(c.line) + "\n";
    }
    for (const bool quietOnly : {true, false}) {
        std::istringstream in(text);
        ReadCounts counts;
        std::string error;
        std::vector<double> results;
        std::vector<std::string> fens;
        ASSERT_TRUE(readLabelledPositions(
            in, "games.txt", quietOnly,
            [&](const chess::Position&, const strong::eval::Features&, double result) {
                results.push_back(result);
            },
            counts, error))
            << error;
        std::vector<double> expected;
        std::size_t inCheck = 0, noisy = 0;
        for (const Case& c : cases) {
            // The order of the lines is kept, so the results can be compared as lists and a result
            // attached to the wrong position would show.
            if (!quietOnly || c.quietness == Quietness::QUIET) {
                expected.push_back(c.result);
            }
            // Without the filter nothing is sorted out, so both counters must stay at 0 while all
            // six lines are kept.
            inCheck += quietOnly && c.quietness == Quietness::IN_CHECK;
            noisy += quietOnly && c.quietness == Quietness::NOISY;
        }
        EXPECT_EQ(results, expected) << quietOnly;
        EXPECT_EQ(counts.lines, std::size(cases));
        EXPECT_EQ(counts.kept, expected.size());
        EXPECT_EQ(counts.inCheck, inCheck);
        EXPECT_EQ(counts.noisy, noisy);
    }
}

// Checks how a --hold text turns into parameter indices. A plain name gives both halves, .mg or
// .eg one of them, a star every weight that starts with the text before it, and =VALUE the number
// to hold them at.
TEST(TunerHold, NamesTheWeightsTheFitLeavesAlone) {
    struct Case {
        const char* shows;
        const char* text;
        std::size_t parameters;  // how many
        int first;               // the first of them
        bool hasValue;
        double value;
    };
    // The king is the sixth kind, index 5, so its squares start 5 * 64 weights into the table; 64
    // squares of two halves make the 128 parameters.
    const Case cases[] = {
        {"both halves of a weight", "material pawn", 2, 2 * MATERIAL, false, 0},
        {"the middlegame half at a value", "material pawn.mg=100", 1, 2 * MATERIAL, true, 100},
        {"the endgame half", "tempo.eg", 1, 2 * strong::eval::TEMPO + 1, false, 0},
        {"every weight of a prefix", "piece-square king*", 128,
         2 * (strong::eval::PIECE_SQUARE + 5 * 64), false, 0},
        {"a negative value", "king attack=-3.5", 2, 2 * strong::eval::KING_ATTACK, true, -3.5},
    };
    for (const Case& c : cases) {
        HeldWeight held;
        std::string error;
        ASSERT_TRUE(parseHeldWeight(c.text, held, error)) << c.shows << ": " << error;
        // Stops the test on a wrong count, because the next line reads the first entry, which an
        // empty list does not have.
        ASSERT_EQ(held.parameters.size(), c.parameters) << c.shows;
        EXPECT_EQ(held.parameters[0], c.first) << c.shows;
        EXPECT_EQ(held.hasValue, c.hasValue) << c.shows;
        EXPECT_EQ(held.value, c.value) << c.shows;
    }
    // A name must match in full unless it ends in a star, so material alone names nothing although
    // weights begin with it. A prefix that matches no weight is refused too.
    const struct {
        const char* text;
        const char* error;
    } refused[] = {
        {"material", "no weight is named 'material', in --hold material"},
        {"nothing*", "no weight is named 'nothing*', in --hold nothing*"},
        {"material pawn=abc", "'abc' is not a number, in --hold material pawn=abc"},
        {"material pawn=", "'' is not a number, in --hold material pawn="},
    };
    for (const auto& r : refused) {
        HeldWeight held;
        std::string error;
        EXPECT_FALSE(parseHeldWeight(r.text, held, error)) << r.text;
        EXPECT_EQ(error, r.error);
    }
}

// Feeds the split positions game by game, as they would stand in a file. The split sees only the
// ply, the result and a flag, and has to notice from these where a new game begins.
TEST(TunerSplit, EachGameGoesWholeToOneShare) {
    struct Case {
        const char* shows;
        double share;
        bool sameResults;  // every game won by WHITE, told apart by its plies alone
        // For half of 2000 games the spread of a fair draw is about 22 games, so 900 to 1100
        // leaves more than four times that on each side. For a tenth it is about 13, against a
        // margin of 60.
        double low;        // the share of games held out lies in [low, high]
        double high;
    };
    const Case cases[] = {
        {"none held out", 0, false, 0, 0},
        {"a tenth", 0.1, false, 0.07, 0.13},
        {"half", 0.5, false, 0.45, 0.55},
        {"half, the games told apart by their plies", 0.5, true, 0.45, 0.55},
    };
    for (const Case& c : cases) {
        // One split serves the whole run, since it has to remember the position before to tell
        // whether the game goes on. The positions must therefore come in order.
        GameSplit split(c.share, 42);
        std::mt19937 random(1);
        const int games = 2000;
        int heldOut = 0;
        for (int game = 0; game < games; ++game) {
            // Neighbouring games get 0, 0.5 and 1 in turn, so the result changes at each border;
            // with equal results the plies are all there is to go by.
            const double result = c.sameResults ? 1.0 : (game % 3) * 0.5;
            // A game starts by ply 10 and a game of more than one position ends after it, so
            // that each next game starts where its ply no longer rises.
            const int positions = std::uniform_int_distribution<int>(1, 6)(random);
            // A game of one position sits at ply 10 exactly: the next starts at 10 or below, so
            // its ply does not rise even when the two are equal.
            std::vector<int> plies{
                positions == 1 ? 10 : std::uniform_int_distribution<int>(2, 10)(random)};
            for (int p = 1; p < positions; ++p) {
                plies.push_back(plies.back() + std::uniform_int_distribution<int>(1, 9)(random));
            }
            if (positions > 1) {
                // Lifts the last ply to 11 where it fell short. The order is kept, as the plies
                // before it are then below 11 as well.
                plies.back() = std::max(plies.back(), 11);
            }
            std::set<bool> shares;
            for (int p = 0; p < positions; ++p) {
                // The flag is true for the first position of games 0, 500, 1000 and 1500 and
                // nowhere else. Collected in a set, the answers of one game leave a single element
                // when they agree.
                shares.insert(split.toValidation(plies[p], result, game % 500 == 0 && p == 0));
            }
            EXPECT_EQ(shares.size(), 1u) << c.shows << ": game " << game;
            // Adds 1 for a game that went to validation; the first element stands for the whole
            // game because the set has just been checked to hold one.
            heldOut += *shares.begin();
        }
        const double share = static_cast<double>(heldOut) / games;
        EXPECT_GE(share, c.low) << c.shows;
        EXPECT_LE(share, c.high) << c.shows;
    }
}

}  // namespace
