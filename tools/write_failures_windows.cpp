#include "tools/write_failures.h"

// Windows sends no signal for a failed write; the write reports it.
void reportWriteFailuresAsErrors() {}
