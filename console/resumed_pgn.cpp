#include "console/resumed_pgn.h"

#include <iostream>
#include <utility>

#include "common/printable_name.h"

#include "records/pgn_reader.h"
#include "records/replay.h"

bool readResumedPgn(const std::string& program, const std::string& file, std::int32_t humanSide,
                    ReadGame& read) {
    PgnGame game = readPgnFile(file);
    const std::string name = printableName(file);
    if (!game.read.whole) {
        std::cerr << program << ": " << faultText(name, game.read.fault) << std::endl;
        return false;
    }
    if (!game.ending.empty() && !game.endsClaimable) {
        std::cerr << program << ": " << name
                  << ": the game is over: " << endingInSentence(game.ending)
                  << (game.lastMove.empty() ? " in the position it starts from"
                                            : " after " + game.lastMove)
                  << std::endl;
        return false;
    }
    // Players who played on past a draw they could claim, or stopped where they could, chose
    // not to claim it: the game declares such draws from its own first turn, counted from there.
    const bool playedOn = !game.pastDraw.what.empty() || game.endsClaimable;
    read = std::move(game.read);
    read.setting.humanSide = humanSide;
    if (playedOn) {
        read.setting.drawsFrom = static_cast<std::int32_t>(read.turns.size()) + 1;
    }
    return true;
}
