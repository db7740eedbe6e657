/*
 * Checks the text a game record is turned into, the names saved files get and what a save does on
 * disk. The text tests fill a GameLog through recordMove, set further fields by hand and compare
 * savedGameText with the whole expected string, so indentation and element order count as much as
 * values. One of them also writes the text to a scratch folder and reads it back through
 * readSavedGame. The file tests share a fixture whose log points at a SaveGames folder that does
 * not exist yet; a test that needs the folder creates it before saving.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "records/local_time.h"
#include "records/record_format.h"
#include "records/saved_game.h"
#include "records/saved_game_reader.h"
#include "tests/run_program.h"

namespace {

// std::tm counts years from 1900 and months from 0, so January 2027 is stored as tm_year 127 and
// tm_mon 0. Weekday, day of the year and the daylight flag stay zero.
std::tm localTime(int year, int month, int day, int hour, int minute, int second) {
    std::tm time{};
    time.tm_year = year - 1900;
    time.tm_mon = month - 1;
    time.tm_mday = day;
    time.tm_hour = hour;
    time.tm_min = minute;
    time.tm_sec = second;
    return time;
}

// What recordMove(log, 5, 2, 5, 4, 1, 1) must produce as the first turn of a log. A test that
// expects this text has to record exactly that move first, since the index, column letter, side
// and piece are all fixed here.
const std::string FIRST_MOVE =
    "    <move>\n"
    "        <coordinates>(E,2)-(E,4)</coordinates>\n"
    "        <info>\n"
    "            <moveindex>1</moveindex>\n"
    "            <faction>WHITE</faction>\n"
    "            <piecetype>PAWN</piecetype>\n"
    "        </info>\n"
    "    </move>\n";

}  // namespace

// The seconds are padded to four digits, so 5 becomes 0005. That makes each name 26 characters: 10
// for the date, 2 underscores, 5 for hour and minute, 1 underscore, 4 for the seconds and 4 for
// the ending.
TEST(TimestampName, HasZeroFilledFieldsAndFourDigitSeconds) {
    EXPECT_EQ(record_format::timestampName(localTime(2027, 1, 5, 9, 7, 5)),
              "2027-01-05__09-07_0005.xml");
    EXPECT_EQ(record_format::timestampName(localTime(2026, 12, 31, 23, 59, 59)),
              "2026-12-31__23-59_0059.xml");
    // This name is made without a time from the test, so only its length can be compared.
    GameLog log;
    makeTimestampName(log);
    EXPECT_EQ(std::string(log.timestampName.data()).size(), 26u);
}

TEST(SavedGameText, EmptyHistoryIsTwoLines) {
    EXPECT_EQ(savedGameText(GameLog{}), "<moveset>\n</moveset>\n");
}

// The move index counts the turns of both sides in one sequence from 1. In the second call,
// columns 7 and 6 become G and F, piece value 3 becomes KNIGHT and side 2 becomes BLACK.
TEST(SavedGameText, EachMoveIsEightIndentedLines) {
    GameLog log;
    recordMove(log, 5, 2, 5, 4, 1, 1);
    recordMove(log, 7, 8, 6, 6, 3, 2);
    EXPECT_EQ(savedGameText(log), "<moveset>\n" + FIRST_MOVE +
                                      "    <move>\n"
                                      "        <coordinates>(G,8)-(F,6)</coordinates>\n"
                                      "        <info>\n"
                                      "            <moveindex>2</moveindex>\n"
                                      "            <faction>BLACK</faction>\n"
                                      "            <piecetype>KNIGHT</piecetype>\n"
                                      "        </info>\n"
                                      "    </move>\n"
                                      "</moveset>\n");
}

// The control is kept in milliseconds but written as minutes plus seconds: 30000 is half a minute
// and 2000 is two seconds, hence 0.5+2. The time left on a turn is written in milliseconds as it
// is, and the time-up element follows the last move.
TEST(SavedGameText, AGameOnClocksNamesItsControlEachTurnsTimeLeftAndATimeUp) {
    GameLog log;
    log.clock = TimeControl{30000, 2000};
    recordMove(log, 5, 2, 5, 4, 1, 1);
    log.moves.back().clockLeftMs = 31500;
    log.timeUp = BLACK;
    EXPECT_EQ(savedGameText(log),
              "<moveset>\n"
              "    <clock>0.5+2</clock>\n"
              "    <move>\n"
              "        <coordinates>(E,2)-(E,4)</coordinates>\n"
              "        <info>\n"
              "            <moveindex>1</moveindex>\n"
              "            <faction>WHITE</faction>\n"
              "            <piecetype>PAWN</piecetype>\n"
              "            <clockleft>31500</clockleft>\n"
              "        </info>\n"
              "    </move>\n"
              "    <timeup>BLACK</timeup>\n"
              "</moveset>\n");
    // The room a game keeps for its next turn counts the clock's elements too.
    GameLog plain;
    recordMove(plain, 5, 2, 5, 4, 1, 1);
    // Both logs hold the same move, so any difference in size comes from the clock elements.
    const SavedGameSize withClock(log);
    const SavedGameSize without(plain);
    EXPECT_GT(withClock.bytes, without.bytes);
    EXPECT_TRUE(withClock.hasRoomForATurn());
    // Where a game without clocks has just room for its longest turn, one on clocks has none.
    SavedGameSize nearlyFull(log);
    // Raises the free room byte by byte until a plain game's longest turn just fits. The bound of
    // 10000 ends the loop even if it never fits, and the first expectation below then fails.
    SavedGameSize nearlyFullPlain(plain);
    std::size_t room = 0;
    do {
        ++room;
        nearlyFullPlain.bytes = MAX_SAVED_GAME_BYTES - room;
    } while (!nearlyFullPlain.hasRoomForATurn() && room < 10000);
    // With equal byte counts, only the clock can make the two answers differ.
    nearlyFull.bytes = nearlyFullPlain.bytes;
    EXPECT_TRUE(nearlyFullPlain.hasRoomForATurn());
    EXPECT_FALSE(nearlyFull.hasRoomForATurn()) << "a turn on clocks is longer";
}

TEST(SavedGameText, ElementLinesForEveryValue) {
    struct Coordinates {
        int fromX, fromY, toX, toY;
        const char* text;
    };
    // Columns 0, 9 and -64 lie off the board and are written as x, while rows are written as plain
    // numbers even when they are off the board, such as 9 or -48.
    for (const Coordinates c : {Coordinates{0, 0, 0, 0, "(x,0)-(x,0)"},
                                {9, 9, 1, 8, "(x,9)-(A,8)"},
                                {-64, -48, 8, 1, "(x,-48)-(H,1)"}}) {
        std::ostringstream out;
        writeCoordinates(out, c.fromX, c.fromY, c.toX, c.toY);
        EXPECT_EQ(out.str(), std::string("<coordinates>") + c.text + "</coordinates>\n");
    }
    struct Named {
        int value;
        const char* name;
    };
    // The value 2 lies between pawn and knight and still has to give UNKNOWN: a name needs an
    // exact match, not the nearest value.
    for (const Named p : {Named{1, "PAWN"},
                          {3, "KNIGHT"},
                          {4, "BISHOP"},
                          {6, "ROOK"},
                          {10, "QUEEN"},
                          {1000, "KING"},
                          {0, "UNKNOWN"},
                          {2, "UNKNOWN"}}) {
        std::ostringstream out;
        writePieceType(out, p.value);
        EXPECT_EQ(out.str(), std::string("<piecetype>") + p.name + "</piecetype>\n");
    }
    for (const Named f : {Named{1, "WHITE"}, {2, "BLACK"}, {0, "UNKNOWN"}, {3, "UNKNOWN"}}) {
        std::ostringstream out;
        writeFaction(out, f.value);
        EXPECT_EQ(out.str(), std::string("<faction>") + f.name + "</faction>\n");
    }
}

TEST(SavedGameText,
     TheStartPositionAndTheTurnDrawsAreDeclaredFromFollowTheRulesAndTheSideAndReadBack) {
    struct Case {
        const char* shows;
        bool chessRules;
        std::int32_t humanSide;
        const char* startFen;
        std::int32_t drawsFrom;
        const char* before;  // what the writer puts between the moveset and the first move
    };
    // Defaults are left out of the text: no rules element without chess rules, no side element for
    // WHITE, no start position for an empty string and no draws element for 0. Reading such a text
    // must therefore give those same defaults back.
    const Case cases[] = {
        {"none from the initial position", false, WHITE, "", 0, ""},
        {"under the default rules, alone", false, WHITE, "4k3/8/8/8/8/8/8/4K3 b - - 0 1", 0,
         "    <startposition>4k3/8/8/8/8/8/8/4K3 b - - 0 1</startposition>\n"},
        {"after the rules and the side", true, BLACK, "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 5", 0,
         "    <rules>standard</rules>\n    <humanside>BLACK</humanside>\n"
         "    <startposition>4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 5</startposition>\n"},
        {"the turn draws are declared from, after all the others", true, BLACK,
         "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 5", 2,
         "    <rules>standard</rules>\n    <humanside>BLACK</humanside>\n"
         "    <startposition>4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 5</startposition>\n"
         "    <drawsfrom>2</drawsfrom>\n"},
        {"the turn draws are declared from, in a game from the initial position", true, WHITE, "",
         1, "    <rules>standard</rules>\n    <drawsfrom>1</drawsfrom>\n"},
    };
    for (const Case& c : cases) {
        GameLog log;
        log.chessRules = c.chessRules;
        log.humanSide = c.humanSide;
        log.startFen = c.startFen;
        log.drawsFrom = c.drawsFrom;
        // The same move is recorded even where the start position has no pawn on e2 or has Black
        // to move, so the text and its reading are tested apart from whether a move can be played.
        recordMove(log, 5, 2, 5, 4, 1, 1);
        const std::string text = savedGameText(log);
        EXPECT_EQ(text, "<moveset>\n" + std::string(c.before) + FIRST_MOVE + "</moveset>\n")
            << c.shows;
        const ScratchFolder folder("start-position-read");
        writeFile(folder / "game.xml", text);
        std::vector<RecordedTurn> turns;
        GameSetting setting;
        ReadFault fault;
        EXPECT_TRUE(readSavedGame((folder / "game.xml").string(), turns, setting, fault))
            << c.shows << ": " << fault.what;
        EXPECT_EQ(setting.startFen, c.startFen) << c.shows;
        EXPECT_EQ(setting.drawsFrom, c.drawsFrom) << c.shows;
        EXPECT_EQ(setting.humanSide, c.humanSide) << c.shows;
        EXPECT_EQ(turns.size(), 1u) << c.shows;
    }
}

// The order of the members matters: prefix is built from folder, and log is destroyed before the
// prefix it was given.
class SaveGameFiles : public ::testing::Test {
  protected:
    ScratchFolder folder{"save-game"};
    // The slash at the end is needed because file names are appended directly to this string.
    std::string prefix = (folder / "SaveGames").string() + "/";
    GameLog log;

    void SetUp() override {
        log.saveGamesFolder = prefix.c_str();
        recordMove(log, 5, 2, 5, 4, 1, 1);
    }
};

TEST_F(SaveGameFiles, WritesTheFileItNames) {
    std::filesystem::create_directory(folder / "SaveGames");
    std::ostringstream console;
    saveGame(log, console);
    // The name can be built only after the save, which fills in the timestamp.
    const std::string name = std::string("ORVANT_moveset_") + log.timestampName.data();
    EXPECT_EQ(console.str(), "FILENAME:" + name + "\nGame saved into:" + prefix + name + "\n");
    EXPECT_EQ(readFile(prefix + name), "<moveset>\n" + FIRST_MOVE + "</moveset>\n");
}

// The name is announced even when the save fails, and the failure line then gives the full path
// with the system's reason. The folder must still be absent afterwards, so a save may not create
// it.
TEST_F(SaveGameFiles, MissingFolderIsReportedAndNothingIsCreated) {
    std::ostringstream console;
    saveGame(log, console);
    const std::string path = prefix + "ORVANT_moveset_" + log.timestampName.data();
    EXPECT_EQ(console.str(), "FILENAME:ORVANT_moveset_" + std::string(log.timestampName.data()) +
                                 "\nThe game could not be saved into " + path +
                                 ": No such file or directory\n");
    EXPECT_FALSE(std::filesystem::exists(folder / "SaveGames"));
}

TEST_F(SaveGameFiles, NeverReplacesAGameSavedInTheSameSecond) {
    std::filesystem::create_directory(folder / "SaveGames");
    // This log has no moves, so its file is the two-line empty moveset and can be told apart from
    // the other two.
    GameLog earlier;
    earlier.saveGamesFolder = prefix.c_str();
    std::ostringstream ignored;
    saveGame(earlier, ignored);
    saveGame(log, ignored);
    saveGame(log, ignored);
    std::vector<std::string> names;
    for (const auto& file : std::filesystem::directory_iterator(folder / "SaveGames")) {
        names.push_back(file.path().filename().string());
    }
    // Three saves in a row mostly share one second, but the count must be three even if the clock
    // ticks between them.
    ASSERT_EQ(names.size(), 3u) << "each save has its own file";
    std::string texts;
    for (const std::string& name : names) {
        EXPECT_EQ(name.rfind("ORVANT_moveset_", 0), 0u) << name;
        EXPECT_EQ(name.substr(name.size() - 4), ".xml") << name;
        texts += readFile(folder / "SaveGames" / name);
    }
    EXPECT_NE(texts.find("<moveset>\n</moveset>\n"), std::string::npos)
        << "the earlier game is kept as it was";
}

TEST_F(SaveGameFiles, NumberedNameKeepsTheTimestamp) {
    std::filesystem::create_directory(folder / "SaveGames");
    // Take the names of the coming seconds, so that the save collides whenever it runs.
    const std::time_t now = std::time(nullptr);
    // Takes the names from now to now + 9, so the save collides if it runs within those ten
    // seconds.
    for (int second = 0; second < 10; ++second) {
        const std::time_t then = now + second;
        writeFile(
            prefix + record_format::FILE_PREFIX + record_format::timestampName(localTimeOf(then)),
            "earlier game\n");
    }
    std::ostringstream console;
    saveGame(log, console);
    // The log keeps the plain timestamp even when the file gets a numbered name, so it still leads
    // to the earlier file, which must be unchanged.
    std::string stamp = log.timestampName.data();
    EXPECT_EQ(readFile(prefix + "ORVANT_moveset_" + stamp), "earlier game\n");
    // The number goes in front of the four characters of ".xml" and starts at 2: a stamp ending in
    // _0005.xml becomes _0005-2.xml.
    stamp.insert(stamp.size() - 4, "-2");
    const std::string name = "ORVANT_moveset_" + stamp;
    EXPECT_EQ(console.str(), "FILENAME:" + name + "\nGame saved into:" + prefix + name + "\n");
    EXPECT_EQ(readFile(prefix + name), "<moveset>\n" + FIRST_MOVE + "</moveset>\n");
}
