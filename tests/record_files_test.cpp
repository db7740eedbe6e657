// The record files in bad surroundings: each is written whole or not at all, a failure keeps
// what was there, and a name that holds something other than a regular file is reported
// without being opened.

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <sstream>

#include "records/ai_timings.h"
#include "records/saved_game.h"
#include "records/text_file.h"
#include "rules/board.h"
#include "tests/run_program.h"

namespace {

// The names in `folder`, sorted.
std::vector<std::string> namesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    // directory_iterator throws when the folder is missing, so an empty result means a folder that
    // exists and holds nothing.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    // The iterator gives entries in no specified order; without the sort a comparison with a fixed
    // list could fail by chance.
    std::sort(names.begin(), names.end());
    return names;
}

// While it lives, files of this process cannot grow past `bytes`: writes beyond fail as on a
// full device.
struct FileSizeLimit {
    rlimit before{};
    explicit FileSizeLimit(rlim_t bytes) {
        // By default SIGXFSZ ends the process at the first write past the limit. Ignored, it lets
        // that write fail with EFBIG, the error a save has to handle. The destructor restores the
        // limit alone, so the signal stays ignored afterwards.
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &before);
        rlimit limit = before;
        // Only the soft limit is lowered. An unprivileged process cannot raise a hard limit again,
        // so lowering that one could leave the destructor unable to restore it.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &before); }
};

class RecordFiles : public ::testing::Test {
  protected:
    RecordFolders folder{"record-files"};
    std::filesystem::path saveGames = folder / "SaveGames";
    std::filesystem::path aiTimings = folder / "AITimings";
    std::string saveGamesPrefix = saveGames.string() + "/";
    std::string aiTimingsPrefix = aiTimings.string() + "/";
    std::string timingsPath = (aiTimings / "AITimings.txt").string();
    GameLog log;

    // A log long enough that its files do not fit in a few hundred bytes.
    void SetUp() override {
        // The pointers from c_str() are good only while the prefix strings live unchanged, which
        // as members of the fixture they do for the whole test.
        log.saveGamesFolder = saveGamesPrefix.c_str();
        log.aiTimingsFolder = aiTimingsPrefix.c_str();
        for (int move = 0; move < 20; ++move) {
            recordMove(log, 5, 2, 5, 4, PAWN, WHITE);
            recordAITiming(log, 1, 4, BLACK, 0, 1000);
        }
    }
};

}  // namespace

TEST_F(RecordFiles, AFailedWriteLeavesNoPartFileAndKeepsThePreviousTimings) {
    writeFile(timingsPath, "the previous run's timings\n");
    std::ostringstream console;
    {
        // The limit ends with this block, before the folders are examined. At 300 bytes a save can
        // start writing but not finish, so a partial file would remain if nothing removed it.
        const FileSizeLimit nearlyFull(300);
        saveGame(log, console);
        saveAITimings(log, console);
    }
    EXPECT_EQ(namesIn(saveGames), std::vector<std::string>{}) << "no truncated saved game";
    EXPECT_EQ(namesIn(aiTimings), std::vector<std::string>{"AITimings.txt"});
    EXPECT_EQ(readFile(timingsPath), "the previous run's timings\n");
    const std::string out = console.str();
    EXPECT_EQ(out.find("saved into:"), std::string::npos) << out;
    EXPECT_NE(out.find("The game could not be saved into " + saveGames.string() + "/ORVANT_"),
              std::string::npos)
        << out;
    EXPECT_NE(
        out.find("The AI timings could not be saved into " + timingsPath + ": File too large"),
        std::string::npos)
        << out;
}

TEST_F(RecordFiles, AFullDeviceLeavesNoEmptySavedGame) {
    std::ostringstream console;
    {
        // With a limit of 0 a file can still be created but its first byte cannot be written, so
        // an empty file would stay unless the save removes it.
        const FileSizeLimit full(0);
        saveGame(log, console);
    }
    EXPECT_EQ(namesIn(saveGames), std::vector<std::string>{});
    EXPECT_NE(console.str().find("The game could not be saved into "), std::string::npos);
}

TEST_F(RecordFiles, SpecialFilesAndFoldersInPlaceOfTheTimingsAreReportedNotOpened) {
    struct Case {
        const char* shows;
        void (*make)(const std::string& path);
        const char* reason;
    };
    const Case cases[] = {
        {"a FIFO, which opening would block on",
         [](const std::string& path) { mkfifo(path.c_str(), 0600); }, "not a regular file"},
        {"a folder", [](const std::string& path) { std::filesystem::create_directory(path); },
         "Is a directory"},
    };
    for (const Case& c : cases) {
        // The case before leaves a FIFO or a folder under the name; remove_all takes either away,
        // and accepts a name that is not there.
        std::filesystem::remove_all(timingsPath);
        c.make(timingsPath);
        std::ostringstream console;
        // Should the save open the FIFO for writing, it would wait for a reader and the test would
        // hang here rather than fail.
        saveAITimings(log, console);
        EXPECT_EQ(console.str(),
                  "The AI timings could not be saved into " + timingsPath + ": " + c.reason + "\n")
            << c.shows;
        EXPECT_EQ(namesIn(aiTimings), std::vector<std::string>{"AITimings.txt"}) << c.shows;
        // A save that renamed a finished file over the name would turn the FIFO into a regular
        // file.
        EXPECT_FALSE(std::filesystem::is_regular_file(timingsPath)) << c.shows;
    }
}

TEST_F(RecordFiles, AWrittenFileHasTheUsualPermissions) {
    std::ostringstream console;
    saveAITimings(log, console);
    struct stat status {};
    ASSERT_EQ(stat(timingsPath.c_str(), &status), 0);
    // umask can only be read by setting it, so it is set to 0 and put back at once.
    const mode_t mask = umask(0);
    umask(mask);
    // With the common mask 022 the expected mode is 0644.
    EXPECT_EQ(status.st_mode & 0777, 0666 & ~mask);
    EXPECT_EQ(readFile(timingsPath), aiTimingsText(log));
}

TEST_F(RecordFiles, ANameTakenByADanglingLinkGetsANumberedSavedGame) {
    std::ostringstream console;
    saveGame(log, console);
    const std::vector<std::string> first = namesIn(saveGames);
    ASSERT_EQ(first.size(), 1u);
    std::filesystem::remove(saveGames / first[0]);
    // The link's target does not exist. A check that follows links would take the name as free,
    // and opening it for writing would create the target.
    std::filesystem::create_symlink(folder / "nowhere", saveGames / first[0]);
    std::ostringstream again;
    saveGame(log, again);
    EXPECT_EQ(namesIn(saveGames).size(), 2u) << again.str();
    EXPECT_TRUE(std::filesystem::is_symlink(saveGames / first[0]));
    EXPECT_FALSE(std::filesystem::exists(folder / "nowhere")) << "nothing written through it";
}

TEST_F(RecordFiles, TheCleanUpRemovesOnlyTheProgramsOwnLeftoversAndNeverTheResumedGame) {
    const struct {
        const char* shows;
        const char* name;
        bool removed;
    } cases[] = {
        {"a killed save's temporary", "ORVANT_moveset_2026-01-01__00-00_0000.xml.tmp-abcDEF", true},
        {"a numbered save's temporary", "ORVANT_moveset_2026-01-01__00-00_0000-2.xml.tmp-a1B2c3",
         true},
        {"a saved game named with .tmp- in it", "ORVANT_moveset_keep.tmp-copy.xml", false},
        {"a temporary's name with more after it",
         "ORVANT_moveset_2026-01-01__00-00_0000.xml.tmp-abcDEF.xml", false},
        {"a mark of five characters", "ORVANT_moveset_2026-01-01__00-00_0000.xml.tmp-abcDE", false},
        {"a mark with a dot", "ORVANT_moveset_2026-01-01__00-00_0000.xml.tmp-abc.EF", false},
        {"a temporary of a name the game never makes", "ORVANT_moveset_notes.xml.tmp-abcDEF",
         false},
        {"the resumed game, though of a temporary's form",
         "ORVANT_moveset_2026-01-01__00-00_0001.xml.tmp-resume", false},
    };
    // Index 7 is the last row, the resumed game; a row added or moved before it has to change this
    // number.
    const std::string resumed = (saveGames / cases[7].name).string();
    for (const auto& c : cases) {
        writeFile(saveGames / c.name, "<moveset>\n</moveset>\n");
        std::filesystem::last_write_time(
            saveGames / c.name,
            std::filesystem::file_time_type::clock::now() - std::chrono::minutes(10));
    }
    // The word after .tmp- in that name has six letters like a real mark, so by its form it would
    // be removed; resumedFrom is what marks it as a file to keep.
    log.resumedFrom = resumed;
    std::ostringstream console;
    saveGame(log, console);
    for (const auto& c : cases) {
        EXPECT_EQ(!std::filesystem::exists(saveGames / c.name), c.removed) << c.shows;
    }
}
