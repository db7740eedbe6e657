#include "console/chess_extra_keys.h"

#include <regex>
#include <vector>

#include "players/chess_search.h"
#include "rules/names.h"
#include "rules/pieces.h"
#include "rules/standard/generation.h"
#include "rules/standard/legality.h"
#include "rules/standard/san.h"

namespace {

const char* const KEYS[] = {
    "e2: the square of the piece to move, then its destination at the next prompt",
    "e2e4 or Nf3 (exd5, Qxe7, Nbd2): a whole move on one line",
    "e1g1 or O-O, e1c1 or O-O-O: castling, as the king's move",
    "e7e8q or e8=Q (r, b, n for the others): a promotion, asked for no more",
    "u: take back your last move and the computer's answer",
    "h: a hint, the move the computer would play in your place",
    "x: end the game",
    "?: these keys",
};

// A square as the game shows it, "E2".
std::string shown(int x, int y) {
    return std::string(1, fileLetter(x)) + std::to_string(y);
}

std::string trimmed(const std::string& line) {
    const std::size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos) {
        return "";
    }
    return line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
}

int fileOf(char letter) {
    return std::tolower(static_cast<unsigned char>(letter)) - 'a' + 1;
}

// Two squares and perhaps the piece a pawn becomes. Squares that make no candidate go to the
// game as two typed squares would, to be refused there; a promotion letter where no pawn
// reaches the last rank, or a move that leaves the king attacked, is refused here with why.
ExtraEntry readCoordinates(const std::string& text, const std::smatch& parts,
                           const standard::Position& position, standard::StandardMove& move,
                           std::ostream& out) {
    move.move = Move{fileOf(parts[1].str()[0]), parts[2].str()[0] - '0', fileOf(parts[3].str()[0]),
                     parts[4].str()[0] - '0'};
    move.promotion = EMPTY;
    std::vector<standard::StandardMove> candidates;
    standard::generateCandidates(position, candidates);
    bool squaresFit = false;
    bool promotes = false;
    for (const standard::StandardMove& candidate : candidates) {
        if (candidate.move == move.move) {
            squaresFit = true;
            promotes = candidate.promotion != EMPTY;
        }
    }
    if (parts[5].matched && squaresFit) {
        if (!promotes) {
            out << text << ": only a pawn reaching the last rank becomes another piece, so type "
                << text.substr(0, 4) << std::endl;
            return ExtraEntry::REFUSED;
        }
        move.promotion =
            pieceKindOfLetter(
                static_cast<char>(std::toupper(static_cast<unsigned char>(parts[5].str()[0]))))
                ->value;
    }
    // The legality of a promotion does not depend on the piece it makes.
    const standard::StandardMove tried{move.move, promotes ? QUEEN : EMPTY};
    if (squaresFit && !standard::isLegal(position, tried)) {
        out << text << ": that move would leave your king attacked" << std::endl;
        return ExtraEntry::REFUSED;
    }
    return ExtraEntry::WHOLE_MOVE;
}

}  // namespace

ExtraEntry readChessExtraEntry(const std::string& line, const standard::Position& position,
                               bool canTakeBack, const SearchSettings& level,
                               const SearchResources& resources, standard::StandardMove& move,
                               std::ostream& out) {
    const std::string text = trimmed(line);
    if (text == "u") {
        if (canTakeBack) {
            return ExtraEntry::TAKE_BACK;
        }
        out << "There is nothing to take back: you have made no move yet" << std::endl;
        return ExtraEntry::PROMPT_AGAIN;
    }
    if (text == "h") {
        const standard::StandardMove hint = chessHintFor(position, level, resources);
        if (isOnBoard(hint.move.fromX, hint.move.fromY)) {
            out << "Hint: " << shown(hint.move.fromX, hint.move.fromY) << " to "
                << shown(hint.move.toX, hint.move.toY);
            if (hint.promotion != EMPTY) {
                out << ", becoming a " << pieceKindOf(hint.promotion)->name;
            }
            out << std::endl;
        } else {
            out << "Hint: none, you have no legal move" << std::endl;
        }
        return ExtraEntry::PROMPT_AGAIN;
    }
    if (text == "?") {
        for (const char* key : KEYS) {
            out << key << std::endl;
        }
        return ExtraEntry::PROMPT_AGAIN;
    }
    if (text.size() <= 2) {
        return ExtraEntry::SQUARE;
    }
    static const std::regex coordinates("([a-hA-H])([1-8])([a-hA-H])([1-8])([qrbnQRBN])?");
    std::smatch parts;
    if (std::regex_match(text, parts, coordinates)) {
        return readCoordinates(text, parts, position, move, out);
    }
    std::string why;
    if (standard::readSan(text, position, move, why)) {
        return ExtraEntry::WHOLE_MOVE;
    }
    out << text << ": " << why << std::endl;
    return ExtraEntry::REFUSED;
}

standard::StandardMove chessHintFor(const standard::Position& position, const SearchSettings& level,
                                    const SearchResources& resources) {
    ChessSearch search;
    return search.search(position, level.breadth, level.depth, resources).bestMove;
}
