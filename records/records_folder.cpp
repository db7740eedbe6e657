/*
 * Builds the two record paths under the chosen folder, creates the folders and points the log at
 * them. The log receives raw pointers into the strings of `records`, so those strings must stay
 * unchanged as well as alive.
 */
#include "records/records_folder.h"

#include <filesystem>
#include <system_error>

namespace {

// `folder`/`name`/, with one separator whatever `folder` ends in.
std::string subfolder(const std::string& folder, const char* name) {
    // "games" and "games/" both lead to "games/SaveGames/".
    const bool separated = !folder.empty() && (folder.back() == '/' || folder.back() == '\\');
    return folder + (separated ? "" : "/") + name + "/";
}

void makeFolder(const std::string& path, const char* what, std::ostream& console) {
    std::error_code error;
    // The error_code overloads report a failure instead of throwing, and a folder that already
    // exists is no error.
    std::filesystem::create_directories(path, error);
    if (error || !std::filesystem::is_directory(path, error)) {
        const std::string reason =
            error ? error.message() : std::string("something else has that name");
        console << "The folder " << path << " cannot be made (" << reason << "), so this game's "
                << what << " will not be saved there" << std::endl;
    }
}

}  // namespace

void useRecordsFolder(const std::string& folder, RecordsFolder& records, GameLog& log,
                      std::ostream& console) {
    records.saveGames = subfolder(folder, "SaveGames");
    records.aiTimings = subfolder(folder, "AITimings");
    makeFolder(records.saveGames, "moves", console);
    makeFolder(records.aiTimings, "AI timings", console);
    // Taken once the strings have their final text, since a later assignment could move the
    // characters.
    log.saveGamesFolder = records.saveGames.c_str();
    log.aiTimingsFolder = records.aiTimings.c_str();
}
