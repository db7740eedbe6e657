#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "players/search_settings.h"
#include "players/search_stop.h"
#include "players/table_memory.h"
#include "rules/compact/compact_board.h"

// All that a subtree's result depends on besides the searching brain's side and breadth,
// which a cache holds once for all its entries: the whole position it starts from, the side
// to move and the depth left. The position is kept exactly, in 24 bytes: the occupied
// squares, and for each of them from A1 up four bits, its side and its kind. That holds up to
// 32 pieces, as many as a game has; a position with more has no key and is not cached.
struct SubtreeKey {
    static constexpr int MAX_PIECES = 32;
    bitboards::Bitboard occupied = 0;
    std::uint64_t pieces[2] = {};
    // The depth in bits 0-3 and the side to move in bit 4, as an entry keeps them.
    std::uint32_t depthAndSide = 0;
    bool exists = false;
};

SubtreeKey subtreeKeyOf(const CompactBoard& position, int sideToMove, int depth);

// Results of subtrees already searched: plain minimax makes a subtree's score and node count
// a pure function of its key and of the brain's side and breadth, so a stored result is
// exactly what searching it again would give. The memory is bounded; when a bucket is full,
// the entry that stands for the fewest nodes gives way. Threads of one search share it.
class SubtreeCache {
  public:
    // A cache of about `bytes`, its memory present from now on, or nullptr when the memory
    // cannot be had.
    static std::unique_ptr<SubtreeCache> create(
        std::int64_t bytes, const table_memory::GiveUpFill& giveUp = search_stop::stopRequested);

    // Makes the cache serve the searches of a brain of `brainSide` and `breadth`; the results
    // of another side or breadth are cleared. Called before a search, never during one.
    void serve(int brainSide, int breadth);

    bool find(const SubtreeKey& key, std::int32_t& score, std::int64_t& nodes);
    // Starts bringing the key's bucket into the processor's cache, so that a find or store of
    // the key a little later does not wait for memory.
    void prefetch(const SubtreeKey& key) const;
    // A result too large for an entry is not kept.
    void store(const SubtreeKey& key, std::int32_t score, std::int64_t nodes);

    // The subtrees that threads are searching now and have not stored yet, so that a thread
    // that meets one another has in hand searches its other children first and takes this one
    // from the cache afterwards, rather than searching it a second time at once. Below the
    // root the children's order changes neither a score nor a count, so putting one off
    // changes only the time. A slot holds a hash of the key: a key that another one's hash
    // keeps out is not marked, and two keys of one hash put a subtree off needlessly; either
    // costs time only.
    // Subtrees of fewer plies are not worth the bookkeeping.
    static constexpr int IN_HAND_FROM_DEPTH = 3;
    // True when some thread has marked `key` as being searched.
    bool inHand(const SubtreeKey& key) const;
    // Marks `key` as being searched by the caller: the mark to hand back to putDown, 0 when
    // the key could not be marked.
    std::uint64_t takeInHand(const SubtreeKey& key);
    void putDown(const SubtreeKey& key, std::uint64_t mark);

  private:
    // 32 bytes, all zero for a free slot, so that the table starts as zero memory. `result`
    // holds the key's depth and side in bits 0-4, the score plus SCORE_BIAS in bits 5-22 and
    // the nodes (0 for a free slot) in bits 23-63.
    struct Entry {
        bitboards::Bitboard occupied;
        std::uint64_t pieces[2];
        std::uint64_t result;
    };
    // The result word of `entry` when it holds the result of `key`, otherwise 0; read word by
    // word with atomic loads, as a store may be writing the entry.
    static std::uint64_t resultFor(const Entry& entry, const SubtreeKey& key);
    static constexpr std::size_t WAYS = 4;
    struct alignas(128) Bucket {
        Entry entries[WAYS];
    };
    // Each stripe of buckets has a version, odd while a store writes one of its buckets: a
    // find reads without writing anything, so that threads looking up the same stripe do not
    // take its cache line from one another, and is taken only when the version was even and
    // unchanged around the read; otherwise it misses, which costs a search but never a result.
    static constexpr std::size_t STRIPES = 4096;
    struct alignas(64) Stripe {
        std::atomic<std::uint32_t> version{0};
    };

    struct FreeTable {
        std::size_t bytes;
        void operator()(Bucket* table) const;
    };
    SubtreeCache(Bucket* table, std::size_t count);
    static std::uint64_t hashOf(const SubtreeKey& key);
    std::size_t bucketOf(const SubtreeKey& key) const;
    static constexpr std::size_t IN_HAND_SLOTS = 4096;
    std::atomic<std::uint64_t>& inHandSlot(std::uint64_t hash) const {
        return inHandTable[hash % IN_HAND_SLOTS];
    }

    std::unique_ptr<Bucket[], FreeTable> buckets;
    std::size_t bucketCount;
    std::unique_ptr<Stripe[]> stripes;
    std::unique_ptr<std::atomic<std::uint64_t>[]> inHandTable;
    int servedSide = NO_FACTION;
    int servedBreadth = 0;
};

// The cache a computer player keeps from one search to the next: made on first use, made
// again when asked for another size, its results kept for every later search of the same side
// and breadth.
class KeptCache {
  public:
    // The cache for a search of `side` and `breadth` to root depth `depth`: nullptr below
    // resources.cacheFromDepth, without cache memory asked for, or when it cannot be had (a
    // fill that `giveUp` ends is tried again by the next search).
    SubtreeCache* forSearch(int side, std::int32_t breadth, const SearchResources& resources,
                            std::int32_t depth,
                            const table_memory::GiveUpFill& giveUp = search_stop::stopRequested);

  private:
    std::unique_ptr<SubtreeCache> cache;
    std::int64_t bytesAsked = 0;
};
