#include "records/saved_game_reader.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "records/record_format.h"
#include "rules/fen.h"
#include "rules/names.h"
#include "rules/pieces.h"

namespace {

// The line of a byte offset into the file's text, counted from 1.
int lineOf(const std::string& text, std::ptrdiff_t offset) {
    if (offset < 0) {
        return 0;
    }
    const auto end = text.begin() + std::min<std::ptrdiff_t>(offset, text.size());
    return 1 + static_cast<int>(std::count(text.begin(), end, '\n'));
}

bool isFactionName(const std::string& name) {
    return name == record_format::UNKNOWN || record_format::factionNamed(name) != NO_FACTION;
}

bool isPieceName(const std::string& name) {
    return name == record_format::UNKNOWN || record_format::pieceValueNamed(name) != EMPTY;
}

const std::string INFO_PATH_MOVE_INDEX =
    std::string(record_format::INFO) + "/" + record_format::MOVE_INDEX;
const std::string INFO_PATH_FACTION =
    std::string(record_format::INFO) + "/" + record_format::FACTION;
const std::string INFO_PATH_PIECE_TYPE =
    std::string(record_format::INFO) + "/" + record_format::PIECE_TYPE;

// The text of the child element `path` of `move`, or false when there is none.
bool childText(const pugi::xml_node& move, const char* path, std::string& text) {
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
    if (std::string(move.name()) != record_format::MOVE) {
        what = "an element " + quotedField(move.name()) + " where a move was expected";
        return false;
    }
    if (!childText(move, INFO_PATH_MOVE_INDEX.c_str(), index)) {
        what = "the move has no moveindex element";
        return false;
    }
    if (!record_format::readNumber(index, turn.moveIndex) || turn.moveIndex < 0) {
        what = "the move index " + quotedField(index) + " is not a whole number";
        return false;
    }
    if (turn.moveIndex != expectedIndex) {
        what = "the move index " + std::to_string(turn.moveIndex) + " is out of sequence, " +
               std::to_string(expectedIndex) + " was expected";
        return false;
    }
    if (!childText(move, record_format::COORDINATES, turn.coordinates)) {
        what = "the move has no coordinates element";
        return false;
    }
    if (!record_format::readCoordinates(turn.coordinates, turn.fromX, turn.fromY, turn.toX,
                                        turn.toY)) {
        what = "the coordinates " + quotedField(turn.coordinates) +
               " are not of the form (F,R)-(F,R) with F in A to H or x and R a whole number";
        return false;
    }
    if (!childText(move, INFO_PATH_FACTION.c_str(), turn.faction) || !isFactionName(turn.faction)) {
        what = "the faction " + quotedField(turn.faction) + " is missing or not a side's name";
        return false;
    }
    if (!childText(move, INFO_PATH_PIECE_TYPE.c_str(), turn.piece) || !isPieceName(turn.piece)) {
        what = "the piece type " + quotedField(turn.piece) + " is missing or not a piece's name";
        return false;
    }
    return true;
}

}  // namespace

std::string faultText(const std::string& path, const ReadFault& fault) {
    std::string text = path + ":";
    if (fault.moveIndex > 0) {
        text += " move " + std::to_string(fault.moveIndex);
    }
    if (fault.line > 0) {
        text += " (line " + std::to_string(fault.line) + ")";
    }
    return text + " " + fault.what;
}

bool readSavedGame(const std::string& path, std::vector<RecordedTurn>& turns, ReadFault& fault) {
    std::error_code status;
    if (std::filesystem::is_directory(path, status)) {
        fault.what = "cannot be read: it is a folder";
        return false;
    }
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
    const bool readFault = std::ferror(file) != 0;
    std::fclose(file);
    if (readFault) {
        fault.what = std::string("cannot be read: ") + std::strerror(errno != 0 ? errno : EIO);
        return false;
    }
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size());
    if (!parsed) {
        fault.line = lineOf(text, parsed.offset);
        fault.what = std::string("is not well-formed XML: ") + parsed.description();
        return false;
    }
    const pugi::xml_node root = document.document_element();
    if (std::string(root.name()) != record_format::MOVESET) {
        fault.what = "has no moveset element";
        return false;
    }
    std::int32_t expectedIndex = 1;
    for (const pugi::xml_node& move : root.children()) {
        if (move.type() != pugi::node_element) {
            continue;
        }
        RecordedTurn turn;
        turn.line = lineOf(text, move.offset_debug());
        std::string what;
        if (!readTurn(move, expectedIndex, turn, what)) {
            fault = ReadFault{expectedIndex, turn.line, what};
            return false;
        }
        turns.push_back(turn);
        ++expectedIndex;
    }
    return true;
}
