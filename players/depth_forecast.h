#pragma once

#include <array>
#include <cstdint>

// How long the next depth of a think in time will take, from the growth from one depth to the
// next seen so far: in this think, and in the last thinks of the same engine, which a game keeps
// for all its moves. A depth costs 10 to 25 times the one before, odd and even depths by
// different factors, and the growth at a depth changes less from one move to the next than from
// one depth to the next, so a depth's growth is foretold by the same depth's in the last thinks
// that finished it, else by this think's growth at the depth of the same parity below, else by
// the least growth. The deepening begins a depth only when its forecast fits the time left.
//
// A depth given up at the time leaves a floor under its growth: it needed more than it had, so
// it is begun again only with more time left than it had then, for the depth before's time.
// The floor goes when the depth next finishes, and after the first give-up since then it is
// held to at most FLOOR_OVER_KNOWN times the growth that depth has been seen to finish with: a
// give-up after a depth before that was quick by chance sets a floor far above what the depth
// needs at the next moves, which would keep the depth from being begun, and so from finishing
// and lifting the floor, for the rest of the game. A second give-up before it finishes again
// shows the depth grown past what it was seen to need, and its floor is taken whole. A depth never
// seen to finish is foretold by the least growth rather than by other depths' (a deeper depth in a
// simpler position grows by far less than the shallower ones did earlier in the game), so that it
// is tried where it might finish, as the first think does.
class DepthForecast {
  public:
    // The deepest depth whose growth is kept; deeper ones are foretold nothing, and begun.
    static constexpr std::int32_t DEEPEST = 16;
    // A growth foretold where none has been seen: the least a depth grows by, so that a depth
    // not yet seen to finish is begun where it might finish.
    static constexpr double FIRST_GUESS = 4.0;
    // A depth foretold to need less than this many times the time left is begun: a forecast
    // from the last moves is out by up to about that either way, and a depth not begun that
    // would have finished costs a whole depth, where one begun in vain costs only time.
    static constexpr double LEEWAY = 2.0;
    // A depth given up is taken to need this many times what it had, so that it is begun again
    // only with more time left than it had then.
    static constexpr double GIVEN_UP_GROWTH = LEEWAY;
    // The most a give-up's floor may stand above the growth the depth finished with before.
    static constexpr double FLOOR_OVER_KNOWN = 2.0;
    // Depths quicker than this grow by what waking threads and touching memory cost more than
    // by the tree, so their growth teaches nothing.
    static constexpr double LEAST_MEASURED_SECONDS = 0.0005;

    // A think begins: its own times are forgotten, the growths learned are kept.
    void beginThink();
    // `depth` finished in `seconds`.
    void finished(std::int32_t depth, double seconds);
    // `depth` was given up after `seconds` without finishing: it needs more, by how much is not
    // known.
    void givenUp(std::int32_t depth, double seconds);
    // The seconds `depth` is foretold to take, the depth before it having finished in this
    // think.
    double seconds(std::int32_t depth) const;
    // Whether `depth` is to be begun with `left` seconds left.
    bool fits(std::int32_t depth, double left) const { return seconds(depth) < left * LEEWAY; }

  private:
    // The growth `depth` is foretold to have over the depth before it.
    double growth(std::int32_t depth) const;

    // This think's times, by depth (0: not finished in it).
    std::array<double, DEEPEST + 1> times{};
    // The growth each depth finished with, averaged over the thinks (0: never seen).
    std::array<double, DEEPEST + 1> byDepth{};
    // The growth each depth's last give-up showed it to need at least (0: none since it last
    // finished).
    std::array<double, DEEPEST + 1> floors{};
    // Each depth's seconds the last time it finished, or GIVEN_UP_GROWTH times what it had the
    // last time it was given up (0: neither yet).
    std::array<double, DEEPEST + 1> lastSeconds{};
    // How many times each depth was given up since it last finished.
    std::array<std::int32_t, DEEPEST + 1> givenUpSinceFinished{};
};
