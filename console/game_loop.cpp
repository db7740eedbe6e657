#include "console/game_loop.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <ctime>
#include <iostream>

#include "common/format_text.h"
#include "console/extra_keys.h"
#include "console/game.h"
#include "console/game_state.h"
#include "console/score_text.h"
#include "console/screen/board_view.h"
#include "console/screen/screen_style.h"
#include "console/screen/terminal.h"
#include "players/evaluation.h"
#include "records/ai_timings.h"
#include "records/game_log.h"
#include "records/saved_game.h"
#include "rules/names.h"

namespace {

// The game ends at the 21st king-exposing refusal within one turn.
constexpr std::int32_t REFUSAL_LIMIT = 20;

// Taking back needs the human's earlier turn and the computer's answer before the current one.
constexpr std::size_t TURNS_TO_TAKE_BACK = 2;

// How the entries of a turn ended.
enum class TurnEnd { MOVED, GIVEN_UP, TAKEN_BACK, ENDED, NO_MOVE, REFUSAL_LIMIT };

void printHeader(std::int32_t& turnCount) {
    setColour(NORMAL_COLOUR);
    ++turnCount;
    setColour(screenStyle.palette->header);
    std::cout << "Move Count #" << turnCount << std::endl;
    setColour(NORMAL_COLOUR);
}

template <typename Rules>
void draw(Game<Rules>& game, const std::string& message) {
    game.screen.statusNote = GameRules<Rules>::statusNote(game.position);
    game.screen.clockText = game.clock.on() ? shortClockLine(game.clock) : std::string();
    game.screen.draw(game.position.board, gameLog, game.shownTurn, game.shownSide, message);
}

// The start of a turn: the classic screen's header and board, or the modern screen redrawn.
template <typename Rules>
void showTurn(Game<Rules>& game, const Player& player) {
    if (!game.modern) {
        printHeader(game.turnCount);
        drawBoard(game.position.board);
        if (game.clock.on()) {
            std::cout << clockLine(game.clock) << std::endl;
        }
        return;
    }
    game.shownTurn = ++game.turnCount;
    game.shownSide = player.faction;
    draw(game, "");
    game.progress.row = MODERN_STATUS_ROW;
    game.progress.column = game.screen.statusEnd;
}

// After a refused entry; the modern screen redraws, so that the turn's text cannot scroll the
// board away.
template <typename Rules>
void showRefusal(Game<Rules>& game) {
    if (!game.modern) {
        std::cout << "INVALID MOVE" << std::endl;
        drawBoard(game.position.board);
        return;
    }
    draw(game, "INVALID MOVE");
}

std::string winnerLine(std::int32_t winner) {
    return std::string("THE WINNER IS: ") + sideName(winner == WHITE ? WHITE : BLACK) + " SIDE";
}

template <typename Rules>
void announceWinner(Game<Rules>& game, std::int32_t winner) {
    const std::string line = winnerLine(winner);
    if (game.modern) {
        draw(game, line);
    } else {
        drawBoard(game.position.board);
    }
    std::cout << line << std::endl;
}

// The end after a move: the winner alone, or the ending's line and then the winner, if any.
template <typename Rules>
void sayEnding(Game<Rules>& game, const GameEnding& ending) {
    if (ending.line.empty()) {
        announceWinner(game, ending.winner);
        return;
    }
    if (game.modern) {
        draw(game, ending.line);  // under the board, where it stays: said once
    } else {
        std::cout << ending.line << std::endl;
    }
    if (ending.winner != NO_FACTION && game.modern) {
        std::cout << winnerLine(ending.winner) << std::endl;
    } else if (ending.winner != NO_FACTION) {
        announceWinner(game, ending.winner);
    } else if (!game.modern) {
        drawBoard(game.position.board);
    }
}

// The end of a game whose side `side` had no time left when its move came: its opponent wins,
// or under the rules of chess draws when it has no material to mate with.
template <typename Rules>
void endOnTime(Game<Rules>& game, std::int32_t side) {
    const std::int32_t opponent = opponentOf(side);
    const bool canMate = Rules::hasMatingMaterial(game.position, opponent);
    gameLog.timeUp = side;
    GameEnding ending;
    ending.over = true;
    ending.line = timeUpLine(side);
    ending.winner = canMate ? opponent : NO_FACTION;
    sayEnding(game, ending);
    if (!canMate) {
        std::cout << noMatingMaterialLine(opponent) << std::endl;
    }
    GameState = GAME_OVER;
}

// In how many of its own moves the side that wins by the computer's last think mates, along
// the line it expects from `before`: 0 when the line does not end in a position without a legal
// move.
template <typename Rules>
int mateMovesOf(Game<Rules>& game, const AITiming& timing, const Player& computer) {
    using Traits = GameRules<Rules>;
    std::vector<typename Rules::Move> line = Traits::expectedLine(game.computer);
    if (line.empty()) {
        const typename Rules::Move chosen =
            Rules::moveOf(::Move{computer.fromX, computer.fromY, computer.toX, computer.toY},
                          Traits::promotionChosen(game.computer));
        const SearchLimits limits{timing.depth, game.settings.breadth, 0, game.resources};
        line = Traits::engineOf(game.computer)
                   .expectedLine(game.position, limits, timing.depth, chosen);
    }
    typename Rules::Position position = game.position;
    int plies = 0;
    for (const typename Rules::Move& move : line) {
        position = Rules::afterMove(position, move);
        ++plies;
        if (Rules::legalMoves(position).empty()) {
            return (plies + 1) / 2;
        }
    }
    return 0;
}

// "Computer: depth 4  score +1.00  nodes 12345  time 0 s": the computer's last think as the
// modern screen shows it under the board. The depth, nodes and time are its AI timing
// record's; the score is the second thinking line's, from the human's side in pawns, or the
// mate the line it expects ends in ("mate in 2" for the human, "mated in 2" against); a brain
// with a scale of its own says it itself.
template <typename Rules>
std::string thinkText(Game<Rules>& game, const AITiming& timing, const Player& computer) {
    const std::int32_t score = GameRules<Rules>::lastScore(game);
    const std::string own = GameRules<Rules>::ownScoreText(game.computer);
    std::string said;
    if (!own.empty()) {
        said = own;
    } else if (score >= evaluation::SCORE_HIGH || score <= evaluation::SCORE_LOW) {
        said = mateText(score >= evaluation::SCORE_HIGH, mateMovesOf(game, timing, computer));
    } else {
        said = pawnsText(-score, PAWN);
    }
    return "Computer: depth " + std::to_string(timing.depth) + "  score " + said + "  nodes " +
           std::to_string(timing.nodes) + "  time " + std::to_string(timing.seconds) + " s";
}

// The turns before the one a game declares draws from (a PGN game its players played on past
// a draw) are theirs and stay: taking one back would leave the draws counted from a turn the
// game has not reached.
template <typename Rules>
bool canTakeBack(const Game<Rules>& game) {
    const std::size_t kept =
        gameLog.drawsFrom == 0 ? 0 : static_cast<std::size_t>(gameLog.drawsFrom) - 1;
    return game.turnStarts.size() == static_cast<std::size_t>(game.turnCount) &&
           game.turnStarts.size() > TURNS_TO_TAKE_BACK + kept;
}

// Takes back the human's last turn and the computer's answer: the position, the positions seen
// for repetition and the moves in the log go back to where that turn began (the AI timings
// stay, since the thinks happened), and the turn count with them, so that the next turn is
// that turn again.
template <typename Rules>
void takeBackTurns(Game<Rules>& game) {
    const std::size_t turnsBefore = game.turnStarts.size() - 1 - TURNS_TO_TAKE_BACK;
    using Traits = GameRules<Rules>;
    const auto textOf = [&game](std::size_t turn) {
        const MoveRecord& record = gameLog.moves[turn];
        const ::Move squares{record.fromX, record.fromY, record.toX, record.toY};
        return Traits::moveText(game.turnStarts[turn], Rules::moveOf(squares, record.promotion));
    };
    sayTakenBack(textOf(turnsBefore), textOf(turnsBefore + 1), std::cout);
    game.position = game.turnStarts[turnsBefore];
    game.turnStarts.resize(turnsBefore);
    game.earlier.resize(game.earlier.size() - std::min(game.earlier.size(), TURNS_TO_TAKE_BACK));
    gameLog.moves.resize(turnsBefore);
    gameLog.moveCount = static_cast<std::int32_t>(turnsBefore);
    game.turnCount = static_cast<std::int32_t>(turnsBefore);
    game.screen.moveTexts.resize(std::min(game.screen.moveTexts.size(), turnsBefore));
    game.screen.expectedText.clear();
    game.entry.takeBackAsked = false;
}

// The piece the accepted `entry` makes of a pawn reaching the last rank: the computer's choice
// (already in `promotion`), the one a whole move named, else the human's answer; EMPTY for a
// move that promotes nothing. False at the end of input.
template <typename Rules>
bool choosePromotion(Game<Rules>& game, const Move& entry, bool computer, int& promotion) {
    using Traits = GameRules<Rules>;
    if (!Traits::promotes(game.position, entry)) {
        promotion = EMPTY;
    } else if (!computer && game.entry.wholeMoveTyped &&
               Rules::promotionOf(game.typedMove) != EMPTY) {
        promotion = Rules::promotionOf(game.typedMove);
    } else if (!computer) {
        promotion = Traits::askPromotion();
    }
    return promotion != EMPTY || !Traits::promotes(game.position, entry);
}

// Asks `player` until a move is made or the turn ends otherwise; the move goes into `chosen`,
// the squares as entered into `entry`.
template <typename Rules>
TurnEnd runEntries(Game<Rules>& game, Player& player, Move& entry, typename Rules::Move& chosen) {
    using Traits = GameRules<Rules>;
    const bool computer = player.isAI != 0;
    while (true) {
        const std::size_t thinks = gameLog.timings.size();
        const bool read = askMove(player, game.position.board, game.entry, entry.fromX, entry.fromY,
                                  entry.toX, entry.toY);
        int promotion = EMPTY;
        if (computer && game.modern && gameLog.timings.size() > thinks) {
            game.screen.thinkText = thinkText(game, gameLog.timings.back(), player);
        }
        if (computer) {
            const auto& line = Traits::expectedLine(game.computer);
            game.screen.expectedText =
                line.empty() ? "" : Traits::expectedText(game.position, line);
            promotion = Traits::promotionChosen(game.computer);
            if (read && promotion != EMPTY) {
                std::cout << pieceKindOf(promotion)->name << std::endl;
            }
        }
        if (read && Traits::acceptsEntry(game.position, entry, std::cout)) {
            if (!choosePromotion(game, entry, computer, promotion)) {
                GameState = GAME_OVER;
                return TurnEnd::ENDED;
            }
            chosen = Traits::moveOf(entry, promotion);
            return TurnEnd::MOVED;
        }
        if (read && !computer && game.entry.extraKeys) {
            const std::string why = refusalReason<Rules>(game.position, entry);
            if (!why.empty()) {
                std::cout << shownSquare(entry.fromX, entry.fromY) << " to "
                          << shownSquare(entry.toX, entry.toY) << ": " << why << std::endl;
            }
        }
        if (game.entry.takeBackAsked) {
            return TurnEnd::TAKEN_BACK;  // not a refusal: the loop takes the turns back
        }
        if (!Traits::GIVES_UP_TURNS && GameState == GAME_TURNS_END_ON_REFUSAL) {
            GameState = GAME_RUNNING;
            std::cout << Traits::NO_GIVING_UP << std::endl;
            continue;
        }
        const bool noMove = computer && !isOnBoard(player.fromX, player.fromY);
        if (Traits::BOARD_AFTER_LAST_ENTRY || (GameState != GAME_OVER && !noMove)) {
            showRefusal(game);
        }
        // Before the computer's lack of a move: a stop during its think ends the game as at
        // a prompt.
        if (GameState == GAME_OVER) {
            return TurnEnd::ENDED;
        }
        if (noMove) {
            return TurnEnd::NO_MOVE;
        }
        if (GameState == GAME_TURNS_END_ON_REFUSAL) {
            return TurnEnd::GIVEN_UP;
        }
        if (game.position.board.checkRefusals > REFUSAL_LIMIT) {
            GameState = GAME_REFUSAL_LIMIT;
            return TurnEnd::REFUSAL_LIMIT;
        }
    }
}

// The turn into the log: the squares as entered, and the piece that stands on the destination
// after it. An entry that ended a turn without a move may point off the board; nothing is read
// there.
template <typename Rules>
void recordEntry(const Game<Rules>& game, const Move& entry, int promotion) {
    const bool onBoard = isOnBoard(entry.toX, entry.toY);
    const Square empty;
    const Square& to = onBoard ? squareAt(game.position.board, entry.toX, entry.toY) : empty;
    recordMove(gameLog, entry.fromX, entry.fromY, entry.toX, entry.toY, to.value, to.faction,
               promotion);
}

// One turn of `player`; true when it ends the game.
template <typename Rules>
bool playTurn(Game<Rules>& game, Player& player) {
    using Traits = GameRules<Rules>;
    showTurn(game, player);
    if (game.entry.extraKeys &&
        game.turnStarts.size() + 1 == static_cast<std::size_t>(game.turnCount)) {
        game.turnStarts.push_back(game.position);
    }
    game.position.board.checkRefusals = 0;
    if (game.clock.on() && player.isAI != 0) {
        Traits::tellClock(game.computer, game.clock.viewOf(player.faction));
    }
    game.clock.start(player.faction);
    Move entry;
    typename Rules::Move chosen{};
    const TurnEnd end = runEntries(game, player, entry, chosen);
    // The move (or the turn given up) counts only when it came in time.
    const bool inTime = game.clock.stop();
    if (!inTime && (end == TurnEnd::MOVED || end == TurnEnd::GIVEN_UP)) {
        endOnTime(game, player.faction);
        return true;
    }
    if (end == TurnEnd::MOVED) {
        game.clock.addIncrement(player.faction);
    }
    switch (end) {
        case TurnEnd::TAKEN_BACK:
            takeBackTurns(game);
            return false;
        case TurnEnd::ENDED:
            GameState = GAME_OVER;
            return true;
        case TurnEnd::NO_MOVE:
            announceWinner(game, opponentOf(player.faction));
            GameState = GAME_OVER;
            return true;
        case TurnEnd::REFUSAL_LIMIT:
            announceWinner(game, Traits::winnerOnRefusalLimit(game.position, player.faction));
            GameState = GAME_OVER;
            return true;
        case TurnEnd::MOVED:
        case TurnEnd::GIVEN_UP:
            break;
    }
    const typename Rules::Position before = game.position;
    GameEnding ending;
    if (end == TurnEnd::MOVED) {
        Traits::noteRepetition(game.earlier, before);
        game.position = Rules::afterMove(before, chosen);
        ending = Traits::endingOf(game.position, game.earlier);
    } else {
        game.position.sideToMove = opponentOf(game.position.sideToMove);  // the turn passes
    }
    if (ending.over && !Traits::RECORDS_ENDING_MOVE) {
        sayEnding(game, ending);
        GameState = GAME_OVER;
        return true;
    }
    recordEntry(game, entry, end == TurnEnd::MOVED ? Rules::promotionOf(chosen) : EMPTY);
    if (game.clock.on()) {
        gameLog.moves.back().clockLeftMs = game.clock.left(player.faction);
    }
    if (game.modern) {
        game.screen.moveTexts.push_back(Traits::listedText(before, gameLog.moves.back()));
    }
    if (end == TurnEnd::MOVED) {
        const std::string said = Traits::afterMoveLine(game.position);
        if (!said.empty()) {
            std::cout << said << std::endl;
        }
    }
    if (ending.over) {
        game.shownSide = game.position.sideToMove;
        sayEnding(game, ending);
        GameState = GAME_OVER;
        return true;
    }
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

template <typename Rules>
typename Rules::Position playGame(typename Rules::Position position, const SearchSettings& settings,
                                  const SearchResources& resources, std::int32_t turnsPlayed,
                                  const std::vector<std::string>& earlierKeys,
                                  const PlayOptions& play,
                                  const std::vector<typename Rules::Position>& turnStarts) {
    using Traits = GameRules<Rules>;
    Game<Rules> game(settings, resources);
    game.position = position;
    game.earlier = earlierKeys;
    game.turnStarts = turnStarts;
    game.turnCount = turnsPlayed;
    game.human.faction = play.humanSide;
    Player& computer = Traits::playerOf(game.computer);
    computer.faction = opponentOf(play.humanSide);
    gameLog.humanSide = play.humanSide;
    if (Traits::SAVED_AS_CHESS) {
        gameLog.chessRules = true;
    }
    if (play.readClock) {
        game.clock.now = play.readClock;
    }
    game.clock.setUp(play.clock, gameLog.moves, position.sideToMove);
    gameLog.clock = play.clock;
    game.progress.showsDepth = settings.thinkSeconds > 0 || game.clock.on();
    game.progress.label = "   thinking";
    game.modern = screenStyle.modern;
    Traits::setUp(game);
    game.entry.extraKeys = play.extraKeys;
    game.entry.listMoves = [&game](int x, int y) {
        Traits::showPossibleMoves(game.position, x, y);
    };
    game.entry.readExtra = [&game](const std::string& line, Move& squares) {
        // With clocks a hint thinks as the computer would on the human's clock, which runs.
        SearchSettings level = game.settings;
        if (game.clock.on()) {
            level.thinkSeconds = moveSeconds(game.clock.viewOf(game.human.faction));
        }
        const ExtraEntry read = readExtraEntry<Rules>(
            line, game.position, canTakeBack(game), level, game.resources,
            Traits::engineOf(game.computer), game.typedMove, std::cout, &game.progress,
            piecePromptWidth(game.human), game.entry.hintText);
        squares = Rules::squares(game.typedMove);
        return read;
    };
    game.screen.lastAsListed = Traits::LAST_AS_LISTED;
    // The log's turns were played from the position its game started from, which numbers them.
    typename Rules::Position start = Rules::initialPosition();
    std::string unused;
    if (!gameLog.startFen.empty()) {
        Rules::readFen(gameLog.startFen, start, unused);
    }
    int halfMoves = 0;
    Rules::clocksOf(start, halfMoves, game.screen.firstMoveNumber);
    game.screen.blackMovesFirst = start.sideToMove == BLACK;
    if (game.modern) {
        game.screen.moveTexts = Traits::listedTexts(gameLog.moves, start);
    }
    GameState = GAME_RUNNING;
    const std::int64_t startTime = std::time(nullptr);
    SavedGameSize saved(gameLog);
    bool over = !roomForAnotherTurn(saved);
    const std::string endedAlready = Traits::endingAtStart(game.position, game.earlier);
    if (!over && !endedAlready.empty()) {
        std::cout << endedAlready << std::endl;
        GameState = GAME_OVER;
        over = true;
    }
    while (!over) {
        Player& player = game.position.sideToMove == game.human.faction ? game.human : computer;
        const std::size_t recorded = gameLog.moves.size();
        over = playTurn(game, player);
        if (gameLog.moves.size() > recorded) {
            saved.add(gameLog.moves.back());
        }
        over = over || !roomForAnotherTurn(saved);
    }
    const std::int64_t elapsed = std::time(nullptr) - startTime;
    std::cout << std::endl << std::endl;
    std::cout << totalTimeLine(elapsed) << std::endl;
    saveGame(gameLog, std::cout);
    saveAITimings(gameLog, std::cout);
    return game.position;
}

template OrvantPosition playGame<OrvantRules>(OrvantPosition, const SearchSettings&,
                                              const SearchResources&, std::int32_t,
                                              const std::vector<std::string>&, const PlayOptions&,
                                              const std::vector<OrvantPosition>&);
template chess::Position playGame<ChessRules>(chess::Position, const SearchSettings&,
                                              const SearchResources&, std::int32_t,
                                              const std::vector<std::string>&, const PlayOptions&,
                                              const std::vector<chess::Position>&);

namespace {

// WHITE moves on the odd turns of the default rules, also after a turn given up.
std::int32_t sideToMoveAfter(std::size_t turns) {
    return turns % 2 == 0 ? WHITE : BLACK;
}

}  // namespace

void playGame(Board& board, const SearchSettings& settings, const SearchResources& resources,
              std::int32_t turnsPlayed, const PlayOptions& play,
              const std::vector<Board>& turnStarts) {
    std::vector<OrvantPosition> starts;
    for (const Board& start : turnStarts) {
        starts.push_back(OrvantPosition{start, sideToMoveAfter(starts.size())});
    }
    const OrvantPosition position{board, sideToMoveAfter(static_cast<std::size_t>(turnsPlayed))};
    board =
        playGame<OrvantRules>(position, settings, resources, turnsPlayed, {}, play, starts).board;
}
