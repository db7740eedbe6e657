/*
 * Reads the texts of Linux control-group files into processor counts and folder paths, without
 * opening any file itself. For cgroup v2, a group path and a quota text are enough. For v1, the
 * group's path and the controller's mount are found separately, cgroupFolder joins them, and the
 * quota and period texts found there are put into the v2 form so that one parser serves both. Text
 * that does not fit gives an empty string or 0, which callers take as no group or no limit.
 */
#include "players/processors.h"

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <vector>

#include "common/trimmed_text.h"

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
    // Exactly two fields are accepted: a missing period or a third field makes the text count as
    // no limit.
    if (!(fields >> quotaText >> periodText) || (fields >> more)) {
        return 0;
    }
    std::int64_t period = 0;
    // A zero period is refused here because it is the divisor below.
    if (!readMicroseconds(periodText, period) || period == 0 || quotaText == "max") {
        return 0;
    }
    std::int64_t quota = 0;
    if (!readMicroseconds(quotaText, quota) || quota == 0) {
        return 0;
    }
    // Rounds up: a quota of 150000 in a period of 100000 gives 249999 / 100000 = 2 processors, and
    // any quota above zero gives at least 1.
    const std::int64_t processors = (quota + period - 1) / period;
    constexpr std::int64_t MANY = 1 << 20;  // more than any machine has; keeps the int exact
    return static_cast<int>(processors < MANY ? processors : MANY);
}

namespace {

// Whether the comma-separated `list` has `item` in it.
bool listHas(const std::string& list, const std::string& item) {
    // Whole items are compared, so "cpuacct" or "cpuset" does not pass for "cpu".
    std::istringstream items(list);
    for (std::string each; std::getline(items, each, ',');) {
        if (each == item) {
            return true;
        }
    }
    return false;
}

// A mountinfo field with its octal escapes ("\040" for a space) read back.
std::string unescaped(const std::string& field) {
    std::string text;
    for (std::size_t i = 0; i < field.size(); ++i) {
        // The first digit stops at 3 so that the value fits one byte: "\040" gives 0 * 64 + 4 * 8
        // + 0 = 32, a space. A backslash not followed by three such digits is kept as it is.
        if (field[i] == '\\' && i + 3 < field.size() && field[i + 1] >= '0' &&
            field[i + 1] <= '3' && field[i + 2] >= '0' && field[i + 2] <= '7' &&
            field[i + 3] >= '0' && field[i + 3] <= '7') {
            text += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 +
                                      (field[i + 3] - '0'));
            i += 3;
        } else {
            text += field[i];
        }
    }
    return text;
}

}  // namespace

std::string cpuControllerPath(const std::string& procSelfCgroup) {
    std::istringstream lines(procSelfCgroup);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t first = line.find(':');
        // In "4:cpu,cpuacct:/docker/abc" the controller list lies between the first two colons and
        // the path is all that follows the second, further colons included.
        const std::size_t second =
            first == std::string::npos ? std::string::npos : line.find(':', first + 1);
        if (second != std::string::npos &&
            listHas(line.substr(first + 1, second - first - 1), "cpu") &&
            line.size() > second + 1 && line[second + 1] == '/') {
            return line.substr(second + 1);
        }
    }
    return "";
}

CgroupMount cpuControllerMount(const std::string& mountInfo) {
    std::istringstream lines(mountInfo);
    for (std::string line; std::getline(lines, line);) {
        // ID PARENT MAJOR:MINOR ROOT POINT OPTIONS [OPTIONAL...] - TYPE SOURCE SUPER-OPTIONS
        std::istringstream fields(line);
        std::vector<std::string> field;
        for (std::string each; fields >> each;) {
            field.push_back(each);
        }
        const auto separator = std::find(field.begin(), field.end(), "-");
        // The optional fields vary in number, so the "-" is located first: six fields at least
        // must precede it and exactly three follow. Without a "-", the separator is the end and
        // the line is skipped.
        if (field.size() < 6 || separator - field.begin() < 6 || field.end() - separator != 4) {
            continue;
        }
        // Counted from the "-", 1 is the file system type and 3 the super options, which name the
        // controllers of a v1 mount.
        if (separator[1] == "cgroup" && listHas(separator[3], "cpu")) {
            return CgroupMount{unescaped(field[4]), unescaped(field[3])};
        }
    }
    return CgroupMount{};
}

std::string cgroupFolder(const CgroupMount& mount, const std::string& path) {
    if (mount.point.empty() || path.empty()) {
        return "";
    }
    // The group "/" is the mount point itself; adding its path would leave a trailing slash.
    if (mount.root == "/") {
        return mount.point + (path == "/" ? "" : path);
    }
    // Within a container the mount shows the container's own group and what lies below it.
    if (path.compare(0, mount.root.size(), mount.root) != 0 ||
        (path.size() > mount.root.size() && path[mount.root.size()] != '/')) {
        // A shared prefix is not enough: with the root "/docker/abc", the path "/docker/abcd" is
        // another group and is refused.
        return "";
    }
    // With the root "/docker/abc", the path "/docker/abc/x" becomes the mount point plus "/x", and
    // the root's own path becomes the mount point alone.
    return mount.point + path.substr(mount.root.size());
}

int processorsOfV1Quota(const std::string& quota, const std::string& period) {
    const std::string quotaText = trimmed(quota);
    const std::string periodText = trimmed(period);
    // Whitespace left inside either text is refused before joining; otherwise a quota of "100000
    // 50000" with an empty period would read as a valid pair.
    if (quotaText == "-1" || quotaText.find_first_of(" \t\n") != std::string::npos ||
        periodText.find_first_of(" \t\n") != std::string::npos) {
        return 0;
    }
    return processorsOfQuota(quotaText + " " + periodText);
}
