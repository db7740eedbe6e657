#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "records/saved_game_reader.h"
#include "rules/sets/chess_rules.h"
#include "rules/sets/orvant_rules.h"

// A position of a game replayed under `Rules`: the rules' own position (its board and side to
// move, and what else the rules keep) with the two clocks a FEN record ends with, which the
// replay counts the same way under any rules, as the default rules keep none.
template <typename Rules>
struct ReplayPosition {
    typename Rules::Position position = Rules::initialPosition();
    int halfMoves = 0;  // plies since the last pawn move or capture
    int fullMoves = 1;  // counts up after each of BLACK's turns
};

// The move a recorded turn names under `Rules`: its squares and the piece a pawn becomes.
template <typename Rules>
typename Rules::Move recordedMove(const RecordedTurn& turn);

// Plays one recorded turn the way the game did (Rules::playTurn): a move the rules refuse, or
// one with a square off the board, is a turn given up where the rules give up turns, and a
// fault where they do not. Then the destination must hold what the turn records (its piece and
// side for a played move, whatever stood there for a given-up one, UNKNOWN for a square off the
// board); otherwise returns false with `what` saying so and `position` as it was. `played`
// tells which it was.
template <typename Rules>
bool replayTurn(ReplayPosition<Rules>& position, const RecordedTurn& turn, bool& played,
                std::string& what);

// What a replay hands on of each turn: the position before it, the turn as the file records it,
// whether it was played, and the position after it.
template <typename Rules>
using TurnHandler =
    std::function<void(const ReplayPosition<Rules>& before, const RecordedTurn& turn, bool played,
                       const ReplayPosition<Rules>& after)>;

// Replays the game `read` from its start (startOf in records/start_position.h) under `Rules`
// (the rules its setting names), handing each turn to `onTurn`. True when the file was whole and
// every turn replays, with `position` the final position; otherwise false with `fault` the first
// fault in the file, a turn that does not replay or what stopped the reader, after the turns before
// it, and `position` the position before that turn; a start position no game starts from is a fault
// before any turn.
template <typename Rules>
bool replayGame(const ReadGame& read, ReplayPosition<Rules>& position, ReadFault& fault,
                const TurnHandler<Rules>& onTurn);

// True for the turn a game declares draws by rule from when that is not from its start
// (GameSetting::drawsFrom): the repetitions and the fifty moves are counted from the position
// it starts from, whether or not the game has that turn yet.
inline bool countsDrawsAfreshAt(const GameSetting& setting, std::int32_t turn) {
    return setting.drawsFrom != 0 && turn == setting.drawsFrom;
}

// At the position turn `setting.drawsFrom` starts from, in a game that declares draws by rule
// only from there on (a game gone on from a PGN game whose players played past one): empties
// the repetition keys `earlier` and sets the rules' own half-move count to 0, so that the draws
// are counted afresh from there, as in a game started there. The FEN's clocks (`halfMoves`)
// run on. Anywhere else it does nothing.
template <typename Rules>
void countDrawsAfresh(const GameSetting& setting, std::int32_t turn,
                      ReplayPosition<Rules>& position, std::vector<std::string>& earlier);

// The full FEN record of the position.
template <typename Rules>
std::string fenOf(const ReplayPosition<Rules>& position);

// An ending line as it reads inside a sentence: "Checkmate" is "checkmate", "Draw by stalemate"
// is "draw by stalemate".
std::string endingInSentence(const std::string& line);

// Each of these is compiled for OrvantRules and ChessRules in records/replay.cpp.
