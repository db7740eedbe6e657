#include <csignal>

#include "common/standard_streams.h"
#include "tools/write_failures.h"

void reportWriteFailuresAsErrors() {
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
    // A closed output stays closed, so that writing the results fails as it should.
    openClosedStandardStreams(false);
}
