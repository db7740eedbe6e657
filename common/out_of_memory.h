#pragma once

// From now on an allocation that fails ends the program with "PROGRAM: out of memory" on
// standard error and status 2, after what it had written to standard output, instead of an
// abort on an uncaught std::bad_alloc.
void endCleanlyOnOutOfMemory(const char* program);
