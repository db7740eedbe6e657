/*
 * Turns algebraic notation into one legal move. readSan parses the text, sends castling to
 * readCastling, and turns down promotion and capture mistakes with their own messages before
 * chooseSanMove gets the request with the legal moves and the candidates. On failure the caller's
 * move stays untouched, as it is assigned only at the end.
 */
#include "rules/chess/san.h"

#include <vector>

#include "rules/chess/generation.h"
#include "rules/chess/legality.h"
#include "rules/san.h"

namespace chess {

namespace {

std::vector<SanCandidate> asCandidates(const std::vector<ChessMove>& moves) {
    std::vector<SanCandidate> candidates;
    for (const ChessMove& move : moves) {
        candidates.push_back({move.move, move.promotion});
    }
    return candidates;
}

// Castling is the king's two-square step from its own square, which the candidates hold while
// the right is kept and the way is clear.
bool readCastling(const SanRequest& asked, const Position& position, ChessMove& move,
                  std::string& why) {
    const bool kingSide = asked.form == SanRequest::KING_SIDE_CASTLING;
    const int rank = position.sideToMove == WHITE ? 1 : 8;
    // The king goes from file 5 to 7 or from 5 to 3; promotion is EMPTY because the comparison
    // with the candidates includes it.
    const ChessMove castling{Move{5, rank, kingSide ? 7 : 3, rank}, EMPTY};
    const char* const side = kingSide ? "king side" : "queen side";
    std::vector<ChessMove> candidates;
    generateCandidates(position, candidates);
    bool candidate = false;
    for (const ChessMove& other : candidates) {
        candidate = candidate || other == castling;
    }
    // Comes before isLegal, which looks at neither the castling rights nor the squares between
    // king and rook.
    if (!candidate) {
        why = std::string("you cannot castle ") + side +
              ": the king or that rook has moved, or a piece stands between them";
        return false;
    }
    if (!isLegal(position, castling)) {
        why = std::string("you cannot castle ") + side +
              " now: your king is in check or would cross or land on an attacked square";
        return false;
    }
    move = castling;
    return true;
}

}  // namespace

bool readSan(const std::string& text, const Position& position, ChessMove& move, std::string& why) {
    SanRequest asked;
    if (!parseSan(text, asked, why)) {
        return false;
    }
    if (asked.form != SanRequest::PIECE_MOVE) {
        return readCastling(asked, position, move, why);
    }
    const Board& board = position.board;
    const int side = position.sideToMove;
    const int lastRank = side == WHITE ? 8 : 1;
    if (asked.promotion != EMPTY && (asked.kind != PAWN || asked.toY != lastRank)) {
        why = "only a pawn reaching the last rank becomes another piece";
        return false;
    }
    // Without a kind the text would fit four candidates, which share both squares and differ only
    // in promotion.
    if (asked.kind == PAWN && asked.toY == lastRank && asked.promotion == EMPTY) {
        // Cuts trailing check and mate marks, so "e8+" is answered with "e8=Q".
        const std::size_t marks = text.find_last_not_of("+#");
        why = "say what the pawn becomes, as " + text.substr(0, marks + 1) + "=Q";
        return false;
    }
    // The en passant square is empty, so the capture test below would otherwise refuse a pawn's
    // capture there.
    const bool enPassant = asked.kind == PAWN && position.enPassant != NO_SQUARE &&
                           position.enPassant == squareIndex(asked.toX, asked.toY);
    if (asked.takes && !enPassant &&
        squareAt(board, asked.toX, asked.toY).faction != opponentOf(side)) {
        why = nothingToTake(asked.toX, asked.toY);
        return false;
    }
    std::vector<ChessMove> candidates;
    generateCandidates(position, candidates);
    SanCandidate chosen;
    // The legal moves go first and the candidates second; both lists have the same type, so a
    // swapped call would still compile.
    if (!chooseSanMove(asked, board, side, asCandidates(legalMoves(position)),
                       asCandidates(candidates), chosen, why)) {
        return false;
    }
    move = {chosen.move, chosen.promotion};
    return true;
}

}  // namespace chess
