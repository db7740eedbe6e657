// Whole games of the real programs with piped input, compared with reviewed transcripts in
// tests/golden. Only the clock figures and the timestamp are normalised. To refresh the
// transcripts after a deliberate change, run with ORVANT_UPDATE_GOLDEN=1 and review the diff.

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <regex>

#include "records/local_time.h"
#include "records/record_format.h"
#include "tests/golden_files.h"
#include "tests/run_program.h"

namespace {

std::string normalised(std::string text) {
    const std::pair<const char*, const char*> clockFigures[] = {
        {"done in -?[0-9]+ seconds", "done in # seconds"},
        {"Total Game Time: [^\n]*", "Total Game Time: #"},
        {"[0-9]{4}-[0-9]{2}-[0-9]{2}__[0-9]{2}-[0-9]{2}_[0-9]{4}", "TIMESTAMP"},
        {"with timing: [0-9]+", "with timing: #"},
        {"Total Seek Time: [0-9]+ Avg Seek Time Per Move: [^ ]+ Avg Seek Time per Node : [^\n]+",
         "Total Seek Time: # Avg Seek Time Per Move: # Avg Seek Time per Node : #"},
    };
    for (const auto& [pattern, replacement] : clockFigures) {
        text = std::regex_replace(text, std::regex(pattern), replacement);
    }
    return text;
}

// Compares with the transcript `name`, or rewrites it when asked to.
void expectGolden(const std::string& name, const std::string& actual) {
    const std::filesystem::path path = GOLDEN / name;
    if (std::getenv("ORVANT_UPDATE_GOLDEN") != nullptr) {
        writeFile(path, actual);
        return;
    }
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
    EXPECT_EQ(actual, readFile(path)) << "differs from " << path;
}

class PlayedGame : public ::testing::TestWithParam<Game> {};

}  // namespace

TEST_P(PlayedGame, MatchesItsTranscriptAndRecords) {
    const Game& game = GetParam();
    unsetEnvironment("NO_COLOR");  // the game's own look
    const RecordFolders folder(game.name);
    const ProgramRun run = runProgram(folder, game.program, {}, game.input);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out.find('\x1b'), std::string::npos) << "no escape sequence into a pipe";
    const std::string name = game.name;
    expectGolden(name + ".out", normalised(run.out));
    expectGolden(name + ".xml", onlySavedGameIn(folder));
    expectGolden(name + ".timings", normalised(aiTimingsIn(folder)));
}

INSTANTIATE_TEST_SUITE_P(Games, PlayedGame, ::testing::ValuesIn(playedGames()),
                         [](const ::testing::TestParamInfo<Game>& info) {
                             return std::string(info.param.name);
                         });

TEST(PlayedGame, EveryReviewedGameIsPlayed) {
    std::vector<std::string> played;
    for (const Game& game : playedGames()) {
        played.push_back(game.name);
    }
    std::sort(played.begin(), played.end());
    EXPECT_EQ(played, goldenGames()) << "each saved game in tests/golden belongs to a played game";
}

TEST(PlayedGame, AnEmptyNoColorChangesNothingAndASetOneGivesSmallLetters) {
    // NO_COLOR asks for no colour only when it is set and not empty; then BLACK's pieces are
    // small letters, which is all it changes in a pipe.
    for (const char* value : {"", "1"}) {
        const RecordFolders folder("no-color");
        setEnvironment("NO_COLOR", value);
        const ProgramRun run = runProgram(folder, ORVANT_GAME, {}, "e2\ne4\nx\n");
        unsetEnvironment("NO_COLOR");
        // Small letters stand only on the board's rank lines: in capitals they are the golden
        // transcript.
        std::istringstream lines(normalised(run.out));
        std::string capitals;
        for (std::string line; std::getline(lines, line);) {
            if (std::regex_match(line, std::regex(" [1-8] \\|.*"))) {
                std::transform(line.begin(), line.end(), line.begin(),
                               [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
            }
            capitals += line + "\n";
        }
        EXPECT_EQ(capitals, readFile(GOLDEN / "x_after_one_move.out") + "\n")
            << "NO_COLOR='" << value << "'";
        const bool small = run.out.find(" 8 | c| n| b| q| k| b| n| c| 8 ") != std::string::npos;
        EXPECT_EQ(small, value[0] != '\0') << run.out;
    }
}

TEST(PlayedGame, MissingFoldersAreReportedAndTheGameEndsNormally) {
    const ScratchFolder folder("missing-folders");
    const ProgramRun run = runProgram(folder, ORVANT_GAME, {}, "x\n");
    EXPECT_EQ(run.status, 0);
    expectGolden("missing_folders.out", normalised(run.out));
    EXPECT_FALSE(std::filesystem::exists(folder / "SaveGames"));
    EXPECT_FALSE(std::filesystem::exists(folder / "AITimings"));
}

TEST(PlayedGame, SavedGameOfTheSameSecondGetsItsOwnName) {
    const RecordFolders folder("name-collision");
    // Take the names of the coming seconds, so that the game saves into one of them.
    const std::time_t now = std::time(nullptr);
    std::vector<std::string> taken;
    for (int second = 0; second < 30; ++second) {
        const std::time_t then = now + second;
        taken.push_back(record_format::FILE_PREFIX +
                        record_format::timestampName(localTimeOf(then)));
        writeFile(folder / "SaveGames" / taken.back(), "an earlier game\n");
    }
    const ProgramRun run = runProgram(folder, ORVANT_GAME, {}, "x\n");
    EXPECT_EQ(run.status, 0);
    for (const std::string& name : taken) {
        EXPECT_EQ(readFile(folder / "SaveGames" / name), "an earlier game\n") << name;
    }
    const std::regex line("FILENAME:(ORVANT_moveset_[0-9_-]+-2\\.xml)\n");
    std::smatch match;
    ASSERT_TRUE(std::regex_search(run.out, match, line)) << run.out;
    EXPECT_EQ(readFile(folder / "SaveGames" / match[1].str()), "<moveset>\n</moveset>\n");
    EXPECT_NE(run.out.find("Game saved into:SaveGames/" + match[1].str() + "\n"),
              std::string::npos);
}
