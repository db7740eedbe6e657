#pragma once

#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#ifdef _WIN32
#include <process.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

// What a program run printed and how it ended.
struct ProgramRun {
    int status = -1;
    std::string out;
    std::string err;
};

// A file's text. Windows writes text files with CR LF line ends, which are read back as LF
// so that every platform compares the same text.
inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::string content = text.str();
#ifdef _WIN32
    std::string lines;
    for (std::size_t i = 0; i < content.size(); ++i) {
        if (!(content[i] == '\r' && i + 1 < content.size() && content[i + 1] == '\n')) {
            lines += content[i];
        }
    }
    content = lines;
#endif
    return content;
}

inline void writeFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

inline int processId() {
#ifdef _WIN32
    return _getpid();
#else
    return getpid();
#endif
}

inline std::tm localTimeOf(std::time_t when) {
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &when);
#else
    localtime_r(&when, &local);
#endif
    return local;
}

// A fresh, empty folder for one test process; tests run in parallel processes.
inline std::filesystem::path makeScratchFolder(const std::string& name) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("orvant-test-" + name + "-" + std::to_string(processId()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

#ifdef _WIN32

// One argument as the Windows run time splits a command line back into arguments.
inline std::string quotedArgument(const std::string& argument) {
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

inline HANDLE inheritableFile(const std::filesystem::path& path, bool forWriting) {
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    return CreateFileA(path.string().c_str(), forWriting ? GENERIC_WRITE : GENERIC_READ,
                       FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                       forWriting ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Starts the program with its standard streams on the three files and waits for its status.
inline int startAndWait(const std::filesystem::path& folder, const std::string& program,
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

#else

inline int startAndWait(const std::filesystem::path& folder, const std::string& program,
                        const std::vector<std::string>& arguments) {
    const pid_t child = fork();
    if (child == 0) {
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        const int in = open((folder / "stdin.txt").c_str(), O_RDONLY);
        const int out = open((folder / "stdout.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = open((folder / "stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (chdir(folder.c_str()) == 0 && dup2(in, 0) == 0 && dup2(out, 1) == 1 &&
            dup2(err, 2) == 2) {
            execv(program.c_str(), argv.data());
        }
        _exit(127);
    }
    int raw = 0;
    if (child < 0 || waitpid(child, &raw, 0) != child) {
        return -1;
    }
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// Runs a POSIX shell script in `folder` with `input` on its standard input, for what needs a
// shell: pipes, FIFOs, special files and closed streams.
inline ProgramRun runShell(const std::filesystem::path& folder, const std::string& script,
                           const std::string& input) {
    writeFile(folder / "script.sh", script + "\n");
    writeFile(folder / "stdin.txt", input);
    ProgramRun run;
    run.status = startAndWait(folder, "/bin/sh", {(folder / "script.sh").string()});
    run.out = readFile(folder / "stdout.txt");
    run.err = readFile(folder / "stderr.txt");
    return run;
}

#endif

// The words of an argument line, split at spaces; the tests' paths have none.
inline std::vector<std::string> splitWords(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

// Runs `program` with `arguments` in `folder`, `input` on its standard input, and no shell in
// between.
inline ProgramRun runProgram(const std::filesystem::path& folder, const std::string& program,
                             const std::vector<std::string>& arguments, const std::string& input) {
    writeFile(folder / "stdin.txt", input);
    ProgramRun run;
    run.status = startAndWait(folder, program, arguments);
    run.out = readFile(folder / "stdout.txt");
    run.err = readFile(folder / "stderr.txt");
    return run;
}
