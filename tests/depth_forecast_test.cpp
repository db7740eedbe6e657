// How a think in time foretells its next depth's time from the growths it has seen, and what
// the deepening then begins: tables of growth histories, on a clock of the test's own.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "players/deepening.h"
#include "players/depth_forecast.h"
#include "tests/limited_starter.h"

namespace {

// One think the forecast heard: the seconds of each depth it finished from depth 1, then, when
// `givenUpAfter` is above 0, the next depth given up after that many seconds.
struct HeardThink {
    // Entry 0 is depth 1, so the depth after the finished ones is `finished.size() + 1`.
    std::vector<double> finished;
    double givenUpAfter = 0;
};

// Replays a think to the forecast in the order a real one would report it: the beginning, the
// finished depths from 1 up, then perhaps a give-up. For {{0.001, 0.01, 0.05}, 1.0} it calls
// `finished` for depths 1 to 3 and `givenUp(4, 1.0)`.
void hear(DepthForecast& forecast, const HeardThink& think) {
    forecast.beginThink();
    for (std::size_t i = 0; i < think.finished.size(); ++i) {
        forecast.finished(static_cast<std::int32_t>(i + 1), think.finished[i]);
    }
    // A time of 0 stands for no give-up, so a think listed with its finished depths only just
    // stops there.
    if (think.givenUpAfter > 0) {
        forecast.givenUp(static_cast<std::int32_t>(think.finished.size() + 1), think.givenUpAfter);
    }
}

}  // namespace

TEST(DepthForecast, ForetellsADepthFromTheGrowthsSeen) {
    struct Case {
        const char* shows;
        std::vector<HeardThink> earlier;
        HeardThink now;  // this think so far, all finished
        std::int32_t depth;
        double seconds;  // foretold for `depth`
    };
    // A foretold time is the seconds of the depth before times a growth. Growths of 10 and 40 have
    // the geometric mean 20, and 20 times 0.1 s gives 2.0. A give-up after 1.0 s behind a depth of
    // 0.01 s sets a floor of 2 * 1.0 / 0.01 = 200; beside a finished growth of 10 it is held to 20
    // the first time, giving 2.0 s, and taken whole the second, giving 20.0 s.
    const Case cases[] = {
        {"with nothing seen, a depth grows by the least growth", {}, {{0.001}}, 2, 0.004},
        {"the same depth's growth in the last think foretells it",
         {{{0.001, 0.002, 0.02, 0.04, 0.8}}},
         {{0.001, 0.002, 0.02, 0.04}},
         5,
         0.8},
        {"that growth is the geometric mean of the thinks that saw it",
         {{{0.001, 0.002, 0.02, 0.04, 0.4}}, {{0.001, 0.002, 0.02, 0.04, 1.6}}},
         {{0.001, 0.002, 0.02, 0.1}},
         5,
         2.0},
        {"a depth not seen before grows as this think's depth of its parity below",
         {},
         {{0.001, 0.01, 0.02, 0.2, 0.4}},
         6,
         4.0},
        {"else, never seen to finish, by the least growth, not by another depth's of its parity",
         {{{0.0001, 0.0003, 0.0006, 0.006, 0.12}}},
         {{0.001, 0.002}},
         3,
         0.008},
        {"depths quicker than half a millisecond teach no growth",
         {{{0.00001, 0.0001, 0.0003}}},
         {{0.001}},
         2,
         0.004},
        {"a depth given up is taken to need twice the time it had",
         {{{0.001, 0.01, 0.05}, 1.0}},
         {{0.001, 0.01, 0.05}},
         4,
         2.0},
        {"a depth given up leaves a larger growth known as it was",
         {{{0.001, 0.01, 0.05, 3.0}}, {{0.001, 0.01, 0.05}, 0.5}},
         {{0.001, 0.01, 0.1}},
         4,
         6.0},
        {"a floor far above the growth the depth finished with is held to twice that growth",
         {{{0.001, 0.01, 0.1, 1.0}}, {{0.001, 0.01, 0.01}, 1.0}},
         {{0.001, 0.01, 0.1}},
         4,
         2.0},
        {"the floor of a second give-up before the depth finishes again is taken whole",
         {{{0.001, 0.01, 0.1, 1.0}}, {{0.001, 0.01, 0.01}, 1.0}, {{0.001, 0.01, 0.01}, 1.0}},
         {{0.001, 0.01, 0.1}},
         4,
         20.0},
        {"a depth that finishes again forgets its give-up",
         {{{0.001, 0.01, 0.1, 1.0}}, {{0.001, 0.01, 0.1}, 0.9}, {{0.001, 0.01, 0.1, 0.4}}},
         {{0.001, 0.01, 0.1}},
         4,
         0.1 * std::sqrt(40.0)},
        {"a depth given up after a depth too quick to measure teaches nothing",
         {{{0.0001}, 1.0}},
         {{0.001}},
         2,
         0.004},
        {"depth 1 is foretold nothing: it is always searched", {}, {{}}, 1, 0},
    };
    for (const Case& c : cases) {
        // A new forecast for each case, so nothing learnt in one reaches the next.
        DepthForecast forecast;
        for (const HeardThink& think : c.earlier) {
            hear(forecast, think);
        }
        hear(forecast, c.now);
        // The tolerance scales with the expected time. For depth 1 it is 0, so the forecast there
        // has to be exactly 0.
        EXPECT_NEAR(forecast.seconds(c.depth), c.seconds, c.seconds * 1e-9) << c.shows;
    }
}

TEST(DepthForecast, ADepthIsBegunWhenForetoldLessThanTwiceTheTimeLeft) {
    struct Case {
        const char* shows;
        double left;
        bool fits;
    };
    // Depth 3 is foretold 0.4 s: depth 2 took 0.1 s and grew by 4 before.
    const Case cases[] = {
        {"ample time", 10, true},
        {"just the time", 0.4, true},
        {"a little over half the time", 0.21, true},
        {"half the time", 0.2, false},
        {"no time", 0, false},
    };
    for (const Case& c : cases) {
        DepthForecast forecast;
        hear(forecast, {{0.001, 0.004, 0.016}});
        hear(forecast, {{0.025, 0.1}});
        // The times left in the table are chosen around 0.4 s, so this has to hold before they
        // mean anything: 0.016 / 0.004 is a growth of 4, and 4 times 0.1 s is 0.4.
        ASSERT_NEAR(forecast.seconds(3), 0.4, 1e-12);
        // The comparison is strict. With 0.21 s left, twice that is 0.42 and the depth fits; with
        // 0.2 s it is just 0.4 and the depth does not.
        EXPECT_EQ(forecast.fits(3, c.left), c.fits) << c.shows;
    }
}

// Sequences of finished and given-up depths over a game's thinks, and whether the next think
// then begins the depth after the one it has just finished, with the time left.
TEST(DepthForecast, BeginsOrSkipsADepthAfterTheThinksHeard) {
    struct Case {
        const char* shows;
        std::vector<HeardThink> earlier;
        HeardThink now;  // this think so far, all finished
        std::int32_t depth;
        double left;
        bool begun;
    };
    // Depth 4 grew tenfold when it last finished; a give-up after 0.9 s, depth 3 having taken
    // 0.1 s, sets its floor at 18.
    const HeardThink tenfold{{0.001, 0.01, 0.1, 1.0}};
    // With a floor of 18 and 0.1 s for depth 3, depth 4 is foretold 1.8 s. That is more than twice
    // 0.85 but less than twice 0.95, which is why the first two cases differ.
    const HeardThink givenUp{{0.001, 0.01, 0.1}, 0.9};
    // The same three depths with no give-up: a think that stopped before depth 4 without trying
    // it, which must leave what is known of depth 4 as it was.
    const HeardThink skipped{{0.001, 0.01, 0.1}};
    // Some figures behind the later cases: after finishing again the growth is the mean of 10 and
    // 4, about 6.3, so 0.63 s fits in twice 0.35. By the least growth, 4 times 0.001 s fits in
    // twice 0.003 but not in twice 0.002. After a depth 3 too quick to measure, depth 4's own 1.0
    // s would fit in twice 0.85, so there it is the earlier give-up that decides.
    const Case cases[] = {
        {"after a give-up, less time than it had does not begin it again",
         {tenfold, givenUp},
         skipped,
         4,
         0.85,
         false},
        {"after a give-up, a little more time than it had begins it",
         {tenfold, givenUp},
         skipped,
         4,
         0.95,
         true},
        {"the floor stays over the thinks that do not begin the depth",
         {tenfold, givenUp, skipped, skipped},
         skipped,
         4,
         0.85,
         false},
        {"the floor scales with the depth before: quicker there, the depth is begun",
         {tenfold, givenUp},
         {{0.001, 0.01, 0.05}},
         4,
         0.5,
         true},
        {"a give-up after a depth before quick by chance is doubted the first time",
         {tenfold, {{0.001, 0.01, 0.01}, 0.9}},
         skipped,
         4,
         1.05,
         true},
        {"and believed the second time before the depth finishes again",
         {tenfold, {{0.001, 0.01, 0.01}, 0.9}, {{0.001, 0.01, 0.01}, 0.9}},
         skipped,
         4,
         1.05,
         false},
        {"a depth that finished again after its give-up is begun by its growth alone",
         {tenfold, givenUp, {{0.001, 0.01, 0.1, 0.4}}},
         skipped,
         4,
         0.35,
         true},
        {"a depth never seen to finish is begun by the least growth, though its parity grew "
         "thirtyfold below",
         {{{0.001, 0.03, 0.06, 1.8}}},
         {{0.0001, 0.0001, 0.0001, 0.0001, 0.001}},
         6,
         0.003,
         true},
        {"a give-up at another depth of its parity does not raise it either",
         {{{0.001, 0.01, 0.02}, 2.0}},
         {{0.0001, 0.0001, 0.0001, 0.0001, 0.001}},
         6,
         0.003,
         true},
        {"after a depth before answered too quickly to measure, its own last time foretells "
         "it",
         {tenfold},
         {{0.001, 0.01, 0.0001}},
         4,
         0.6,
         true},
        {"so that it is not begun with less than half that time",
         {tenfold},
         {{0.001, 0.01, 0.0001}},
         4,
         0.45,
         false},
        {"or with less than the time it had when last given up",
         {tenfold, givenUp},
         {{0.001, 0.01, 0.0001}},
         4,
         0.85,
         false},
        {"and with no time of its own yet, it is begun", {}, {{0.001, 0.0001}}, 3, 0.001, true},
        {"but not with less than half the time the least growth foretells",
         {{{0.001, 0.03, 0.06, 1.8}}},
         {{0.0001, 0.0001, 0.0001, 0.0001, 0.001}},
         6,
         0.002,
         false},
    };
    for (const Case& c : cases) {
        DepthForecast forecast;
        for (const HeardThink& think : c.earlier) {
            hear(forecast, think);
        }
        hear(forecast, c.now);
        EXPECT_EQ(forecast.fits(c.depth, c.left), c.begun) << c.shows;
    }
}

namespace {

// The test's clock, in seconds, which only the fake search below moves.
struct TestClock {
    // One value shared by the whole program, so each think has to set it back to 0 before it
    // starts.
    static inline double seconds = 0;
    // Gives the same time_point type as the real clock, so that `deepen` can take this function in
    // its place. The cast cuts off what is finer than one tick of that clock.
    static SearchDeadline::Clock::time_point now() {
        return SearchDeadline::Clock::time_point(
            std::chrono::duration_cast<SearchDeadline::Clock::duration>(
                std::chrono::duration<double>(seconds)));
    }
};

// One think in time on the test's clock, each depth taking its `costs` entry (depth 1 first),
// and what the deepening must do with them: the depths begun, the deepest finished, and the
// clock when it ends.
struct TimedThink {
    double bound;
    std::vector<double> costs;
    std::vector<std::int32_t> begun;
    // One less than the last depth begun when that depth was given up, and equal to it otherwise.
    std::int32_t reached;
    double answeredAt;  // seconds after the think began
};

}  // namespace

TEST(Deepening, BeginsTheDepthsItsForecastFitsInTheTimeLeft) {
    struct Case {
        const char* shows;
        // What one think teaches is what the next is judged by, so the order of the entries is
        // part of the case.
        std::vector<TimedThink> thinks;  // in turn, on one forecast
    };
    const std::vector<double> tenfold{0.001, 0.01, 0.1, 1.0, 10.0};
    // In the first case depth 5 grew tenfold, so the second think foretells 10 s with 3.889 s left
    // and stops at 1.111. For a depth 5 that grew by 5, a give-up after 3.889 s foretells 7.778 s,
    // which is not less than twice the time left. One that grew by 3 has its floor held to 6 the
    // first time, so it is tried once more, and only the second give-up counts in full.
    const Case cases[] = {
        {"a depth foretold not to finish is not begun: the move comes at once",
         {{50, tenfold, {1, 2, 3, 4, 5}, 5, 11.111}, {5, tenfold, {1, 2, 3, 4}, 4, 1.111}}},
        {"this think's growth of the same parity foretells a depth never seen",
         {{5, tenfold, {1, 2, 3, 4}, 4, 1.111}}},
        {"a depth foretold to finish is begun late in the bound, where four times the last "
         "would not fit",
         {{12, {0.001, 0.01, 0.1, 1.0, 2.0}, {1, 2, 3, 4, 5}, 5, 3.111},
          {3.5, {0.001, 0.01, 0.1, 1.0, 2.0}, {1, 2, 3, 4, 5}, 5, 3.111}}},
        {"a depth given up at the bound is not begun again in the same time",
         {{15, {0.001, 0.01, 0.1, 1.0, 5.0}, {1, 2, 3, 4, 5}, 5, 6.111},
          {5, {0.001, 0.01, 0.1, 1.0, 30.0}, {1, 2, 3, 4, 5}, 4, 5.0},
          {5, {0.001, 0.01, 0.1, 1.0, 30.0}, {1, 2, 3, 4}, 4, 1.111}}},
        {"one needing far more than it grew by when it finished is begun again once",
         {{15, {0.001, 0.01, 0.1, 1.0, 3.0}, {1, 2, 3, 4, 5}, 5, 4.111},
          {5, {0.001, 0.01, 0.1, 1.0, 30.0}, {1, 2, 3, 4, 5}, 4, 5.0},
          {5, {0.001, 0.01, 0.1, 1.0, 30.0}, {1, 2, 3, 4, 5}, 4, 5.0},
          {5, {0.001, 0.01, 0.1, 1.0, 30.0}, {1, 2, 3, 4}, 4, 1.111}}},
        {"depth 1 is searched whatever the time", {{1e-9, tenfold, {1}, 1, 0.001}}},
    };
    for (const Case& c : cases) {
        // Made once for each case and outside the loop over its thinks, since carrying the growths
        // from one think to the next is what is being tested.
        DepthForecast forecast;
        for (std::size_t turn = 0; turn < c.thinks.size(); ++turn) {
            const TimedThink& think = c.thinks[turn];
            const std::string where = std::string(c.shows) + ", think " + std::to_string(turn);
            TestClock::seconds = 0;
            // The clock starts from 0, so the bound is also the moment the think must end.
            const double deadline = think.bound;
            std::vector<std::int32_t> begun;
            std::int32_t reached = 0;
            const LimitedStarter refusing{0};  // no alarm thread: the fake search keeps time
            // The first callback hears of a depth as it is begun, the second plays the search:
            // true means finished and false given up. So `begun` also holds a depth that is then
            // given up, while `reached` moves only on a finish.
            deepen(
                8, think.bound, forecast, [&begun](std::int32_t depth) { begun.push_back(depth); },
                [&](std::int32_t depth, const std::atomic<bool>*, const SearchDeadline*) {
                    // A depth beyond the costs given would outlast any bound.
                    const double cost = depth <= static_cast<std::int32_t>(think.costs.size())
                                            ? think.costs[static_cast<std::size_t>(depth - 1)]
                                            : 1e9;
                    // Depth 1 is let through even when it outlasts the bound, as in the last case,
                    // where it takes 0.001 s of a bound of 1e-9.
                    if (depth > 1 && TestClock::seconds + cost > deadline) {
                        // A real search would be stopped when the time runs out, so the clock is
                        // put exactly on the deadline and not on the full cost of the depth.
                        TestClock::seconds = deadline;
                        return false;
                    }
                    TestClock::seconds += cost;
                    reached = depth;
                    return true;
                },
                refusing, TestClock::now);
            EXPECT_EQ(begun, think.begun) << where;
            EXPECT_EQ(reached, think.reached) << where;
            // Shows that the think ended when it should: a depth wrongly begun and given up would
            // leave the clock on the bound instead of at the end of the last finished depth.
            EXPECT_NEAR(TestClock::seconds, think.answeredAt, 1e-9) << where;
        }
    }
}
