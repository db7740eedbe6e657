#pragma once

#include <string>
#include <vector>

#include "rules/board.h"
#include "rules/moves.h"

// Reads `text` as a move in standard algebraic notation (Nf3, exd5, Qxe7, Nbd2, R1a3, with
// an optional + or # after it) for `side` on `board`, against the legal moves of these rules.
// True with `move` set when exactly one legal move fits. Otherwise false with `why` saying in
// a few words what is wrong: the text is no such move, no legal move fits (or what fits would
// leave the king attacked), several fit, it takes nothing, or it asks for castling or
// promotion, which these rules do not have.
bool readSan(const std::string& text, const Board& board, int side, Move& move, std::string& why);

// What a SAN text asks for, read before any rule set looks at it: castling on one side, or a
// kind of piece going to a square, perhaps from a given file or rank, perhaps taking, perhaps
// becoming another piece.
struct SanRequest {
    enum Form { PIECE_MOVE, KING_SIDE_CASTLING, QUEEN_SIDE_CASTLING };
    Form form = PIECE_MOVE;
    int kind = PAWN;
    int fromFile = 0;  // 0 when not given
    int fromRank = 0;
    bool takes = false;
    int toX = 0;
    int toY = 0;
    int promotion = EMPTY;
};

// Reads the notation of `text` (a + or # after it is dropped); false with `why` when it is no
// move in SAN at all.
bool parseSan(const std::string& text, SanRequest& asked, std::string& why);

// A move as a rule set hands it to the reading: its squares and the piece a pawn becomes.
struct SanCandidate {
    Move move;
    int promotion = EMPTY;
};

// The one move of `legal` that the piece move `asked` names for `side` on `board`. When none
// or several fit, false with `why`: the piece cannot go there, what fits is among `candidates`
// but would leave the king attacked, or which of several is meant. Shared by both rule sets, so
// that they refuse alike.
bool chooseSanMove(const SanRequest& asked, const Board& board, int side,
                   const std::vector<SanCandidate>& legal,
                   const std::vector<SanCandidate>& candidates, SanCandidate& chosen,
                   std::string& why);

// The refusal of a capture onto (x, y), which holds nothing of the other side's.
std::string nothingToTake(int x, int y);

// The legal `move` of `side` on `board` in standard algebraic notation, without a mark of
// check: the piece's letter (none for a pawn, whose file stands before a capture), as much of
// the from square as tells it from another piece of its kind that could go there too, "x" for
// a capture, and the destination. Where a second rule set has them, a king's two-square move
// is castling (O-O, O-O-O), a pawn's diagonal move onto an empty square a capture en passant,
// and `promotion` (EMPTY for none) the piece a pawn becomes ("e8=Q"); the default rules have
// none of these, so their moves read as before.
std::string writeSan(const Board& board, int side, const Move& move, int promotion = EMPTY);
