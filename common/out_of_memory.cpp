#include "common/out_of_memory.h"

#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

const char* programName = "";

// Allocates nothing: the handler runs when nothing more can be had. C++ output goes through
// the C streams, so flushing them keeps what was written before.
void reportAndEnd() {
    std::fflush(stdout);
    std::fputs(programName, stderr);
    std::fputs(": out of memory\n", stderr);
    std::_Exit(2);
}

}  // namespace

void endCleanlyOnOutOfMemory(const char* program) {
    programName = program;
    std::set_new_handler(reportAndEnd);
}
