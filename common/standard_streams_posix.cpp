/*
 * Tests the standard descriptors in rising order and fills the closed ones, leaving open ones
 * alone.
 */
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "common/standard_streams.h"

void openClosedStandardStreams(bool output) {
    for (int stream = STDIN_FILENO; stream <= STDERR_FILENO; ++stream) {
        if ((stream != STDOUT_FILENO || output) && fcntl(stream, F_GETFD) == -1 && errno == EBADF) {
            const int nothing = open("/dev/null", stream == STDIN_FILENO ? O_RDONLY : O_WRONLY);
            // open takes the lowest free number, which is 1 when output was left closed and 2 is
            // being filled; the descriptor is then moved to its place and 1 is closed again.
            if (nothing >= 0 && nothing != stream) {
                dup2(nothing, stream);
                close(nothing);
            }
        }
    }
}
