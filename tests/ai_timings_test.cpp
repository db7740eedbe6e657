/*
 * Checks the text that a game log's thinking times become, and the saving of that text. The tests
 * fill a GameLog, through recordAITiming or by setting its timings directly, and compare the
 * output of aiTimingsText with strings spelled out here; the last one writes to a scratch folder
 * and reads the file back. Spacing, spelling and line breaks are part of what is compared.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "records/ai_timings.h"
#include "tests/run_program.h"

namespace {

// Black comes first. The closing aitimings tag is included, so this must be the last part of an
// expected text.
std::string resultLines(const std::string& black, const std::string& white) {
    return "    <aitimeresults>\n        BLACK:Total Seek Time: " + black +
           "\n        WHITE:Total Seek Time: " + white + "\n    </aitimeresults>\n</aitimings>\n";
}

}  // namespace

TEST(AITimingsText, EmptyLogIsEightLines) {
    EXPECT_EQ(aiTimingsText(GameLog{}),
              "<aitimings>\n    <aitimes>\n    </aitimes>\n" +
                  resultLines("0 Avg Seek Time Per Move: -1 Avg Seek Time per Node : -1",
                              "0 Avg Seek Time Per Move: -1 Avg Seek Time per Node : -1"));
}

TEST(AITimingsText, ListsEveryThinkAndTotalsEachSide) {
    GameLog log;
    // The arguments after the log are brain, depth, faction, time and nodes. Black's 3 + 2 = 5
    // over two thinks gives 2.5, and over 2000 nodes 0.0025; the third record has faction 0, so it
    // is listed but added to neither side.
    recordAITiming(log, 1, 4, 2, 3, 1000);
    recordAITiming(log, 1, 4, 2, 2, 1000);
    recordAITiming(log, 0, 2, 0, 7, 9);
    EXPECT_EQ(aiTimingsText(log),
              "<aitimings>\n    <aitimes>\n"
              "         Rec# 1 - Brain: MiniMax Depth: 4 Faction: BLACK tranversed 1000 nodes "
              "with timing: 3\n"
              "         Rec# 2 - Brain: MiniMax Depth: 4 Faction: BLACK tranversed 1000 nodes "
              "with timing: 2\n"
              "         Rec# 3 - Brain: No Brain Depth: 2 Faction: Unknown tranversed 9 nodes "
              "with timing: 7\n"
              "    </aitimes>\n" +
                  resultLines("5 Avg Seek Time Per Move: 2.5 Avg Seek Time per Node : 0.0025",
                              "0 Avg Seek Time Per Move: -1 Avg Seek Time per Node : -1"));
}

TEST(AITimingsText, AveragesOfEdgeTotals) {
    struct Case {
        const char* shows;
        std::vector<AITiming> timings;
        const char* whiteLine;
    };
    // Each timing starts with its record number, then keeps the order above, with faction 1 for
    // White. 8589934592 is 2 to the 33rd, and over 2 nodes it prints as 4.29497e+09; 1 over
    // 2000000 nodes prints as 5e-07.
    const Case cases[] = {
        {"thinks of no time average 0, not -1",
         {{1, 1, 4, 1, 0, 10}, {2, 1, 4, 1, 0, 20}},
         "0 Avg Seek Time Per Move: 0 Avg Seek Time per Node : 0"},
        {"no nodes: the per-node average is -1",
         {{1, 1, 4, 1, 4, 0}, {2, 1, 4, 1, 0, 0}},
         "4 Avg Seek Time Per Move: 2 Avg Seek Time per Node : -1"},
        {"thirds in six digits",
         {{1, 1, 4, 1, 1, 3}, {2, 1, 4, 1, 0, 0}, {3, 1, 4, 1, 0, 0}},
         "1 Avg Seek Time Per Move: 0.333333 Avg Seek Time per Node : 0.333333"},
        {"beyond 32 bits",
         {{1, 1, 4, 1, 8589934592, 2}},
         "8589934592 Avg Seek Time Per Move: 8.58993e+09 Avg Seek Time per Node : 4.29497e+09"},
        {"tiny averages in exponent form",
         {{1, 1, 4, 1, 1, 2000000}},
         "1 Avg Seek Time Per Move: 1 Avg Seek Time per Node : 5e-07"},
    };
    for (const Case& c : cases) {
        GameLog log;
        log.timings = c.timings;
        const std::string text = aiTimingsText(log);
        // The newline ends the match, so an expected 0 is not satisfied by a longer number such as
        // 0.5.
        EXPECT_NE(text.find(std::string("WHITE:Total Seek Time: ") + c.whiteLine + "\n"),
                  std::string::npos)
            << c.shows << "\n"
            << text;
    }
}

TEST(SaveAITimings, ReplacesTheFileAndReportsAMissingFolder) {
    const ScratchFolder folder("ai-timings");
    const std::string prefix = (folder / "AITimings").string() + "/";
    GameLog log;
    log.aiTimingsFolder = prefix.c_str();
    std::ostringstream missing;
    // The folder is only created after this call, so the save has to fail.
    saveAITimings(log, missing);
    EXPECT_EQ(missing.str(), "The AI timings could not be saved into " + prefix +
                                 "AITimings.txt: No such file or directory\n");
    std::filesystem::create_directory(folder / "AITimings");
    writeFile(folder / "AITimings" / "AITimings.txt", "an older run's file, longer than this one");
    std::ostringstream console;
    saveAITimings(log, console);
    EXPECT_EQ(console.str(), "AI Timings saved into:" + prefix + "AITimings.txt\n");
    EXPECT_EQ(readFile(folder / "AITimings" / "AITimings.txt"), aiTimingsText(log));
}
