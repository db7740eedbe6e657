#pragma once

#include <cstddef>
#include <functional>

#include "players/search_stop.h"

// Zeroed memory for the search's cache, on large pages where the system gives them, with every
// page made present at once: the table is touched when it is made, so that a search does not
// stop at tens of thousands of page faults while it first fills the table.
namespace table_memory {

// Says, when asked every 2 MB of a fill, whether to give it up.
using GiveUpFill = std::function<bool()>;

// About `bytes` of zeroed memory, possibly rounded up; nullptr when it cannot be had, or when
// `giveUp` (by default, whether a stop signal has come) says so while the pages are touched,
// which takes seconds for gigabytes: a stop or a think's time is not kept waiting for it.
void* allocate(std::size_t bytes, const GiveUpFill& giveUp = search_stop::stopRequested);

// Gives back what allocate gave for the same `bytes`.
void release(void* table, std::size_t bytes);

}  // namespace table_memory
