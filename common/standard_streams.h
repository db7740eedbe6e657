#pragma once

// Opens /dev/null onto each of descriptors 0 and 2 that is closed, and onto 1 too with
// `output`, so that no file the program opens takes one of their numbers: its input, output or
// errors would then go into that file. Windows gives a program no such descriptors to fill.
void openClosedStandardStreams(bool output);
