/*
 * Plays a recorded game again, turn by turn, under a set of rules given as a template argument,
 * and checks the record against the board it arrives at. The game's replay calls the replay of one
 * turn in a loop, hands the position before and after to a callback, and stops at the first turn
 * that does not fit. Under rules that end a game as chess does, it also keeps the keys of earlier
 * positions, so that a turn recorded after a draw by rule is a fault. The code works on templates
 * throughout, compiled at the end for the two sets of rules.
 */
#include "records/replay.h"

#include <vector>

#include "records/record_format.h"
#include "records/start_position.h"
#include "rules/names.h"
#include "rules/pieces.h"

namespace {

// True when the turn's destination holds what the turn records; otherwise says why not.
bool destinationAsRecorded(const Board& board, const RecordedTurn& turn, bool played,
                           std::string& what) {
    // Stands in for a destination off the board, so that the comparison below reads no square
    // outside it.
    const Square nowhere;
    const Square& to =
        isOnBoard(turn.toX, turn.toY) ? squareAt(board, turn.toX, turn.toY) : nowhere;
    // Names are compared, not values: a square whose piece or side has no name matches a turn that
    // records UNKNOWN.
    if (turn.piece != record_format::pieceTypeName(to.value) ||
        turn.faction != factionName(to.faction, record_format::SIDE_SPELLING)) {
        const std::string number = std::to_string(turn.moveIndex);
        const std::string recorded =
            turn.piece == record_format::UNKNOWN && turn.faction == record_format::UNKNOWN
                ? "nothing"
                : "a " + turn.faction + " " + turn.piece;
        if (!isOnBoard(turn.toX, turn.toY)) {
            what = "turn " + number + " records " + recorded + " on its destination, but " +
                   turn.coordinates + " ends off the board, where nothing stands";
        } else {
            const std::string square = squareName(turn.toX, turn.toY);
            const std::string holds =
                to.value == EMPTY && to.faction == NO_FACTION
                    ? square + " is empty"
                    : square + " holds a " + factionName(to.faction, record_format::SIDE_SPELLING) +
                          " " + record_format::pieceTypeName(to.value);
            what =
                "turn " + number + " records " + recorded + " on " + square + ", but " +
                (played ? "after replaying turn " + number + " "
                        : "the rules refuse that move, so turn " + number + " was given up, and ") +
                holds;
        }
        return false;
    }
    return true;
}

}  // namespace

std::string endingInSentence(const std::string& line) {
    std::string said = line;
    // Only a first letter from A to Z changes ('C' - 'A' + 'a' is 'c'); an empty line or any other
    // start comes back as it is.
    if (!said.empty() && said[0] >= 'A' && said[0] <= 'Z') {
        said[0] = static_cast<char>(said[0] - 'A' + 'a');
    }
    return said;
}

template <typename Rules>
typename Rules::Move recordedMove(const RecordedTurn& turn) {
    // A turn without a promotion passes EMPTY. A promotion name that is not known becomes 0 in
    // pieceValueNamed, and it is left to the rules to judge the move.
    return Rules::moveOf(
        Move{turn.fromX, turn.fromY, turn.toX, turn.toY},
        turn.promotion.empty() ? EMPTY : record_format::pieceValueNamed(turn.promotion));
}

template <typename Rules>
bool replayTurn(ReplayPosition<Rules>& position, const RecordedTurn& turn, bool& played,
                std::string& what) {
    const typename Rules::Position& before = position.position;
    // The turn is played on a copy, so that a refused move or a wrong destination leaves the
    // caller's position and clocks untouched.
    typename Rules::Position after = before;
    std::string why;
    played = Rules::playTurn(after, recordedMove<Rules>(turn), why);
    if (!played && !Rules::GIVES_UP_REFUSED_TURNS) {
        what = "turn " + std::to_string(turn.moveIndex) + " " + turn.coordinates + " " + why;
        return false;
    }
    if (!destinationAsRecorded(after.board, turn, played, what)) {
        return false;
    }
    // A played move resets the half-move clock when a pawn moves or something is taken.
    bool reset = false;
    // Read from the board before the move, as afterwards the mover itself stands on the
    // destination. A turn given up may name squares off the board, so its squares are not looked
    // up here. A pawn taking en passant lands on an empty square, but resets the clock as a pawn
    // move.
    if (played) {
        const Square& from = squareAt(before.board, turn.fromX, turn.fromY);
        reset = (from.value == PAWN && from.faction == before.sideToMove) ||
                squareAt(before.board, turn.toX, turn.toY).value != EMPTY;
    }
    // A turn given up counts as a ply too: a clock of 7 goes to 8.
    position.halfMoves = reset ? 0 : position.halfMoves + 1;
    if (before.sideToMove == BLACK) {
        ++position.fullMoves;
    }
    // Comes last because `before` refers to this same position: assigned earlier, the side to move
    // read for the move number would be the wrong one.
    position.position = after;
    return true;
}

template <typename Rules>
bool replayGame(const ReadGame& read, ReplayPosition<Rules>& position, ReadFault& fault,
                const TurnHandler<Rules>& onTurn) {
    if (!startOf(read.setting, position, fault)) {
        return false;
    }
    // The reader's fault lies after the turns it did read, so it stands unless one of those turns
    // fails first and replaces it.
    fault = read.fault;
    // The keys of the positions since the last pawn move or capture: no earlier one can come
    // again, so a draw by repetition needs no others, and a long game costs no more per turn.
    std::vector<std::string> repeatable;
    for (const RecordedTurn& turn : read.turns) {
        // Must come before the draw check: with drawsFrom 41, turn 41 is checked against an empty
        // list of keys and a count of 0, not against what turns 1 to 40 left.
        countDrawsAfresh(read.setting, turn.moveIndex, position, repeatable);
        // The game declares these draws after the move that makes them and writes nothing more;
        // a mate or stalemate leaves no move the rules take.
        if constexpr (Rules::ENDS_AS_CHESS) {
            const bool declared =
                read.setting.declaresDraws && turn.moveIndex >= read.setting.drawsFrom;
            const char* draw =
                declared ? Rules::drawByRule(position.position, repeatable) : nullptr;
            if (draw != nullptr) {
                fault =
                    ReadFault{turn.moveIndex, turn.line,
                              "turn " + std::to_string(turn.moveIndex) + " " + turn.coordinates +
                                  " comes after the game ended: " + endingInSentence(draw)};
                return false;
            }
        }
        // A copy, since replayTurn changes `position` in place, while the key below and the
        // callback need the position the turn started from.
        const ReplayPosition<Rules> before = position;
        bool played = false;
        std::string what;
        if (!replayTurn(position, turn, played, what)) {
            fault = ReadFault{turn.moveIndex, turn.line, what};
            return false;
        }
        if constexpr (Rules::ENDS_AS_CHESS) {
            // A count of 0 means the turn was a pawn move or capture. Otherwise the position
            // before the turn joins the list, so the list holds earlier positions and not the
            // current one, which drawByRule gets separately.
            if (position.halfMoves == 0) {
                repeatable.clear();
            } else {
                repeatable.push_back(Rules::repetitionKey(before.position));
            }
        }
        onTurn(before, turn, played, position);
    }
    // The loop resets the counts only at a turn the file has. After 40 turns with drawsFrom 41
    // there is no turn 41 yet, so the final position is handled here, before the time-up check and
    // before the caller gets it.
    if (read.whole) {
        countDrawsAfresh(read.setting, static_cast<std::int32_t>(read.turns.size()) + 1, position,
                         repeatable);
    }
    // A time up is the side to move's, in a game that had not ended before it.
    const std::int32_t timeUp = read.setting.timeUp;
    if (read.whole && timeUp != NO_FACTION) {
        // The turn that was never played: after 40 turns, a fault in the time up is reported for
        // turn 41.
        const std::int32_t next = static_cast<std::int32_t>(read.turns.size()) + 1;
        const std::int32_t toMove = position.position.sideToMove;
        std::string what;
        if (timeUp != toMove) {
            what = std::string("the time up is ") + sideName(timeUp) + "'s, but " +
                   sideName(toMove) + " was to move";
        }
        if constexpr (Rules::ENDS_AS_CHESS) {
            const char* draw = Rules::drawByRule(position.position, repeatable);
            // An empty list of legal moves covers both mate and stalemate. The wrong side's time
            // is reported in preference to this.
            if (what.empty() && (draw != nullptr || Rules::legalMoves(position.position).empty())) {
                what = "the time up comes after the game ended";
            }
        }
        if (!what.empty()) {
            fault = ReadFault{next, read.setting.timeUpLine, what};
            return false;
        }
    }
    // A file that broke off replays all its turns and still returns false, with the reader's fault
    // left in place.
    return read.whole;
}

template <typename Rules>
void countDrawsAfresh(const GameSetting& setting, std::int32_t turn,
                      ReplayPosition<Rules>& position, std::vector<std::string>& earlier) {
    // For rules that do not end as chess this compiles to nothing, so their position needs no
    // halfMoveClock.
    if constexpr (Rules::ENDS_AS_CHESS) {
        if (countsDrawsAfreshAt(setting, turn)) {
            earlier.clear();
            position.position.halfMoveClock = 0;
        }
    }
}

template <typename Rules>
std::string fenOf(const ReplayPosition<Rules>& position) {
    // Both clocks come from the replay's count, so a reset of the rules' own half-move count does
    // not show in the record.
    return Rules::fenOf(position.position, position.halfMoves, position.fullMoves);
}

// The header only declares these templates, so other source files link against the instances made
// here; a further set of rules needs its own lines.
template OrvantRules::Move recordedMove<OrvantRules>(const RecordedTurn&);
template ChessRules::Move recordedMove<ChessRules>(const RecordedTurn&);
template bool replayTurn(ReplayPosition<OrvantRules>&, const RecordedTurn&, bool&, std::string&);
template bool replayTurn(ReplayPosition<ChessRules>&, const RecordedTurn&, bool&, std::string&);
template bool replayGame(const ReadGame&, ReplayPosition<OrvantRules>&, ReadFault&,
                         const TurnHandler<OrvantRules>&);
template bool replayGame(const ReadGame&, ReplayPosition<ChessRules>&, ReadFault&,
                         const TurnHandler<ChessRules>&);
template void countDrawsAfresh(const GameSetting&, std::int32_t, ReplayPosition<OrvantRules>&,
                               std::vector<std::string>&);
template void countDrawsAfresh(const GameSetting&, std::int32_t, ReplayPosition<ChessRules>&,
                               std::vector<std::string>&);
template std::string fenOf(const ReplayPosition<OrvantRules>&);
template std::string fenOf(const ReplayPosition<ChessRules>&);
