/*
 * Packs each search result into one word and keeps it in four-slot buckets chosen from the key.
 * resize must come before probe or store, since there are no buckets until then. store overwrites
 * a matching or empty slot first, otherwise the least worthy one, where the generation that
 * newSearch advances makes older entries count for less.
 */
#include "players/strong/transposition_table.h"

#include <new>

#include "players/table_memory.h"

namespace strong {

namespace {

// The data word: move 16 bits, score 16, static evaluation 16, depth 8, bound 2, generation 6.
std::uint64_t pack(const TableEntry& e, std::uint64_t generation) {
    // Signed fields pass through their unsigned width first, so that a negative one does not
    // spread ones over the fields above it: a score of -5 becomes 0xFFFB, and unpack's cast turns
    // it back into -5.
    return std::uint64_t{e.move} | std::uint64_t{static_cast<std::uint16_t>(e.score)} << 16 |
           std::uint64_t{static_cast<std::uint16_t>(e.staticEval)} << 32 |
           std::uint64_t{static_cast<std::uint8_t>(e.depth)} << 48 | std::uint64_t{e.bound} << 56 |
           generation << 58;
}

TableEntry unpack(std::uint64_t data) {
    TableEntry e;
    e.move = static_cast<Move>(data & 0xFFFF);
    e.score = static_cast<std::int16_t>((data >> 16) & 0xFFFF);
    e.staticEval = static_cast<std::int16_t>((data >> 32) & 0xFFFF);
    e.depth = static_cast<std::int8_t>((data >> 48) & 0xFF);
    e.bound = static_cast<Bound>((data >> 56) & 3);
    return e;
}

int depthOf(std::uint64_t data) {
    return static_cast<std::int8_t>((data >> 48) & 0xFF);
}

std::uint64_t generationOf(std::uint64_t data) {
    return data >> 58;
}

}  // namespace

TranspositionTable::~TranspositionTable() {
    table_memory::release(buckets, bytes);
}

void TranspositionTable::resize(std::size_t megabytes) {
    // The old table goes first, so that both are never held at once.
    table_memory::release(buckets, bytes);
    buckets = nullptr;
    const std::size_t wanted = (megabytes == 0 ? 1 : megabytes) << 20;
    // 16 megabytes are 16777216 bytes, which at 64 a bucket make 262144 buckets.
    bucketCount = wanted / sizeof(Bucket);
    bytes = bucketCount * sizeof(Bucket);
    void* memory = table_memory::allocate(bytes, [] { return false; });
    if (memory == nullptr) {
        throw std::bad_alloc();
    }
    buckets = static_cast<Bucket*>(memory);
    for (std::size_t i = 0; i < bucketCount; ++i) {
        // Starts each bucket's life in the raw memory; clear then zeroes its words.
        new (&buckets[i]) Bucket;
    }
    sizeMegabytes = megabytes;
    clear();
}

void TranspositionTable::clear() {
    for (std::size_t i = 0; i < bucketCount; ++i) {
        for (Slot& slot : buckets[i].slots) {
            slot.check.store(0, std::memory_order_relaxed);
            slot.data.store(0, std::memory_order_relaxed);
        }
    }
    generation = 0;
}

bool TranspositionTable::probe(std::uint64_t key, TableEntry& entry) const {
    const Bucket& bucket = buckets[indexOf(key)];
    for (const Slot& slot : bucket.slots) {
        const std::uint64_t data = slot.data.load(std::memory_order_relaxed);
        const std::uint64_t check = slot.check.load(std::memory_order_relaxed);
        // An empty slot's words are both 0 and would match key 0, hence the test of data.
        if ((check ^ data) == key && data != 0) {
            entry = unpack(data);
            return true;
        }
    }
    return false;
}

void TranspositionTable::store(std::uint64_t key, const TableEntry& entry) {
    Bucket& bucket = buckets[indexOf(key)];
    // The slot of the same key, else the one whose depth, less its age, is the least.
    Slot* victim = &bucket.slots[0];
    int victimWorth = 1 << 30;
    for (Slot& slot : bucket.slots) {
        const std::uint64_t data = slot.data.load(std::memory_order_relaxed);
        const std::uint64_t check = slot.check.load(std::memory_order_relaxed);
        if ((check ^ data) == key || data == 0) {
            victim = &slot;
            // A shallow bound of this think (a quiescence node met again, say) does not
            // replace what a deeper search found for the same position.
            if (data != 0 && entry.bound != BOUND_EXACT && entry.depth + 2 < depthOf(data) &&
                generationOf(data) == generation) {
                // Depth 5 against a stored 8 stops here, as 5 + 2 is below 8; depth 6 would
                // replace it.
                return;
            }
            if (data != 0 && entry.move == NO_MOVE) {
                // Keep the move an earlier search found for this position.
                TableEntry kept = entry;
                kept.move = unpack(data).move;
                const std::uint64_t packed = pack(kept, generation);
                slot.data.store(packed, std::memory_order_relaxed);
                slot.check.store(key ^ packed, std::memory_order_relaxed);
                return;
            }
            break;
        }
        // The mask handles the wrap at 64: an entry of generation 62 seen in generation 2 is 4
        // thinks old. Each think costs 4 plies, so its depth 20 is worth 4 and goes before a fresh
        // depth 5.
        const int age = static_cast<int>((generation - generationOf(data)) & 63);
        const int worth = depthOf(data) - 4 * age;
        if (worth < victimWorth) {
            victimWorth = worth;
            victim = &slot;
        }
    }
    const std::uint64_t packed = pack(entry, generation);
    victim->data.store(packed, std::memory_order_relaxed);
    victim->check.store(key ^ packed, std::memory_order_relaxed);
}

}  // namespace strong
