// The fast search and perft against the plain rules they stand for: the same results, move
// for move and node for node, on positions of every kind the rules allow.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "players/brain.h"
#include "players/plain_search.h"
#include "rules/compact/compact_movegen.h"
#include "rules/compact/counting.h"
#include "rules/compact/perft.h"
#include "rules/fen.h"
#include "tests/golden_files.h"
#include "tests/varied_positions.h"

namespace {

// What two searches must agree on. The node count is part of it so that a fast search which finds
// the right move and score but visits other nodes, for example by cutting a branch at another
// place, still fails.
struct Found {
    std::string best;
    std::int32_t score;
    std::int64_t nodes;
};

bool operator==(const Found& a, const Found& b) {
    return a.best == b.best && a.score == b.score && a.nodes == b.nodes;
}

// Lets a failed comparison print both results as move, score and node count instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Found& result) {
    return out << result.best << " " << result.score << " " << result.nodes;
}

// Runs `search` on `brain` as a brain of `side` on `board` and checks that the board is left
// as found.
template <typename Search>
Found searched(Brain& brain, const Board& board, int side, int breadth, Search search) {
    // Every input is set again on each call because a brain may be reused for another board, side
    // or breadth. The resources are left alone, as they belong to whoever made the brain. The
    // stream lives only for this call, so a kept brain should be searched through this function
    // each time.
    std::ostringstream console;
    brain.faction = side;
    brain.breadth = breadth;
    brain.board = board;
    brain.console = &console;
    const std::int32_t score = search(brain);
    EXPECT_EQ(placementText(brain.board), placementText(board));
    EXPECT_EQ(console.str(), "") << "no candidate of the search reaches tryMove's message";
    return {moveName(brain.bestMove), score, brain.nodeCount};
}

// Uses a new brain for each search, so nothing is carried over from an earlier one. The resources
// stay at their defaults, unlike those of MachineBrains.
Found fastSearch(const Board& board, int side, int depth, int breadth) {
    Brain brain(breadth);
    return searched(brain, board, side, breadth,
                    [depth](Brain& brain) { return brain.search(depth); });
}

// The plain search returns its result by value instead of leaving it in a brain, so it is brought
// into the same form here for a direct comparison.
Found referenceSearch(const Board& board, int side, int depth, int breadth) {
    std::ostringstream console;
    const ::SearchResult<OrvantRules> plain =
        plainSearch<OrvantRules>(OrvantPosition{board, side}, breadth, depth, console);
    EXPECT_EQ(console.str(), "") << "no candidate of the search reaches tryMove's message";
    return {moveName(plain.bestMove), plain.score, plain.nodeCount};
}

// The ways the fast search may use the machine, none of which may change a result. Each keeps
// one brain for all its searches, as the game does, so that its cache carries results from
// one search (of either side and any breadth) into the next.
struct Machine {
    const char* name;
    SearchResources resources;
};

// Sets the three fields by name, so any other field of SearchResources would keep its default.
SearchResources resourcesOf(int threads, std::int64_t cacheBytes, std::int32_t cacheFromDepth) {
    SearchResources resources;
    resources.threads = threads;
    resources.cacheBytes = cacheBytes;
    resources.cacheFromDepth = cacheFromDepth;
    return resources;
}

// The sizes are 8 << 20 bytes, or 8 MiB, and 16 << 10 bytes, or 16 KiB. The cached rows start at
// depth 2 so that the shallow searches of these tests reach the cache too.
const Machine MACHINES[] = {
    {"one thread", resourcesOf(1, 0, CACHE_FROM_DEPTH)},
    {"two threads", resourcesOf(2, 0, CACHE_FROM_DEPTH)},
    {"five threads", resourcesOf(5, 0, CACHE_FROM_DEPTH)},
    {"a cache from depth 2", resourcesOf(1, 8 << 20, 2)},
    {"five threads sharing a cache from depth 2", resourcesOf(5, 8 << 20, 2)},
    // A few hundred entries, so that they are replaced all the time.
    {"two threads and a cache that is always full", resourcesOf(2, 16 << 10, 2)},
};

// The fast search in every way of MACHINES against the plain search.
class MachineBrains {
  public:
    MachineBrains() {
        for (const Machine& machine : MACHINES) {
            // One brain per row, in the same order, so brains[i] always belongs to MACHINES[i];
            // the failure message relies on this. The breadth of 1 is only a starting value, since
            // searched sets it before each search.
            brains.push_back(std::make_unique<Brain>(1));
            brains.back()->resources = machine.resources;
        }
    }

    // The plain search runs once and its result serves all the brains. As the brains live on
    // between calls, a wrong result may stem from an entry left by an earlier position, so a
    // failure need not show up when that position is searched alone.
    void expectAllMatchThePlainSearch(const Board& board, int side, int depth, int breadth,
                                      const std::string& where) {
        const Found expected = referenceSearch(board, side, depth, breadth);
        for (std::size_t i = 0; i < brains.size(); ++i) {
            EXPECT_EQ(searched(*brains[i], board, side, breadth,
                               [depth](Brain& brain) { return brain.search(depth); }),
                      expected)
                << MACHINES[i].name << ": " << where << ", side " << side << ", depth " << depth
                << ", breadth " << breadth;
        }
    }

  private:
    std::vector<std::unique_ptr<Brain>> brains;
};

// Gives the candidates as move names separated by single spaces, in the order they were generated.
// The buffer has room for MAX_CANDIDATES whatever the limit is, and a count of zero gives an empty
// string.
std::string compactOrder(const Board& board, int side, int limit) {
    CompactBoard position;
    EXPECT_TRUE(compact::loadCompact(board, position));
    std::vector<compact::CompactMove> moves(compact::MAX_CANDIDATES);
    const int count = compact::orderedCandidates(position, side, limit, moves.data());
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += (text.empty() ? "" : " ") + moveName(compact::toMove(moves[i]));
    }
    return text;
}

}  // namespace

TEST(SearchGolden, SuiteResultsRecordedFromThePlainSearchHold) {
    const std::vector<RecordedSearch> searches = recordedSearches();
    // A lower bound on the number of records, so that an empty or shortened file cannot pass by
    // comparing nothing.
    ASSERT_GE(searches.size(), 90u);
    bool smallBreadthSeen = false;
    for (const RecordedSearch& recorded : searches) {
        OrvantPosition position;
        std::string error;
        ASSERT_TRUE(readFen(recorded.fen, position, error)) << recorded.fen;
        const Found expected{recorded.best, recorded.score, recorded.nodes};
        EXPECT_EQ(fastSearch(position.board, position.sideToMove, recorded.depth, recorded.breadth),
                  expected)
            << recorded.fen << " at " << recorded.depth << "/" << recorded.breadth;
        smallBreadthSeen = smallBreadthSeen || recorded.breadth < recorded.depth;
    }
    EXPECT_TRUE(smallBreadthSeen) << "a breadth where d * breadth and d * d * breadth differ";
}

TEST(PerftGolden, FiguresRecordedFromThePlainRulesHold) {
    const std::vector<std::string> lines = dataLines("perft.results");
    ASSERT_GE(lines.size(), 15u);
    for (const std::string& line : lines) {
        std::istringstream fields(line);
        std::string placement, side;
        int depth = 0;
        std::uint64_t expected = 0;
        // A line holds placement, side, depth and the expected count. The first two are joined
        // again below, because readFen takes them as one text.
        fields >> placement >> side >> depth >> expected;
        OrvantPosition position;
        std::string error;
        ASSERT_TRUE(readFen(placement + " " + side, position, error)) << line;
        EXPECT_EQ(perft(position.board, position.sideToMove, depth), expected) << line;
    }
}

TEST(SearchReference, FastSearchMatchesThePlainOneEverywhere) {
    // Small depths and breadths, where the allowances cut often, in both roles.
    const std::vector<VariedPosition> positions = variedPositions(300);
    MachineBrains machines;
    int index = 0;
    for (const VariedPosition& p : positions) {
        for (const int side : {p.side, opponentOf(p.side)}) {
            // The depth runs through 1 to 4. Depth 4 gets breadths of 1 to 3 only, as the plain
            // search grows costly there; the other depths get 1 to 10. For example, index 5 gives
            // depth 2 and breadth 6, and index 7 gives depth 4 and breadth 2. With two searches
            // per position, p.side gets depths 1 and 3 and its opponent 2 and 4.
            const int depth = 1 + index % 4;
            const int breadth = depth == 4 ? 1 + index % 3 : 1 + (index * 7) % 10;
            ++index;
            machines.expectAllMatchThePlainSearch(p.board, side, depth, breadth, p.origin);
        }
    }
}

TEST(SearchReference, DeepSearchesMatchThePlainOne) {
    // Depths 5 and 6, where the game's cache is used, on positions the plain search can
    // finish: few pieces, several kings, a pawn about to reach the last rank.
    struct Case {
        const char* fen;
        int depth;
    };
    // The row with 3P4 and p3K3 has a white pawn on d8 and a black one on a1, so both already
    // stand on the last rank of their direction. Two other rows give one or both sides more than
    // one king.
    const Case cases[] = {
        {"4k3/8/8/8/1b6/8/3N4/4K3 w", 5}, {"4k3/8/8/3Q4/8/8/8/4K3 b", 5},
        {"4k3/8/8/8/8/8/8/K3K2K w", 5},   {"8/8/8/4k3/8/8/4P3/4K3 w", 6},
        {"3P4/8/8/4k3/8/8/8/p3K3 w", 6},  {"8/5k2/3p4/1p1Pp2p/pP2Pp1P/P4P1K/8/8 b", 6},
        {"k6k/8/8/8/8/8/8/K6K b", 6},
    };
    // One set of brains serves all the cases, so the caches still hold entries of the earlier
    // positions when the next one is searched.
    MachineBrains machines;
    for (const Case& c : cases) {
        OrvantPosition position;
        std::string error;
        ASSERT_TRUE(readFen(c.fen, position, error)) << c.fen;
        machines.expectAllMatchThePlainSearch(position.board, position.sideToMove, c.depth, 25,
                                              c.fen);
    }
}

TEST(SearchReference, BoardsWithoutACompactFormTakeThePlainSearch) {
    Board odd = boardFromFen("4k3/8/8/8/8/8/8/R3K3");
    squareAt(odd, 4, 4).value = 5;  // a value that names no piece kind
    squareAt(odd, 4, 4).faction = BLACK;
    Board sideless = boardFromFen("4k3/8/8/8/8/8/8/R3K3");
    squareAt(sideless, 1, 5).value = PAWN;  // a piece of no side
    for (const Board& board : {odd, sideless}) {
        CompactBoard position;
        // Confirms the refusal first. Were such a board to load, the comparison below would no
        // longer be about boards without a compact form.
        EXPECT_FALSE(compact::loadCompact(board, position));
        // NO_FACTION is searched as well, so the two searches must also agree when the side to
        // move is neither White nor Black.
        for (const int side : {WHITE, BLACK, NO_FACTION}) {
            EXPECT_EQ(fastSearch(board, side, 3, 4), referenceSearch(board, side, 3, 4));
        }
    }
}

TEST(CompactCandidates, ComeInTheOrderOfTheMoveSetGeneratorsAndStopAtTheLimit) {
    for (const VariedPosition& p : variedPositions(200)) {
        for (const int side : {WHITE, BLACK}) {
            MoveSet set;
            generateFactionMoves(p.board, side, set);
            const std::string all = movesText(set);
            // The full order has to match before the limited one is worth checking, because the
            // expected text below is cut from it.
            ASSERT_EQ(compactOrder(p.board, side, compact::MAX_CANDIDATES), all) << p.origin;
            const int limit = static_cast<int>(set.moves.size()) / 2;
            // A move name has four characters and a space follows each but the last, so n moves
            // take 5n - 1 characters: seven moves give a limit of 3 and a cut at 14. A limit of 0
            // needs its own case, since -1 would turn into a huge length and keep the whole text.
            EXPECT_EQ(compactOrder(p.board, side, limit),
                      all.substr(0, limit == 0 ? 0 : limit * 5 - 1))
                << p.origin;
        }
    }
}

TEST(CompactCounts, LegalMovesAndPerftAgreeWithThePlainRules) {
    for (const VariedPosition& p : variedPositions(200)) {
        for (const int side : {WHITE, BLACK}) {
            CompactBoard position;
            ASSERT_TRUE(compact::loadCompact(p.board, position));
            const std::uint64_t legal = compact::countLegalMoves(position, side);
            // At depth 1 perft is simply the number of legal moves, so this checks the direct
            // count. It stops the test on a mismatch, before the deeper comparison, which covers
            // positions reached by play.
            ASSERT_EQ(legal, plainPerft(p.board, side, 1)) << p.origin << ", side " << side;
            EXPECT_EQ(perft(p.board, side, 3), plainPerft(p.board, side, 3)) << p.origin;
        }
    }
}

TEST(SliderAttacks, TheRecordedTablesGiveTheWalkedAttacks) {
    // Every square with the occupancies of varied positions, against a walk of the rays.
    for (const VariedPosition& p : variedPositions(60)) {
        CompactBoard position;
        ASSERT_TRUE(compact::loadCompact(p.board, position));
        const bitboards::Bitboard occupied = compact::occupied(position);
        // Every square is tried whether or not a piece stands on it, since the attacks depend only
        // on the square and the occupancy.
        for (int square = 0; square < 64; ++square) {
            for (const bool diagonal : {false, true}) {
                bitboards::Bitboard walked = 0;
                const auto& steps = diagonal ? piece_moves::DIAGONALS : piece_moves::LINES;
                for (const piece_moves::Step& step : steps) {
                    // Turns the index 0 to 63 into a column and row from 1 to 8 and starts one
                    // step along the ray, so the slider's own square is never included. Square 10
                    // is column 3, row 2.
                    for (int x = square % 8 + 1 + step.dx, y = square / 8 + 1 + step.dy;
                         isOnBoard(x, y); x += step.dx, y += step.dy) {
                        // The square is added before the test for a piece, because a slider also
                        // attacks the first piece it meets, of either side. Testing first would
                        // lose that square.
                        walked |= bitboards::bit(squareIndex(x, y));
                        if (occupied & bitboards::bit(squareIndex(x, y))) {
                            break;
                        }
                    }
                }
                EXPECT_EQ(diagonal ? bitboards::bishopAttacks(square, occupied)
                                   : bitboards::rookAttacks(square, occupied),
                          walked)
                    << p.origin << ", square " << square;
            }
        }
    }
}

// Guards the other tests rather than the rules: if the generated positions lost their unusual
// cases, the comparisons above would still pass while covering less.
TEST(VariedPositions, HoldWhatTheComparisonsAreMeantToCover) {
    int kingless = 0;
    int severalKings = 0;
    int kingCanBeTaken = 0;
    int noLegalMove = 0;
    for (const VariedPosition& p : variedPositions(300)) {
        CompactBoard position;
        ASSERT_TRUE(compact::loadCompact(p.board, position));
        // Counts the kings of the side to move only, so a position counts as kingless even when
        // the opponent has a king.
        const int kings =
            bitboards::popCount(position.kind[compact::KING_KIND] & position.side[p.side]);
        kingless += kings == 0;
        severalKings += kings > 1;
        const bitboards::Bitboard enemyKings =
            position.kind[compact::KING_KIND] & position.side[opponentOf(p.side)];
        bool takes = false;
        // own &= own - 1 clears the lowest set bit, so the loop visits each piece once and ends at
        // zero: binary 1100 becomes 1000, then 0.
        for (bitboards::Bitboard own = position.side[p.side]; own != 0; own &= own - 1) {
            // Once one piece can reach an enemy king the answer stays true, so a position adds at
            // most 1 to the count however many pieces attack.
            takes = takes ||
                    (compact::targetsOf(position, p.side, bitboards::lowest(own)) & enemyKings);
        }
        kingCanBeTaken += takes;
        noLegalMove += compact::countLegalMoves(position, p.side) == 0;
    }
    // The bounds are exclusive, so at least 11 positions of each of the first three kinds are
    // needed, and at least 4 without a legal move. A position may count for several kinds.
    EXPECT_GT(kingless, 10);
    EXPECT_GT(severalKings, 10);
    EXPECT_GT(kingCanBeTaken, 10);
    EXPECT_GT(noLegalMove, 3);
}
