#pragma once

#include <string>

#include "rules/board.h"
#include "rules/moves.h"

// Reads `text` as a move in standard algebraic notation (Nf3, exd5, Qxe7, Nbd2, R1a3, with
// an optional + or # after it) for `side` on `board`, against the legal moves of these rules.
// True with `move` set when exactly one legal move fits. Otherwise false with `why` saying in
// a few words what is wrong: the text is no such move, no legal move fits (or what fits would
// leave the king attacked), several fit, it takes nothing, or it asks for castling or
// promotion, which these rules do not have.
bool readSan(const std::string& text, const Board& board, int side, Move& move, std::string& why);

// The legal `move` of `side` on `board` in standard algebraic notation, without a mark of
// check: the piece's letter (none for a pawn, whose file stands before a capture), as much of
// the from square as tells it from another piece of its kind that could go there too, "x" for
// a capture, and the destination. Where a second rule set has them, a king's two-square move
// is castling (O-O, O-O-O), a pawn's diagonal move onto an empty square a capture en passant,
// and `promotion` (EMPTY for none) the piece a pawn becomes ("e8=Q"); the default rules have
// none of these, so their moves read as before.
std::string writeSan(const Board& board, int side, const Move& move, int promotion = EMPTY);
