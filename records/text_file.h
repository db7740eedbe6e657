#pragma once

#include <string>

// Writes `text` to the file at `path` in text mode. With `createOnly` an existing file is
// left untouched and the write fails. On failure returns false with `error` the errno value
// that says why.
bool writeTextFile(const std::string& path, const std::string& text, bool createOnly, int& error);

// A person's reading of an errno value.
std::string errorText(int error);
