// File names that hold control bytes reach the terminal and the page escaped. Such names are
// POSIX matters: Windows' file systems take none of these bytes.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/golden_files.h"
#include "tests/run_program.h"

TEST(NamesWithControlBytes, TheGameShowsThemEscaped) {
    const RecordFolders records("resume-names");
    // The name holds a sequence that sets a terminal's title, ended by a bell, and then one that
    // clears the screen. Printed raw, a terminal would obey them, so the test looks for the escape
    // byte itself in the output.
    const std::string hostile = "X\x1b]2;pwned\a\x1b[2J.xml";
    // Run before the file is written, so the name reaches the error for a file that cannot be
    // read. The order matters: once the file exists, the same arguments resume a game.
    const ProgramRun missing = runProgram(records, ORVANT_GAME, {"--resume", hostile}, "x\n");
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.err.find('\x1b'), std::string::npos) << missing.err;
    // The escaped form is a backslash, an x and two upper-case hex digits, here \x1B and \x07. The
    // printable characters around them stay as they are.
    EXPECT_NE(missing.err.find("X\\x1B]2;pwned\\x07\\x1B[2J.xml: cannot be read"),
              std::string::npos)
        << missing.err;
    writeFile(records / hostile, readFile(GOLDEN / "x_after_one_move.xml"));
    const ProgramRun resumed = runProgram(records, ORVANT_GAME, {"--resume", hostile}, "x\n");
    EXPECT_EQ(resumed.status, 0) << resumed.err;
    EXPECT_NE(resumed.out.find("turns from X\\x1B]2;pwned\\x07\\x1B[2J.xml\n"), std::string::npos);
    // The same readable file with a side that contradicts its record, so the refusal comes after
    // the load and names the file on another path through the program.
    const ProgramRun contrary =
        runProgram(records, ORVANT_GAME, {"--resume", hostile, "--side", "black"}, "x\n");
    EXPECT_EQ(contrary.status, 2);
    EXPECT_EQ(contrary.err.find('\x1b'), std::string::npos) << contrary.err;
    EXPECT_NE(contrary.err.find("X\\x1B]2;pwned\\x07\\x1B[2J.xml: the game was played as WHITE"),
              std::string::npos)
        << contrary.err;
    // Here the control byte comes in an argument that is no option at all, so the message has to
    // escape it without a file being involved.
    const ProgramRun unexpected =
        runProgram(records, ORVANT_GAME, {"\x1b[2J-not-an-option"}, "x\n");
    EXPECT_EQ(unexpected.status, 2);
    EXPECT_EQ(unexpected.err.find('\x1b'), std::string::npos) << unexpected.err;
}

TEST(NamesWithControlBytes, APgnGameNamesItsFileEscaped) {
    const RecordFolders records("resume-pgn-names");
    const std::string hostile = "X\x1b]2;pwned\a\x1b[2J.pgn";
    const std::string shown = "X\\x1B]2;pwned\\x07\\x1B[2J.pgn";
    // `said` is a std::string because it is put together from `shown` at run time. The cases cover
    // an illegal move, a game already over, a FEN with three ranks where eight are needed, and the
    // replay program given the same illegal move.
    const struct {
        const char* program;
        std::vector<std::string> arguments;
        const char* text;
        std::string said;
    } cases[] = {
        {ORVANT_GAME,
         {"--resume", hostile},
         "1. e4 e5 2. Ke3 *",
         shown + ": move 2. Ke3 (line 1) is not legal: "},
        {ORVANT_GAME,
         {"--resume", hostile},
         "1. f3 e5 2. g4 Qh4# 0-1",
         shown + ": the game is over: checkmate after 2... Qh4#"},
        {ORVANT_GAME,
         {"--resume", hostile},
         "[SetUp \"1\"]\n[FEN \"8/8/8 w - - 0 1\"]\n\n1. e4 *",
         shown + ": (line 2) has the FEN tag '8/8/8 w - - 0 1', which is no position: "},
        {ORVANT_REPLAY,
         {hostile},
         "1. e4 e5 2. Ke3 *",
         shown + ": move 2. Ke3 (line 1) is not legal: "},
    };
    for (const auto& c : cases) {
        // All the cases write to one name, each replacing the text of the case before it, so only
        // the contents and the program differ between runs.
        writeFile(records / hostile, c.text);
        const ProgramRun run = runProgram(records, c.program, c.arguments, "x\n");
        EXPECT_EQ(run.status, 2) << c.text;
        EXPECT_EQ(run.err.find('\x1b'), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
    }
}

TEST(NamesWithControlBytes, TheReplayShowsThemEscapedAndThePageTakesTheirOwnName) {
    const ScratchFolder folder("replay-names");
    const std::string hostile = "X\x1b]2;pwned\a\x1b[2J";
    const std::string shown = "X\\x1B]2;pwned\\x07\\x1B[2J";
    // The first text leaves its `move` element open, so the replay refuses the file and has to
    // name it in the error. The same name is then given a well-formed record for the page.
    writeFile(folder / (hostile + ".xml"), "<moveset>\n<move>\n</moveset>\n");
    const ProgramRun refused = runProgram(folder, ORVANT_REPLAY, {hostile + ".xml"}, "");
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.err.find('\x1b'), std::string::npos) << refused.err;
    EXPECT_NE(refused.err.find(shown + ".xml: "), std::string::npos) << refused.err;
    writeFile(folder / (hostile + ".xml"), readFile(GOLDEN / "king_captured.xml"));
    const ProgramRun page = runProgram(folder, ORVANT_REPLAY, {"--html", hostile + ".xml"}, "");
    EXPECT_EQ(page.status, 0) << page.err;
    // The whole page is searched for the raw byte, while the check after it pins the title, where
    // the file's name appears escaped.
    EXPECT_EQ(page.out.find('\x1b'), std::string::npos) << "nothing raw in the page";
    EXPECT_NE(page.out.find("<title>Orvant game " + shown + ".xml</title>"), std::string::npos);
    const ProgramRun missing = runProgram(folder, ORVANT_REPLAY, {hostile + "-missing.xml"}, "");
    EXPECT_EQ(missing.err.find('\x1b'), std::string::npos) << missing.err;
}

TEST(NamesWithControlBytes, TheRecordLinesShowTheRecordsFolderEscaped) {
    const std::string hostile = "c\x1b[2Jx\ay";
    const std::string shown = "c\\x1B[2Jx\\x07y";
    struct Case {
        const char* shows;
        std::string records;  // as --records names it
        std::vector<std::string> lines;
    };
    // The expected lines stop where the rest of a name may vary, as after `ORVANT_moveset_`, and
    // are looked for as parts of the output.
    const Case cases[] = {
        {"a folder that is made: both saved",
         hostile,
         {"Game saved into:" + shown + "/SaveGames/ORVANT_moveset_",
          "AI Timings saved into:" + shown + "/AITimings/AITimings.txt"}},
        {"a folder under a file: neither made nor saved",
         hostile + "-file/sub",
         {"The folder " + shown + "-file/sub/SaveGames/ cannot be made",
          "The folder " + shown + "-file/sub/AITimings/ cannot be made",
          "The game could not be saved into " + shown + "-file/sub/SaveGames/ORVANT_moveset_",
          "The AI timings could not be saved into " + shown + "-file/sub/AITimings/"}},
    };
    for (const Case& c : cases) {
        const ScratchFolder folder("records-names");
        // Written in both cases, but only the second runs into it: its records path goes through
        // this plain file as if it were a folder, so nothing can be made below it.
        writeFile(folder / (hostile + "-file"), "not a folder\n");
        const ProgramRun run =
            runProgram(folder, ORVANT_GAME, {"--depth", "1", "--records", c.records}, "x\n");
        // The status is 0 in both cases: a game whose records could not be saved still ends as a
        // success, and the failure shows only in the printed lines.
        EXPECT_EQ(run.status, 0) << c.shows << run.err;
        for (const std::string& line : c.lines) {
            EXPECT_NE(run.out.find(line), std::string::npos) << c.shows << ": " << line;
        }
        // No line that names a record holds a raw control byte.
        for (const std::string& line : linesOf(run.out)) {
            // Only the lines that tell of a record are held to this; control bytes in other lines
            // of the game's output are not judged here.
            if (line.find("saved into") != std::string::npos ||
                line.find("cannot be made") != std::string::npos) {
                EXPECT_TRUE(std::none_of(line.begin(), line.end(),
                                         [](char byte) {
                                             // The cast matters where char is signed: a UTF-8 byte
                                             // such as 0xC3 would be negative there, fall below
                                             // 0x20 and be taken for a control byte. 0x7F is the
                                             // one control byte of ASCII above that range.
                                             return static_cast<unsigned char>(byte) < 0x20 ||
                                                    byte == 0x7F;
                                         }))
                    << c.shows << ": " << line;
            }
        }
    }
}
