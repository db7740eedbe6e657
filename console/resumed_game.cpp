#include "console/resumed_game.h"

#include <iostream>

#include "common/printable_name.h"

#include "records/record_format.h"
#include "records/replay.h"
#include "rules/chess/ending.h"
#include "rules/names.h"
#include "rules/outcome.h"

bool loadResumedGame(const std::string& program, const std::string& file, bool forTakingBack,
                     ResumedGame& game) {
    ReplayPosition position;
    ReadFault fault;
    GameSetting setting;
    game = ResumedGame{};
    game.file = file;
    const bool whole = replaySavedGame(
        file, setting, position, fault,
        [&game, forTakingBack](const ReplayPosition& before, const RecordedTurn& turn, bool,
                               const ReplayPosition&) {
            if (forTakingBack) {
                game.turnStarts.push_back(before.board);
            }
            if (before.chessRules) {
                const chess::Position start = chessPositionOf(before);
                game.earlierKeys.push_back(chess::repetitionKey(start));
                if (forTakingBack) {
                    game.chessTurnStarts.push_back(start);
                }
            }
            MoveRecord record;
            static_cast<Move&>(record) = Move{turn.fromX, turn.fromY, turn.toX, turn.toY};
            record.moveIndex = turn.moveIndex;
            record.pieceValue = record_format::pieceValueNamed(turn.piece);
            record.faction = record_format::factionNamed(turn.faction);
            if (!turn.promotion.empty()) {
                record.promotion = record_format::pieceValueNamed(turn.promotion);
            }
            game.moves.push_back(record);
        });
    if (!whole) {
        std::cerr << program << ": " << faultText(printableName(file), fault) << std::endl;
        return false;
    }
    std::int32_t winner = NO_FACTION;
    if (!findWinner(position.board, winner)) {
        // The game never records the turn that takes a king, but a file can say anything.
        std::cerr << program << ": " << printableName(file)
                  << ": the game is over: a king is gone after move " << game.moves.size()
                  << std::endl;
        return false;
    }
    game.humanSide = setting.humanSide;
    game.chessRules = setting.chessRules;
    game.board = position.board;
    game.chessPosition = chessPositionOf(position);
    return true;
}

bool takeRulesOf(const std::string& program, const ResumedGame& game, bool& chessRules) {
    if (chessRules && !game.chessRules) {
        std::cerr << program << ": " << printableName(game.file)
                  << ": the game was played under the default rules, so it cannot go on with "
                     "--rules standard"
                  << std::endl;
        return false;
    }
    chessRules = game.chessRules;
    return true;
}

void restoreHistory(const ResumedGame& game, GameLog& log) {
    log.resumedFrom = game.file;
    for (const MoveRecord& record : game.moves) {
        recordMove(log, record.fromX, record.fromY, record.toX, record.toY, record.pieceValue,
                   record.faction, record.promotion);
    }
}

bool takeSideOf(const std::string& program, const ResumedGame& game, PlayOptions& play) {
    if (play.sideChosen && play.humanSide != game.humanSide) {
        std::cerr << program << ": " << game.file << ": the game was played as "
                  << sideName(game.humanSide) << ", so it cannot go on with --side "
                  << (play.humanSide == WHITE ? "white" : "black") << std::endl;
        return false;
    }
    play.humanSide = game.humanSide;
    return true;
}
