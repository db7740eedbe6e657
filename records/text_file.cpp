/*
 * Writes a record file whole by way of a temporary file, and clears away what earlier runs left
 * behind. A write checks what stands at the target, then fills, flushes, syncs and closes the
 * temporary, and only then moves it into place; the platform functions do the opening, syncing and
 * moving. Failures travel through `error` as codes that errorText turns into words. The cleanup
 * picks leftovers by name first, then by type, links, size and age.
 */
#include "records/text_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "records/text_file_platform.h"

namespace {

// What stands at `path` already: nothing, a directory, a regular file (or a link to one),
// or something that is neither.
int occupantError(const std::string& path) {
    struct stat status {};
    // A failed stat, as for a missing path, counts as nothing in the way.
    if (stat(path.c_str(), &status) != 0) {
        return 0;
    }
    if (S_ISDIR(status.st_mode)) {
        return EISDIR;
    }
    return S_ISREG(status.st_mode) ? 0 : NOT_A_REGULAR_FILE;
}

}  // namespace

bool writeTextFile(const std::string& path, const std::string& text, bool createOnly, int& error) {
    // A new file takes the next name when anything at all stands at this one, a FIFO or a
    // folder too; the move below would refuse it as well, and this spares writing first.
    error = createOnly && nameIsTaken(path) ? EEXIST : occupantError(path);
    if (error != 0) {
        return false;
    }
    std::string temporary;
    errno = 0;
    std::FILE* file = createTemporary(temporaryStem(path), temporary, error);
    if (file == nullptr) {
        return false;
    }
    errno = 0;
    // The order matters: syncToDisk can only reach data that fflush has already handed to the
    // system.
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size() &&
                         std::fflush(file) == 0 && syncToDisk(file);
    // Saved now because fclose may change errno; EIO stands in when no call set one.
    int writeError = errno != 0 ? errno : EIO;
    const bool closed = std::fclose(file) == 0;
    // A failed close gives the reason only when the writing succeeded, so the first error is the
    // one reported.
    if (!closed && written) {
        writeError = errno != 0 ? errno : EIO;
    }
    if (!written || !closed) {
        error = writeError;
        std::remove(temporary.c_str());
        temporaryGone();
        return false;
    }
    const bool moved = moveIntoPlace(temporary, path, createOnly, error);
    if (!moved) {
        std::remove(temporary.c_str());
    }
    temporaryGone();
    error = moved ? 0 : error;
    return moved;
}

bool isSameFile(const std::string& first, const std::string& second) {
    std::error_code failed;
    return std::filesystem::equivalent(first, second, failed) && !failed;
}

std::string errorText(int error) {
    return error == NOT_A_REGULAR_FILE ? "not a regular file" : std::strerror(error);
}

bool isFolder(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

void removeStaleLeftovers(const std::string& folder,
                          const std::function<bool(const std::string&)>& isRecordName,
                          bool emptyClaims, const std::string& keep) {
    namespace fs = std::filesystem;
    std::error_code ignored;
    const auto now = fs::file_time_type::clock::now();
    for (fs::directory_iterator
             entry(folder, fs::directory_options::skip_permission_denied, ignored),
         end;
         !ignored && entry != end; entry.increment(ignored)) {
        const std::string name = entry->path().filename().string();
        // The last mark splits the name, so a record name may itself contain the mark.
        const std::size_t mark = name.rfind(TEMPORARY_MARK);
        const bool temporary = mark != std::string::npos && isRecordName(name.substr(0, mark)) &&
                               isTemporaryNameOf(name, name.substr(0, mark));
        const bool claim = emptyClaims && isRecordName(name);
        if (!temporary && !claim) {
            continue;
        }
        std::error_code failed;
        // symlink_status looks at the entry itself, so a symbolic link is not regular and stays.
        const bool regular = fs::is_regular_file(entry->symlink_status(failed));
        // Each call resets `failed`, so it is tested before the next call can clear an error; any
        // doubt keeps the file.
        if (!regular || failed || fs::hard_link_count(entry->path(), failed) != 1 || failed ||
            (!temporary && fs::file_size(entry->path(), failed) != 0) || failed ||
            now - fs::last_write_time(entry->path(), failed) < STALE_AFTER || failed ||
            (!keep.empty() && isSameFile(entry->path().string(), keep))) {
            continue;
        }
        fs::remove(entry->path(), failed);
    }
}
