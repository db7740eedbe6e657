/*
 * Turns a recorded game into the state a new one can go on from. The file is first read into a
 * ReadGame, whose setting names the rules; loadResumedGame then replays its turns under those
 * rules and gathers positions, keys and moves in a ResumedGame. The take functions fit the command
 * line's choices to that game or refuse them, and restoreHistory copies its turns into the log.
 * Each step that can fail reports on standard error and returns false, and the game must not go on
 * after that.
 */
#include "console/resumed_game.h"

#include <iostream>

#include "common/printable_name.h"

#include "console/game_rules.h"
#include "console/resumed_pgn.h"
#include "records/pgn_reader.h"
#include "records/record_format.h"
#include "records/replay.h"
#include "records/start_position.h"
#include "rules/names.h"
#include "rules/outcome.h"
#include "rules/sets/with_rules.h"

bool readResumedGame(const std::string& program, const std::string& file, std::int32_t pgnSide,
                     ReadGame& read) {
    if (isPgnName(file)) {
        return readResumedPgn(program, file, pgnSide, read);
    }
    read = readSavedGame(file);
    // Refuses only what is no saved game at all; a fault further on in the file is found by the
    // replay in loadResumedGame.
    if (!read.isSavedGame()) {
        std::cerr << program << ": " << faultText(printableName(file), read.fault) << std::endl;
        return false;
    }
    return true;
}

// Gathers the history in a callback while the game is replayed, then checks that something is left
// to play. Use `game` only after true: on false it may already hold some of the turns.
template <typename Rules>
bool loadResumedGame(const std::string& program, const std::string& file, ReadGame read,
                     bool forTakingBack, ResumedGame<Rules>& game) {
    ReplayPosition<Rules> position;
    ReadFault fault;
    game = ResumedGame<Rules>{};
    game.file = file;
    const bool whole = replayGame<Rules>(
        read, position, fault,
        [&game, &read, forTakingBack](const ReplayPosition<Rules>& before, const RecordedTurn& turn,
                                      bool, const ReplayPosition<Rules>&) {
            if (forTakingBack) {
                game.turnStarts.push_back(before.position);
            }
            // Cleared before this turn's key is added, so the position the turn starts from is the
            // first one counted afresh.
            if (countsDrawsAfreshAt(read.setting, turn.moveIndex)) {
                game.earlierKeys.clear();
            }
            // The key is taken before the move, so the list stops short of the current position:
            // after three turns it holds the start and the positions after turns 1 and 2.
            game.earlierKeys.push_back(Rules::repetitionKey(before.position));
            MoveRecord record;
            // Assigns only the Move part of the record, the four coordinates; the other fields are
            // filled one by one below.
            static_cast<Move&>(record) = Move{turn.fromX, turn.fromY, turn.toX, turn.toY};
            record.moveIndex = turn.moveIndex;
            record.pieceValue = record_format::pieceValueNamed(turn.piece);
            record.faction = record_format::factionNamed(turn.faction);
            if (!turn.promotion.empty()) {
                record.promotion = record_format::pieceValueNamed(turn.promotion);
            }
            record.clockLeftMs = turn.clockLeftMs;
            game.moves.push_back(record);
        });
    if (!whole) {
        std::cerr << program << ": " << faultText(printableName(file), fault) << std::endl;
        return false;
    }
    // The count may start afresh at the turn still to be played, which the callback never sees: a
    // PGN game of 40 turns that went past a claimable draw has drawsFrom 41. This must come before
    // endingAtStart is given the keys, or the old repetitions would still count.
    if (countsDrawsAfreshAt(read.setting, static_cast<std::int32_t>(game.moves.size()) + 1)) {
        game.earlierKeys.clear();
    }
    game.drawsFrom = read.setting.drawsFrom;
    std::int32_t winner = NO_FACTION;
    if (!findWinner(position.position.board, winner)) {
        // The game never records the turn that takes a king, but a file can say anything.
        std::cerr << program << ": " << printableName(file)
                  << ": the game is over: a king is gone after move " << game.moves.size()
                  << std::endl;
        return false;
    }
    // A record may end with the move that ends the game by the rules' own ending (a mate, a
    // draw), as the game writes it then: nothing is left to play.
    const std::string ending = GameRules<Rules>::endingAtStart(position.position, game.earlierKeys);
    if (!ending.empty()) {
        std::cerr << program << ": " << printableName(file)
                  << ": the game is over: " << endingInSentence(ending) << " after move "
                  << game.moves.size() << std::endl;
        return false;
    }
    if (read.setting.timeUp != NO_FACTION) {
        std::cerr << program << ": " << printableName(file)
                  << ": the game is over: " << sideName(read.setting.timeUp)
                  << "'s time was up after move " << game.moves.size() << std::endl;
        return false;
    }
    game.humanSide = read.setting.humanSide;
    // Kept as the game writes it, whatever form the record gave it in, so that the game saved
    // at the end reads back.
    ReplayPosition<Rules> start;
    if (startOf(read.setting, start, fault) && !read.setting.startFen.empty()) {
        game.startFen = fenOf(start);
    }
    game.clock = read.setting.clock;
    game.position = position.position;
    return true;
}

template <typename Rules>
bool takeRulesOf(const std::string& program, const ResumedGame<Rules>& game,
                 SearchSettings& settings) {
    // An option that names the default rules looks the same as no option here, so it is not
    // refused: the game's own rules simply replace it.
    if (settings.rules != SearchSettings{}.rules && settings.rules != Rules::RULE_SET) {
        // The rules asked for are known only at run time, so withRules picks the matching type to
        // get its name.
        const char* asked = withRules(settings.rules, [](auto rules) { return rules.NAME; });
        std::cerr << program << ": " << printableName(game.file) << ": the game was played under "
                  << Rules::DESCRIPTION << ", so it cannot go on with --rules " << asked
                  << std::endl;
        return false;
    }
    settings.rules = Rules::RULE_SET;
    return true;
}

template <typename Rules>
void restoreHistory(const ResumedGame<Rules>& game, GameLog& log) {
    log.resumedFrom = game.file;
    log.startFen = game.startFen;
    log.drawsFrom = game.drawsFrom;
    for (const MoveRecord& record : game.moves) {
        recordMove(log, record.fromX, record.fromY, record.toX, record.toY, record.pieceValue,
                   record.faction, record.promotion);
        // recordMove is not given the clock, so the time left is added to the entry it has just
        // appended.
        log.moves.back().clockLeftMs = record.clockLeftMs;
    }
}

template <typename Rules>
bool takeClockOf(const std::string& program, const ResumedGame<Rules>& game, GameOptions& options) {
    PlayOptions& play = options.play;
    // Holds the reason for a refusal, and empty means none. It is settled before anything is
    // changed, so a refusal leaves `options` as they were.
    std::string refused;
    if (!game.clock.on() && play.clockChosen) {
        refused = "was played without clocks, so it cannot go on with --clock " +
                  timeControlText(play.clock);
    } else if (game.clock.on() && play.clockChosen && play.clock != game.clock) {
        refused = "was played on the clock " + timeControlText(game.clock) +
                  ", so it cannot go on with --clock " + timeControlText(play.clock);
    } else if (game.clock.on() && options.settings.thinkSeconds > 0) {
        refused = "was played on the clock " + timeControlText(game.clock) +
                  ", which gives each move its time, so it cannot go on with --time";
    }
    if (!refused.empty()) {
        std::cerr << program << ": " << printableName(game.file) << ": the game " << refused
                  << std::endl;
        return false;
    }
    // Must come before the game's clock is copied into `play`, since play.clock being off is what
    // shows that --clock did not already set one. If --clock repeated the game's control, the
    // depth stays as it is.
    if (game.clock.on() && !play.clock.on() && !options.depthChosen) {
        options.settings.depth = TIMED_DEPTH;
    }
    play.clock = game.clock;
    return true;
}

template <typename Rules>
bool takeSideOf(const std::string& program, const ResumedGame<Rules>& game, PlayOptions& play) {
    // Without sideChosen, the default WHITE would refuse every game played as BLACK, even with no
    // --side given.
    if (play.sideChosen && play.humanSide != game.humanSide) {
        std::cerr << program << ": " << printableName(game.file) << ": the game was played as "
                  << sideName(game.humanSide) << ", so it cannot go on with --side "
                  << (play.humanSide == WHITE ? "white" : "black") << std::endl;
        return false;
    }
    play.humanSide = game.humanSide;
    return true;
}

// The templates are defined in this source file, so other files can link only to the versions
// instantiated here; another rule set needs its own line for each of the five.
template bool loadResumedGame(const std::string&, const std::string&, ReadGame, bool,
                              ResumedGame<OrvantRules>&);
template bool loadResumedGame(const std::string&, const std::string&, ReadGame, bool,
                              ResumedGame<ChessRules>&);
template void restoreHistory(const ResumedGame<OrvantRules>&, GameLog&);
template void restoreHistory(const ResumedGame<ChessRules>&, GameLog&);
template bool takeRulesOf(const std::string&, const ResumedGame<OrvantRules>&, SearchSettings&);
template bool takeRulesOf(const std::string&, const ResumedGame<ChessRules>&, SearchSettings&);
template bool takeClockOf(const std::string&, const ResumedGame<OrvantRules>&, GameOptions&);
template bool takeClockOf(const std::string&, const ResumedGame<ChessRules>&, GameOptions&);
template bool takeSideOf(const std::string&, const ResumedGame<OrvantRules>&, PlayOptions&);
template bool takeSideOf(const std::string&, const ResumedGame<ChessRules>&, PlayOptions&);
