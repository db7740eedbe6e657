#pragma once

#include <string>

// `text` without the spaces, tabs and line ends around it: a typed line, a line of a file, a
// text node, a kernel file's one value.
std::string trimmed(const std::string& text);
