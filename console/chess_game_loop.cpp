#include "console/chess_game_loop.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <ctime>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "common/brain_kind.h"
#include "common/format_text.h"
#include "console/chess_computer_think.h"
#include "console/chess_extra_keys.h"
#include "console/chess_modern_screen.h"
#include "console/extra_keys.h"
#include "console/game_loop.h"
#include "console/game_state.h"
#include "console/move_entry.h"
#include "console/screen/screen.h"
#include "console/screen/screen_style.h"
#include "console/screen/terminal.h"
#include "console/think_progress.h"
#include "players/engine.h"
#include "players/expected_line.h"
#include "players/player.h"
#include "records/ai_timings.h"
#include "records/game_log.h"
#include "records/saved_game.h"
#include "rules/chess/ending.h"
#include "rules/chess/generation.h"
#include "rules/chess/legality.h"
#include "rules/names.h"
#include "rules/pieces.h"

namespace {

// As in the default game: the turn ends the game at the 21st king-exposing refusal.
constexpr std::int32_t REFUSAL_LIMIT = 20;

// Taking back needs the human's earlier turn and the computer's answer before the current one.
constexpr std::size_t TURNS_TO_TAKE_BACK = 2;

struct ChessGame {
    chess::Position position;
    // The repetition keys of the positions before the current one.
    std::vector<std::string> earlier;
    SearchSettings settings{STANDARD_BUILD};
    SearchResources resources;
    // The computer's engine, which the hint searches on too.
    Engine<ChessRules> engine;
    // The progress of the computer's think on its thinking line.
    ThinkProgress progress;
    std::int32_t turnCount = 0;
    // The position each turn began from, turn 1 first, up to the current one, for taking turns
    // back; shorter than the turns only when a test starts a game without them.
    std::vector<chess::Position> turnStarts;
    // A whole move typed on one line under the extra keys, with its promotion when it names one.
    bool wholeMoveTyped = false;
    chess::ChessMove wholeMove;
    // The modern screen when the game is shown on it, else nullptr for the classic screen.
    ChessModernScreen* modern = nullptr;
};

// What became of the human's turn.
enum class HumanTurn { MOVED, TAKEN_BACK, ENDED };

bool canTakeBack(const ChessGame& game) {
    return game.turnStarts.size() == static_cast<std::size_t>(game.turnCount) &&
           game.turnStarts.size() > TURNS_TO_TAKE_BACK;
}

// Takes back the human's last turn and the computer's answer: the position with its rights
// and clocks, the positions seen for repetition and the moves in the log go back to where that
// turn began (the AI timings stay, since the thinks happened), and the turn count with them, so
// that the next turn is that turn again.
void takeBackTurns(ChessGame& game) {
    const std::size_t turnsBefore = game.turnStarts.size() - 1 - TURNS_TO_TAKE_BACK;
    sayTakenBack(gameLog.moves[turnsBefore], gameLog.moves[turnsBefore + 1], std::cout);
    game.position = game.turnStarts[turnsBefore];
    game.turnStarts.resize(turnsBefore);
    game.earlier.resize(game.earlier.size() - std::min(game.earlier.size(), TURNS_TO_TAKE_BACK));
    gameLog.moves.resize(turnsBefore);
    gameLog.moveCount = static_cast<std::int32_t>(turnsBefore);
    game.turnCount = static_cast<std::int32_t>(turnsBefore);
    if (game.modern != nullptr) {
        game.modern->takenBack(turnsBefore);
    }
    extraKeys.takeBackAsked = false;
}

void printHeader(std::int32_t& turnCount) {
    ++turnCount;
    setColour(screenStyle.palette->header);
    std::cout << "Move Count #" << turnCount << std::endl;
    setColour(NORMAL_COLOUR);
}

void printLabel(const Player& player) {
    setColour(player.faction == WHITE ? screenStyle.palette->whiteSide
                                      : screenStyle.palette->blackSide);
    std::cout << (player.isAI != 0 ? "AI" : "HUMAN") << " " << player.id << " :";
    setColour(NORMAL_COLOUR);
}

// The candidates of the piece on (x, y), each pair of squares once (a promotion is four
// candidates but one entry).
void showPossibleMoves(const chess::Position& position, int x, int y) {
    std::vector<chess::ChessMove> candidates;
    chess::generateCandidates(position, candidates);
    Move shown;
    for (const chess::ChessMove& candidate : candidates) {
        const Move& move = candidate.move;
        if (move.fromX != x || move.fromY != y || move == shown) {
            continue;
        }
        shown = move;
        if (screenStyle.modern) {
            continue;  // one line for them all below
        }
        std::cout << "Possible Move: (" << fileLetter(move.fromX) << "," << move.fromY << ") to ("
                  << fileLetter(move.toX) << "," << move.toY << ")" << std::endl;
    }
    if (screenStyle.modern) {
        showModernPossibleMoves(candidates, x, y);
    }
}

// Asks for the piece a promotion makes until the answer is one: q, r, b or n in either
// case, an empty line for a queen. EMPTY at the end of input.
int askPromotion() {
    while (true) {
        std::cout << "Promote to (Q, R, B, N): ";
        std::string line;
        if (stopSignalled() || !std::getline(std::cin, line)) {
            return EMPTY;
        }
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.empty()) {
            return QUEEN;
        }
        const PieceKind* kind = line.size() == 1 ? pieceKindOfLetter(static_cast<char>(std::toupper(
                                                       static_cast<unsigned char>(line[0]))))
                                                 : nullptr;
        if (kind != nullptr && kind->value != PAWN && kind->value != KING) {
            return kind->value;
        }
    }
}

// Reads the human's squares (or, under the extra keys, a whole move or a key) until they make a
// legal move or ask to take turns back; ENDED when the game ends instead (x, the end of input,
// or the refusal limit).
HumanTurn humanMove(ChessGame& game, Player& human, chess::ChessMove& chosen) {
    Board& board = game.position.board;
    board.checkRefusals = 0;
    while (true) {
        Move entry;
        printLabel(human);
        std::cout << "Enter the piece to move:    ";
        game.wholeMoveTyped = false;
        bool read = readSquare(human, board, PIECE_ROLE, entry.fromX, entry.fromY);
        if (read && game.wholeMoveTyped) {
            entry = game.wholeMove.move;
        } else if (read) {
            showPossibleMoves(game.position, entry.fromX, entry.fromY);
            printLabel(human);
            std::cout << "Enter the Destination: ";
            read = readSquare(human, board, DESTINATION_ROLE, entry.toX, entry.toY);
        }
        if (GameState == GAME_OVER) {
            return HumanTurn::ENDED;
        }
        if (extraKeys.takeBackAsked) {
            return HumanTurn::TAKEN_BACK;
        }
        if (GameState == GAME_TURNS_END_ON_REFUSAL) {
            GameState = GAME_RUNNING;
            std::cout << "A turn cannot be given up in standard chess" << std::endl;
            continue;
        }
        if (read && squareAt(board, entry.toX, entry.toY).faction != human.faction) {
            std::vector<chess::ChessMove> candidates;
            chess::generateCandidates(game.position, candidates);
            bool found = false;
            for (const chess::ChessMove& candidate : candidates) {
                found = found || candidate.move == entry;
            }
            if (!found) {
                std::cout << "Move doesnt exist in moveset" << std::endl;
            } else if (!chess::isLegal(game.position, {entry, EMPTY})) {
                ++board.checkRefusals;
            } else {
                chosen = {entry, EMPTY};
                const int lastRank = human.faction == WHITE ? 8 : 1;
                if (game.wholeMoveTyped && game.wholeMove.promotion != EMPTY) {
                    chosen.promotion = game.wholeMove.promotion;
                } else if (squareAt(board, entry.fromX, entry.fromY).value == PAWN &&
                           entry.toY == lastRank) {
                    chosen.promotion = askPromotion();
                    if (chosen.promotion == EMPTY) {
                        GameState = GAME_OVER;
                        return HumanTurn::ENDED;
                    }
                }
                return HumanTurn::MOVED;
            }
        }
        if (game.modern != nullptr) {
            game.modern->showRefusal(game.position);
        } else {
            std::cout << "INVALID MOVE" << std::endl;
            drawBoard(board);
        }
        if (board.checkRefusals > REFUSAL_LIMIT) {
            GameState = GAME_REFUSAL_LIMIT;
            return HumanTurn::ENDED;
        }
    }
}

// The computer thinks and shows its squares as if typed, as in the default game; false when
// it has no legal move.
bool computerMove(ChessGame& game, Player& computer, chess::ChessMove& chosen) {
    const SearchListener<ChessRules> listener{
        [&game](int done, int total) { game.progress.report(done, total); },
        [&game](std::int32_t depth) { game.progress.startDepth(depth); }, nullptr};
    const ChessThought thought =
        thinkChessMove(game.engine, game.position, game.settings, game.resources, listener);
    if (game.modern != nullptr && game.settings.showLine) {
        game.modern->expect(expectedLineText<ChessRules>(thought.expectedLine));
    }
    const SearchResult<ChessRules>& found = thought.found;
    const Move& move = found.bestMove.move;
    printLabel(computer);
    std::cout << "Enter the piece to move:    " << fileLetter(move.fromX) << move.fromY
              << std::endl;
    if (!isOnBoard(move.fromX, move.fromY)) {
        return false;
    }
    printLabel(computer);
    std::cout << "Enter the Destination: " << fileLetter(move.toX) << move.toY << std::endl;
    if (found.bestMove.promotion != EMPTY) {
        std::cout << pieceKindOf(found.bestMove.promotion)->name << std::endl;
    }
    chosen = found.bestMove;
    return true;
}

void announceWinner(const ChessGame& game, int winner) {
    const std::string line = std::string("THE WINNER IS: ") + sideName(winner) + " SIDE";
    if (game.modern != nullptr) {
        game.modern->showEnd(game.position, line);
    } else {
        drawBoard(game.position.board);
    }
    std::cout << line << std::endl;
}

// One turn; true when it ends the game.
bool playTurn(ChessGame& game, Player& player) {
    if (game.modern != nullptr) {
        game.modern->showTurn(game.position, ++game.turnCount);
    } else {
        printHeader(game.turnCount);
        drawBoard(game.position.board);
    }
    if (game.turnStarts.size() + 1 == static_cast<std::size_t>(game.turnCount)) {
        game.turnStarts.push_back(game.position);
    }
    chess::ChessMove chosen;
    bool moved = false;
    if (player.isAI != 0) {
        moved = computerMove(game, player, chosen);
    } else {
        const HumanTurn turn = humanMove(game, player, chosen);
        if (turn == HumanTurn::TAKEN_BACK) {
            takeBackTurns(game);
            return false;
        }
        moved = turn == HumanTurn::MOVED;
    }
    if (!moved) {
        if (GameState != GAME_OVER) {
            announceWinner(game, opponentOf(player.faction));
        }
        GameState = GAME_OVER;
        return true;
    }
    if (game.modern != nullptr) {
        game.modern->played(game.position, chosen);
    }
    game.earlier.push_back(chess::repetitionKey(game.position));
    game.position = chess::afterMove(game.position, chosen);
    const Square& to = squareAt(game.position.board, chosen.move.toX, chosen.move.toY);
    recordMove(gameLog, chosen.move.fromX, chosen.move.fromY, chosen.move.toX, chosen.move.toY,
               to.value, to.faction, chosen.promotion);
    const int next = game.position.sideToMove;
    if (chess::isInCheck(game.position.board, next)) {
        std::cout << sideName(next) << " is in check" << std::endl;
    }
    const chess::Ending ending = chess::endingOf(game.position, game.earlier);
    if (ending == chess::Ending::NONE) {
        return false;
    }
    if (game.modern != nullptr) {
        game.modern->showEnd(game.position, chess::endingLine(ending));
    }
    std::cout << chess::endingLine(ending) << std::endl;
    if (ending == chess::Ending::CHECKMATE && game.modern != nullptr) {
        std::cout << "THE WINNER IS: " << sideName(player.faction) << " SIDE" << std::endl;
    } else if (ending == chess::Ending::CHECKMATE) {
        announceWinner(game, player.faction);
    } else if (game.modern == nullptr) {
        drawBoard(game.position.board);
    }
    GameState = GAME_OVER;
    return true;
}

}  // namespace

chess::Position playChessGame(chess::Position position, const SearchSettings& settings,
                              const SearchResources& resources, std::int32_t turnsPlayed,
                              const std::vector<std::string>& earlierKeys, const PlayOptions& play,
                              const std::vector<chess::Position>& turnStarts) {
    ChessGame game;
    game.position = position;
    game.earlier = earlierKeys;
    game.settings = settings;
    game.resources = resources;
    game.turnCount = turnsPlayed;
    game.turnStarts = turnStarts;
    game.progress.showsDepth = settings.thinkSeconds > 0;
    game.engine.core.prepare(opponentOf(play.humanSide), settings.breadth, resources,
                             settings.depth);
    gameLog.chessRules = true;
    gameLog.humanSide = play.humanSide;
    Player human;
    human.faction = play.humanSide;
    Player computer;
    computer.isAI = 1;
    computer.id = 2;
    computer.faction = opponentOf(play.humanSide);
    extraKeys.on = play.extraKeys;
    extraKeys.takeBackAsked = false;
    extraKeys.reader = [&game](const std::string& line, const Player&, const Board&, Move& move) {
        const ExtraEntry entry =
            readChessExtraEntry(line, game.position, canTakeBack(game), game.settings,
                                game.resources, game.engine, game.wholeMove);
        if (entry == ExtraEntry::WHOLE_MOVE) {
            game.wholeMoveTyped = true;
            move = game.wholeMove.move;
        }
        return entry;
    };
    std::unique_ptr<ChessModernScreen> modern;
    if (screenStyle.modern) {
        modern = std::make_unique<ChessModernScreen>(gameLog);
        game.modern = modern.get();
    }
    GameState = GAME_RUNNING;
    const std::int64_t startTime = std::time(nullptr);
    // A position that has already ended (only a test starts from one) is said at once.
    const chess::Ending ending = chess::endingOf(game.position, game.earlier);
    bool over = ending != chess::Ending::NONE;
    if (over) {
        std::cout << chess::endingLine(ending) << std::endl;
        GameState = GAME_OVER;
    }
    while (!over) {
        over = playTurn(game, game.position.sideToMove == human.faction ? human : computer);
    }
    extraKeys.reader = nullptr;  // it refers to this game
    std::cout << std::endl << std::endl;
    std::cout << totalTimeLine(std::time(nullptr) - startTime) << std::endl;
    saveGame(gameLog, std::cout);
    saveAITimings(gameLog, std::cout);
    return game.position;
}
