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
    if (!game.pastDraw.what.empty()) {
        std::cerr << program << ": " << faultText(name, game.pastDraw)
                  << ", which this game declares as it comes, so it cannot go on past it"
                  << std::endl;
        return false;
    }
    if (!game.ending.empty()) {
        std::cerr << program << ": " << name
                  << ": the game is over: " << endingInSentence(game.ending)
                  << (game.lastMove.empty() ? " in the position it starts from"
                                            : " after " + game.lastMove)
                  << std::endl;
        return false;
    }
    read = std::move(game.read);
    read.setting.humanSide = humanSide;
    return true;
}
