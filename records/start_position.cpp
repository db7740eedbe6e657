/*
 * Turns a FEN record into the position and move clocks a replay begins with, under rules chosen by
 * type. startOf falls back to the initial position when the setting has no record, and
 * isWrittenStartPosition also demands the game's own spelling.
 */
#include "records/start_position.h"

#include "rules/fen.h"
#include "rules/sets/with_rules.h"

namespace {

const char* const NOT_A_START = "the start position is not one a game starts from: ";

}  // namespace

template <typename Rules>
bool readStartPosition(const std::string& fen, ReplayPosition<Rules>& start, std::string& error) {
    start = ReplayPosition<Rules>{};
    if (!Rules::readStartFen(fen, start.position, error)) {
        return false;
    }
    // The clocks are taken from the position, so it must have been read first.
    Rules::clocksOf(start.position, start.halfMoves, start.fullMoves);
    return true;
}

template <typename Rules>
bool startOf(const GameSetting& setting, ReplayPosition<Rules>& start, ReadFault& fault) {
    start = ReplayPosition<Rules>{};
    if (setting.startFen.empty()) {
        return true;
    }
    std::string error;
    if (!readStartPosition(setting.startFen, start, error)) {
        // Neither move nor line is known here, hence the zeros.
        fault = ReadFault{0, 0, NOT_A_START + error};
        return false;
    }
    return true;
}

bool isWrittenStartPosition(RuleSet rules, const std::string& fen, std::string& what) {
    // The argument serves only to carry the type of the chosen rules.
    return withRules(rules, [&](auto rulesType) {
        using Rules = decltype(rulesType);
        ReplayPosition<Rules> start;
        std::string error;
        if (!readStartPosition(fen, start, error)) {
            what = NOT_A_START + error;
            return false;
        }
        // Writing the position back exposes a record that is readable but spelled differently.
        if (fenOf(start) != fen) {
            what = "the start position " + quotedField(fen) +
                   " is not written as the game writes one, " + quotedField(fenOf(start));
            return false;
        }
        return true;
    });
}

// The template bodies are visible only here, so each rule set needs its instantiations to link.
template bool readStartPosition(const std::string&, ReplayPosition<OrvantRules>&, std::string&);
template bool readStartPosition(const std::string&, ReplayPosition<ChessRules>&, std::string&);
template bool startOf(const GameSetting&, ReplayPosition<OrvantRules>&, ReadFault&);
template bool startOf(const GameSetting&, ReplayPosition<ChessRules>&, ReadFault&);
