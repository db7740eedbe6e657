#pragma once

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
