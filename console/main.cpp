#include "console/build_settings.h"
#include "console/game_options.h"
#include "console/program.h"

int main(int argc, char** argv) {
    GameOptions options;
    int status = 0;
    if (!readGameOptions(argc, argv, programName, buildSettings, options, status)) {
        return status;
    }
    return runProgram(options);
}
