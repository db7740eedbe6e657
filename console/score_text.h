#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>

// A score as the modern screen says it, from the human's side: `forHuman` in pawns of
// `perPawn` units, "+1.00" or "-0.35".
inline std::string pawnsText(std::int32_t forHuman, std::int32_t perPawn) {
    const std::int32_t hundredths = std::abs(forHuman) % perPawn * 100 / perPawn;
    return std::string(forHuman < 0 ? "-" : "+") + std::to_string(std::abs(forHuman) / perPawn) +
           (hundredths < 10 ? ".0" : ".") + std::to_string(hundredths);
}

// A mate, "mate in 2" when the human mates, "mated in 2" when the computer does; without the
// moves when they are not known (0).
inline std::string mateText(bool computerMates, int moves) {
    std::string said = computerMates ? "mated" : "mate";
    return moves > 0 ? said + " in " + std::to_string(moves) : said;
}
