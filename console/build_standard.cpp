#include "console/build_settings.h"

const SearchSettings buildSettings = STANDARD_BUILD;
