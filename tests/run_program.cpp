/*
 * Runs a program with its standard streams on files in a test's folder, then reads back what it
 * left there. runProgram writes the input file first and collects the output files only after
 * startAndWait returns. The saved-game and timing readers look in that same folder, so they must
 * run before its ScratchFolder is destroyed.
 */
#include "tests/run_program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

void writeFile(const std::filesystem::path& path, const std::string& text) {
    // Binary mode keeps LF as it is on Windows; the temporary stream closes with the statement, so
    // the text is written out before a program starts.
    std::ofstream(path, std::ios::binary) << text;
}

ScratchFolder::ScratchFolder(const std::string& name)
    : path(std::filesystem::temp_directory_path() /
           ("orvant-test-" + name + "-" + std::to_string(processId()))) {
    // An earlier process with the same id may have left this folder behind.
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
}

ScratchFolder::~ScratchFolder() {
    // The overload taking an error code doesn't throw on failure; an exception leaving a
    // destructor would end the test process.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

RecordFolders::RecordFolders(const std::string& name) : ScratchFolder(name) {
    std::filesystem::create_directory(path / "SaveGames");
    std::filesystem::create_directory(path / "AITimings");
}

std::vector<std::filesystem::path> savedGamesIn(const std::filesystem::path& folder,
                                                const std::string& except) {
    std::vector<std::filesystem::path> games;
    for (const auto& entry : std::filesystem::directory_iterator(folder / "SaveGames")) {
        if (entry.path().filename().string() != except) {
            games.push_back(entry.path());
        }
    }
    // Directory iteration has no specified order.
    std::sort(games.begin(), games.end());
    return games;
}

std::string onlySavedGameIn(const std::filesystem::path& folder) {
    const std::vector<std::filesystem::path> games = savedGamesIn(folder);
    EXPECT_EQ(games.size(), 1u) << "saved games in " << folder;
    // EXPECT_EQ lets the function go on, so the size is tested again before indexing.
    return games.size() == 1 ? readFile(games[0]) : "";
}

std::string aiTimingsIn(const std::filesystem::path& folder) {
    return readFile(folder / "AITimings" / "AITimings.txt");
}

ProgramRun runProgram(const std::filesystem::path& folder, const std::string& program,
                      const std::vector<std::string>& arguments, const std::string& input) {
    writeFile(folder / "stdin.txt", input);
    ProgramRun run;
    std::string failure;
    run.status = startAndWait(folder, program, arguments, failure);
    run.out = readFile(folder / "stdout.txt");
    // Said with what the program printed, so that a test's message shows it.
    run.err = readFile(folder / "stderr.txt") + failure;
    return run;
}

std::vector<std::string> splitWords(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // "a\n\nb\n" gives "a", "" and "b": blank lines stay, but the final line end adds none.
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}
