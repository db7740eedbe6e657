/*
 * Turns the text of a start position into a position to play from, or refuses it with one line on
 * standard error; a text that fails to read and a game already ended share that one exit.
 */
#include "console/given_start.h"

#include <iostream>

#include "console/game_rules.h"
#include "records/start_position.h"

template <typename Rules>
bool readStartOption(const std::string& program, const std::string& fen,
                     ReplayPosition<Rules>& start) {
    std::string error;
    if (readStartPosition(fen, start, error)) {
        // A position the game would end at before its first move has nothing to play.
        const std::string ending = GameRules<Rules>::endingAtStart(start.position, {});
        if (ending.empty()) {
            return true;
        }
        error = "the game is over there: " + endingInSentence(ending);
    }
    std::cerr << program << ": --fen: " << error << std::endl;
    return false;
}

// The template's body is visible only here, so each rule set needs its instantiation.
template bool readStartOption(const std::string&, const std::string&, ReplayPosition<OrvantRules>&);
template bool readStartOption(const std::string&, const std::string&, ReplayPosition<ChessRules>&);
