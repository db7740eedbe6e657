#pragma once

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

// A person's reading of an error code of writeTextFile.
std::string errorText(int error);

// True when `path` is a folder (or a link to one).
bool isFolder(const std::string& path);
