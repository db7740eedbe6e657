#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "tests/run_program.h"

// Found by the build, which requires it where it can run (not on Windows).
inline bool havePgnExtract() {
    return !std::string(ORVANT_PGN_EXTRACT).empty();
}

// The moves pgn-extract reads from `pgn`, in coordinate notation ("e1g1", "b7a8q"), with the
// result it keeps after them; "" after a failure when it could not read every move.
inline std::string movesByPgnExtract(const std::string& pgn) {
    const ScratchFolder folder("chess-pgn-extract");
    writeFile(folder / "game.pgn", pgn);
    const ProgramRun run = runProgram(folder, ORVANT_PGN_EXTRACT, {"-Wuci", "game.pgn"}, "");
    if (run.err.find("1 game matched out of 1.") == std::string::npos) {
        ADD_FAILURE() << "pgn-extract did not read it:\n" << run.err << pgn;
        return "";
    }
    const std::size_t body = run.out.find("\n\n");
    std::string moves = run.out.substr(body + 2);
    moves = moves.substr(0, moves.find("\n\n"));
    std::replace(moves.begin(), moves.end(), '\n', ' ');
    // It writes a promotion's piece as a capital.
    std::transform(moves.begin(), moves.end(), moves.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return moves;
}
