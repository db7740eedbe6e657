#include "console/build_settings.h"

const SearchSettings buildSettings = SECOND_BUILD;
