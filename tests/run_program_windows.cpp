// Starting programs on Windows: CreateProcess with the three standard handles redirected.

#include <process.h>
#include <windows.h>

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

int startAndWait(const std::filesystem::path& folder, const std::string& program,
                 const std::vector<std::string>& arguments) {
    std::string line = quotedArgument(program);
    for (const std::string& argument : arguments) {
        line += " " + quotedArgument(argument);
    }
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
    DWORD status = static_cast<DWORD>(-1);
    if (CreateProcessA(nullptr, &line[0], nullptr, nullptr, TRUE, 0, nullptr,
                       folder.string().c_str(), &startup, &started)) {
        WaitForSingleObject(started.hProcess, INFINITE);
        GetExitCodeProcess(started.hProcess, &status);
        CloseHandle(started.hThread);
        CloseHandle(started.hProcess);
    }
    for (const HANDLE handle : {in, out, err}) {
        CloseHandle(handle);
    }
    return static_cast<int>(status);
}

ProgramRun runShell(const std::filesystem::path&, const std::string&, const std::string&) {
    ProgramRun run;
    run.err = "no POSIX shell on Windows";
    return run;
}
