#pragma once

// Keeps the reason of the first write to standard output that fails: a long output meets a
// full device many writes before the end, and by then errno says nothing of it.
void keepFirstOutputError();

// The errno value of the first write through std::cout that failed since
// keepFirstOutputError, 0 when none has.
int firstOutputError();
