#include "records/pgn_reader.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <utility>
#include <vector>

#include "records/game_log.h"
#include "records/record_format.h"
#include "records/replay.h"
#include "records/saved_game.h"
#include "records/start_position.h"
#include "rules/chess/ending.h"
#include "rules/fen.h"
#include "rules/names.h"
#include "rules/san.h"
#include "rules/sets/chess_rules.h"

namespace {

constexpr const char* RESULTS[] = {"1-0", "0-1", "1/2-1/2", "*"};
// The suffix annotations PGN allows after a move.
constexpr const char* SUFFIXES[] = {"!", "?", "!!", "??", "!?", "?!"};

template <std::size_t N>
bool isOneOf(const std::string& text, const char* const (&names)[N]) {
    return std::any_of(std::begin(names), std::end(names),
                       [&text](const char* name) { return text == name; });
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isLetterOrDigit(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The characters of a PGN symbol (a move, a move number, a result), with the slash of
// "1/2-1/2".
bool isSymbolCharacter(char c) {
    return isLetterOrDigit(c) || c == '_' || c == '+' || c == '#' || c == '=' || c == ':' ||
           c == '-' || c == '/';
}

// The tags the reader looks at, each with the line it stands on.
struct Tags {
    std::string result;
    std::string setUp;
    int setUpLine = 0;
    std::string fen;
    int fenLine = 0;
    int resultLine = 0;
    bool any = false;
};

// The draws by rule that players may claim or play on past, as opposed to the game's end.
bool isClaimable(chess::Ending ending) {
    return ending == chess::Ending::THREEFOLD_REPETITION || ending == chess::Ending::FIFTY_MOVES;
}

// The saved game that goes on from a game of these tags, at its largest: room is kept for the
// turn the draws are declared from, which it holds when the players played past one.
GameLog chessGameLog(const std::string& startFen = "") {
    GameLog log;
    log.chessRules = true;
    log.startFen = startFen;
    log.drawsFrom = INT32_MAX;
    return log;
}

// One pass over the text: where it is, on which line, and the game read so far.
class PgnReader {
  public:
    explicit PgnReader(const std::string& text) : text(text) {
        game.read.setting.rules = RuleSet::CHESS;
        game.read.setting.declaresDraws = false;
        // Some programs on Windows begin their files with UTF-8's byte-order mark.
        if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) {
            at = begin = 3;
        }
    }

    // The first game, of a text that is only the first part of a larger file when `cut`.
    PgnGame read(bool cut) {
        game.read.whole = readTags() && takeStartPosition() && readMoves();
        if (cut && atEnd()) {
            // The game, or whatever stopped the reader, runs on past what was read.
            game.read.whole = false;
            const std::string what = "has a first game that runs on past its first " +
                                     std::to_string(MAX_SAVED_GAME_BYTES >> 20) +
                                     " MB, which is all the game reads";
            if (game.read.turns.empty() && game.read.fault.moveIndex == 0) {
                refuse(0, what);
            } else {
                refuseMove(0, what);
            }
        }
        if (game.read.whole) {
            const chess::Ending ending = chess::endingOf(position, repeatable);
            if (ending != chess::Ending::NONE) {
                game.ending = chess::endingLine(ending);
            }
            game.endsClaimable = isClaimable(ending);
        }
        return std::move(game);
    }

  private:
    bool atEnd() const { return at >= text.size(); }
    char next() const { return text[at]; }

    void advance() {
        if (text[at] == '\n') {
            ++line;
        }
        ++at;
    }

    void skipLine() {
        while (!atEnd() && next() != '\n') {
            ++at;
        }
    }

    // A fault before the move text, where the file has not shown itself a game.
    bool refuse(int where, const std::string& what) {
        game.read.fault = ReadFault{0, where, what};
        return false;
    }

    // A fault in the move text, named by the move that was to come.
    bool refuseMove(int where, const std::string& what, const std::string& san = "") {
        game.read.fault = ReadFault{static_cast<std::int32_t>(game.read.turns.size() + 1), where,
                                    what, san.empty() ? numberOfNext() : nameOf(san)};
        return false;
    }

    // "14." or "14...", the number PGN gives the move the side to move plays next.
    std::string numberOfNext() const {
        return std::to_string(position.fullMoveNumber) +
               (position.sideToMove == WHITE ? "." : "...");
    }

    std::string nameOf(const std::string& san) const { return numberOfNext() + " " + san; }

    // Skips what stands between tokens: white space, lines starting with "%", and comments,
    // "{...}" or ";" to the end of the line. False after a comment that never closes.
    bool skipFiller(bool inMoves) {
        while (!atEnd()) {
            const char c = next();
            if (c == '%' && (at == begin || text[at - 1] == '\n')) {
                skipLine();
            } else if (isSpace(c)) {
                advance();
            } else if (c == ';') {
                skipLine();
            } else if (c == '{') {
                const int opened = line;
                while (!atEnd() && next() != '}') {
                    advance();
                }
                if (atEnd()) {
                    const std::string what = "has a comment that is never closed";
                    return inMoves ? refuseMove(opened, what) : refuse(opened, what);
                }
                advance();
            } else {
                return true;
            }
        }
        return true;
    }

    // The tag pairs before the move text: [Name "value"], the value's quote and backslash
    // escaped by a backslash.
    bool readTags() {
        while (skipFiller(false) && !atEnd() && next() == '[') {
            const int tagLine = line;
            const std::string malformed = "has a tag that is not of the form [Name \"value\"]";
            ++at;
            while (!atEnd() && (next() == ' ' || next() == '\t')) {
                ++at;
            }
            std::string name;
            while (!atEnd() && (isLetterOrDigit(next()) || next() == '_')) {
                name += next();
                ++at;
            }
            while (!atEnd() && (next() == ' ' || next() == '\t')) {
                ++at;
            }
            if (name.empty() || atEnd() || next() != '"') {
                return refuse(tagLine, malformed);
            }
            ++at;
            std::string value;
            while (!atEnd() && next() != '"' && next() != '\n') {
                if (next() == '\\' && at + 1 < text.size() &&
                    (text[at + 1] == '"' || text[at + 1] == '\\')) {
                    ++at;
                }
                value += next();
                ++at;
            }
            if (atEnd() || next() != '"') {
                return refuse(tagLine, malformed);
            }
            ++at;
            while (!atEnd() && (next() == ' ' || next() == '\t')) {
                ++at;
            }
            if (atEnd() || next() != ']') {
                return refuse(tagLine, malformed);
            }
            ++at;
            takeTag(name, value, tagLine);
        }
        if (!game.read.fault.what.empty()) {
            return false;
        }
        if (!tags.result.empty() && !isOneOf(tags.result, RESULTS)) {
            return refuse(tags.resultLine, "has the Result tag " + quotedField(tags.result) +
                                               ", which is none of 1-0, 0-1, 1/2-1/2 and *");
        }
        game.result = tags.result;
        return true;
    }

    void takeTag(const std::string& name, const std::string& value, int tagLine) {
        tags.any = true;
        if (name == "Result") {
            tags.result = value;
            tags.resultLine = tagLine;
        } else if (name == "SetUp") {
            tags.setUp = value;
            tags.setUpLine = tagLine;
        } else if (name == "FEN") {
            tags.fen = value;
            tags.fenLine = tagLine;
        }
    }

    // The position the moves are played from: the usual start, or the FEN tag's position, read
    // as --fen reads one, which the game then keeps as its start position (a FEN tag of the
    // usual start keeps none, so that the game is saved as one from the start).
    bool takeStartPosition() {
        position = ChessRules::initialPosition();
        if (!tags.setUp.empty() && tags.setUp != "0" && tags.setUp != "1") {
            return refuse(tags.setUpLine, "has the SetUp tag " + quotedField(tags.setUp) +
                                              ", which is neither 0 nor 1");
        }
        if (tags.fen.empty()) {
            return tags.setUp != "1" ||
                   refuse(tags.setUpLine, "has SetUp \"1\" but no FEN tag to set up");
        }
        ReplayPosition<ChessRules> start;
        std::string error;
        if (!readStartPosition(tags.fen, start, error)) {
            return refuse(tags.fenLine, "has the FEN tag " + quotedField(tags.fen) +
                                            ", which is no position: " + error);
        }
        const std::string fen = fenOf(start);
        if (fen == fenOf(ReplayPosition<ChessRules>{})) {
            return true;
        }
        if (tags.setUp == "0") {
            return refuse(tags.setUpLine,
                          "has SetUp \"0\", the usual start, but the FEN tag of another position");
        }
        position = start.position;
        game.read.setting.startFen = fen;
        savedSize = SavedGameSize{chessGameLog(fen)};
        return true;
    }

    // The move text up to the game's termination, or to the end of the text or the next game's
    // tags when it has none.
    bool readMoves() {
        bool anything = tags.any;
        std::string lastSan;  // the move a suffix annotation may follow
        while (true) {
            if (!skipFiller(true)) {
                return false;
            }
            if (atEnd() || next() == '[') {
                return anything || refuse(0, "holds no PGN game");
            }
            anything = true;
            const int tokenLine = line;
            const char c = next();
            if (c == '(') {
                if (!skipVariation()) {
                    return false;
                }
            } else if (c == ')') {
                return refuseMove(tokenLine, "closes a variation that was never opened");
            } else if (c == '$') {
                ++at;
                if (atEnd() || !isDigit(next())) {
                    return refuseMove(tokenLine, "has a '$' without the number of a NAG");
                }
                while (!atEnd() && isDigit(next())) {
                    ++at;
                }
            } else if (c == '!' || c == '?') {
                std::string suffix;
                while (!atEnd() && (next() == '!' || next() == '?')) {
                    suffix += next();
                    ++at;
                }
                if (!isOneOf(suffix, SUFFIXES) || lastSan.empty()) {
                    return refuseMove(tokenLine, "has the annotation " + quotedField(suffix) +
                                                     ", which PGN has not after a move");
                }
            } else if (c == '*') {
                ++at;
                return endsWith("*", tokenLine);
            } else if (isSymbolCharacter(c)) {
                std::string symbol;
                while (!atEnd() && isSymbolCharacter(next())) {
                    symbol += next();
                    ++at;
                }
                if (isOneOf(symbol, RESULTS)) {
                    return endsWith(symbol, tokenLine);
                }
                if (std::all_of(symbol.begin(), symbol.end(), isDigit)) {
                    if (!readMoveNumber(symbol, tokenLine)) {
                        return false;
                    }
                    lastSan.clear();
                } else {
                    if (!playSan(symbol, tokenLine)) {
                        return false;
                    }
                    lastSan = symbol;
                }
            } else {
                return refuseMove(tokenLine, "holds " + quotedField(std::string(1, c)) +
                                                 ", which PGN move text has not");
            }
        }
    }

    // A variation, with the variations and comments it holds, skipped whole.
    bool skipVariation() {
        const int opened = line;
        int depth = 0;
        do {
            if (!skipFiller(true)) {
                return false;
            }
            if (atEnd()) {
                return refuseMove(opened, "has a variation that is never closed");
            }
            if (next() == '(') {
                ++depth;
            } else if (next() == ')') {
                --depth;
            }
            advance();
        } while (depth > 0);
        return true;
    }

    // A move number, followed by its periods: it must be the number of the move to come, and
    // "..." stands only before BLACK's.
    bool readMoveNumber(const std::string& digits, int numberLine) {
        while (!atEnd() && (next() == ' ' || next() == '\t')) {
            ++at;
        }
        std::size_t periods = 0;
        while (!atEnd() && next() == '.') {
            ++periods;
            ++at;
        }
        const std::string written = digits + std::string(periods, '.');
        const bool sameNumber = digits.size() <= 9 && std::stoi(digits) == position.fullMoveNumber;
        if (!sameNumber || (periods >= 3 && position.sideToMove == WHITE)) {
            return refuseMove(numberLine, "is numbered " + quotedField(written) + " in the file");
        }
        return true;
    }

    bool playSan(const std::string& san, int sanLine) {
        SanRequest asked;
        std::string why;
        if (!parseSan(san, asked, why)) {
            return refuseMove(sanLine, "is not a move in SAN", quotedField(san));
        }
        const std::int32_t moveIndex = static_cast<std::int32_t>(game.read.turns.size() + 1);
        // Players may play on past a draw they could claim, but not past the game's end.
        const chess::Ending ending = chess::endingOf(position, repeatable);
        const bool claimable = isClaimable(ending);
        if (ending != chess::Ending::NONE) {
            const std::string reached = endingInSentence(chess::endingLine(ending));
            if (!claimable) {
                return refuseMove(sanLine, "comes after the game ended: " + reached, san);
            }
            if (game.pastDraw.what.empty()) {
                game.pastDraw = ReadFault{moveIndex, sanLine,
                                          "comes after the game reached a " + reached, nameOf(san)};
            }
        }
        ChessRules::Move move;
        if (!ChessRules::readSan(san, position, move, why)) {
            return refuseMove(
                sanLine, why.compare(0, 9, "ambiguous") == 0 ? "is " + why : "is not legal: " + why,
                san);
        }
        const chess::Position after = ChessRules::afterMove(position, move);
        // Past a draw the players could claim, only the game's end is looked for, so that a
        // long game played on past it costs no more a move than any other.
        if (after.halfMoveClock == 0 || !game.pastDraw.what.empty()) {
            repeatable.clear();
        } else {
            repeatable.push_back(ChessRules::repetitionKey(position));
        }
        const Square& to = squareAt(after.board, move.move.toX, move.move.toY);
        RecordedTurn turn;
        turn.moveIndex = moveIndex;
        turn.fromX = move.move.fromX;
        turn.fromY = move.move.fromY;
        turn.toX = move.move.toX;
        turn.toY = move.move.toY;
        turn.coordinates =
            record_format::coordinatesText(turn.fromX, turn.fromY, turn.toX, turn.toY);
        turn.faction = factionName(to.faction, record_format::SIDE_SPELLING);
        turn.piece = record_format::pieceTypeName(to.value);
        if (move.promotion != EMPTY) {
            turn.promotion = record_format::pieceTypeName(move.promotion);
        }
        turn.line = sanLine;
        if (!savedSize.hasRoomForATurn()) {
            return refuseMove(sanLine, "makes the game longer than a saved game holds", san);
        }
        MoveRecord record;
        static_cast<Move&>(record) = move.move;
        record.moveIndex = moveIndex;
        record.pieceValue = to.value;
        record.faction = to.faction;
        record.promotion = move.promotion;
        savedSize.add(record);
        game.read.turns.push_back(turn);
        game.lastMove = nameOf(san);
        position = after;
        return true;
    }

    // The game's termination, which must agree with its Result tag.
    bool endsWith(const std::string& result, int resultLine) {
        if (!tags.result.empty() && tags.result != result) {
            return refuseMove(resultLine, "ends the game with " + result +
                                              ", but its Result tag says " + tags.result);
        }
        if (game.result.empty()) {
            game.result = result;
        }
        return true;
    }

    const std::string& text;
    std::size_t begin = 0;  // past a byte-order mark
    std::size_t at = 0;
    int line = 1;
    Tags tags;
    chess::Position position;
    // The repetition keys since the last pawn move or capture, as the replay keeps them.
    std::vector<std::string> repeatable;
    // Of the saved game that will hold the moves: no more are taken than it can.
    SavedGameSize savedSize{chessGameLog()};
    PgnGame game;
};

}  // namespace

bool isPgnName(const std::string& path) {
    constexpr const char* ENDING = ".pgn";
    constexpr std::size_t length = 4;
    if (path.size() < length) {
        return false;
    }
    return std::equal(path.end() - length, path.end(), ENDING, [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == b;
    });
}

PgnGame readPgnText(const std::string& text) {
    return PgnReader(text).read(false);
}

PgnGame readPgnFile(const std::string& path) {
    std::string text;
    PgnGame game;
    bool cut = false;
    if (!readWholeFile(path, text, game.read.fault, &cut)) {
        game.read.setting.rules = RuleSet::CHESS;
        game.read.setting.declaresDraws = false;
        return game;
    }
    return PgnReader(text).read(cut);
}
