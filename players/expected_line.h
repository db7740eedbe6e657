#pragma once

#include <string>
#include <vector>

#include "rules/pieces.h"
#include "rules/sets/chess_rules.h"
#include "rules/sets/orvant_rules.h"

// "Expected: E7 to E5, G1 to F3, B7 to B8=Q", the line the computer expects, shown after its
// move; a promotion carries the new piece's letter.
template <typename Rules>
std::string expectedLineText(const std::vector<typename Rules::Move>& line) {
    std::string text = "Expected:";
    const char* separator = " ";
    for (const typename Rules::Move& played : line) {
        const Move& move = Rules::squares(played);
        text += separator;
        text += std::string(1, fileLetter(move.fromX)) + std::to_string(move.fromY) + " to " +
                fileLetter(move.toX) + std::to_string(move.toY);
        if (Rules::promotionOf(played) != EMPTY) {
            text += std::string("=") + pieceKindOf(Rules::promotionOf(played))->letter;
        }
        separator = ", ";
    }
    return text;
}
