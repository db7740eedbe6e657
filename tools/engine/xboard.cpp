/*
 * Speaks the xboard protocol for a chess engine: a line is split into words, looked up in a table
 * and handed to a handler that changes the game or the settings. Handlers that leave the engine on
 * move build a ThinkPlan from those settings and start the thinker, whose callbacks print thinking
 * lines and play the move. Commands and callbacks share the game and flags under one lock. A
 * handler that changes the board first calls settle() to end the running think, and the generation
 * counter lets a late answer for an older board be dropped.
 */
#include "tools/engine/xboard.h"

#include <algorithm>
#include <cmath>

#include "common/printable_name.h"
#include "players/evaluation.h"

namespace {

struct XboardCommand {
    const char* name;
    void (XboardSession::*handle)(const XboardSession::Words& words);
};

// Searched from the top for an exact match of the first word. Commands mapped to ignore are
// accepted silently, where a missing entry would be answered with an error. `quit` is absent
// because handle() must return false for it.
constexpr XboardCommand XBOARD_COMMANDS[] = {
    {"xboard", &XboardSession::ignore},
    {"protover", &XboardSession::protover},
    {"new", &XboardSession::newGame},
    {"force", &XboardSession::force},
    {"go", &XboardSession::go},
    {"usermove", &XboardSession::userMove},
    {"?", &XboardSession::moveNow},
    {"level", &XboardSession::level},
    {"st", &XboardSession::searchTime},
    {"sd", &XboardSession::searchDepth},
    {"time", &XboardSession::time},
    {"otim", &XboardSession::ignore},
    {"setboard", &XboardSession::setBoard},
    {"undo", &XboardSession::undo},
    {"remove", &XboardSession::remove},
    {"post", &XboardSession::post},
    {"nopost", &XboardSession::noPost},
    {"hard", &XboardSession::ignore},
    {"easy", &XboardSession::ignore},
    {"analyze", &XboardSession::analyze},
    {"exit", &XboardSession::exitAnalysis},
    {".", &XboardSession::status},
    {"memory", &XboardSession::memory},
    {"cores", &XboardSession::cores},
    {"option", &XboardSession::option},
    {"result", &XboardSession::result},
    {"ping", &XboardSession::ping},
    {"variant", &XboardSession::variant},
    {"accepted", &XboardSession::ignore},
    {"rejected", &XboardSession::ignore},
    {"computer", &XboardSession::ignore},
    {"random", &XboardSession::ignore},
    {"name", &XboardSession::ignore},
    {"rating", &XboardSession::ignore},
    {"ics", &XboardSession::ignore},
    {"draw", &XboardSession::ignore},
    {"hint", &XboardSession::ignore},
    {"bk", &XboardSession::ignore},
};

// xboard's scores are centipawns; a mate is 100000 and its distance in moves.
constexpr std::int32_t CENTIPAWNS_PER_UNIT = 100;
constexpr std::int32_t MATE_SCORE = 100000;
// Divisor for the clock when `level` names no session: 60 seconds left gives a share of 2 seconds,
// before the increment is added.
constexpr double MOVES_TO_GO_UNSAID = 30;
constexpr double ANSWER_MARGIN_SECONDS = 0.05;

// Cuts long input to 80 bytes plus dots before it is echoed, so an error line stays short whatever
// was sent.
std::string shown(const std::string& text) {
    constexpr std::size_t MOST = 80;
    return printableName(text.size() > MOST ? text.substr(0, MOST) + "..." : text);
}

// A word shaped as a move in coordinates, which protocol 1 sends without `usermove`.
bool looksLikeMove(const std::string& word) {
    // Reads two characters without a bounds check, so the length test in the return below has to
    // come first.
    const auto square = [&](std::size_t at) {
        return word[at] >= 'a' && word[at] <= 'h' && word[at + 1] >= '1' && word[at + 1] <= '8';
    };
    // Tests the shape alone: a fifth character may be anything here, and whether the move is legal
    // is left to findMove.
    return (word.size() == 4 || word.size() == 5) && square(0) && square(2);
}

// In a checkmate the side to move is the mated one, so BLACK to move means White won. Null means
// the game goes on.
const char* resultLine(chess::Ending ending, int sideToMove) {
    switch (ending) {
        case chess::Ending::CHECKMATE:
            return sideToMove == BLACK ? "1-0 {White mates}" : "0-1 {Black mates}";
        case chess::Ending::STALEMATE:
            return "1/2-1/2 {Stalemate}";
        case chess::Ending::THREEFOLD_REPETITION:
            return "1/2-1/2 {Draw by repetition}";
        case chess::Ending::FIFTY_MOVES:
            return "1/2-1/2 {Draw by fifty-move rule}";
        case chess::Ending::INSUFFICIENT_MATERIAL:
            return "1/2-1/2 {Insufficient material}";
        case chess::Ending::NONE:
            break;
    }
    return nullptr;
}

}  // namespace

// strongOffered stays as the session began, while options.strongBrain can be switched later by the
// Brain option.
XboardSession::XboardSession(LineWriter& out, const EngineCeilings& ceilings, bool strongBrain)
    : out(out), ceilings(ceilings), options(defaultOptions(ceilings)), strongOffered(strongBrain) {
    options.strongBrain = strongBrain;
}

// The callbacks given to the thinker capture `this`, so the think must end before the members go.
XboardSession::~XboardSession() {
    thinker.cancel();
}

bool XboardSession::handle(const std::string& line) {
    const Words words = wordsOf(line);
    std::unique_lock<std::mutex> commandLock(lock);
    // Lets settle() release this very lock from inside a handler. The pointer is good only until
    // handle() returns, so settle() and whatever calls it must run within a command.
    held = &commandLock;
    if (words.empty()) {
        return true;
    }
    if (words[0] == "quit") {
        settle();
        return false;
    }
    for (const XboardCommand& command : XBOARD_COMMANDS) {
        if (words[0] == command.name) {
            (this->*command.handle)(words);
            return true;
        }
    }
    // A bare move such as e2e4 is rewritten as a `usermove` command, so both forms share the same
    // checks and follow-up.
    if (looksLikeMove(words[0]) && words.size() == 1) {
        userMove({"usermove", words[0]});
        return true;
    }
    error("unknown command", words[0]);
    return true;
}

// Runs without taking the lock: the callbacks need it to deliver the last move, and joining while
// holding it would leave both sides waiting.
void XboardSession::finish() {
    if (thinker.holding()) {
        thinker.cancel();
    }
    thinker.join();
}

void XboardSession::error(const std::string& kind, const std::string& command) {
    out.line("Error (" + kind + "): " + shown(command));
}

// The lock is released around cancel() because a callback already under way may be waiting for it.
// That callback can still play its move in the gap, so handlers must read the board after
// settle(), not rely on what they saw before.
void XboardSession::settle() {
    held->unlock();
    thinker.cancel();
    held->lock();
}

void XboardSession::protover(const Words&) {
    // done=0 asks xboard to wait for the whole feature list, and done=1 at the end closes it.
    out.line("feature done=0");
    out.line(
        "feature setboard=1 usermove=1 ping=1 analyze=1 memory=1 smp=1 sigint=0 sigterm=0 "
        "san=0 colors=0 myname=\"" +
        engineName() + "\"");
    // The minimax's session offers only itself, as it always has; one begun with the strong
    // brain lets the user choose either.
    out.line(std::string("feature option=\"Brain -combo ") + MINIMAX_BRAIN +
             (strongOffered ? std::string(" /// *") + STRONG_BRAIN : "") + "\"");
    // A spin option lists its current value, then its minimum and maximum.
    out.line("feature option=\"Depth -spin " + std::to_string(options.depth) + " 1 " +
             std::to_string(ceilings.depth) + "\"");
    out.line("feature option=\"Breadth -spin " + std::to_string(options.breadth) + " 1 " +
             std::to_string(MAX_BREADTH) + "\"");
    out.line("feature done=1");
}

// With the engine on Black, the think in afterChange() does not start until White has moved. An
// `sd` limit is dropped, but `st`, `level`, the clock and the options carry over, and a running
// analysis restarts on the new board.
void XboardSession::newGame(const Words&) {
    settle();
    game.reset(ChessRules::initialPosition());
    forceMode = false;
    engineSide = BLACK;
    depthLimit = 0;
    afterChange();
}

// During analysis the search is left running, since force mode is already on there; otherwise the
// think is cancelled before it can move.
void XboardSession::force(const Words&) {
    if (!analyzing) {
        settle();
    }
    forceMode = true;
}

void XboardSession::go(const Words& words) {
    if (!game.taken) {
        error("no position: the last setboard was refused", joinedFrom(words, 0));
        return;
    }
    settle();
    analyzing = false;
    forceMode = false;
    // Read after settle(), since a move played in its gap would change whose turn it is.
    engineSide = game.current().sideToMove;
    // A finished game gets its result line instead of a think.
    if (!saidEnding()) {
        thinkIfOnMove();
    }
}

void XboardSession::userMove(const Words& words) {
    if (words.size() != 2) {
        error("usermove needs one move", joinedFrom(words, 0));
        return;
    }
    settle();
    if (playFor(words[1])) {
        afterChange();
    }
}

// On refusal the board and generation are left as they were, and the caller must not go on to
// afterChange().
bool XboardSession::playFor(const std::string& text) {
    ChessRules::Move move;
    std::string why;
    if (!game.findMove(text, move, why)) {
        out.line("Illegal move (" + why + "): " + shown(text));
        return false;
    }
    game.play(move);
    ++generation;
    return true;
}

// Prints the result if there is one, and tells the caller whether the game is over so that no
// think is started.
bool XboardSession::saidEnding() {
    const char* line = resultLine(game.ending(), game.current().sideToMove);
    if (line != nullptr) {
        out.line(line);
    }
    return line != nullptr;
}

// After the board changed: the result if the game ended, else a think of the engine's move or
// the analysis of the new position.
void XboardSession::afterChange() {
    // Makes any think started earlier stale. playFor() may have raised the number already, which
    // does no harm as it is only compared for equality.
    ++generation;
    if (!game.taken) {
        return;
    }
    // Analysis comes first, so no result line is printed for a finished position while analyzing.
    if (analyzing) {
        startAnalysis();
    } else if (!forceMode && !saidEnding()) {
        thinkIfOnMove();
    }
}

// The part shared by game thinks and analysis; time limits are added by the callers. Options are
// read here, so a change made during a think counts from the next one.
ThinkPlan XboardSession::basePlan() const {
    ThinkPlan plan;
    plan.breadth = options.breadth;
    plan.resources.threads = options.threads;
    plan.resources.cacheBytes = options.hashMegabytes * 1024 * 1024;
    plan.maxDepth = depthLimit > 0 ? std::min(depthLimit, ceilings.depth) : options.depth;
    if (options.strongBrain) {
        plan.strongBrain = true;
        plan.historyKeys = game.earlierKeys();
    }
    return plan;
}

strong::StrongLimits XboardSession::strongLimits() const {
    strong::StrongLimits limits;
    // A clock below zero means none was told, while zero is a real clock that has run out.
    const bool timed = secondsPerMove > 0 || clockSeconds >= 0;
    // sd bounds it; else a time goes as deep as it allows, and with neither it goes to the
    // Depth option's depth, as the minimax does.
    limits.depth = depthLimit > 0 ? std::min(depthLimit, ceilings.strongDepth)
                   : timed        ? std::min(strong::MAX_DEPTH, ceilings.strongDepth)
                                  : options.depth;
    if (secondsPerMove > 0) {
        limits.seconds = secondsPerMove;
    } else if (clockSeconds >= 0) {
        // Keeps a run-out clock just above zero, so it still reads as a clock with time on it.
        limits.clock.remaining = std::max(clockSeconds, 0.001);
        limits.clock.increment = incrementSeconds;
        // The moves left to the next time control, as the minimax counts them.
        if (movesPerSession > 0) {
            // movesPlayed() counts both sides' moves, hence the halving. With 40 moves per session
            // and 85 played, 42 % 40 is 2, leaving 38. On a multiple of 40 the result is 40, so it
            // never reaches zero.
            const std::int64_t played = static_cast<std::int64_t>(game.movesPlayed() / 2);
            limits.clock.movesToGo = static_cast<int>(
                std::min<std::int64_t>(movesPerSession - played % movesPerSession, 1000));
        }
    }
    // A ceiling of zero means no ceiling. Otherwise it fills in a missing time and cuts a longer
    // one, and is set beside the clock when there is one.
    if (ceilings.seconds > 0 && (limits.seconds <= 0 || limits.seconds > ceilings.seconds)) {
        limits.seconds = ceilings.seconds;
    }
    limits.strength.seed = options.seed;
    return limits;
}

void XboardSession::thinkIfOnMove() {
    if (forceMode || game.current().sideToMove != engineSide) {
        return;
    }
    ThinkPlan plan = basePlan();
    if (secondsPerMove > 0) {
        // Leaves time to deliver the move without using up a tiny allowance: `st 5` gives 4.95
        // seconds, while `st 0.06` gives 0.03, half of it, rather than 0.01.
        plan.stopSeconds = std::max(secondsPerMove - ANSWER_MARGIN_SECONDS, secondsPerMove / 2);
    } else if (clockSeconds >= 0) {
        const double played = static_cast<double>(game.movesPlayed() / 2);
        const double movesToGo = movesPerSession > 0
                                     ? static_cast<double>(movesPerSession) -
                                           std::fmod(played, static_cast<double>(movesPerSession))
                                     : MOVES_TO_GO_UNSAID;
        // With 60 seconds left, no session and an increment of 2, the share is 60 / 30 + 1.5 =
        // 3.5, and 3.45 after the margin. On the last move of a session the share would be the
        // whole clock, so it is capped at half: 30, then 29.95.
        const double share = clockSeconds / movesToGo + incrementSeconds * 3 / 4;
        plan.stopSeconds =
            std::max(0.001, std::min(share, clockSeconds / 2) - ANSWER_MARGIN_SECONDS);
    }
    // Taken before the ceiling is applied, so it keeps the time the clock or `st` called for even
    // when stopSeconds is cut.
    plan.plannedSeconds = plan.stopSeconds;
    if (ceilings.seconds > 0 && (plan.stopSeconds <= 0 || plan.stopSeconds > ceilings.seconds)) {
        plan.stopSeconds = ceilings.seconds;
    }
    if (plan.strongBrain) {
        plan.strongLimits = strongLimits();
    }
    // Copied into the callback while the lock is held, so it names exactly the board being
    // searched.
    const std::uint64_t startedAt = generation;
    thinker.start(
        game.current(), plan, [this](const DepthReport& report) { depthFinished(report); },
        [this, startedAt](const ThinkOutcome& outcome) { thinkFinished(outcome, startedAt); });
}

// Searches to the ceilings, past `sd` and the Depth option, and holds until stopped. The end
// callback is empty because analysis plays no move.
void XboardSession::startAnalysis() {
    settle();
    ThinkPlan plan = basePlan();
    plan.maxDepth = ceilings.depth;
    plan.holdUntilStop = true;
    if (ceilings.seconds > 0) {
        plan.stopSeconds = ceilings.seconds;
    }
    plan.strongLimits.depth = std::min(strong::MAX_DEPTH, ceilings.strongDepth);
    plan.strongLimits.seconds = ceilings.seconds;
    plan.strongLimits.strength.seed = options.seed;
    thinker.start(
        game.current(), plan, [this](const DepthReport& report) { depthFinished(report); },
        [](const ThinkOutcome&) {});
}

// Called by the thinker, so it takes the lock itself. The report is stored before the posting test
// so that `.` has figures to show.
void XboardSession::depthFinished(const DepthReport& report) {
    const std::lock_guard<std::mutex> reportHeld(lock);
    lastReport = report;
    if (!posting && !analyzing) {
        return;
    }
    // Mate in 3 becomes 100003 and being mated in 2 becomes -100002; a minimax score of 2 becomes
    // 200.
    const int mate = mateDistance(report);
    // The strong brain counts in centipawns already, the minimax in pawns.
    const std::int32_t score = mate > 0                 ? MATE_SCORE + mate
                               : mate < 0               ? -MATE_SCORE + mate
                               : report.fromStrongBrain ? report.score
                                                        : report.score * CENTIPAWNS_PER_UNIT;
    // The order is depth, score, time, nodes and then the line of moves. Time is in centiseconds,
    // so 1234 milliseconds prints as 123.
    std::string line = std::to_string(report.depth) + " " + std::to_string(score) + " " +
                       std::to_string(report.milliseconds / 10) + " " +
                       std::to_string(report.nodes);
    for (const ChessRules::Move& move : report.line) {
        line += " " + ChessRules::coordinateName(move);
    }
    out.line(line);
}

void XboardSession::thinkFinished(const ThinkOutcome& outcome, std::uint64_t startedAt) {
    const std::lock_guard<std::mutex> moveHeld(lock);
    // The board may have changed, or force or analysis begun, while this waited for the lock;
    // playing the move then would put it on the wrong board or out of turn.
    if (startedAt != generation || forceMode || analyzing) {
        return;
    }
    if (!outcome.hasMove) {
        saidEnding();
        return;
    }
    if (outcome.firstLegal) {
        out.line("# the search gave no move; playing the first legal move");
    }
    // Played before the ending is tested, so a mating move is sent first and its result line after
    // it.
    game.play(outcome.move);
    ++generation;
    out.line("move " + ChessRules::coordinateName(outcome.move));
    saidEnding();
}

// Uses stop() rather than cancel() so the think still hands its move to thinkFinished().
void XboardSession::moveNow(const Words&) {
    if (!analyzing) {
        thinker.stop();
    }
}

// level MPS BASE INC: BASE in minutes, or minutes:seconds.
void XboardSession::level(const Words& words) {
    std::int64_t moves = 0;
    double minutes = 0, seconds = 0, increment = 0;
    bool good = words.size() == 4 && readWholeNumber(words[1], 0, 100000, moves) &&
                readNonNegative(words[3], increment);
    if (good) {
        const std::string& base = words[2];
        const std::size_t colon = base.find(':');
        // `5:30` is read as 5 minutes and 30 seconds. The base is checked for form only; the time
        // left comes from `time`.
        good = colon == std::string::npos ? readNonNegative(base, minutes)
                                          : readNonNegative(base.substr(0, colon), minutes) &&
                                                readNonNegative(base.substr(colon + 1), seconds);
    }
    if (!good) {
        error("level needs MOVES BASE INCREMENT", joinedFrom(words, 0));
        return;
    }
    movesPerSession = moves;
    incrementSeconds = increment;
    // The latest of `level` and `st` rules: a positive secondsPerMove would otherwise outrank the
    // clock.
    secondsPerMove = 0;
}

void XboardSession::searchTime(const Words& words) {
    double seconds = 0;
    if (words.size() != 2 || !readNonNegative(words[1], seconds)) {
        error("st needs seconds", joinedFrom(words, 0));
        return;
    }
    // Stays in force until `level` or another `st`. Zero counts as no fixed time, so the clock
    // decides again.
    secondsPerMove = seconds;
}

void XboardSession::searchDepth(const Words& words) {
    std::int64_t depth = 0;
    if (words.size() != 2 || !readWholeNumber(words[1], 1, 1000, depth)) {
        error("sd needs a depth", joinedFrom(words, 0));
        return;
    }
    // Kept to the deeper brain's ceiling; each brain's plan bounds it by its own.
    depthLimit = static_cast<std::int32_t>(
        std::min<std::int64_t>(depth, std::max(ceilings.depth, ceilings.strongDepth)));
}

void XboardSession::time(const Words& words) {
    std::int64_t centiseconds = 0;
    if (words.size() != 2 ||
        !readWholeNumber(words[1], -(std::int64_t{1} << 40), std::int64_t{1} << 40, centiseconds)) {
        error("time needs centiseconds", joinedFrom(words, 0));
        return;
    }
    // 12345 becomes 123.45 seconds. An overdrawn clock, sent as a negative number, becomes 0 and
    // not a value that would read as no clock.
    clockSeconds = std::max(0.0, static_cast<double>(centiseconds) / 100);
}

void XboardSession::setBoard(const Words& words) {
    settle();
    const std::string fen = joinedFrom(words, 1);
    ChessRules::Position position;
    std::string why;
    if (!ChessRules::readFen(fen, position, why)) {
        // Until a board is taken again, `go`, `analyze`, `undo` and `remove` answer with an error.
        // Raising the generation also drops any answer for the old board.
        game.taken = false;
        ++generation;
        error("illegal position: " + why, joinedFrom(words, 0));
        return;
    }
    game.reset(position);
    // The engine keeps its side, so outside force mode it thinks at once if the new position has
    // that side to move.
    afterChange();
}

// Does not go through afterChange(), which could have the engine replay at once from the position
// just restored. Only an analysis is restarted.
void XboardSession::undo(const Words& words) {
    settle();
    if (!game.taken || !game.takeBack()) {
        error("no move to take back", joinedFrom(words, 0));
        return;
    }
    ++generation;
    if (analyzing) {
        startAnalysis();
    }
}

void XboardSession::remove(const Words& words) {
    settle();
    // Checked beforehand so that both moves come back or neither does; taking back two leaves the
    // same side to move.
    if (!game.taken || game.movesPlayed() < 2) {
        error("no two moves to take back", joinedFrom(words, 0));
        return;
    }
    game.takeBack();
    game.takeBack();
    ++generation;
    if (analyzing) {
        startAnalysis();
    }
}

void XboardSession::post(const Words&) {
    posting = true;
}

void XboardSession::noPost(const Words&) {
    posting = false;
}

void XboardSession::analyze(const Words& words) {
    if (!game.taken) {
        error("no position: the last setboard was refused", joinedFrom(words, 0));
        return;
    }
    // Both flags are set before startAnalysis() settles, so a game think that finishes while the
    // lock is released sees them and does not play its move.
    analyzing = true;
    forceMode = true;
    startAnalysis();
}

// Force mode stays on from `analyze`, so the engine does not move until `go` or `new`.
void XboardSession::exitAnalysis(const Words&) {
    settle();
    analyzing = false;
}

// Shows the last finished depth, not live counts: time in centiseconds, nodes and depth. The two
// zeros stand where xboard expects the counts of root moves.
void XboardSession::status(const Words&) {
    if (analyzing) {
        out.line("stat01: " + std::to_string(lastReport.milliseconds / 10) + " " +
                 std::to_string(lastReport.nodes) + " " + std::to_string(lastReport.depth) +
                 " 0 0");
    }
}

void XboardSession::memory(const Words& words) {
    std::int64_t megabytes = 0;
    if (words.size() != 2 || !readWholeNumber(words[1], 0, std::int64_t{1} << 40, megabytes)) {
        error("memory needs megabytes", joinedFrom(words, 0));
        return;
    }
    // A request above the ceiling is lowered without an error. A think under way keeps the size it
    // was started with.
    options.hashMegabytes = std::min(megabytes, ceilings.hashMegabytes);
}

void XboardSession::cores(const Words& words) {
    std::int64_t count = 0;
    if (words.size() != 2 || !readWholeNumber(words[1], 1, 1 << 20, count)) {
        error("cores needs a count", joinedFrom(words, 0));
        return;
    }
    options.threads = static_cast<int>(std::min<std::int64_t>(count, ceilings.threads));
}

// option NAME=VALUE, for the options the feature line offers.
void XboardSession::option(const Words& words) {
    const std::string setting = joinedFrom(words, 1);
    // With no `=`, the whole text is the name and the value is left empty.
    const std::size_t equals = setting.find('=');
    const std::string name = setting.substr(0, equals);
    const std::string value = equals == std::string::npos ? "" : setting.substr(equals + 1);
    std::int64_t number = 0;
    if (name == "Brain" && value == MINIMAX_BRAIN) {
        options.strongBrain = false;
        return;
    }
    // In a session begun without the strong brain this falls through to the error.
    if (name == "Brain" && value == STRONG_BRAIN && strongOffered) {
        options.strongBrain = true;
        return;
    }
    // Out-of-range numbers are refused here, not lowered to the ceiling as `memory` and `cores`
    // do.
    if (name == "Depth" && readWholeNumber(value, 1, ceilings.depth, number)) {
        options.depth = static_cast<std::int32_t>(number);
        return;
    }
    if (name == "Breadth" && readWholeNumber(value, 1, MAX_BREADTH, number)) {
        options.breadth = static_cast<std::int32_t>(number);
        return;
    }
    error("no such option or value", joinedFrom(words, 0));
}

// Ends any think and stays in force mode, so no move is sent for a game xboard has closed.
void XboardSession::result(const Words&) {
    settle();
    forceMode = true;
}

// Answers at once, even with a think still running.
void XboardSession::ping(const Words& words) {
    out.line("pong" + (words.size() > 1 ? " " + shown(words[1]) : std::string()));
}

void XboardSession::variant(const Words& words) {
    if (words.size() != 2 || words[1] != "normal") {
        error("only normal chess is played", joinedFrom(words, 0));
    }
}

void XboardSession::ignore(const Words&) {}
