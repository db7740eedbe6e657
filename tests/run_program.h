#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

// What a program run printed and how it ended.
struct ProgramRun {
    int status = -1;
    std::string out;
    std::string err;
};

inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void writeFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// A fresh, empty folder for one test process; tests run in parallel processes.
inline std::filesystem::path makeScratchFolder(const std::string& name) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("orvant-test-" + name + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// Runs `command` in `folder` with `input` on standard input (the test writes both).
inline ProgramRun runProgram(const std::filesystem::path& folder, const std::string& command,
                             const std::string& input) {
    writeFile(folder / "stdin.txt", input);
    const std::string line =
        "cd '" + folder.string() + "' && " + command + " < stdin.txt > stdout.txt 2> stderr.txt";
    ProgramRun run;
    const int raw = std::system(line.c_str());
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = readFile(folder / "stdout.txt");
    run.err = readFile(folder / "stderr.txt");
    return run;
}
