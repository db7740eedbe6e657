// libFuzzer target: the position reader under the rules of chess and what the bench tool does
// with a position. A line the reader refuses must give a message that quotes it safely; a
// position it takes must give the same legal moves, perft counts and search results by the
// fast and the plain rules, and write back as a record the reader takes to the same position.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "players/engine.h"
#include "players/plain_search.h"
#include "rules/chess/compact_chess.h"
#include "rules/chess/fast_perft.h"
#include "rules/chess/fen.h"
#include "rules/chess/legality.h"
#include "rules/chess/perft.h"

namespace {

[[noreturn]] void finding(const std::string& what) {
    std::fprintf(stderr, "finding: %s\n", what.c_str());
    std::abort();
}

std::vector<std::string> sortedNames(const std::vector<chess::ChessMove>& moves) {
    std::vector<std::string> names;
    for (const chess::ChessMove& move : moves) {
        names.push_back(chess::coordinateName(move));
    }
    std::sort(names.begin(), names.end());
    return names;
}

void compareRules(const chess::Position& position) {
    compact_chess::CompactChessPosition chess;
    if (!compact_chess::loadChess(position, chess)) {
        finding("a read position has no compact form");
    }
    std::vector<chess::ChessMove> fast;
    compact_chess::legalMoves(chess, position.sideToMove,
                              [&](const compact_chess::CompactChessMove& m) {
                                  fast.push_back(compact_chess::toChessMove(m));
                              });
    if (sortedNames(fast) != sortedNames(chess::legalMoves(position))) {
        finding("the compact legal moves are not the plain ones");
    }
    for (int depth = 1; depth <= 2; ++depth) {
        if (chess::perft(position, depth) != chess::plainPerft(position, depth)) {
            finding("the fast perft is not the plain one");
        }
    }
}

void compareSearches(const chess::Position& position) {
    static Engine<ChessRules> fast;
    SearchResources resources;
    resources.threads = 2;
    resources.cacheBytes = 1 << 20;
    resources.cacheFromDepth = 2;
    for (const int breadth : {1, 4}) {
        const SearchResult<ChessRules> plain = plainSearch<ChessRules>(position, breadth, 2);
        const SearchResult<ChessRules> found =
            fast.think(position, SearchLimits{2, breadth, 0, resources});
        if (!(found.bestMove == plain.bestMove) || found.score != plain.score ||
            found.nodeCount != plain.nodeCount) {
            finding("the fast search is not the plain one");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string line(reinterpret_cast<const char*>(data), size);
    chess::Position position;
    std::string error;
    if (!chess::readFen(line, position, error)) {
        // A message's words, and at most one field quoted: 40 bytes at 4 characters each.
        constexpr std::size_t LONGEST = 100 + 2 + 40 * 4 + 3;
        if (error.empty() || error.size() > LONGEST) {
            finding("a refusal without a short message");
        }
        for (const char c : error) {
            if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f) {
                finding("a refusal message with a raw control or high byte");
            }
        }
        return 0;
    }
    chess::Position again;
    if (!chess::readFen(chess::fenOf(position), again, error) ||
        chess::fenOf(again) != chess::fenOf(position)) {
        finding("a position does not read back as it was written");
    }
    compareRules(position);
    compareSearches(position);
    return 0;
}
