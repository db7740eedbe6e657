#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Starting the real programs from the tests, and the files they leave. The platform's part
// (starting a process, reading text files, the process id) is in run_program_posix.cpp and
// run_program_windows.cpp.

// What a program run printed and how it ended.
struct ProgramRun {
    int status = -1;
    std::string out;
    std::string err;
};

// A file's text. Windows writes text files with CR LF line ends, which are read back as LF
// so that every platform compares the same text.
std::string readFile(const std::filesystem::path& path);

void writeFile(const std::filesystem::path& path, const std::string& text);

int processId();

// A fresh, empty folder for one test, removed with everything in it when the test is done,
// however it ends. Tests run in parallel processes, so the name carries the process id.
class ScratchFolder {
  public:
    explicit ScratchFolder(const std::string& name);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path path;

    operator const std::filesystem::path&() const { return path; }
    std::filesystem::path operator/(const std::string& part) const { return path / part; }
    std::string string() const { return path.string(); }
};

// A scratch folder with the game's two record folders in it, as a player makes them: where a
// test runs a game whose records it reads.
struct RecordFolders : ScratchFolder {
    explicit RecordFolders(const std::string& name);
};

// The saved games in the SaveGames folder of `folder`, in the order of their names (the
// order they were saved in), other than the one named `except`.
std::vector<std::filesystem::path> savedGamesIn(const std::filesystem::path& folder,
                                                const std::string& except = "");

// The text of the one saved game in the SaveGames folder of `folder`; a test failure and ""
// when there is none or several.
std::string onlySavedGameIn(const std::filesystem::path& folder);

// The AI timing file a game wrote in `folder`.
std::string aiTimingsIn(const std::filesystem::path& folder);

// Starts `program` with `arguments` in `folder`, its standard streams on the files
// stdin.txt, stdout.txt and stderr.txt there, and no shell in between; returns its exit
// status, or -1 when it did not exit normally. When it could not be started or waited for,
// `failure` says why.
int startAndWait(const std::filesystem::path& folder, const std::string& program,
                 const std::vector<std::string>& arguments, std::string& failure);

// Runs `program` with `arguments` in `folder`, `input` on its standard input.
ProgramRun runProgram(const std::filesystem::path& folder, const std::string& program,
                      const std::vector<std::string>& arguments, const std::string& input);

// Runs a POSIX shell script in `folder` with `input` on its standard input, for what needs a
// shell: pipes, FIFOs, special files and closed streams. POSIX only.
ProgramRun runShell(const std::filesystem::path& folder, const std::string& script,
                    const std::string& input);

// Sets or removes a variable of this process's environment, which the programs it starts
// inherit.
void setEnvironment(const std::string& name, const std::string& value);
void unsetEnvironment(const std::string& name);

// The words of an argument line, split at spaces; the tests' paths have none.
std::vector<std::string> splitWords(const std::string& line);

// The lines of a program's output, without their line ends.
std::vector<std::string> linesOf(const std::string& text);
