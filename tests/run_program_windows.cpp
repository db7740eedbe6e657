// Starting programs on Windows: CreateProcess with the three standard handles redirected.

#include <process.h>
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "tests/run_program.h"

namespace {

// One argument as the Windows run time splits a command line back into arguments.
std::string quotedArgument(const std::string& argument) {
    std::string quoted = "\"";
    std::size_t backslashes = 0;
    for (const char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        quoted.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(backslashes * 2, '\\');
    return quoted + "\"";
}

HANDLE inheritableFile(const std::filesystem::path& path, bool forWriting) {
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    return CreateFileA(path.string().c_str(), forWriting ? GENERIC_WRITE : GENERIC_READ,
                       FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                       forWriting ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const std::string content = text.str();
    std::string lines;
    for (std::size_t i = 0; i < content.size(); ++i) {
        if (!(content[i] == '\r' && i + 1 < content.size() && content[i + 1] == '\n')) {
            lines += content[i];
        }
    }
    return lines;
}

// Started programs get the process's environment block, which these change.
void setEnvironment(const std::string& name, const std::string& value) {
    SetEnvironmentVariableA(name.c_str(), value.c_str());
}

void unsetEnvironment(const std::string& name) {
    SetEnvironmentVariableA(name.c_str(), nullptr);
}

int processId() {
    return _getpid();
}

namespace {

// One start of the command line in `folder` with the streams on its files, waited for; false
// when no process started, with the error in `startError` and said in `failure`.
bool startOnce(const std::filesystem::path& folder, std::string& line, DWORD& status,
               DWORD& startError, std::string& failure) {
    const HANDLE in = inheritableFile(folder / "stdin.txt", false);
    const HANDLE out = inheritableFile(folder / "stdout.txt", true);
    const HANDLE err = inheritableFile(folder / "stderr.txt", true);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in;
    startup.hStdOutput = out;
    startup.hStdError = err;
    PROCESS_INFORMATION started{};
    const bool began = CreateProcessA(nullptr, &line[0], nullptr, nullptr, TRUE, 0, nullptr,
                                      folder.string().c_str(), &startup, &started);
    if (!began) {
        startError = GetLastError();
        failure = "CreateProcess failed: error " + std::to_string(startError);
    } else {
        if (WaitForSingleObject(started.hProcess, INFINITE) != WAIT_OBJECT_0 ||
            !GetExitCodeProcess(started.hProcess, &status)) {
            failure = "waiting for the process failed: error " + std::to_string(GetLastError());
            status = static_cast<DWORD>(-1);
        }
        CloseHandle(started.hThread);
        CloseHandle(started.hProcess);
    }
    for (const HANDLE handle : {in, out, err}) {
        CloseHandle(handle);
    }
    return began;
}

}  // namespace

// Under Wine on a loaded machine a start now and then fails inside Wine's own start-up of the
// new process, with ERROR_INTERNAL_ERROR, and the same start then succeeds. So such a start
// is tried again before the run counts as failed; any other failure to start is final.
constexpr int START_ATTEMPTS = 3;

int startAndWait(const std::filesystem::path& folder, const std::string& program,
                 const std::vector<std::string>& arguments, std::string& failure) {
    std::string line = quotedArgument(program);
    for (const std::string& argument : arguments) {
        line += " " + quotedArgument(argument);
    }
    DWORD status = static_cast<DWORD>(-1);
    for (int attempt = 1; attempt <= START_ATTEMPTS; ++attempt) {
        DWORD startError = ERROR_SUCCESS;
        if (startOnce(folder, line, status, startError, failure) ||
            startError != ERROR_INTERNAL_ERROR || attempt == START_ATTEMPTS) {
            break;
        }
        // Kept out of the program's streams: only the test's own log shows a retried start.
        std::fprintf(stderr, "%s (attempt %d of %d)\n", failure.c_str(), attempt, START_ATTEMPTS);
        failure.clear();
        Sleep(100);
    }
    return static_cast<int>(status);
}

ProgramRun runShell(const std::filesystem::path&, const std::string&, const std::string&) {
    ProgramRun run;
    run.err = "no POSIX shell on Windows";
    return run;
}
