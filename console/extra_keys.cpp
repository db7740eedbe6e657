/*
 * Answers the extra keys for either set of rules: whole moves, hints and the reasons for refusals.
 * `readExtraEntry` wraps the position, the engine and the output in callbacks, and
 * `readExtraEntryOf` calls the one that fits the typed line. A hint comes from `ownHint` or from a
 * search by `hintFor`. While it is sought, the progress labels and the engine's console are
 * borrowed, and both are put back before the answer is printed.
 */
#include "console/extra_keys.h"

#include <cctype>
#include <cstdlib>
#include <vector>

#include "console/game_rules.h"
#include "rules/pieces.h"
#include "rules/san.h"

namespace {

constexpr const char* UNANSWERED_CHECK = "your king is in check and this does not answer it";
constexpr const char* EXPOSES_KING = "that move would leave your king attacked";
// What the hint's progress is named by, after the key typed or on the modern screen's status
// line, where the computer's own is "thinking".
constexpr const char* HINT_PROGRESS_LABEL = "   hint: thinking";

std::string smallLetters(std::string text) {
    for (char& c : text) {
        // `tolower` is undefined for negative values other than EOF, hence the cast to unsigned
        // char.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

// The candidates of the side to move with these squares: one, or four for a promotion.
template <typename Rules>
std::vector<typename Rules::Move> candidatesOn(const typename Rules::Position& position,
                                               const Move& squares) {
    // A candidate may still leave the king attacked, so finding one does not make the move legal;
    // `refusalReason` tests that separately.
    std::vector<typename Rules::Move> found;
    for (const typename Rules::Move& candidate : Rules::candidates(position)) {
        if (Rules::squares(candidate) == squares) {
            found.push_back(candidate);
        }
    }
    return found;
}

// A sharper reason than the SAN reading's for a move the rules refuse while the king is in
// check, or for castling that the king's safety forbids; "" to keep the reading's own.
template <typename Rules>
std::string sanRefusal(const std::string& text, const typename Rules::Position& position) {
    SanRequest asked;
    std::string ignored;
    // Text that does not parse as SAN has no move to explain, so the caller keeps the reason it
    // already has.
    if (!parseSan(text, asked, ignored)) {
        return std::string();
    }
    const int side = position.sideToMove;
    if (asked.form != SanRequest::PIECE_MOVE) {
        if (!GameRules<Rules>::CASTLES) {
            return std::string();
        }
        const int rank = side == WHITE ? 1 : 8;
        const bool kingSide = asked.form == SanRequest::KING_SIDE_CASTLING;
        // The king goes from file 5 to file 7 or 3 on its own first rank: Black's O-O-O is 5,8 to
        // 3,8. With no such candidate the reading's own reason stands.
        const Move castling{5, rank, kingSide ? 7 : 3, rank};
        return candidatesOn<Rules>(position, castling).empty()
                   ? std::string()
                   : refusalReason<Rules>(position, castling);
    }
    // Outside check the SAN reading's own reason is kept for piece moves.
    if (!Rules::isInCheck(position)) {
        return std::string();
    }
    bool fits = false;
    for (const typename Rules::Move& candidate : Rules::candidates(position)) {
        const Move& move = Rules::squares(candidate);
        const Square& piece = squareAt(position.board, move.fromX, move.fromY);
        // A file or rank of 0 means the text named none and matches any. "Nbd2" asks for a knight
        // from file 2 to 4,2, while "Nd2" accepts a knight from any file.
        fits = fits ||
               (piece.faction == side && piece.value == asked.kind && move.toX == asked.toX &&
                move.toY == asked.toY && (asked.fromFile == 0 || asked.fromFile == move.fromX) &&
                (asked.fromRank == 0 || asked.fromRank == move.fromY));
    }
    return fits ? UNANSWERED_CHECK : std::string();
}

// The hint with its think shown on `progress` as the computer's is, from `typedEnd` on the
// classic screen's line above, and named as the hint's; what it shows of the computer's think
// is as it was after.
// What `hint` finds, its think shown on `progress` as the hint's (after the line typed at
// the prompt, which ends at `typedEnd`) and cleared after; the computer's own labels are put
// back.
template <typename Hint>
auto showingHintProgress(ThinkProgress& progress, int typedEnd, Hint&& hint) {
    // The copy is taken before any label changes, because the three fields below are restored from
    // it. The rest of `progress` keeps whatever the hint's think left there.
    const ThinkProgress computers = progress;
    progress.aboveColumn = typedEnd;
    progress.aboveLabel = HINT_PROGRESS_LABEL;
    progress.label = HINT_PROGRESS_LABEL;
    const auto found = hint();
    // The progress is ended while the hint's labels are still set; the computer's come back only
    // afterwards.
    progress.end();
    progress.aboveColumn = computers.aboveColumn;
    progress.aboveLabel = computers.aboveLabel;
    progress.label = computers.label;
    return found;
}

// A search's progress, reported to `progress` as the computer's think reports its own.
template <typename Rules>
SearchListener<Rules> progressListener(ThinkProgress& progress) {
    // Both callbacks hold `progress` by reference, so it must outlive the search that uses this
    // listener.
    return SearchListener<Rules>{[&progress](int done, int total) { progress.report(done, total); },
                                 [&progress](std::int32_t depth) { progress.startDepth(depth); },
                                 nullptr};
}

}  // namespace

// Gives the first reason that applies, from the plainest to the most particular. An empty string
// means that a square is off the board or that the move is legal.
template <typename Rules>
std::string refusalReason(const typename Rules::Position& position, const Move& squares) {
    // This must come before `squareAt` is asked about either square.
    if (!isOnBoard(squares.fromX, squares.fromY) || !isOnBoard(squares.toX, squares.toY)) {
        return std::string();
    }
    const int side = position.sideToMove;
    const Square& piece = squareAt(position.board, squares.fromX, squares.fromY);
    const PieceKind* kind = pieceKindOf(piece.value);
    // Covers an empty square and an opponent's piece alike, and makes sure `kind` can be read for
    // its name below.
    if (piece.faction != side || kind == nullptr) {
        return noPieceOfYours(squares.fromX, squares.fromY);
    }
    // A king moving two files along its rank counts as castling: from 5,1 to 7,1 the difference is
    // 2. `wing` means something only when this holds.
    const bool castling = GameRules<Rules>::CASTLES && piece.value == KING &&
                          squares.fromY == squares.toY &&
                          std::abs(squares.toX - squares.fromX) == 2;
    const std::string wing = squares.toX > squares.fromX ? "king side" : "queen side";
    const std::vector<typename Rules::Move> found = candidatesOn<Rules>(position, squares);
    // With no candidate the piece cannot make this move at all, whatever the king's safety; the
    // legality test below needs at least one entry for `front()`.
    if (found.empty()) {
        if (castling) {
            return "you cannot castle " + wing +
                   ": the king or that rook has moved, or a piece stands between them";
        }
        return "your " + smallLetters(kind->name) + " on " +
               shownSquare(squares.fromX, squares.fromY) + " cannot go to " +
               shownSquare(squares.toX, squares.toY);
    }
    // Whether a promotion is legal does not depend on the piece it makes.
    if (Rules::isLegal(position, found.front())) {
        return std::string();
    }
    // Asked before the castling test, so castling while in check is refused for the check and not
    // for a crossed square.
    if (Rules::isInCheck(position)) {
        return UNANSWERED_CHECK;
    }
    if (castling) {
        typename Rules::Position after = Rules::afterMove(position, found.front());
        // The turn is handed back to the mover so that `isInCheck` looks at the king that castled.
        // If it is not attacked where it lands, the square it crossed is the reason: with F1
        // attacked and G1 free, E1 to G1 is refused here. With G1 attacked, the general reason
        // below is given.
        after.sideToMove = side;
        if (!Rules::isInCheck(after)) {
            return "you cannot castle " + wing +
                   " through check: your king would cross an attacked square";
        }
    }
    return EXPOSES_KING;
}

// `move` is filled only through the coordinate and SAN callbacks, so the caller should use it only
// when WHOLE_MOVE comes back. A null `progress` gives the hint without showing its think.
template <typename Rules>
ExtraEntry readExtraEntry(const std::string& line, const typename Rules::Position& position,
                          bool canTakeBack, const SearchSettings& level,
                          const SearchResources& resources, Engine<Rules>& engine,
                          typename Rules::Move& move, std::ostream& out, ThinkProgress* progress,
                          int promptWidth, const std::function<std::string()>& ownHint) {
    const ExtraEntryRules rules{
        GameRules<Rules>::KEYS,
        canTakeBack,
        [&] {
            // The column after the typed line: a prompt 20 wide and "h" give 21. The untrimmed
            // line is measured, so spaces typed around the key count too.
            const int typedEnd = promptWidth + static_cast<int>(line.size());
            // A caller with its own way of finding hints passes it here, and `engine` is then not
            // searched. An empty function leaves the hint to `hintFor`.
            if (ownHint) {
                return progress == nullptr ? ownHint()
                                           : showingHintProgress(*progress, typedEnd, ownHint);
            }
            const typename Rules::Move hint =
                progress == nullptr ? hintFor<Rules>(position, level, resources, engine)
                                    : showingHintProgress(*progress, typedEnd, [&] {
                                          return hintFor<Rules>(position, level, resources, engine,
                                                                progressListener<Rules>(*progress));
                                      });
            // The empty text is what `readExtraEntryOf` turns into "none, you have no legal move".
            if (!Rules::isFound(hint)) {
                return std::string();
            }
            return GameRules<Rules>::moveText(position, hint);
        },
        [&](const std::string& text, const Move& squares, char promotion) {
            return GameRules<Rules>::readCoordinates(text, squares, promotion, position, move, out);
        },
        [&](const std::string& text, std::string& why) {
            if (Rules::readSan(text, position, move, why)) {
                return true;
            }
            // Worked out only after the reading has failed; it replaces `why` only when it has
            // something to say.
            const std::string sharper = sanRefusal<Rules>(text, position);
            why = sharper.empty() ? why : sharper;
            return false;
        },
        [&](int x, int y) { return squareAt(position.board, x, y).faction == position.sideToMove; },
    };
    // `rules` refers to this call's arguments, so it must not be kept beyond the call.
    return readExtraEntryOf(line, rules, out);
}

template <typename Rules>
typename Rules::Move hintFor(const typename Rules::Position& position, const SearchSettings& level,
                             const SearchResources& resources, Engine<Rules>& engine,
                             const SearchListener<Rules>& listener) {
    // What the search prints (the default rules' refusals) is the hint's business, not the
    // player's.
    std::ostream silent(nullptr);
    // The engine belongs to the caller, so its console is remembered here and put back after the
    // search. `silent` has no buffer and drops what is written to it.
    std::ostream* const console = engine.core.console;
    engine.core.console = &silent;
    const typename Rules::Move hint =
        engine
            .think(position,
                   SearchLimits{level.depth, level.breadth, level.thinkSeconds, resources},
                   listener)
            .bestMove;
    // Must happen before returning: `silent` ends with this function, and the engine would be left
    // pointing at a stream that no longer exists.
    engine.core.console = console;
    return hint;
}

void sayTakenBack(const std::string& mine, const std::string& answer, std::ostream& out) {
    out << "Taken back: " << mine << " and the answer " << answer << std::endl;
}

// The template bodies stand in this source file, so other files can link only to the versions
// named here. Another set of rules needs its own lines, and a changed parameter list must be
// changed here too.
template ExtraEntry readExtraEntry<OrvantRules>(const std::string&, const OrvantPosition&, bool,
                                                const SearchSettings&, const SearchResources&,
                                                Engine<OrvantRules>&, Move&, std::ostream&,
                                                ThinkProgress*, int,
                                                const std::function<std::string()>&);
template ExtraEntry readExtraEntry<ChessRules>(const std::string&, const chess::Position&, bool,
                                               const SearchSettings&, const SearchResources&,
                                               Engine<ChessRules>&, chess::ChessMove&,
                                               std::ostream&, ThinkProgress*, int,
                                               const std::function<std::string()>&);
template std::string refusalReason<OrvantRules>(const OrvantPosition&, const Move&);
template std::string refusalReason<ChessRules>(const chess::Position&, const Move&);
template Move hintFor<OrvantRules>(const OrvantPosition&, const SearchSettings&,
                                   const SearchResources&, Engine<OrvantRules>&,
                                   const SearchListener<OrvantRules>&);
template chess::ChessMove hintFor<ChessRules>(const chess::Position&, const SearchSettings&,
                                              const SearchResources&, Engine<ChessRules>&,
                                              const SearchListener<ChessRules>&);
