/*
 * Builds the two record folder paths below a folder the player names, makes the folders on disk
 * and points the log at them. A folder that cannot be made gives a warning only: the log gets both
 * paths either way.
 */
#include "records/record_folders.h"

#include <filesystem>
#include <system_error>

#include "common/printable_name.h"
#include "records/game_log.h"

namespace {

// `folder`/`name` (a name with its closing slash), with one separator whatever `folder` ends in.
std::string subfolder(const std::string& folder, const char* name) {
    const bool separated = !folder.empty() && (folder.back() == '/' || folder.back() == '\\');
    return folder + (separated ? "" : "/") + name;
}

// Whether the call made anything is not looked at, since a folder already there is no failure; the
// path must simply be a folder afterwards.
void makeFolder(const std::string& path, const char* what, std::ostream& console) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error || !std::filesystem::is_directory(path, error)) {
        const std::string reason =
            error ? error.message() : std::string("something else has that name");
        console << "The folder " << printableName(path) << " cannot be made (" << reason
                << "), so this game's " << what << " will not be saved there" << std::endl;
    }
}

}  // namespace

void useRecordsFolder(const std::string& folder, RecordsFolder& records, GameLog& log,
                      std::ostream& console) {
    records.saveGames = subfolder(folder, record_folders::SAVE_GAMES_FOLDER);
    records.aiTimings = subfolder(folder, record_folders::AI_TIMINGS_FOLDER);
    makeFolder(records.saveGames, "moves", console);
    makeFolder(records.aiTimings, "AI timings", console);
    // The log gets pointers into the strings of `records`, so these must be neither changed nor
    // destroyed while the log uses them.
    log.saveGamesFolder = records.saveGames.c_str();
    log.aiTimingsFolder = records.aiTimings.c_str();
}
