#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "rules/chess/position.h"
#include "rules/sets/rule_set.h"

// The rules of chess as a type, with the members OrvantRules has.
struct ChessRules {
    using Position = chess::Position;
    using Move = chess::ChessMove;
    static constexpr RuleSet RULE_SET = RuleSet::CHESS;
    // As --rules names it.
    static constexpr const char* NAME = "standard";
    // As the game's messages name them.
    static constexpr const char* DESCRIPTION = "the rules of chess";
    // No turn is given up: a move the rules refuse is a fault of the record.
    static constexpr bool GIVES_UP_REFUSED_TURNS = false;
    // A game ends as chess does, by mate or a draw the game declares, which only a whole record
    // reaches.
    static constexpr bool ENDS_AS_CHESS = true;

    static Position initialPosition();
    // The candidates of the side to move in the order the search examines them.
    static std::vector<Move> candidates(const Position& position);
    // True when the candidate leaves the mover's king unattacked and castles through no check.
    static bool isLegal(const Position& position, const Move& candidate);
    // The position after a legal move, with its rights, en passant square and clocks.
    static Position afterMove(const Position& position, const Move& move);
    static std::vector<Move> legalMoves(const Position& position);
    static bool isInCheck(const Position& position);
    // The number of legal move sequences of length `depth`.
    static std::uint64_t perft(const Position& position, int depth);

    static const ::Move& squares(const Move& move) { return move.move; }
    static bool isFound(const Move& move) { return isOnBoard(move.move.fromX, move.move.fromY); }
    // The kind a pawn becomes, EMPTY for none.
    static int promotionOf(const Move& move) { return move.promotion; }
    // A side without a legal move is mated when in check, and stalemated, a draw, when not.
    static constexpr bool HAS_STALEMATE = true;
    // Whether `side` could mate by some series of legal moves; a side whose opponent's time is
    // up wins only then, and the game is drawn otherwise.
    static bool hasMatingMaterial(const Position& position, std::int32_t side);
    // So a node is scored as mate or stalemate only where its side has no legal move at all:
    // where none of the candidates its allowance examines is legal, the search goes on through
    // the later ones, in order, to the first that is.
    static constexpr bool SEEKS_A_LEGAL_MOVE = true;
    // Plays the candidate when it is legal and returns true; otherwise leaves the position as it
    // was. These rules print nothing.
    static bool tryMove(Position& position, const Move& candidate, std::ostream& out);

    // All six fields of a FEN record, refusing what the rules cannot reach.
    static bool readFen(const std::string& text, Position& position, std::string& error);
    // The same for a position a game starts from: readFen refuses all that no game reaches.
    static bool readStartFen(const std::string& text, Position& position, std::string& error) {
        return readFen(text, position, error);
    }
    // The clocks the position holds, as its FEN record gave them.
    static void clocksOf(const Position& position, int& halfMoves, int& fullMoves) {
        halfMoves = position.halfMoveClock;
        fullMoves = position.fullMoveNumber;
    }
    // "e2e4", "e1g1", "e7e8q"; "0000" for the all-zero move.
    static std::string coordinateName(const Move& move);
    // The move in SAN, without a mark of check.
    static std::string sanOf(const Position& position, const Move& move);
    static bool readSan(const std::string& text, const Position& position, Move& move,
                        std::string& why);

    // The move of these squares, a pawn becoming `promotion` (EMPTY for none).
    static Move moveOf(const ::Move& squares, int promotion) { return Move{squares, promotion}; }
    // Plays a recorded turn: true for a legal move, promotion and all; otherwise false, the
    // position unchanged, with `why` saying what is wrong with the move.
    static bool playTurn(Position& position, const Move& move, std::string& why);
    // The six fields of a FEN record with these clocks, which a replay counts as the position
    // does.
    static std::string fenOf(const Position& position, int halfMoves, int fullMoves);
    // The pieces, side, rights and an en passant square that can be used: what repeats.
    static std::string repetitionKey(const Position& position);
    // The draw the game declares at `position` besides stalemate (threefold repetition over
    // `earlierKeys`, the fifty-move rule, insufficient material), as its line; else nullptr.
    static const char* drawByRule(const Position& position,
                                  const std::vector<std::string>& earlierKeys);
};
