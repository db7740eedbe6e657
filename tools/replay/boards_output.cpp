#include "tools/replay/boards_output.h"

#include "console/screen.h"
#include "rules/names.h"

namespace {

struct BoardsOutput : ReplayOutput {
    explicit BoardsOutput(std::ostream& stream) : out(stream) {}

    void start(const ReplayPosition& start) override {
        out << "Start" << std::endl;
        drawBoard(start.board);
    }

    void turn(const ReplayedTurn& turn) override {
        const RecordedTurn& recorded = turn.recorded;
        out << "Turn " << recorded.moveIndex << ": " << sideName(turn.before.sideToMove) << " ";
        if (turn.played) {
            out << recorded.coordinates << " " << recorded.piece << std::endl;
        } else {
            out << "gave up the turn with " << recorded.coordinates << std::endl;
        }
        drawBoard(turn.after.board);
    }

    void finish(const ReplayPosition& final, bool) override {
        out << "Final position: " << fenOf(final) << std::endl;
    }

    std::ostream& out;
};

}  // namespace

std::unique_ptr<ReplayOutput> boardsOutput(const std::string&, std::ostream& out) {
    return std::make_unique<BoardsOutput>(out);
}
