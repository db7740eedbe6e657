#pragma once

#include <atomic>
#include <cstdint>
#include <iostream>
#include <memory>
#include <ostream>

#include "players/search_settings.h"
#include "players/search_shared.h"
#include "players/search_worker.h"
#include "players/shared_root.h"
#include "players/subtree_cache.h"
#include "players/thread_pool.h"
#include "rules/sets/chess_rules.h"
#include "rules/sets/orvant_rules.h"

// What a search of one depth finds: the root's choice (all zero when no candidate is legal, or
// when the root is a min node, which chooses nothing), its score for the searching side, and
// the candidates accepted over the whole tree.
template <typename Rules>
struct SearchResult {
    typename Rules::Move bestMove{};
    std::int32_t score = 0;
    std::int64_t nodeCount = 0;
    // The depth these are of: the deepest that finished, for a think bounded in time.
    std::int32_t depth = 0;
};

// The fast minimax search of one rule set, the same results as plainSearch on its compact
// position: the root's candidates and the replies below each shared out among helper threads
// (SharedRoot), subtrees met again taken from a cache. Kept from one search to the next, as a
// computer player keeps its brain, for its cache and its threads, which wait between searches.
// The two rule sets' cores differ in their workers only (the default rules' makes and unmakes
// its moves in place, the chess one copies the position per child but for most moves two plies
// above the leaves, which it makes on the board in place); Engine is written once over both.
template <typename Rules>
class SearchCore;

template <>
class SearchCore<OrvantRules> {
  public:
    using Position = OrvantRules::Position;
    explicit SearchCore(ThreadStarter starter = startThread);

    // The root of a search of `position` for its side to move to `depth` (at least 1), its
    // candidates searched on resources.threads threads; `progress`, if set, hears 0 of the
    // legal candidates at the start and then each one that finishes.
    SearchResult<OrvantRules> searchRoot(const Position& position, std::int32_t depth,
                                         std::int32_t breadth, const SearchResources& resources,
                                         const RootProgress& progress);
    // The score for `side` of `position` searched to `depth`, a max node (`side` moves) or a min
    // node (its opponent moves), with the cache of a search to `rootDepth`; adds its nodes to
    // `nodes`.
    std::int32_t searchNode(const Position& position, int side, bool maximising, std::int32_t depth,
                            std::int32_t breadth, const SearchResources& resources,
                            std::int32_t rootDepth, std::int64_t& nodes);
    // Makes the cache a search of `side` to `depth` would use, so that its memory is had before
    // a think rather than during it.
    void prepare(int side, std::int32_t breadth, const SearchResources& resources,
                 std::int32_t depth);

    // Once set, stops the search part-way (nullptr: every search runs to its end); a search it
    // stopped leaves `stopped` set, and its result is then worthless. A position only the plain
    // search takes (a piece the compact position cannot hold, a side that is neither) is
    // searched to its end.
    const std::atomic<bool>* stop = nullptr;
    // Once passed, stops the search part-way as `stop` does (nullptr: none); for a think whose
    // alarm thread could not be started, so that nothing sets `stop` at its time.
    const SearchDeadline* deadline = nullptr;
    bool stopped = false;
    // Where the plain search prints what tryMove says.
    std::ostream* console = &std::cout;

  private:
    // Readies the thinking worker for `position` searched for `side`; false when only the plain
    // search takes them.
    bool readyThinker(const Position& position, int side, std::int32_t breadth,
                      const SearchResources& resources, std::int32_t rootDepth);

    SearchShared shared;
    SearchWorker thinker;
};

// How the shared-out root plays and searches the rules of chess (chess_search.cpp).
struct ChessRootRules;

template <>
class SearchCore<ChessRules> {
  public:
    using Position = ChessRules::Position;
    explicit SearchCore(ThreadStarter starter = startThread);
    ~SearchCore();
    SearchCore(const SearchCore&) = delete;
    SearchCore& operator=(const SearchCore&) = delete;

    SearchResult<ChessRules> searchRoot(const Position& position, std::int32_t depth,
                                        std::int32_t breadth, const SearchResources& resources,
                                        const RootProgress& progress);
    std::int32_t searchNode(const Position& position, int side, bool maximising, std::int32_t depth,
                            std::int32_t breadth, const SearchResources& resources,
                            std::int32_t rootDepth, std::int64_t& nodes);
    void prepare(int side, std::int32_t breadth, const SearchResources& resources,
                 std::int32_t depth);

    const std::atomic<bool>* stop = nullptr;
    const SearchDeadline* deadline = nullptr;
    bool stopped = false;
    std::ostream* console = &std::cout;

  private:
    KeptCache cache;
    // Last, so that its threads stop before the cache they use goes.
    std::unique_ptr<SharedRoot<ChessRootRules>> root;
};
