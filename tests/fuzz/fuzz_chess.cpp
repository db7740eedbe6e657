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

#include "players/chess_plain_search.h"
#include "players/chess_search.h"
#include "rules/standard/compact_chess.h"
#include "rules/standard/fast_perft.h"
#include "rules/standard/fen.h"
#include "rules/standard/legality.h"
#include "rules/standard/perft.h"

namespace {

[[noreturn]] void finding(const std::string& what) {
    std::fprintf(stderr, "finding: %s\n", what.c_str());
    std::abort();
}

std::vector<std::string> sortedNames(const std::vector<standard::StandardMove>& moves) {
    std::vector<std::string> names;
    for (const standard::StandardMove& move : moves) {
        names.push_back(standard::coordinateName(move));
    }
    std::sort(names.begin(), names.end());
    return names;
}

void compareRules(const standard::Position& position) {
    compact_chess::ChessBoard chess;
    if (!compact_chess::loadChess(position, chess)) {
        finding("a read position has no compact form");
    }
    std::vector<standard::StandardMove> fast;
    compact_chess::legalMoves(chess, position.sideToMove, [&](const compact_chess::ChessMove& m) {
        fast.push_back(compact_chess::toStandardMove(m));
    });
    if (sortedNames(fast) != sortedNames(standard::legalMoves(position))) {
        finding("the compact legal moves are not the plain ones");
    }
    for (int depth = 1; depth <= 2; ++depth) {
        if (standard::perft(position, depth) != standard::plainPerft(position, depth)) {
            finding("the fast perft is not the plain one");
        }
    }
}

void compareSearches(const standard::Position& position) {
    static ChessSearch fast;
    SearchResources resources;
    resources.threads = 2;
    resources.cacheBytes = 1 << 20;
    resources.cacheFromDepth = 2;
    for (const int breadth : {1, 4}) {
        const ChessSearchResult plain = chessPlainSearch(position, breadth, 2);
        const ChessSearchResult found = fast.search(position, breadth, 2, resources);
        if (!(found.bestMove == plain.bestMove) || found.score != plain.score ||
            found.nodeCount != plain.nodeCount) {
            finding("the fast search is not the plain one");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string line(reinterpret_cast<const char*>(data), size);
    standard::Position position;
    std::string error;
    if (!standard::readFen(line, position, error)) {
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
    standard::Position again;
    if (!standard::readFen(standard::fenOf(position), again, error) ||
        standard::fenOf(again) != standard::fenOf(position)) {
        finding("a position does not read back as it was written");
    }
    compareRules(position);
    compareSearches(position);
    return 0;
}
