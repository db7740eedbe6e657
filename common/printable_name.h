#pragma once

#include <string>

// A file name as it may be shown on a terminal or in a page: control bytes (C0, DEL and the
// C1 range written as UTF-8) and bytes that are not valid UTF-8 become \xHH, so that no name
// can move the cursor, retitle the terminal or clear it. Every other byte is kept as it is.
std::string printableName(const std::string& name);
