#include <iostream>
#include <utility>

#include "common/out_of_memory.h"
#include "common/standard_streams.h"
#include "console/build_settings.h"
#include "console/game_options.h"
#include "console/given_start.h"
#include "console/program.h"
#include "console/resumed_game.h"
#include "rules/sets/with_rules.h"

int main(int argc, char** argv) {
    openClosedStandardStreams(true);  // before anything else opens a file
    endCleanlyOnOutOfMemory(programName);
    GameOptions options;
    int status = 0;
    if (!readGameOptions(argc, argv, programName, buildSettings, options, status)) {
        return status;
    }
    const bool resuming = !options.resumeFile.empty();
    ReadGame saved;
    if (resuming &&
        !readResumedGame(programName, options.resumeFile, options.play.humanSide, saved)) {
        return RESUME_FAILED;
    }
    // The one place the game picks its rules: a resumed game's own (a PGN's are those of chess),
    // whatever --rules says (takeRulesOf refuses a contrary one), else those of --rules.
    return withRules(resuming ? saved.setting.rules : options.settings.rules, [&](auto rules) {
        using Rules = decltype(rules);
        if (options.settings.brain == BrainChoice::STRONG && Rules::RULE_SET != RuleSet::CHESS) {
            std::cerr << programName << ": --brain strong plays the rules of chess only (--rules "
                      << "standard), not " << Rules::DESCRIPTION << std::endl;
            return USAGE_ERROR;
        }
        if (!resuming && options.startFen.empty()) {
            return runProgram<Rules>(options);
        }
        if (!resuming) {
            // A position given with --fen, checked before the screen is touched.
            ReplayPosition<Rules> start;
            return readStartOption(programName, options.startFen, start)
                       ? runProgram<Rules>(options, nullptr, &start)
                       : START_REFUSED;
        }
        ResumedGame<Rules> resumed;
        if (!(loadResumedGame(programName, options.resumeFile, std::move(saved),
                              options.play.extraKeys, resumed) &&
              takeRulesOf(programName, resumed, options.settings) &&
              takeClockOf(programName, resumed, options) &&
              takeSideOf(programName, resumed, options.play))) {
            return RESUME_FAILED;
        }
        return runProgram(options, &resumed);
    });
}
