#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "rules/moves.h"

// What a line typed at the piece prompt is under the extra keys.
enum class ExtraEntry {
    SQUARE,        // anything else: read as a square, as without the extra keys
    PROMPT_AGAIN,  // a key that printed its answer (h, ?, or u with nothing to take back)
    WHOLE_MOVE,    // a move on one line, in `move`; its piece square is checked as typed
    REFUSED,       // a one-line move that cannot be made; a line has said why
    TAKE_BACK,     // u, with a turn of the player's to take back
};

// What the rules in play decide about the extra keys; the rest is read alike under both.
struct ExtraEntryRules {
    // The lines ? prints.
    const std::vector<std::string>& keys;
    // Whether u has a turn to take back.
    bool canTakeBack = false;
    // The move h suggests, as "E2 to E4" and whatever else it needs saying; "" for none.
    std::function<std::string()> hint;
    // A whole move typed as two squares, with the letter of a promotion after them (0 for
    // none); `text` is the line as typed, for saying why it is refused.
    std::function<ExtraEntry(const std::string& text, const Move& squares, char promotion)>
        readCoordinates;
    // A whole move in SAN: whether it is one, or why not.
    std::function<bool(const std::string& text, std::string& why)> readSan;
    // Whether (x, y) holds a piece of the side to move, which two characters then name.
    std::function<bool(int x, int y)> ownPiece;
};

// Reads `line` (spaces around it aside) as u, h, ?, a square, or a whole move in coordinates
// ("e2e4", "e7e8q") or in SAN; the answers go to `out`. A square that holds none of the mover's
// pieces is a pawn's move there in SAN ("e4"); one that holds a piece of theirs stays that
// piece's square.
ExtraEntry readExtraEntryOf(const std::string& line, const ExtraEntryRules& rules,
                            std::ostream& out);

// A square as the game shows it, "E2".
std::string shownSquare(int x, int y);

// Why a move from (x, y) is refused when the square holds none of the mover's pieces.
std::string noPieceOfYours(int x, int y);
