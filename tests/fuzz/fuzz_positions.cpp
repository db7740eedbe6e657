// libFuzzer target: the position reader and what the bench tool does with a position. A line
// the reader refuses must give a message that quotes it safely; a position it takes must give
// the same candidates, perft counts and search results by the fast and the plain rules.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "players/brain.h"
#include "players/plain_search.h"
#include "rules/compact/compact_movegen.h"
#include "rules/compact/perft.h"
#include "rules/fen.h"
#include "rules/movegen.h"

namespace {

[[noreturn]] void finding(const std::string& what) {
    std::fprintf(stderr, "finding: %s\n", what.c_str());
    std::abort();
}

bool isPrintable(const std::string& text) {
    for (const char c : text) {
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f) {
            return false;
        }
    }
    return true;
}

void compareCandidates(const Board& board, int side) {
    MoveSet set;
    generateFactionMoves(board, side, set);
    CompactBoard position;
    if (!compact::loadCompact(board, position)) {
        finding("a read position has no compact form");
    }
    std::vector<compact::CompactMove> moves(compact::MAX_CANDIDATES);
    const int count =
        compact::orderedCandidates(position, side, compact::MAX_CANDIDATES, moves.data());
    if (count != static_cast<int>(set.moves.size())) {
        finding("the compact candidates are not the generated ones");
    }
    int i = 0;
    for (const Move& move : set.moves) {
        if (compact::toMove(moves[i]) != move) {
            finding("the compact candidates come in another order");
        }
        ++i;
    }
}

// The plain search against the fast one on one thread, on three threads, and with a small
// cache from depth 2 that persists from one input to the next.
void compareSearches(const Board& board, int side, int depth, int breadth) {
    static Brain cached(1);
    static const bool ready = [] {
        cached.resources.cacheBytes = 64 << 10;
        cached.resources.cacheFromDepth = 2;
        cached.resources.threads = 2;
        return true;
    }();
    (void)ready;
    std::ostringstream console;
    Brain fast(breadth);
    Brain threaded(breadth);
    threaded.resources.threads = 3;
    cached.breadth = breadth;
    for (Brain* brain : {&fast, &threaded, &cached}) {
        brain->faction = side;
        brain->board = board;
        brain->console = &console;
    }
    const SearchResult<OrvantRules> plain =
        plainSearch<OrvantRules>(OrvantPosition{board, side}, breadth, depth, console);
    for (Brain* brain : {&fast, &threaded, &cached}) {
        const std::int32_t score = brain->search(depth);
        if (score != plain.score || brain->nodeCount != plain.nodeCount ||
            brain->bestMove != plain.bestMove) {
            finding("the fast search differs from the plain one");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string quoted = quotedField(text);
    if (quoted.size() > 2 + 40 * 4 + 3 || !isPrintable(quoted)) {
        finding("a quoted field is too long or not printable");
    }
    OrvantPosition position;
    std::string error;
    if (!readFen(text, position, error)) {
        if (error.empty() || !isPrintable(error) || error.size() > 200) {
            finding("a refusal without a safe message");
        }
        return 0;
    }
    const int side = position.sideToMove;
    compareCandidates(position.board, side);
    // Two plies where the plain count stays quick, one where the board is crowded.
    MoveSet candidates;
    generateFactionMoves(position.board, side, candidates);
    const int plies = candidates.moves.size() <= 60 ? 2 : 1;
    if (perft(position.board, side, plies) != plainPerft(position.board, side, plies)) {
        finding("perft differs from the plain count");
    }
    compareSearches(position.board, side, 1 + static_cast<int>(size % 3),
                    1 + static_cast<int>(size % 4));
    return 0;
}
