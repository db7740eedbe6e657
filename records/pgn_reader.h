#pragma once

#include <string>

#include "records/saved_game_reader.h"

// The first game of a PGN file, as chess programs export games, read into the saved game's own
// form, so that the replay and the resume take it as they take a saved game.
struct PgnGame {
    // Under the rules of chess, with draws by rule left to the players (declaresDraws false) and
    // WHITE as the human's side, since a PGN names no human: the moves as turns, each with the
    // destination as a saved game records it and the line of its SAN; `whole` when every move
    // up to the game's end was read, `fault` otherwise.
    ReadGame read;
    // The first move played after a draw by rule (threefold repetition, the fifty-move rule),
    // which the game itself declares when it comes; `what` is empty when there is none.
    ReadFault pastDraw;
    // The Result tag's value, else the game's termination; "" when it has neither.
    std::string result;
    // How the last position stands when the game ends there by the rules (checkmate,
    // stalemate, a draw by rule, but no repetition once `pastDraw` is set), as its line; ""
    // when it does not.
    std::string ending;
    // Whether that ending is a draw the players could claim or play on past (a threefold
    // repetition, the fifty-move rule).
    bool endsClaimable = false;
    // The last move as the file numbers and writes it ("29. Qxf7#"); "" for a game of no move.
    std::string lastMove;
};

// True for a name ending in ".pgn", in any case: how the programs tell a PGN game from a saved
// game, whose file the game names ".xml".
bool isPgnName(const std::string& path);

// Reads the first game of `text`: its tags (Result, SetUp and FEN are looked at, the others
// skipped; a FEN tag of another position than the usual start is read as --fen reads one and
// becomes the setting's start position, numbering the moves), then its moves in SAN, each read
// strictly from the position it is played in, past comments, variations, NAGs, suffixes such
// as "!?", move numbers, and lines starting with "%", up to the game's termination (1-0, 0-1,
// 1/2-1/2, *) or the next game's tags. A move after the game ended (mate, stalemate, insufficient
// material) is a fault; one after a draw the players could claim is taken. A fault names the move
// ("14... Nxe5") and line; one before the move text (a malformed tag, no game at all, a FEN tag of
// no position a game starts from) leaves `read` no saved game.
PgnGame readPgnText(const std::string& text);

// The same from the file at `path`, which must be a regular file; of a larger one than
// MAX_SAVED_GAME_BYTES only that much is read, in which the first game must end.
PgnGame readPgnFile(const std::string& path);
