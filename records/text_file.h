#pragma once

#include <chrono>
#include <string>

// errno-style code of a record path that holds something other than a regular file (a FIFO,
// a device), which is never opened for writing.
constexpr int NOT_A_REGULAR_FILE = -1;

// Writes `text` to the file at `path` in text mode so that the file is either whole or not
// there at all: the text goes to a temporary file in the same folder, which is flushed and
// closed with every error checked and then moved to `path`. With `createOnly` an existing
// file of that name is left untouched and the write fails with EEXIST; otherwise the file
// replaces the old one in one step, so a failed write keeps the old one. On failure returns
// false with `error` an errno value, or NOT_A_REGULAR_FILE, that says why; the temporary file
// is then gone.
bool writeTextFile(const std::string& path, const std::string& text, bool createOnly, int& error);

// What a temporary record file has after the record's name.
constexpr const char* TEMPORARY_MARK = ".tmp-";

// How old what a killed run left must be before it is taken for stale: a run that is alive
// has its temporary file for a fraction of a second.
constexpr std::chrono::minutes STALE_AFTER{5};

// Removes what killed runs of the program left in `folder` among the names that start with
// `recordPrefix`: temporary files, and with `emptyClaims` empty files too (the claims of a
// file system without hard links), each only when older than STALE_AFTER, a regular file and
// with no other link.
void removeStaleLeftovers(const std::string& folder, const std::string& recordPrefix,
                          bool emptyClaims);

// A person's reading of an error code of writeTextFile.
std::string errorText(int error);

// True when `path` is a folder (or a link to one).
bool isFolder(const std::string& path);
