#include "players/subtree_cache.h"

#include <algorithm>
#include <cstdlib>

SubtreeKey subtreeKeyOf(const CompactBoard& position, int sideToMove, int depth, int brainSide,
                        int breadth) {
    SubtreeKey key{};
    key.white = position.side[WHITE];
    key.black = position.side[BLACK];
    for (int kind = 1; kind < CompactBoard::KINDS; ++kind) {
        for (int bit = 0; bit < 3; ++bit) {
            if (kind & (1 << bit)) {
                key.kindBits[bit] |= position.kind[kind];
            }
        }
    }
    key.depth = depth;
    key.breadth = breadth;
    key.sideToMove = static_cast<std::int16_t>(sideToMove);
    key.brainSide = static_cast<std::int16_t>(brainSide);
    return key;
}

bool operator==(const SubtreeKey& a, const SubtreeKey& b) {
    return a.white == b.white && a.black == b.black && a.kindBits[0] == b.kindBits[0] &&
           a.kindBits[1] == b.kindBits[1] && a.kindBits[2] == b.kindBits[2] && a.depth == b.depth &&
           a.breadth == b.breadth && a.sideToMove == b.sideToMove && a.brainSide == b.brainSide;
}

std::unique_ptr<SubtreeCache> SubtreeCache::create(std::int64_t bytes) {
    const std::size_t count = std::max<std::size_t>(
        1, static_cast<std::size_t>(std::max<std::int64_t>(bytes, 0)) / sizeof(Bucket));
    // Zeroed memory from the system is only touched, and so only takes room, as it is used.
    void* table = std::calloc(count, sizeof(Bucket));
    if (table == nullptr) {
        return nullptr;
    }
    return std::unique_ptr<SubtreeCache>(new SubtreeCache(static_cast<Bucket*>(table), count));
}

void SubtreeCache::FreeTable::operator()(Bucket* table) const {
    std::free(table);
}

SubtreeCache::SubtreeCache(Bucket* table, std::size_t count)
    : buckets(table), bucketCount(count), locks(new std::mutex[LOCKS]) {}

std::size_t SubtreeCache::bucketOf(const SubtreeKey& key) const {
    // Multiply and fold each word, so that positions a move apart spread over the table.
    std::uint64_t hash = (static_cast<std::uint64_t>(key.depth) << 40 |
                          static_cast<std::uint64_t>(key.breadth) << 8 |
                          static_cast<std::uint64_t>(key.sideToMove) << 4 |
                          static_cast<std::uint64_t>(key.brainSide)) *
                         0x9E3779B97F4A7C15ull;
    for (const std::uint64_t word :
         {key.white, key.black, key.kindBits[0], key.kindBits[1], key.kindBits[2]}) {
        hash = (hash ^ word) * 0xFF51AFD7ED558CCDull;
        hash ^= hash >> 32;
    }
    return static_cast<std::size_t>(hash % bucketCount);
}

bool SubtreeCache::find(const SubtreeKey& key, std::int32_t& score, std::int64_t& nodes) {
    const std::size_t index = bucketOf(key);
    const std::lock_guard<std::mutex> hold(locks[index % LOCKS]);
    for (const Entry& entry : buckets[index].entries) {
        if (entry.nodes != 0 && entry.key == key) {
            score = entry.score;
            nodes = entry.nodes;
            return true;
        }
    }
    return false;
}

void SubtreeCache::store(const SubtreeKey& key, std::int32_t score, std::int64_t nodes) {
    if (nodes == 0) {
        return;  // nothing to save, and 0 marks a free slot
    }
    const std::size_t index = bucketOf(key);
    const std::lock_guard<std::mutex> hold(locks[index % LOCKS]);
    Entry* chosen = nullptr;
    for (Entry& entry : buckets[index].entries) {
        if (entry.nodes != 0 && entry.key == key) {
            return;  // another thread stored the same result
        }
        if (chosen == nullptr || entry.nodes < chosen->nodes) {
            chosen = &entry;
        }
    }
    *chosen = Entry{key, nodes, score};
}
