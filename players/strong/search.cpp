#include "players/strong/search.h"

#include <algorithm>
#include <cmath>

#include "players/strong/evaluation.h"

namespace strong {

namespace {

// Late-move reductions by depth and move number: about ln(depth) * ln(moves) / 2.2.
struct Reductions {
    int table[64][64];
};

Reductions makeReductions() {
    Reductions r{};
    for (int depth = 1; depth < 64; ++depth) {
        for (int moves = 1; moves < 64; ++moves) {
            r.table[depth][moves] = static_cast<int>(0.5 + std::log(depth) * std::log(moves) / 2.2);
        }
    }
    return r;
}

const Reductions reductions = makeReductions();

int reductionFor(int depth, int moves) {
    return reductions.table[std::min(depth, 63)][std::min(moves, 63)];
}

// Nodes a thread counts before it adds them to the shared count and looks at the bounds: a
// few microseconds of search, so a stop is seen within well under a millisecond.
constexpr std::uint64_t CHECK_EVERY = 1024;

}  // namespace

SearchThread::SearchThread(SharedSearch& sharedSearch, int threadIndex)
    : shared(sharedSearch), index(threadIndex) {}

void SearchThread::setRoot(const SearchPosition& position,
                           const std::vector<std::uint64_t>& history) {
    root = position;
    keys = history;
    historyLength = static_cast<int>(history.size());
    keys.resize(history.size() + MAX_PLY + 2);
    rootMoves.count = 0;
    generateLegal(root, rootMoves);
    rootOrder.assign(rootMoves.count, 0);
    nodes = 0;
    publishedNodes.store(0, std::memory_order_relaxed);
    unreported = 0;
}

void SearchThread::countNode() {
    ++nodes;
    if (++unreported < CHECK_EVERY) {
        return;
    }
    shared.nodes.fetch_add(unreported);
    unreported = 0;
    publishedNodes.store(nodes, std::memory_order_relaxed);
    checkBounds();
}

bool SearchThread::checkBounds() {
    const std::uint64_t total = shared.nodes.load(std::memory_order_relaxed);
    if ((shared.nodeLimit != 0 && total >= shared.nodeLimit) ||
        (shared.timed && SharedSearch::Clock::now() >= shared.hardDeadline) ||
        (shared.callerStop != nullptr && shared.callerStop->load(std::memory_order_relaxed))) {
        shared.stop.store(true, std::memory_order_relaxed);
    }
    return stopped();
}

void SearchThread::updatePv(int ply, Move move) {
    pv[ply][0] = move;
    const int childLength = pvLength[ply + 1];
    for (int i = 0; i < childLength; ++i) {
        pv[ply][i + 1] = pv[ply + 1][i];
    }
    pvLength[ply] = childLength + 1;
}

bool SearchThread::isRepetition(const SearchPosition& s, int ply) const {
    // Only positions since the last capture or pawn move can repeat this one; the side to move
    // is the same every second ply. One repetition is taken as a draw: what repeats once can
    // be repeated again.
    const int here = historyLength + ply;
    const int reach = std::min(s.halfMoveClock, here);
    for (int back = 4; back <= reach; back += 2) {
        if (keys[here - back] == s.key) {
            return true;
        }
    }
    return false;
}

Iteration SearchThread::deepen(int maxDepth,
                               const std::function<bool(const Iteration&)>& finished) {
    Iteration best;
    if (rootMoves.count == 0) {
        return best;
    }
    best.move = rootMoves.moves[0];
    int score = 0;
    // Helpers begin a depth apart from the main thread, so that the threads do not all search
    // the same tree at once.
    const int first = 1 + (index % 2);
    for (int depth = first; depth <= maxDepth && !checkBounds(); ++depth) {
        Iteration iteration;
        iteration.depth = depth;
        rootDepth = depth;
        selectiveDepth = 0;
        int delta = 15;
        int alpha = -INFINITE_SCORE;
        int beta = INFINITE_SCORE;
        if (depth >= 5 && !isMateScore(score)) {
            alpha = std::max(score - delta, -INFINITE_SCORE);
            beta = std::min(score + delta, INFINITE_SCORE);
        }
        for (;;) {
            const int found = searchRoot(depth, alpha, beta, iteration);
            if (stopped()) {
                break;
            }
            if (found <= alpha) {
                beta = (alpha + beta) / 2;
                alpha = std::max(found - delta, -INFINITE_SCORE);
            } else if (found >= beta) {
                beta = std::min(found + delta, INFINITE_SCORE);
            } else {
                score = found;
                break;
            }
            delta += delta / 2;
        }
        iteration.selectiveDepth = selectiveDepth;
        if (stopped()) {
            // A part of a depth counts when its best move was searched through.
            if (iteration.move != NO_MOVE) {
                best = iteration;
                best.depth = depth - 1 > 0 ? depth - 1 : 1;
            }
            break;
        }
        iteration.score = score;
        best = iteration;
        if (finished && !finished(best)) {
            break;
        }
        // A mate found well within the depth: the reductions and pruning can hide a shorter
        // mate from a depth not much deeper than the mate's length (as from another thread's
        // entries), but not from one twice as deep; and none is shorter than a mate in one.
        const int matePlies = MATE_SCORE - std::abs(score);
        if (isMateScore(score) && (matePlies <= 1 || 2 * matePlies + 2 <= depth)) {
            break;
        }
    }
    return best;
}

int SearchThread::searchRoot(int depth, int alpha, int beta, Iteration& iteration) {
    // The best move of the last depth first, then the others by their scores.
    std::vector<int> order(rootMoves.count);
    for (int i = 0; i < rootMoves.count; ++i) {
        order[i] = i;
    }
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return rootOrder[a] > rootOrder[b]; });
    keys[historyLength] = root.key;
    const bool inCheck = compact_chess::kingAttacked(root.p, root.mover);
    int bestScore = -INFINITE_SCORE;
    int searched = 0;
    for (const int i : order) {
        const Move move = rootMoves.moves[i];
        const SearchPosition child = afterMove(root, move);
        countNode();
        shared.table.prefetch(child.key);
        moveAt[1] = move;
        pieceSquareAt[1] =
            MoveHistory::pieceSquare(root.mover, root.p.b.kindAt[fromOf(move)], toOf(move));
        evalAt[0] =
            inCheck ? -INFINITE_SCORE : correctedEval(root, eval::evaluate(root), pawnKey(root));
        int score;
        if (searched == 0) {
            score = -search(child, -beta, -alpha, depth - 1, 1, true);
        } else {
            const bool quiet = !isCapture(root, move) && promotionOf(move) == 0;
            const int reduction = !inCheck && quiet && depth >= 3 && searched >= 3 ? 1 : 0;
            score = -search(child, -alpha - 1, -alpha, depth - 1 - reduction, 1, true);
            if (score > alpha && !stopped()) {
                score = -search(child, -beta, -alpha, depth - 1, 1, true);
            }
        }
        if (stopped()) {
            break;
        }
        ++searched;
        // Its score orders it at the next depth; below alpha, the bound it failed low with.
        rootOrder[i] = score;
        if (score > bestScore) {
            bestScore = score;
            if (score > alpha) {
                alpha = std::min(score, beta);
                iteration.move = move;
                iteration.score = score;
                updatePv(0, move);
                iteration.pv.assign(pv[0], pv[0] + pvLength[0]);
                rootOrder[i] = INFINITE_SCORE;  // first at the next depth
                for (int j = 0; j < rootMoves.count; ++j) {
                    if (j != i && rootOrder[j] == INFINITE_SCORE) {
                        rootOrder[j] = score - 1;
                    }
                }
            }
            if (score >= beta) {
                break;
            }
        }
    }
    return bestScore;
}

int SearchThread::correctedEval(const SearchPosition& s, int raw, std::uint64_t pawns) const {
    return std::clamp(raw + moveHistory.correction(s.mover, pawns), -MATE_BOUND + 1,
                      MATE_BOUND - 1);
}

int SearchThread::search(const SearchPosition& s, int alpha, int beta, int depth, int ply,
                         bool nullAllowed) {
    pvLength[ply] = 0;
    if (depth <= 0) {
        return quiesce(s, alpha, beta, ply);
    }
    if (stopped()) {
        return 0;
    }
    selectiveDepth = std::max(selectiveDepth, ply);
    const bool pvNode = beta - alpha > 1;
    const Move excluded = excludedAt[ply];
    keys[historyLength + ply] = s.key;
    if (isRepetition(s, ply) || insufficientMaterial(s)) {
        return 0;
    }
    if (ply >= MAX_PLY - 1) {
        return eval::evaluate(s);
    }
    // Mate distance: no line from here beats a mate already found nearer the root.
    alpha = std::max(alpha, -MATE_SCORE + ply);
    beta = std::min(beta, MATE_SCORE - ply - 1);
    if (alpha >= beta) {
        return alpha;
    }
    const bool inCheck = compact_chess::kingAttacked(s.p, s.mover);
    if (inCheck) {
        ++depth;  // a check is searched a ply further
    }
    TableEntry entry;
    const bool hit = shared.table.probe(s.key, entry);
    const Move tableMove = hit ? entry.move : NO_MOVE;
    if (hit && !pvNode && excluded == NO_MOVE && entry.depth >= depth && s.halfMoveClock < 90) {
        const int stored = scoreFromTable(entry.score, ply);
        if ((entry.bound == BOUND_EXACT) || (entry.bound == BOUND_LOWER && stored >= beta) ||
            (entry.bound == BOUND_UPPER && stored <= alpha)) {
            return stored;
        }
    }
    // The table keeps the raw evaluation, so that the correction is always the latest.
    const int rawEval = inCheck ? -INFINITE_SCORE : hit ? entry.staticEval : eval::evaluate(s);
    const std::uint64_t pawns = pawnKey(s);
    const int staticEval = inCheck ? -INFINITE_SCORE : correctedEval(s, rawEval, pawns);
    evalAt[ply] = staticEval;
    // The table's score, where its bound allows, is a better guess than the static evaluation.
    const int tableScore = hit ? scoreFromTable(entry.score, ply) : 0;
    int estimate = staticEval;
    if (hit && !inCheck && std::abs(tableScore) < MATE_BOUND &&
        (entry.bound == BOUND_EXACT || (entry.bound == BOUND_LOWER && tableScore > staticEval) ||
         (entry.bound == BOUND_UPPER && tableScore < staticEval))) {
        estimate = tableScore;
    }
    // Better than two plies ago: the side to move's position is going its way, so prune less.
    const bool improving = !inCheck && ply >= 2 && staticEval > evalAt[ply - 2];
    if (!pvNode && !inCheck && std::abs(beta) < MATE_BOUND) {
        // Reverse futility: far enough above beta that a shallow search will not come back.
        if (depth <= 7 && estimate - 90 * (depth - (improving ? 1 : 0)) >= beta) {
            return estimate;
        }
        // Razoring: so far below alpha that only a capture could help; the quiescence search
        // settles whether one does.
        if (depth <= 3 && staticEval + 100 + 200 * depth <= alpha) {
            const int score = quiesce(s, alpha, alpha + 1, ply);
            if (stopped()) {
                return 0;
            }
            if (score <= alpha) {
                return score;
            }
        }
        // Null move: passing still keeps beta, so a real move would too. Not with pawns
        // alone, where passing may be the only good move (zugzwang).
        if (nullAllowed && excluded == NO_MOVE && depth >= 3 && estimate >= beta &&
            hasNonPawnMaterial(s, s.mover)) {
            const int reduction = 3 + depth / 4 + std::min((estimate - beta) / 200, 3);
            const SearchPosition passed = afterNullMove(s);
            countNode();
            keys[historyLength + ply + 1] = passed.key;
            moveAt[ply + 1] = NO_MOVE;
            pieceSquareAt[ply + 1] = 0;
            int score = -search(passed, -beta, -beta + 1, depth - 1 - reduction, ply + 1, false);
            if (stopped()) {
                return 0;
            }
            if (score >= beta) {
                if (score > MATE_BOUND) {
                    score = beta;  // a mate found by passing proves nothing
                }
                if (depth < 10) {
                    return score;
                }
                // Deep down, verify with a reduced search of our own moves.
                const int verified = search(s, beta - 1, beta, depth - 1 - reduction, ply, false);
                if (verified >= beta) {
                    return score;
                }
            }
        }
    }
    MoveList list;
    generateLegal(s, list);
    if (list.count == 0) {
        return inCheck ? -MATE_SCORE + ply : 0;
    }
    if (s.halfMoveClock >= 100) {
        return 0;  // fifty moves: a draw, unless the move before it mated, handled above
    }
    if (tableMove == NO_MOVE && depth >= 4) {
        --depth;  // no move to try first: this node was not searched, and is likely not a PV
    }
    const Move previous = moveAt[ply];
    const Move counter =
        previous == NO_MOVE ? NO_MOVE : moveHistory.counters[fromOf(previous)][toOf(previous)];
    // Singular extension: when every other move falls well short of the table's score, the
    // table move is the only one that holds, and is searched a ply deeper. When even without
    // it the search stays above beta, several moves cut off here, and the node does (multi-cut).
    int tableMoveExtension = 0;
    if (excluded == NO_MOVE && tableMove != NO_MOVE && depth >= 8 && ply < 2 * rootDepth &&
        (entry.bound & BOUND_LOWER) != 0 && entry.depth >= depth - 3 &&
        std::abs(tableScore) < MATE_BOUND) {
        const int singularBeta = tableScore - 2 * depth;
        excludedAt[ply] = tableMove;
        const int score = search(s, singularBeta - 1, singularBeta, (depth - 1) / 2, ply, false);
        excludedAt[ply] = NO_MOVE;
        if (stopped()) {
            return 0;
        }
        if (score < singularBeta) {
            tableMoveExtension = 1;
        } else if (singularBeta >= beta) {
            return singularBeta;
        }
    }
    const int before[2] = {pieceSquareAt[ply], ply >= 1 ? pieceSquareAt[ply - 1] : 0};
    MoveOrder order(s, list, tableMove, moveHistory, ply, counter, before);
    const int originalAlpha = alpha;
    int bestScore = -INFINITE_SCORE;
    Move bestMove = NO_MOVE;
    int searched = 0;
    int quietsTried = 0;
    Move quiets[MoveList::CAPACITY];
    int capturesTried = 0;
    Move captures[MoveList::CAPACITY];
    for (Move move = order.next(); move != NO_MOVE; move = order.next()) {
        if (move == excluded) {
            continue;
        }
        // The child's entry is fetched now, while the pruning below is decided.
        const std::uint64_t childKey = keyAfter(s, move);
        shared.table.prefetch(childKey);
        const bool capture = isCapture(s, move);
        const bool quiet = !capture && promotionOf(move) == 0;
        const bool losingCapture = order.lastWasLosingCapture();
        const int here = MoveHistory::pieceSquare(s.mover, s.p.b.kindAt[fromOf(move)], toOf(move));
        const int butterfly = moveHistory.history[s.mover][fromOf(move)][toOf(move)];
        if (searched > 0 && !pvNode && !inCheck && bestScore > -MATE_BOUND) {
            // Late quiet moves at shallow depth: beyond a count, hopeless by margin, or failed
            // often here; unless they check. The check is seen on this board, so that a pruned
            // move is never made.
            if (quiet &&
                ((depth <= 6 &&
                  quietsTried >= (improving ? 5 + depth * depth : 3 + depth * depth / 2)) ||
                 (depth <= 5 && staticEval + 90 + 80 * depth <= alpha) ||
                 (depth <= 3 && butterfly < -4000 * depth)) &&
                !givesCheck(s, move)) {
                continue;
            }
            if (capture && losingCapture && depth <= 6 && !seeAtLeast(s, move, -100 * depth)) {
                continue;
            }
        }
        const SearchPosition child = afterMove(s, move, childKey);
        const bool checking = compact_chess::kingAttacked(child.p, child.mover);
        countNode();
        keys[historyLength + ply + 1] = child.key;
        moveAt[ply + 1] = move;
        pieceSquareAt[ply + 1] = here;
        int score;
        if (searched == 0) {
            const int extension = move == tableMove ? tableMoveExtension : 0;
            score = -search(child, -beta, -alpha, depth - 1 + extension, ply + 1, true);
        } else {
            int reduction = 0;
            if (depth >= 3 && quiet && searched >= (pvNode ? 3 : 2)) {
                reduction = reductionFor(depth, searched);
                if (pvNode) {
                    --reduction;
                }
                if (!improving) {
                    ++reduction;
                }
                if (checking || inCheck) {
                    --reduction;
                }
                if (move == moveHistory.killers[ply][0] || move == moveHistory.killers[ply][1]) {
                    --reduction;
                }
                reduction -= quietHistory(moveHistory, s, move, before) / 10000;
                reduction = std::clamp(reduction, 0, depth - 2);
            }
            score = -search(child, -alpha - 1, -alpha, depth - 1 - reduction, ply + 1, true);
            if (score > alpha && reduction > 0) {
                score = -search(child, -alpha - 1, -alpha, depth - 1, ply + 1, true);
            }
            if (score > alpha && score < beta) {
                score = -search(child, -beta, -alpha, depth - 1, ply + 1, true);
            }
        }
        if (stopped()) {
            return 0;
        }
        ++searched;
        if (quiet) {
            quiets[quietsTried++] = move;
        } else if (capture) {
            captures[capturesTried++] = move;
        }
        if (score > bestScore) {
            bestScore = score;
            if (score > alpha) {
                bestMove = move;
                alpha = score;
                if (pvNode) {
                    updatePv(ply, move);
                }
                if (score >= beta) {
                    const int bonus = historyBonus(depth);
                    if (quiet) {
                        moveHistory.rewardQuiet(s.mover, move, ply, depth);
                        moveHistory.updateContinuation(before, here, bonus);
                        if (previous != NO_MOVE) {
                            moveHistory.counters[fromOf(previous)][toOf(previous)] = move;
                        }
                        for (int i = 0; i < quietsTried - 1; ++i) {
                            moveHistory.punishQuiet(s.mover, quiets[i], depth);
                            moveHistory.updateContinuation(
                                before,
                                MoveHistory::pieceSquare(s.mover, s.p.b.kindAt[fromOf(quiets[i])],
                                                         toOf(quiets[i])),
                                -bonus);
                        }
                    } else if (capture) {
                        moveHistory.updateCapture(here, capturedKind(s, move), bonus);
                    }
                    // Captures tried before the one that cut off (or the quiet move) failed.
                    const int failed = capture ? capturesTried - 1 : capturesTried;
                    for (int i = 0; i < failed; ++i) {
                        const Move tried = captures[i];
                        moveHistory.updateCapture(
                            MoveHistory::pieceSquare(s.mover, s.p.b.kindAt[fromOf(tried)],
                                                     toOf(tried)),
                            capturedKind(s, tried), -bonus);
                    }
                    break;
                }
            }
        }
    }
    if (searched == 0) {
        return alpha;  // every move pruned: nothing here reaches alpha
    }
    if (excluded != NO_MOVE) {
        return bestScore;  // a search without one move says nothing of the node's own worth
    }
    const Bound bound = bestScore >= beta                                  ? BOUND_LOWER
                        : bestMove != NO_MOVE && bestScore > originalAlpha ? BOUND_EXACT
                                                                           : BOUND_UPPER;
    // What the search found beyond the evaluation, where the bound vouches for its direction
    // and the best move is not a capture or promotion, whose gain the evaluation cannot see.
    if (!inCheck && std::abs(bestScore) < MATE_BOUND &&
        (bestMove == NO_MOVE || (!isCapture(s, bestMove) && promotionOf(bestMove) == 0)) &&
        !(bound == BOUND_LOWER && bestScore <= staticEval) &&
        !(bound == BOUND_UPPER && bestScore >= staticEval)) {
        moveHistory.updateCorrection(s.mover, pawns, bestScore - rawEval, depth);
    }
    shared.table.store(s.key, TableEntry{bestMove, scoreToTable(bestScore, ply),
                                         inCheck ? 0 : rawEval, depth, bound});
    return bestScore;
}

int SearchThread::quiesce(const SearchPosition& s, int alpha, int beta, int ply) {
    pvLength[ply] = 0;
    selectiveDepth = std::max(selectiveDepth, ply);
    if (stopped()) {
        return 0;
    }
    if (insufficientMaterial(s)) {
        return 0;
    }
    if (ply >= MAX_PLY - 1) {
        return eval::evaluate(s);
    }
    const bool pvNode = beta - alpha > 1;
    TableEntry entry;
    const bool hit = shared.table.probe(s.key, entry);
    if (hit && !pvNode) {
        const int stored = scoreFromTable(entry.score, ply);
        if ((entry.bound == BOUND_EXACT) || (entry.bound == BOUND_LOWER && stored >= beta) ||
            (entry.bound == BOUND_UPPER && stored <= alpha)) {
            return stored;
        }
    }
    const bool inCheck = compact_chess::kingAttacked(s.p, s.mover);
    MoveList list;
    int bestScore;
    int staticEval = 0;
    if (inCheck) {
        // In check every evasion is searched, and none means mate.
        generateLegal(s, list);
        if (list.count == 0) {
            return -MATE_SCORE + ply;
        }
        bestScore = -INFINITE_SCORE;
    } else {
        staticEval = hit ? entry.staticEval : eval::evaluate(s);
        bestScore = staticEval;
        if (bestScore >= beta) {
            return bestScore;
        }
        alpha = std::max(alpha, bestScore);
        generateCaptures(s, list);
    }
    const int originalAlpha = alpha;
    Move bestMove = NO_MOVE;
    MoveOrder order(s, list, hit ? entry.move : NO_MOVE);
    for (Move move = order.next(); move != NO_MOVE; move = order.next()) {
        // The child's entry is fetched now, while the exchange is weighed.
        const std::uint64_t childKey = keyAfter(s, move);
        shared.table.prefetch(childKey);
        if (!inCheck) {
            const int gain = SEE_VALUE[capturedKind(s, move)] +
                             (promotionOf(move) != 0 ? SEE_VALUE[promotionOf(move)] : 0);
            // Delta: even winning the piece outright leaves it below alpha.
            if (promotionOf(move) == 0 && staticEval + gain + 200 <= alpha) {
                continue;
            }
            if (!seeAtLeast(s, move, 0)) {
                continue;
            }
        }
        const SearchPosition child = afterMove(s, move, childKey);
        countNode();
        const int score = -quiesce(child, -beta, -alpha, ply + 1);
        if (stopped()) {
            return 0;
        }
        if (score > bestScore) {
            bestScore = score;
            if (score > alpha) {
                alpha = score;
                bestMove = move;
                if (pvNode) {
                    updatePv(ply, move);
                }
                if (score >= beta) {
                    break;
                }
            }
        }
    }
    const Bound bound = bestScore >= beta                                  ? BOUND_LOWER
                        : bestMove != NO_MOVE && bestScore > originalAlpha ? BOUND_EXACT
                                                                           : BOUND_UPPER;
    shared.table.store(s.key, TableEntry{bestMove, scoreToTable(bestScore, ply),
                                         inCheck ? 0 : staticEval, 0, bound});
    return bestScore;
}

std::vector<std::pair<Move, int>> SearchThread::scoreRootMoves(int depth) {
    std::vector<std::pair<Move, int>> scored;
    keys[historyLength] = root.key;
    for (int i = 0; i < rootMoves.count; ++i) {
        const Move move = rootMoves.moves[i];
        const SearchPosition child = afterMove(root, move);
        countNode();
        const int score =
            -search(child, -INFINITE_SCORE, INFINITE_SCORE, std::max(depth - 1, 0), 1, true);
        if (stopped()) {
            break;
        }
        scored.emplace_back(move, score);
    }
    return scored;
}

}  // namespace strong
