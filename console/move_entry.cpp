/*
 * Gets one move from the participant on turn. askMove lets a computer think first, then takes both
 * kinds of player through the same two prompts, where readSquare answers from the computer's move
 * fields or from a typed line. A false result means no move was obtained: GameState tells of an
 * ending or a given-up turn, the entry of a take-back, and otherwise the input was simply refused.
 * Under the extra keys one line can hold the whole move, and the second prompt is then skipped.
 */
#include "console/move_entry.h"

#include <cstddef>
#include <ctime>
#include <iostream>
#include <string>
#include <string_view>

#include "common/brain_kind.h"
#include "console/game_state.h"
#include "console/screen/screen_style.h"
#include "console/screen/terminal.h"
#include "records/game_log.h"
#include "rules/movegen.h"

namespace {

constexpr std::size_t LINE_LIMIT = 80;
constexpr std::string_view PIECE_PROMPT = "Enter the piece to move:    ";

std::string labelOf(const Player& player) {
    return std::string(player.isAI != 0 ? "AI" : "HUMAN") + " " + std::to_string(player.id) + " :";
}

void printLabel(const Player& player) {
    setColour(player.faction == WHITE ? screenStyle.palette->whiteSide
                                      : screenStyle.palette->blackSide);
    std::cout << labelOf(player);
}

// Does no range check of its own, so the square has to be on the board already.
bool holdsOwnPiece(const Player& player, const Board& board, int file, int rank) {
    if (squareAt(board, file, rank).faction == player.faction) {
        return true;
    }
    std::cout << "Please enter your own pieces!" << std::endl;
    return false;
}

// The character code at `position` of a typed line, as a signed char; 0 past its end.
int codeAt(const std::string& line, std::size_t position) {
    // The 0 lets an empty line go through the square reading without a special case: its file
    // becomes 0 - 64 = -64, which is off the board and refused.
    return position < line.size() ? static_cast<signed char>(line[position]) : 0;
}

// Reads one line, keeping its first LINE_LIMIT characters and discarding the rest of it, and
// only it: moves typed ahead or piped in on later lines stay for the later prompts. False at
// the end of input.
bool readLine(std::string& line) {
    line.clear();
    // Asked before the first character is read, so a stop leaves lines typed ahead unread.
    if (stopSignalled()) {
        return false;  // as at the end of input, however much the stream holds
    }
    bool readAny = false;
    for (int c = std::cin.get(); c != std::char_traits<char>::eof(); c = std::cin.get()) {
        readAny = true;
        if (c == '\n') {
            return true;
        }
        if (line.size() < LINE_LIMIT) {
            line += static_cast<char>(c);
        }
    }
    // A last line that ends without a newline still counts as a line; only an end of input with
    // nothing before it gives false.
    return readAny;
}

// Loops only for ExtraEntry::PROMPT_AGAIN, which prints the piece prompt anew; every other outcome
// leaves or falls through to the plain reading of a square below.
bool readTypedSquare(const Player& player, const Board& board, MoveEntry& entry, int role,
                     std::int32_t& file, std::int32_t& rank) {
    std::string line;
    for (bool again = true; again;) {
        if (!readLine(line)) {
            GameState = GAME_OVER;
            return false;
        }
        const int first = codeAt(line, 0);
        // Only the first character counts, at both prompts and before the extra keys are tried, so
        // a line that starts with x or l does not reach readExtra.
        if (first == 'x') {
            GameState = GAME_OVER;
            return false;
        }
        if (first == 'l') {
            GameState = GAME_TURNS_END_ON_REFUSAL;
            return false;
        }
        again = false;
        // The extra keys work at the piece prompt alone. At the destination prompt a line is read
        // as a plain square.
        if (role == PIECE_ROLE && entry.extraKeys && entry.readExtra) {
            switch (entry.readExtra(line, entry.wholeMove)) {
                case ExtraEntry::SQUARE:
                    break;
                case ExtraEntry::PROMPT_AGAIN:
                    printLabel(player);
                    setColour(NORMAL_COLOUR);
                    std::cout << PIECE_PROMPT;
                    again = true;
                    break;
                case ExtraEntry::WHOLE_MOVE:
                    file = entry.wholeMove.fromX;
                    rank = entry.wholeMove.fromY;
                    // Set even if the piece turns out not to be the player's; askMove looks at it
                    // only after a true result.
                    entry.wholeMoveTyped = true;
                    if (!holdsOwnPiece(player, board, file, rank)) {
                        std::cout << shownSquare(file, rank) << " to "
                                  << shownSquare(entry.wholeMove.toX, entry.wholeMove.toY) << ": "
                                  << noPieceOfYours(file, rank) << std::endl;
                        return false;
                    }
                    return true;
                case ExtraEntry::TAKE_BACK:
                    entry.takeBackAsked = true;
                    return false;
                case ExtraEntry::REFUSED:
                    return false;
            }
        }
    }
    const int first = codeAt(line, 0);
    // Takes small and capital letters: 'e' is 101 and gives 101 - 96 = 5, while 'E' is 69, where
    // 69 - 96 is below 1, so 69 - 64 = 5 is used. With '2' as the second character the square is
    // (5, 2). Characters after the second are ignored.
    file = first - 96 >= 1 ? first - 96 : first - 64;
    rank = codeAt(line, 1) - '0';
    if (!isOnBoard(file, rank)) {
        return false;
    }
    return role == DESTINATION_ROLE || holdsOwnPiece(player, board, file, rank);
}

// Echoes the computer's chosen square after the prompt as if it had been typed, then applies the
// same checks as to a typed one.
bool showChosenSquare(const Player& player, const Board& board, int role, std::int32_t& file,
                      std::int32_t& rank) {
    file = role == PIECE_ROLE ? player.fromX : player.toX;
    rank = role == PIECE_ROLE ? player.fromY : player.toY;
    std::cout << fileLetter(file) << rank << std::endl;
    if (!isOnBoard(file, rank)) {
        return false;
    }
    return role == DESTINATION_ROLE || holdsOwnPiece(player, board, file, rank);
}

void thinkAndRecord(Player& player, const Board& board) {
    const std::int64_t start = std::time(nullptr);
    const std::int32_t nodes = player.think(board);
    if (stopSignalled()) {
        return;  // the think was cut short, and a stop ends the game: nothing to record
    }
    const std::int64_t seconds = std::time(nullptr) - start;
    // A player that is not an AIPlayer has no brain kind or depth to give, so it is recorded with
    // NO_BRAIN and depth 0.
    const auto* computer = dynamic_cast<const AIPlayer*>(&player);
    recordAITiming(gameLog, computer ? computer->brainKind : NO_BRAIN,
                   computer ? computer->depthReached : 0, player.faction, seconds, nodes);
}

}  // namespace

bool readSquare(const Player& player, const Board& board, MoveEntry& entry, int role,
                std::int32_t& file, std::int32_t& rank) {
    if (player.isAI != 0) {
        return showChosenSquare(player, board, role, file, rank);
    }
    return readTypedSquare(player, board, entry, role, file, rank);
}

bool readSquare(const Player& player, const Board& board, int role, std::int32_t& file,
                std::int32_t& rank) {
    MoveEntry plain;
    return readSquare(player, board, plain, role, file, rank);
}

void showPossibleMoves(const Board& board, int file, int rank) {
    MoveSet moves;
    generatePieceMoves(board, file, rank, moves);
    printPossibleMoves(std::vector<Move>(moves.moves.begin(), moves.moves.end()));
}

void printPossibleMoves(const std::vector<Move>& moves) {
    if (screenStyle.modern) {
        std::cout << "Possible moves:";
        for (const Move& move : moves) {
            std::cout << " " << fileLetter(move.toX) << move.toY;
        }
        std::cout << std::endl;
        return;
    }
    for (const Move& move : moves) {
        std::cout << "Possible Move: (" << fileLetter(move.fromX) << "," << move.fromY << ") to ("
                  << fileLetter(move.toX) << "," << move.toY << ")" << std::endl;
    }
}

bool askMove(Player& player, const Board& board, MoveEntry& entry, std::int32_t& fromX,
             std::int32_t& fromY, std::int32_t& toX, std::int32_t& toY) {
    // Cleared first, so that a turn that breaks off early does not leave the previous move's
    // squares with the caller.
    fromX = 0;
    fromY = 0;
    toX = 0;
    toY = 0;
    if (player.isAI == 1) {
        if (entry.think) {
            entry.think(player);
        } else {
            thinkAndRecord(player, board);
        }
        if (stopSignalled()) {
            GameState = GAME_OVER;  // as at a prompt: the unfinished think is dropped
            return false;
        }
    }
    printLabel(player);
    setColour(NORMAL_COLOUR);
    std::cout << PIECE_PROMPT;
    // The entry can serve many turns; a true left from an earlier one would skip the destination
    // prompt and replay the old destination.
    entry.wholeMoveTyped = false;
    if (!readSquare(player, board, entry, PIECE_ROLE, fromX, fromY)) {
        return false;
    }
    // The destination is passed on as typed; whether the piece may go there is not decided here.
    if (entry.wholeMoveTyped) {
        toX = entry.wholeMove.toX;
        toY = entry.wholeMove.toY;
        return true;
    }
    // The list helps a human choose a destination; the computer has chosen both squares by now.
    if (player.isAI == 0) {
        if (entry.listMoves) {
            entry.listMoves(fromX, fromY);
        } else {
            showPossibleMoves(board, fromX, fromY);
        }
    }
    printLabel(player);
    setColour(NORMAL_COLOUR);
    std::cout << "Enter the Destination: ";
    return readSquare(player, board, entry, DESTINATION_ROLE, toX, toY);
}

// Built from the same label and prompt that askMove prints, so the width follows any change to
// them: "HUMAN 1 :" takes 9 columns and the prompt 28, together 37.
int piecePromptWidth(const Player& player) {
    return static_cast<int>(labelOf(player).size() + PIECE_PROMPT.size());
}

bool askMove(Player& player, const Board& board, std::int32_t& fromX, std::int32_t& fromY,
             std::int32_t& toX, std::int32_t& toY) {
    // A default entry has the extra keys off and no callbacks, so nothing it could report is lost
    // when it is dropped.
    MoveEntry plain;
    return askMove(player, board, plain, fromX, fromY, toX, toY);
}
