/*
 * Plays command sessions against separate runs of the program, handing each run its whole input as
 * one string and judging the output once the run has returned. Scripted sessions are rows of
 * `Exchange` that `expectExchanges` compares line by line, so a row accounts for the greeting or
 * feature lines as well as the answers it is about. Where the answer can't be written down
 * beforehand, the expectation is computed: `ChessRules` lists the legal moves, and `benchThink`
 * supplies the move, score and node count that `engineThink` must reproduce. Cases share constants
 * but no running engine, so nothing set in one session reaches another.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "rules/sets/chess_rules.h"
#include "tests/run_program.h"

// orvant-engine through both protocols: the built program fed command lines, its answers held
// line by line to patterns, bad input included; and its fixed-depth search held to
// orvant-bench's.
namespace {

// Each call makes its own scratch folder and its own run, so options, positions and hash contents
// can't leak between cases. The folder object has to live until `runProgram` returns.
ProgramRun engine(const std::string& input, const std::vector<std::string>& arguments = {}) {
    const ScratchFolder folder("engine_protocol");
    return runProgram(folder, ORVANT_ENGINE, arguments, input);
}

// The lines of the answer, with those a case leaves out (search progress whose timing varies)
// dropped.
std::vector<std::string> answerLines(const std::string& out, const std::regex& dropped) {
    std::vector<std::string> kept;
    for (const std::string& line : linesOf(out)) {
        // `regex_match` needs the pattern to cover the whole line, so a line that merely contains
        // the dropped text is kept and still counts against the answers.
        if (!std::regex_match(line, dropped)) {
            kept.push_back(line);
        }
    }
    return kept;
}

// An aggregate filled by position, its last two fields optional. A row that wants `arguments` must
// therefore spell out `dropped` first, which is why the strong brain's rows repeat "$^". A new
// field belongs at the end, or existing rows would fill the wrong one.
struct Exchange {
    const char* shows;
    std::string input;
    // Each answer line, as a pattern the whole line matches.
    std::vector<std::string> answers;
    // Lines not held to the answers: a think's progress where its depth depends on time.
    const char* dropped = "$^";
    // Command-line arguments for the run; empty starts the engine with its defaults.
    std::vector<std::string> arguments = {};
};

// Uses EXPECT throughout, so one failing exchange still lets the rest run and report. A session
// must end with status 0 and an empty error stream even when its input is bad: complaints belong
// in the protocol's own output.
void expectExchanges(const std::vector<Exchange>& exchanges) {
    for (const Exchange& exchange : exchanges) {
        const ProgramRun run = engine(exchange.input, exchange.arguments);
        EXPECT_EQ(run.status, 0) << exchange.shows << ": " << run.err;
        EXPECT_EQ(run.err, "") << exchange.shows;
        const std::vector<std::string> lines = answerLines(run.out, std::regex(exchange.dropped));
        // A missing or surplus line shifts all the later comparisons, so the count is checked
        // first and the raw output printed, including the lines that were dropped.
        EXPECT_EQ(lines.size(), exchange.answers.size()) << exchange.shows << ":\n" << run.out;
        // Bounded by the shorter list, because a wrong count doesn't stop the function and
        // indexing must stay inside both.
        for (std::size_t place = 0; place < std::min(lines.size(), exchange.answers.size());
             ++place) {
            // The line number in the message counts the kept lines from 1, not the lines of the
            // raw output.
            EXPECT_TRUE(std::regex_match(lines[place], std::regex(exchange.answers[place])))
                << exchange.shows << ": line " << place + 1 << " is \"" << lines[place]
                << "\", not \"" << exchange.answers[place] << "\"";
        }
    }
}

const std::string INFO = "info depth .*";
// From-square, to-square and an optional promotion letter, as in e2e4 or a7a8q. It checks only the
// form of a move, not whether it is legal.
const std::string MOVE = "[a-h][1-8][a-h][1-8][qrbn]?";
// Built from `MOVE`, so it must stay below it. It doesn't match "bestmove 0000", so a row using it
// also demands that a move was found.
const std::string BESTMOVE = "bestmove " + MOVE + "( ponder " + MOVE + ")?";
// A UCI thinking line of a depth, whatever its timing.
std::string infoAt(int depth, const std::string& score, const std::string& pv) {
    // `score` and `pv` go into the pattern unescaped, so a caller may pass either exact text or a
    // pattern such as "cp -?[0-9]+". The line must end with `pv`: a longer variation than the one
    // given fails.
    return "info depth " + std::to_string(depth) + " score " + score +
           " nodes [0-9]+ nps [0-9]+ time [0-9]+ pv " + pv;
}

// What every UCI session here begins with: the command, and the greeting with the options.
const std::string uci = "uci\n";
// Matched in order, so adding, moving or changing an option in the greeting means changing this
// list, and until then the UCI exchanges fail on it. The default of Threads is left open as any
// number; the other options' defaults are pinned.
const std::vector<std::string> hello = {
    "id name Orvant .*",
    "id author .*",
    "option name Threads type spin default [0-9]+ min 1 max 64",
    "option name Hash type spin default 128 min 0 max 4096",
    "option name Brain type combo default minimax var minimax var strong",
    "option name Depth type spin default 8 min 1 max 8",
    "option name Breadth type spin default 25 min 1 max 1000",
    "option name Clear Hash type button",
    "option name UCI_LimitStrength type check default false",
    "option name UCI_Elo type spin default 2400 min 800 max 2400",
    "option name Seed type spin default 0 min 0 max 2147483647",
    "uciok"};

// `first`, then `more`.
std::vector<std::string> joined(const std::vector<std::string>& first,
                                const std::vector<std::string>& more) {
    std::vector<std::string> all = first;
    all.insert(all.end(), more.begin(), more.end());
    return all;
}

// The greeting, then `more`.
std::vector<std::string> after(const std::vector<std::string>& more) {
    return joined(hello, more);
}

// The features an xboard session's `protover 2` is answered with, the Brain option offering
// `brains`.
std::vector<std::string> xboardFeatures(const std::string& brains) {
    // `brains` becomes part of a pattern, so a literal star in it must arrive escaped. The done=0
    // and done=1 lines frame the list: the first asks the interface to wait for more features, the
    // last says they are complete.
    return {"feature done=0",
            "feature setboard=1 usermove=1 ping=1 analyze=1 memory=1 smp=1 sigint=0 sigterm=0 "
            "san=0 colors=0 myname=\"Orvant .*\"",
            "feature option=\"Brain -combo " + brains + "\"",
            "feature option=\"Depth -spin 8 1 8\"",
            "feature option=\"Breadth -spin 25 1 1000\"",
            "feature done=1"};
}

// A refused position's line, and a go's with no position to search.
const std::string refused = "info string position refused, none is set: ";
// Parentheses are escaped because the text is used as a pattern. Unlike `refused`, which is a
// prefix that takes a reason after it, this is a whole line.
const std::string noPosition =
    "info string go ignored: there is no position \\(the last one was refused\\)";

}  // namespace

// Searches here are bounded by depth, so their lines can be pinned apart from the timing. Scores
// are in centipawns: after e2e4 d7d5 the capture e4d5 wins a pawn, hence cp 100. The mate in one
// shows as a mate only at depth 2, where black is found to have no reply; at depth 1 it is still
// an ordinary cp score.
TEST(EngineUci, ExchangesAnsweredAsTheProtocolSays) {
    // In the breadth case the white king on e1 is in check from the queen on e8, so few moves are
    // legal and the single candidate kept isn't one of them. The search must still answer with
    // e1d1. Its score fits a rook against a queen at the usual values: 5 - 9 = -4 pawns, or cp
    // -400. Checkmate and stalemate both give bestmove 0000 and differ only in the score, mate 0
    // against cp 0.
    expectExchanges({
        {"the greeting lists the options", uci, hello},
        {"isready is answered", uci + "isready\n", after({"readyok"})},
        {"a search to a fixed depth tells each depth, then its move and the reply it expects",
         uci + "position startpos\ngo depth 3\n",
         after({infoAt(1, "cp 0", "b1c3"), infoAt(2, "cp 0", "b1c3 a7a5"),
                infoAt(3, "cp 0", "b1c3 a7a5 a1b1"), "bestmove b1c3 ponder a7a5"})},
        {"moves after the start are played before the search",
         uci + "position startpos moves e2e4 d7d5\ngo depth 1\n",
         after({infoAt(1, "cp 100", "e4d5"), "bestmove e4d5"})},
        {"a mate the search sees is a mate score in moves",
         uci + "position fen 6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1\ngo depth 2\n",
         after({infoAt(1, "cp -?[0-9]+", MOVE), infoAt(2, "mate 1", "a1a8"), "bestmove a1a8"})},
        {"a mated side to move has nothing to search: bestmove 0000",
         uci + "position startpos moves f2f3 e7e5 g2g4 d8h4\ngo depth 3\n",
         after({"info depth 0 score mate 0", "bestmove 0000"})},
        {"a stalemated side to move has nothing to search either",
         uci + "position fen 7k/5Q2/6K1/8/8/8/8/8 b - - 0 1\ngo depth 3\n",
         after({"info depth 0 score cp 0", "bestmove 0000"})},
        {"a breadth that cuts every legal candidate off: the search goes on to the first legal one",
         uci + "setoption name Breadth value 1\nposition fen 4q2k/8/8/8/8/8/8/R3K3 w - - 0 1\n"
               "go depth 1\n",
         after({"info depth 1 score cp -400 nodes 1 nps [0-9]+ time [0-9]+ pv e1d1",
                "bestmove e1d1"})},
    });
}

// A refused position leaves none set, rather than falling back to the earlier one or the start, so
// the `go` after it must be turned down too. The isready at the end of some rows shows that the
// session is still being served.
TEST(EngineUci, BadInputIsSaidAndNeverStopsItOrChangesTheBoard) {
    // In the setoption row Depth 9 is refused and Depth 2 then accepted. The bare `go` proves it:
    // exactly two thinking lines come before the move. In the row with two positions, the legal
    // one after the refusal must be searched normally, so a refusal doesn't last.
    expectExchanges({
        {"an unknown command is said and the engine goes on", uci + "fly\nisready\n",
         after({"info string unknown command: fly", "readyok"})},
        {"a castling right without its rook is refused and leaves no position to search",
         uci + "position fen 4k3/8/8/8/8/8/8/4K3 w K - 0 1\ngo depth 1\nisready\n",
         after({refused + "FEN 4k3/8/8/8/8/8/8/4K3 w K - 0 1: .*", noPosition, "readyok"})},
        {"an en passant square no double step passed over is refused",
         uci + "position fen 4k3/8/8/8/8/8/8/4K3 w - e6 0 1\ngo depth 1\n",
         after({refused + "FEN .*: .*", noPosition})},
        {"the side not to move in check is refused",
         uci + "position fen 4k3/8/8/8/8/8/4Q3/4K3 w - - 0 1\ngo depth 1\n",
         after({refused + "FEN .*: .*", noPosition})},
        {"an illegal move in the list refuses the whole position",
         uci + "position startpos moves e2e4 e7e5 e1e3\ngo depth 1\n",
         after({refused + "move e1e3 is not a legal move here", noPosition})},
        {"a position after a refused one is taken again",
         uci + "position startpos moves e2e5\nposition startpos moves e2e4\ngo depth 1\n",
         after({refused + "move e2e5 .*", infoAt(1, "cp 0", MOVE), BESTMOVE})},
        {"a position without startpos or fen is refused", uci + "position\ngo depth 1\n",
         after({refused + "it needs startpos or fen", noPosition})},
        {"stop with nothing running says nothing", uci + "stop\nisready\n", after({"readyok"})},
        {"setoption takes the options' values and refuses others",
         uci + "setoption name Depth value 9\nsetoption name Brain value alphabeta\n"
               "setoption name Nothing value 1\nsetoption name Threads value many\n"
               "setoption name Depth value 2\nposition startpos\ngo\n",
         after({"info string option Depth takes a whole number from 1 to 8, not 9",
                "info string option Brain takes minimax or strong, not alphabeta",
                "info string no option named Nothing",
                "info string option Threads takes a whole number from 1 to 64, not many",
                infoAt(1, "cp 0", "b1c3"), infoAt(2, "cp 0", "b1c3 a7a5"), BESTMOVE})},
        {"a line before uci or xboard is answered with what the engine speaks", "hello\nuci\n",
         [&] {
             // `after` would put the greeting first, but here the error line comes before it, so
             // the list is built the other way round.
             std::vector<std::string> all = {"Error \\(send uci or xboard first\\): hello"};
             all.insert(all.end(), hello.begin(), hello.end());
             return all;
         }()},
    });
}

// How many depths a search finishes before a stop, a clock or a node limit varies, so these rows
// drop the progress lines and hold only what remains. The depth 4 row keeps them: its input ends
// straight after `go`, and seeing all four depths shows that a bounded search isn't cut short.
TEST(EngineUci, ThinkingAnswersStopIsreadyAndTheEndOfInput) {
    // In the row with a position sent during the search, the two bestmove patterns tell the boards
    // apart. The first move must start on ranks 1 or 2, white's at the start; the second on ranks
    // 7 or 8, black's after e2e4. In the bad arguments row "depth x" gives two complaints, one for
    // depth lacking its number and one for x as a word by itself, and the later "depth 2" still
    // bounds the search.
    expectExchanges({
        {"go infinite waits for stop, answering isready meanwhile",
         uci + "position startpos\ngo infinite\nisready\nstop\n", after({"readyok", BESTMOVE}),
         "info depth .*"},
        {"a position while thinking is kept for the next go; the search keeps its own",
         uci + "position startpos\ngo infinite\nposition startpos moves e2e4\nstop\n"
               "go depth 1\n",
         after({"info string position taken for the next go; the search goes on with the one "
                "it began with",
                "bestmove [a-h][12][a-h][1-4].*", "bestmove [a-h][78][a-h][5-8]"}),
         "info depth .*"},
        {"a go while thinking is refused",
         uci + "position startpos\ngo infinite\ngo depth 1\nstop\n",
         after({"info string go ignored: a search is running \\(stop it first\\)", BESTMOVE}),
         "info depth .*"},
        {"the end of input lets a bounded search finish", uci + "position startpos\ngo depth 4\n",
         after({INFO, INFO, INFO, infoAt(4, "cp 0", "b1c3 a7a5 a1b1 a5a4"),
                "bestmove b1c3 ponder a7a5"})},
        {"the end of input stops an infinite search, which answers",
         uci + "position startpos\ngo infinite\n", after({BESTMOVE}), "info depth .*"},
        {"quit while thinking ends the search", uci + "position startpos\ngo infinite\nquit\n",
         after({BESTMOVE}), "info depth .*"},
        {"bad go arguments are said and left out",
         uci + "position startpos\ngo depth x depth 2 searchmoves e2e4\n",
         after({"info string go: depth needs a whole number; ignored",
                "info string go: x is not taken; ignored",
                "info string go: searchmoves is not taken; ignored",
                "info string go: e2e4 is not taken; ignored", BESTMOVE}),
         "info depth .*"},
        {"a clock bounds a search",
         uci + "position startpos\ngo wtime 2000 btime 2000 winc 10 binc 10 movestogo 5\n",
         after({BESTMOVE}), "info depth .*"},
        {"a move time bounds a search", uci + "position startpos\ngo movetime 100\n",
         after({BESTMOVE}), "info depth .*"},
        {"a node count bounds a search", uci + "position startpos\ngo nodes 500\n",
         after({BESTMOVE}), "info depth .*"},
        {"Clear Hash and ucinewgame are taken before a search",
         uci + "setoption name Clear Hash\nucinewgame\nposition startpos moves e2e4\ngo depth 1\n",
         after({"bestmove [a-h][78][a-h][5-8]"}), "info depth .*"},
    });
}

TEST(EngineXboard, ExchangesAnsweredAsTheProtocolSays) {
    // Hides the file-level `hello`: here it is the input that opens a session, not the lines
    // expected back. `after` below is likewise a local one that puts the xboard features first
    // instead of the UCI greeting.
    const std::string hello = "xboard\nprotover 2\n";
    const std::vector<std::string> features = xboardFeatures("minimax");
    const auto after = [&](const std::vector<std::string>& more) { return joined(features, more); };
    const std::string move = "move " + MOVE;
    // The node counts under `post` can be worked out: 20 first moves at depth 1, then 20 + 20 * 20
    // = 420 with the replies, since breadth 25 cuts none of the 20. Several rows prove the board's
    // state by a later move: d2d4 passes after `undo` only if it is white's turn again. The `?`
    // row names its pong as the dropped line, so where it falls relative to the move isn't held.
    // The last row sends no protover and so expects no features.
    expectExchanges({
        {"protover 2 gets the features", hello, features},
        {"the engine answers a user's move as black", hello + "new\nsd 2\nusermove e2e4\n",
         after({"move [a-h][78][a-h][5-8]"})},
        {"go makes it play the side to move", hello + "new\nsd 2\ngo\n", after({"move b1c3"})},
        {"post shows each depth: depth, score, time, nodes, line", hello + "new\nsd 2\npost\ngo\n",
         after({"1 0 [0-9]+ 20 b1c3", "2 0 [0-9]+ 420 b1c3 a7a5", "move b1c3"})},
        {"force mode takes moves and plays none; go then plays",
         hello + "new\nforce\nusermove e2e4\nusermove e7e5\nsd 1\ngo\n", after({move})},
        {"an illegal move is said and changes nothing",
         hello + "new\nforce\nusermove e2e5\nusermove e2e4\nping 3\n",
         after({"Illegal move \\(not a legal move here\\): e2e5", "pong 3"})},
        {"ping is answered with pong", hello + "ping 12\n", after({"pong 12"})},
        {"an unknown command is an error", hello + "fly\nping 1\n",
         after({"Error \\(unknown command\\): fly", "pong 1"})},
        {"the engine's mating move ends the game with its result",
         hello + "new\nforce\nsetboard 6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1\nsd 2\ngo\n",
         after({"move a1a8", "1-0 \\{White mates\\}"})},
        {"a user's mating move ends the game: no move is made",
         hello + "new\nsetboard 6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1\nusermove a1a8\nping 2\n",
         after({"1-0 \\{White mates\\}", "pong 2"})},
        {"a stalemate is a draw",
         hello + "new\nsetboard 7k/8/6K1/5Q2/8/8/8/8 w - - 0 1\n"
                 "usermove f5f7\nping 2\n",
         after({"1/2-1/2 \\{Stalemate\\}", "pong 2"})},
        {"an impossible position is refused, and no move is made on it",
         hello + "new\nsetboard 4k3/8/8/8/8/8/8/4K3 w K - 0 1\nusermove e1e2\ngo\nping 4\n",
         after({"Error \\(illegal position: .*\\): setboard 4k3/8/8/8/8/8/8/4K3 w K - 0 1",
                "Illegal move \\(no position was taken\\): e1e2",
                "Error \\(no position: the last setboard was refused\\): go", "pong 4"})},
        {"undo and remove take moves back, and say when there are none",
         hello + "new\nforce\nundo\nusermove e2e4\nusermove e7e5\nremove\nremove\n"
                 "usermove e2e4\nundo\nusermove d2d4\nping 5\n",
         after({"Error \\(no move to take back\\): undo",
                "Error \\(no two moves to take back\\): remove", "pong 5"})},
        {"? makes the engine move now", hello + "new\nst 100\ngo\n?\nping 6\n", after({move}),
         "pong 6"},
        {"analysis posts depths and plays no move; exit ends it",
         hello + "new\nforce\nanalyze\nusermove e2e4\nexit\nping 8\n", after({"pong 8"}),
         "[0-9]+ -?[0-9]+ [0-9]+ [0-9]+ .*"},
        {"the minimax's session offers no other brain", hello + "option Brain=strong\nping 1\n",
         after({"Error \\(no such option or value\\): option Brain=strong", "pong 1"})},
        {"options, memory and cores are taken; bad ones are errors",
         hello + "option Depth=1\noption Breadth=0\noption Brain=minimax\nmemory 64\ncores 2\n"
                 "cores none\nvariant suicide\nnew\ngo\n",
         after({"Error \\(no such option or value\\): option Breadth=0",
                "Error \\(cores needs a count\\): cores none",
                "Error \\(only normal chess is played\\): variant suicide", "move b1c3"})},
        {"level, time and otim are taken and bad ones said",
         hello + "new\nlevel 40 0:30 0\ntime 3000\notim 3000\nlevel x\nsd 2\ngo\n",
         after({"Error \\(level needs MOVES BASE INCREMENT\\): level x", move})},
        {"result ends the game: no move comes after it",
         hello + "new\nforce\nusermove e2e4\nresult 1-0 {White resigns}\nusermove e7e5\nping 9\n",
         after({"pong 9"})},
        {"the clock bounds the engine's think",
         hello + "new\nlevel 0 1 0\ntime 100\notim 100\ngo\n", after({move})},
        {"a move without usermove is taken as protocol 1 sends it",
         "xboard\nnew\nsd 1\ne2e4\n",
         {"move [a-h][78][a-h][5-8]"}},
    });
}

// The same protocol with the other brain chosen on the command line. Exact lines are expected only
// where the position forces them, such as mates and a repetition; elsewhere the patterns leave the
// score and often the move open.
TEST(EngineXboard, TheStrongBrainPlaysUnderXboardsLimits) {
    const std::string hello = "xboard\nprotover 2\n";
    // In an xboard combo option "///" separates the choices and a star marks the current one.
    // Started without the argument, the engine offers minimax alone, and choosing strong is then
    // an error.
    const std::vector<std::string> features = xboardFeatures("minimax /// \\*strong");
    const auto after = [&](const std::vector<std::string>& more) { return joined(features, more); };
    const std::vector<std::string> strong = {"--brain", "strong"};
    // A posted depth whose score and line depend on the brain's tuning.
    const char* posted = "[0-9]+ -?[0-9]+ [0-9]+ [0-9]+( [a-h][1-8][a-h][1-8][qrbn]?)+";
    // Mates are posted as 100000 plus the moves to mate, negative for the side being mated: mate
    // in one is 100001. A mate found at depth 1 ends the search there although sd allows 3, while
    // the mated side goes on to depth 3. In the repetition row the position with the knight on g8,
    // the king on h1 and white to move arises after e7g8, again after the listed f6g8, and a third
    // time after the engine's own f6g8.
    expectExchanges({
        {"protover 2 offers both brains, the strong one chosen", hello, features, "$^", strong},
        {"a mate in one is posted as 100001 and played",
         hello + "new\nsetboard 6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1\nsd 3\npost\ngo\n",
         after({"1 100001 [0-9]+ [0-9]+ a1a8", "move a1a8", "1-0 \\{White mates\\}"}), "$^",
         strong},
        {"being mated in one is posted as -100001",
         hello + "new\nsetboard 7k/p7/5KQ1/8/8/8/8/8 b - - 0 1\nsd 3\npost\ngo\n",
         after({"1 -[0-9]{3} [0-9]+ [0-9]+ a7a[56]", "2 -100001 [0-9]+ [0-9]+ a7a[56] g6g7",
                "3 -100001 [0-9]+ [0-9]+ a7a[56] g6g7", "move a7a[56]"}),
         "$^", strong},
        {"post shows centipawns, not the minimax's pawns a hundred times over",
         hello + "new\nsetboard 4k3/8/8/8/8/8/8/Q3K3 w - - 0 1\nsd 1\npost\ngo\n",
         after({"1 [1-9][0-9]{2,3} [0-9]+ [0-9]+ " + MOVE, "move " + MOVE}), "$^", strong},
        // Set up alone, the last position gets h8g7; the game's history makes
        // f6g8 the third time of a position, a draw.
        {"the game's earlier positions let it draw by repetition",
         hello + "new\nforce\nsetboard 7k/4n3/8/8/8/Q7/8/7K b - - 0 1\nusermove e7g8\n"
                 "usermove h1g1\nusermove g8f6\nusermove g1h1\nusermove f6g8\nusermove h1g1\n"
                 "usermove g8f6\nusermove g1h1\nsd 4\ngo\n",
         after({"move f6g8", "1/2-1/2 \\{Draw by repetition\\}"}), "$^", strong},
        {"analysis with the strong brain plays no move; exit ends it",
         hello + "new\nforce\nanalyze\nusermove e2e4\nexit\nping 8\n", after({"pong 8"}), posted,
         strong},
        {"option Brain=minimax brings the minimax back, its thinking as before",
         hello + "option Brain=minimax\nnew\nsd 2\npost\ngo\n",
         after({"1 0 [0-9]+ 20 b1c3", "2 0 [0-9]+ 420 b1c3 a7a5", "move b1c3"}), "$^", strong},
        {"option Brain=strong chooses it again",
         hello + "option Brain=minimax\noption Brain=strong\nnew\n"
                 "setboard 6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1\nsd 3\npost\ngo\n",
         after({"1 100001 [0-9]+ [0-9]+ a1a8", "move a1a8", "1-0 \\{White mates\\}"}), "$^",
         strong},
    });
}

// The move itself isn't pinned, since a search under a time limit may choose differently from run
// to run. What is held is that each session yields exactly one move and that the rules accept it
// in the position reached.
TEST(EngineXboard, TheStrongBrainsMovesAreLegal) {
    const std::string start = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
    // `fen` must be kept in step with `commands` by hand: it is the board after the user's move,
    // with the engine's side to move. For "usermove e2e4" that means the pawn on e4 and "b" to
    // move. xboard counts `time` and `otim` in hundredths of a second, so 100 is one second.
    struct Case {
        const char* shows;
        std::string commands;
        // The position the engine moves in.
        std::string fen;
    };
    const Case cases[] = {
        {"st 1 from the start", "new\nst 1\ngo\n", start},
        {"sd 3 from the start", "new\nsd 3\ngo\n", start},
        {"usermove is answered under sd 3", "new\nsd 3\nusermove e2e4\n",
         "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1"},
        {"usermove is answered under st 1", "new\nst 1\nusermove d2d4\n",
         "rnbqkbnr/pppppppp/8/8/3P4/8/PPP1PPPP/RNBQKBNR b KQkq - 0 1"},
        {"a clock of one second, forty moves to it",
         "new\nlevel 40 0:01 0\ntime 100\notim 100\ngo\n", start},
        {"a clock with an increment, from setboard",
         "new\nlevel 0 1 1\ntime 50\notim 50\n"
         "setboard r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3\ngo\n",
         "r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3"},
        {"sd 3 in a position of a castling and an en passant capture",
         "new\nsd 3\nsetboard rnbqk2r/ppp2ppp/5n2/3pP3/1b6/2N5/PPPP1PPP/R1BQKBNR w KQkq d6 0 "
         "5\ngo\n",
         "rnbqk2r/ppp2ppp/5n2/3pP3/1b6/2N5/PPPP1PPP/R1BQKBNR w KQkq d6 0 5"},
    };
    for (const Case& c : cases) {
        const ProgramRun run = engine("xboard\nprotover 2\n" + c.commands, {"--brain", "strong"});
        EXPECT_EQ(run.status, 0) << c.shows << ": " << run.err;
        std::vector<std::string> moves;
        std::smatch found;
        for (const std::string& line : linesOf(run.out)) {
            // The whole line must be "move" and one word, so an "Illegal move" complaint isn't
            // collected as a move.
            if (std::regex_match(line, found, std::regex("move (\\S+)"))) {
                moves.push_back(found[1]);
            }
        }
        // Fatal, unlike the checks around it, because `moves[0]` is read below. A failure here
        // also ends the test, leaving the remaining cases unrun.
        ASSERT_EQ(moves.size(), 1U) << c.shows << ":\n" << run.out;
        ChessRules::Position position;
        std::string why;
        ASSERT_TRUE(ChessRules::readFen(c.fen, position, why)) << c.shows << ": " << why;
        std::vector<std::string> legal;
        for (const ChessRules::Move& move : ChessRules::legalMoves(position)) {
            // Named in coordinates, the form the engine prints, so the two can be compared as
            // plain text.
            legal.push_back(ChessRules::coordinateName(move));
        }
        EXPECT_NE(std::find(legal.begin(), legal.end(), moves[0]), legal.end())
            << c.shows << ": " << moves[0] << " is not legal";
    }
}

namespace {

// What orvant-bench think says of a position at a depth.
struct Think {
    // Stays empty when no result could be read, which lets a caller tell a failed run from a real
    // score of 0.
    std::string best;
    long long score = 0;
    long long nodes = 0;
};

// Passes breadth 25 explicitly, the same as `engineThink` sets; different breadths would search
// different trees and make the comparison meaningless. Output that doesn't fit the expected form
// gives a default `Think`, not a failure at this point.
Think benchThink(const std::string& fen, int depth) {
    const ScratchFolder folder("engine_bench");
    const ProgramRun run = runProgram(
        folder, ORVANT_BENCH,
        {"think", "--rules", "standard", "--depth", std::to_string(depth), "--breadth", "25"},
        fen + "\n");
    std::smatch found;
    Think think;
    // Copied into a named string because `found` points into the text it matched: the line must
    // outlive the reads of its groups below.
    const std::string first = linesOf(run.out).empty() ? "" : linesOf(run.out)[0];
    if (std::regex_search(first, found,
                          std::regex("best=(\\S+) score=(-?[0-9]+) nodes=([0-9]+)"))) {
        think = {found[1], std::stoll(found[2]), std::stoll(found[3])};
    }
    return think;
}

// The engine's deepest thinking line and bestmove for `go` on a position, read back into the
// search's own units: cp is a hundred a pawn, a mate is the search's mate score.
Think engineThink(const std::string& fen, const std::string& go, int& depthReached) {
    // `go` may hold several command lines, so a caller can put a setoption before the search
    // itself.
    const ProgramRun run =
        engine("uci\nsetoption name Breadth value 25\nposition fen " + fen + "\n" + go + "\n");
    Think think;
    depthReached = 0;
    std::smatch found;
    for (const std::string& line : linesOf(run.out)) {
        // Later lines overwrite earlier ones, so with depths told in rising order the deepest
        // remains. A finished game's "info depth 0 score mate 0" has no node count and doesn't
        // match, which leaves `depthReached` at 0.
        if (std::regex_match(line, found,
                             std::regex("info depth ([0-9]+) score (cp|mate) (-?[0-9]+) nodes "
                                        "([0-9]+) .*"))) {
            depthReached = std::stoi(found[1]);
            const long long value = std::stoll(found[3]);
            // Turns cp 100 into 1 and cp -400 into -4; the division is whole, so this suits scores
            // in full pawns only. Any mate becomes 31900 or -31900 by its sign, so the number of
            // moves to mate isn't compared.
            think.score = found[2] == "cp" ? value / 100 : value > 0 ? 31900 : -31900;
            think.nodes = std::stoll(found[4]);
        } else if (std::regex_match(line, found, std::regex("bestmove (\\S+).*"))) {
            think.best = found[1];
        }
    }
    return think;
}

// Chosen for differing rules and outcomes: castling on both sides, an en passant capture, a pawn
// about to promote, and mates in one. `GoNodesPlaysTheDeepestDepthWithinThem` takes the second
// entry by index, so keep the order or change it there too.
const char* const SEARCHED_POSITIONS[] = {
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
    "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
    "r1bqkb1r/pppp1ppp/2n2n2/4p2Q/2B1P3/8/PPPP1PPP/RNB1K1NR w KQkq - 4 4",
    "rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3",
    "8/P6k/8/8/8/8/6K1/8 w - - 0 1",
    "6k1/5ppp/8/8/8/8/5PPP/R5K1 b - - 0 1",
    "6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1",
};

}  // namespace

// Runs both programs for 8 positions at 5 depths, 40 pairs in all. The node count is the strictest
// check: two searches may agree on move and score by luck, but hardly on the size of the tree as
// well.
TEST(EngineUci, GoDepthIsTheBenchsThinkAtBreadth25) {
    for (const char* fen : SEARCHED_POSITIONS) {
        for (const int depth : {1, 2, 3, 4, 5}) {
            const Think bench = benchThink(fen, depth);
            int reached = 0;
            const Think engine = engineThink(fen, "go depth " + std::to_string(depth), reached);
            // Without this, two runs that both failed to give a result would compare equal and
            // pass.
            EXPECT_FALSE(bench.best.empty()) << fen;
            // Holds for won positions too. In the last one the mate is seen at depth 2, yet "go
            // depth 5" must still report depth 5.
            EXPECT_EQ(reached, depth) << fen;
            EXPECT_EQ(engine.best, bench.best) << fen << " at depth " << depth;
            EXPECT_EQ(engine.score, bench.score) << fen << " at depth " << depth;
            EXPECT_EQ(engine.nodes, bench.nodes) << fen << " at depth " << depth;
        }
    }
}

// The limits come from the bench's own counts, so a change to the search moves them along with it.
// The limit is inclusive: a budget equal to the fourth depth's count completes it, and one node
// less must fall back to the third depth's move and count, not to a half-searched fourth.
TEST(EngineUci, GoNodesPlaysTheDeepestDepthWithinThem) {
    const std::string fen = SEARCHED_POSITIONS[1];
    const Think third = benchThink(fen, 3);
    const Think fourth = benchThink(fen, 4);
    struct Case {
        const char* shows;
        long long nodes;
        int depth;
        Think expected;
    };
    const Case cases[] = {
        {"exactly the fourth depth's nodes reach it", fourth.nodes, 4, fourth},
        {"one node fewer stops at the third", fourth.nodes - 1, 3, third},
        {"the third's nodes reach the third", third.nodes, 3, third},
    };
    for (const Case& c : cases) {
        int reached = 0;
        // Depth is set to 5, one beyond the deepest result expected, so that the node limit and
        // not the depth option is what stops the search at 4.
        const Think engine = engineThink(
            fen, "setoption name Depth value 5\ngo nodes " + std::to_string(c.nodes), reached);
        EXPECT_EQ(reached, c.depth) << c.shows;
        EXPECT_EQ(engine.best, c.expected.best) << c.shows;
        EXPECT_EQ(engine.nodes, c.expected.nodes) << c.shows;
    }
}
