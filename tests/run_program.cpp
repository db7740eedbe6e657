/*
 * Runs a program in a folder and collects what it leaves there. runProgram writes the input to
 * stdin.txt first, then startAndWait runs the program to its end, and only then are stdout.txt and
 * stderr.txt read. The word and line splitters turn argument lines and outputs into vectors.
 */
#include "tests/run_program.h"

#include <fstream>
#include <sstream>

void writeFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

ScratchFolder::ScratchFolder(const std::string& name)
    : path(std::filesystem::temp_directory_path() /
           ("orvant-test-" + name + "-" + std::to_string(processId()))) {
    // A process id can come round again, so a folder left by an earlier run is cleared first.
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    // The overload with an error code reports a failed removal without throwing, which a
    // destructor must not do.
    std::filesystem::remove_all(path, ignored);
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
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}
