#include "rules/validation.h"

#include "rules/movegen.h"

bool tryMove(int fromX, int fromY, Board& board, int toX, int toY, int faction, std::ostream& out) {
    Square& from = squareAt(board, fromX, fromY);
    Square& to = squareAt(board, toX, toY);
    if (from.faction != faction || to.faction == faction) {
        return false;
    }
    {
        MoveSet pieceMoves;
        generatePieceMoves(board, fromX, fromY, pieceMoves);
        if (!containsMove(pieceMoves, fromX, fromY, toX, toY)) {
            out << "Move doesnt exist in moveset" << std::endl;
            return false;
        }
    }
    if (exposesKing(fromX, fromY, board, toX, toY, faction)) {
        return false;
    }
    to.value = from.value;
    to.faction = from.faction;
    from.value = EMPTY;
    from.faction = NO_FACTION;
    return true;
}

bool exposesKing(int fromX, int fromY, Board& board, int toX, int toY, int faction) {
    Board position(board);
    const Square& from = squareAt(board, fromX, fromY);
    Square& to = squareAt(position, toX, toY);
    to.value = from.value;
    to.faction = from.faction;
    Square& left = squareAt(position, fromX, fromY);
    left.value = EMPTY;
    left.faction = NO_FACTION;
    return isKingAttacked(board, faction, position);
}

bool isKingAttacked(Board& board, int faction, const Board& position) {
    const int opponent = opponentOf(faction);
    if (opponent == NO_FACTION) {
        return false;
    }
    // Each opponent piece's moves are tested as soon as they are generated, and the scan
    // stops at the first piece that reaches the king: one refusal however many attack it.
    MoveSet attacks;
    for (int index = 0; index < BOARD_SQUARES; ++index) {
        if (position.squares[index].faction != opponent) {
            continue;
        }
        clearMoves(attacks);
        generatePieceMoves(position, index % 8 + 1, index / 8 + 1, attacks);
        if (hitsKing(attacks, faction, position)) {
            ++board.checkRefusals;
            return true;
        }
    }
    return false;
}

bool hitsKing(const MoveSet& moves, int faction, const Board& position) {
    for (const Move& move : moves.moves) {
        const Square& target = squareAt(position, move.toX, move.toY);
        if (target.faction == faction && target.value == KING) {
            return true;
        }
    }
    return false;
}
