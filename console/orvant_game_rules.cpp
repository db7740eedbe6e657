/*
 * Answers for OrvantRules what a Game leaves to its rules: preparing the computer, reading and
 * trying typed moves, finding the end and the winner, and writing moves as text. readCoordinates
 * turns away only a promotion letter and leaves legality to acceptsEntry, which tries the move
 * without playing it. Ending and winner both come from findWinner on the board alone, and the move
 * texts need only the squares, so several position and history parameters go unused.
 */
#include <algorithm>
#include <vector>

#include "console/extra_entry.h"
#include "console/game.h"
#include "console/game_rules.h"
#include "console/modern_screen.h"
#include "console/move_entry.h"
#include "players/expected_line.h"
#include "rules/movegen.h"
#include "rules/outcome.h"
#include "rules/validation.h"

const std::vector<std::string> GameRules<OrvantRules>::KEYS = {
    "e2: the square of the piece to move, then its destination at the next prompt",
    "e4: a pawn's move there, when the square holds none of your pieces",
    "e2e4 or Nf3 (exd5, Qxe7, Nbd2): a whole move on one line",
    "u: take back your last move and the computer's answer",
    "h: a hint, the move the computer would play in your place",
    "l: give up the turn; from then on every refused entry gives up the turn too",
    "x: end the game",
    "?: these keys",
};

void GameRules<OrvantRules>::setUp(Game<OrvantRules>& game) {
    AIPlayer& computer = game.computer;
    computer.brain.faction = computer.faction;
    computer.brain.resources = game.resources;
    computer.brain.prepareCache(computer.depth);
    computer.thinkSeconds = game.settings.thinkSeconds;
    computer.showLine = game.settings.showLine;
    // The callbacks below keep a reference to game.progress, so the game must stay at its place in
    // memory for as long as its computer can think.
    ThinkProgress& progress = game.progress;
    computer.brain.onRootProgress = [&progress](int done, int total) {
        progress.report(done, total);
    };
    computer.onDepth = [&progress](std::int32_t depth) { progress.startDepth(depth); };
}

std::int32_t GameRules<OrvantRules>::lastScore(const Game<OrvantRules>& game) {
    return game.computer.brain.lastScore;
}

// The leading :: reaches the free function; without it the name would find this member, which
// takes a Position.
void GameRules<OrvantRules>::showPossibleMoves(const Position& position, int x, int y) {
    ::showPossibleMoves(position.board, x, y);
}

// The move then goes to the rules as two typed squares would, which say why they refuse it.
ExtraEntry GameRules<OrvantRules>::readCoordinates(const std::string& text, const ::Move& squares,
                                                   char promotion, const Position&, Move& move,
                                                   std::ostream& out) {
    move = squares;
    // '\0' stands for no promotion letter. For "e7e8q" the message proposes the first four
    // characters, "e7e8".
    if (promotion != '\0') {
        out << text
            << ": there is no promotion in these rules: a pawn that reaches the last rank stays "
               "a pawn, so type "
            << text.substr(0, 4) << std::endl;
        return ExtraEntry::REFUSED;
    }
    return ExtraEntry::WHOLE_MOVE;
}

bool GameRules<OrvantRules>::acceptsEntry(Position& position, const ::Move& squares,
                                          std::ostream& out) {
    // Tried on a copy, so that the loop plays the move itself; the copy's count starts at 0,
    // and a king-exposing try it counted is counted on the board.
    Position tried = position;
    if (OrvantRules::tryMove(tried, squares, out)) {
        return true;
    }
    position.board.checkRefusals += tried.board.checkRefusals;
    return false;
}

// No pawn promotes under these rules, so nobody is asked and EMPTY stands for no piece.
int GameRules<OrvantRules>::askPromotion() {
    return EMPTY;
}

GameEnding GameRules<OrvantRules>::endingOf(const Position& after,
                                            const std::vector<std::string>&) {
    GameEnding ending;
    // findWinner returns true while the game goes on, hence the negation, and names the winner
    // through its second argument.
    ending.over = !findWinner(after.board, ending.winner);
    return ending;
}

std::int32_t GameRules<OrvantRules>::winnerOnRefusalLimit(const Position& position, std::int32_t) {
    // The result of findWinner is not needed here: NO_FACTION is what remains if it names no
    // winner.
    std::int32_t winner = NO_FACTION;
    findWinner(position.board, winner);
    return winner;
}

std::string GameRules<OrvantRules>::listedText(const Position&, const MoveRecord& record) {
    return listedMove(record);
}

// Gives one text per record, with "--" for a turn without a move, so an index into the list is
// also an index into the log.
std::vector<std::string> GameRules<OrvantRules>::listedTexts(const std::vector<MoveRecord>& moves,
                                                             const Position&) {
    std::vector<std::string> texts;
    for (const MoveRecord& record : moves) {
        texts.push_back(listedMove(record));
    }
    return texts;
}

std::string GameRules<OrvantRules>::moveText(const Position&, const Move& move) {
    return shownSquare(move.fromX, move.fromY) + " to " + shownSquare(move.toX, move.toY);
}

std::string GameRules<OrvantRules>::expectedText(const Position&, const std::vector<Move>& line) {
    return expectedLineText<OrvantRules>(line);
}
