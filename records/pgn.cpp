/*
 * Turns replayed turns into PGN tokens and lays them out as text. PgnWriter's constructor prepares
 * the tags, addTurn() appends move numbers and moves until a turn that PGN cannot hold sets
 * `stop`, and text() adds the result and wraps the lines. sanOf() also works on its own: it needs
 * the position before the move and plays the move on a copy to find check and mate.
 */
#include "records/pgn.h"

#include <array>
#include <ctime>
#include <ostream>

#include "common/format_text.h"
#include "records/record_format.h"
#include "rules/names.h"
#include "rules/pieces.h"
#include "rules/validation.h"

namespace {

// The file, the rank or both of the from square, where another piece of the same kind could
// go to the same square.
std::string disambiguation(const Board& board, int side, const Move& move) {
    // Looks among the side's legal moves for rivals: the same kind, the same destination, another
    // origin. Knights on b1 and f3 that both reach d2 differ in file, so the b1 knight gets "b".
    // Rooks on a1 and a5 share the file, so the a1 rook gets "1". With one rival on the same file
    // and another on the same rank, the whole square is needed.
    bool clash = false;
    bool sameFile = false;
    bool sameRank = false;
    const int kind = squareAt(board, move.fromX, move.fromY).value;
    for (const Move& other : legalMoves(board, side)) {
        if (other.toX != move.toX || other.toY != move.toY ||
            (other.fromX == move.fromX && other.fromY == move.fromY) ||
            squareAt(board, other.fromX, other.fromY).value != kind) {
            continue;
        }
        clash = true;
        sameFile = sameFile || other.fromX == move.fromX;
        sameRank = sameRank || other.fromY == move.fromY;
    }
    const std::string from = squareName(move.fromX, move.fromY);
    if (!clash) {
        return "";
    }
    if (!sameFile) {
        return from.substr(0, 1);
    }
    return sameRank ? from : from.substr(1, 1);
}

// "White" and "Black", as PGN names the sides.
std::string pgnSideName(int side) {
    std::string name = sideName(side);
    // Starts at 1 to keep the first capital. The arithmetic holds only for names in the letters A
    // to Z.
    for (std::size_t i = 1; i < name.size(); ++i) {
        name[i] = static_cast<char>(name[i] - 'A' + 'a');
    }
    return name;
}

// The Date tag's value from the file name's timestamp, with a Time tag for `extra`.
std::string dateOf(const std::string& fileName, std::vector<std::string>& extra) {
    std::tm when{};
    // Question marks are PGN's form for an unknown date. In that case `extra` stays untouched and
    // no Time tag is written.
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

}  // namespace

std::string sanOf(const ReplayPosition& before, int fromX, int fromY, int toX, int toY) {
    const Board& board = before.board;
    const int side = before.sideToMove;
    const Move move{fromX, fromY, toX, toY};
    const Square& piece = squareAt(board, fromX, fromY);
    const bool capture = squareAt(board, toX, toY).value != EMPTY;
    std::string san;
    if (piece.value == PAWN) {
        san = capture ? squareName(fromX, fromY).substr(0, 1) + "x" : "";
    } else {
        // Dereferences the kind unchecked, so the from square has to hold a piece.
        san = std::string(1, pieceKindOf(piece.value)->letter) + disambiguation(board, side, move) +
              (capture ? "x" : "");
    }
    san += squareName(toX, toY);
    // The move is tried on a copy, so `before` stays as it was, and a stream without a buffer
    // swallows what tryMove() prints.
    Board after(board);
    std::ostream silent(nullptr);
    tryMove(fromX, fromY, after, toX, toY, side, silent);
    const int opponent = opponentOf(side);
    if (isInCheck(after, opponent)) {
        san += legalMoves(after, opponent).empty() ? "#" : "+";
    }
    return san;
}

PgnWriter::PgnWriter(const std::string& fileName) {
    std::vector<std::string> extra;
    const std::string date = dateOf(fileName, extra);
    // The Result tag is missing here because it is known only at the end; text() puts it right
    // after the Black tag and so ahead of the Time tag.
    tags = {"[Event \"Orvant game\"]", "[Site \"?\"]",      "[Date \"" + date + "\"]",
            "[Round \"-\"]",           "[White \"Human\"]", "[Black \"Orvant\"]"};
    tags.insert(tags.end(), extra.begin(), extra.end());
}

void PgnWriter::addTurn(const ReplayPosition& before, const RecordedTurn& turn, bool played) {
    // After the first turn that PGN cannot express, later turns are ignored, since their moves
    // would no longer follow from the ones written.
    if (!stop.empty()) {
        return;
    }
    const std::string where =
        "Turn " + std::to_string(turn.moveIndex) + ": " + pgnSideName(before.sideToMove);
    if (!played) {
        stop = where + " gave up the turn, which standard chess cannot express.";
        return;
    }
    const Square& piece = squareAt(before.board, turn.fromX, turn.fromY);
    const Square& target = squareAt(before.board, turn.toX, turn.toY);
    if (target.value == KING) {
        stop = where + " took the king on " + squareName(turn.toX, turn.toY) +
               ", which standard chess cannot express.";
        return;
    }
    if (piece.value == PAWN && (turn.toY == 8 || turn.toY == 1)) {
        stop = where + "'s pawn reached " + squareName(turn.toX, turn.toY) +
               " and stays a pawn, which standard chess cannot express.";
        return;
    }
    // White's move carries the number, as in "1." "e4" "e5". Black's gets one, with three dots,
    // only when it opens the list.
    if (before.sideToMove == WHITE) {
        tokens.push_back(std::to_string(before.fullMoves) + ".");
    } else if (tokens.empty()) {
        tokens.push_back(std::to_string(before.fullMoves) + "...");
    }
    tokens.push_back(sanOf(before, turn.fromX, turn.fromY, turn.toX, turn.toY));
}

std::string PgnWriter::text(const ReplayPosition& final) const {
    std::string result = "*";
    // The side to move is the one without moves, so if WHITE is in check here BLACK has won,
    // "0-1". A stopped record keeps "*" whatever the final board shows.
    if (stop.empty() && legalMoves(final.board, final.sideToMove).empty()) {
        result = !isInCheck(final.board, final.sideToMove) ? "1/2-1/2"
                 : final.sideToMove == WHITE             ? "0-1"
                                                         : "1-0";
    }
    std::string out;
    for (const std::string& tag : tags) {
        out += tag + "\n";
        if (tag.rfind("[Black ", 0) == 0) {
            out += "[Result \"" + result + "\"]\n";
        }
    }
    out += "\n";
    std::vector<std::string> all = tokens;
    if (!stop.empty()) {
        all.push_back("{" + stop + "}");
    }
    all.push_back(result);
    std::string line;
    for (const std::string& token : all) {
        // Lines of at most 79 characters, as export format asks; a comment may be split at
        // its spaces.
        std::string rest = token;
        while (!rest.empty()) {
            std::string word = rest.substr(0, rest.find(' '));
            rest = rest.size() > word.size() ? rest.substr(word.size() + 1) : "";
            // The 1 is the joining space: a line of 75 characters takes a word of 3 to reach 79,
            // but a word of 4 starts a new line.
            if (!line.empty() && line.size() + 1 + word.size() > 79) {
                out += line + "\n";
                line.clear();
            }
            line += (line.empty() ? "" : " ") + word;
        }
    }
    return out + line + "\n";
}
