#include "console/game_loop.h"

#include <array>
#include <ctime>
#include <iostream>

#include "common/format_text.h"
#include "console/extra_keys.h"
#include "console/game_state.h"
#include "console/modern_screen.h"
#include "console/move_entry.h"
#include "console/screen/board_view.h"
#include "console/screen/screen_style.h"
#include "console/screen/terminal.h"
#include "console/think_progress.h"
#include "players/player.h"
#include "records/ai_timings.h"
#include "records/game_log.h"
#include "records/saved_game.h"
#include "rules/names.h"
#include "rules/outcome.h"
#include "rules/validation.h"

namespace {

// The game ends at the 21st king-exposing refusal within one turn.
constexpr std::int32_t REFUSAL_LIMIT = 20;

void printHeader(std::int32_t& turnCount) {
    setColour(NORMAL_COLOUR);
    ++turnCount;
    setColour(screenStyle.palette->header);
    std::cout << "Move Count #" << turnCount << std::endl;
    setColour(NORMAL_COLOUR);
}

// The modern screen when the game is shown on it, else nullptr for the classic screen; and the
// turn it shows.
ModernScreen* modernScreen = nullptr;
std::int32_t shownTurn = 0;
int shownSide = WHITE;

// The start of a turn: the classic screen's header and board, or the modern screen redrawn.
void showTurn(const Board& board, const Player& player, std::int32_t& turnCount) {
    if (modernScreen == nullptr) {
        printHeader(turnCount);
        drawBoard(board);
        return;
    }
    shownTurn = ++turnCount;
    shownSide = player.faction;
    modernScreen->draw(board, gameLog, shownTurn, shownSide, "");
}

// After a refused entry; the modern screen redraws, so that the turn's text cannot scroll the
// board away.
void showRefusal(const Board& board) {
    if (modernScreen == nullptr) {
        std::cout << "INVALID MOVE" << std::endl;
        drawBoard(board);
        return;
    }
    modernScreen->draw(board, gameLog, shownTurn, shownSide, "INVALID MOVE");
}

bool hasNoMove(const Player& player) {
    return player.isAI != 0 && !isOnBoard(player.fromX, player.fromY);
}

// Asks until a move is made or the turn ends otherwise; how it ended is left in GameState.
// A computer that has no legal move loses, which `computerStuck` reports.
void runEntries(Player& player, Board& board, Move& entry, bool& computerStuck) {
    while (true) {
        if (askMove(player, board, entry.fromX, entry.fromY, entry.toX, entry.toY) &&
            tryMove(entry.fromX, entry.fromY, board, entry.toX, entry.toY, player.faction)) {
            return;
        }
        if (extraKeys.takeBackAsked) {
            return;  // not a refusal: the loop takes the turns back
        }
        showRefusal(board);
        // Before the computer's lack of a move: a stop during its think ends the game as at
        // a prompt.
        if (GameState == GAME_OVER) {
            return;
        }
        if (hasNoMove(player)) {
            computerStuck = true;
            GameState = GAME_REFUSAL_LIMIT;
            return;
        }
        if (GameState == GAME_TURNS_END_ON_REFUSAL) {
            return;
        }
        if (board.checkRefusals > REFUSAL_LIMIT) {
            GameState = GAME_REFUSAL_LIMIT;
            return;
        }
    }
}

void announceWinner(const Board& board, std::int32_t winner) {
    const std::string line =
        std::string("THE WINNER IS: ") + sideName(winner == WHITE ? WHITE : BLACK) + " SIDE";
    if (modernScreen != nullptr) {
        modernScreen->draw(board, gameLog, shownTurn, shownSide, line);
    } else {
        drawBoard(board);
    }
    std::cout << line << std::endl;
}

void recordEntry(const Board& board, const Move& entry) {
    // An entry that ended a turn without a move may point off the board; nothing is read there.
    const bool onBoard = isOnBoard(entry.toX, entry.toY);
    const Square empty;
    const Square& to = onBoard ? squareAt(board, entry.toX, entry.toY) : empty;
    recordMove(gameLog, entry.fromX, entry.fromY, entry.toX, entry.toY, to.value, to.faction);
}

// One turn of `player`; true when it ends the game.
bool playTurn(Player& player, Board& board, std::int32_t& turnCount) {
    showTurn(board, player, turnCount);
    if (extraKeys.on) {
        noteTurnStart(board, turnCount);
    }
    board.checkRefusals = 0;
    Move entry;
    bool computerStuck = false;
    runEntries(player, board, entry, computerStuck);
    if (extraKeys.takeBackAsked) {
        takeBackTurns(board, turnCount, gameLog);
        return false;
    }
    std::int32_t winner = NO_FACTION;
    const bool kingsStand = findWinner(board, winner);
    if (computerStuck) {
        winner = opponentOf(player.faction);
    }
    if (!kingsStand || GameState == GAME_REFUSAL_LIMIT) {
        announceWinner(board, winner);
        GameState = GAME_OVER;
        return true;
    }
    if (GameState == GAME_OVER) {
        return true;
    }
    recordEntry(board, entry);
    return false;
}

// True while one more turn cannot make the saved game larger than a saved game may be;
// otherwise false, after saying so: the game then ends there, as at a prompt.
bool roomForAnotherTurn(const SavedGameSize& saved) {
    if (saved.hasRoomForATurn()) {
        return true;
    }
    std::cout << "The saved game has grown as large as a saved game can be; the game ends here."
              << std::endl;
    return false;
}

}  // namespace

std::string totalTimeLine(std::int64_t elapsed) {
    const std::int64_t minutes = elapsed / 60;
    const std::int64_t seconds = elapsed % 60;
    std::array<char, 1024> text{};
    if (minutes != 0) {
        formatText(text, "Total Game Time: %d minutes %d seconds", minutes, seconds);
    } else {
        formatText(text, "Total Game Time: %d second", seconds);
    }
    return text.data();
}

void playGame(Board& board, const SearchSettings& settings, const SearchResources& resources,
              std::int32_t turnsPlayed, const PlayOptions& play,
              const std::vector<Board>& turnStarts) {
    Player human;
    AIPlayer computer(settings.depth, settings.breadth);
    human.faction = play.humanSide;
    computer.faction = opponentOf(play.humanSide);
    computer.brain.faction = computer.faction;
    gameLog.humanSide = play.humanSide;
    extraKeys.on = play.extraKeys;
    extraKeys.level = settings;
    extraKeys.resources = resources;
    extraKeys.engine = &computer.brain.engine;
    extraKeys.turnStarts = turnStarts;
    computer.brain.resources = resources;
    computer.brain.prepareCache(computer.depth);
    computer.thinkSeconds = settings.thinkSeconds;
    computer.showLine = settings.showLine;
    ThinkProgress progress;
    progress.showsDepth = settings.thinkSeconds > 0;
    computer.brain.onRootProgress = [&progress](int done, int total) {
        progress.report(done, total);
    };
    computer.onDepth = [&progress](std::int32_t depth) { progress.startDepth(depth); };
    ModernScreen screen;
    modernScreen = screenStyle.modern ? &screen : nullptr;
    Player* players[] = {&human, &computer};
    const int first = human.faction == WHITE ? 0 : computer.faction == WHITE ? 1 : 0;
    GameState = GAME_RUNNING;
    const std::int64_t startTime = std::time(nullptr);
    std::int32_t turnCount = turnsPlayed;
    SavedGameSize saved(gameLog);
    bool gameOver = !roomForAnotherTurn(saved);
    while (!gameOver) {
        // The first mover has the odd turns, also after turns were taken back.
        const int current = turnCount % 2 == 0 ? first : 1 - first;
        const std::size_t recorded = gameLog.moves.size();
        gameOver = playTurn(*players[current], board, turnCount);
        if (gameLog.moves.size() > recorded) {
            saved.add(gameLog.moves.back());
        }
        gameOver = gameOver || !roomForAnotherTurn(saved);
        screen.expectedLine = computer.expectedLine;
    }
    const std::int64_t elapsed = std::time(nullptr) - startTime;
    std::cout << std::endl << std::endl;
    std::cout << totalTimeLine(elapsed) << std::endl;
    saveGame(gameLog, std::cout);
    saveAITimings(gameLog, std::cout);
    modernScreen = nullptr;
    extraKeys.engine = nullptr;  // it goes with the computer
}
