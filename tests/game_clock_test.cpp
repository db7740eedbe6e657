// The game's clocks: their arithmetic on a fake steady clock, how they are shown, a move that
// comes after its side's time is up (the player's and the computer's, under both rule sets),
// and the clocks kept through the saved game and --resume.

#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <streambuf>
#include <string>
#include <vector>

#include "console/game_clock.h"
#include "console/game_loop.h"
#include "console/game_state.h"
#include "console/modern_screen.h"
#include "console/screen/screen_style.h"
#include "records/game_log.h"
#include "records/record_format.h"
#include "records/saved_game_reader.h"
#include "tests/console_capture.h"
#include "tests/golden_files.h"
#include "tests/records_into_folder.h"
#include "tests/run_program.h"
#include "tests/test_helpers.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// A steady clock that stands still until it is moved on: by hand, by a typed line's delay, or
// by a fixed step each time the game reads it (the only way a test can make the computer's
// think take time).
struct FakeClock {
    // Starts at the clock's epoch. The expected values come from differences between readings, so
    // the starting point doesn't matter.
    Clock::time_point at{};
    // Zero keeps time still between readings. With 3000, two readings in a row are three seconds
    // apart, which is what a think costs in the computer's cases below.
    milliseconds perReading{0};

    // The returned function holds a pointer to this object, so the FakeClock must outlive every
    // GameClock or PlayOptions that keeps the reader, and must stay where it is. Moving `at` by
    // hand is seen at the next reading.
    GameClock::Read reader() {
        return [this] {
            // The step is added before the time is given out, so even the first reading is one
            // step on from `at`.
            at += perReading;
            return at;
        };
    }
};

// Each case plays its turns through start(), stop() and addIncrement() on one clock. In the second
// case WHITE goes 300000 - 1000 + 3000 = 302000, then - 500 + 3000 = 304500, while BLACK's single
// turn gives 300000 - 2000 + 3000 = 301000.
TEST(GameClock, TheMoversTimeRunsAndEachMoveMadeGainsTheIncrement) {
    struct Turn {
        std::int32_t side;
        std::int64_t ms;
        bool moved;  // else the turn was given up
    };
    struct Case {
        const char* shows;
        TimeControl control;
        std::vector<Turn> turns;
        std::int64_t white;
        std::int64_t black;
        // What stop() returned for the last turn of the case; earlier results only decide whether
        // the increment is added.
        bool lastInTime;
    };
    const TimeControl fiveAndThree{300000, 3000};
    const TimeControl threeSeconds{3000, 0};
    // The last three cases mark the edge of the fall: 2999 of 3000 ms used leaves 1 and is in
    // time, exactly 3000 leaves 0 and is not, and 9000 leaves 0 rather than -6000.
    const Case cases[] = {
        {"only the mover's clock runs", fiveAndThree, {{WHITE, 1000, true}}, 302000, 300000, true},
        {"each side gains after its own moves",
         fiveAndThree,
         {{WHITE, 1000, true}, {BLACK, 2000, true}, {WHITE, 500, true}},
         304500,
         301000,
         true},
        {"a turn given up gains nothing",
         fiveAndThree,
         {{WHITE, 1000, false}},
         299000,
         300000,
         true},
        {"a millisecond left is in time", threeSeconds, {{WHITE, 2999, true}}, 1, 3000, true},
        {"the flag falls when the time is used up",
         threeSeconds,
         {{WHITE, 3000, true}},
         0,
         3000,
         false},
        {"a time over is held at nothing", threeSeconds, {{BLACK, 9000, true}}, 3000, 0, false},
    };
    for (const Case& c : cases) {
        FakeClock fake;
        GameClock clock;
        clock.now = fake.reader();
        // An empty list of earlier turns gives both sides the control's full starting time.
        clock.setUp(c.control, {}, WHITE);
        bool inTime = true;
        for (const Turn& turn : c.turns) {
            clock.start(turn.side);
            fake.at += milliseconds(turn.ms);
            // stop() charges the time since start() to the side that was started and tells whether
            // that side still has time left. The increment is a separate call, so a turn given up
            // can be stopped without gaining anything.
            inTime = clock.stop();
            if (inTime && turn.moved) {
                clock.addIncrement(turn.side);
            }
        }
        EXPECT_EQ(clock.left(WHITE), c.white) << c.shows;
        EXPECT_EQ(clock.left(BLACK), c.black) << c.shows;
        EXPECT_EQ(inTime, c.lastInTime) << c.shows;
    }
}

// There is no stop() before the readings: left() must count the turn still running, 60000 - 1500 =
// 58500 for BLACK, while WHITE's time stays whole. The view and both text lines must agree with
// it.
TEST(GameClock, TheRunningClockIsReadAsItRunsAndToldToTheMover) {
    FakeClock fake;
    GameClock clock;
    clock.now = fake.reader();
    clock.setUp(TimeControl{60000, 2000}, {}, WHITE);
    clock.start(BLACK);
    fake.at += milliseconds(1500);
    EXPECT_EQ(clock.left(BLACK), 58500);
    EXPECT_EQ(clock.left(WHITE), 60000);
    const ClockView view = clock.viewOf(BLACK);
    EXPECT_EQ(view.remainingMs, 58500);
    EXPECT_EQ(view.incrementMs, 2000);
    EXPECT_EQ(view.movesToGo, 0);
    EXPECT_EQ(clockLine(clock), "WHITE 1:00.0  BLACK 0:58.5");
    EXPECT_EQ(shortClockLine(clock), "W 1:00.0  B 0:58.5");
    // Without a control nothing runs, whatever the game asks.
    GameClock none;
    // A default TimeControl means no clocks. Five seconds pass between start() and stop(), yet
    // stop() still reports the turn as in time, so callers need no separate branch for a game
    // without clocks.
    none.now = fake.reader();
    none.setUp(TimeControl{}, {}, WHITE);
    none.start(WHITE);
    fake.at += milliseconds(5000);
    EXPECT_TRUE(none.stop());
    EXPECT_FALSE(none.on());
}

// The records made here carry only a time, so setUp() has to work out whose it is from the side to
// move: the last turn belongs to the other side, the one before it to the side to move. With
// 290000, 295000, 280000 and BLACK to move, WHITE gets 280000 and BLACK 295000. A side with no
// recorded turn has the starting time.
TEST(GameClock, AResumedGameGoesOnFromEachSidesLastRecordedTime) {
    const auto turn = [](std::int64_t ms) {
        MoveRecord record;
        record.clockLeftMs = ms;
        return record;
    };
    struct Case {
        const char* shows;
        std::vector<MoveRecord> moves;
        std::int32_t sideToMove;
        std::int64_t white;
        std::int64_t black;
    };
    const Case cases[] = {
        {"no turns: both at the start", {}, WHITE, 300000, 300000},
        {"one turn of WHITE's", {turn(290000)}, BLACK, 290000, 300000},
        {"the last two turns are the two sides'",
         {turn(290000), turn(295000), turn(280000)},
         BLACK,
         280000,
         295000},
        {"a game whose first turn was BLACK's", {turn(250000)}, WHITE, 300000, 250000},
    };
    for (const Case& c : cases) {
        GameClock clock;
        // A recorded time is taken as it stands: 290000 stays 290000 under a control with a 3000
        // increment, because the increment was already in it when the turn was recorded.
        clock.setUp(TimeControl{300000, 3000}, c.moves, c.sideToMove);
        EXPECT_EQ(clock.left(WHITE), c.white) << c.shows;
        EXPECT_EQ(clock.left(BLACK), c.black) << c.shows;
    }
    // The increment stops where a saved game's number would end.
    GameClock full;
    // WHITE starts one millisecond below the limit, so adding 600000 would pass it by 599999; the
    // clock must stop at the limit itself, or the saved game could hold a number out of its range.
    full.setUp(TimeControl{600000, 600000}, {turn(record_format::MAX_CLOCK_LEFT_MS - 1)}, BLACK);
    full.addIncrement(WHITE);
    EXPECT_EQ(full.left(WHITE), record_format::MAX_CLOCK_LEFT_MS);
}

// Tenths are cut, not rounded: 59999 shows 0:59.9 and 99 shows 0:00.0, so a display never promises
// more time than is left. From 3600000 on, the form changes to hours, minutes and seconds without
// tenths, as 3723900 gives 1:02:03. Negative times show as nothing left.
TEST(GameClock, ClocksAreShownInMinutesSecondsAndTenths) {
    struct Case {
        std::int64_t ms;
        const char* text;
    };
    const Case cases[] = {
        {297200, "4:57.2"},   {300000, "5:00.0"},     {59999, "0:59.9"},    {99, "0:00.0"},
        {0, "0:00.0"},        {-5, "0:00.0"},         {3599999, "59:59.9"}, {3600000, "1:00:00"},
        {3723900, "1:02:03"}, {36000000, "10:00:00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(clockText(c.ms), c.text) << c.ms;
    }
    EXPECT_EQ(timeUpLine(WHITE), "WHITE's time is up");
    EXPECT_EQ(timeUpLine(BLACK), "BLACK's time is up");
    EXPECT_EQ(noMatingMaterialLine(BLACK), "Draw: BLACK has no material to mate with");
}

TEST(GameClock, TheModernStatusLineHoldsBothClocksBeforeWhatIsCut) {
    // screenStyle is shared by the whole test program, so it is put back at the end. The checks in
    // between are EXPECTs, which go on after a failure, so the last line is still reached.
    const ScreenStyle kept = screenStyle;
    screenStyle.smallBlackLetters = true;
    GameLog log;
    // Columns count from 1, so 5, 2 to 5, 4 is the E2 to E4 of the status line.
    recordMove(log, 5, 2, 5, 4, PAWN, WHITE);
    ModernScreen screen;
    screen.clockText = "W 4:57.2  B 5:00.0";
    const Board board = initialBoard();
    const std::string shown = captureConsole("", [&] { screen.draw(board, log, 2, BLACK, ""); });
    const std::string status =
        "Move Count #2   BLACK to move   W 4:57.2  B 5:00.0   last: WHITE E2 to E4";
    // rfind() with position 0 can match only at the very start, which makes this a test for a
    // prefix.
    EXPECT_EQ(shown.rfind(status, 0), 0u) << shown;
    EXPECT_EQ(screen.statusEnd, static_cast<int>(status.size()));
    // A note too long for the line is cut, the clocks never.
    screen.statusNote = std::string(60, 'n');
    const std::string cut = captureConsole("", [&] { screen.draw(board, log, 2, BLACK, ""); });
    EXPECT_EQ(cut.rfind(status + "   ...", 0), 0u) << cut;
    EXPECT_EQ(screen.statusEnd, MODERN_SCREEN_COLUMNS - 1);
    screenStyle = kept;
}

// Standard input whose lines each take their time: the fake clock moves on by a line's delay
// when the game starts reading it, as if the player had taken that long to type it.
struct TypedLine {
    std::string text;
    // Spent before the line is handed over, so it counts against whichever side's clock is running
    // when the game asks for the line.
    std::int64_t delayMs = 0;
};

// Hands the game one line at a time. A buffer holding all the input at once could not tell when
// the game gets to each line, so the delays would have nowhere to fall.
class TypedLines : public std::streambuf {
  public:
    // The lines are taken over, but the clock is only referred to: it has to be the same object
    // the game's reader moves and reads, and it must outlive this buffer.
    TypedLines(std::vector<TypedLine> lines, FakeClock& clock)
        : lines(std::move(lines)), clock(clock) {}

  protected:
    // The stream calls this when the current line is used up. It moves the clock on, loads the
    // next line and returns its first character without consuming it, as a streambuf must.
    int_type underflow() override {
        // After the last line the game sees the end of its input, as it would from a closed pipe.
        if (next == lines.size()) {
            return traits_type::eof();
        }
        clock.at += milliseconds(lines[next].delayMs);
        // Kept in a member because the stream reads straight from its characters until the next
        // call. The added newline also means there is always a first character, even for an empty
        // line.
        current = lines[next].text + "\n";
        ++next;
        setg(current.data(), current.data(), current.data() + current.size());
        // The conversion keeps a character with a negative value from being mistaken for the end
        // of input.
        return traits_type::to_int_type(current[0]);
    }

  private:
    std::vector<TypedLine> lines;
    FakeClock& clock;
    std::size_t next = 0;
    std::string current;
};

// How a game on clocks ends, from its position, with the lines typed and the computer's think
// taking `thinkMs` (the fake clock's step, read twice a computer turn).
struct FlagCase {
    const char* shows;
    bool chess;
    const char* fen;  // the placement and side to move, with the chess fields where they count
    std::int32_t humanSide;
    TimeControl control;
    std::vector<TypedLine> typed;
    std::int64_t perReadingMs;
    const char* clockShown;               // a clock line the game shows on the way
    // Empty where the game must end without a fall; the test then checks that no such line appears
    // anywhere.
    std::vector<std::string> endLines;    // in order, after the last board's header
    std::int32_t timeUp;                  // as the saved game records it
    // A move made too late is not recorded, so the list ends with the last turn that was in time.
    std::vector<std::int64_t> clockLeft;  // of each recorded turn
};

class GameOnClocks : public RecordsIntoFolder {
  protected:
    GameOnClocks() : RecordsIntoFolder("clocks") {}

    // Runs a whole game inside the test process, with cin and cout turned to local buffers, and
    // returns what was shown. The game itself writes the saved game that the tests read
    // afterwards.
    std::string play(const FlagCase& c) {
        FakeClock fake;
        fake.perReading = milliseconds(c.perReadingMs);
        PlayOptions options;
        options.humanSide = c.humanSide;
        options.clock = c.control;
        options.clockChosen = true;
        options.readClock = fake.reader();
        TypedLines input(c.typed, fake);
        std::ostringstream out;
        // The old buffers are kept because `input` and `out` die with this call; cin and cout must
        // not be left pointing at them.
        std::streambuf* oldIn = std::cin.rdbuf(&input);
        std::streambuf* oldOut = std::cout.rdbuf(out.rdbuf());
        const SearchSettings level{2, 25};
        // The rules are a template parameter and each has its own position type, so the two
        // branches parse the same kind of text in their own way.
        if (c.chess) {
            playGame<ChessRules>(chessPositionFrom(c.fen), level, SearchResources{}, 0, {},
                                 options);
        } else {
            OrvantPosition start;
            std::string error;
            EXPECT_TRUE(readFen(c.fen, start, error)) << c.fen << ": " << error;
            playGame<OrvantRules>(start, level, SearchResources{}, 0, {}, options);
        }
        // Giving a stream a buffer also clears its state, so an end of input reached in one game
        // does not stop the next one from reading.
        std::cin.rdbuf(oldIn);
        std::cout.rdbuf(oldOut);
        std::cin.clear();
        // Colour and cursor sequences are taken out so that the tests can search for plain lines.
        return std::regex_replace(out.str(), std::regex("\x1b\\[[0-9;]*[A-Za-z]"), "");
    }
};

const char* const START = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w";

TEST_F(GameOnClocks, AMoveAfterItsSidesTimeIsUpEndsTheGame) {
    const TimeControl sixSeconds{6000, 0};
    const TimeControl sixAndTwo{6000, 2000};
    const TimeControl threeSeconds{3000, 0};
    const std::string blackWins = "THE WINNER IS: BLACK SIDE";
    const std::string whiteUp = "WHITE's time is up";
    // In the first case e4 leaves WHITE 6000 - 4000 = 2000, and the 2500 before d2 uses that up,
    // so d4 comes too late. With the increment WHITE has 6000 - 4000 + 2000 = 4000 and falls after
    // 4500. The turn given up keeps 6000 - 1000 = 5000. The computer's two readings lie 3000
    // apart, which is all of its three seconds.
    const FlagCase cases[] = {
        {"the player's move after the fall is not played",
         false,
         START,
         WHITE,
         sixSeconds,
         {{"e2"}, {"e4", 4000}, {"d2", 2500}, {"d4"}},
         0,
         "WHITE 0:02.0  BLACK 0:06.0",
         {whiteUp, blackWins},
         WHITE,
         {2000, 6000}},
        {"each move made in time gains the increment",
         false,
         START,
         WHITE,
         sixAndTwo,
         {{"e2"}, {"e4", 4000}, {"d2", 4500}, {"d4"}},
         0,
         "WHITE 0:04.0  BLACK 0:08.0",
         {whiteUp, blackWins},
         WHITE,
         {4000, 8000}},
        {"a turn given up in time gains none and the game goes on",
         false,
         START,
         WHITE,
         sixAndTwo,
         {{"l", 1000}, {"x"}},
         0,
         "WHITE 0:05.0  BLACK 0:08.0",
         {},
         NO_FACTION,
         {5000, 8000}},
        {"the computer's move after its fall is not played",
         false,
         START,
         BLACK,
         threeSeconds,
         {},
         3000,
         "WHITE 0:03.0  BLACK 0:03.0",
         {whiteUp, blackWins},
         WHITE,
         {}},
        {"under the rules of chess the computer's fall is the same",
         true,
         "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
         BLACK,
         threeSeconds,
         {},
         3000,
         "WHITE 0:03.0  BLACK 0:03.0",
         {whiteUp, blackWins},
         WHITE,
         {}},
        {"under the rules of chess a bare king draws on the other's fall",
         true,
         "4k3/8/8/8/8/8/3Q4/4K3 w - - 0 1",
         WHITE,
         threeSeconds,
         {{"d2", 3500}, {"d3"}},
         0,
         "WHITE 0:03.0  BLACK 0:03.0",
         {whiteUp, "Draw: BLACK has no material to mate with"},
         WHITE,
         {}},
        {"under the rules of chess a pawn is material to mate with",
         true,
         "4k3/4p3/8/8/8/8/3Q4/4K3 w - - 0 1",
         WHITE,
         threeSeconds,
         {{"d2", 3500}, {"d3"}},
         0,
         "WHITE 0:03.0  BLACK 0:03.0",
         {whiteUp, blackWins},
         WHITE,
         {}},
        {"the game's own rules have no draws: a bare king wins",
         false,
         "4k3/8/8/8/8/8/3Q4/4K3 w",
         WHITE,
         threeSeconds,
         {{"d2", 3500}, {"d3"}},
         0,
         "WHITE 0:03.0  BLACK 0:03.0",
         {whiteUp, blackWins},
         WHITE,
         {}},
    };
    for (const FlagCase& c : cases) {
        // The framework calls this once per test, but each case here is a game of its own, so it
        // is called again for each.
        SetUp();
        const std::string out = play(c);
        // The newline makes the clocks end their line, so a longer line that merely begins the
        // same way does not pass.
        EXPECT_NE(out.find(c.clockShown + std::string("\n")), std::string::npos) << c.shows << "\n"
                                                                                 << out;
        // The search starts at the last board and each line is looked for from where the one
        // before was found, which checks their order and that they come after the final position.
        // Once a line is missing, the position is npos and the later ones fail too.
        std::size_t at = out.rfind("Move Count #");
        for (const std::string& line : c.endLines) {
            at = out.find(line + "\n", at);
            EXPECT_NE(at, std::string::npos) << c.shows << ": " << line << "\n" << out;
        }
        if (c.endLines.empty()) {
            EXPECT_EQ(out.find("time is up"), std::string::npos) << c.shows;
        }
        EXPECT_EQ(GameState, GAME_OVER) << c.shows;
        const std::vector<std::filesystem::path> saved = savedGamesIn(folder);
        // An ASSERT, because the next line takes the first element.
        ASSERT_EQ(saved.size(), 1u) << c.shows;
        const ReadGame read = readSavedGame(saved[0].string());
        EXPECT_TRUE(read.whole) << c.shows << ": " << read.fault.what;
        EXPECT_TRUE(read.setting.clock == c.control) << c.shows;
        EXPECT_EQ(read.setting.timeUp, c.timeUp) << c.shows;
        std::vector<std::int64_t> left;
        for (const RecordedTurn& turn : read.turns) {
            left.push_back(turn.clockLeftMs);
        }
        // Comparing whole lists also checks the number of turns: a late move that was recorded
        // after all would show up as an extra entry.
        EXPECT_EQ(left, c.clockLeft) << c.shows;
        // The next case expects exactly one saved game in the folder.
        std::filesystem::remove(saved[0]);
    }
}

TEST_F(GameOnClocks, AGameWithoutClocksShowsAndSavesNoneOfThem) {
    // The 90 seconds before e2 would end a short game on clocks; here they must have no effect.
    // The fields after the step are not read by play(), so they stay empty.
    FlagCase plain{
        "no clock", false, START,      WHITE, TimeControl{}, {{"e2", 90000}, {"e4"}, {"x"}}, 0,
        "",         {},    NO_FACTION, {}};
    const std::string out = play(plain);
    EXPECT_EQ(out.find("WHITE 0:"), std::string::npos) << out;
    const std::string saved = onlySavedGameIn(folder);
    EXPECT_EQ(saved.find("clock"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("timeup"), std::string::npos) << saved;
}

// Through the program, on the system's clock: what is shown and saved is checked against what
// the saved game records, never against a time.
TEST(GameOnClocksProgram, AResumedGameGoesOnWithItsClocksAndControl) {
    const RecordFolders folder("clocks-resume");
    const ProgramRun first =
        runProgram(folder, ORVANT_GAME, {"--clock", "0.5+1", "--depth", "2"}, "e2\ne4\nx\n");
    ASSERT_EQ(first.status, 0) << first.err;
    const std::vector<std::filesystem::path> saved = savedGamesIn(folder);
    ASSERT_EQ(saved.size(), 1u);
    const ReadGame read = readSavedGame(saved[0].string());
    ASSERT_TRUE(read.whole) << read.fault.what;
    // WHITE's e2 to e4 and the computer's answer; x then ends the game without adding a turn.
    ASSERT_EQ(read.turns.size(), 2u);
    EXPECT_EQ(timeControlText(read.setting.clock), "0.5+1");
    const std::int64_t white = read.turns[0].clockLeftMs;
    const std::int64_t black = read.turns[1].clockLeftMs;
    EXPECT_GT(white, 0);
    // Half a minute is 30000 ms, and one increment adds 1000.
    EXPECT_LE(white, 31000) << "at most the start and one increment";
    EXPECT_LE(black, 31000);
    const std::string stood = "WHITE " + clockText(white) + "  BLACK " + clockText(black) + "\n";
    EXPECT_NE(first.out.find(stood), std::string::npos) << first.out;

    const std::string file = saved[0].string();
    const ProgramRun resumed = runProgram(folder, ORVANT_GAME, {"--resume", file}, "x\n");
    ASSERT_EQ(resumed.status, 0) << resumed.err;
    // Two turns are recorded, so the resumed game opens on the third.
    EXPECT_NE(resumed.out.find("Move Count #3\n"), std::string::npos);
    EXPECT_NE(resumed.out.find(stood), std::string::npos) << resumed.out;
    const std::vector<std::filesystem::path> both =
        savedGamesIn(folder, saved[0].filename().string());
    // The resumed game is saved into a file of its own; the first one stays and is resumed again
    // below.
    ASSERT_EQ(both.size(), 1u);
    const ReadGame again = readSavedGame(both[0].string());
    EXPECT_TRUE(again.whole) << again.fault.what;
    EXPECT_TRUE(again.setting.clock == read.setting.clock);
    // Ending at once adds no turn, so the times must come through loading and saving unchanged.
    ASSERT_EQ(again.turns.size(), 2u);
    EXPECT_EQ(again.turns[0].clockLeftMs, white);
    EXPECT_EQ(again.turns[1].clockLeftMs, black);
    std::filesystem::remove(both[0]);

    // The same control given again is no contradiction; another one, a clock for a game saved
    // without one, or a time per move is.
    const ProgramRun same =
        runProgram(folder, ORVANT_GAME, {"--resume", file, "--clock", "0.50+1"}, "x\n");
    EXPECT_EQ(same.status, 0) << same.err;
    EXPECT_NE(same.out.find(stood), std::string::npos) << same.out;
    const std::filesystem::path plain = folder / "plain.xml";
    writeFile(plain, readFile(GOLDEN / "x_after_one_move.xml"));
    // The messages begin at the colon, so whatever the program prints before it is left unchecked.
    struct Refusal {
        std::vector<std::string> arguments;
        std::string message;
    };
    const Refusal refusals[] = {
        {{"--resume", file, "--clock", "5+3"},
         ": the game was played on the clock 0.5+1, so it cannot go on with --clock 5+3\n"},
        {{"--resume", file, "--time", "1"},
         ": the game was played on the clock 0.5+1, which gives each move its time, so it "
         "cannot go on with --time\n"},
        {{"--resume", plain.string(), "--clock", "5+3"},
         ": the game was played without clocks, so it cannot go on with --clock 5+3\n"},
    };
    for (const Refusal& r : refusals) {
        const ProgramRun run = runProgram(folder, ORVANT_GAME, r.arguments, "x\n");
        // Status 2 with nothing on standard output shows that the refusal comes before any board
        // is drawn, although x is waiting as input.
        EXPECT_EQ(run.status, 2) << r.message;
        EXPECT_EQ(run.out, "") << r.message;
        EXPECT_NE(run.err.find(r.message), std::string::npos) << run.err;
    }
}

TEST(GameOnClocksProgram, ClockOptionsThatCannotBePlayedAreUsageErrors) {
    struct Case {
        std::vector<std::string> arguments;
        const char* message;
    };
    // 0.01 minutes is 0.6 seconds, hence the refusal for not making whole seconds. The two options
    // that exclude each other are tried in both orders.
    const Case cases[] = {
        {{"--clock", "5"}, "--clock: 5 is not a clock of the form MIN+INC, such as 5+3 or 0.5+0"},
        {{"--clock", "0+5"}, "--clock: 0+5: the clock must start with more than 0 minutes"},
        {{"--clock", "0.01+0"}, "--clock: 0.01+0: the minutes must make whole seconds"},
        {{"--clock", "5+3", "--time", "2"}, "excludes"},
        {{"--time", "2", "--clock", "5+3"}, "excludes"},
    };
    for (const char* game : {ORVANT_GAME, ORVANT_GAME_D3}) {
        for (const Case& c : cases) {
            // A new folder for each run, so the check that SaveGames is empty speaks for this run
            // alone.
            const RecordFolders folder("clock-usage");
            const ProgramRun run = runProgram(folder, game, c.arguments, "e2\ne4\nx\n");
            EXPECT_EQ(run.status, 2) << c.message;
            EXPECT_EQ(run.out, "") << c.message;
            EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
            EXPECT_NE(run.err.find("\nRun with --help for more information.\n"), std::string::npos)
                << run.err;
            EXPECT_TRUE(std::filesystem::is_empty(folder / "SaveGames")) << c.message;
        }
    }
    const ScratchFolder folder("clock-help");
    const std::string help = runProgram(folder, ORVANT_GAME, {"--help"}, "").out;
    EXPECT_NE(help.find("--clock MIN+INC"), std::string::npos) << help;
}

// Half a minute would leave time for a deeper search, so a finished depth of 1 comes from --depth.
// It is checked both in what the game shows and in the timings it writes.
TEST(GameOnClocksProgram, TheComputerDeepensWithinItsClockUpToTheDepthGiven) {
    const RecordFolders folder("clocks-depth");
    const ProgramRun capped =
        runProgram(folder, ORVANT_GAME, {"--clock", "0.5+0", "--depth", "1"}, "e2\ne4\nx\n");
    ASSERT_EQ(capped.status, 0) << capped.err;
    EXPECT_NE(capped.out.find("Depth 1 computer done in"), std::string::npos) << capped.out;
    EXPECT_NE(aiTimingsIn(folder).find("Depth: 1 Faction: BLACK"), std::string::npos);
}

}  // namespace
