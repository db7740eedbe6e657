/*
 * Supplies the name and search settings for the program that links SECOND_BUILD.
 */
#include "console/build_settings.h"

// The header's extern declaration gives this constant external linkage; const alone would keep it
// local to this file.
const char* const programName = "orvant-d3";
const SearchSettings buildSettings = SECOND_BUILD;
