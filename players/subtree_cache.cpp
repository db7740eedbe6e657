/*
 * Keeps minimax results in a fixed table of four-entry buckets shared by threads, from packing a
 * position into an exact key to keeping the table between searches. A key's hash picks the bucket;
 * find reads it without locking and checks the stripe's version, which store holds odd while it
 * writes. The whole key is compared, so keys of equal hash are not confused. A separate small
 * table of hashes marks subtrees now being searched. serve clears with a plain memset, so no
 * thread may be using the table then.
 */
#include "players/subtree_cache.h"

#include <algorithm>
#include <cstring>

#include "players/table_memory.h"

namespace {

constexpr std::uint32_t KEY_BITS = 5;
constexpr std::uint32_t SCORE_BITS = 18;
// Shifts scores from -131072..131071 to 0..262143, so that they fit 18 bits without a sign.
constexpr std::int64_t SCORE_BIAS = std::int64_t{1} << (SCORE_BITS - 1);
constexpr std::uint32_t NODE_SHIFT = KEY_BITS + SCORE_BITS;
constexpr std::int64_t MAX_NODES = (std::int64_t{1} << (64 - NODE_SHIFT)) - 1;

}  // namespace

SubtreeKey subtreeKeyOf(const CompactBoard& position, int sideToMove, int depth) {
    SubtreeKey key;
    key.occupied = compact::occupied(position);
    // Depth has four bits in the key, hence the limit of 15; a key returned here keeps exists
    // false, which the cache's methods treat as a miss or nothing to do.
    if (bitboards::popCount(key.occupied) > SubtreeKey::MAX_PIECES || depth < 0 || depth > 15) {
        return key;
    }
    int place = 0;
    // Clearing the lowest set bit visits the squares in ascending order, so equal positions always
    // pack alike.
    for (bitboards::Bitboard rest = key.occupied; rest != 0; rest &= rest - 1, ++place) {
        const int square = bitboards::lowest(rest);
        const bool black = (position.side[BLACK] & bitboards::bit(square)) != 0;
        const std::uint64_t piece = position.kindAt[square] | (black ? 8u : 0u);
        // Sixteen pieces fill a word: place 17 goes into pieces[1] at bit 4.
        key.pieces[place / 16] |= piece << (place % 16 * 4);
    }
    key.depthAndSide =
        static_cast<std::uint32_t>(depth) | (sideToMove == BLACK ? std::uint32_t{16} : 0);
    key.exists = true;
    return key;
}

std::unique_ptr<SubtreeCache> SubtreeCache::create(std::int64_t bytes,
                                                   const table_memory::GiveUpFill& giveUp) {
    // Rounds down to whole 128-byte buckets, so 1000 bytes give 7; at least one is kept because
    // bucketOf needs a bucket to point at.
    const std::size_t count = std::max<std::size_t>(
        1, static_cast<std::size_t>(std::max<std::int64_t>(bytes, 0)) / sizeof(Bucket));
    void* table = table_memory::allocate(count * sizeof(Bucket), giveUp);
    if (table == nullptr) {
        return nullptr;
    }
    return std::unique_ptr<SubtreeCache>(new SubtreeCache(static_cast<Bucket*>(table), count));
}

void SubtreeCache::FreeTable::operator()(Bucket* table) const {
    table_memory::release(table, bytes);
}

// The deleter carries the byte count because release must be given the size that allocate was.
SubtreeCache::SubtreeCache(Bucket* table, std::size_t count)
    : buckets(table, FreeTable{count * sizeof(Bucket)}),
      bucketCount(count),
      stripes(new Stripe[STRIPES]),
      inHandTable(new std::atomic<std::uint64_t>[IN_HAND_SLOTS]) {
    for (std::size_t slot = 0; slot < IN_HAND_SLOTS; ++slot) {
        inHandTable[slot].store(0, std::memory_order_relaxed);
    }
}

void SubtreeCache::serve(int brainSide, int breadth) {
    if (brainSide == servedSide && breadth == servedBreadth) {
        return;
    }
    // Before the first brain is served the table is still the zeroed memory it was made from, so
    // clearing it is skipped.
    if (servedSide != NO_FACTION) {
        std::memset(static_cast<void*>(buckets.get()), 0, bucketCount * sizeof(Bucket));
    }
    servedSide = brainSide;
    servedBreadth = breadth;
}

std::uint64_t SubtreeCache::hashOf(const SubtreeKey& key) {
    // Multiply and fold each word, so that positions a move apart spread over the table.
    std::uint64_t hash = (key.depthAndSide + 1) * 0x9E3779B97F4A7C15ull;
    for (const std::uint64_t word : {key.occupied, key.pieces[0], key.pieces[1]}) {
        hash = (hash ^ word) * 0xFF51AFD7ED558CCDull;
        // Multiplying carries changes only upward; this fold brings them back to the low bits,
        // which pick the in-hand slot.
        hash ^= hash >> 32;
    }
    return hash;
}

std::size_t SubtreeCache::bucketOf(const SubtreeKey& key) const {
    const std::uint64_t hash = hashOf(key);
    // The high half of hash * count spreads the hash over the buckets as a remainder would,
    // without a division on every look-up.
    return static_cast<std::size_t>((static_cast<unsigned __int128>(hash) * bucketCount) >> 64);
}

namespace {

constexpr std::uint64_t KEY_MASK = (std::uint64_t{1} << KEY_BITS) - 1;

}  // namespace

void SubtreeCache::prefetch(const SubtreeKey& key) const {
    if (key.exists) {
        const Bucket* bucket = &buckets[bucketOf(key)];
        __builtin_prefetch(bucket);
        // A bucket is 128 bytes, two cache lines of 64, so the second is asked for as well.
        __builtin_prefetch(reinterpret_cast<const char*>(bucket) + 64);
    }
}

namespace {

// An entry's words are read and written with atomic accesses of their own, as the stripe's
// version guards them: a find may read an entry while a store writes it, and drops what it read.
std::uint64_t loadWord(const std::uint64_t& word) {
    return __atomic_load_n(&word, __ATOMIC_RELAXED);
}

void storeWord(std::uint64_t& word, std::uint64_t value) {
    __atomic_store_n(&word, value, __ATOMIC_RELAXED);
}

}  // namespace

std::uint64_t SubtreeCache::resultFor(const Entry& entry, const SubtreeKey& key) {
    const std::uint64_t result = loadWord(entry.result);
    const bool holds = result != 0 && (result & KEY_MASK) == key.depthAndSide &&
                       loadWord(entry.occupied) == key.occupied &&
                       loadWord(entry.pieces[0]) == key.pieces[0] &&
                       loadWord(entry.pieces[1]) == key.pieces[1];
    return holds ? result : 0;
}

// On a miss score and nodes are left untouched.
bool SubtreeCache::find(const SubtreeKey& key, std::int32_t& score, std::int64_t& nodes) {
    if (!key.exists) {
        return false;
    }
    const std::size_t index = bucketOf(key);
    // Buckets 4096 apart share a version, so a store to one can make a find in the other miss.
    const std::atomic<std::uint32_t>& version = stripes[index % STRIPES].version;
    const std::uint32_t before = version.load(std::memory_order_acquire);
    if ((before & 1) != 0) {
        return false;
    }
    std::uint64_t found = 0;
    for (const Entry& entry : buckets[index].entries) {
        found = resultFor(entry, key);
        if (found != 0) {
            break;
        }
    }
    // Keeps the entry's loads ahead of the second version load; otherwise a half-written entry
    // could pass the check.
    std::atomic_thread_fence(std::memory_order_acquire);
    if (found == 0 || version.load(std::memory_order_relaxed) != before) {
        return false;
    }
    score = static_cast<std::int32_t>(
        static_cast<std::int64_t>((found >> KEY_BITS) & ((std::uint64_t{1} << SCORE_BITS) - 1)) -
        SCORE_BIAS);
    nodes = static_cast<std::int64_t>(found >> NODE_SHIFT);
    return true;
}

void SubtreeCache::store(const SubtreeKey& key, std::int32_t score, std::int64_t nodes) {
    // 0 nodes would mark a free slot.
    if (!key.exists || nodes <= 0 || nodes > MAX_NODES || score < -SCORE_BIAS ||
        score >= SCORE_BIAS) {
        return;
    }
    // For 100 nodes, score -3 and Black to move at depth 5, this packs 100 from bit 23, 131069
    // from bit 5 and 21 below.
    const std::uint64_t result = static_cast<std::uint64_t>(nodes) << NODE_SHIFT |
                                 static_cast<std::uint64_t>(score + SCORE_BIAS) << KEY_BITS |
                                 key.depthAndSide;
    const std::size_t index = bucketOf(key);
    std::atomic<std::uint32_t>& version = stripes[index % STRIPES].version;
    // Stores are rare beside finds and short, so a writer waits by spinning.
    std::uint32_t even = version.load(std::memory_order_relaxed);
    // Only the thread that turns the version from even to odd goes on, so each stripe has one
    // writer at a time.
    while ((even & 1) != 0 ||
           !version.compare_exchange_weak(even, even + 1, std::memory_order_acquire,
                                          std::memory_order_relaxed)) {
        even = version.load(std::memory_order_relaxed);
    }
    std::atomic_thread_fence(std::memory_order_release);  // odd before any word changes
    Entry* chosen = nullptr;
    bool stored = false;
    for (Entry& entry : buckets[index].entries) {
        if (resultFor(entry, key) != 0) {
            stored = true;  // another thread stored the same result
            break;
        }
        // Free slots count 0 nodes and so go first; among equals the earlier entry goes. The new
        // result is stored even if it stands for fewer nodes than the one replaced.
        if (chosen == nullptr || (entry.result >> NODE_SHIFT) < (chosen->result >> NODE_SHIFT)) {
            chosen = &entry;
        }
    }
    if (!stored) {
        storeWord(chosen->occupied, key.occupied);
        storeWord(chosen->pieces[0], key.pieces[0]);
        storeWord(chosen->pieces[1], key.pieces[1]);
        storeWord(chosen->result, result);
    }
    // Must be reached on both paths: a version left odd would make every later find in the stripe
    // miss and every store spin forever.
    version.store(even + 2, std::memory_order_release);
}

namespace {

// The hash a slot of subtrees in hand holds for a key: never 0, which marks a free slot.
std::uint64_t inHandMark(std::uint64_t hash) {
    // Losing the lowest bit confuses nothing, since hashes differing only there fall into
    // different slots.
    return hash | 1;
}

}  // namespace

bool SubtreeCache::inHand(const SubtreeKey& key) const {
    if (!key.exists) {
        return false;
    }
    const std::uint64_t hash = hashOf(key);
    return inHandSlot(hash).load(std::memory_order_relaxed) == inHandMark(hash);
}

// Succeeds only on a free slot, so 0 also comes back when another thread has already marked this
// very key.
std::uint64_t SubtreeCache::takeInHand(const SubtreeKey& key) {
    if (!key.exists) {
        return 0;
    }
    const std::uint64_t hash = hashOf(key);
    std::uint64_t free = 0;
    return inHandSlot(hash).compare_exchange_strong(free, inHandMark(hash),
                                                    std::memory_order_relaxed)
               ? inHandMark(hash)
               : 0;
}

void SubtreeCache::putDown(const SubtreeKey& key, std::uint64_t mark) {
    // A caller that got 0 owns no mark, and clearing the slot would wipe another thread's.
    if (mark != 0) {
        inHandSlot(hashOf(key)).store(0, std::memory_order_release);
    }
}

SubtreeCache* KeptCache::forSearch(int side, std::int32_t breadth, const SearchResources& resources,
                                   std::int32_t depth, const table_memory::GiveUpFill& giveUp) {
    // A shallow search goes without the cache but leaves the kept one and its results for later.
    if (depth < resources.cacheFromDepth || resources.cacheBytes <= 0) {
        return nullptr;
    }
    // Compares the size asked for, as the table's own size is rounded.
    if (cache == nullptr || bytesAsked != resources.cacheBytes) {
        // The old table is freed only once create returns, so both exist for a moment; pointers
        // handed out earlier end here.
        cache = SubtreeCache::create(resources.cacheBytes, giveUp);
        bytesAsked = resources.cacheBytes;
    }
    if (cache != nullptr) {
        cache->serve(side, breadth);  // entries hold neither, so another brain clears them
    }
    return cache.get();
}
