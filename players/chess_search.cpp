#include "players/plain_search.h"
#include "players/search_core.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <memory>
#include <utility>

#include "players/evaluation.h"
#include "players/search_stop.h"
#include "rules/chess/chess_counting.h"

using compact_chess::CompactChessMove;
using compact_chess::CompactChessPosition;

// How the search under the rules of chess gives plainSearch's results:
// - Candidates come in generateCandidates' order (compact_chess::orderedCandidates), only as
//   many as the allowance lets a node examine (and where none of them is legal, on to the
//   first legal one, compact_chess::firstLegalFrom, as ChessRules::SEEKS_A_LEGAL_MOVE has it),
//   and legality is decided from the checks and pins worked out once per node, plus a trial
//   for en passant and the attack tests of castling: what isLegal decides.
// - A node with one ply left scores each legal candidate by the material after it, which is
//   what the leaf below would evaluate: the balance plus what the move takes and, for a
//   promotion, what the new piece adds to the pawn (compact_chess::materialGain). So it
//   makes none of them. That holds only while the evaluation is material alone. Where the
//   replier's candidates are the default rules' (no promotion or en passant among them, and
//   castling only where the allowance takes the king whole or not at all), the node above
//   counts them as the default rules' search does, from targets found once and patched for
//   each of its moves (repliesOfEach).
// - A subtree's result depends on its pieces, the castling rights and the en passant square,
//   the side to move, the depth and the search's side and breadth; the cache's key holds all
//   of them (chessKeyOf), so a stored result is what searching again would give.
// - The root's candidates, and the replies of the min node below each, are independent
//   subtrees, searched on several threads and combined in reply and candidate order, so the
//   min nodes, the tie rule and the count are those of one thread (SharedRoot). The threads
//   wait in a pool between searches; a search of fewer than four plies stays on this thread.
namespace {

// The rook squares whose castling right stands, for each set of rights.
constexpr std::array<bitboards::Bitboard, 16> CASTLING_ROOKS = [] {
    std::array<bitboards::Bitboard, 16> rooks{};
    for (int rights = 0; rights < 16; ++rights) {
        for (const auto& ways : compact_chess::CASTLING_WAYS) {
            for (const compact_chess::CastlingWay& way : ways) {
                if (way.right != 0 && (rights & way.right) != 0) {
                    rooks[rights] |= bitboards::Bitboard{1} << way.rookFrom;
                }
            }
        }
    }
    return rooks;
}();

// The default rules' key with the rules of chess's extra state in piece kinds no default key
// has: a rook that may still castle carries the kind number no piece has (all three kind
// bits), and the pawn that has just stepped twice, which alone tells where en passant may
// take, carries kind 0. Each is one piece's four bits changed in the default key, found by
// the square's place among the occupied ones.
SubtreeKey chessKeyOf(const CompactChessPosition& p, int sideToMove, int depth) {
    SubtreeKey key = subtreeKeyOf(p.b, sideToMove, depth);
    if (!key.exists) {
        return key;
    }
    const auto place = [&](int square) {
        return bitboards::popCount(key.occupied & (bitboards::bit(square) - 1));
    };
    constexpr std::uint64_t NO_PIECE_KIND = 7;
    for (bitboards::Bitboard rooks = CASTLING_ROOKS[p.castling & 15] & key.occupied; rooks != 0;
         rooks &= rooks - 1) {
        const int at = place(bitboards::lowest(rooks));
        key.pieces[at / 16] |= NO_PIECE_KIND << (at % 16 * 4);
    }
    if (p.enPassant != chess::NO_SQUARE) {
        const int stepped = p.enPassant < 32 ? p.enPassant + 8 : p.enPassant - 8;
        if (p.b.kindAt[stepped] != compact::PAWN_KIND) {
            key.exists = false;  // no position of the rules has it; left uncached
            return key;
        }
        const int at = place(stepped);
        key.pieces[at / 16] ^= std::uint64_t{compact::PAWN_KIND} << (at % 16 * 4);
    }
    return key;
}

// The most targets a piece of each kind can have, on an empty board (a pawn's two steps and
// two captures).
constexpr std::array<int, CompactBoard::KINDS> MOST_TARGETS = [] {
    std::array<int, CompactBoard::KINDS> most{};
    most[compact::PAWN_KIND] = 4;
    most[compact::KNIGHT_KIND] = 8;
    most[compact::BISHOP_KIND] = 13;
    most[compact::ROOK_KIND] = 14;
    most[compact::QUEEN_KIND] = 27;
    most[compact::KING_KIND] = 8;
    return most;
}();

bool inCheck(const compact::KingSafety& safety) {
    return safety.checkMask != ~bitboards::Bitboard{0};
}

// The score of a node whose side to move has no legal candidate: mate is the worst for it,
// stalemate a draw.
std::int32_t scoreWithoutMoves(bool checked, bool maximising) {
    return !checked ? 0 : maximising ? SCORE_LOW : SCORE_HIGH;
}

// One thread's search: what it searches for, its count, and the position the shared-out root
// plays its pieces of work on (each node below copies the position it is given).
struct ChessWorker {
    SearchScope scope;
    std::int64_t nodeCount = 0;
    // Set once a stop was seen: the scores and count since are worthless, and nothing found
    // after it is stored.
    bool stopped = false;
    // The polls of the stop flag, for reading the clock at every so many (SearchDeadline).
    std::uint32_t polls = 0;
    CompactChessPosition position;

    // Polled only at nodes of two plies or more, which are too few beside the last ply's for
    // the load to cost anything: the think's own deadline (its alarm's flag, or the clock where
    // no alarm thread runs) or a stop signal.
    bool stopSeen() {
        if (!stopped && ((scope.stop != nullptr && scope.stop->load(std::memory_order_relaxed)) ||
                         search_stop::stopRequested() ||
                         (scope.deadline != nullptr && scope.deadline->passed(polls)))) {
            stopped = true;
        }
        return stopped;
    }

    // `maximising`: the search's side moves at this node; otherwise its opponent. `known`, if
    // given, is the position's key in the cache, made by the caller already.
    std::int32_t node(const CompactChessPosition& p, std::int32_t depth, bool maximising,
                      const SubtreeKey* known = nullptr) {
        if (depth <= 0) {
            return evaluation::score(p.b, scope.side);
        }
        const int mover = maximising ? scope.side : opponentOf(scope.side);
        const std::int32_t allowance =
            maximising ? depth * scope.breadth : depth * depth * scope.breadth;
        if (depth == 1) {
            return lastPly(p, mover, allowance, maximising);
        }
        if (stopSeen()) {
            return maximising ? SCORE_LOW : SCORE_HIGH;  // unwound; the caller drops the think
        }
        if (scope.cache == nullptr) {
            return children(p, mover, depth, allowance, maximising);
        }
        const SubtreeKey key = known != nullptr ? *known : chessKeyOf(p, mover, depth);
        std::int32_t score = 0;
        std::int64_t nodes = 0;
        if (scope.cache->find(key, score, nodes)) {
            nodeCount += nodes;
            return score;
        }
        const std::uint64_t mark =
            depth >= SubtreeCache::IN_HAND_FROM_DEPTH ? scope.cache->takeInHand(key) : 0;
        const std::int64_t before = nodeCount;
        score = children(p, mover, depth, allowance, maximising);
        if (!stopped) {  // a subtree left half-way has no result to keep
            scope.cache->store(key, score, nodeCount - before);
        }
        scope.cache->putDown(key, mark);
        return score;
    }

    // Scored without making a move; see the top of the file for why that is exact. Every
    // piece's targets are found afresh; the node above patches them instead where it can
    // (children).
    std::int32_t lastPly(const CompactChessPosition& p, int mover, std::int32_t allowance,
                         bool maximising) {
        const compact_chess::ChessCandidateCount frontier =
            compact_chess::countFirstCandidates(p, mover, allowance);
        nodeCount += frontier.legal;
        if (frontier.legal == 0) {
            return scoreWithoutMoves(frontier.inCheck, maximising);
        }
        return maximising ? evaluation::afterBestCapture(p.b, scope.side, frontier.gain)
                          : evaluation::afterBestReply(p.b, scope.side, frontier.gain);
    }

    std::int32_t children(const CompactChessPosition& p, int mover, std::int32_t depth,
                          std::int32_t allowance, bool maximising) {
        std::array<CompactChessMove, compact_chess::MAX_CANDIDATES> candidates;
        const int taken = compact_chess::orderedCandidates(p, mover, allowance, candidates.data());
        const compact::KingSafety safety = compact::kingSafety(p.b, mover);
        std::int32_t best = maximising ? SCORE_LOW : SCORE_HIGH;
        bool anyLegal = false;
        const auto visit = [&](const CompactChessMove&, const CompactChessPosition& next,
                               const SubtreeKey* key) {
            anyLegal = true;
            const std::int32_t score = node(next, depth - 1, !maximising, key);
            if (stopped) {
                return false;
            }
            ++nodeCount;
            best = maximising ? std::max(best, score) : std::min(best, score);
            return true;
        };
        if (depth == 2 && compact_chess::promotingPawns(p, opponentOf(mover)) == 0) {
            repliesOfEach(p, mover, candidates.data(), taken, safety, maximising, anyLegal, best);
        } else {
            forEachLegal(p, mover, depth - 1, candidates.data(), taken, safety, visit);
        }
        if (!anyLegal && !stopped) {
            // Mate or stalemate only without any legal move: on to the first legal one after.
            const int later = compact_chess::firstLegalFrom(p, mover, taken, candidates.data());
            if (later >= 0) {
                forEachLegal(p, mover, depth - 1, candidates.data() + later, 1, safety, visit);
            }
        }
        return anyLegal ? best : scoreWithoutMoves(inCheck(safety), maximising);
    }

    // The children of a node two plies above the leaves whose replier has no pawn a step from
    // promoting, as children() searches them: each child counts its replies from targets found
    // once here and patched for the move, as the default rules' search does
    // (compact::countRepliesAfter), where the replier's candidates are the default rules'
    // (none of them en passant or castling), where its king, whose walk castling follows, is
    // not among the pieces the allowance examines, or where the allowance takes that king
    // whole: the two counts are then the same, but for the castling moves in the last case.
    // Such a move is made on the board alone, which is all the count and the score read. A
    // move of more than two squares or one that makes a piece, one that lets the replier take
    // en passant, one after which the allowance may take part of a king that may castle (or
    // its castling moves are others than before), and a child without a legal reply (which
    // goes on to the first legal one, or is mate or stalemate) are played and counted afresh.
    void repliesOfEach(const CompactChessPosition& p, int mover, const CompactChessMove* candidates,
                       int taken, const compact::KingSafety& safety, bool maximising,
                       bool& anyLegal, std::int32_t& best) {
        using bitboards::bit;
        using bitboards::Bitboard;
        using bitboards::lowest;
        using bitboards::popCount;
        const int replier = opponentOf(mover);
        const std::int32_t replyAllowance = scope.breadth;  // one ply left, either side
        const compact::CountingVariant& counts = compact::chosenCounting();
        compact::ReplyTargets replies;
        counts.prepareReplies(p.b, replier, replyAllowance, replies);
        const Bitboard replierPawns = p.b.kind[compact::PAWN_KIND] & p.b.side[replier];
        // The allowance is spent from the highest square down, so it examines none of the
        // king's candidates where the pieces above the king have at least as many: a move
        // takes targets only from the pieces that reach one of its squares, and from the
        // piece it takes, at most all they had.
        const Bitboard castler = compact_chess::castlingKing(p, replier);
        const Bitboard aboveKing =
            castler != 0 ? p.b.side[replier] & ~((castler << 1) - 1) : Bitboard{0};
        int aboveKingTargets = 0;
        for (Bitboard set = aboveKing; set != 0; set &= set - 1) {
            aboveKingTargets += popCount(replies.targets[lowest(set)]);
        }
        // Where they have fewer, the allowance mostly takes the king whole, its castling moves
        // with it: then the count is the default rules' with the castling moves' part of the
        // allowance taken off, and the legal castling moves added. It takes the king whole
        // where the most targets the pieces above it and the king may have after the move,
        // and the castling moves, come to no more than the allowance: a piece the move cannot
        // give targets keeps those it has.
        const bool kingWhole = castler != 0 && aboveKingTargets < replyAllowance;
        const int king = castler != 0 ? lowest(castler) : 0;
        const auto castlingsOn = [&](const CompactBoard& b, int rights) {
            int castlings = 0;
            for (const compact_chess::CastlingWay& way : compact_chess::CASTLING_WAYS[replier]) {
                castlings += (rights & way.right) != 0 && (compact::occupied(b) & way.empty) == 0;
            }
            return castlings;
        };
        const int castlingsBefore = kingWhole ? castlingsOn(p.b, p.castling) : 0;
        if (castlingsBefore > 0) {
            counts.prepareReplies(p.b, replier, replyAllowance - castlingsBefore, replies);
        }
        const auto mostTargets = [&](int square, Bitboard changed, bool captured) {
            const int kind = p.b.kindAt[square];
            const bool stepperTaken =
                captured && (kind == compact::KNIGHT_KIND || kind == compact::KING_KIND);
            const bool gains =
                kind == compact::PAWN_KIND ||
                ((replies.sliders & bit(square)) != 0 && (replies.reach[square] & changed) != 0) ||
                (stepperTaken && ((kind == compact::KNIGHT_KIND ? bitboards::tables.knight[square]
                                                                : bitboards::tables.king[square]) &
                                  changed) != 0);
            return gains ? MOST_TARGETS[kind] : popCount(replies.targets[square]);
        };
        const auto kingWholeAfter = [&](const CompactChessMove& move, const CompactBoard& after) {
            const Bitboard changed = bit(move.from) | bit(move.to);
            const bool captured = p.b.kindAt[move.to] != 0;
            int most = castlingsBefore + mostTargets(king, changed, captured);
            for (Bitboard set = aboveKing; set != 0; set &= set - 1) {
                most += mostTargets(lowest(set), changed, captured);
            }
            const int rights = p.castling & compact_chess::CASTLING_KEPT.kept[move.from] &
                               compact_chess::CASTLING_KEPT.kept[move.to];
            return most <= replyAllowance && castlingsOn(after, rights) == castlingsBefore;
        };
        // The legal castling moves of the replier on `after`, as isLegal finds them.
        const auto legalCastlings = [&](const CompactBoard& after, int rights) {
            const Bitboard all = compact::occupied(after);
            if (compact::attackersOf(after, king, mover, all) != 0) {
                return 0;
            }
            int legal = 0;
            for (const compact_chess::CastlingWay& way : compact_chess::CASTLING_WAYS[replier]) {
                if ((rights & way.right) != 0 && (all & way.empty) == 0) {
                    legal += compact::attackersOf(after, (way.kingFrom + way.kingTo) / 2, mover,
                                                  all) == 0 &&
                             compact::attackersOf(after, way.kingTo, mover, all) == 0;
                }
            }
            return legal;
        };
        const auto kingUnexamined = [&](const CompactChessMove& move) {
            if (castler == 0 || kingWhole) {
                return true;
            }
            const Bitboard changed = bit(move.from) | bit(move.to);
            int least = aboveKingTargets;
            for (Bitboard set = aboveKing; set != 0; set &= set - 1) {
                const int square = lowest(set);
                if ((replies.targets[square] & changed) != 0 || square == move.to) {
                    least -= popCount(replies.targets[square]);
                }
            }
            return least >= replyAllowance;
        };
        CompactBoard board = p.b;
        const auto afresh = [&](const CompactChessMove& move) {
            CompactChessPosition next = p;
            compact_chess::play(next, mover, move);
            return lastPly(next, replier, replyAllowance, !maximising);
        };
        for (int i = 0; i < taken; ++i) {
            const CompactChessMove& move = candidates[i];
            if (!compact_chess::isLegal(p, safety, mover, move)) {
                continue;
            }
            anyLegal = true;
            const int step = move.to - move.from;
            const bool twoSquares =
                move.kind == compact_chess::ORDINARY && move.promotion == 0 &&
                !(p.b.kindAt[move.from] == compact::PAWN_KIND && (step == 16 || step == -16) &&
                  (bitboards::tables.pawnCaptures[mover][(move.from + move.to) / 2] &
                   replierPawns) != 0) &&
                kingUnexamined(move);
            std::int32_t score;
            if (twoSquares) {
                const compact::CompactMove made{move.from, move.to};
                compact::Undo undo;
                compact::makeMove(board, mover, made, undo);
                compact::CandidateCount frontier;
                if (!kingWhole) {
                    frontier = counts.countRepliesAfter(board, replier, replyAllowance, replies,
                                                        made, undo.captured != 0);
                } else if (kingWholeAfter(move, board)) {
                    frontier =
                        counts.countRepliesAfter(board, replier, replyAllowance - castlingsBefore,
                                                 replies, made, undo.captured != 0);
                    frontier.legal +=
                        castlingsBefore > 0
                            ? legalCastlings(
                                  board, p.castling & compact_chess::CASTLING_KEPT.kept[move.from] &
                                             compact_chess::CASTLING_KEPT.kept[move.to])
                            : 0;
                }
                if (frontier.legal == 0) {
                    score = afresh(move);
                } else {
                    nodeCount += frontier.legal;
                    score = !maximising
                                ? evaluation::afterBestCapture(board, scope.side, frontier.capture)
                                : evaluation::afterBestReply(board, scope.side, frontier.capture);
                }
                compact::unmakeMove(board, mover, made, undo);
            } else {
                score = afresh(move);
            }
            ++nodeCount;
            best = maximising ? std::max(best, score) : std::min(best, score);
        }
    }

    // Hands `visit` each of the first `taken` candidates that `safety` lets `mover` play, in
    // order, with the position after it and, when the cache will be asked for that child at
    // `depth`, its key (nullptr otherwise); stops when `visit` returns false. A child's look-up
    // in the cache waits for memory unless its bucket was asked for in time: so each child
    // is played and keyed, and its bucket prefetched, while the one before it is searched.
    // That changes when memory is read, not what the search finds.
    template <typename Visit>
    void forEachLegal(const CompactChessPosition& p, int mover, std::int32_t depth,
                      const CompactChessMove* candidates, int taken,
                      const compact::KingSafety& safety, Visit&& visit) {
        const auto nextLegal = [&](int from) {
            while (from < taken && !compact_chess::isLegal(p, safety, mover, candidates[from])) {
                ++from;
            }
            return from;
        };
        // Children of one ply or less are scored without the cache. They are played on one
        // copy of the node's position and taken back: no child changes the position it is
        // given, so each sees exactly the position after its move.
        if (scope.cache == nullptr || depth < 2) {
            CompactChessPosition next = p;
            for (int i = nextLegal(0); i < taken; i = nextLegal(i + 1)) {
                compact_chess::ChessUndo undo;
                compact_chess::play(next, mover, candidates[i], undo);
                const bool goOn = visit(candidates[i], next, nullptr);
                compact_chess::unplay(next, mover, candidates[i], undo);
                if (!goOn) {
                    return;
                }
            }
            return;
        }
        // Two children at a time: the one searched and the one ahead.
        std::array<CompactChessPosition, 2> child;
        std::array<SubtreeKey, 2> key;
        const auto playAhead = [&](int i, int slot) {
            child[slot] = p;
            compact_chess::play(child[slot], mover, candidates[i]);
            key[slot] = chessKeyOf(child[slot], opponentOf(mover), depth);
            scope.cache->prefetch(key[slot]);
        };
        // A child another thread is searching is put off until the others are searched, when
        // it is most likely in the cache (SubtreeCache::inHand).
        const bool putOff = depth >= SubtreeCache::IN_HAND_FROM_DEPTH;
        std::array<int, 16> later;
        int putOffCount = 0;
        int slot = 0;
        int i = nextLegal(0);
        if (i < taken) {
            playAhead(i, slot);
        }
        while (i < taken) {
            const int next = nextLegal(i + 1);
            if (next < taken) {
                playAhead(next, 1 - slot);
            }
            if (putOff && putOffCount < static_cast<int>(later.size()) &&
                scope.cache->inHand(key[slot])) {
                later[putOffCount++] = i;
            } else if (!visit(candidates[i], child[slot], &key[slot])) {
                return;
            }
            slot = 1 - slot;
            i = next;
        }
        for (int k = 0; k < putOffCount; ++k) {
            playAhead(later[k], slot);
            if (!visit(candidates[later[k]], child[slot], &key[slot])) {
                return;
            }
        }
    }
};

}  // namespace

struct ChessRootRules {
    using Move = CompactChessMove;
    using Worker = ChessWorker;
    using Undo = CompactChessPosition;  // the position before the move, put back whole
    static constexpr int MAX_CANDIDATES = compact_chess::MAX_CANDIDATES;

    static int orderedCandidates(const Worker& worker, int mover, std::int32_t allowance,
                                 Move* candidates) {
        return compact_chess::orderedCandidates(worker.position, mover, allowance, candidates);
    }
    static compact::KingSafety kingSafety(const Worker& worker, int mover) {
        return compact::kingSafety(worker.position.b, mover);
    }
    static bool isLegal(const Worker& worker, const compact::KingSafety& safety, int mover,
                        const Move& move) {
        return compact_chess::isLegal(worker.position, safety, mover, move);
    }
    static SubtreeKey keyOf(const Worker& worker, int sideToMove, std::int32_t depth) {
        return chessKeyOf(worker.position, sideToMove, depth);
    }
    static void play(Worker& worker, int mover, const Move& move, Undo& undo) {
        undo = worker.position;
        compact_chess::play(worker.position, mover, move);
    }
    static void unplay(Worker& worker, int, const Move&, const Undo& undo) {
        worker.position = undo;
    }
    static std::int32_t maxNode(Worker& worker, std::int32_t depth) {
        return worker.node(worker.position, depth, true);
    }
    static std::int32_t minNode(Worker& worker, std::int32_t depth) {
        return worker.node(worker.position, depth, false);
    }
    static std::int32_t noMoveScore(const compact::KingSafety& safety, bool maximising) {
        return scoreWithoutMoves(inCheck(safety), maximising);
    }
    static constexpr bool SEEKS_A_LEGAL_MOVE = ChessRules::SEEKS_A_LEGAL_MOVE;
    static int firstLegalFrom(const Worker& worker, int mover, int taken, Move* candidates) {
        return compact_chess::firstLegalFrom(worker.position, mover, taken, candidates);
    }
};

SearchCore<ChessRules>::SearchCore(ThreadStarter starter)
    : root(std::make_unique<SharedRoot<ChessRootRules>>(std::move(starter))) {}

SearchCore<ChessRules>::~SearchCore() = default;

SearchResult<ChessRules> SearchCore<ChessRules>::searchRoot(const Position& position,
                                                            std::int32_t depth,
                                                            std::int32_t breadth,
                                                            const SearchResources& resources,
                                                            const RootProgress& progress) {
    stopped = false;
    CompactChessPosition board;
    if (!compact_chess::loadChess(position, board) || depth <= 0) {
        return plainSearch<ChessRules>(position, breadth, depth, *console);
    }
    ChessWorker thinker;
    thinker.scope.side = position.sideToMove;
    thinker.scope.breadth = breadth;
    // A fill of the cache that the think's end would wait for is given up.
    thinker.scope.cache = cache.forSearch(position.sideToMove, breadth, resources, depth,
                                          [this] { return thinkEnds(stop, deadline); });
    thinker.scope.stop = stop;
    thinker.scope.deadline = deadline;
    thinker.position = board;
    const SharedRoot<ChessRootRules>::Choice choice =
        root->search(thinker, depth, resources.threads, progress);
    stopped = thinker.stopped;
    SearchResult<ChessRules> found;
    found.score = choice.score;
    found.nodeCount = thinker.nodeCount;
    found.depth = depth;
    if (choice.found) {
        found.bestMove = compact_chess::toChessMove(choice.move);
    }
    return found;
}

std::int32_t SearchCore<ChessRules>::searchNode(const Position& position, int side, bool maximising,
                                                std::int32_t depth, std::int32_t breadth,
                                                const SearchResources& resources,
                                                std::int32_t rootDepth, std::int64_t& nodes) {
    stopped = false;
    CompactChessPosition board;
    if (!compact_chess::loadChess(position, board)) {
        return plainNodeScore<ChessRules>(position, side, maximising, breadth, depth, *console,
                                          nodes);
    }
    ChessWorker thinker;
    thinker.scope.side = side;
    thinker.scope.breadth = breadth;
    thinker.scope.cache = cache.forSearch(side, breadth, resources, rootDepth,
                                          [this] { return thinkEnds(stop, deadline); });
    thinker.scope.stop = stop;
    thinker.scope.deadline = deadline;
    const std::int32_t score = thinker.node(board, depth, maximising);
    nodes += thinker.nodeCount;
    stopped = thinker.stopped;
    return score;
}

void SearchCore<ChessRules>::prepare(int side, std::int32_t breadth,
                                     const SearchResources& resources, std::int32_t depth) {
    cache.forSearch(side, breadth, resources, depth);
}
