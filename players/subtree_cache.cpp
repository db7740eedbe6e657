#include "players/subtree_cache.h"

#include <algorithm>
#include <cstring>

#include "players/table_memory.h"

namespace {

constexpr std::uint32_t KEY_BITS = 5;
constexpr std::uint32_t SCORE_BITS = 18;
constexpr std::int64_t SCORE_BIAS = std::int64_t{1} << (SCORE_BITS - 1);
constexpr std::uint32_t NODE_SHIFT = KEY_BITS + SCORE_BITS;
constexpr std::int64_t MAX_NODES = (std::int64_t{1} << (64 - NODE_SHIFT)) - 1;

}  // namespace

SubtreeKey subtreeKeyOf(const CompactBoard& position, int sideToMove, int depth) {
    SubtreeKey key;
    key.occupied = compact::occupied(position);
    if (bitboards::popCount(key.occupied) > SubtreeKey::MAX_PIECES || depth < 0 || depth > 15) {
        return key;
    }
    int place = 0;
    for (bitboards::Bitboard rest = key.occupied; rest != 0; rest &= rest - 1, ++place) {
        const int square = bitboards::lowest(rest);
        const bool black = (position.side[BLACK] & bitboards::bit(square)) != 0;
        const std::uint64_t piece = position.kindAt[square] | (black ? 8u : 0u);
        key.pieces[place / 16] |= piece << (place % 16 * 4);
    }
    key.depthAndSide =
        static_cast<std::uint32_t>(depth) | (sideToMove == BLACK ? std::uint32_t{16} : 0);
    key.exists = true;
    return key;
}

std::unique_ptr<SubtreeCache> SubtreeCache::create(std::int64_t bytes) {
    const std::size_t count = std::max<std::size_t>(
        1, static_cast<std::size_t>(std::max<std::int64_t>(bytes, 0)) / sizeof(Bucket));
    void* table = table_memory::allocate(count * sizeof(Bucket));
    if (table == nullptr) {
        return nullptr;
    }
    return std::unique_ptr<SubtreeCache>(new SubtreeCache(static_cast<Bucket*>(table), count));
}

void SubtreeCache::FreeTable::operator()(Bucket* table) const {
    table_memory::release(table, bytes);
}

SubtreeCache::SubtreeCache(Bucket* table, std::size_t count)
    : buckets(table, FreeTable{count * sizeof(Bucket)}),
      bucketCount(count),
      locks(new std::mutex[LOCKS]) {}

void SubtreeCache::serve(int brainSide, int breadth) {
    if (brainSide == servedSide && breadth == servedBreadth) {
        return;
    }
    if (servedSide != NO_FACTION) {
        std::memset(static_cast<void*>(buckets.get()), 0, bucketCount * sizeof(Bucket));
    }
    servedSide = brainSide;
    servedBreadth = breadth;
}

std::size_t SubtreeCache::bucketOf(const SubtreeKey& key) const {
    // Multiply and fold each word, so that positions a move apart spread over the table.
    std::uint64_t hash = (key.depthAndSide + 1) * 0x9E3779B97F4A7C15ull;
    for (const std::uint64_t word : {key.occupied, key.pieces[0], key.pieces[1]}) {
        hash = (hash ^ word) * 0xFF51AFD7ED558CCDull;
        hash ^= hash >> 32;
    }
    return static_cast<std::size_t>(hash % bucketCount);
}

namespace {

constexpr std::uint64_t KEY_MASK = (std::uint64_t{1} << KEY_BITS) - 1;

}  // namespace

void SubtreeCache::prefetch(const SubtreeKey& key) const {
    if (key.exists) {
        const Bucket* bucket = &buckets[bucketOf(key)];
        __builtin_prefetch(bucket);
        __builtin_prefetch(reinterpret_cast<const char*>(bucket) + 64);
    }
}

bool SubtreeCache::find(const SubtreeKey& key, std::int32_t& score, std::int64_t& nodes) {
    if (!key.exists) {
        return false;
    }
    const std::size_t index = bucketOf(key);
    const std::lock_guard<std::mutex> hold(locks[index % LOCKS]);
    for (const Entry& entry : buckets[index].entries) {
        if (entry.result != 0 && (entry.result & KEY_MASK) == key.depthAndSide &&
            entry.occupied == key.occupied && entry.pieces[0] == key.pieces[0] &&
            entry.pieces[1] == key.pieces[1]) {
            score = static_cast<std::int32_t>(
                static_cast<std::int64_t>((entry.result >> KEY_BITS) &
                                          ((std::uint64_t{1} << SCORE_BITS) - 1)) -
                SCORE_BIAS);
            nodes = static_cast<std::int64_t>(entry.result >> NODE_SHIFT);
            return true;
        }
    }
    return false;
}

void SubtreeCache::store(const SubtreeKey& key, std::int32_t score, std::int64_t nodes) {
    // 0 nodes would mark a free slot.
    if (!key.exists || nodes <= 0 || nodes > MAX_NODES || score < -SCORE_BIAS ||
        score >= SCORE_BIAS) {
        return;
    }
    const std::uint64_t result = static_cast<std::uint64_t>(nodes) << NODE_SHIFT |
                                 static_cast<std::uint64_t>(score + SCORE_BIAS) << KEY_BITS |
                                 key.depthAndSide;
    const std::size_t index = bucketOf(key);
    const std::lock_guard<std::mutex> hold(locks[index % LOCKS]);
    Entry* chosen = nullptr;
    for (Entry& entry : buckets[index].entries) {
        if (entry.result != 0 && (entry.result & KEY_MASK) == key.depthAndSide &&
            entry.occupied == key.occupied && entry.pieces[0] == key.pieces[0] &&
            entry.pieces[1] == key.pieces[1]) {
            return;  // another thread stored the same result
        }
        if (chosen == nullptr || (entry.result >> NODE_SHIFT) < (chosen->result >> NODE_SHIFT)) {
            chosen = &entry;
        }
    }
    *chosen = Entry{key.occupied, {key.pieces[0], key.pieces[1]}, result};
}

SubtreeCache* KeptCache::forSearch(int side, std::int32_t breadth, const SearchResources& resources,
                                   std::int32_t depth) {
    if (depth < resources.cacheFromDepth || resources.cacheBytes <= 0) {
        return nullptr;
    }
    if (cache == nullptr || bytesAsked != resources.cacheBytes) {
        cache = SubtreeCache::create(resources.cacheBytes);
        bytesAsked = resources.cacheBytes;
    }
    if (cache != nullptr) {
        cache->serve(side, breadth);  // entries hold neither, so another brain clears them
    }
    return cache.get();
}
