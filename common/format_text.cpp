/*
 * Expands a small printf-like format in two steps: the whole text is built in a std::string first,
 * then as much of it as fits is copied into the caller's buffer. formatText walks the format once
 * and takes the arguments in order, and decimal turns the numbers into digits.
 */
#include "common/format_text.h"

#include <string>

namespace {

std::string decimal(std::int64_t number, std::size_t width) {
    const bool negative = number < 0;
    // Built from the unsigned magnitude so that the lowest 64-bit value has no overflow.
    std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(number) : static_cast<std::uint64_t>(number);
    std::string digits;
    // Runs at least once, so that 0 gives "0" and not an empty text.
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + magnitude % 10));
        magnitude /= 10;
    } while (magnitude != 0);
    // The sign counts towards the width: -5 with width 3 gets one zero and becomes "-05".
    const std::size_t signWidth = negative ? 1 : 0;
    if (digits.size() + signWidth < width) {
        digits.insert(0, width - digits.size() - signWidth, '0');
    }
    return negative ? "-" + digits : digits;
}

}  // namespace

std::size_t formatText(char* buffer, std::size_t size, const char* format,
                       std::initializer_list<FormatArg> args) {
    std::string text;
    auto next = args.begin();
    for (const char* p = format; *p != '\0'; ++p) {
        if (*p != '%') {
            text += *p;
            continue;
        }
        ++p;
        if (*p == '%') {
            text += '%';
            continue;
        }
        std::size_t width = 0;
        if (*p == '0') {
            for (++p; *p >= '0' && *p <= '9'; ++p) {
                width = width * 10 + static_cast<std::size_t>(*p - '0');
            }
        }
        // A lone % at the end of the format leaves p on the terminator, and this break then keeps
        // the loop's ++p from stepping past it.
        if (*p != 'd' && *p != 's') {
            break;  // an unknown conversion ends the text rather than guessing
        }
        if (next != args.end()) {
            const bool wantsText = *p == 's';
            if (next->isText == wantsText) {
                text += wantsText ? std::string(next->text) : decimal(next->number, width);
            }
            // An argument of the wrong kind is used up too, so the later conversions keep their
            // own arguments.
            ++next;
        }
    }
    if (size == 0) {
        return 0;
    }
    const std::size_t length = text.size() < size ? text.size() : size - 1;
    text.copy(buffer, length);
    buffer[length] = '\0';
    return length;
}
