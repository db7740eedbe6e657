#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <random>
#include <vector>

#include "common/brain_kind.h"
#include "console/extra_keys.h"
#include "console/game.h"
#include "console/game_rules.h"
#include "console/modern_screen.h"
#include "console/move_entry.h"
#include "console/score_text.h"
#include "console/screen/terminal.h"
#include "players/brain.h"
#include "players/expected_line.h"
#include "players/search_stop.h"
#include "players/strong/settings_limits.h"
#include "players/thinking_line.h"
#include "records/game_log.h"
#include "rules/chess/ending.h"
#include "rules/chess/generation.h"
#include "rules/chess/legality.h"
#include "rules/names.h"
#include "rules/san.h"

const std::vector<std::string> GameRules<ChessRules>::KEYS = {
    "e2: the square of the piece to move, then its destination at the next prompt",
    "e4: a pawn's move there, when the square holds none of your pieces",
    "e2e4 or Nf3 (exd5, Qxe7, Nbd2): a whole move on one line",
    "e1g1 or O-O, e1c1 or O-O-O: castling, as the king's move",
    "e7e8q or e8=Q (r, b, n for the others): a promotion, asked for no more",
    "u: take back your last move and the computer's answer",
    "h: a hint, the move the computer would play in your place",
    "x: end the game",
    "?: these keys",
};

namespace {

// The computer's choice into the player's fields, as the default game's computer leaves its
// own, and the piece a pawn becomes into the computer's.
void playInto(const chess::ChessMove& chosen, ChessComputer& computer, Player& player) {
    player.fromX = chosen.move.fromX;
    player.fromY = chosen.move.fromY;
    player.toX = chosen.move.toX;
    player.toY = chosen.move.toY;
    computer.promotion = chosen.promotion;
}

// The computer's think for the side to move, as the game shows it: the two thinking lines, the
// second with the depth reached (by deepening within the settings' time when they give one,
// else to their depth), the progress on the thinking line, the line expected when asked for,
// and the think in the AI timings, unless a stop cut it short. The move goes into the player's
// fields, as the default game's computer leaves its own.
void think(Game<ChessRules>& game, Player& player) {
    ChessComputer& computer = game.computer;
    const SearchListener<ChessRules> listener{
        [&game](int done, int total) { game.progress.report(done, total); },
        [&game](std::int32_t depth) { game.progress.startDepth(depth); }, nullptr};
    const std::int64_t start = std::time(nullptr);
    std::cout << THINKING_LINE << std::endl;
    const SearchSettings& settings = game.settings;
    const SearchLimits limits{settings.depth, settings.breadth, computer.thinkSeconds,
                              game.resources};
    const SearchResult<ChessRules> found = computer.engine.think(game.position, limits, listener);
    std::cout << thinkDoneLine(found.depth, std::time(nullptr) - start, found.score) << std::endl;
    if (stopSignalled()) {
        return;  // a think cut short ends the game: nothing to show or record
    }
    if (settings.showLine) {
        computer.expectedLine =
            computer.engine.expectedLine(game.position, limits, found.depth, found.bestMove);
        std::cout << GameRules<ChessRules>::expectedText(game.position, computer.expectedLine)
                  << std::endl;
    }
    const std::int64_t nodes = std::min<std::int64_t>(found.nodeCount, INT32_MAX);
    recordAITiming(gameLog, MINIMAX_BRAIN, found.depth, game.position.sideToMove,
                   std::time(nullptr) - start, static_cast<std::int32_t>(nodes));
    playInto(found.bestMove, computer, player);
    computer.score = found.score;
}

// The keys of the game's earlier positions, as the strong brain knows them, from the keys the
// game keeps for its repetitions (each a whole FEN), so that its search sees what the game has
// already repeated.
std::vector<std::uint64_t> strongHistoryOf(const Game<ChessRules>& game) {
    std::vector<std::uint64_t> keys;
    keys.reserve(game.earlier.size());
    for (const std::string& key : game.earlier) {
        chess::Position position;
        std::string error;
        if (ChessRules::readFen(key, position, error)) {
            keys.push_back(strong::positionKey(position));
        }
    }
    return keys;
}

// A game clock as the strong brain reads one, in seconds.
strong::Clock clockOf(const ClockView& clock) {
    constexpr double MILLISECONDS = 1000;
    return strong::Clock{static_cast<double>(clock.remainingMs) / MILLISECONDS,
                         static_cast<double>(clock.incrementMs) / MILLISECONDS, clock.movesToGo};
}

// The strong brain's move for the side to move, as `think` shows and records the minimax's:
// the two thinking lines, its depths on the progress line, its line when asked for and its AI
// timing with its strength and seed.
strong::StrongResult thinkStrong(Game<ChessRules>& game, strong::StrongLimits limits) {
    ChessComputer& computer = game.computer;
    // A stop signal ends its think as it ends the minimax's.
    limits.stopWhen = &search_stop::requested;
    const strong::StrongListener listener{
        [&game](const strong::DepthReport& report) { game.progress.startDepth(report.depth + 1); }};
    return computer.strongBrain->think(game.position, strongHistoryOf(game), limits, listener);
}

void thinkWithStrongBrain(Game<ChessRules>& game, Player& player) {
    ChessComputer& computer = game.computer;
    const std::int64_t start = std::time(nullptr);
    std::cout << THINKING_LINE << std::endl;
    strong::StrongLimits limits = strong::limitsOf(game.settings);
    if (computer.onClock) {
        limits.seconds = 0;
        limits.clock = clockOf(computer.clock);
    }
    const strong::StrongResult found = thinkStrong(game, limits);
    // The thinking line's score, as the minimax's says its own: for the computer's side.
    computer.strongScore = found.score;
    computer.score = strong::isMateScore(found.score)
                         ? (found.score > 0 ? evaluation::SCORE_HIGH : evaluation::SCORE_LOW)
                         : found.score;
    std::cout << thinkDoneLine(found.depth, std::time(nullptr) - start, found.score) << std::endl;
    if (stopSignalled()) {
        return;
    }
    computer.expectedLine = found.pv;
    if (game.settings.showLine) {
        std::cout << GameRules<ChessRules>::expectedText(game.position, found.pv) << std::endl;
    }
    const std::int64_t nodes = std::min<std::uint64_t>(found.nodes, INT32_MAX);
    recordAITiming(gameLog, STRONG_BRAIN, found.depth, game.position.sideToMove,
                   std::time(nullptr) - start, static_cast<std::int32_t>(nodes), game.settings.elo,
                   game.settings.seed);
    playInto(found.move, computer, player);
}

}  // namespace

void GameRules<ChessRules>::setUp(Game<ChessRules>& game) {
    SearchSettings& settings = game.settings;
    if (settings.brain == BrainChoice::STRONG) {
        if (!settings.seedGiven) {
            settings.seed = std::random_device{}();
        }
        game.computer.strongBrain = std::make_unique<strong::StrongBrain>(
            game.resources.threads, strong::tableMegabytesOf(game.resources));
        // It always deepens, so its progress names the depth.
        game.progress.showsDepth = true;
        game.entry.think = [&game](Player& player) { thinkWithStrongBrain(game, player); };
        game.entry.hintText = [&game] {
            strong::StrongLimits limits = strong::limitsOf(game.settings);
            if (game.clock.on()) {
                // as the computer would think on the human's clock, which runs meanwhile
                limits.seconds = 0;
                limits.clock = clockOf(game.clock.viewOf(game.human.faction));
            }
            const strong::StrongResult found = thinkStrong(game, limits);
            return found.depth == 0 ? std::string()
                                    : GameRules<ChessRules>::moveText(game.position, found.move);
        };
        return;
    }
    game.computer.engine.core.prepare(game.computer.player.faction, settings.breadth,
                                      game.resources, settings.depth);
    game.computer.thinkSeconds = settings.thinkSeconds;
    game.entry.think = [&game](Player& player) { think(game, player); };
}

std::string GameRules<ChessRules>::ownScoreText(const Computer& computer) {
    if (!computer.strongBrain) {
        return std::string();
    }
    const int score = computer.strongScore;
    if (strong::isMateScore(score)) {
        return mateText(score > 0, std::abs(strong::mateInMoves(score)));
    }
    constexpr int CENTIPAWNS = 100;
    return pawnsText(-score, CENTIPAWNS);
}

std::int32_t GameRules<ChessRules>::lastScore(const Game<ChessRules>& game) {
    return game.computer.score;
}

void GameRules<ChessRules>::showPossibleMoves(const Position& position, int x, int y) {
    std::vector<chess::ChessMove> candidates;
    chess::generateCandidates(position, candidates);
    std::vector<::Move> moves;
    for (const chess::ChessMove& candidate : candidates) {
        const ::Move& move = candidate.move;
        if (move.fromX == x && move.fromY == y && (moves.empty() || !(moves.back() == move))) {
            moves.push_back(move);
        }
    }
    printPossibleMoves(moves);
}

// Squares that make no candidate go to the game as two typed squares would, to be refused
// there.
ExtraEntry GameRules<ChessRules>::readCoordinates(const std::string& text, const ::Move& squares,
                                                  char promotion, const Position& position,
                                                  Move& move, std::ostream& out) {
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
    if (promotion != '\0' && squaresFit) {
        if (!promotes) {
            out << text << ": only a pawn reaching the last rank becomes another piece, so type "
                << text.substr(0, 4) << std::endl;
            return ExtraEntry::REFUSED;
        }
        move.promotion = pieceKindOfLetter(
                             static_cast<char>(std::toupper(static_cast<unsigned char>(promotion))))
                             ->value;
    }
    // The legality of a promotion does not depend on the piece it makes.
    const chess::ChessMove tried{move.move, promotes ? QUEEN : EMPTY};
    if (squaresFit && !chess::isLegal(position, tried)) {
        out << text << ": " << refusalReason<ChessRules>(position, move.move) << std::endl;
        return ExtraEntry::REFUSED;
    }
    return ExtraEntry::WHOLE_MOVE;
}

bool GameRules<ChessRules>::acceptsEntry(Position& position, const ::Move& squares,
                                         std::ostream& out) {
    Board& board = position.board;
    const int side = position.sideToMove;
    if (squareAt(board, squares.fromX, squares.fromY).faction != side ||
        squareAt(board, squares.toX, squares.toY).faction == side) {
        return false;
    }
    std::vector<chess::ChessMove> candidates;
    chess::generateCandidates(position, candidates);
    bool found = false;
    for (const chess::ChessMove& candidate : candidates) {
        found = found || candidate.move == squares;
    }
    if (!found) {
        out << "Move doesnt exist in moveset" << std::endl;
        return false;
    }
    if (!chess::isLegal(position, {squares, EMPTY})) {
        ++board.checkRefusals;
        return false;
    }
    return true;
}

bool GameRules<ChessRules>::promotes(const Position& position, const ::Move& squares) {
    const int lastRank = position.sideToMove == WHITE ? 8 : 1;
    return squareAt(position.board, squares.fromX, squares.fromY).value == PAWN &&
           squares.toY == lastRank;
}

int GameRules<ChessRules>::askPromotion() {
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

void GameRules<ChessRules>::noteRepetition(std::vector<std::string>& earlier,
                                           const Position& before) {
    earlier.push_back(chess::repetitionKey(before));
}

std::string GameRules<ChessRules>::afterMoveLine(const Position& after) {
    return statusNote(after);
}

GameEnding GameRules<ChessRules>::endingOf(const Position& after,
                                           const std::vector<std::string>& earlier) {
    const chess::Ending ending = chess::endingOf(after, earlier);
    GameEnding said;
    said.over = ending != chess::Ending::NONE;
    if (said.over) {
        said.line = chess::endingLine(ending);
    }
    if (ending == chess::Ending::CHECKMATE) {
        said.winner = opponentOf(after.sideToMove);
    }
    return said;
}

std::string GameRules<ChessRules>::endingAtStart(const Position& position,
                                                 const std::vector<std::string>& earlier) {
    const chess::Ending ending = chess::endingOf(position, earlier);
    return ending == chess::Ending::NONE ? std::string() : chess::endingLine(ending);
}

std::int32_t GameRules<ChessRules>::winnerOnRefusalLimit(const Position&, std::int32_t refuser) {
    return opponentOf(refuser);
}

std::string GameRules<ChessRules>::markedSan(const Position& before, const Move& move) {
    std::string san = writeSan(before.board, before.sideToMove, move.move, move.promotion);
    const Position after = chess::afterMove(before, move);
    if (chess::isInCheck(after.board, after.sideToMove)) {
        san += chess::legalMoves(after).empty() ? "#" : "+";
    }
    return san;
}

std::string GameRules<ChessRules>::listedText(const Position& before, const MoveRecord& record) {
    return markedSan(
        before, Move{::Move{record.fromX, record.fromY, record.toX, record.toY}, record.promotion});
}

std::vector<std::string> GameRules<ChessRules>::listedTexts(const std::vector<MoveRecord>& moves,
                                                            const Position& start) {
    // The saved turns are played again from the start, each legal as the resume checked it;
    // should one not be a legal move, the list names the rest by their squares.
    Position position = start;
    bool replaying = true;
    std::vector<std::string> texts;
    for (const MoveRecord& record : moves) {
        const Move move{::Move{record.fromX, record.fromY, record.toX, record.toY},
                        record.promotion};
        const std::vector<Move> legal = chess::legalMoves(position);
        replaying = replaying && std::find(legal.begin(), legal.end(), move) != legal.end();
        if (!replaying) {
            texts.push_back(listedMove(record));
            continue;
        }
        texts.push_back(markedSan(position, move));
        position = chess::afterMove(position, move);
    }
    return texts;
}

std::string GameRules<ChessRules>::statusNote(const Position& position) {
    const int side = position.sideToMove;
    return chess::isInCheck(position.board, side) ? std::string(sideName(side)) + " is in check"
                                                  : std::string();
}

std::string GameRules<ChessRules>::expectedText(const Position& before,
                                                const std::vector<Move>& line) {
    std::string text = "Expected:";
    Position position = before;
    bool first = true;
    for (const Move& move : line) {
        if (position.sideToMove == WHITE) {
            text += " " + std::to_string(position.fullMoveNumber) + ".";
        } else if (first) {
            text += " " + std::to_string(position.fullMoveNumber) + "...";
        }
        text += " " + markedSan(position, move);
        position = chess::afterMove(position, move);
        first = false;
    }
    return text;
}
