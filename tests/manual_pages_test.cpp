// The manual pages as man shows them: each option the game offers is a tagged paragraph of its
// own, so that no option's text runs into the one before it.

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "tests/golden_files.h"
#include "tests/run_program.h"

namespace {

const std::filesystem::path SOURCES = GOLDEN.parent_path().parent_path();

// "--records" as a manual page writes it: "\-\-records".
std::string inRoff(const std::string& option) {
    return std::regex_replace(option, std::regex("-"), "\\-");
}

}  // namespace

TEST(ManualPages, EachOptionOfTheGameBeginsAParagraph) {
    const std::string page = readFile(SOURCES / "console" / "orvant.6");
    const ScratchFolder folder("manual-pages");
    const ProgramRun help = runProgram(folder, ORVANT_GAME, {"--help"}, "");
    ASSERT_EQ(help.status, 0);
    const std::regex option("^  (?:-\\w,)?(--[a-z-]+)");
    int options = 0;
    for (const std::string& line : linesOf(help.out)) {
        std::smatch found;
        if (!std::regex_search(line, found, option)) {
            continue;
        }
        ++options;
        const bool tagged =
            page.find(".TP\n.B " + inRoff(found[1].str()) + "\n") != std::string::npos ||
            page.find(".TP\n.BI " + inRoff(found[1].str()) + " ") != std::string::npos;
        EXPECT_TRUE(tagged) << found[1].str() << " has no paragraph of its own";
    }
    EXPECT_GT(options, 10) << help.out;
}

TEST(ManualPages, AnOptionTaggedWithItsArgumentFollowsAParagraphMark) {
    const std::regex tagLine("^\\.BI \\\\-\\\\-[a-z\\\\-]+ \"");
    for (const char* name :
         {"console/orvant.6", "tools/replay/orvant-replay.1", "tools/bench/orvant-bench.1"}) {
        const std::vector<std::string> lines = linesOf(readFile(SOURCES / name));
        for (std::size_t i = 1; i < lines.size(); ++i) {
            if (std::regex_search(lines[i], tagLine)) {
                EXPECT_EQ(lines[i - 1], ".TP") << name << " line " << i + 1 << ": " << lines[i];
            }
        }
    }
}
