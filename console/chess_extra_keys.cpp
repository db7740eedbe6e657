/*
 * Turns one typed line into a chess move or a key's answer by handing readExtraEntryOf callbacks
 * bound to the current position. Coordinates are matched against the generated candidates and then
 * tested for legality, while SAN is left to chess::readSan; both fill the caller's move. The hint
 * is a search on the caller's engine, put into words.
 */
#include "console/chess_extra_keys.h"

#include <vector>

#include "rules/chess/generation.h"
#include "rules/chess/legality.h"
#include "rules/chess/san.h"
#include "rules/names.h"
#include "rules/pieces.h"

namespace {

const std::vector<std::string> KEYS = {
    "e2: the square of the piece to move, then its destination at the next prompt",
    "e2e4 or Nf3 (exd5, Qxe7, Nbd2): a whole move on one line",
    "e1g1 or O-O, e1c1 or O-O-O: castling, as the king's move",
    "e7e8q or e8=Q (r, b, n for the others): a promotion, asked for no more",
    "u: take back your last move and the computer's answer",
    "h: a hint, the move the computer would play in your place",
    "x: end the game",
    "?: these keys",
};

// Two squares and perhaps the piece a pawn becomes. Squares that make no candidate go to the
// game as two typed squares would, to be refused there; a promotion letter where no pawn
// reaches the last rank, or a move that leaves the king attacked, is refused here with why.
ExtraEntry readCoordinates(const std::string& text, const Move& squares, char promotion,
                           const chess::Position& position, chess::ChessMove& move,
                           std::ostream& out) {
    // Written before the checks, so a refused entry leaves its squares here too: the move counts
    // only with WHOLE_MOVE.
    move.move = squares;
    move.promotion = EMPTY;
    std::vector<chess::ChessMove> candidates;
    chess::generateCandidates(position, candidates);
    bool squaresFit = false;
    bool promotes = false;
    for (const chess::ChessMove& candidate : candidates) {
        if (candidate.move == move.move) {
            squaresFit = true;
            promotes = candidate.promotion != EMPTY;
        }
    }
    // With a pawn ready to promote, e7e8q sets the queen, while plain e7e8 leaves the promotion
    // EMPTY for the game to ask about. For e2e4q the squares fit but nothing promotes, so the
    // refusal suggests the first four characters, e2e4.
    if (promotion != '\0' && squaresFit) {
        if (!promotes) {
            out << text << ": only a pawn reaching the last rank becomes another piece, so type "
                << text.substr(0, 4) << std::endl;
            return ExtraEntry::REFUSED;
        }
        // The result is dereferenced at once, so the letter must be one that pieceKindOfLetter
        // knows, in either case.
        move.promotion = pieceKindOfLetter(
                             static_cast<char>(std::toupper(static_cast<unsigned char>(promotion))))
                             ->value;
    }
    // The legality of a promotion does not depend on the piece it makes.
    const chess::ChessMove tried{move.move, promotes ? QUEEN : EMPTY};
    if (squaresFit && !chess::isLegal(position, tried)) {
        out << text << ": that move would leave your king attacked" << std::endl;
        return ExtraEntry::REFUSED;
    }
    return ExtraEntry::WHOLE_MOVE;
}

}  // namespace

ExtraEntry readChessExtraEntry(const std::string& line, const chess::Position& position,
                               bool canTakeBack, const SearchSettings& level,
                               const SearchResources& resources, Engine<ChessRules>& engine,
                               chess::ChessMove& move, std::ostream& out) {
    // The callbacks hold references to this call's arguments, so the rules must not outlive it.
    const ExtraEntryRules rules{
        KEYS,
        canTakeBack,
        [&] {
            const chess::ChessMove hint = chessHintFor(position, level, resources, engine);
            // Squares off the board mean that the search found no move, and the hint is then an
            // empty text.
            if (!isOnBoard(hint.move.fromX, hint.move.fromY)) {
                return std::string();
            }
            std::string said = shownSquare(hint.move.fromX, hint.move.fromY) + " to " +
                               shownSquare(hint.move.toX, hint.move.toY);
            if (hint.promotion != EMPTY) {
                said += std::string(", becoming a ") + pieceKindOf(hint.promotion)->name;
            }
            return said;
        },
        [&](const std::string& text, const Move& squares, char promotion) {
            return readCoordinates(text, squares, promotion, position, move, out);
        },
        [&](const std::string& text, std::string& why) {
            return chess::readSan(text, position, move, why);
        },
    };
    return readExtraEntryOf(line, rules, out);
}

chess::ChessMove chessHintFor(const chess::Position& position, const SearchSettings& level,
                              const SearchResources& resources, Engine<ChessRules>& engine) {
    // The 0 stands where the think time goes, so a hint is searched to the level's depth even when
    // the level sets a time for the computer's own thinks.
    return engine.think(position, SearchLimits{level.depth, level.breadth, 0, resources}).bestMove;
}
