// The cache's memory on POSIX systems: an anonymous mapping aligned to the large page size,
// marked for transparent huge pages where the system has them, and written page by page.

#include <sys/mman.h>

#include <cstdint>

#include "players/table_memory.h"

namespace table_memory {

namespace {

constexpr std::size_t LARGE_PAGE = std::size_t{2} << 20;
constexpr std::size_t SMALL_PAGE = 4096;

std::size_t roundedUp(std::size_t bytes) {
    return (bytes + LARGE_PAGE - 1) / LARGE_PAGE * LARGE_PAGE;
}

}  // namespace

void* allocate(std::size_t bytes, const GiveUpFill& giveUp) {
    const std::size_t size = roundedUp(bytes);
    // One large page more than needed, so that an aligned start can be cut out of it.
    void* mapped = mmap(nullptr, size + LARGE_PAGE, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) {
        return nullptr;
    }
    char* const start = static_cast<char*>(mapped);
    const std::uintptr_t address = reinterpret_cast<std::uintptr_t>(start);
    char* const aligned = start + (LARGE_PAGE - address % LARGE_PAGE) % LARGE_PAGE;
    if (aligned != start) {
        munmap(start, static_cast<std::size_t>(aligned - start));
    }
    const std::size_t after =
        static_cast<std::size_t>(start + size + LARGE_PAGE - (aligned + size));
    if (after != 0) {
        munmap(aligned + size, after);
    }
#ifdef MADV_HUGEPAGE
    madvise(aligned, size, MADV_HUGEPAGE);  // only advice: ordinary pages serve as well
#endif
    // A write to every small page makes the whole table present now rather than in a search;
    // whether to give up is asked once a large page, a fraction of a millisecond apart.
    volatile char* const touch = aligned;
    for (std::size_t offset = 0; offset < size; offset += SMALL_PAGE) {
        if (offset % LARGE_PAGE == 0 && giveUp()) {
            munmap(aligned, size);
            return nullptr;
        }
        touch[offset] = 0;
    }
    return aligned;
}

void release(void* table, std::size_t bytes) {
    if (table != nullptr) {
        munmap(table, roundedUp(bytes));
    }
}

}  // namespace table_memory
