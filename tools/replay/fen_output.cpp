/*
 * Writes the FEN reached by each turn, flushing line by line.
 */
#include "tools/replay/fen_output.h"

namespace {

struct FenOutput : ReplayOutput {
    explicit FenOutput(std::ostream& stream) : out(stream) {}

    void turn(const ReplayedTurn& turn) override { out << turn.after.fen << std::endl; }

    // Only a reference: the stream must outlive this object.
    std::ostream& out;
};

}  // namespace

std::unique_ptr<ReplayOutput> fenOutput(const std::string&, std::ostream& out) {
    return std::make_unique<FenOutput>(out);
}
