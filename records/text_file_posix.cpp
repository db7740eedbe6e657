// Record files on POSIX systems.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "records/text_file.h"
#include "records/text_file_platform.h"

bool nameIsTaken(const std::string& path) {
    struct stat status {};
    return lstat(path.c_str(), &status) == 0;  // a dangling link takes the name too
}

std::FILE* createTemporary(const std::string& path, std::string& temporary, int& error) {
    std::string pattern = path + TEMPORARY_MARK + "XXXXXX";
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

// Without replacing, the whole file takes the name in one step that fails if the name is
// taken: a rename that never replaces, or where the file system has none, a hard link to the
// name. A file system with neither instead gets the name claimed by an exclusive create, which
// the whole file replaces at once; a claim that a killed run left empty is removed later as a
// stale leftover.
bool moveIntoPlace(const std::string& temporary, const std::string& path, bool createOnly,
                   int& error) {
    if (createOnly) {
        if (renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0) {
            return true;
        }
        if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP && errno != ENOTSUP) {
            error = errno;
            return false;
        }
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
