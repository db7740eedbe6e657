#pragma once

#include <chrono>
#include <cstdio>
#include <functional>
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

// Writes `text` as a program's output file named by the user: a symbolic link is followed, and
// the regular file it leads to (or a new one at the name it gives) is replaced whole or not at
// all as by writeTextFile; anything else (a FIFO, a device) and the program's own standard
// output, by whatever name, are written into directly. A link or a special file is never
// replaced. On failure returns false with `error` as writeTextFile gives it.
bool writeOutputFile(const std::string& path, const std::string& text, int& error);

// True when both names lead to one existing file.
bool isSameFile(const std::string& first, const std::string& second);

// Opens `path` for reading in binary mode when what was opened is a regular file; the type is
// checked on the open file, and the open never waits, so that a FIFO swapped in at the name
// cannot block it. On failure returns nullptr with `error` EISDIR, NOT_A_REGULAR_FILE or an
// errno value.
std::FILE* openRegularFile(const std::string& path, int& error);

// From now on a hang-up, an interrupt or a termination first removes the temporary file of a
// write in progress, then ends the program as it would have.
void removeTemporaryOnStopSignals();

// What a temporary record file has after the record's name.
constexpr const char* TEMPORARY_MARK = ".tmp-";

// True when `name` has the form writeTextFile gives the temporary file of `recordName`.
bool isTemporaryNameOf(const std::string& name, const std::string& recordName);

// How old what a killed run left must be before it is taken for stale: a run that is alive
// has its temporary file for a fraction of a second.
constexpr std::chrono::minutes STALE_AFTER{5};

// Removes what killed runs of the program left in `folder`: the temporary files of names
// that `isRecordName` takes, and with `emptyClaims` empty files of such names too (the claims
// of a file system without hard links), each only when older than STALE_AFTER, a regular file
// with no other link, and not the file `keep` names (a saved game being resumed).
void removeStaleLeftovers(const std::string& folder,
                          const std::function<bool(const std::string&)>& isRecordName,
                          bool emptyClaims, const std::string& keep);

// A person's reading of an error code of writeTextFile.
std::string errorText(int error);

// True when `path` is a folder (or a link to one).
bool isFolder(const std::string& path);
