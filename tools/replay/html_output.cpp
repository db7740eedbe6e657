#include "tools/replay/html_output.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <sstream>
#include <vector>

#include "common/format_text.h"
#include "common/printable_name.h"
#include "records/record_format.h"
#include "rules/fen.h"
#include "rules/material.h"
#include "rules/names.h"
#include "rules/pieces.h"
#include "tools/replay/page_assets.h"
#include "tools/replay/turn_kind.h"

namespace {

constexpr int SQUARE = 48;  // pixels of one square of the drawn board
constexpr int MARGIN = 24;  // room for the file and rank labels
constexpr int WIDTH = 8 * SQUARE + MARGIN;

// The chess symbols of the kinds of PIECE_KINDS, as code points: the outlined set for
// WHITE, the filled one for BLACK.
constexpr int WHITE_SYMBOLS[] = {0x2659, 0x2658, 0x2657, 0x2656, 0x2655, 0x2654};
constexpr int BLACK_SYMBOLS[] = {0x265F, 0x265E, 0x265D, 0x265C, 0x265B, 0x265A};

std::string escaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// A text as a JSON string; everything outside printable ASCII is escaped, and so is "<", so
// that no text can end the script element it stands in.
std::string jsonString(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        const auto code = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (code < 0x20 || code >= 0x7f || c == '<' || c == '>' || c == '&') {
            std::array<char, 8> escape{};
            formatText(escape, "\\u00%s",
                       std::string{"0123456789abcdef"[code >> 4], "0123456789abcdef"[code & 15]});
            out += escape.data();
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// A code point as four hex digits, as a character reference in HTML and an escape in JSON
// take it.
std::string hexDigits(int code) {
    std::string digits;
    for (int shift = 12; shift >= 0; shift -= 4) {
        digits += "0123456789abcdef"[(code >> shift) & 15];
    }
    return digits;
}

int balanceOf(const Board& board) {
    std::int32_t white = 0;
    std::int32_t black = 0;
    countMaterial(board, white, black);
    return white - black;
}

std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string sideWord(int side) {
    return side == WHITE ? "White" : "Black";
}

// How a square shows a piece of `kind` for `side` (nullptr, NO_FACTION: none): its symbol
// as a code point (0 for none), the class of its side, and what its label says after the
// square's name. The page's data hands the script the same for each FEN letter.
struct Look {
    int symbol = 0;
    std::string side;
    std::string label = ", empty";
};

Look lookOf(const PieceKind* kind, int faction) {
    const char* side = sideName(faction);
    if (kind == nullptr || side == nullptr) {
        return Look{};
    }
    const int place = kindNumberOf(kind->value) - 1;
    return Look{faction == WHITE ? WHITE_SYMBOLS[place] : BLACK_SYMBOLS[place], lowerCase(side),
                ", " + lowerCase(side) + " " + lowerCase(kind->name)};
}

Look lookOf(const Square& square) {
    return lookOf(pieceKindOf(square.value), square.faction);
}

// The data block's description of each FEN letter and of an empty square, for the script.
std::string looksJson() {
    const auto json = [](const Look& look) {
        const std::string symbol = look.symbol == 0 ? "" : "\\u" + hexDigits(look.symbol);
        return "{\"symbol\":\"" + symbol + "\",\"side\":" + jsonString(look.side) +
               ",\"label\":" + jsonString(look.label) + "}";
    };
    std::string out = "\"pieces\":{";
    for (const PieceKind& kind : PIECE_KINDS) {
        for (const int side : {WHITE, BLACK}) {
            const char letter =
                side == WHITE ? kind.letter : static_cast<char>(std::tolower(kind.letter));
            out += std::string(out.back() == '{' ? "" : ",") + "\"" + letter +
                   "\":" + json(lookOf(&kind, side));
        }
    }
    return out + "},\"empty\":" + json(Look{});
}

// The board as the page first shows it, seen from `side` (rank 1 at the top for BLACK); every
// square has a text element for its piece, which the script fills from the data of the
// position it shows.
std::string boardSvg(const Board& board, int side) {
    const bool fromBlack = side == BLACK;
    // The column and row of a file and rank on the drawing, from 0 at the top left.
    const auto columnOf = [fromBlack](int x) { return fromBlack ? 8 - x : x - 1; };
    const auto rowOf = [fromBlack](int y) { return fromBlack ? y - 1 : 8 - y; };
    std::ostringstream svg;
    svg << "<svg id=\"board\" viewBox=\"0 0 " << WIDTH << " " << WIDTH << "\" width=\"" << WIDTH
        << "\" font-size=\"" << SQUARE << "\" role=\"group\" aria-label=\"The board\">\n";
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 8; ++column) {
            const int x = fromBlack ? 8 - column : column + 1;
            const int y = fromBlack ? row + 1 : 8 - row;
            const Look look = lookOf(squareAt(board, x, y));
            const int left = MARGIN + columnOf(x) * SQUARE;
            const int top = rowOf(y) * SQUARE;
            const std::string name = squareName(x, y);
            svg << "<g class=\"square\" id=\"square-" << name << "\" role=\"img\" aria-label=\""
                << name << look.label << "\"><rect x=\"" << left << "\" y=\"" << top
                << "\" width=\"" << SQUARE << "\" height=\"" << SQUARE << "\" class=\""
                << ((x + y) % 2 == 0 ? "dark" : "light") << "\"/><text";
            if (!look.side.empty()) {
                svg << " class=\"piece " << look.side << "\"";
            }
            svg << " x=\"" << left + SQUARE / 2 << "\" y=\"" << top + SQUARE / 2 << "\">";
            if (look.symbol != 0) {
                svg << "&#x" << hexDigits(look.symbol) << ";";
            }
            svg << "</text></g>\n";
        }
    }
    for (int column = 0; column < 8; ++column) {
        const int x = fromBlack ? 8 - column : column + 1;
        svg << "<text class=\"label\" x=\"" << MARGIN + column * SQUARE + SQUARE / 2 << "\" y=\""
            << 8 * SQUARE + MARGIN / 2 << "\">" << static_cast<char>('a' + x - 1) << "</text>";
    }
    for (int row = 0; row < 8; ++row) {
        const int y = fromBlack ? row + 1 : 8 - row;
        svg << "<text class=\"label\" x=\"" << MARGIN / 2 << "\" y=\"" << row * SQUARE + SQUARE / 2
            << "\">" << y << "</text>";
    }
    svg << "\n</svg>\n";
    return svg.str();
}

// One shown position: the start, then the position after each turn.
struct Shown {
    std::string fen;
    std::string placement;
    std::string caption;  // "The start", "After turn 3"
    std::string toMove;   // "White to move"
    std::string from;     // the last move's squares, empty where there is none on the board
    std::string to;
    int balance = 0;  // WHITE's material minus BLACK's
};

Shown shownOf(const ShownPosition& position, std::size_t turn) {
    return Shown{position.fen,
                 placementOf(position.board),
                 turn == 0 ? "The start" : "After turn " + std::to_string(turn),
                 sideWord(position.sideToMove) + " to move",
                 "",
                 "",
                 balanceOf(position.board)};
}

// The material balance after each turn as a line, with a point per turn to click.
std::string chartSvg(const std::vector<Shown>& shown) {
    constexpr int HEIGHT = 120;
    int extreme = 1;
    for (const Shown& position : shown) {
        extreme = std::max(extreme, std::abs(position.balance));
    }
    const auto xOf = [&](std::size_t turn) {
        return shown.size() <= 1 ? WIDTH / 2.0
                                 : 8.0 + (WIDTH - 16.0) * static_cast<double>(turn) /
                                             static_cast<double>(shown.size() - 1);
    };
    const auto yOf = [&](int balance) {
        return HEIGHT / 2.0 - (HEIGHT / 2.0 - 8.0) * balance / extreme;
    };
    std::ostringstream svg;
    svg.setf(std::ios::fixed);
    svg.precision(1);
    svg << "<svg id=\"chart\" viewBox=\"0 0 " << WIDTH << " " << HEIGHT << "\" width=\"" << WIDTH
        << "\" role=\"group\" aria-label=\"Material balance, WHITE's minus BLACK's, after each "
           "turn; choose a point to go to its turn\">\n"
        << "<line class=\"axis\" x1=\"0\" y1=\"" << HEIGHT / 2 << "\" x2=\"" << WIDTH << "\" y2=\""
        << HEIGHT / 2 << "\"/>\n<polyline class=\"balance\" points=\"";
    for (std::size_t turn = 0; turn < shown.size(); ++turn) {
        svg << (turn == 0 ? "" : " ") << xOf(turn) << "," << yOf(shown[turn].balance);
    }
    svg << "\"/>\n";
    for (std::size_t turn = 0; turn < shown.size(); ++turn) {
        svg << "<circle class=\"point\" data-turn=\"" << turn << "\" cx=\"" << xOf(turn)
            << "\" cy=\"" << yOf(shown[turn].balance) << "\" r=\"4\"><title>Turn " << turn << ": "
            << shown[turn].balance << "</title></circle>\n";
    }
    svg << "<circle id=\"chart-mark\" cx=\"" << xOf(0) << "\" cy=\"" << yOf(shown[0].balance)
        << "\" r=\"7\"/>\n</svg>\n";
    return svg.str();
}

// One line of the move list: the turn it shows, the move number as PGN numbers it and the
// side that moved.
struct Entry {
    int number = 0;
    int fullMoves = 1;
    int side = WHITE;
    std::string notation;
    std::string note;
};

// What the move list says beside a turn of `kind`.
const char* noteOf(TurnKind kind) {
    switch (kind) {
        case TurnKind::GIVEN_UP:
            return "gave up the turn";
        case TurnKind::KING_TAKEN:
            return "takes the king";
        case TurnKind::PAWN_STAYS_A_PAWN:
            return "the pawn reaches the last rank and stays a pawn";
        case TurnKind::MOVE:
            break;
    }
    return "";
}

// "The record ends in checkmate: Black wins." and the like, or in a draw the rules declare.
std::string endingOf(const ReplayedEnd& end, std::size_t turns) {
    const ShownPosition& final = end.final;
    if (end.drawByRule != nullptr) {
        return std::string("The record ends in a draw: ") + end.drawByRule + ".";
    }
    switch (end.standing) {
        case Standing::CHECKMATE:
            return "The record ends in checkmate: " + sideWord(opponentOf(final.sideToMove)) +
                   " wins.";
        case Standing::STALEMATE:
            return "The record ends in stalemate.";
        case Standing::PLAYING:
        case Standing::CHECK:
            break;
    }
    return "The record ends after turn " + std::to_string(turns) + ", " +
           sideWord(final.sideToMove) + " to move.";
}

// The page of a whole game, from its shown positions and its move list.
std::string pageText(const std::string& fileName, const Board& start, int viewSide,
                     const std::vector<Shown>& shown, const std::vector<Entry>& entries,
                     const ReplayedEnd& end) {
    std::string when;
    std::tm stamp{};
    if (record_format::timestampOf(fileName, stamp)) {
        std::array<char, 64> text{};
        formatText(text, "%04d-%02d-%02d %02d:%02d:%02d", stamp.tm_year + 1900, stamp.tm_mon + 1,
                   stamp.tm_mday, stamp.tm_hour, stamp.tm_min, stamp.tm_sec);
        when = text.data();
    }
    const std::string saved = when.empty() ? " (its name holds no date)" : ", saved " + when;
    std::ostringstream page;
    page << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
         << "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
         << "<title>Orvant game " << escaped(printableName(fileName)) << "</title>\n<style>\n"
         << PAGE_STYLE << "</style>\n</head>\n<body>\n<header>\n<h1>Orvant game</h1>\n"
         << "<p id=\"summary\">" << escaped(printableName(fileName) + saved) << "; "
         << entries.size() << (entries.size() == 1 ? " turn. " : " turns. ")
         << escaped(endingOf(end, entries.size())) << "</p>\n"
         << "</header>\n<main>\n<section aria-label=\"Position\">\n<p><span id=\"turn-shown\">"
         << shown[0].caption << "</span>: <span id=\"to-move\">" << shown[0].toMove
         << "</span></p>\n"
         << boardSvg(start, viewSide)
         << "<nav id=\"controls\" aria-label=\"Step through the game\" hidden>\n";
    const char* const buttons[][3] = {{"first", "Go to the start", "Start"},
                                      {"back", "One turn back", "Back"},
                                      {"forward", "One turn forward", "Forward"},
                                      {"last", "Go to the end", "End"}};
    for (const auto& button : buttons) {
        page << "<button id=\"" << button[0] << "\" type=\"button\" aria-label=\"" << button[1]
             << "\">" << button[2] << "</button>\n";
    }
    page << "</nav>\n<p>FEN of the position shown:</p>\n<code id=\"fen\">" << escaped(shown[0].fen)
         << "</code>\n<p>Material, White's minus Black's, after each turn:</p>\n"
         << chartSvg(shown) << "</section>\n<section aria-label=\"Moves\">\n<h2>Moves</h2>\n"
         << "<ol id=\"moves\">\n";
    for (const Entry& entry : entries) {
        // Numbered as PGN numbers moves: "20. e4", "20... c6".
        page << "<li><button type=\"button\" data-turn=\"" << entry.number << "\">"
             << entry.fullMoves << (entry.side == WHITE ? ". " : "... ") << escaped(entry.notation)
             << "</button>";
        if (!entry.note.empty()) {
            page << " <span class=\"note\">" << escaped(entry.note) << "</span>";
        }
        page << "</li>\n";
    }
    page << "</ol>\n</section>\n</main>\n<script type=\"application/json\" id=\"game-data\">{"
         << looksJson() << ",\"positions\":[";
    for (std::size_t turn = 0; turn < shown.size(); ++turn) {
        const Shown& position = shown[turn];
        page << (turn == 0 ? "" : ",") << "\n{\"fen\":" << jsonString(position.fen)
             << ",\"placement\":" << jsonString(position.placement)
             << ",\"caption\":" << jsonString(position.caption)
             << ",\"toMove\":" << jsonString(position.toMove)
             << ",\"from\":" << jsonString(position.from) << ",\"to\":" << jsonString(position.to)
             << "}";
    }
    page << "]}</script>\n<script>\n" << PAGE_SCRIPT << "</script>\n</body>\n</html>\n";
    return page.str();
}

struct HtmlOutput : ReplayOutput {
    HtmlOutput(const std::string& name, std::ostream& stream) : fileName(name), out(stream) {}

    void start(const ShownPosition& start, int) override {
        startBoard = start.board;
        shown.push_back(shownOf(start, 0));
    }

    void turn(const ReplayedTurn& turn) override {
        const RecordedTurn& recorded = turn.recorded;
        const TurnKind kind = kindOfTurn(turn);
        entries.push_back(Entry{recorded.moveIndex, turn.before.fullMoves, turn.before.sideToMove,
                                kind == TurnKind::MOVE ? turn.san() : recorded.coordinates,
                                noteOf(kind)});
        Shown position = shownOf(turn.after, shown.size());
        if (turn.played) {
            position.from = squareName(recorded.fromX, recorded.fromY);
            position.to = squareName(recorded.toX, recorded.toY);
        }
        shown.push_back(position);
    }

    void finish(const ReplayedEnd& end) override {
        if (end.whole) {
            out << pageText(fileName, startBoard, viewSide, shown, entries, end);
        }
    }

    std::string fileName;
    std::ostream& out;
    std::vector<Shown> shown;
    std::vector<Entry> entries;
    Board startBoard;
};

}  // namespace

std::unique_ptr<ReplayOutput> htmlOutput(const std::string& fileName, std::ostream& out) {
    return std::make_unique<HtmlOutput>(fileName, out);
}
