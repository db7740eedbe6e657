/*
 * Loads a saved game into memory, parses it as XML and turns the children of its moveset element
 * into RecordedTurns, in file order. Each move passes through readTurn, which checks form, names
 * and numbering but not whether the board allows the move. The first fault ends the reading, and
 * the turns accepted before it stay in the caller's vector.
 */
#include "tools/replay/saved_game_reader.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <regex>

#include "rules/fen.h"
#include "rules/names.h"

namespace {

// The line of a byte offset into the file's text, counted from 1.
int lineOf(const std::string& text, std::ptrdiff_t offset) {
    if (offset < 0) {
        return 0;
    }
    // Clamped so that the iterator cannot pass the end of the text.
    const auto end = text.begin() + std::min<std::ptrdiff_t>(offset, text.size());
    return 1 + static_cast<int>(std::count(text.begin(), end, '\n'));
}

// A whole number of the 32-bit range, written as the game writes one: digits with an
// optional minus sign.
bool parseNumber(const std::string& text, std::int32_t& value) {
    // Ten digits at most keep std::stoll from overflowing; 2147483648 still matches and is turned
    // away by the range test below.
    static const std::regex number("-?[0-9]{1,10}");
    if (!std::regex_match(text, number)) {
        return false;
    }
    const long long wide = std::stoll(text);
    if (wide < INT32_MIN || wide > INT32_MAX) {
        return false;
    }
    value = static_cast<std::int32_t>(wide);
    return true;
}

// "x" gives 0, "A" 1 and "H" 8; the caller's pattern lets no other letter through.
std::int32_t fileNumber(const std::string& letter) {
    return letter == "x" ? 0 : letter[0] - 'A' + 1;
}

// "(E,2)-(E,4)" gives fromX 5, fromY 2, toX 5 and toY 4. Ranks are held to the 32-bit range only,
// not to the board, and on failure the turn may be partly filled.
bool parseCoordinates(const std::string& text, RecordedTurn& turn) {
    static const std::regex form("\\(([A-Hx]),(-?[0-9]+)\\)-\\(([A-Hx]),(-?[0-9]+)\\)");
    std::smatch parts;
    // The length is tested first because the pattern sets no limit on digits; the longest text
    // with two 32-bit ranks has 31 characters.
    if (text.size() > 64 || !std::regex_match(text, parts, form)) {
        return false;
    }
    turn.fromX = fileNumber(parts[1]);
    turn.toX = fileNumber(parts[3]);
    return parseNumber(parts[2], turn.fromY) && parseNumber(parts[4], turn.toY);
}

bool isFactionName(const std::string& name) {
    return name == "UNKNOWN" || name == sideName(WHITE) || name == sideName(BLACK);
}

bool isPieceName(const std::string& name) {
    if (name == "UNKNOWN") {
        return true;
    }
    for (const PieceNames& piece : PIECE_NAMES) {
        if (name == piece.name) {
            return true;
        }
    }
    return false;
}

// The text of the child element `path` of `move`, or false when there is none.
bool childText(const pugi::xml_node& move, const char* path, std::string& text) {
    // An element that is present but empty counts as found, with an empty text that the caller's
    // own check then judges.
    const pugi::xml_node child = move.first_element_by_path(path);
    if (!child) {
        return false;
    }
    text = child.text().get();
    return true;
}

// Reads one move element into `turn`; on a fault says what is wrong.
bool readTurn(const pugi::xml_node& move, std::int32_t expectedIndex, RecordedTurn& turn,
              std::string& what) {
    std::string index;
    if (std::string(move.name()) != "move") {
        what = "an element " + quotedField(move.name()) + " where a move was expected";
        return false;
    }
    if (!childText(move, "info/moveindex", index)) {
        what = "the move has no moveindex element";
        return false;
    }
    if (!parseNumber(index, turn.moveIndex) || turn.moveIndex < 0) {
        what = "the move index " + quotedField(index) + " is not a whole number";
        return false;
    }
    if (turn.moveIndex != expectedIndex) {
        what = "the move index " + std::to_string(turn.moveIndex) + " is out of sequence, " +
               std::to_string(expectedIndex) + " was expected";
        return false;
    }
    if (!childText(move, "coordinates", turn.coordinates)) {
        what = "the move has no coordinates element";
        return false;
    }
    if (!parseCoordinates(turn.coordinates, turn)) {
        what = "the coordinates " + quotedField(turn.coordinates) +
               " are not of the form (F,R)-(F,R) with F in A to H or x and R a whole number";
        return false;
    }
    // When the element is missing, turn.faction keeps its earlier value, empty for a fresh turn,
    // so one message serves both cases.
    if (!childText(move, "info/faction", turn.faction) || !isFactionName(turn.faction)) {
        what = "the faction " + quotedField(turn.faction) + " is missing or not a side's name";
        return false;
    }
    if (!childText(move, "info/piecetype", turn.piece) || !isPieceName(turn.piece)) {
        what = "the piece type " + quotedField(turn.piece) + " is missing or not a piece's name";
        return false;
    }
    return true;
}

}  // namespace

bool readSavedGame(const std::string& path, std::vector<RecordedTurn>& turns, ReadFault& fault) {
    std::error_code status;
    // Tested before opening, since some systems open a folder for reading and fail only at the
    // first read. With the error code a missing path does not throw but goes on to fopen, which
    // gives the reason.
    if (std::filesystem::is_directory(path, status)) {
        fault.what = "cannot be read: it is a folder";
        return false;
    }
    // Cleared so that an older error is not reported; if fopen sets none, EIO stands in.
    errno = 0;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        fault.what = std::string("cannot be read: ") + std::strerror(errno != 0 ? errno : EIO);
        return false;
    }
    std::string text;
    char block[65536];
    for (std::size_t got; (got = std::fread(block, 1, sizeof block, file)) > 0;) {
        text.append(block, got);
    }
    // fread returns 0 at the end of the file and on an error alike, and the stream can be asked
    // which only before it is closed.
    const bool readFault = std::ferror(file) != 0;
    std::fclose(file);
    if (readFault) {
        fault.what = std::string("cannot be read: ") + std::strerror(errno != 0 ? errno : EIO);
        return false;
    }
    pugi::xml_document document;
    // load_buffer leaves `text` unchanged, so lineOf can still count lines in it.
    const pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size());
    if (!parsed) {
        fault.line = lineOf(text, parsed.offset);
        fault.what = std::string("is not well-formed XML: ") + parsed.description();
        return false;
    }
    const pugi::xml_node root = document.document_element();
    if (std::string(root.name()) != "moveset") {
        fault.what = "has no moveset element";
        return false;
    }
    std::int32_t expectedIndex = 1;
    for (const pugi::xml_node& move : root.children()) {
        // Text between the moves is passed over without using up an index.
        if (move.type() != pugi::node_element) {
            continue;
        }
        RecordedTurn turn;
        turn.line = lineOf(text, move.offset_debug());
        std::string what;
        if (!readTurn(move, expectedIndex, turn, what)) {
            // The expected index is reported, as the move's own may be missing or wrong.
            fault = ReadFault{expectedIndex, turn.line, what};
            return false;
        }
        turns.push_back(turn);
        ++expectedIndex;
    }
    return true;
}
