#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "players/strong/move.h"

// The table of searched positions that every thread of a think shares. Each entry is two
// 64-bit atomics, the key exclusive-or the data and the data itself, read and written with
// relaxed order: a torn entry (one word from each of two writers) fails the key test and is
// taken as a miss, so no lock is needed and no read is a data race.
namespace strong {

enum Bound : std::uint8_t { BOUND_NONE = 0, BOUND_UPPER = 1, BOUND_LOWER = 2, BOUND_EXACT = 3 };

struct TableEntry {
    Move move = NO_MOVE;
    int score = 0;
    int staticEval = 0;
    int depth = 0;
    Bound bound = BOUND_NONE;
};

class TranspositionTable {
  public:
    TranspositionTable() = default;
    ~TranspositionTable();
    TranspositionTable(const TranspositionTable&) = delete;
    TranspositionTable& operator=(const TranspositionTable&) = delete;

    // About `megabytes` of table (at least one bucket), emptied.
    void resize(std::size_t megabytes);
    void clear();
    // Marks the start of a think, so that older entries are the first replaced.
    void newSearch() { generation = (generation + 1) & 63; }

    bool probe(std::uint64_t key, TableEntry& entry) const;
    void store(std::uint64_t key, const TableEntry& entry);
    void prefetch(std::uint64_t key) const { __builtin_prefetch(&buckets[indexOf(key)]); }

    std::size_t megabytes() const { return sizeMegabytes; }

  private:
    static constexpr int WAYS = 4;
    struct Slot {
        std::atomic<std::uint64_t> check;  // key ^ data
        std::atomic<std::uint64_t> data;
    };
    struct alignas(64) Bucket {
        Slot slots[WAYS];
    };

    std::size_t indexOf(std::uint64_t key) const {
        return static_cast<std::size_t>((static_cast<unsigned __int128>(key) * bucketCount) >> 64);
    }

    Bucket* buckets = nullptr;
    std::size_t bucketCount = 0;
    std::size_t bytes = 0;
    std::size_t sizeMegabytes = 0;
    std::uint64_t generation = 0;
};

}  // namespace strong
