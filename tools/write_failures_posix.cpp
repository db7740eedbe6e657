#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <initializer_list>

#include "tools/write_failures.h"

void reportWriteFailuresAsErrors() {
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
    // A closed input or error stream would give its number to the next file opened; a closed
    // output stays closed, so that writing the results fails as it should.
    for (const int stream : {STDIN_FILENO, STDERR_FILENO}) {
        if (fcntl(stream, F_GETFD) == -1 && errno == EBADF) {
            const int nothing = open("/dev/null", stream == STDIN_FILENO ? O_RDONLY : O_WRONLY);
            if (nothing >= 0 && nothing != stream) {
                dup2(nothing, stream);
                close(nothing);
            }
        }
    }
}
