#pragma once

#include <climits>
#include <cstdint>
#include <ctime>
#include <string>

#include "rules/names.h"

// The form of the record files, once, for their writers, the saved game's reader and the
// tests: the saved game's element names, its file names and coordinates, and the indentation
// both files use.
namespace record_format {

// One level of indentation in both record files.
constexpr const char* UNIT = "    ";

// The saved game's elements: a moveset of moves, each with its coordinates and an info of
// move index, side and piece type.
constexpr const char* MOVESET = "moveset";
constexpr const char* MOVE = "move";
constexpr const char* COORDINATES = "coordinates";
constexpr const char* INFO = "info";
constexpr const char* MOVE_INDEX = "moveindex";
constexpr const char* FACTION = "faction";
constexpr const char* PIECE_TYPE = "piecetype";
// Written first, as "BLACK", only in a game the human played as BLACK: a game without it was
// played as WHITE, so that such a game's file is as it always was.
constexpr const char* HUMAN_SIDE = "humanside";
// Written first of all, as "standard", only in a game played under the rules of chess, so
// that a default game's file is as it always was; then a promoting turn's info ends with the
// name of the piece the pawn became.
constexpr const char* RULES = "rules";
constexpr const char* CHESS_RULES_TEXT = "standard";
constexpr const char* PROMOTION = "promotion";
// Written after those two, as the six fields of a FEN record, only in a game started from a
// position given to it, so that a game from the initial position is as it always was.
constexpr const char* START_POSITION = "startposition";
// Only in a game played on clocks: after the rules and the human side, the control as --clock
// takes it ("5+3"); at the end of each turn's info the mover's time left after it, in
// milliseconds; and after the last move, when a side's time was up, that side's name.
constexpr const char* CLOCK = "clock";
constexpr const char* CLOCK_LEFT = "clockleft";
constexpr const char* TIME_UP = "timeup";
// The most time left a turn records, a whole number of the 32-bit range as every number of
// the file is.
constexpr std::int64_t MAX_CLOCK_LEFT_MS = INT32_MAX;
// Written after those, as a turn number, only in a game of chess that went on from a PGN game
// whose players played past a draw they could claim (a threefold repetition, the fifty-move
// rule): the game declares such draws from that turn on, counted afresh from the position it
// starts from, and the turns before it stand as played. Any other game is as it always was.
constexpr const char* DRAWS_FROM = "drawsfrom";
// The side or piece of a square that has no name; a side is named by
// factionName(faction, SIDE_SPELLING).
constexpr NoSide SIDE_SPELLING = NoSide::CAPITALS;
constexpr const char* UNKNOWN = noSideName(SIDE_SPELLING);

// The name a record gives a piece value, UNKNOWN for any it has no name for; and back from a
// side's or a piece's name, 0 for UNKNOWN (or any other name), so that a name read back writes
// the same again.
std::string pieceTypeName(std::int32_t pieceValue);
std::int32_t factionNamed(const std::string& name);
std::int32_t pieceValueNamed(const std::string& name);

// A saved game's file name: the prefix, the local date and time of saving, the extension.
constexpr const char* FILE_PREFIX = "ORVANT_moveset_";
constexpr const char* EXTENSION = ".xml";

// "2026-01-05__09-07_0005.xml" for a local time: the timestamp name, whose seconds have four
// digits.
std::string timestampName(const std::tm& localTime);

// The date and time a saved game's file name holds, as the timestamp name wrote them; false
// when the name holds none or one out of range. A numbered name ("...-2.xml") holds the time
// of its plain one.
bool timestampOf(const std::string& fileName, std::tm& localTime);

// "(E,2)-(E,4)": each square as its file letter (x for a file off the board) and its rank.
std::string coordinatesText(std::int32_t fromX, std::int32_t fromY, std::int32_t toX,
                            std::int32_t toY);

// A whole number as the game writes one (digits, an optional minus sign, no fill), within the
// 32-bit range; false for anything else.
bool readNumber(const std::string& text, std::int32_t& value);

// Reads a coordinates text back as the game writes one, ranks of the 32-bit range, x as file
// 0; false for anything else.
bool readCoordinates(const std::string& text, std::int32_t& fromX, std::int32_t& fromY,
                     std::int32_t& toX, std::int32_t& toY);

}  // namespace record_format
