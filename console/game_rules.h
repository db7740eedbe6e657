#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "console/extra_entry.h"
#include "players/engine.h"
#include "players/player.h"
#include "players/strong/strong_brain.h"
#include "players/time_allocation.h"
#include "records/game_log.h"
#include "rules/board.h"
#include "rules/pieces.h"
#include "rules/sets/chess_rules.h"
#include "rules/sets/orvant_rules.h"

// What the console game does differently under each rule set, stated once per rule set; the
// game loop (game_loop.cpp) is written once over these members, and nothing below the choice
// of the rules asks which ones are in play.
template <typename Rules>
struct GameRules;

template <typename Rules>
struct Game;

// How a game ends after a move: `line` says how ("Checkmate", "Draw by stalemate", or nothing
// when the winner line says it all), `winner` is the side that won (NO_FACTION for a draw).
struct GameEnding {
    bool over = false;
    std::string line;
    std::int32_t winner = NO_FACTION;
};

// The game's own rules: a turn may be given up, the game ends when a king is gone.
template <>
struct GameRules<OrvantRules> {
    using Position = OrvantRules::Position;
    using Move = OrvantRules::Move;
    // The computer with its Brain, which thinks through AIPlayer::think.
    using Computer = AIPlayer;

    // The lines ? prints.
    static const std::vector<std::string> KEYS;
    // "l" gives up the turn, and from then on every refused entry gives up the turn too: these
    // rules let a turn pass without a move.
    static constexpr bool GIVES_UP_TURNS = OrvantRules::GIVES_UP_REFUSED_TURNS;
    // Said when "l" cannot give up a turn: never here.
    static constexpr const char* NO_GIVING_UP = "";
    // An entry that ends the game (x, the end of input, a stop, the computer without a move)
    // is refused as any other: "INVALID MOVE" and the board once more.
    static constexpr bool BOARD_AFTER_LAST_ENTRY = true;
    // The move that takes a king ends the game before it goes into the log.
    static constexpr bool RECORDS_ENDING_MOVE = false;
    // The saved game is of the default rules.
    static constexpr bool SAVED_AS_CHESS = false;

    // Makes the computer ready for the game: its side, level, resources and progress display.
    static void setUp(Game<OrvantRules>& game);
    // Tells the computer its clock before it thinks on a move in a game with clocks: it thinks
    // by deepening for the time moveSeconds gives.
    static void tellClock(Computer& computer, const ClockView& clock) {
        computer.thinkSeconds = moveSeconds(clock);
    }
    static Player& playerOf(Computer& computer) { return computer; }
    static Engine<OrvantRules>& engineOf(Computer& computer) { return computer.brain.engine; }
    // The score of the computer's last think, for its side, as its second thinking line said it.
    static std::int32_t lastScore(const Game<OrvantRules>& game);
    // The piece the computer's last move makes of a pawn; none in these rules.
    static int promotionChosen(const Computer&) { return EMPTY; }
    // The line the computer's last think expects, when it was asked for.
    static const std::vector<Move>& expectedLine(const Computer& computer) {
        return computer.expectedLine;
    }
    // The minimax brain's score is material, which the modern screen says in pawns itself.
    static std::string ownScoreText(const Computer&) { return std::string(); }

    // Lists the moves of the piece on (x, y).
    static void showPossibleMoves(const Position& position, int x, int y);
    // A whole move typed as two squares (with a promotion letter, which these rules refuse).
    static ExtraEntry readCoordinates(const std::string& text, const ::Move& squares,
                                      char promotion, const Position& position, Move& move,
                                      std::ostream& out);
    // True when the squares make a legal move of the side to move, which is not played; else
    // false after what the rules say of it, a king-exposing try counted on the board.
    static bool acceptsEntry(Position& position, const ::Move& squares, std::ostream& out);
    // Whether the move makes a pawn another piece, to be asked for: never here.
    static bool promotes(const Position&, const ::Move&) { return false; }
    // Never asked, as nothing promotes.
    static int askPromotion();
    static Move moveOf(const ::Move& squares, int) { return squares; }
    // Remembers `before` for repetitions: these rules count none.
    static void noteRepetition(std::vector<std::string>&, const Position&) {}
    // Said after every move: nothing here.
    static std::string afterMoveLine(const Position&) { return std::string(); }
    // A king gone ends the game.
    static GameEnding endingOf(const Position& after, const std::vector<std::string>& earlier);
    // A position given to the game is played on whatever it holds.
    static std::string endingAtStart(const Position&, const std::vector<std::string>&) {
        return std::string();
    }
    // The side that wins when `refuser` has had one refusal too many: the side whose king
    // stands, BLACK when both do.
    static std::int32_t winnerOnRefusalLimit(const Position& position, std::int32_t refuser);
    // The move list's text of a recorded turn, "E2-E4" ("--" for a turn given up), and of the
    // turns of a log (from any start).
    static std::string listedText(const Position& before, const MoveRecord& record);
    static std::vector<std::string> listedTexts(const std::vector<MoveRecord>& moves,
                                                const Position& start = Position{});
    // The modern screen's note after the side to move: none.
    static std::string statusNote(const Position&) { return std::string(); }
    // A move as the hint and the take-back line name it, by its squares: "B1 to C3".
    static std::string moveText(const Position& before, const Move& move);
    // The line the computer expects from `before`, its move first: "Expected: E7 to E5, G1 to
    // F3".
    static std::string expectedText(const Position& before, const std::vector<Move>& line);
    // The modern screen's "last:" names the move by its squares, not as the move list does.
    static constexpr bool LAST_AS_LISTED = false;
    // No king's move is castling.
    static constexpr bool CASTLES = false;
};

// The computer under the rules of chess: a player that searches on the game's chess engine.
struct ChessComputer {
    Player player;
    Engine<ChessRules> engine;
    // What the last think chose a pawn to become, and the line it expects when asked for.
    int promotion = EMPTY;
    std::vector<chess::ChessMove> expectedLine;
    // The score of the last think, for the computer's side.
    std::int32_t score = 0;
    // The time of the next think, 0 for a think to the full depth: the settings' time, or its
    // clock's share in a game with clocks.
    double thinkSeconds = 0;
    // The strong brain, when the game plays with it (--brain strong), made by setUp; its last
    // score in centipawns for the computer's side, or the mate it found.
    std::unique_ptr<strong::StrongBrain> strongBrain;
    int strongScore = 0;
    // The computer's clock before its move, in a game with clocks.
    ClockView clock;
    bool onClock = false;

    // Made as the AIPlayer is, from the depth and breadth; its think reads them from the game's
    // settings instead.
    ChessComputer(std::int32_t, std::int32_t) {
        player.isAI = 1;
        player.id = 2;
    }
};

// The rules of chess: no turn given up, a promotion asked for, check said, and the endings of
// chess.
template <>
struct GameRules<ChessRules> {
    using Position = ChessRules::Position;
    using Move = ChessRules::Move;
    using Computer = ChessComputer;

    static const std::vector<std::string> KEYS;
    static constexpr bool GIVES_UP_TURNS = ChessRules::GIVES_UP_REFUSED_TURNS;
    static constexpr const char* NO_GIVING_UP = "A turn cannot be given up in standard chess";
    // An entry that ends the game ends it at once.
    static constexpr bool BOARD_AFTER_LAST_ENTRY = false;
    static constexpr bool RECORDS_ENDING_MOVE = true;
    static constexpr bool SAVED_AS_CHESS = true;

    // Makes the engine's cache and gives move entry the computer's think: the two thinking
    // lines, the progress on the first, the line expected when asked for and the AI timing.
    static void setUp(Game<ChessRules>& game);
    // The strong brain shares out its clock by its own reckoning.
    static void tellClock(Computer& computer, const ClockView& clock) {
        computer.thinkSeconds = moveSeconds(clock);
        computer.clock = clock;
        computer.onClock = true;
    }
    static Player& playerOf(Computer& computer) { return computer.player; }
    static Engine<ChessRules>& engineOf(Computer& computer) { return computer.engine; }
    static int promotionChosen(const Computer& computer) { return computer.promotion; }
    static std::int32_t lastScore(const Game<ChessRules>& game);
    static const std::vector<Move>& expectedLine(const Computer& computer) {
        return computer.expectedLine;
    }
    // The strong brain's score, from the human's side, in pawns ("+0.35") or as the mate it
    // found ("mate in 3" for the human, "mated in 3" against); "" for the minimax brain.
    static std::string ownScoreText(const Computer& computer);

    // Each pair of squares once: a promotion is four candidates but one entry.
    static void showPossibleMoves(const Position& position, int x, int y);
    // "e2e4", "e7e8q" (which then asks no question); a promotion letter where no pawn reaches
    // the last rank, or a move that leaves the king attacked, is refused with why.
    static ExtraEntry readCoordinates(const std::string& text, const ::Move& squares,
                                      char promotion, const Position& position, Move& move,
                                      std::ostream& out);
    static bool acceptsEntry(Position& position, const ::Move& squares, std::ostream& out);
    // A pawn reaching the last rank.
    static bool promotes(const Position& position, const ::Move& squares);
    // Asks "Promote to (Q, R, B, N): " until the answer is one: q, r, b or n in either case,
    // an empty line for a queen. EMPTY at the end of input.
    static int askPromotion();
    static Move moveOf(const ::Move& squares, int promotion) { return Move{squares, promotion}; }
    static void noteRepetition(std::vector<std::string>& earlier, const Position& before);
    // "WHITE is in check" after a move that gives check.
    static std::string afterMoveLine(const Position& after);
    // Checkmate, stalemate, threefold repetition, the fifty-move rule, insufficient material.
    static GameEnding endingOf(const Position& after, const std::vector<std::string>& earlier);
    // A position that has already ended (only a test starts from one) is said at once.
    static std::string endingAtStart(const Position& position,
                                     const std::vector<std::string>& earlier);
    // The refuser's opponent.
    static std::int32_t winnerOnRefusalLimit(const Position& position, std::int32_t refuser);
    // In SAN with its mark; a turn of a log that does not replay by these rules from `start` by
    // its squares.
    static std::string listedText(const Position& before, const MoveRecord& record);
    static std::vector<std::string> listedTexts(const std::vector<MoveRecord>& moves,
                                                const Position& start = chess::initialPosition());
    // A move in SAN with "+" after a check, "#" after mate.
    static std::string markedSan(const Position& before, const Move& move);
    // "WHITE is in check" while the side to move is.
    static std::string statusNote(const Position& position);
    // In SAN with its mark: "Nc3", "exd8=Q+".
    static std::string moveText(const Position& before, const Move& move) {
        return markedSan(before, move);
    }
    // In SAN, numbered as PGN numbers moves: "Expected: 12... e5 13. Nf3 Nc6".
    static std::string expectedText(const Position& before, const std::vector<Move>& line);
    // The modern screen's "last:" is the move list's SAN.
    static constexpr bool LAST_AS_LISTED = true;
    // A king's two-square move is castling.
    static constexpr bool CASTLES = true;
};
