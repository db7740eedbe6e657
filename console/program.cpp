#include "console/program.h"

#include <iostream>

#include "common/printable_name.h"

#include "console/game_loop.h"
#include "console/modern_screen.h"
#include "console/screen/screen_style.h"
#include "console/screen/terminal.h"
#include "records/game_log.h"
#include "records/record_folders.h"
#include "records/text_file.h"
#include "rules/board.h"

namespace {

constexpr int COLOUR_TEST_PASSES = 8;
constexpr int COLOUR_TEST_WORD_ROW = 4;
constexpr int COLOUR_TEST_DIGIT_ROW = 6;

// Positions the cursor only where the console is known to reach; elsewhere the text simply
// follows what came before.
void moveCursorIfInside(int column, int row) {
    if (column >= 0 && column <= consoleWidth && row <= consoleHeight) {
        moveCursor(column, row);
    }
}

// "HELP!" and the colour code in each of the first eight colours, side by side.
void showColourTest() {
    for (int pass = 0; pass < COLOUR_TEST_PASSES; ++pass) {
        const int column = 4 + 8 * pass;
        moveCursorIfInside(column, COLOUR_TEST_WORD_ROW);
        setColour(pass);
        std::cout << "HELP!" << std::endl;
        moveCursorIfInside(column, COLOUR_TEST_DIGIT_ROW);
        std::cout << pass << std::endl;
    }
}

// Said before the first move, so that nobody plays a whole game whose records cannot be
// written; the end of the game tries and reports again, as the folders may have been made
// meanwhile.
void reportMissingRecordFolders(const GameLog& log) {
    const struct {
        const char* folder;
        const char* what;
    } records[] = {{log.saveGamesFolder, "moves"}, {log.aiTimingsFolder, "AI timings"}};
    for (const auto& record : records) {
        if (!isFolder(record.folder)) {
            std::cout << "There is no folder " << record.folder << " here, so this game's "
                      << record.what << " will not be saved; make the record folders with: "
                      << record_folders::makeFoldersCommand() << std::endl;
        }
    }
}

}  // namespace

template <typename Rules>
int runProgram(const GameOptions& options, const ResumedGame<Rules>* resumed,
               const ReplayPosition<Rules>* start) {
    screenStyle = options.style;
    screenStyle.fromBlackSide = options.play.humanSide == BLACK;
    endInputOnStopSignals();
    clearScreen();
    showColourTest();
    std::cout << "Hello World!" << std::endl;
    std::cout << "Welcome to C++ Programming" << std::endl;
    screenStyle.modern = screenStyle.modern && modernScreenUsable();
    // A terminal that takes no UTF-8 would show the modern screen's chess symbols as other
    // characters; it gets the letters instead.
    if (screenStyle.modern && !showsUnicode()) {
        screenStyle.smallBlackLetters = true;
    }
    std::int32_t turnsPlayed = 0;
    if (resumed != nullptr) {
        restoreHistory(*resumed, gameLog);
        turnsPlayed = static_cast<std::int32_t>(resumed->moves.size());
        std::cout << "Resumed " << turnsPlayed << " turns from " << printableName(resumed->file)
                  << std::endl;
    }
    typename Rules::Position position = Rules::initialPosition();
    if (resumed != nullptr) {
        position = resumed->position;
    } else if (start != nullptr) {
        gameLog.startFen = fenOf(*start);
        position = start->position;
    }
    RecordsFolder records;
    if (options.play.recordsFolder.empty()) {
        reportMissingRecordFolders(gameLog);
    } else {
        useRecordsFolder(options.play.recordsFolder, records, gameLog, std::cout);
    }
    playGame<Rules>(
        position, options.settings, options.resources, turnsPlayed,
        resumed != nullptr ? resumed->earlierKeys : std::vector<std::string>{}, options.play,
        resumed != nullptr ? resumed->turnStarts : std::vector<typename Rules::Position>{});
    std::cout << "Game ended... press ENTER to exit...";
    std::cout.flush();
    waitForKey();
    restoreConsole();
    return 0;
}

template int runProgram(const GameOptions&, const ResumedGame<OrvantRules>*,
                        const ReplayPosition<OrvantRules>*);
template int runProgram(const GameOptions&, const ResumedGame<ChessRules>*,
                        const ReplayPosition<ChessRules>*);
