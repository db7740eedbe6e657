/*
 * Prints a replay as text and diagrams: start must come first, since it sets the side that every
 * later board is seen from.
 */
#include "tools/replay/boards_output.h"

#include <iostream>

#include "console/screen/screen.h"
#include "rules/names.h"

namespace {

struct BoardsOutput : ReplayOutput {
    void start(const ShownPosition& start, int) override {
        seeBoardsFrom(viewSide);
        std::cout << "Start" << std::endl;
        drawBoard(start.board);
    }

    void turn(const ReplayedTurn& turn) override {
        const RecordedTurn& recorded = turn.recorded;
        // The mover is the side to move before the turn, so it is read from `before`, while the
        // board drawn below is `after`.
        std::cout << "Turn " << recorded.moveIndex << ": " << sideName(turn.before.sideToMove)
                  << " ";
        if (turn.played) {
            std::cout << recorded.coordinates << " " << recorded.piece << std::endl;
        } else {
            std::cout << "gave up the turn with " << recorded.coordinates << std::endl;
        }
        drawBoard(turn.after.board);
    }

    // Written without looking at `end.whole`.
    void finish(const ReplayedEnd& end) override {
        std::cout << "Final position: " << end.final.fen << std::endl;
    }
};

}  // namespace

std::unique_ptr<ReplayOutput> boardsOutput(const std::string&, std::ostream&) {
    return std::make_unique<BoardsOutput>();
}
