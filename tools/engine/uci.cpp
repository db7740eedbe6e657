/*
 * Carries out one UCI session: handle splits a line into words and looks up the member for the
 * first one, which changes the options or the game, or starts a think. go turns its words, the
 * options and the ceilings into a ThinkPlan, and the thinker calls back with each finished depth
 * and the outcome, which become info and bestmove lines. Commands run on the reading thread and
 * those callbacks on the thinking thread, so they meet in the LineWriter, which locks each line. A
 * cache clear is only noted when asked for, and done at a later isready or go.
 */
#include "tools/engine/uci.h"

#include <algorithm>
#include <cstdint>

#include "common/printable_name.h"
#include "players/evaluation.h"

namespace {

struct UciCommand {
    const char* name;
    void (UciSession::*handle)(const UciSession::Words& words);
};

// quit is not listed, since handle must return false for it, while the members here return
// nothing. debug and register are listed so that they do not draw the unknown command message.
constexpr UciCommand UCI_COMMANDS[] = {
    {"uci", &UciSession::uci},
    {"isready", &UciSession::isReady},
    {"setoption", &UciSession::setOption},
    {"ucinewgame", &UciSession::newGame},
    {"position", &UciSession::position},
    {"go", &UciSession::go},
    {"stop", &UciSession::stop},
    {"ponderhit", &UciSession::ponderHit},
    {"debug", &UciSession::ignore},
    {"register", &UciSession::ignore},
};

// The centipawns of one unit of the search's material score (a pawn is 1).
constexpr std::int32_t CENTIPAWNS_PER_UNIT = 100;
// When the clock gives no moves to go, a think plans for this many more moves.
constexpr std::int64_t MOVES_TO_GO_UNSAID = 30;
// The largest Seed a front end may give; any will do, a GUI's spin box is 32 bits.
constexpr std::int64_t MOST_SEED = 2147483647;
// Kept in hand for answering, so that the bestmove is out before the time is.
constexpr double ANSWER_MARGIN_SECONDS = 0.02;

// Cuts echoed input to 80 characters before making it printable, so a huge line from the front end
// is not sent back whole.
std::string shown(const std::string& text) {
    constexpr std::size_t MOST = 80;
    return printableName(text.size() > MOST ? text.substr(0, MOST) + "..." : text);
}

// Each move brings its own leading blank, so the text can directly follow pv, and an empty line
// adds nothing.
std::string lineOf(const std::vector<ChessRules::Move>& line) {
    std::string text;
    for (const ChessRules::Move& move : line) {
        text += " " + ChessRules::coordinateName(move);
    }
    return text;
}

}  // namespace

// The two brains score on different scales: the strong brain's score is in centipawns already,
// while a minimax score of 3 becomes cp 300. Each also has its own mate test, so fromStrongBrain
// must be checked first.
std::string uciScore(const DepthReport& report) {
    if (report.fromStrongBrain) {
        return strong::isMateScore(report.score) ? "mate " + std::to_string(mateDistance(report))
                                                 : "cp " + std::to_string(report.score);
    }
    if (isMateScore(report.score)) {
        return "mate " + std::to_string(mateDistance(report));
    }
    return "cp " + std::to_string(report.score * CENTIPAWNS_PER_UNIT);
}

UciSession::UciSession(LineWriter& out, const EngineCeilings& ceilings, bool strongBrain)
    : out(out), ceilings(ceilings), options(defaultOptions(ceilings)) {
    options.strongBrain = strongBrain;
}

UciSession::~UciSession() {
    // The callbacks hold a pointer to this session, so the thread has to end before the members
    // go. Cancelling also keeps a think that is still running from telling its outcome.
    thinker.cancel();
}

void UciSession::say(const std::string& text) {
    out.line("info string " + text);
}

bool UciSession::handle(const std::string& line) {
    const Words words = wordsOf(line);
    if (words.empty()) {
        return true;
    }
    if (words[0] == "quit") {
        // Stop and join, rather than cancel, let a running think still write its bestmove before
        // the session ends, even one held by go infinite.
        thinker.stop();
        thinker.join();
        return false;
    }
    for (const UciCommand& command : UCI_COMMANDS) {
        if (words[0] == command.name) {
            (this->*command.handle)(words);
            return true;
        }
    }
    say("unknown command: " + shown(line));
    return true;
}

void UciSession::finish() {
    // With the input at its end no stop can come, so a think that holds its outcome would wait
    // forever. Any other think runs to its own limit and answers, so a piped go depth 10 is
    // searched in full.
    if (thinker.holding()) {
        thinker.stop();
    }
    thinker.join();
}

// The defaults for Threads, Hash, Brain, Depth and Breadth are read from the current options, so a
// session begun with the strong brain lists strong as Brain's default.
void UciSession::uci(const Words&) {
    out.line("id name " + engineName());
    out.line(std::string("id author ") + ENGINE_AUTHOR);
    out.line("option name Threads type spin default " + std::to_string(options.threads) +
             " min 1 max " + std::to_string(ceilings.threads));
    out.line("option name Hash type spin default " + std::to_string(options.hashMegabytes) +
             " min 0 max " + std::to_string(ceilings.hashMegabytes));
    out.line(std::string("option name Brain type combo default ") +
             (options.strongBrain ? STRONG_BRAIN : MINIMAX_BRAIN) + " var " + MINIMAX_BRAIN +
             " var " + STRONG_BRAIN);
    out.line("option name Depth type spin default " + std::to_string(options.depth) +
             " min 1 max " + std::to_string(ceilings.depth));
    out.line("option name Breadth type spin default " + std::to_string(options.breadth) +
             " min 1 max " + std::to_string(MAX_BREADTH));
    out.line("option name Clear Hash type button");
    out.line("option name UCI_LimitStrength type check default false");
    out.line("option name UCI_Elo type spin default " + std::to_string(strong::TOP_LEVEL_ELO) +
             " min " + std::to_string(strong::STRENGTH_LEVELS[0].elo) + " max " +
             std::to_string(strong::TOP_LEVEL_ELO));
    out.line("option name Seed type spin default 0 min 0 max " + std::to_string(MOST_SEED));
    out.line("uciok");
}

void UciSession::isReady(const Words&) {
    // Between thinks, the cache is cleared and the strong brain's table made here, where the
    // time is the GUI's, not in the next go's time (a first move could lose on time for it).
    if (!thinker.busy()) {
        // Clearing comes first, as it empties the strong brain's table if there is one; preparing
        // then sets up the brain with the current threads and hash.
        if (clearHashAsked) {
            thinker.clearCache();
            clearHashAsked = false;
        }
        if (options.strongBrain) {
            thinker.prepareStrong(static_cast<int>(options.threads),
                                  static_cast<int>(options.hashMegabytes));
        }
    }
    // Sent during a search too, because a front end uses isready to learn that the engine still
    // reads its input.
    out.line("readyok");
}

// setoption name NAME [value VALUE]; a name may have spaces ("Clear Hash") and is matched
// without regard to case, as UCI asks.
void UciSession::setOption(const Words& words) {
    std::string name, value;
    std::size_t place = 1;
    if (place >= words.size() || words[place] != "name") {
        say("setoption needs: setoption name NAME [value VALUE]");
        return;
    }
    // Collects the name up to the word value, so setoption name Clear Hash gives Clear Hash with
    // no value at all.
    for (++place; place < words.size() && words[place] != "value"; ++place) {
        name += (name.empty() ? "" : " ") + words[place];
    }
    value = place < words.size() ? joinedFrom(words, place + 1) : "";
    std::string key = name;
    // The character is taken as unsigned because tolower is undefined for negative values, which
    // bytes above 127 can be where char is signed.
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::int64_t number = 0;
    // Reads the value into number and reports whether it is in range. On a refusal the range is
    // told and the option keeps its former setting, as each branch assigns only after true.
    const auto spin = [&](std::int64_t low, std::int64_t high) {
        if (readWholeNumber(value, low, high, number)) {
            return true;
        }
        say("option " + shown(name) + " takes a whole number from " + std::to_string(low) + " to " +
            std::to_string(high) + ", not " + shown(value));
        return false;
    };
    // Changes here do not reach a running think, which has its own copy of the plan; they are read
    // at the next isready or go.
    if (key == "threads") {
        if (spin(1, ceilings.threads)) {
            options.threads = static_cast<int>(number);
        }
    } else if (key == "hash") {
        if (spin(0, ceilings.hashMegabytes)) {
            options.hashMegabytes = number;
        }
    } else if (key == "depth") {
        if (spin(1, ceilings.depth)) {
            options.depth = static_cast<std::int32_t>(number);
        }
    } else if (key == "breadth") {
        if (spin(1, MAX_BREADTH)) {
            options.breadth = static_cast<std::int32_t>(number);
        }
    } else if (key == "brain") {
        if (value == MINIMAX_BRAIN || value == STRONG_BRAIN) {
            options.strongBrain = value == STRONG_BRAIN;
        } else {
            say(std::string("option Brain takes ") + MINIMAX_BRAIN + " or " + STRONG_BRAIN +
                ", not " + shown(value));
        }
    } else if (key == "uci_limitstrength") {
        if (value == "true" || value == "false") {
            options.limitStrength = value == "true";
        } else {
            say("option UCI_LimitStrength takes true or false, not " + shown(value));
        }
    } else if (key == "uci_elo") {
        // Stored whether or not UCI_LimitStrength is on, since strongLimitsOf looks at that only
        // when a think is planned; the two options can therefore come in either order.
        if (spin(strong::STRENGTH_LEVELS[0].elo, strong::TOP_LEVEL_ELO)) {
            options.elo = static_cast<int>(number);
        }
    } else if (key == "seed") {
        if (spin(0, MOST_SEED)) {
            options.seed = static_cast<std::uint64_t>(number);
        }
    } else if (key == "clear hash") {
        clearHashAsked = true;  // done before the next think, none being cut short for it
    } else {
        say("no option named " + shown(name));
    }
}

void UciSession::newGame(const Words&) {
    // The game's positions stay as they are until a position command replaces them.
    clearHashAsked = true;
}

// position startpos|fen FEN [moves MOVE...]: taken whole or not at all. A refused one leaves no
// position, so that no later go searches a board the front end does not have.
void UciSession::position(const Words& words) {
    std::size_t place = 1;
    // The new game is built apart from the session's own, so a failure halfway through the moves
    // leaves no half-played line. Each refusal clears game.taken, which makes go decline until a
    // good position arrives.
    GameLine next;
    std::string why;
    if (place < words.size() && words[place] == "startpos") {
        ++place;
    } else if (place < words.size() && words[place] == "fen") {
        // The FEN is the run of words from first up to moves or the end, put back together with
        // single blanks. joinedFrom would not do here, as it would take in the moves as well.
        const std::size_t first = ++place;
        while (place < words.size() && words[place] != "moves") {
            ++place;
        }
        std::string fen;
        for (std::size_t field = first; field < place; ++field) {
            fen += (field == first ? "" : " ") + words[field];
        }
        ChessRules::Position start;
        if (!ChessRules::readFen(fen, start, why)) {
            game.taken = false;
            say("position refused, none is set: FEN " + shown(fen) + ": " + why);
            return;
        }
        next.reset(start);
    } else {
        game.taken = false;
        say("position refused, none is set: it needs startpos or fen");
        return;
    }
    if (place < words.size()) {
        if (words[place] != "moves") {
            game.taken = false;
            say("position refused, none is set: " + shown(words[place]) + " where moves belongs");
            return;
        }
        for (++place; place < words.size(); ++place) {
            ChessRules::Move move;
            // Each move is looked up in the position after the ones before it: in moves e2e4 e7e5,
            // the second is legal only because the first has been played on next.
            if (!next.findMove(words[place], move, why)) {
                game.taken = false;
                say("position refused, none is set: move " + shown(words[place]) + " is " + why);
                return;
            }
            next.play(move);
        }
    }
    if (thinker.busy()) {
        say("position taken for the next go; the search goes on with the one it began with");
    }
    // Replacing the game during a search is possible because Thinker::run took its position by
    // value. The assignment also brings taken back to true, as next was set by reset.
    game = next;
}

void UciSession::go(const Words& words) {
    // After stop the think stays busy until its outcome is due, and a front end may send the next
    // go at once. Waiting here keeps that go from being ignored as if a search were still wanted.
    if (thinker.busy() && thinker.stopAsked()) {
        thinker.join();  // its bestmove is on its way: this go is for after it
    }
    if (thinker.busy()) {
        say("go ignored: a search is running (stop it first)");
        return;
    }
    if (!game.taken) {
        say("go ignored: there is no position (the last one was refused)");
        return;
    }
    GoRequest request;
    // 2 to the power 50 is below 2 to the power 53, so each accepted number converts to double
    // exactly.
    const std::int64_t MOST = std::int64_t{1} << 50;
    for (std::size_t place = 1; place < words.size(); ++place) {
        const std::string& word = words[place];
        std::int64_t* field = word == "depth"       ? &request.depth
                              : word == "nodes"     ? &request.nodes
                              : word == "movetime"  ? &request.moveTime
                              : word == "movestogo" ? &request.movesToGo
                              : word == "wtime"     ? &request.time[WHITE]
                              : word == "btime"     ? &request.time[BLACK]
                              : word == "winc"      ? &request.increment[WHITE]
                              : word == "binc"      ? &request.increment[BLACK]
                                                    : nullptr;
        if (word == "infinite") {
            request.infinite = true;
        } else if (field != nullptr) {
            // A clock may have run below zero; the others count from 1.
            const bool clock = word == "wtime" || word == "btime";
            std::int64_t number = 0;
            // The next word is skipped only when it was read as a number. In go depth infinite,
            // depth is reported and infinite is then taken as a word of its own.
            if (place + 1 >= words.size() ||
                !readWholeNumber(words[place + 1], clock ? -MOST : 0, MOST, number)) {
                say("go: " + word + " needs a whole number; ignored");
            } else {
                *field = number;
                ++place;
            }
        } else {
            say("go: " + shown(word) + " is not taken; ignored");
        }
    }
    // Covers a clear that no isready carried out. No think is busy at this point, so the cancel
    // inside clearCache cuts none short.
    if (clearHashAsked) {
        thinker.clearCache();
        clearHashAsked = false;
    }
    ThinkPlan plan;
    plan.breadth = options.breadth;
    plan.resources.threads = options.threads;
    // hashMegabytes is a 64-bit value, so the product does not overflow at 2048 MB and above; 64
    // MB gives 67108864 bytes.
    plan.resources.cacheBytes = options.hashMegabytes * 1024 * 1024;
    plan.maxDepth = options.depth;
    if (request.depth > 0) {
        plan.maxDepth =
            static_cast<std::int32_t>(std::min<std::int64_t>(request.depth, ceilings.depth));
        // Each brain has its own deepest depth, so the message depends on the one chosen. It only
        // informs: the depth is lowered above for the minimax and in strongLimitsOf for the strong
        // brain.
        const int deepest = options.strongBrain ? ceilings.strongDepth : ceilings.depth;
        if (request.depth > deepest) {
            say("go: depth " + std::to_string(request.depth) + " is beyond the deepest, " +
                std::to_string(deepest));
        }
    }
    plan.nodes = request.nodes;
    const int side = game.current().sideToMove;
    if (request.moveTime > 0) {
        const double seconds = static_cast<double>(request.moveTime) / 1000;
        // The margin never takes more than half of the time: movetime 1000 gives 0.98 s, while
        // movetime 30 gives 0.015 s rather than 0.01.
        plan.stopSeconds = std::max(seconds - ANSWER_MARGIN_SECONDS, seconds / 2);
        // With both set, run does not begin a depth that it expects not to finish, and the alarm
        // stops one that takes longer than expected.
        plan.plannedSeconds = plan.stopSeconds;
    } else if (request.time[side] >= 0 && !request.infinite) {
        const double left = static_cast<double>(request.time[side]) / 1000;
        const double increment = static_cast<double>(request.increment[side]) / 1000;
        const std::int64_t movesToGo =
            request.movesToGo > 0 ? request.movesToGo : MOVES_TO_GO_UNSAID;
        // With 60 s left, an increment of 2 s and no movestogo, the share is 60 / 30 + 1.5 = 3.5
        // s, and the think stops at 3.48 s.
        const double share = left / static_cast<double>(movesToGo) + increment * 3 / 4;
        // Half of the remaining time is the upper bound, so movestogo 1 with 10 s left gives 4.98
        // s, not nearly all of it. The lower bound of 0.001 matters because run takes a
        // stopSeconds of 0 as no time limit.
        plan.stopSeconds = std::max(0.001, std::min(share, left / 2) - ANSWER_MARGIN_SECONDS);
        plan.plannedSeconds = plan.stopSeconds;
    }
    // A stopSeconds of 0 means no limit, so the ceiling has to replace it as well as any longer
    // time.
    if (ceilings.seconds > 0 && (plan.stopSeconds <= 0 || plan.stopSeconds > ceilings.seconds)) {
        plan.stopSeconds = ceilings.seconds;
    }
    plan.holdUntilStop = request.infinite;
    // Without a depth of its own, go infinite passes over the Depth option and searches as deep as
    // the ceiling allows.
    if (request.infinite && request.depth == 0) {
        plan.maxDepth = ceilings.depth;
    }
    // maxDepth is settled by now and serves as the strong brain's depth when the request sets no
    // depth, time or nodes. Once strongBrain is set, run reads strongLimits instead of the bounds
    // above.
    if (options.strongBrain) {
        plan.strongBrain = true;
        plan.strongLimits = strongLimitsOf(request, side, plan.maxDepth);
        plan.historyKeys = game.earlierKeys();
    }
    startThink(plan);
}

strong::StrongLimits UciSession::strongLimitsOf(const GoRequest& request, int side,
                                                int minimaxDepth) const {
    strong::StrongLimits limits;
    // Must match the conditions under which time limits are set below; otherwise a think could be
    // given the deepest depth with no time to end it.
    const bool timed = request.moveTime > 0 || (request.time[side] >= 0 && !request.infinite);
    // Without a bound of its own the strong brain goes to the Depth option's depth, as the
    // minimax does; with a time or nodes, as deep as they allow; under infinite, to its deepest.
    limits.depth =
        request.depth > 0
            ? static_cast<int>(std::min<std::int64_t>(request.depth, ceilings.strongDepth))
        : timed || request.nodes > 0 || request.infinite
            ? std::min(strong::MAX_DEPTH, ceilings.strongDepth)
            : minimaxDepth;
    limits.nodes = static_cast<std::uint64_t>(request.nodes);
    if (request.moveTime > 0) {
        limits.seconds = static_cast<double>(request.moveTime) / 1000;
    } else if (request.time[side] >= 0 && !request.infinite) {
        // The clock is handed over as it stands, not as the share that go worked out. A clock at 0
        // becomes 0.001 s, so the remaining time stays above zero.
        limits.clock.remaining = std::max(static_cast<double>(request.time[side]) / 1000, 0.001);
        limits.clock.increment = static_cast<double>(request.increment[side]) / 1000;
        // The cap at 1000 keeps a huge movestogo within int.
        limits.clock.movesToGo = static_cast<int>(std::min<std::int64_t>(request.movesToGo, 1000));
    }
    // A think on the clock leaves seconds at 0, so a ceiling is added beside the clock here.
    if (ceilings.seconds > 0 && (limits.seconds <= 0 || limits.seconds > ceilings.seconds)) {
        limits.seconds = ceilings.seconds;
    }
    // When strength is not limited only the seed is set, and the rest of limits.strength keeps its
    // defaults.
    if (options.limitStrength) {
        limits.strength = strong::Strength{options.elo, options.seed};
    } else {
        limits.strength.seed = options.seed;
    }
    return limits;
}

void UciSession::startThink(const ThinkPlan& plan) {
    // Both callbacks run on the thinking thread, so they keep to their argument and the locked
    // writer and leave game and options to the reading thread.
    thinker.start(
        game.current(), plan, [this](const DepthReport& report) { depthFinished(report); },
        [this](const ThinkOutcome& outcome) { thinkFinished(outcome); });
}

// The time used for nps is at least 1 ms, so a depth finished within a millisecond does not divide
// by zero. For instance, 50000 nodes in 250 ms are shown as 200000.
void UciSession::depthFinished(const DepthReport& report) {
    // The minimax's count is its depth's own, the strong brain's that of the whole think.
    const std::int64_t spent = std::max<std::int64_t>(
        report.fromStrongBrain ? report.milliseconds : report.depthMilliseconds, 1);
    const std::string selective =
        report.fromStrongBrain ? " seldepth " + std::to_string(report.selectiveDepth) : "";
    out.line("info depth " + std::to_string(report.depth) + selective + " score " +
             uciScore(report) + " nodes " + std::to_string(report.nodes) + " nps " +
             std::to_string(report.nodes * 1000 / spent) + " time " +
             std::to_string(report.milliseconds) + (report.line.empty() ? "" : " pv") +
             lineOf(report.line));
}

void UciSession::thinkFinished(const ThinkOutcome& outcome) {
    // Without a legal move the side is mated when in check and stalemated otherwise. The null move
    // 0000 still answers the go, so the front end is not left waiting.
    if (!outcome.hasMove) {
        out.line(std::string("info depth 0 score ") + (outcome.inCheck ? "mate 0" : "cp 0"));
        out.line("bestmove 0000");
        return;
    }
    if (outcome.firstLegal) {
        say("the search gave no move; playing the first legal move");
    }
    std::string answer = "bestmove " + ChessRules::coordinateName(outcome.move);
    // The second move of the expected line is the reply offered for pondering. It is left out when
    // the line has one move, or when the first legal move is played, since the line then does not
    // lead on from that move.
    if (!outcome.firstLegal && outcome.deepest.line.size() > 1) {
        answer += " ponder " + ChessRules::coordinateName(outcome.deepest.line[1]);
    }
    out.line(answer);
}

void UciSession::stop(const Words&) {
    // Returns without waiting, so the reader stays free; the bestmove follows from the thinking
    // thread. With no think running nothing is written, and the next start resets the flags.
    thinker.stop();
}

void UciSession::ponderHit(const Words&) {
    say("ponderhit: this engine does not ponder; ignored");
}

void UciSession::ignore(const Words&) {}
