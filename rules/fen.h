#pragma once

#include <string>

#include "rules/board.h"
#include "rules/orvant_position.h"

// Reads the first two fields of a FEN record, the piece placement and the side to move, into
// `position`; later fields are ignored, since these rules have no castling or en passant. On a
// malformed record returns false with `error` saying what is wrong; the board is then
// unspecified. Boards without kings, with several kings or with pawns on the first or last rank
// are allowed.
bool readFen(const std::string& text, OrvantPosition& position, std::string& error);

// True when `board` has one king a side and the side not to move is not in check, as every
// position of a game has under either rules, so that a game can start from it; otherwise false
// with `error` saying which fails.
bool kingsAsInPlay(const Board& board, int sideToMove, std::string& error);

// The piece placement field of a FEN record for `board`: rank 8 first, upper case for WHITE,
// lower case for BLACK, digits for runs of empty squares. Squares the rules' pieces cannot
// hold count as empty.
std::string placementOf(const Board& board);

// A field of outside input as a message quotes it: in single quotes, with control bytes and
// bytes above 127 written as \xNN and anything past 40 characters cut off and marked "...".
std::string quotedField(const std::string& text);
