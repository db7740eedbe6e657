#include "common/time_control.h"

#include <cstddef>

namespace {

constexpr std::int64_t MS_PER_SECOND = 1000;
constexpr std::int64_t SECONDS_PER_MINUTE = 60;
// More decimals than any minutes of whole seconds need (those need two at most), so that the
// arithmetic on a longer fraction cannot overflow.
constexpr std::size_t MAX_DECIMALS = 6;
// Digits enough for any whole minutes or seconds within the bounds, so that a longer number is
// out of range before it is converted.
constexpr std::size_t MAX_WHOLE_DIGITS = 4;

bool allDigits(const std::string& text) {
    if (text.empty()) {
        return false;
    }
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

std::string tooMuch(const std::string& text) {
    return text + ": a clock starts with at most " + std::to_string(MAX_CLOCK_MINUTES) +
           " minutes and adds at most " + std::to_string(MAX_INCREMENT_SECONDS) + " seconds a move";
}

std::string notWhole(const std::string& text) {
    return text + ": the minutes must make whole seconds (0.5 is 30 seconds, 0.25 is 15)";
}

}  // namespace

std::string readTimeControl(const std::string& text, TimeControl& control) {
    const std::string form = text + " is not a clock of the form MIN+INC, such as 5+3 or 0.5+0";
    const std::size_t plus = text.find('+');
    if (plus == std::string::npos) {
        return form;
    }
    const std::string minutes = text.substr(0, plus);
    const std::string increment = text.substr(plus + 1);
    const std::size_t point = minutes.find('.');
    const std::string whole = minutes.substr(0, point);
    std::string decimals = point == std::string::npos ? "" : minutes.substr(point + 1);
    if (!allDigits(whole) || (point != std::string::npos && !allDigits(decimals)) ||
        !allDigits(increment)) {
        return form;
    }
    decimals.erase(decimals.find_last_not_of('0') + 1);
    if (decimals.size() > MAX_DECIMALS) {
        return notWhole(text);
    }
    if (whole.size() > MAX_WHOLE_DIGITS || increment.size() > MAX_WHOLE_DIGITS) {
        return tooMuch(text);
    }
    // The minutes times 60, scaled by 10^decimals, must divide back into whole seconds.
    std::int64_t scale = 1;
    std::int64_t fraction = 0;
    for (const char digit : decimals) {
        scale *= 10;
        fraction = fraction * 10 + (digit - '0');
    }
    const std::int64_t scaledSeconds = (std::stoll(whole) * scale + fraction) * SECONDS_PER_MINUTE;
    const std::int64_t incrementSeconds = std::stoll(increment);
    if (scaledSeconds == 0) {
        return text + ": the clock must start with more than 0 minutes";
    }
    if (scaledSeconds % scale != 0) {
        return notWhole(text);
    }
    const std::int64_t seconds = scaledSeconds / scale;
    if (seconds > MAX_CLOCK_MINUTES * SECONDS_PER_MINUTE ||
        incrementSeconds > MAX_INCREMENT_SECONDS) {
        return tooMuch(text);
    }
    control.baseMs = seconds * MS_PER_SECOND;
    control.incrementMs = incrementSeconds * MS_PER_SECOND;
    return "";
}

std::string timeControlText(const TimeControl& control) {
    const std::int64_t seconds = control.baseMs / MS_PER_SECOND;
    std::string minutes = std::to_string(seconds / SECONDS_PER_MINUTE);
    // Whole seconds that minutes with decimals can make are multiples of 3 seconds: 0.05 of
    // a minute; two decimals say any of them.
    const std::int64_t hundredths = seconds % SECONDS_PER_MINUTE * 100 / SECONDS_PER_MINUTE;
    if (hundredths != 0) {
        minutes += "." + std::string(hundredths < 10 ? "0" : "") +
                   std::to_string(hundredths % 10 == 0 ? hundredths / 10 : hundredths);
    }
    return minutes + "+" + std::to_string(control.incrementMs / MS_PER_SECOND);
}

std::string pgnTimeControl(const TimeControl& control) {
    return std::to_string(control.baseMs / MS_PER_SECOND) + "+" +
           std::to_string(control.incrementMs / MS_PER_SECOND);
}
