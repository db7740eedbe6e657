#pragma once

#include <ostream>
#include <string>

// Where the game writes its records, relative to the folder it was started in: the saved games
// in one folder, the AI timing file in another. The game's help, its warnings and the record
// writers all take the names from here.
namespace record_folders {

// The folders as paths to write into, each with its closing slash.
constexpr const char* SAVE_GAMES_FOLDER = "SaveGames/";
constexpr const char* AI_TIMINGS_FOLDER = "AITimings/";
constexpr const char* AI_TIMINGS_FILE = "AITimings.txt";

// The command that makes both folders, as the game's help and its warning tell it: "mkdir",
// then each folder's name without its slash.
inline std::string makeFoldersCommand() {
    const std::string saveGames = SAVE_GAMES_FOLDER;
    const std::string aiTimings = AI_TIMINGS_FOLDER;
    return "mkdir " + saveGames.substr(0, saveGames.size() - 1) + " " +
           aiTimings.substr(0, aiTimings.size() - 1);
}

}  // namespace record_folders

struct GameLog;

// The record folders of a game kept in a folder of the player's choice.
struct RecordsFolder {
    std::string saveGames;
    std::string aiTimings;
};

// Points `log` at `folder`/SaveGames/ and `folder`/AITimings/, making whichever of them (and
// of the folders above them) is missing: the one case in which the game makes folders. A
// folder that cannot be made is said on `console`, and the game goes on: its end reports the
// record that could not be written. `records` holds the names for as long as `log` is used.
void useRecordsFolder(const std::string& folder, RecordsFolder& records, GameLog& log,
                      std::ostream& console);
