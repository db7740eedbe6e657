/*
 * Finds piece kinds by value or letter, as pointers into the constant table.
 */
#include "rules/pieces.h"

const PieceKind* pieceKindOf(std::int32_t value) {
    const int number = kindNumberOf(value);
    // Kind numbers start at 1.
    return number != 0 ? &PIECE_KINDS[number - 1] : nullptr;
}

const PieceKind* pieceKindOfLetter(char letter) {
    for (const PieceKind& kind : PIECE_KINDS) {
        if (kind.letter == letter) {
            return &kind;
        }
    }
    return nullptr;
}
