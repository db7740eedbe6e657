/*
 * Copies a name from left to right, deciding at each position whether the bytes there are shown or
 * escaped. ASCII is settled from the byte alone; from 0x80 up, sequenceAt measures the UTF-8
 * sequence that starts there, and its answer sets how many bytes are copied or escaped before the
 * scan goes on.
 */
#include "common/printable_name.h"

#include <cstddef>

namespace {

// Two digits in every case, high half first: byte 0x1B becomes \x1B.
void appendEscaped(std::string& out, unsigned char byte) {
    constexpr const char* DIGITS = "0123456789ABCDEF";
    out += "\\x";
    out += DIGITS[byte >> 4];
    out += DIGITS[byte & 0x0F];
}

// The length of the valid UTF-8 sequence at `at`, 0 where none starts: overlong forms,
// surrogates and code points past U+10FFFF are not valid.
std::size_t sequenceAt(const std::string& text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // 0x80 to 0xBF only continue a sequence, and 0xC0 and 0xC1 could only begin overlong forms of
    // ASCII, so two-byte leads start at 0xC2.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // Only the second byte has a narrower range. After E0, anything below A0 would be a code
        // point under U+0800, which fits in two bytes; after ED, A0 and above would be the
        // surrogates from U+D800.
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // F0 90 begins U+10000, the first code point that needs four bytes, and F4 8F ends at
        // U+10FFFF.
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is not valid, and this test keeps the loop below
    // from reading past it.
    if (at + length > text.size()) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char next = byte(at + i);
        if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF)) {
            return 0;
        }
    }
    return length;
}

}  // namespace

std::string printableName(const std::string& name) {
    std::string out;
    out.reserve(name.size());
    for (std::size_t at = 0; at < name.size();) {
        const auto byte = static_cast<unsigned char>(name[at]);
        if (byte < 0x80) {
            if (byte < 0x20 || byte == 0x7F) {
                appendEscaped(out, byte);
            } else {
                out += name[at];
            }
            ++at;
            continue;
        }
        const std::size_t length = sequenceAt(name, at);
        // U+0080 to U+009F, the C1 controls, are C2 80 to C2 9F.
        const bool control =
            length == 2 && byte == 0xC2 && static_cast<unsigned char>(name[at + 1]) < 0xA0;
        // An invalid sequence costs one byte only and the scan resumes at the next, so a good
        // character after a bad lead survives: C3 41 becomes \xC3A. A C1 control is escaped whole,
        // C2 9B as \xC2\x9B.
        if (length == 0 || control) {
            for (std::size_t i = 0; i < (length == 0 ? 1 : length); ++i) {
                appendEscaped(out, static_cast<unsigned char>(name[at + i]));
            }
            at += length == 0 ? 1 : length;
            continue;
        }
        out.append(name, at, length);
        at += length;
    }
    return out;
}
