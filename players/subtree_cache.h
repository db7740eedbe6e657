#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "rules/compact/compact_board.h"

// All that a subtree's result depends on: the whole position it starts from (two sides' sets
// and the kind numbers' three bits as sets, from which every square can be read back), the
// side to move, the depth left, and the searching brain's side and breadth. Two keys are equal
// only for the same subtree.
struct SubtreeKey {
    bitboards::Bitboard white;
    bitboards::Bitboard black;
    bitboards::Bitboard kindBits[3];
    std::int32_t depth;
    std::int32_t breadth;
    std::int16_t sideToMove;
    std::int16_t brainSide;
};

SubtreeKey subtreeKeyOf(const CompactBoard& position, int sideToMove, int depth, int brainSide,
                        int breadth);

bool operator==(const SubtreeKey& a, const SubtreeKey& b);

// Results of subtrees already searched: plain minimax makes a subtree's score and node count
// a pure function of its key, so a stored result is exactly
// what searching it again would give. The memory is bounded; when a bucket is full, the entry
// that stands for the fewest nodes gives way. Threads of one search share it.
class SubtreeCache {
  public:
    // A cache of about `bytes`, or nullptr when the memory cannot be had.
    static std::unique_ptr<SubtreeCache> create(std::int64_t bytes);

    bool find(const SubtreeKey& key, std::int32_t& score, std::int64_t& nodes);
    void store(const SubtreeKey& key, std::int32_t score, std::int64_t nodes);

  private:
    // All bytes zero is a free slot, so that the table starts as untouched zero memory.
    struct Entry {
        SubtreeKey key;
        std::int64_t nodes;  // 0: the slot is free
        std::int32_t score;
    };
    static constexpr std::size_t WAYS = 4;
    struct Bucket {
        Entry entries[WAYS];
    };
    static constexpr std::size_t LOCKS = 1024;

    struct FreeTable {
        void operator()(Bucket* table) const;
    };
    SubtreeCache(Bucket* table, std::size_t count);
    std::size_t bucketOf(const SubtreeKey& key) const;

    std::unique_ptr<Bucket[], FreeTable> buckets;
    std::size_t bucketCount;
    std::unique_ptr<std::mutex[]> locks;
};
