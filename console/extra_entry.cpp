/*
 * Sorts one line typed at the piece prompt into an `ExtraEntry`. It tries the keys first, then
 * texts of up to two characters, then coordinates, and hands what is left to the SAN reading. The
 * text is taken apart here, while questions about the position go through the callbacks in
 * `ExtraEntryRules`.
 */
#include "console/extra_entry.h"

#include <cctype>
#include <regex>

#include "common/trimmed_text.h"
#include "rules/board.h"

namespace {

// "e" and "E" both give 5. The letter must already be known to lie between a and h.
int fileOf(char letter) {
    return std::tolower(static_cast<unsigned char>(letter)) - 'a' + 1;
}

}  // namespace

ExtraEntry readExtraEntryOf(const std::string& line, const ExtraEntryRules& rules,
                            std::ostream& out) {
    const std::string text = trimmed(line);
    if (text == "u") {
        if (rules.canTakeBack) {
            return ExtraEntry::TAKE_BACK;
        }
        out << "There is nothing to take back: you have made no move yet" << std::endl;
        return ExtraEntry::PROMPT_AGAIN;
    }
    if (text == "h") {
        const std::string hint = rules.hint();
        out << "Hint: " << (hint.empty() ? "none, you have no legal move" : hint) << std::endl;
        return ExtraEntry::PROMPT_AGAIN;
    }
    if (text == "?") {
        for (const std::string& key : rules.keys) {
            out << key << std::endl;
        }
        return ExtraEntry::PROMPT_AGAIN;
    }
    static const std::regex square("[a-hA-H][1-8]");
    // An empty line, "x" or a capital "H" also ends here and goes back as SQUARE. The pattern is
    // tested first, so `text[0]` and `text[1]` are read only when both exist.
    if (text.size() <= 2) {
        if (!std::regex_match(text, square) || rules.ownPiece(fileOf(text[0]), text[1] - '0')) {
            return ExtraEntry::SQUARE;
        }
        // A pawn's move, as SAN names it: with the file in small letters.
        const std::string san =
            std::string(1, static_cast<char>(fileOf(text[0]) - 1 + 'a')) + text[1];
        std::string why;
        // "E4" is asked as "e4", but the refusal below quotes it as typed.
        if (rules.readSan(san, why)) {
            return ExtraEntry::WHOLE_MOVE;
        }
        out << text << ": " << why << ", and " << noPieceOfYours(fileOf(text[0]), text[1] - '0')
            << std::endl;
        return ExtraEntry::REFUSED;
    }
    static const std::regex coordinates("([a-hA-H])([1-8])([a-hA-H])([1-8])([qrbnQRBN])?");
    std::smatch parts;
    // "e7e8q" gives the squares 5,7 to 5,8 and 'q'; "e2e4" gives 5,2 to 5,4 and '\0'.
    if (std::regex_match(text, parts, coordinates)) {
        const Move squares{fileOf(parts[1].str()[0]), parts[2].str()[0] - '0',
                           fileOf(parts[3].str()[0]), parts[4].str()[0] - '0'};
        return rules.readCoordinates(text, squares, parts[5].matched ? parts[5].str()[0] : '\0');
    }
    std::string why;
    // Longer text that is no move at all also comes here and is refused with the reading's reason.
    if (rules.readSan(text, why)) {
        return ExtraEntry::WHOLE_MOVE;
    }
    out << text << ": " << why << std::endl;
    return ExtraEntry::REFUSED;
}

std::string shownSquare(int x, int y) {
    return std::string(1, fileLetter(x)) + std::to_string(y);
}

std::string noPieceOfYours(int x, int y) {
    return "there is no piece of yours on " + shownSquare(x, y);
}
