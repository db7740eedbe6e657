/*
 * Gives Windows an empty body, so callers need no platform test.
 */
#include "common/standard_streams.h"

void openClosedStandardStreams(bool) {}
