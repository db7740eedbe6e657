#pragma once

#include <atomic>
#include <cstddef>

#include "players/search_stop.h"

// Zeroed memory for the search's cache, on large pages where the system gives them, with every
// page made present at once: the table is touched when it is made, so that a search does not
// stop at tens of thousands of page faults while it first fills the table.
namespace table_memory {

// About `bytes` of zeroed memory, possibly rounded up; nullptr when it cannot be had, or when
// `giveUp` (by default a stop signal's request) is seen set while the pages are touched, which
// takes seconds for gigabytes: a stop is not kept waiting for a table no search will use.
void* allocate(std::size_t bytes, const std::atomic<bool>& giveUp = search_stop::requested);

// Gives back what allocate gave for the same `bytes`.
void release(void* table, std::size_t bytes);

}  // namespace table_memory
