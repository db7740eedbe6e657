/*
 * Draws the whole key table from one seeded SplitMix64 stream during compilation and exposes it as
 * a single constant object.
 */
#include "players/strong/zobrist.h"

namespace strong::zobrist {

namespace {

// SplitMix64: a full-period generator whose outputs are well spread, enough for hash keys.
constexpr std::uint64_t next(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

constexpr Keys generate() {
    Keys k{};
    std::uint64_t state = 0x4F7276616E74ull;
    // Every draw advances the same state, so reordering these loops or adding a field between them
    // changes all later keys.
    for (auto& side : k.piece) {
        for (auto& kind : side) {
            for (auto& square : kind) {
                square = next(state);
            }
        }
    }
    k.blackToMove = next(state);
    for (auto& rights : k.castling) {
        rights = next(state);
    }
    for (auto& file : k.enPassantFile) {
        file = next(state);
    }
    return k;
}

}  // namespace

// Being constexpr, this forces the work into compilation, so keys needs no start-up code.
constexpr Keys generated = generate();
const Keys keys = generated;

}  // namespace strong::zobrist
