#include "players/processors.h"

#include <cstdint>
#include <sstream>

std::string unifiedCgroupPath(const std::string& procSelfCgroup) {
    std::istringstream lines(procSelfCgroup);
    const std::string unified = "0::";
    for (std::string line; std::getline(lines, line);) {
        if (line.compare(0, unified.size(), unified) == 0 && line.size() > unified.size() &&
            line[unified.size()] == '/') {
            return line.substr(unified.size());
        }
    }
    return "";
}

namespace {

// A whole number of microseconds as cpu.max writes it: digits only, at most 18 of them, which
// 64 bits always hold.
bool readMicroseconds(const std::string& text, std::int64_t& value) {
    if (text.empty() || text.size() > 18) {
        return false;
    }
    value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
        value = value * 10 + (c - '0');
    }
    return true;
}

}  // namespace

int processorsOfQuota(const std::string& cpuMax) {
    std::istringstream fields(cpuMax);
    std::string quotaText;
    std::string periodText;
    std::string more;
    if (!(fields >> quotaText >> periodText) || (fields >> more)) {
        return 0;
    }
    std::int64_t period = 0;
    if (!readMicroseconds(periodText, period) || period == 0 || quotaText == "max") {
        return 0;
    }
    std::int64_t quota = 0;
    if (!readMicroseconds(quotaText, quota) || quota == 0) {
        return 0;
    }
    const std::int64_t processors = (quota + period - 1) / period;
    constexpr std::int64_t MANY = 1 << 20;  // more than any machine has; keeps the int exact
    return static_cast<int>(processors < MANY ? processors : MANY);
}
