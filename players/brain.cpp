#include "players/brain.h"

#include <array>
#include <ctime>

#include "common/format_text.h"
#include "players/plain_search.h"
#include "rules/compact/compact_movegen.h"
#include "rules/compact/counting.h"
#include "rules/compact/king_safety.h"

using compact::CompactMove;
using compact::KingSafety;

void countMaterial(const Board& position, std::int32_t& white, std::int32_t& black) {
    white = 0;
    black = 0;
    for (const Square& square : position.squares) {
        if (square.faction == WHITE) {
            white += square.value;
        } else if (square.faction == BLACK) {
            black += square.value;
        }
    }
}

std::int32_t Brain::evaluate(const Board& position) const {
    std::int32_t white = 0;
    std::int32_t black = 0;
    countMaterial(position, white, black);
    if (faction == WHITE) {
        return white - black;
    }
    return faction == BLACK ? black - white : -10000;
}

const Move& Brain::think(std::int32_t depth) {
    const std::int64_t start = std::time(nullptr);
    *console << "Computer:Thinking......" << std::endl;
    const std::int32_t score = search(depth);
    const std::int64_t elapsed = std::time(nullptr) - start;
    std::array<char, 256> line{};
    formatText(line, "Depth %d computer done in %d seconds", depth, elapsed);
    *console << line.data() << "! Score:" << score << std::endl;
    return bestMove;
}

// How the search is made fast without changing a single result:
// - It plays on a compact position (sets of squares per side and kind, material kept up to
//   date) and undoes each move in place, instead of copying Boards and calling tryMove.
//   Candidates come in exactly generateFactionMoves' order, and only as many as the
//   allowance lets the node examine.
// - Whether a candidate would leave the mover's king attacked is decided from the checks and
//   pins worked out once per node; that is what tryMove's king test decides for a generated
//   candidate, and its only possible refusal there.
// - A node with one ply left scores each legal candidate by the material after its capture,
//   which is what the leaf below it would evaluate, so it counts and scores its candidates
//   piece by piece without making any of them (see compact::countFirstCandidates).
// Boards the compact position cannot hold, and brains of no side, take the plain search.
std::int32_t Brain::search(std::int32_t depth) {
    nodeCount = 0;
    if ((faction != WHITE && faction != BLACK) || !compact::loadCompact(board, position)) {
        return plainSearch(*this, depth);
    }
    return maxNode(depth, true);
}

namespace {

std::int32_t materialFor(const CompactBoard& position, int faction) {
    return position.material[faction] - position.material[opponentOf(faction)];
}

}  // namespace

// The brain's side moves. Every nested max node finishes before the root, so only the root's
// choice is kept in bestMove.
std::int32_t Brain::maxNode(std::int32_t depth, bool root) {
    if (depth <= 0) {
        return materialFor(position, faction);
    }
    const std::int32_t allowance = depth * breadth;
    if (depth == 1 && !root) {
        const compact::CandidateCount frontier =
            compact::countFirstCandidates(position, faction, allowance);
        nodeCount += frontier.legal;
        return frontier.legal == 0 ? SCORE_LOW : materialFor(position, faction) + frontier.capture;
    }
    std::array<CompactMove, compact::MAX_CANDIDATES> candidates;
    // Refused candidates use up the allowance too: it counts candidates, not legal moves.
    const int taken = compact::orderedCandidates(position, faction, allowance, candidates.data());
    const KingSafety safety = compact::kingSafety(position, faction);
    std::int32_t best = SCORE_LOW;
    Move chosen;  // stays all zero when no candidate is legal
    for (int i = 0; i < taken; ++i) {
        if (!compact::isLegal(position, safety, faction, candidates[i])) {
            continue;
        }
        compact::Undo undo;
        compact::makeMove(position, faction, candidates[i], undo);
        const std::int32_t score = minNode(depth - 1);
        compact::unmakeMove(position, faction, candidates[i], undo);
        ++nodeCount;
        if (score >= best) {  // ties go to the later candidate
            best = score;
            chosen = compact::toMove(candidates[i]);
        }
    }
    if (root) {
        bestMove = chosen;
    }
    return best;
}

// The opponent moves; a min node records no move.
std::int32_t Brain::minNode(std::int32_t depth) {
    if (depth <= 0) {
        return materialFor(position, faction);
    }
    const int opponent = opponentOf(faction);
    const std::int32_t allowance = depth * depth * breadth;
    if (depth == 1) {
        const compact::CandidateCount frontier =
            compact::countFirstCandidates(position, opponent, allowance);
        nodeCount += frontier.legal;
        return frontier.legal == 0 ? SCORE_HIGH : materialFor(position, faction) - frontier.capture;
    }
    std::array<CompactMove, compact::MAX_CANDIDATES> candidates;
    const int taken = compact::orderedCandidates(position, opponent, allowance, candidates.data());
    const KingSafety safety = compact::kingSafety(position, opponent);
    std::int32_t best = SCORE_HIGH;
    for (int i = 0; i < taken; ++i) {
        if (!compact::isLegal(position, safety, opponent, candidates[i])) {
            continue;
        }
        compact::Undo undo;
        compact::makeMove(position, opponent, candidates[i], undo);
        const std::int32_t score = maxNode(depth - 1, false);
        compact::unmakeMove(position, opponent, candidates[i], undo);
        ++nodeCount;
        if (score <= best) {
            best = score;
        }
    }
    return best;
}
