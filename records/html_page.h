#pragma once

#include <string>
#include <vector>

#include "records/replay.h"

// Writes a replayed game as one self-contained HTML page to step through: the board as SVG
// with the last move marked, the move list (standard algebraic notation where it can say the
// move, the game's own squares otherwise, with a note for a given-up turn, a pawn that reaches
// the last rank and a king taken), the position's FEN, and a chart of the material balance.
// Style, drawing and script are inline and nothing is fetched; without script the page still
// shows the starting position and the move list.
struct HtmlPage {
    explicit HtmlPage(const std::string& fileName);

    // Adds the turn replayed from `before` to `after`; `played` says whether the rules took it.
    void addTurn(const ReplayPosition& before, const RecordedTurn& turn, bool played,
                 const ReplayPosition& after);

    // The whole page, with how the game ends as far as `final` shows it.
    std::string text(const ReplayPosition& final) const;

    // One shown position: the start, then the position after each turn.
    struct Shown {
        std::string fen;
        std::string placement;
        int sideToMove = WHITE;
        std::string from;  // the last move's squares, empty where there is none on the board
        std::string to;
        int balance = 0;  // WHITE's material minus BLACK's
    };
    struct Entry {
        int number = 0;
        int side = WHITE;
        std::string notation;
        std::string note;
    };

    std::string fileName;
    std::vector<Shown> shown;
    std::vector<Entry> entries;
};
