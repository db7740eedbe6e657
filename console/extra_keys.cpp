#include "console/extra_keys.h"

#include "players/brain.h"
#include "rules/movegen.h"
#include "rules/san.h"
#include "rules/validation.h"

ExtraKeys extraKeys;

namespace {

// Taking back needs the human's earlier turn and the computer's answer before the current one.
constexpr std::size_t TURNS_TO_TAKE_BACK = 2;

const std::vector<std::string> KEYS = {
    "e2: the square of the piece to move, then its destination at the next prompt",
    "e2e4 or Nf3 (exd5, Qxe7, Nbd2): a whole move on one line",
    "u: take back your last move and the computer's answer",
    "h: a hint, the move the computer would play in your place",
    "l: give up the turn; from then on every refused entry gives up the turn too",
    "x: end the game",
    "?: these keys",
};

bool contains(const std::vector<Move>& moves, const Move& move) {
    for (const Move& m : moves) {
        if (m == move) {
            return true;
        }
    }
    return false;
}

// A move as two squares, "e2e4"; a fifth letter asks for a promotion, which these rules do not
// have. The move then goes to the rules as two typed squares would.
ExtraEntry readCoordinates(const std::string& text, const Move& squares, char promotion,
                           const Player& player, const Board& board, Move& move,
                           std::ostream& out) {
    move = squares;
    if (promotion != '\0') {
        out << text
            << ": there is no promotion in these rules: a pawn that reaches the last rank stays "
               "a pawn, so type "
            << text.substr(0, 4) << std::endl;
        return ExtraEntry::REFUSED;
    }
    const Square& from = squareAt(board, move.fromX, move.fromY);
    if (from.faction == player.faction) {
        MoveSet candidates;
        generatePieceMoves(board, move.fromX, move.fromY, candidates);
        const bool candidate = containsMove(candidates, move.fromX, move.fromY, move.toX, move.toY);
        if (candidate && !contains(legalMoves(board, player.faction), move)) {
            out << text << ": that move would leave your king attacked" << std::endl;
        }
    }
    return ExtraEntry::WHOLE_MOVE;
}

}  // namespace

ExtraEntry readExtraEntry(const std::string& line, const Player& player, const Board& board,
                          Move& move, std::ostream& out) {
    const ExtraEntryRules rules{
        KEYS,
        extraKeys.turnStarts.size() > TURNS_TO_TAKE_BACK,
        [&] {
            // Without a game's computer (a test of the keys alone), an engine of its own.
            Engine<OrvantRules> own;
            Engine<OrvantRules>& engine = extraKeys.engine != nullptr ? *extraKeys.engine : own;
            const Move hint =
                hintFor(board, player.faction, extraKeys.level, extraKeys.resources, engine);
            return isMoveFound(hint) ? shownSquare(hint.fromX, hint.fromY) + " to " +
                                           shownSquare(hint.toX, hint.toY)
                                     : std::string();
        },
        [&](const std::string& text, const Move& squares, char promotion) {
            return readCoordinates(text, squares, promotion, player, board, move, out);
        },
        [&](const std::string& text, std::string& why) {
            return readSan(text, board, player.faction, move, why);
        },
    };
    return readExtraEntryOf(line, rules, out);
}

Move hintFor(const Board& board, std::int32_t side, const SearchSettings& level,
             const SearchResources& resources, Engine<OrvantRules>& engine) {
    // The plain search's refusals are the hint's business, not the player's.
    std::ostream silent(nullptr);
    std::ostream* const console = engine.core.console;
    engine.core.console = &silent;
    const Move hint = engine
                          .think(OrvantPosition{board, side},
                                 SearchLimits{level.depth, level.breadth, 0, resources})
                          .bestMove;
    engine.core.console = console;
    return hint;
}

void noteTurnStart(const Board& board, std::int32_t turnCount) {
    extraKeys.turnStarts.resize(static_cast<std::size_t>(turnCount - 1));
    extraKeys.turnStarts.push_back(board);
}

void sayTakenBack(const MoveRecord& mine, const MoveRecord& answer, std::ostream& out) {
    out << "Taken back: " << shownSquare(mine.fromX, mine.fromY) << " to "
        << shownSquare(mine.toX, mine.toY) << " and the answer "
        << shownSquare(answer.fromX, answer.fromY) << " to " << shownSquare(answer.toX, answer.toY)
        << std::endl;
}

void takeBackTurns(Board& board, std::int32_t& turnCount, GameLog& log, std::ostream& out) {
    const std::size_t turnsBefore = static_cast<std::size_t>(turnCount) - 1 - TURNS_TO_TAKE_BACK;
    sayTakenBack(log.moves[turnsBefore], log.moves[turnsBefore + 1], out);
    board = extraKeys.turnStarts[turnsBefore];
    extraKeys.turnStarts.resize(turnsBefore);
    log.moves.resize(turnsBefore);
    log.moveCount = static_cast<std::int32_t>(turnsBefore);
    turnCount = static_cast<std::int32_t>(turnsBefore);
    extraKeys.takeBackAsked = false;
}
