// libFuzzer target: the replay tool's whole path on arbitrary bytes as a saved game: the
// reader, the replay, FEN, and the tool's PGN and HTML outputs. Whatever the reader takes must
// come out of the writer as a file that reads back to the same turns and replays to the same
// positions.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "records/game_log.h"
#include "records/record_format.h"
#include "records/replay.h"
#include "records/saved_game.h"
#include "records/saved_game_reader.h"
#include "tools/replay/html_output.h"
#include "tools/replay/pgn_output.h"
#include "tools/replay/replay_output.h"

namespace {

std::filesystem::path scratch;

void removeScratch() {
    std::error_code ignored;
    std::filesystem::remove_all(scratch, ignored);
}

// abort skips the exit handlers, so the scratch folder goes first; libFuzzer keeps the input.
[[noreturn]] void finding(const std::string& what) {
    std::fprintf(stderr, "finding: %s\n", what.c_str());
    removeScratch();
    std::abort();
}

void writeBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// What one replay gives: the turns, the FEN after each, the PGN and (of a whole game) the page,
// from the tool's own outputs.
struct Replayed : ReplayOutput {
    explicit Replayed(const std::string& fileName)
        : pgnOut(pgnOutput(fileName, pgnText)), pageOut(htmlOutput(fileName, pageText)) {}

    void start(const ShownPosition& start, int humanSide) override {
        for (ReplayOutput* output : {pgnOut.get(), pageOut.get()}) {
            output->givenStart = givenStart;
            output->clock = clock;
            output->start(start, humanSide);
        }
        side = humanSide;
        startFen = givenStart ? start.fen : "";
    }

    void turn(const ReplayedTurn& turn) override {
        turns.push_back(turn.recorded);
        fens.push_back(turn.after.fen);
        pgnOut->turn(turn);
        pageOut->turn(turn);
    }

    void finish(const ReplayedEnd& end) override {
        chessRules = end.endsAsChess;
        timeUp = end.timeUp;
        pgnOut->finish(end);
        pageOut->finish(end);
    }

    std::ostringstream pgnText;
    std::ostringstream pageText;
    std::unique_ptr<ReplayOutput> pgnOut;
    std::unique_ptr<ReplayOutput> pageOut;
    bool whole = false;
    // How the game was played, as the file said: the human's side, its start position (empty
    // for the initial one) and whether under the rules of chess.
    int side = WHITE;
    std::string startFen;
    bool chessRules = false;
    int timeUp = NO_FACTION;
    std::vector<RecordedTurn> turns;
    std::vector<std::string> fens;
    std::string pgn;
    std::string page;
    ReadFault fault;
};

void replayFile(const std::filesystem::path& path, Replayed& replayed) {
    replayed.whole = replayInto(path.string(), replayed, replayed.fault);
    replayed.pgn = replayed.pgnText.str();
    replayed.page = replayed.pageText.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        const std::filesystem::path base = std::filesystem::exists("/dev/shm")
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        scratch = base / ("orvant-fuzz-replay-" + std::to_string(getpid()));
        std::filesystem::create_directories(scratch);
        std::atexit(removeScratch);
        return true;
    }();
    (void)ready;
    const std::filesystem::path input = scratch / "ORVANT_moveset_2026-12-22__14-05_0056.xml";
    writeBytes(input, std::string(reinterpret_cast<const char*>(data), size));
    Replayed first(input.filename().string());
    replayFile(input, first);
    if (!first.whole) {
        if (first.fault.what.empty() || faultText(input.string(), first.fault).size() > 400) {
            finding("a refused file without a short message");
        }
        return 0;
    }
    GameLog log;
    log.humanSide = first.side;
    log.startFen = first.startFen;
    log.chessRules = first.chessRules;
    log.clock = first.clock;
    log.timeUp = first.timeUp;
    // The outputs need not know the turn draws are declared from; the reader says it.
    log.drawsFrom = readSavedGame(input.string()).setting.drawsFrom;
    for (const RecordedTurn& turn : first.turns) {
        recordMove(log, turn.fromX, turn.fromY, turn.toX, turn.toY,
                   record_format::pieceValueNamed(turn.piece),
                   record_format::factionNamed(turn.faction),
                   turn.promotion.empty() ? EMPTY : record_format::pieceValueNamed(turn.promotion));
        log.moves.back().clockLeftMs = turn.clockLeftMs;
    }
    const std::filesystem::path rewritten = scratch / "rewritten.xml";
    writeBytes(rewritten, savedGameText(log));
    Replayed second(rewritten.filename().string());
    replayFile(rewritten, second);
    if (!second.whole || second.fens != first.fens || second.turns.size() != first.turns.size() ||
        second.clock != first.clock || second.timeUp != first.timeUp) {
        finding("a file the reader takes does not survive the writer");
    }
    for (std::size_t k = 0; k < first.turns.size(); ++k) {
        if (first.turns[k].coordinates != second.turns[k].coordinates ||
            first.turns[k].piece != second.turns[k].piece ||
            first.turns[k].faction != second.turns[k].faction ||
            first.turns[k].clockLeftMs != second.turns[k].clockLeftMs) {
            finding("a turn the reader takes is written otherwise");
        }
    }
    if (first.pgn.find("[Result \"") == std::string::npos) {
        finding("the PGN has no result");
    }
    // Only the page's own two scripts end; recorded text never closes one.
    std::size_t scripts = 0;
    for (std::size_t at = first.page.find("</script>"); at != std::string::npos;
         at = first.page.find("</script>", at + 1)) {
        ++scripts;
    }
    if (scripts != 2 || first.page.find("</html>\n") == std::string::npos) {
        finding("the page is not whole, or recorded text ends one of its scripts");
    }
    return 0;
}
