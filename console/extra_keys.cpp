#include "console/extra_keys.h"

#include "console/game_rules.h"
#include "rules/pieces.h"

template <typename Rules>
ExtraEntry readExtraEntry(const std::string& line, const typename Rules::Position& position,
                          bool canTakeBack, const SearchSettings& level,
                          const SearchResources& resources, Engine<Rules>& engine,
                          typename Rules::Move& move, std::ostream& out) {
    const ExtraEntryRules rules{
        GameRules<Rules>::KEYS,
        canTakeBack,
        [&] {
            const typename Rules::Move hint = hintFor<Rules>(position, level, resources, engine);
            if (!Rules::isFound(hint)) {
                return std::string();
            }
            const Move& squares = Rules::squares(hint);
            std::string said = shownSquare(squares.fromX, squares.fromY) + " to " +
                               shownSquare(squares.toX, squares.toY);
            if (Rules::promotionOf(hint) != EMPTY) {
                said += std::string(", becoming a ") + pieceKindOf(Rules::promotionOf(hint))->name;
            }
            return said;
        },
        [&](const std::string& text, const Move& squares, char promotion) {
            return GameRules<Rules>::readCoordinates(text, squares, promotion, position, move, out);
        },
        [&](const std::string& text, std::string& why) {
            return Rules::readSan(text, position, move, why);
        },
    };
    return readExtraEntryOf(line, rules, out);
}

template <typename Rules>
typename Rules::Move hintFor(const typename Rules::Position& position, const SearchSettings& level,
                             const SearchResources& resources, Engine<Rules>& engine) {
    // What the search prints (the default rules' refusals) is the hint's business, not the
    // player's.
    std::ostream silent(nullptr);
    std::ostream* const console = engine.core.console;
    engine.core.console = &silent;
    const typename Rules::Move hint =
        engine.think(position, SearchLimits{level.depth, level.breadth, 0, resources}).bestMove;
    engine.core.console = console;
    return hint;
}

void sayTakenBack(const MoveRecord& mine, const MoveRecord& answer, std::ostream& out) {
    out << "Taken back: " << shownSquare(mine.fromX, mine.fromY) << " to "
        << shownSquare(mine.toX, mine.toY) << " and the answer "
        << shownSquare(answer.fromX, answer.fromY) << " to " << shownSquare(answer.toX, answer.toY)
        << std::endl;
}

template ExtraEntry readExtraEntry<OrvantRules>(const std::string&, const OrvantPosition&, bool,
                                                const SearchSettings&, const SearchResources&,
                                                Engine<OrvantRules>&, Move&, std::ostream&);
template ExtraEntry readExtraEntry<ChessRules>(const std::string&, const chess::Position&, bool,
                                               const SearchSettings&, const SearchResources&,
                                               Engine<ChessRules>&, chess::ChessMove&,
                                               std::ostream&);
template Move hintFor<OrvantRules>(const OrvantPosition&, const SearchSettings&,
                                   const SearchResources&, Engine<OrvantRules>&);
template chess::ChessMove hintFor<ChessRules>(const chess::Position&, const SearchSettings&,
                                              const SearchResources&, Engine<ChessRules>&);
