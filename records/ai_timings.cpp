/*
 * Turns the timings of a game log into a tagged text and stores it as a file. One pass over the
 * log prints each timing and adds it to its side's sums, from which the two result lines are then
 * made. Saving clears leftovers first, builds the whole text in memory, writes it in one call and
 * reports the outcome on the console.
 */
#include "records/ai_timings.h"

#include <sstream>

#include "common/printable_name.h"
#include "records/record_format.h"
#include "records/text_file.h"
#include "rules/board.h"
#include "rules/names.h"

namespace {

using record_format::UNIT;

// Wide enough that no game's sums can overflow.
struct SideTotals {
    // Counts the side's timings, not its turns in the move history.
    std::int64_t moves = 0;
    std::int64_t seconds = 0;
    std::int64_t nodes = 0;
};

// A quotient of two integers held in single precision, or -1 for a zero divisor. Long double
// holds the 64-bit total exactly before the division.
float averageOf(std::int64_t total, std::int64_t divisor) {
    if (divisor == 0) {
        return -1.0f;
    }
    return static_cast<float>(static_cast<long double>(total) / static_cast<long double>(divisor));
}

void writeResultLine(std::ostream& out, const char* side, const SideTotals& totals) {
    // Timings of 3 and 4 seconds give a total of 7 and an average of 3.5; a side without timings
    // shows 0 and -1.
    out << UNIT << UNIT << side << ":"
        << "Total Seek Time: " << totals.seconds
        << " Avg Seek Time Per Move: " << averageOf(totals.seconds, totals.moves)
        << " Avg Seek Time per Node : " << averageOf(totals.seconds, totals.nodes) << "\n";
}

}  // namespace

std::string aiTimingsText(const GameLog& log) {
    std::ostringstream out;
    out << "<aitimings>\n" << UNIT << "<aitimes>\n";
    SideTotals black;
    SideTotals white;
    for (const AITiming& timing : log.timings) {
        out << UNIT << UNIT;
        printAITiming(out, timing.recordNumber, timing.brainKind, timing.depth, timing.faction,
                      timing.seconds, timing.nodes, timing.elo, timing.seed);
        // A timing of neither side keeps its line in the list but enters no totals.
        SideTotals* side = timing.faction == BLACK   ? &black
                           : timing.faction == WHITE ? &white
                                                     : nullptr;
        if (side != nullptr) {
            ++side->moves;
            side->seconds += timing.seconds;
            side->nodes += timing.nodes;
        }
    }
    out << UNIT << "</aitimes>\n" << UNIT << "<aitimeresults>\n";
    writeResultLine(out, sideName(BLACK), black);
    writeResultLine(out, sideName(WHITE), white);
    out << UNIT << "</aitimeresults>\n"
        << "</aitimings>\n";
    return out.str();
}

void saveAITimings(const GameLog& log, std::ostream& console) {
    // As a std::string, the name is compared by its characters in the lambda, not by pointer.
    const std::string fileName = log.aiTimingsFileName;
    removeStaleLeftovers(
        log.aiTimingsFolder, [&fileName](const std::string& name) { return name == fileName; },
        false, log.resumedFrom);
    // Nothing is put between the two parts, so the folder must bring its own trailing separator.
    const std::string path = std::string(log.aiTimingsFolder) + log.aiTimingsFileName;
    int error = 0;
    if (writeTextFile(path, aiTimingsText(log), false, error)) {
        console << "AI Timings saved into:" << printableName(path) << std::endl;
    } else {
        console << "The AI timings could not be saved into " << printableName(path) << ": "
                << errorText(error) << std::endl;
    }
}
