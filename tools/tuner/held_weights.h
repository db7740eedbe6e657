#pragma once

#include <string>
#include <vector>

#include "tools/tuner/texel_model.h"

// The weights a fit leaves alone, as the command line names them: `NAME` for both halves of a
// weight, `NAME.mg` or `NAME.eg` for one, `PREFIX*` for every weight whose name starts so,
// each optionally `=VALUE` to hold it at that value rather than at its start.
namespace tuner {

struct HeldWeight {
    std::vector<int> parameters;  // indices into Parameters
    bool hasValue = false;
    double value = 0;
};

// False, with `error` saying why, when the text names no weight or its value is no number.
bool parseHeldWeight(const std::string& text, HeldWeight& held, std::string& error);

}  // namespace tuner
