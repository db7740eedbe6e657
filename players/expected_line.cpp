#include "players/expected_line.h"

#include <ostream>

#include "players/brain.h"
#include "players/evaluation.h"
#include "players/plain_search.h"
#include "rules/movegen.h"
#include "rules/outcome.h"
#include "rules/validation.h"

// The search keeps no moves below the root, so each level of the line is found again: every
// candidate the node examines (the same allowance, the same order) is searched to the depth
// left below it, and the tie rule picks among them. At a max node that is the search's own
// rule, the last of the best. A min node keeps only its score; its choice is defined the same
// way, as the last of the lowest among its examined candidates. The re-searches use the root
// search's cache scope, so from the cache's depth on they mostly find their subtrees stored.
std::vector<Move> Brain::expectedLine(std::int32_t depth) {
    std::vector<Move> line;
    if (depth <= 0 || !isMoveFound(bestMove)) {
        return line;
    }
    std::ostream quiet(nullptr);
    const bool compact = readyThinker(depth);
    const SearchScope scope = thinker.scope;
    const std::int64_t savedCount = nodeCount;
    // The score, for the brain's side, of `position` searched to `left` plies with `mover` to
    // move.
    const auto scoreBelow = [&](const Board& position, int mover, std::int32_t left) {
        if (left <= 0) {
            return evaluation::score(position, faction);
        }
        if (compact && compact::loadCompact(position, thinker.position)) {
            thinker.scope = scope;
            return mover == faction ? thinker.maxNode(left) : thinker.minNode(left);
        }
        return mover == faction ? plainSearch(position, faction, breadth, left, quiet).score
                                : plainReplySearch(position, faction, breadth, left, quiet).score;
    };
    Board position = board;
    Move next = bestMove;
    int mover = faction;
    for (std::int32_t left = depth;;) {
        tryMove(next.fromX, next.fromY, position, next.toX, next.toY, mover, quiet);
        line.push_back(next);
        std::int32_t winner = NO_FACTION;
        if (--left == 0 || !findWinner(position, winner)) {
            break;  // the depth is used up, or a king is gone and the game with it
        }
        mover = opponentOf(mover);
        const bool maximising = mover == faction;
        const std::int32_t allowance = maximising ? left * breadth : left * left * breadth;
        MoveSet candidates;
        generateFactionMoves(position, mover, candidates);
        bool found = false;
        std::int32_t best = 0;
        std::int32_t taken = 0;
        for (const Move& move : candidates.moves) {
            if (taken >= allowance) {
                break;
            }
            ++taken;  // refused candidates use up the allowance, as in the search
            Board child = position;
            if (!tryMove(move.fromX, move.fromY, child, move.toX, move.toY, mover, quiet)) {
                continue;
            }
            const std::int32_t score = scoreBelow(child, opponentOf(mover), left - 1);
            if (!found || (maximising ? score >= best : score <= best)) {
                found = true;
                best = score;
                next = move;
            }
        }
        if (!found) {
            break;
        }
    }
    nodeCount = savedCount;
    return line;
}

std::string expectedLineText(const std::vector<Move>& line) {
    std::string text = "Expected:";
    const char* separator = " ";
    for (const Move& move : line) {
        text += separator;
        text += std::string(1, fileLetter(move.fromX)) + std::to_string(move.fromY) + " to " +
                fileLetter(move.toX) + std::to_string(move.toY);
        separator = ", ";
    }
    return text;
}
