#pragma once

#include <cstdio>
#include <string>

// What writing a record file needs of the platform, one file per platform behind these
// declarations; records/text_file.cpp holds what the platforms share.

// True when something, even a dangling link, already stands at `path`.
bool nameIsTaken(const std::string& path);

// A new file beside `path` that no one else has, open for writing in text mode, its name in
// `temporary` (`stem` and a mark); nullptr with `error` set when none can be made.
std::FILE* createTemporary(const std::string& stem, std::string& temporary, int& error);

// The temporary file made by createTemporary is gone: moved into place or removed.
void temporaryGone();

// The temporary's name without its mark: `path`, its last part cut short where the mark would
// make it longer than a name can be.
std::string temporaryStem(const std::string& path);

// Flushes the file's data to the device.
bool syncToDisk(std::FILE* file);

// Gives the written temporary file the name `path`: with `createOnly` only when the name is
// free (failing with EEXIST otherwise), else replacing what stands there in one step.
bool moveIntoPlace(const std::string& temporary, const std::string& path, bool createOnly,
                   int& error);
