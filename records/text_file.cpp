#include "records/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace {

// What stands at `path` already: nothing, a directory, a regular file (or a link to one),
// or something that is neither.
int occupantError(const std::string& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) {
        return 0;
    }
    if (S_ISDIR(status.st_mode)) {
        return EISDIR;
    }
    return S_ISREG(status.st_mode) ? 0 : NOT_A_REGULAR_FILE;
}

bool nameIsTaken(const std::string& path) {
#ifdef _WIN32
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
#else
    struct stat status {};
    return lstat(path.c_str(), &status) == 0;  // a dangling link takes the name too
#endif
}

#ifdef _WIN32

// A new file beside `path` that no one else has, open for writing in text mode.
std::FILE* createTemporary(const std::string& path, std::string& temporary, int& error) {
    for (int number = 0; number < 1000; ++number) {
        temporary =
            path + ".tmp-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(number);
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

int errnoOfLastError() {
    const DWORD code = GetLastError();
    if (code == ERROR_ALREADY_EXISTS || code == ERROR_FILE_EXISTS) {
        return EEXIST;
    }
    return code == ERROR_ACCESS_DENIED ? EACCES : EIO;
}

bool moveIntoPlace(const std::string& temporary, const std::string& path, bool createOnly,
                   int& error) {
    const DWORD flags = createOnly ? 0 : MOVEFILE_REPLACE_EXISTING;
    if (MoveFileExA(temporary.c_str(), path.c_str(), flags)) {
        return true;
    }
    error = errnoOfLastError();
    return false;
}

#else

std::FILE* createTemporary(const std::string& path, std::string& temporary, int& error) {
    std::string pattern = path + ".tmp-XXXXXX";
    const int fd = mkstemp(&pattern[0]);
    if (fd < 0) {
        error = errno;
        return nullptr;
    }
    temporary = pattern;
    // mkstemp makes the file private; a record gets the permissions of any new file.
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    std::FILE* file = fdopen(fd, "w");
    if (file == nullptr) {
        error = errno;
        close(fd);
        unlink(temporary.c_str());
    }
    return file;
}

bool syncToDisk(std::FILE* file) {
    return fsync(fileno(file)) == 0;
}

// Without replacing, the temporary file is linked to the name, which fails if the name is
// taken, and then unlinked. A file system without hard links (FAT) instead gets the name
// claimed by an exclusive create, which the whole file then replaces.
bool moveIntoPlace(const std::string& temporary, const std::string& path, bool createOnly,
                   int& error) {
    if (createOnly) {
        if (link(temporary.c_str(), path.c_str()) == 0) {
            unlink(temporary.c_str());
            return true;
        }
        if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOTSUP) {
            error = errno;
            return false;
        }
        const int claimed = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
        if (claimed < 0) {
            error = errno;
            return false;
        }
        close(claimed);
        if (rename(temporary.c_str(), path.c_str()) != 0) {
            error = errno;
            unlink(path.c_str());
            return false;
        }
        return true;
    }
    if (rename(temporary.c_str(), path.c_str()) != 0) {
        error = errno;
        return false;
    }
    return true;
}

#endif

}  // namespace

bool writeTextFile(const std::string& path, const std::string& text, bool createOnly, int& error) {
    error = occupantError(path);
    if (error == 0 && createOnly && nameIsTaken(path)) {
        error = EEXIST;  // the move below would refuse it too; this spares writing first
    }
    if (error != 0) {
        return false;
    }
    std::string temporary;
    errno = 0;
    std::FILE* file = createTemporary(path, temporary, error);
    if (file == nullptr) {
        return false;
    }
    errno = 0;
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size() &&
                         std::fflush(file) == 0 && syncToDisk(file);
    int writeError = errno != 0 ? errno : EIO;
    const bool closed = std::fclose(file) == 0;
    if (!closed && written) {
        writeError = errno != 0 ? errno : EIO;
    }
    if (!written || !closed) {
        error = writeError;
        std::remove(temporary.c_str());
        return false;
    }
    if (!moveIntoPlace(temporary, path, createOnly, error)) {
        std::remove(temporary.c_str());
        return false;
    }
    error = 0;
    return true;
}

std::string errorText(int error) {
    return error == NOT_A_REGULAR_FILE ? "not a regular file" : std::strerror(error);
}
