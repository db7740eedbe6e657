// Record files on Windows.

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "records/text_file.h"
#include "records/text_file_platform.h"

bool nameIsTaken(const std::string& path) {
    // Asks for attributes without opening the file, so a folder at this name counts as taken too.
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

namespace {

// The longest mark: the process number and a try number of three digits.
constexpr std::size_t LONGEST_MARK = 5 + 10 + 1 + 3;
// With a mark of at most 19 characters, 236 are left for the stem.
constexpr std::size_t LONGEST_NAME = 255;

bool allDigits(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace

std::string temporaryStem(const std::string& path) {
    // Either separator may end the folder part, which does not count towards the name's length.
    const std::size_t slash = path.find_last_of("/\\");
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t room = LONGEST_NAME - LONGEST_MARK;
    return path.size() - nameStart > room ? path.substr(0, nameStart + room) : path;
}

bool isTemporaryNameOf(const std::string& name, const std::string& recordName) {
    const std::string start = recordName + TEMPORARY_MARK;
    // A name shorter than `start` compares unequal here, so the substr below stays in range.
    if (name.compare(0, start.size(), start) != 0) {
        return false;
    }
    const std::string rest = name.substr(start.size());
    const std::size_t dash = rest.find('-');
    // After the mark, "1234-0" passes, while "1234-" has no try number and "12-3-4" leaves a dash
    // in the second part.
    return dash != std::string::npos && allDigits(rest.substr(0, dash)) &&
           allDigits(rest.substr(dash + 1));
}

// No stop signal handler is installed here, so there is no pending name to forget.
void temporaryGone() {}

// Windows has no FIFOs or devices at a file's name for a program to meet.
void removeTemporaryOnStopSignals() {}

bool writeOutputFile(const std::string& path, const std::string& text, int& error) {
    return writeTextFile(path, text, false, error);
}

std::FILE* openRegularFile(const std::string& path, int& error) {
    std::error_code failed;
    const std::filesystem::file_status kind = std::filesystem::status(path, failed);
    if (std::filesystem::is_directory(kind)) {
        error = EISDIR;
        return nullptr;
    }
    // A missing file is not regular either; testing exists first lets fopen report the reason for
    // it.
    if (std::filesystem::exists(kind) && !std::filesystem::is_regular_file(kind)) {
        error = NOT_A_REGULAR_FILE;
        return nullptr;
    }
    errno = 0;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        error = errno != 0 ? errno : EIO;
    }
    return file;
}

std::FILE* createTemporary(const std::string& stem, std::string& temporary, int& error) {
    // Numbers 0 to 999 keep to the three digits that LONGEST_MARK allows for.
    for (int number = 0; number < 1000; ++number) {
        temporary = stem + TEMPORARY_MARK + std::to_string(GetCurrentProcessId()) + "-" +
                    std::to_string(number);
        // _O_EXCL makes the create fail on an existing name, so a file left by another run is
        // never reused or truncated.
        const int fd = _open(temporary.c_str(), _O_CREAT | _O_EXCL | _O_WRONLY | _O_TEXT,
                             _S_IREAD | _S_IWRITE);
        if (fd >= 0) {
            return _fdopen(fd, "w");
        }
        // Only a taken name is worth another number; any other error would meet the next try as
        // well, and errno keeps it for the line after the loop.
        if (errno != EEXIST) {
            break;
        }
    }
    error = errno != 0 ? errno : EIO;
    return nullptr;
}

bool syncToDisk(std::FILE* file) {
    // Works below the stdio buffer, so the caller must fflush first, as writeTextFile does.
    return _commit(_fileno(file)) == 0;
}

namespace {

int errnoOfLastError() {
    // Must be read right after the failing call, since a later Windows call may overwrite it.
    const DWORD code = GetLastError();
    if (code == ERROR_ALREADY_EXISTS || code == ERROR_FILE_EXISTS) {
        return EEXIST;
    }
    return code == ERROR_ACCESS_DENIED ? EACCES : EIO;
}

}  // namespace

bool moveIntoPlace(const std::string& temporary, const std::string& path, bool createOnly,
                   int& error) {
    // Without the replace flag the move itself fails on an existing name, so nothing can slip in
    // between a check and the move; that failure comes back as EEXIST.
    const DWORD flags = createOnly ? 0 : MOVEFILE_REPLACE_EXISTING;
    if (MoveFileExA(temporary.c_str(), path.c_str(), flags)) {
        return true;
    }
    error = errnoOfLastError();
    return false;
}
