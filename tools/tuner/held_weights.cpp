/*
 * Peels one `--hold` text from the right, first the value, then the half's suffix, then the `*`,
 * and turns every weight whose name matches the rest into parameter indices.
 */
#include "tools/tuner/held_weights.h"

#include <cstdlib>
#include <utility>

namespace tuner {

bool parseHeldWeight(const std::string& text, HeldWeight& held, std::string& error) {
    held = HeldWeight{};
    std::string name = text;
    const std::size_t equals = text.find('=');
    if (equals != std::string::npos) {
        name = text.substr(0, equals);
        const std::string value = text.substr(equals + 1);
        char* end = nullptr;
        held.value = std::strtod(value.c_str(), &end);
        // strtod stops at the first character it cannot use, so `12x` leaves `end` on the `x` and
        // is refused.
        if (value.empty() || *end != '\0') {
            error = "'" + value + "' is not a number, in --hold " + text;
            return false;
        }
        held.hasValue = true;
    }
    int half = -1;  // both
    for (const auto& suffix : {std::pair<const char*, int>{".mg", 0}, {".eg", 1}}) {
        const std::string ending = suffix.first;
        if (name.size() > ending.size() &&
            name.compare(name.size() - ending.size(), ending.size(), ending) == 0) {
            name.erase(name.size() - ending.size());
            half = suffix.second;
            break;
        }
    }
    // A lone `*` leaves an empty prefix, which matches every weight.
    const bool prefix = !name.empty() && name.back() == '*';
    if (prefix) {
        name.pop_back();
    }
    for (int i = 0; i < strong::eval::WEIGHT_COUNT; ++i) {
        const std::string weight = strong::eval::weightName(i);
        if (prefix ? weight.compare(0, name.size(), name) == 0 : weight == name) {
            for (int h = 0; h < 2; ++h) {
                if (half < 0 || half == h) {
                    // Weight 3 owns parameters 6 and 7: `.mg` adds 6, `.eg` adds 7, no suffix
                    // both.
                    held.parameters.push_back(2 * i + h);
                }
            }
        }
    }
    if (held.parameters.empty()) {
        error = "no weight is named '" + name + (prefix ? "*" : "") + "', in --hold " + text;
        return false;
    }
    return true;
}

}  // namespace tuner
