#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "rules/moves.h"
#include "rules/orvant_position.h"
#include "rules/sets/rule_set.h"

// The game's own rules as a type, for code written once over both rule sets (the search's
// front ends, the game, the tools): what a position and a move are and what may be done with
// them. ChessRules has the same members; withRules picks one at the top of a program.
struct OrvantRules {
    using Position = OrvantPosition;
    using Move = ::Move;
    static constexpr RuleSet RULE_SET = RuleSet::ORVANT;
    // As --rules names it.
    static constexpr const char* NAME = "orvant";
    // As the game's messages name them.
    static constexpr const char* DESCRIPTION = "the default rules";
    // A turn whose move the rules refuse, or with a square off the board, is given up, and the
    // game goes on.
    static constexpr bool GIVES_UP_REFUSED_TURNS = true;
    // A game ends when a king is taken, which no record holds: a result in the terms of chess
    // only reads the last position a record reaches.
    static constexpr bool ENDS_AS_CHESS = false;

    static Position initialPosition();
    // The candidates of the side to move in the order the search examines them.
    static std::vector<Move> candidates(const Position& position);
    // True when the candidate leaves the mover's king unattacked.
    static bool isLegal(const Position& position, const Move& candidate);
    // The position after a legal move, the other side to move.
    static Position afterMove(const Position& position, const Move& move);
    static std::vector<Move> legalMoves(const Position& position);
    static bool isInCheck(const Position& position);
    // The number of legal move sequences of length `depth`.
    static std::uint64_t perft(const Position& position, int depth);

    // The move's two squares; a move is "found" when they are on the board, and a search that
    // finds no legal move reports the all-zero move.
    static const ::Move& squares(const Move& move) { return move; }
    static bool isFound(const Move& move) { return isOnBoard(move.fromX, move.fromY); }
    // The kind a pawn becomes; these rules have no promotion.
    static int promotionOf(const Move&) { return EMPTY; }
    // A side without a legal move has lost: there is no stalemate.
    static constexpr bool HAS_STALEMATE = false;
    // These rules have no draws: the side whose opponent's time is up wins with whatever it has.
    static bool hasMatingMaterial(const Position&, std::int32_t) { return true; }
    // A node none of whose examined candidates is legal has lost, legal moves after them or not.
    static constexpr bool SEEKS_A_LEGAL_MOVE = false;
    // Plays the candidate when it is legal and returns true; otherwise leaves the position as it
    // was, but for a refusal counted on its board, and prints what the rules print for it.
    static bool tryMove(Position& position, const Move& candidate, std::ostream& out);

    // The placement and side to move of a FEN record (later fields are ignored).
    static bool readFen(const std::string& text, Position& position, std::string& error);
    // The same for a position a game starts from, refusing one that no game reaches: a side
    // without exactly one king, the side not to move in check.
    static bool readStartFen(const std::string& text, Position& position, std::string& error);
    // The clocks a position starts with: these rules keep none, so a game counts from 0 and 1.
    static void clocksOf(const Position&, int& halfMoves, int& fullMoves) {
        halfMoves = 0;
        fullMoves = 1;
    }
    // "e2e4"; "0000" for the all-zero move.
    static std::string coordinateName(const Move& move);
    // The move in SAN, without a mark of check.
    static std::string sanOf(const Position& position, const Move& move);
    static bool readSan(const std::string& text, const Position& position, Move& move,
                        std::string& why);

    // The move of these squares; these rules promote no pawn, so `promotion` is always EMPTY.
    static Move moveOf(const ::Move& squares, int promotion);
    // Plays a recorded turn as the game does: the move through tryMove for the side to move,
    // or, refused or off the board, the turn given up (false, `why` left empty); either way the
    // other side moves next.
    static bool playTurn(Position& position, const Move& move, std::string& why);
    // The six fields of a FEN record, with the clocks these rules do not keep; castling and en
    // passant are "-", as these rules have neither.
    static std::string fenOf(const Position& position, int halfMoves, int fullMoves);
    // The pieces and the side to move: all that makes two positions one here.
    static std::string repetitionKey(const Position& position);
    // These rules declare no draw but stalemate: always nullptr.
    static const char* drawByRule(const Position& position,
                                  const std::vector<std::string>& earlierKeys);
};
