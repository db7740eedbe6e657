/*
 * Appends moves and AI timings to a log and prints a timing as text. Both record functions raise
 * the log's counter first and use it as the new entry's number, so numbering starts at 1 in a
 * fresh log and follows the order of the calls.
 */
#include "records/game_log.h"

#include <string>

#include "common/brain_kind.h"
#include "rules/names.h"

GameLog gameLog;

void recordMove(GameLog& log, std::int32_t fromX, std::int32_t fromY, std::int32_t toX,
                std::int32_t toY, std::int32_t pieceValue, std::int32_t faction,
                std::int32_t promotion) {
    ++log.moveCount;
    MoveRecord record;
    // Assigns only the Move part of the record; clockLeftMs is not set here and stays -1.
    static_cast<Move&>(record) = Move{fromX, fromY, toX, toY};
    record.moveIndex = log.moveCount;
    record.pieceValue = pieceValue;
    record.faction = faction;
    record.promotion = promotion;
    log.moves.push_back(record);
}

void recordAITiming(GameLog& log, std::int32_t brainKind, std::int32_t depth, std::int32_t faction,
                    std::int64_t seconds, std::int32_t nodes, std::int32_t elo,
                    std::uint64_t seed) {
    ++log.timingCount;
    // The values are matched to AITiming's fields by position, so reordering fields of the same
    // type would swap them without a compile error.
    log.timings.push_back(
        AITiming{log.timingCount, brainKind, depth, faction, seconds, nodes, elo, seed});
}

namespace {

const char* brainName(std::int32_t brainKind) {
    return brainKind == MINIMAX_BRAIN  ? "MiniMax"
           : brainKind == STRONG_BRAIN ? "AlphaBeta"
                                       : "No Brain";
}

}  // namespace

void printAITiming(std::ostream& out, std::int32_t recordNumber, std::int32_t brainKind,
                   std::int32_t depth, std::int32_t faction, std::int64_t seconds,
                   std::int32_t nodes, std::int32_t elo, std::uint64_t seed) {
    out << " Rec# " << recordNumber << " - Brain: " << brainName(brainKind) << " Depth: " << depth
        << " Faction: " << factionName(faction, NoSide::TITLE_CASE) << " tranversed " << nodes
        << " nodes with timing: " << seconds;
    if (brainKind == STRONG_BRAIN) {
        // Both branches must be std::string for the conditional to compile; an elo of 0 prints
        // "full", 1500 prints as "1500".
        out << " Elo: " << (elo == 0 ? std::string("full") : std::to_string(elo))
            << " Seed: " << seed;
    }
    out << std::endl;
}
