#pragma once

// Makes a failed write of the tools' output (a reader that went away, a file size limit) an
// error that the write itself reports, instead of a signal that ends the tool unannounced; a
// closed standard input or error stream is opened on /dev/null, so that no file the tool
// opens takes its number.
void reportWriteFailuresAsErrors();
