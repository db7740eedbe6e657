#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One turn as the saved-game file records it. A file written as "x" (a square off the board)
// is kept as 0; every other coordinate as written, off the board or not.
struct RecordedTurn {
    std::int32_t moveIndex = 0;
    std::int32_t fromX = 0;
    std::int32_t fromY = 0;
    std::int32_t toX = 0;
    std::int32_t toY = 0;
    std::string coordinates;  // the element's text, as the replay shows it
    std::string faction;      // "WHITE", "BLACK" or "UNKNOWN"
    std::string piece;        // a piece name or "UNKNOWN"
    int line = 0;             // of its move element in the file, 0 when unknown
};

// What is wrong with a file: at which move (0 before any) and line (0 when the parser gives
// none).
struct ReadFault {
    std::int32_t moveIndex = 0;
    int line = 0;
    std::string what;
};

// "FILE: move 2 (line 10) what is wrong", the parts that are known.
std::string faultText(const std::string& path, const ReadFault& fault);

// Reads the turns of a saved game with an XML parser. On a fault returns false with the
// turns read before it in `turns`.
bool readSavedGame(const std::string& path, std::vector<RecordedTurn>& turns, ReadFault& fault);
