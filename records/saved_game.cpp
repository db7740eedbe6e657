/*
 * Turns a game's log into the text of a saved game, writes it to a new file and measures how large
 * it would become. One turn writer serves both the text and the size count, so the two agree byte
 * for byte. The size object starts from a log already under way, is told of each further turn, and
 * answers whether one more would fit within what the reader takes. Saving takes the name from the
 * time of the save and tries numbered names when that one is taken.
 */
#include "records/saved_game.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <regex>
#include <sstream>

#include "common/format_text.h"
#include "common/printable_name.h"
#include "records/local_time.h"
#include "records/record_format.h"
#include "records/saved_game_reader.h"
#include "records/text_file.h"
#include "rules/board.h"
#include "rules/pieces.h"

namespace {

using namespace record_format;

// Games saved within one second as another: how many numbered names to try before giving up.
constexpr int MAX_NAME_NUMBER = 1000;

// The file name for the `number`th try: the plain name first, then "...-2.xml" and so on.
std::string fileNameFor(const std::string& timestamp, int number) {
    std::string name = FILE_PREFIX + timestamp;
    if (number > 1) {
        // The timestamp already ends in the extension, so the number goes in before it: for number
        // 2, "ORVANT_moveset_2026-01-05__09-07_0005.xml" becomes
        // "ORVANT_moveset_2026-01-05__09-07_0005-2.xml".
        const std::size_t extension = name.rfind(EXTENSION);
        name.insert(extension == std::string::npos ? name.size() : extension,
                    "-" + std::to_string(number));
    }
    return name;
}

// One element on a line of its own, without the indentation.
void writeElement(std::ostream& out, const char* name, const std::string& text) {
    out << "<" << name << ">" << text << "</" << name << ">\n";
}

}  // namespace

bool isSavedGameName(const std::string& name) {
    // Built once, at the first call. The whole name must match, and the optional number has one to
    // four digits without a leading zero, which takes in every number up to MAX_NAME_NUMBER.
    static const std::regex form(
        std::string(FILE_PREFIX) +
        "[0-9]{4}-[0-9]{2}-[0-9]{2}__[0-9]{2}-[0-9]{2}_[0-9]{4}(-[1-9][0-9]{0,3})?\\.xml");
    return std::regex_match(name, form);
}

void makeTimestampName(GameLog& log) {
    const std::string name = timestampName(localTimeOf(std::time(nullptr)));
    formatText(log.timestampName, "%s", name);
}

void writeCoordinates(std::ostream& out, std::int32_t fromX, std::int32_t fromY, std::int32_t toX,
                      std::int32_t toY) {
    writeElement(out, COORDINATES, coordinatesText(fromX, fromY, toX, toY));
}

void writeFaction(std::ostream& out, std::int32_t faction) {
    writeElement(out, FACTION, factionName(faction, SIDE_SPELLING));
}

void writePieceType(std::ostream& out, std::int32_t pieceValue) {
    writeElement(out, PIECE_TYPE, pieceTypeName(pieceValue));
}

namespace {

// writeElement adds no indentation, so each level is written ahead of it here.
void writeTurn(std::ostream& out, const MoveRecord& record) {
    out << UNIT << "<" << MOVE << ">\n";
    out << UNIT << UNIT;
    writeCoordinates(out, record.fromX, record.fromY, record.toX, record.toY);
    out << UNIT << UNIT << "<" << INFO << ">\n";
    out << UNIT << UNIT << UNIT;
    writeElement(out, MOVE_INDEX, std::to_string(record.moveIndex));
    out << UNIT << UNIT << UNIT;
    writeFaction(out, record.faction);
    out << UNIT << UNIT << UNIT;
    writePieceType(out, record.pieceValue);
    if (record.promotion != EMPTY) {
        out << UNIT << UNIT << UNIT;
        writeElement(out, PROMOTION, pieceTypeName(record.promotion));
    }
    // A negative time means that the turn has none to record; 0 is a real time left and is
    // written.
    if (record.clockLeftMs >= 0) {
        out << UNIT << UNIT << UNIT;
        writeElement(out, CLOCK_LEFT, std::to_string(record.clockLeftMs));
    }
    out << UNIT << UNIT << "</" << INFO << ">\n";
    out << UNIT << "</" << MOVE << ">\n";
}

// Measured by writing the turn in full, so a change to writeTurn changes the count with it.
std::size_t turnBytes(const MoveRecord& record) {
    std::ostringstream out;
    writeTurn(out, record);
    return out.str().size();
}

}  // namespace

std::string savedGameText(const GameLog& log) {
    std::ostringstream out;
    out << "<" << MOVESET << ">\n";
    // Each of these elements is left out when the log has nothing to say there. The SavedGameSize
    // constructor copies the fields they depend on, so a new element here needs its field copied
    // there too.
    if (log.chessRules) {
        out << UNIT;
        writeElement(out, RULES, CHESS_RULES_TEXT);
    }
    if (log.humanSide == BLACK) {
        out << UNIT;
        writeElement(out, HUMAN_SIDE, factionName(BLACK, SIDE_SPELLING));
    }
    if (!log.startFen.empty()) {
        out << UNIT;
        writeElement(out, START_POSITION, log.startFen);
    }
    if (log.clock.on()) {
        out << UNIT;
        writeElement(out, CLOCK, timeControlText(log.clock));
    }
    if (log.drawsFrom != 0) {
        out << UNIT;
        writeElement(out, DRAWS_FROM, std::to_string(log.drawsFrom));
    }
    for (const MoveRecord& record : log.moves) {
        writeTurn(out, record);
    }
    if (log.timeUp != NO_FACTION) {
        out << UNIT;
        writeElement(out, TIME_UP, factionName(log.timeUp, SIDE_SPELLING));
    }
    out << "</" << MOVESET << ">\n";
    return out.str();
}

SavedGameSize::SavedGameSize(const GameLog& log) {
    // A log with the same settings and no moves gives the bytes around the turns: the opening
    // elements and both moveset tags. The turns are then added one by one. A time up is not
    // copied, as hasRoomForATurn keeps room for it.
    GameLog empty;
    empty.chessRules = log.chessRules;
    empty.startFen = log.startFen;
    empty.humanSide = log.humanSide;
    empty.clock = log.clock;
    empty.drawsFrom = log.drawsFrom;
    chessRules = log.chessRules;
    clock = log.clock.on();
    bytes = savedGameText(empty).size();
    for (const MoveRecord& record : log.moves) {
        bytes += turnBytes(record);
    }
}

// To be called once for each turn logged after construction; the constructor has counted the
// earlier ones, and a turn added twice would end the game too early.
void SavedGameSize::add(const MoveRecord& record) {
    bytes += turnBytes(record);
}

bool SavedGameSize::hasRoomForATurn() const {
    // The longest turn: every number of the most digits, the longest names.
    static const std::size_t longest = [] {
        MoveRecord record;
        record.fromX = record.toX = 0;
        // INT32_MIN is the longest number of the range, with its minus sign and ten digits: 11
        // characters for each rank.
        record.fromY = record.toY = INT32_MIN;
        record.moveIndex = INT32_MAX;
        std::size_t most = 0;
        // Tries each side with each piece instead of assuming which name is longest, so a renamed
        // or added piece kind is measured as well.
        for (const std::int32_t faction : {NO_FACTION, WHITE, BLACK}) {
            record.faction = faction;
            record.pieceValue = EMPTY;  // UNKNOWN
            most = std::max(most, turnBytes(record));
            for (const PieceKind& kind : PIECE_KINDS) {
                record.pieceValue = kind.value;
                most = std::max(most, turnBytes(record));
            }
        }
        return most;
    }();
    // A promotion's element is the longest name once more; only games of chess write it.
    static const std::size_t promotion = [] {
        MoveRecord record;
        // The difference between a record with the element and one without it is the element's own
        // size, indentation and line break included. The two measurements below work the same way.
        const std::size_t plain = turnBytes(record);
        record.promotion = KNIGHT;
        return turnBytes(record) - plain;
    }();
    // A game on clocks writes each turn's time left, of at most ten digits, and may end with
    // the side whose time was up.
    static const std::size_t clockLeft = [] {
        MoveRecord record;
        const std::size_t plain = turnBytes(record);
        record.clockLeftMs = MAX_CLOCK_LEFT_MS;
        return turnBytes(record) - plain;
    }();
    static const std::size_t timeUp = [] {
        GameLog log;
        const std::size_t plain = savedGameText(log).size();
        log.timeUp = WHITE;
        return savedGameText(log).size() - plain;
    }();
    // The time-up element is reserved at every turn, since the game may end on time right after
    // the next one. A total equal to the limit still fits.
    return bytes + longest + (chessRules ? promotion : 0) + (clock ? clockLeft + timeUp : 0) <=
           MAX_SAVED_GAME_BYTES;
}

void saveGame(GameLog& log, std::ostream& console) {
    removeStaleLeftovers(log.saveGamesFolder, isSavedGameName, true, log.resumedFrom);
    makeTimestampName(log);
    const std::string text = savedGameText(log);
    std::string fileName;
    std::string path;
    // Starts as "name taken" so that the loop is entered for the plain name.
    int error = EEXIST;
    bool saved = false;
    // Only a taken name leads to another try; any other error would meet the next name as well, so
    // it ends the loop at once. When all the names are taken, `error` is still EEXIST and the save
    // is reported as failed, under the last name tried.
    for (int number = 1; !saved && error == EEXIST && number <= MAX_NAME_NUMBER; ++number) {
        fileName = fileNameFor(log.timestampName.data(), number);
        path = log.saveGamesFolder + fileName;
        saved = writeTextFile(path, text, true, error);
    }
    console << "FILENAME:" << fileName << std::endl;
    if (saved) {
        console << "Game saved into:" << printableName(path) << std::endl;
    } else {
        console << "The game could not be saved into " << printableName(path) << ": "
                << errorText(error) << std::endl;
    }
}
