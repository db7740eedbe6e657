#include "tools/replay/pgn_output.h"

#include <array>
#include <ctime>
#include <vector>

#include "common/format_text.h"
#include "records/record_format.h"
#include "rules/names.h"
#include "tools/replay/turn_kind.h"

namespace {

// "White" and "Black", as PGN names the sides.
std::string pgnSideName(int side) {
    std::string name = sideName(side);
    for (std::size_t i = 1; i < name.size(); ++i) {
        name[i] = static_cast<char>(name[i] - 'A' + 'a');
    }
    return name;
}

// The Date tag's value from the file name's timestamp, with a Time tag for `extra`.
std::string dateOf(const std::string& fileName, std::vector<std::string>& extra) {
    std::tm when{};
    if (!record_format::timestampOf(fileName, when)) {
        return "????.??.??";
    }
    std::array<char, 64> date{};
    std::array<char, 64> time{};
    formatText(date, "%04d.%02d.%02d", when.tm_year + 1900, when.tm_mon + 1, when.tm_mday);
    formatText(time, "[Time \"%02d:%02d:%02d\"]", when.tm_hour, when.tm_min, when.tm_sec);
    extra.push_back(time.data());
    return date.data();
}

// What ends the moves at a turn of `kind` other than MOVE, for its comment.
std::string stopOf(TurnKind kind, const ReplayedTurn& turn) {
    const std::string where = "Turn " + std::to_string(turn.recorded.moveIndex) + ": " +
                              pgnSideName(turn.before.sideToMove);
    const std::string to = squareName(turn.recorded.toX, turn.recorded.toY);
    const char* const cannot = ", which standard chess cannot express.";
    switch (kind) {
        case TurnKind::GIVEN_UP:
            return where + " gave up the turn" + cannot;
        case TurnKind::KING_TAKEN:
            return where + " took the king on " + to + cannot;
        case TurnKind::PAWN_STAYS_A_PAWN:
            return where + "'s pawn reached " + to + " and stays a pawn" + cannot;
        case TurnKind::MOVE:
            break;
    }
    return "";
}

// "{[%clk 0:04:57]}": the time left after a move, in whole seconds, as the comment PGN
// readers take for a clock.
std::string clockComment(std::int64_t ms) {
    const std::int64_t seconds = ms / 1000;
    std::array<char, 64> text{};
    formatText(text, "{[%%clk %d:%02d:%02d]}", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return text.data();
}

// The PGN text: the tags with the result after Black's, a blank line, then the movetext in
// lines of at most 79 characters, as export format asks; a comment may be split at its
// spaces, but a clock's is kept whole, as readers look for it on one line.
std::string pgnText(const std::vector<std::string>& tags, std::vector<std::string> movetext,
                    const std::string& result) {
    std::string out;
    for (const std::string& tag : tags) {
        out += tag + "\n";
        if (tag.rfind("[Black ", 0) == 0) {
            out += "[Result \"" + result + "\"]\n";
        }
    }
    out += "\n";
    movetext.push_back(result);
    std::string line;
    for (const std::string& token : movetext) {
        std::string rest = token;
        const bool whole = token.rfind("{[%", 0) == 0;
        while (!rest.empty()) {
            std::string word = whole ? rest : rest.substr(0, rest.find(' '));
            rest = rest.size() > word.size() ? rest.substr(word.size() + 1) : "";
            if (!line.empty() && line.size() + 1 + word.size() > 79) {
                out += line + "\n";
                line.clear();
            }
            line += (line.empty() ? "" : " ") + word;
        }
    }
    return out + line + "\n";
}

struct PgnOutput : ReplayOutput {
    PgnOutput(const std::string& fileName, std::ostream& stream) : out(stream) {
        std::vector<std::string> extra;
        const std::string date = dateOf(fileName, extra);
        tags = {"[Event \"Orvant game\"]", "[Site \"?\"]",      "[Date \"" + date + "\"]",
                "[Round \"-\"]",           "[White \"Human\"]", "[Black \"Orvant\"]"};
        tags.insert(tags.end(), extra.begin(), extra.end());
    }

    // The players' tags name the computer on the side the human did not play; a game from a
    // given position says so, and which, after the seven tags of the roster.
    void start(const ShownPosition& start, int humanSide) override {
        if (humanSide == BLACK) {
            tags[WHITE_TAG] = "[White \"Orvant\"]";
            tags[BLACK_TAG] = "[Black \"Human\"]";
        }
        if (givenStart) {
            tags.push_back("[SetUp \"1\"]");
            tags.push_back("[FEN \"" + start.fen + "\"]");
        }
        if (clock.on()) {
            tags.push_back("[TimeControl \"" + pgnTimeControl(clock) + "\"]");
        }
    }

    void turn(const ReplayedTurn& turn) override {
        if (!stop.empty()) {
            return;
        }
        const TurnKind kind = kindOfTurn(turn);
        if (kind != TurnKind::MOVE) {
            stop = stopOf(kind, turn);
            return;
        }
        if (turn.before.sideToMove == WHITE) {
            tokens.push_back(std::to_string(turn.before.fullMoves) + ".");
        } else if (tokens.empty()) {
            tokens.push_back(std::to_string(turn.before.fullMoves) + "...");
        }
        tokens.push_back(turn.san());
        if (turn.recorded.clockLeftMs >= 0) {
            tokens.push_back(clockComment(turn.recorded.clockLeftMs));
        }
    }

    void finish(const ReplayedEnd& end) override {
        // A game that ends as chess does has its own result only when its record is whole;
        // otherwise the result reads the last position the moves reach.
        std::string result = "*";
        if (end.endsAsChess ? end.whole : stop.empty()) {
            result = end.drawByRule != nullptr || end.standing == Standing::STALEMATE ? "1/2-1/2"
                     : end.standing != Standing::CHECKMATE                            ? "*"
                     : end.final.sideToMove == WHITE                                  ? "0-1"
                                                                                      : "1-0";
        }
        std::vector<std::string> movetext = tokens;
        if (!stop.empty()) {
            movetext.push_back("{" + stop + "}");
        } else if (end.timeUp != NO_FACTION) {
            // Every move is in the PGN, so its result is the game's own.
            const int winner = opponentOf(end.timeUp);
            result = !end.timeUpWins ? "1/2-1/2" : winner == WHITE ? "1-0" : "0-1";
            tags.push_back("[Termination \"time forfeit\"]");
            movetext.push_back("{" + pgnSideName(end.timeUp) + "'s time is up" +
                               (end.timeUpWins ? std::string()
                                               : ", and " + pgnSideName(winner) +
                                                     " has no material to mate with") +
                               "}");
        }
        out << pgnText(tags, movetext, result);
    }

    std::ostream& out;
    std::vector<std::string> tags;
    // Where the players' tags stand in `tags`.
    static constexpr std::size_t WHITE_TAG = 4;
    static constexpr std::size_t BLACK_TAG = 5;
    std::vector<std::string> tokens;
    std::string stop;  // the comment that ended the moves, empty while they go on
};

}  // namespace

std::unique_ptr<ReplayOutput> pgnOutput(const std::string& fileName, std::ostream& out) {
    return std::make_unique<PgnOutput>(fileName, out);
}
