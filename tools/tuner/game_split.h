#pragma once

#include <cstdint>
#include <random>

// Which positions go to the validation share. Positions of one game share its result and much
// of its board, so a game split between the two shares would flatter the validation error;
// the data files write each game's positions together, in the order of its moves, so a game
// is taken to go on while the ply (from the move number and the side to move) rises and the result
// stays, and goes whole to one share.
namespace tuner {

class GameSplit {
  public:
    GameSplit(double validationShare, std::uint64_t seed)
        : share(validationShare), generator(seed) {}

    // True when the position at `ply` of its game goes to the validation share; `newFile` at a
    // file's first line.
    bool toValidation(int ply, double result, bool newFile);

  private:
    double share;
    std::mt19937_64 generator;
    bool started = false;
    int lastPly = 0;
    double lastResult = 0;
    bool current = false;
};

}  // namespace tuner
