#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "players/chess_plain_search.h"
#include "players/search_settings.h"
#include "players/shared_root.h"
#include "players/subtree_cache.h"
#include "players/thread_pool.h"
#include "rules/chess/position.h"

// How the shared-out root plays and searches the rules of chess (chess_search.cpp).
struct ChessRootRules;

// The computer's search under the rules of chess, fast: chessPlainSearch's results, move for
// move and node for node, on the compact chess position, with the root's candidates and the
// replies below each shared out among threads and subtrees met again taken from a cache. Kept
// from one search to the next for its cache and its helper threads, which wait between
// searches, as a computer player keeps its brain.
class ChessSearch {
  public:
    ChessSearch();
    // A search whose helper threads are started by `starter`, for trying out a system that
    // refuses threads.
    explicit ChessSearch(ThreadStarter starter);
    ~ChessSearch();
    ChessSearch(const ChessSearch&) = delete;
    ChessSearch& operator=(const ChessSearch&) = delete;

    ChessSearchResult search(const chess::Position& position, std::int32_t breadth,
                             std::int32_t depth, const SearchResources& resources);

    // Once set, stops the search part-way (nullptr: every search runs to its end); a search it
    // stopped leaves `stopped` set, and its move, score and count are then worthless. A
    // position only the plain search takes is searched to its end.
    const std::atomic<bool>* stop = nullptr;
    bool stopped = false;

  private:
    KeptCache cache;
    // Last, so that its threads stop before the cache they use goes.
    std::unique_ptr<SharedRoot<ChessRootRules>> root;
};
