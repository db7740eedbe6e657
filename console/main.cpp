#include "console/build_settings.h"
#include "console/program.h"

int main() {
    return runProgram(buildSettings);
}
