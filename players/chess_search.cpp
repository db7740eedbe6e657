#include "players/chess_search.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <thread>
#include <vector>

#include "players/evaluation.h"
#include "players/search_stop.h"
#include "rules/standard/chess_counting.h"

using compact_chess::ChessBoard;
using compact_chess::ChessMove;

// How it gives chessPlainSearch's results:
// - Candidates come in generateCandidates' order (compact_chess::orderedCandidates), only as
//   many as the allowance lets a node examine, and legality is decided from the checks and
//   pins worked out once per node, plus a trial for en passant and the attack tests of
//   castling: what isLegal decides.
// - A node with one ply left scores each legal candidate by the material after it, which is
//   what the leaf below would evaluate: the balance plus what the move takes and, for a
//   promotion, what the new piece adds to the pawn (compact_chess::materialGain). So it
//   makes none of them. That holds only while the evaluation is material alone.
// - A subtree's result depends on its pieces, the castling rights and the en passant square,
//   the side to move, the depth and the search's side and breadth; the cache's key holds all
//   of them (chessKeyOf), so a stored result is what searching again would give.
// - The root's candidates are independent subtrees, searched on several threads and combined
//   in candidate order, so the tie rule and the count are those of one thread.
namespace {

// The default rules' key with the rules of chess's extra state in what it leaves unused: a
// rook that may still castle carries the kind number no piece has (all three kind bits), and
// the en passant square stands among the occupied squares with no kind, which no square of a
// default key has.
SubtreeKey chessKeyOf(const ChessBoard& p, int sideToMove, int depth) {
    SubtreeKey key = subtreeKeyOf(p.b, sideToMove, depth);
    if (!key.exists) {
        return key;
    }
    bitboards::Bitboard castlingRooks = 0;
    for (const auto& ways : compact_chess::CASTLING_WAYS) {
        for (const compact_chess::CastlingWay& way : ways) {
            if (way.right != 0 && (p.castling & way.right) != 0) {
                castlingRooks |= bitboards::bit(way.rookFrom);
            }
        }
    }
    const bitboards::Bitboard passed =
        p.enPassant != standard::NO_SQUARE ? bitboards::bit(p.enPassant) : 0;
    if (castlingRooks == 0 && passed == 0) {
        return key;
    }
    constexpr std::uint64_t NO_PIECE_KIND = 7;
    key.occupied |= passed;
    key.pieces[0] = 0;
    key.pieces[1] = 0;
    key.exists = bitboards::popCount(key.occupied) <= SubtreeKey::MAX_PIECES;
    int place = 0;
    for (bitboards::Bitboard rest = key.occupied; key.exists && rest != 0;
         rest &= rest - 1, ++place) {
        const int square = bitboards::lowest(rest);
        const bitboards::Bitboard here = bitboards::bit(square);
        const bool black = (p.b.side[BLACK] & here) != 0;
        const std::uint64_t kind = (passed & here) != 0          ? 0
                                   : (castlingRooks & here) != 0 ? NO_PIECE_KIND
                                                                 : p.b.kindAt[square];
        key.pieces[place / 16] |= (kind | (black ? 8u : 0u)) << (place % 16 * 4);
    }
    return key;
}

bool inCheck(const compact::KingSafety& safety) {
    return safety.checkMask != ~bitboards::Bitboard{0};
}

struct ChessWorker {
    int side;
    std::int32_t breadth;
    SubtreeCache* cache;
    const std::atomic<bool>* stop;
    std::int64_t nodeCount = 0;
    // Set once a stop was seen: the scores and count since are worthless, and nothing found
    // after it is stored.
    bool stopped = false;

    // Polled only at nodes of two plies or more, which are too few beside the last ply's for
    // the load to cost anything: the think's own deadline or a stop signal.
    bool stopSeen() {
        if ((stop != nullptr && stop->load(std::memory_order_relaxed)) ||
            search_stop::stopRequested()) {
            stopped = true;
        }
        return stopped;
    }

    // `maximising`: the search's side moves at this node; otherwise its opponent.
    std::int32_t node(const ChessBoard& p, std::int32_t depth, bool maximising) {
        if (depth <= 0) {
            return evaluation::score(p.b, side);
        }
        const int mover = maximising ? side : opponentOf(side);
        const std::int32_t allowance = maximising ? depth * breadth : depth * depth * breadth;
        if (depth == 1) {
            return lastPly(p, mover, allowance, maximising);
        }
        if (stopSeen()) {
            return maximising ? SCORE_LOW : SCORE_HIGH;  // unwound; the caller drops the think
        }
        if (cache == nullptr) {
            return children(p, mover, depth, allowance, maximising);
        }
        const SubtreeKey key = chessKeyOf(p, mover, depth);
        std::int32_t score = 0;
        std::int64_t nodes = 0;
        if (cache->find(key, score, nodes)) {
            nodeCount += nodes;
            return score;
        }
        const std::int64_t before = nodeCount;
        score = children(p, mover, depth, allowance, maximising);
        if (!stopped) {  // a subtree left half-way has no result to keep
            cache->store(key, score, nodeCount - before);
        }
        return score;
    }

    // Scored without making a move; see the top of the file for why that is exact. Every
    // piece's targets are found afresh: patching the replier's from the node above, as the
    // default rules' search does, ran fewer instructions but measured no faster here.
    std::int32_t lastPly(const ChessBoard& p, int mover, std::int32_t allowance, bool maximising) {
        const compact_chess::ChessCandidateCount frontier =
            compact_chess::countFirstCandidates(p, mover, allowance);
        nodeCount += frontier.legal;
        if (frontier.legal == 0) {
            return !frontier.inCheck ? 0 : maximising ? SCORE_LOW : SCORE_HIGH;
        }
        const std::int32_t balance = evaluation::score(p.b, side);
        return maximising ? balance + frontier.gain : balance - frontier.gain;
    }

    std::int32_t children(const ChessBoard& p, int mover, std::int32_t depth,
                          std::int32_t allowance, bool maximising) {
        std::array<ChessMove, compact_chess::MAX_CANDIDATES> candidates;
        const int taken = compact_chess::orderedCandidates(p, mover, allowance, candidates.data());
        const compact::KingSafety safety = compact::kingSafety(p.b, mover);
        std::int32_t best = maximising ? SCORE_LOW : SCORE_HIGH;
        bool anyLegal = false;
        for (int i = 0; i < taken; ++i) {
            if (!compact_chess::isLegal(p, safety, mover, candidates[i])) {
                continue;
            }
            anyLegal = true;
            ChessBoard next = p;
            compact_chess::play(next, mover, candidates[i]);
            const std::int32_t score = node(next, depth - 1, !maximising);
            if (stopped) {
                return best;
            }
            ++nodeCount;
            best = maximising ? std::max(best, score) : std::min(best, score);
        }
        return anyLegal || inCheck(safety) ? best : 0;
    }
};

// One root candidate's subtree: its score, and its nodes with the candidate itself.
struct RootResult {
    bool legal = false;
    std::int32_t score = 0;
    std::int64_t nodes = 0;
};

}  // namespace

ChessSearchResult ChessSearch::search(const standard::Position& position, std::int32_t breadth,
                                      std::int32_t depth, const SearchResources& resources) {
    stopped = false;
    ChessBoard root;
    if (!compact_chess::loadChess(position, root) || depth <= 0) {
        return chessPlainSearch(position, breadth, depth);
    }
    SubtreeCache* used = nullptr;
    if (depth >= resources.cacheFromDepth && resources.cacheBytes > 0) {
        if (cache == nullptr || cacheBytesAsked != resources.cacheBytes) {
            cache = SubtreeCache::create(resources.cacheBytes);
            cacheBytesAsked = resources.cacheBytes;
        }
        used = cache.get();
    }
    if (used != nullptr) {
        used->serve(position.sideToMove, breadth);
    }
    const int side = position.sideToMove;
    std::vector<ChessMove> candidates(compact_chess::MAX_CANDIDATES);
    const int taken =
        compact_chess::orderedCandidates(root, side, depth * breadth, candidates.data());
    const compact::KingSafety safety = compact::kingSafety(root.b, side);
    std::vector<RootResult> results(static_cast<std::size_t>(taken));
    int legal = 0;
    for (int i = 0; i < taken; ++i) {
        results[i].legal = compact_chess::isLegal(root, safety, side, candidates[i]);
        legal += results[i].legal ? 1 : 0;
    }
    std::atomic<int> next{0};
    std::atomic<bool> anyStopped{false};
    const auto work = [&] {
        ChessWorker worker{side, breadth, used, stop};
        for (int i = next++; i < taken && !worker.stopped; i = next++) {
            if (!results[i].legal) {
                continue;
            }
            ChessBoard after = root;
            compact_chess::play(after, side, candidates[i]);
            const std::int64_t before = worker.nodeCount;
            results[i].score = worker.node(after, depth - 1, false);
            results[i].nodes = worker.nodeCount - before + 1;
        }
        if (worker.stopped) {
            anyStopped.store(true, std::memory_order_relaxed);
        }
    };
    const int threads = std::max(1, std::min(resources.threads, legal));
    std::vector<std::thread> helpers;
    for (int t = 1; t < threads; ++t) {
        helpers.emplace_back(work);
    }
    work();
    for (std::thread& helper : helpers) {
        helper.join();
    }
    stopped = anyStopped.load(std::memory_order_relaxed);
    ChessSearchResult found;
    found.score = SCORE_LOW;
    for (int i = 0; i < taken; ++i) {
        if (!results[i].legal) {
            continue;
        }
        found.nodeCount += results[i].nodes;
        if (results[i].score >= found.score) {  // ties go to the later candidate
            found.score = results[i].score;
            found.bestMove = compact_chess::toStandardMove(candidates[i]);
        }
    }
    if (legal == 0 && !inCheck(safety)) {
        found.score = 0;
    }
    return found;
}
