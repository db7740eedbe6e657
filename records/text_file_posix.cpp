// Record files on POSIX systems.

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "records/text_file.h"
#include "records/text_file_platform.h"

bool nameIsTaken(const std::string& path) {
    struct stat status {};
    return lstat(path.c_str(), &status) == 0;  // a dangling link takes the name too
}

namespace {

// mkstemp's six characters after the mark.
constexpr std::size_t UNIQUE_PART = 6;

// The temporary file of the write in progress, for a stop signal's handler to remove: the
// name is complete before `pending` is set, and `pending` is cleared before it changes.
std::array<char, PATH_MAX + 1> pendingName{};
volatile std::sig_atomic_t pending = 0;

}  // namespace

std::string temporaryStem(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t room = NAME_MAX - std::strlen(TEMPORARY_MARK) - UNIQUE_PART;
    return path.size() - nameStart > room ? path.substr(0, nameStart + room) : path;
}

bool isTemporaryNameOf(const std::string& name, const std::string& recordName) {
    const std::string start = recordName + TEMPORARY_MARK;
    if (name.size() != start.size() + UNIQUE_PART || name.compare(0, start.size(), start) != 0) {
        return false;
    }
    for (std::size_t i = start.size(); i < name.size(); ++i) {
        const char c = name[i];
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) {
            return false;
        }
    }
    return true;
}

std::FILE* createTemporary(const std::string& stem, std::string& temporary, int& error) {
    std::string pattern = stem + TEMPORARY_MARK + std::string(UNIQUE_PART, 'X');
    const int fd = mkstemp(&pattern[0]);
    if (fd < 0) {
        error = errno;
        return nullptr;
    }
    temporary = pattern;
    if (temporary.size() < pendingName.size()) {
        pending = 0;
        std::atomic_signal_fence(std::memory_order_seq_cst);
        std::memcpy(pendingName.data(), temporary.c_str(), temporary.size() + 1);
        std::atomic_signal_fence(std::memory_order_seq_cst);
        pending = 1;
    }
    // mkstemp makes the file private; a record gets the permissions of any new file.
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    std::FILE* file = fdopen(fd, "w");
    if (file == nullptr) {
        error = errno;
        close(fd);
        unlink(temporary.c_str());
        temporaryGone();
    }
    return file;
}

void temporaryGone() {
    pending = 0;
}

namespace {

// Only async-signal-safe calls; the signal then ends the program as it would have.
extern "C" void removeTemporaryAndStop(int signal) {
    if (pending != 0) {
        unlink(pendingName.data());
    }
    std::signal(signal, SIG_DFL);
    raise(signal);
}

// Writes all of `text` to `fd`; false with `error` set when a write fails.
bool writeAll(int fd, const std::string& text, int& error) {
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t wrote = write(fd, text.data() + done, text.size() - done);
        if (wrote < 0 && errno == EINTR) {
            continue;
        }
        if (wrote <= 0) {
            error = wrote < 0 ? errno : EIO;
            return false;
        }
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

bool isStandardOutput(const struct stat& status) {
    struct stat output {};
    return fstat(STDOUT_FILENO, &output) == 0 && output.st_dev == status.st_dev &&
           output.st_ino == status.st_ino;
}

// The name where a write to `path` lands: what a chain of links ends at, though its end does
// not exist yet; `path` itself when it is no link.
std::string linkEnd(const std::string& path, int& error) {
    std::string at = path;
    for (int hop = 0; hop < 40; ++hop) {
        struct stat status {};
        if (lstat(at.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
            return at;
        }
        std::array<char, PATH_MAX> target{};
        const ssize_t length = readlink(at.c_str(), target.data(), target.size() - 1);
        if (length < 0) {
            error = errno;
            return "";
        }
        const std::string next(target.data(), static_cast<std::size_t>(length));
        const std::size_t slash = at.rfind('/');
        at = next[0] == '/' || slash == std::string::npos ? next : at.substr(0, slash + 1) + next;
    }
    error = ELOOP;
    return "";
}

}  // namespace

void removeTemporaryOnStopSignals() {
    struct sigaction action {};
    action.sa_handler = removeTemporaryAndStop;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGHUP, SIGTERM, SIGINT}) {
        sigaddset(&action.sa_mask, signal);
    }
    for (const int signal : {SIGHUP, SIGTERM, SIGINT}) {
        sigaction(signal, &action, nullptr);
    }
}

bool writeOutputFile(const std::string& path, const std::string& text, int& error) {
    error = 0;
    struct stat status {};
    if (stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) {
        error = EISDIR;
        return false;
    }
    const bool exists = stat(path.c_str(), &status) == 0;
    if (exists && (!S_ISREG(status.st_mode) || isStandardOutput(status))) {
        if (S_ISREG(status.st_mode)) {
            return writeAll(STDOUT_FILENO, text, error);
        }
        // Opened as it stands, never created or truncated: a FIFO waits here for its reader.
        const int fd = open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) {
            error = errno;
            return false;
        }
        const bool written = writeAll(fd, text, error);
        if (close(fd) != 0 && written) {
            error = errno;
            return false;
        }
        return written;
    }
    if (exists) {
        // A regular file, reached through links perhaps: replaced where it is.
        char* real = realpath(path.c_str(), nullptr);
        if (real == nullptr) {
            error = errno;
            return false;
        }
        const std::string target = real;
        std::free(real);
        return writeTextFile(target, text, false, error);
    }
    const std::string target = linkEnd(path, error);
    return !target.empty() && writeTextFile(target, text, false, error);
}

std::FILE* openRegularFile(const std::string& path, int& error) {
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return nullptr;
    }
    struct stat status {};
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        error = S_ISDIR(status.st_mode) ? EISDIR : NOT_A_REGULAR_FILE;
        close(fd);
        return nullptr;
    }
    // A regular file never blocks, but the flag is the file's and is cleared for the reads.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::FILE* file = fdopen(fd, "rb");
    if (file == nullptr) {
        error = errno;
        close(fd);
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
