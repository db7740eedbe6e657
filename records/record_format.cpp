/*
 * Converts the values of a record into the text the record files use, and back again: numbers,
 * side and piece names, timestamps and coordinates. Writers and readers come in pairs that mirror
 * each other, so a change to the form in one needs the same change in the other. The readers of
 * numbers, coordinates and timestamps check the shape with a regular expression before converting
 * a digit, and answer false for what does not fit.
 */
#include "records/record_format.h"

#include <array>
#include <regex>

#include "common/format_text.h"
#include "rules/board.h"
#include "rules/names.h"
#include "rules/pieces.h"

namespace record_format {

namespace {

// Expects a letter that readCoordinates has already matched: "x" gives 0, "A" gives 1 and "H"
// gives 8.
std::int32_t fileNumber(const std::string& letter) {
    return letter == "x" ? 0 : letter[0] - 'A' + 1;
}

}  // namespace

bool readNumber(const std::string& text, std::int32_t& value) {
    // Refuses "+5", "007" and "-0", and stops at ten digits so that stoll cannot overflow.
    static const std::regex number("0|-?[1-9][0-9]{0,9}");
    if (!std::regex_match(text, number)) {
        return false;
    }
    const long long wide = std::stoll(text);
    // Ten digits can still pass 32 bits: "3000000000" matches the pattern and is refused here,
    // with `value` left as it was.
    if (wide < INT32_MIN || wide > INT32_MAX) {
        return false;
    }
    value = static_cast<std::int32_t>(wide);
    return true;
}

std::string pieceTypeName(std::int32_t pieceValue) {
    const PieceKind* kind = pieceKindOf(pieceValue);
    return kind != nullptr ? kind->name : UNKNOWN;
}

std::int32_t factionNamed(const std::string& name) {
    for (const std::int32_t faction : {WHITE, BLACK}) {
        if (name == sideName(faction)) {
            return faction;
        }
    }
    return NO_FACTION;
}

std::int32_t pieceValueNamed(const std::string& name) {
    for (const PieceKind& kind : PIECE_KINDS) {
        if (name == kind.name) {
            return kind.value;
        }
    }
    return EMPTY;
}

std::string timestampName(const std::tm& localTime) {
    std::array<char, 256> text{};
    // tm_year counts from 1900 and tm_mon from 0, so 126 and 0 are written as "2026-01".
    formatText(text, "%04d-%02d-%02d__%02d-%02d_%04d.xml", localTime.tm_year + 1900,
               localTime.tm_mon + 1, localTime.tm_mday, localTime.tm_hour, localTime.tm_min,
               localTime.tm_sec);
    return text.data();
}

bool timestampOf(const std::string& fileName, std::tm& localTime) {
    // Only the end is anchored and the search may begin anywhere, so a name with its folder in
    // front matches too.
    static const std::regex stamp(std::string(FILE_PREFIX) +
                                  "([0-9]{4})-([0-9]{2})-([0-9]{2})__([0-9]{2})-([0-9]{2})_"
                                  "([0-9]{4})(-[0-9]+)?\\.xml$");
    std::smatch parts;
    if (!std::regex_search(fileName, parts, stamp)) {
        return false;
    }
    const int year = std::stoi(parts[1]);
    const int month = std::stoi(parts[2]);
    const int day = std::stoi(parts[3]);
    const int hour = std::stoi(parts[4]);
    const int minute = std::stoi(parts[5]);
    const int second = std::stoi(parts[6]);
    // February has a 29th in 2024 and 2000, but not in 1900.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    constexpr int DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // A name the game never made (month 99) holds no date; 60 is a leap second.
    if (month < 1 || month > 12 || day < 1 ||
        day > DAYS[month - 1] + (month == 2 && leap ? 1 : 0) || hour > 23 || minute > 59 ||
        second > 60) {
        return false;
    }
    // Fields the name does not hold, such as the weekday and tm_isdst, stay zero.
    localTime = std::tm{};
    localTime.tm_year = year - 1900;
    localTime.tm_mon = month - 1;
    localTime.tm_mday = day;
    localTime.tm_hour = hour;
    localTime.tm_min = minute;
    localTime.tm_sec = second;
    return true;
}

std::string coordinatesText(std::int32_t fromX, std::int32_t fromY, std::int32_t toX,
                            std::int32_t toY) {
    return "(" + std::string(1, fileLetter(fromX)) + "," + std::to_string(fromY) + ")-(" +
           std::string(1, fileLetter(toX)) + "," + std::to_string(toY) + ")";
}

bool readCoordinates(const std::string& text, std::int32_t& fromX, std::int32_t& fromY,
                     std::int32_t& toX, std::int32_t& toY) {
    static const std::regex form("\\(([A-Hx]),(-?[0-9]+)\\)-\\(([A-Hx]),(-?[0-9]+)\\)");
    std::smatch parts;
    // The longest text the game writes has 31 characters, two ranks of -2147483648 included, so
    // the limit of 64 only spares the pattern long input.
    if (text.size() > 64 || !std::regex_match(text, parts, form)) {
        return false;
    }
    // The files are stored before the ranks are checked, so the four results count only when the
    // answer is true: "(E,2)-(E,007)" fails with `fromX` already 5.
    fromX = fileNumber(parts[1]);
    toX = fileNumber(parts[3]);
    return readNumber(parts[2], fromY) && readNumber(parts[4], toY);
}

}  // namespace record_format
