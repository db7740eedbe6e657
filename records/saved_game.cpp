#include "records/saved_game.h"

#include <array>
#include <cerrno>
#include <ctime>
#include <sstream>

#include "records/text_file.h"
#include "rules/board.h"
#include "rules/format_text.h"
#include "rules/names.h"

namespace {

const char* const FILE_PREFIX = "ORVANT_moveset_";
const char* const EXTENSION = ".xml";
const std::string UNIT = "    ";
// Games saved within one second as another: how many numbered names to try before giving up.
constexpr int MAX_NAME_NUMBER = 1000;

std::tm localTimeNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    return local;
}

// The file name for the `number`th try: the plain name first, then "...-2.xml" and so on.
std::string fileNameFor(const std::string& timestampName, int number) {
    std::string name = FILE_PREFIX + timestampName;
    if (number > 1) {
        const std::size_t extension = name.rfind(EXTENSION);
        name.insert(extension == std::string::npos ? name.size() : extension,
                    "-" + std::to_string(number));
    }
    return name;
}

}  // namespace

std::string formatTimestampName(const std::tm& localTime) {
    std::array<char, 256> text{};
    formatText(text, "%04d-%02d-%02d__%02d-%02d_%04d.xml", localTime.tm_year + 1900,
               localTime.tm_mon + 1, localTime.tm_mday, localTime.tm_hour, localTime.tm_min,
               localTime.tm_sec);
    return text.data();
}

void makeTimestampName(GameLog& log) {
    const std::string name = formatTimestampName(localTimeNow());
    formatText(log.timestampName, "%s", name);
}

void writeCoordinates(std::ostream& out, std::int32_t fromX, std::int32_t fromY, std::int32_t toX,
                      std::int32_t toY) {
    out << "<coordinates>(" << fileLetter(fromX) << "," << fromY << ")-(" << fileLetter(toX) << ","
        << toY << ")</coordinates>\n";
}

void writeFaction(std::ostream& out, std::int32_t faction) {
    const char* name = sideName(faction);
    out << "<faction>" << (name != nullptr ? name : "UNKNOWN") << "</faction>\n";
}

void writePieceType(std::ostream& out, std::int32_t pieceValue) {
    const PieceNames* piece = pieceNamesOf(pieceValue);
    out << "<piecetype>" << (piece != nullptr ? piece->name : "UNKNOWN") << "</piecetype>\n";
}

std::string savedGameText(const GameLog& log) {
    std::ostringstream out;
    out << "<moveset>\n";
    for (const MoveRecord& record : log.moves) {
        out << UNIT << "<move>\n";
        out << UNIT << UNIT;
        writeCoordinates(out, record.fromX, record.fromY, record.toX, record.toY);
        out << UNIT << UNIT << "<info>\n";
        out << UNIT << UNIT << UNIT << "<moveindex>" << record.moveIndex << "</moveindex>\n";
        out << UNIT << UNIT << UNIT;
        writeFaction(out, record.faction);
        out << UNIT << UNIT << UNIT;
        writePieceType(out, record.pieceValue);
        out << UNIT << UNIT << "</info>\n";
        out << UNIT << "</move>\n";
    }
    out << "</moveset>\n";
    return out.str();
}

void saveGame(GameLog& log, std::ostream& console) {
    makeTimestampName(log);
    const std::string text = savedGameText(log);
    std::string fileName;
    std::string path;
    int error = EEXIST;
    bool saved = false;
    for (int number = 1; !saved && error == EEXIST && number <= MAX_NAME_NUMBER; ++number) {
        fileName = fileNameFor(log.timestampName.data(), number);
        path = log.saveGamesFolder + fileName;
        saved = writeTextFile(path, text, true, error);
    }
    console << "FILENAME:" << fileName << std::endl;
    if (saved) {
        console << "Game saved into:" << path << std::endl;
    } else {
        console << "The game could not be saved into " << path << ": " << errorText(error)
                << std::endl;
    }
}
