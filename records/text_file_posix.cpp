// Record files on POSIX systems.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "records/text_file_platform.h"

bool nameIsTaken(const std::string& path) {
    struct stat status {};
    return lstat(path.c_str(), &status) == 0;  // a dangling link takes the name too
}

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
