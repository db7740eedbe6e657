// Starting programs on POSIX systems: fork and exec, with the streams on files.

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "tests/run_program.h"

// A file that cannot be opened gives an empty string, just as an empty file does, so the caller
// cannot tell the two apart.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void setEnvironment(const std::string& name, const std::string& value) {
    // The 1 lets the new value replace one already set. Programs started later see it, since execv
    // hands on this process's environment.
    setenv(name.c_str(), value.c_str(), 1);
}

void unsetEnvironment(const std::string& name) {
    unsetenv(name.c_str());
}

int processId() {
    return getpid();
}

int startAndWait(const std::filesystem::path& folder, const std::string& program,
                 const std::vector<std::string>& arguments, std::string& failure) {
    const pid_t child = fork();
    if (child == 0) {
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        // The files are opened before the chdir below, so a relative `folder` still resolves from
        // the parent's directory.
        const int in = open((folder / "stdin.txt").c_str(), O_RDONLY);
        const int out = open((folder / "stdout.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = open((folder / "stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // dup2 returns the descriptor it was asked to fill. A failed open passes -1 on, dup2 then
        // fails too, and the chain stops before the exec.
        if (chdir(folder.c_str()) == 0 && dup2(in, 0) == 0 && dup2(out, 1) == 1 &&
            dup2(err, 2) == 2) {
            execv(program.c_str(), argv.data());
        }
        // The child's standard error is the run's stderr.txt by now, or nothing of use.
        const std::string why = "exec of " + program + " failed: " + std::strerror(errno) + "\n";
        [[maybe_unused]] const ssize_t ignored = write(2, why.data(), why.size());
        // _exit skips the exit handlers and the buffered output copied from the parent, which
        // would otherwise run or be written twice. The parent sees status 127 and leaves `failure`
        // untouched.
        _exit(127);
    }
    int raw = 0;
    if (child < 0 || waitpid(child, &raw, 0) != child) {
        failure = std::string(child < 0 ? "fork" : "waitpid") + " failed: " + std::strerror(errno);
        return -1;
    }
    // A child ended by a signal has no exit status and also counts as -1.
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

ProgramRun runShell(const std::filesystem::path& folder, const std::string& script,
                    const std::string& input) {
    writeFile(folder / "script.sh", script + "\n");
    return runProgram(folder, "/bin/sh", {(folder / "script.sh").string()}, input);
}
