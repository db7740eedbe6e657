#include "common/out_of_memory.h"
#include "common/standard_streams.h"
#include "console/build_settings.h"
#include "console/game_options.h"
#include "console/program.h"
#include "console/resumed_game.h"

int main(int argc, char** argv) {
    openClosedStandardStreams(true);  // before anything else opens a file
    endCleanlyOnOutOfMemory(programName);
    GameOptions options;
    int status = 0;
    if (!readGameOptions(argc, argv, programName, buildSettings, options, status)) {
        return status;
    }
    ResumedGame resumed;
    bool chessRules = options.settings.rules == RuleSet::CHESS;
    if (!options.resumeFile.empty()) {
        if (!(loadResumedGame(programName, options.resumeFile, options.play.extraKeys, resumed) &&
              takeRulesOf(programName, resumed, chessRules) &&
              takeSideOf(programName, resumed, options.play))) {
            return RESUME_FAILED;
        }
        options.settings.rules = chessRules ? RuleSet::CHESS : RuleSet::ORVANT;
    }
    return runProgram(options, options.resumeFile.empty() ? nullptr : &resumed);
}
