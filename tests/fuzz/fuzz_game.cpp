// libFuzzer target: the whole program, start to closing pause, on arbitrary bytes as standard
// input, with a shallow search. After each run the game must have ended and both records must
// be on disk exactly as the log says; the saved game must read back through the replay's XML
// reader with its moves numbered 1..n, and the timing totals must be those of the entries.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "console/game_state.h"
#include "console/program.h"
#include "records/ai_timings.h"
#include "records/game_log.h"
#include "records/saved_game.h"
#include "records/saved_game_reader.h"

namespace {

// Swallows the game's console output.
struct NullBuffer : std::streambuf {
    int overflow(int c) override { return traits_type::not_eof(c); }
};

// The records go into a scratch folder of the run's own, named by absolute paths, so that the
// working folder (where libFuzzer keeps its corpus by relative path) stays as it was; the
// folder goes when the run ends.
std::filesystem::path scratch;
std::string saveGamesFolder;
std::string aiTimingsFolder;

void removeScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(scratch, ignored);
}

void makeScratchFolder() {
    const std::filesystem::path base = std::filesystem::exists("/dev/shm")
                                           ? std::filesystem::path("/dev/shm")
                                           : std::filesystem::temp_directory_path();
    scratch = base / ("orvant-fuzz-game-" + std::to_string(getpid()));
    std::filesystem::remove_all(scratch);
    std::filesystem::create_directories(scratch / "SaveGames");
    std::filesystem::create_directories(scratch / "AITimings");
    saveGamesFolder = (scratch / "SaveGames").string() + "/";
    aiTimingsFolder = (scratch / "AITimings").string() + "/";
    std::atexit(removeScratchFolder);
}

// abort skips the exit handlers, so the scratch folder goes first; libFuzzer keeps the input.
[[noreturn]] void finding(const std::string& what) {
    std::fprintf(stderr, "finding: %s\n", what.c_str());
    removeScratchFolder();
    std::abort();
}

std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void checkRecords() {
    for (std::size_t k = 0; k < gameLog.moves.size(); ++k) {
        if (gameLog.moves[k].moveIndex != static_cast<std::int32_t>(k + 1)) {
            finding("move " + std::to_string(k + 1) + " is numbered otherwise");
        }
    }
    std::int64_t seconds[3] = {};
    for (std::size_t k = 0; k < gameLog.timings.size(); ++k) {
        const AITiming& timing = gameLog.timings[k];
        if (timing.recordNumber != static_cast<std::int32_t>(k + 1)) {
            finding("timing " + std::to_string(k + 1) + " is numbered otherwise");
        }
        if (timing.faction == WHITE || timing.faction == BLACK) {
            seconds[timing.faction] += timing.seconds;
        }
    }
    std::filesystem::path saved;
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(saveGamesFolder)) {
        saved = entry.path();
        ++files;
    }
    if (files != 1 || fileText(saved) != savedGameText(gameLog)) {
        finding("the saved game is missing, extra or not the log's moves");
    }
    std::vector<RecordedTurn> turns;
    ReadFault fault;
    if (!readSavedGame(saved.string(), turns, fault) || turns.size() != gameLog.moves.size()) {
        finding("the saved game does not read back as well-formed XML: " + fault.what);
    }
    std::filesystem::remove(saved);
    const std::string timings = fileText(aiTimingsFolder + "AITimings.txt");
    if (timings != aiTimingsText(gameLog)) {
        finding("the AI timing file is not the log's");
    }
    for (const int side : {BLACK, WHITE}) {
        const std::string total = std::string(side == BLACK ? "BLACK" : "WHITE") +
                                  ":Total Seek Time: " + std::to_string(seconds[side]) + " ";
        if (timings.find(total) == std::string::npos) {
            finding("a side's total is not the sum of its entries");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = (makeScratchFolder(), true);
    (void)ready;
    std::istringstream input(std::string(reinterpret_cast<const char*>(data), size));
    NullBuffer discard;
    std::streambuf* oldIn = std::cin.rdbuf(input.rdbuf());
    std::streambuf* oldOut = std::cout.rdbuf(&discard);
    gameLog = GameLog{};
    gameLog.saveGamesFolder = saveGamesFolder.c_str();
    gameLog.aiTimingsFolder = aiTimingsFolder.c_str();
    GameState = GAME_RUNNING;
    GameOptions options;
    options.settings = SearchSettings{1, 3};
    const int status = runProgram<OrvantRules>(options);
    std::cin.rdbuf(oldIn);
    std::cout.rdbuf(oldOut);
    std::cin.clear();
    std::cout.clear();
    if (status != 0) {
        finding("exit status " + std::to_string(status));
    }
    if (GameState != GAME_OVER) {
        finding("the game did not end");
    }
    checkRecords();
    return 0;
}
