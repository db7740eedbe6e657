/*
 * Translates between standard algebraic notation and moves on a board. Reading runs in stages:
 * parseSan turns the text into a SanRequest without looking at the board, readSan turns away what
 * its rules lack, and chooseSanMove matches the rest against the legal moves, using the wider
 * candidate list only to explain a refusal. Writing starts from a move and looks for rival pieces
 * to decide how much of the from square to name; chooseSanMove uses it to suggest a spelling when
 * several moves fit.
 */
#include "rules/san.h"

#include <algorithm>
#include <cctype>
#include <regex>
#include <vector>

#include "rules/movegen.h"
#include "rules/names.h"
#include "rules/pieces.h"
#include "rules/validation.h"

namespace {

// A square as the game shows it to the player, "E2".
std::string shown(int x, int y) {
    return {static_cast<char>('A' + x - 1), static_cast<char>('0' + y)};
}

std::string lowerCase(std::string text) {
    for (char& c : text) {
        // tolower is undefined for a negative char, hence the cast to unsigned char first.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

// A from file or rank of 0 matches any square, while the promotion must match exactly, EMPTY
// included. `takes` is not compared here, so callers test it themselves.
bool fits(const SanRequest& asked, const Board& board, int side, const SanCandidate& candidate) {
    const Move& move = candidate.move;
    const Square& from = squareAt(board, move.fromX, move.fromY);
    return from.value == asked.kind && from.faction == side && move.toX == asked.toX &&
           move.toY == asked.toY && (asked.fromFile == 0 || move.fromX == asked.fromFile) &&
           (asked.fromRank == 0 || move.fromY == asked.fromRank) &&
           candidate.promotion == asked.promotion;
}

std::vector<SanCandidate> fitting(const SanRequest& asked, const Board& board, int side,
                                  const std::vector<SanCandidate>& moves) {
    std::vector<SanCandidate> found;
    for (const SanCandidate& move : moves) {
        if (fits(asked, board, side, move)) {
            found.push_back(move);
        }
    }
    return found;
}

std::vector<SanCandidate> asCandidates(const std::vector<Move>& moves) {
    std::vector<SanCandidate> candidates;
    for (const Move& move : moves) {
        // EMPTY marks a move without promotion, so only a request without one can fit it.
        candidates.push_back({move, EMPTY});
    }
    return candidates;
}

// The file, the rank or both of the from square, where another piece of the same kind could
// go to the same square.
std::string disambiguation(const Board& board, int side, const Move& move) {
    bool clash = false;
    bool sameFile = false;
    bool sameRank = false;
    const int kind = squareAt(board, move.fromX, move.fromY).value;
    // Legal moves only: a second knight that is pinned and cannot go there does not force a longer
    // name.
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
    // The file is preferred whenever it tells the pieces apart. Knights on b1 and f3 that can both
    // reach d2 give "b" for the first, hence "Nbd2".
    if (!sameFile) {
        return from.substr(0, 1);
    }
    // The file is shared, so the rank decides: rooks on a1 and a5 heading for a3 give "1", hence
    // "R1a3". If some rival shares the file and some rival the rank, both are written.
    return sameRank ? from : from.substr(1, 1);
}

}  // namespace

std::string writeSan(const Board& board, int side, const Move& move, int promotion) {
    const Square& piece = squareAt(board, move.fromX, move.fromY);
    // An ordinary king step changes the file by at most one, so a difference of two can only be
    // castling.
    if (piece.value == KING && (move.toX - move.fromX == 2 || move.fromX - move.toX == 2)) {
        return move.toX > move.fromX ? "O-O" : "O-O-O";
    }
    // A pawn that changes its file takes, also en passant onto the empty square.
    const bool capture = squareAt(board, move.toX, move.toY).value != EMPTY ||
                         (piece.value == PAWN && move.toX != move.fromX);
    std::string san;
    if (piece.value == PAWN) {
        san = capture ? squareName(move.fromX, move.fromY).substr(0, 1) + "x" : "";
    } else {
        // The kind is dereferenced unchecked: the from square must hold a piece.
        san = std::string(1, pieceKindOf(piece.value)->letter) + disambiguation(board, side, move) +
              (capture ? "x" : "");
    }
    san += squareName(move.toX, move.toY);
    const PieceKind* becomes = pieceKindOf(promotion);
    if (promotion != EMPTY && becomes != nullptr) {
        san += "=" + std::string(1, becomes->letter);
    }
    return san;
}

bool parseSan(const std::string& written, SanRequest& asked, std::string& why) {
    std::string text = written;
    // Check and mate marks are dropped without being tested against the position.
    while (!text.empty() && (text.back() == '+' || text.back() == '#')) {
        text.pop_back();
    }
    // A fresh request keeps fields of an earlier parse from leaking into this one.
    asked = SanRequest{};
    static const std::regex castling("O-O(-O)?|0-0(-0)?");
    if (std::regex_match(text, castling)) {
        // "O-O" has three characters and "O-O-O" five.
        asked.form =
            text.size() > 3 ? SanRequest::QUEEN_SIDE_CASTLING : SanRequest::KING_SIDE_CASTLING;
        return true;
    }
    // The optional from square gives way when the destination needs the characters: "e4" leaves
    // groups 2 and 3 unmatched, while "e2e4" fills them with e and 2. Case matters: "b" is a file
    // and "B" a bishop.
    static const std::regex form("([NBRQK])?([a-h])?([1-8])?(x)?([a-h])([1-8])(=[NBRQ])?");
    std::smatch parts;
    if (!std::regex_match(text, parts, form)) {
        why = "not a move: type a square such as e2, a move such as e2e4 or Nf3, or ? for the keys";
        return false;
    }
    if (parts[1].matched) {
        // The pattern admits only letters that stand in the piece table, so the lookup cannot
        // return nullptr.
        asked.kind = pieceKindOfLetter(parts[1].str()[0])->value;
    }
    asked.fromFile = parts[2].matched ? parts[2].str()[0] - 'a' + 1 : 0;
    asked.fromRank = parts[3].matched ? parts[3].str()[0] - '0' : 0;
    asked.takes = parts[4].matched;
    asked.toX = parts[5].str()[0] - 'a' + 1;
    asked.toY = parts[6].str()[0] - '0';
    if (parts[7].matched) {
        // Group 7 includes the equals sign, so the letter is at index 1.
        asked.promotion = pieceKindOfLetter(parts[7].str()[1])->value;
    }
    return true;
}

std::string nothingToTake(int x, int y) {
    return "there is nothing to take on " + shown(x, y);
}

bool chooseSanMove(const SanRequest& asked, const Board& board, int side,
                   const std::vector<SanCandidate>& legal,
                   const std::vector<SanCandidate>& candidates, SanCandidate& chosen,
                   std::string& why) {
    // `kind` must name a real piece; parseSan ensures this with its PAWN default.
    const std::string kindName = lowerCase(pieceKindOf(asked.kind)->name);
    const std::string to = shown(asked.toX, asked.toY);
    const std::vector<SanCandidate> found = fitting(asked, board, side, legal);
    if (found.size() == 1) {
        chosen = found[0];
        return true;
    }
    if (found.empty()) {
        // A move that fits the candidates but not the legal moves failed only the king test.
        const bool exposes = !fitting(asked, board, side, candidates).empty();
        why = exposes ? "that " + kindName + " move would leave your king attacked"
                      : "no " + kindName + " of yours can go to " + to;
        return false;
    }
    std::vector<SanCandidate> named = found;  // in the board's order, a1 first, to read well
    std::sort(named.begin(), named.end(), [](const SanCandidate& a, const SanCandidate& b) {
        return squareIndex(a.move.fromX, a.move.fromY) < squareIndex(b.move.fromX, b.move.fromY);
    });
    why = "ambiguous: the " + kindName + "s on";
    for (std::size_t i = 0; i < named.size(); ++i) {
        // Three squares read "A1, B1 and C1", two read "A1 and B1".
        why += (i == 0                  ? " "
                : i + 1 == named.size() ? " and "
                                        : ", ") +
               shown(named[i].move.fromX, named[i].move.fromY);
    }
    why += std::string(named.size() == 2 ? " can both go to " : " can all go to ") + to +
           "; say which, as " + writeSan(board, side, named[0].move, named[0].promotion);
    return false;
}

bool readSan(const std::string& text, const Board& board, int side, Move& move, std::string& why) {
    SanRequest asked;
    if (!parseSan(text, asked, why)) {
        return false;
    }
    // Castling must be refused before the destination is used, since parseSan leaves toX and toY
    // at 0 for it.
    if (asked.form != SanRequest::PIECE_MOVE) {
        why = "there is no castling in these rules";
        return false;
    }
    if (asked.promotion != EMPTY) {
        why =
            "there is no promotion in these rules: a pawn that reaches the last rank stays a "
            "pawn, so type its move as two squares, such as e7e8";
        return false;
    }
    // Only a written "x" is checked against the board; a capture typed without one is still
    // accepted.
    if (asked.takes && squareAt(board, asked.toX, asked.toY).faction != opponentOf(side)) {
        why = nothingToTake(asked.toX, asked.toY);
        return false;
    }
    // These moves have not had the king test, and serve only to word a refusal.
    MoveSet generated;
    generateFactionMoves(board, side, generated);
    const std::vector<SanCandidate> candidates =
        asCandidates(std::vector<Move>(generated.moves.begin(), generated.moves.end()));
    SanCandidate chosen;
    if (!chooseSanMove(asked, board, side, asCandidates(legalMoves(board, side)), candidates,
                       chosen, why)) {
        return false;
    }
    // `move` is written only on success, so a refusal leaves the caller's value untouched.
    move = chosen.move;
    return true;
}
