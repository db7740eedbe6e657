#pragma once

// Makes a failed write of the tools' output (a reader that went away, a file size limit) an
// error that the write itself reports, instead of a signal that ends the tool unannounced.
void reportWriteFailuresAsErrors();
