/*
 * Finds the first and last characters to keep and copies what lies between, inner blanks included.
 */
#include "common/trimmed_text.h"

std::string trimmed(const std::string& text) {
    const char* const blank = " \t\r\n";
    const std::size_t first = text.find_first_not_of(blank);
    // Empty or all-blank text ends here, so the search from the end below must find something.
    if (first == std::string::npos) {
        return "";
    }
    return text.substr(first, text.find_last_not_of(blank) - first + 1);
}
