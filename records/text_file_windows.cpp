// Record files on Windows.

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <cerrno>

#include "records/text_file.h"
#include "records/text_file_platform.h"

bool nameIsTaken(const std::string& path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::FILE* createTemporary(const std::string& path, std::string& temporary, int& error) {
    for (int number = 0; number < 1000; ++number) {
        temporary = path + TEMPORARY_MARK + std::to_string(GetCurrentProcessId()) + "-" +
                    std::to_string(number);
        const int fd = _open(temporary.c_str(), _O_CREAT | _O_EXCL | _O_WRONLY | _O_TEXT,
                             _S_IREAD | _S_IWRITE);
        if (fd >= 0) {
            return _fdopen(fd, "w");
        }
        if (errno != EEXIST) {
            break;
        }
    }
    error = errno != 0 ? errno : EIO;
    return nullptr;
}

bool syncToDisk(std::FILE* file) {
    return _commit(_fileno(file)) == 0;
}

namespace {

int errnoOfLastError() {
    const DWORD code = GetLastError();
    if (code == ERROR_ALREADY_EXISTS || code == ERROR_FILE_EXISTS) {
        return EEXIST;
    }
    return code == ERROR_ACCESS_DENIED ? EACCES : EIO;
}

}  // namespace

bool moveIntoPlace(const std::string& temporary, const std::string& path, bool createOnly,
                   int& error) {
    const DWORD flags = createOnly ? 0 : MOVEFILE_REPLACE_EXISTING;
    if (MoveFileExA(temporary.c_str(), path.c_str(), flags)) {
        return true;
    }
    error = errnoOfLastError();
    return false;
}
