/*
 * Supplies the name and search settings for the program that links STANDARD_BUILD.
 */
#include "console/build_settings.h"

// Visible to other files only through the extern declaration in the included header.
const char* const programName = "orvant";
const SearchSettings buildSettings = STANDARD_BUILD;
