/*
 * Collects a replayed game turn by turn and renders it at the end as a single HTML text. The
 * constructor stores the starting position, each addTurn() appends one list entry and one
 * position, and text() then draws the board and the chart, prints the list and embeds the
 * positions as JSON. The script in the page redraws the board from that JSON, so the C++ drawing
 * and the script share square size, element ids, class names and label wording and have to change
 * together. Index n in `shown` is the position after n turns, the number that ties chart points
 * and JSON to each other.
 */
#include "records/html_page.h"

#include <algorithm>
#include <array>
#include <ctime>
#include <sstream>

#include "common/format_text.h"
#include "common/printable_name.h"
#include "records/pgn.h"
#include "records/record_format.h"
#include "rules/fen.h"
#include "rules/names.h"
#include "rules/pieces.h"
#include "rules/validation.h"

namespace {

// The script keeps its own copies of SQUARE and MARGIN, and the width of 408px in the style is 8 *
// 48 + 24, so a new size has to be entered in all three places.
constexpr int SQUARE = 48;  // pixels of one square of the drawn board
constexpr int MARGIN = 24;  // room for the file and rank labels

// Makes a text fit for HTML content and for quoted attributes. The input is walked once and the
// result goes to a separate string, so the ampersand that starts an added entity is not escaped a
// second time.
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
        // Where char is signed, a byte from 0x80 up is negative; without the cast the shift below
        // would index outside the digit table.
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

// Counts a square's value as material, positive for WHITE and negative for BLACK, so equal
// material gives 0 and one extra white piece of value 3 gives 3. Squares whose value names no
// piece kind are passed over, whatever their faction.
int balanceOf(const Board& board) {
    int balance = 0;
    for (const Square& square : board.squares) {
        if (pieceKindOf(square.value) != nullptr) {
            balance += square.faction == WHITE   ? square.value
                       : square.faction == BLACK ? -square.value
                                                 : 0;
        }
    }
    return balance;
}

std::string lowerCase(std::string text) {
    // The lambda takes an unsigned char because std::tolower is undefined for negative values
    // other than EOF.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// "e4, white pawn" or "e4, empty": what a square says to a reader of the page.
std::string squareLabel(const Square& square, int x, int y) {
    // Either lookup coming back null makes the square read as empty. The wording has to match the
    // labels that draw() builds in the script, which replaces these as soon as it runs.
    const PieceKind* kind = pieceKindOf(square.value);
    const char* side = sideName(square.faction);
    if (kind == nullptr || side == nullptr) {
        return squareName(x, y) + ", empty";
    }
    return squareName(x, y) + ", " + lowerCase(side) + " " + lowerCase(kind->name);
}

// The chess symbol of a piece: the outlined set for WHITE, the filled one for BLACK.
std::string symbolOf(const Square& square) {
    static const char* const WHITE_SYMBOLS[] = {"\u2659", "\u2658", "\u2657",
                                                "\u2656", "\u2655", "\u2654"};
    static const char* const BLACK_SYMBOLS[] = {"\u265F", "\u265E", "\u265D",
                                                "\u265C", "\u265B", "\u265A"};
    // Kind numbers start at 1 and 0 stands for no piece, so the tables, which run from pawn to
    // king, are indexed with number - 1. The empty string returned for no piece tells boardSvg()
    // to leave out the text element.
    const int number = kindNumberOf(square.value);
    if (number == 0 || (square.faction != WHITE && square.faction != BLACK)) {
        return "";
    }
    return (square.faction == WHITE ? WHITE_SYMBOLS : BLACK_SYMBOLS)[number - 1];
}

// The board as the page first shows it; the script redraws it the same way from a placement.
std::string boardSvg(const Board& board) {
    std::ostringstream svg;
    // The labels take a strip to the left of the squares and one below them, which makes the
    // drawing 8 * 48 + 24 = 408 units wide and high.
    const int size = 8 * SQUARE + MARGIN;
    svg << "<svg id=\"board\" viewBox=\"0 0 " << size << " " << size
        << "\" role=\"group\" aria-label=\"The board\">\n";
    // SVG's y grows downwards, so rank 8 comes first and has top 0. For e4, x is 5 and y is 4:
    // left is 24 + 4 * 48 = 216, top is 4 * 48 = 192, and its piece is centred on 240, 216.
    for (int y = 8; y >= 1; --y) {
        for (int x = 1; x <= 8; ++x) {
            const Square& square = squareAt(board, x, y);
            const int left = MARGIN + (x - 1) * SQUARE;
            const int top = (8 - y) * SQUARE;
            const std::string name = squareName(x, y);
            // The script finds the group by this id, swaps its .piece child and sets the class
            // "last" on the group, while the rect stays in place. An even sum of file and rank is
            // a dark square: a1 gives 2 and is dark, e4 gives 9 and is light.
            svg << "<g class=\"square\" id=\"square-" << name << "\" role=\"img\" aria-label=\""
                << squareLabel(square, x, y) << "\"><rect x=\"" << left << "\" y=\"" << top
                << "\" width=\"" << SQUARE << "\" height=\"" << SQUARE << "\" class=\""
                << ((x + y) % 2 == 0 ? "dark" : "light") << "\"/>";
            const std::string symbol = symbolOf(square);
            if (!symbol.empty()) {
                svg << "<text class=\"piece " << (square.faction == WHITE ? "white" : "black")
                    << "\" x=\"" << left + SQUARE / 2 << "\" y=\"" << top + SQUARE / 2 << "\">"
                    << symbol << "</text>";
            }
            svg << "</g>\n";
        }
    }
    for (int x = 1; x <= 8; ++x) {
        svg << "<text class=\"label\" x=\"" << MARGIN + (x - 1) * SQUARE + SQUARE / 2 << "\" y=\""
            << 8 * SQUARE + MARGIN / 2 << "\">" << static_cast<char>('a' + x - 1) << "</text>";
    }
    for (int y = 1; y <= 8; ++y) {
        svg << "<text class=\"label\" x=\"" << MARGIN / 2 << "\" y=\""
            << (8 - y) * SQUARE + SQUARE / 2 << "\">" << y << "</text>";
    }
    svg << "\n</svg>\n";
    return svg.str();
}

// The material balance after each turn as a line, with a point per turn to click.
std::string chartSvg(const std::vector<HtmlPage::Shown>& shown) {
    constexpr int WIDTH = 8 * SQUARE + MARGIN;
    constexpr int HEIGHT = 120;
    // Starting at 1 keeps yOf() from dividing by zero when the material is level in every
    // position.
    int extreme = 1;
    for (const HtmlPage::Shown& position : shown) {
        extreme = std::max(extreme, std::abs(position.balance));
    }
    // The first point lies 8 units from the left edge and the last one 8 from the right. With 5
    // positions, turn 1 is at 8 + 392 * 1 / 4 = 106. A lone position goes to the middle, since
    // size() - 1 would be a zero divisor.
    const auto xOf = [&](std::size_t turn) {
        return shown.size() <= 1 ? WIDTH / 2.0
                                 : 8.0 + (WIDTH - 16.0) * static_cast<double>(turn) /
                                             static_cast<double>(shown.size() - 1);
    };
    // Scales the largest imbalance to 8 units from the top or bottom edge. With an extreme of 9, a
    // balance of 9 gives 60 - 52 = 8, a balance of -9 gives 112, and 0 falls on the axis at 60.
    const auto yOf = [&](int balance) {
        return HEIGHT / 2.0 - (HEIGHT / 2.0 - 8.0) * balance / extreme;
    };
    std::ostringstream svg;
    // Fixed notation with one decimal affects the floating-point coordinates only; the integers
    // written to the same stream stay whole.
    svg.setf(std::ios::fixed);
    svg.precision(1);
    svg << "<svg id=\"chart\" viewBox=\"0 0 " << WIDTH << " " << HEIGHT
        << "\" role=\"group\" aria-label=\"Material balance, WHITE's minus BLACK's, after each "
           "turn; choose a point to go to its turn\">\n"
        << "<line class=\"axis\" x1=\"0\" y1=\"" << HEIGHT / 2 << "\" x2=\"" << WIDTH << "\" y2=\""
        << HEIGHT / 2 << "\"/>\n<polyline class=\"balance\" points=\"";
    for (std::size_t turn = 0; turn < shown.size(); ++turn) {
        svg << (turn == 0 ? "" : " ") << xOf(turn) << "," << yOf(shown[turn].balance);
    }
    svg << "\"/>\n";
    // The circles follow the line because SVG paints later elements on top. Their data-turn is the
    // index into `shown`, by which show() finds the point whose cx and cy it copies to the mark.
    for (std::size_t turn = 0; turn < shown.size(); ++turn) {
        svg << "<circle class=\"point\" data-turn=\"" << turn << "\" cx=\"" << xOf(turn)
            << "\" cy=\"" << yOf(shown[turn].balance) << "\" r=\"4\"><title>Turn " << turn << ": "
            << shown[turn].balance << "</title></circle>\n";
    }
    // Reading shown[0] relies on the constructor, which stores the start before any turn can be
    // added.
    svg << "<circle id=\"chart-mark\" cx=\"" << xOf(0) << "\" cy=\"" << yOf(shown[0].balance)
        << "\" r=\"7\"/>\n</svg>\n";
    return svg.str();
}

std::string sideWord(int side) {
    return side == WHITE ? "White" : "Black";
}

// The selector of .last rect has one element more than those of .light and .dark, so the colour of
// the last move wins whatever the order of the rules. The aria-current attribute that show() sets
// is also what highlights the current turn in the list.
const char* const STYLE = R"css(
body { font-family: system-ui, sans-serif; margin: 1.5em; color: #222; background: #fafafa; }
main { display: flex; flex-wrap: wrap; gap: 2em; align-items: flex-start; }
#board, #chart { width: 408px; max-width: 100%; display: block; }
#board .light { fill: #eeeed2; } #board .dark { fill: #769656; }
#board .last rect { fill: #f6f669; }
#board .piece { font-size: 38px; text-anchor: middle; dominant-baseline: central; }
#board .piece.white { fill: #fff; stroke: #000; stroke-width: 1.2px; }
#board .piece.black { fill: #000; }
#board .label { font-size: 13px; text-anchor: middle; dominant-baseline: central; fill: #444; }
#chart { background: #fff; border: 1px solid #ccc; margin-top: 1em; cursor: pointer; }
#chart .axis { stroke: #aaa; } #chart .balance { fill: none; stroke: #36c; stroke-width: 2; }
#chart .point { fill: #36c; } #chart-mark { fill: none; stroke: #c33; stroke-width: 3; }
#moves { max-height: 32em; overflow-y: auto; padding-left: 3em; margin: 0; }
#moves button { font: inherit; border: 0; background: none; padding: 0.1em 0.3em;
  cursor: pointer; text-align: left; }
#moves button[aria-current] { background: #36c; color: #fff; }
#moves .note { color: #a33; font-size: 90%; }
#fen { display: block; user-select: all; background: #fff; border: 1px solid #ccc;
  padding: 0.3em; margin-top: 0.5em; font-size: 90%; word-break: break-all; }
nav button { font: inherit; padding: 0.3em 0.8em; }
)css";

// Every control ends in show(), which clamps the turn and then updates board, FEN, captions, list,
// chart mark and address. It writes the address with replaceState, which fires no hashchange, so
// it does not come back through fromHash(). squares() expands a placement: in 4P3 the 4 moves the
// file from 1 to 5, the P lands on the e-file and the 3 skips the rest; a capital letter is a
// white piece. A click on the chart picks the point nearest in the horizontal direction, so it
// need not hit a circle.
const char* const SCRIPT = R"js(
(function () {
  "use strict";
  var game = JSON.parse(document.getElementById("game-data").textContent);
  var SQUARE = 48, MARGIN = 24, SVG = "http://www.w3.org/2000/svg";
  var KINDS = { p: "pawn", n: "knight", b: "bishop", r: "rook", q: "queen", k: "king" };
  var WHITE = { p: "\u2659", n: "\u2658", b: "\u2657", r: "\u2656", q: "\u2655", k: "\u2654" };
  var BLACK = { p: "\u265F", n: "\u265E", b: "\u265D", r: "\u265C", q: "\u265B", k: "\u265A" };
  var current = 0;
  function squares(placement) {
    var board = {}, rank = 8, file = 1;
    for (var i = 0; i < placement.length; i++) {
      var c = placement.charAt(i);
      if (c === "/") { rank--; file = 1; }
      else if (c >= "1" && c <= "8") { file += Number(c); }
      else { board[String.fromCharCode(96 + file) + rank] = c; file++; }
    }
    return board;
  }
  function draw(turn) {
    var shown = game.positions[turn], board = squares(shown.placement);
    for (var rank = 1; rank <= 8; rank++) {
      for (var file = 1; file <= 8; file++) {
        var name = String.fromCharCode(96 + file) + rank;
        var group = document.getElementById("square-" + name);
        var old = group.querySelector(".piece");
        if (old) { group.removeChild(old); }
        var piece = board[name];
        var label = name + ", empty";
        if (piece) {
          var white = piece === piece.toUpperCase(), kind = piece.toLowerCase();
          label = name + ", " + (white ? "white " : "black ") + KINDS[kind];
          var text = document.createElementNS(SVG, "text");
          text.setAttribute("class", "piece " + (white ? "white" : "black"));
          text.setAttribute("x", MARGIN + (file - 1) * SQUARE + SQUARE / 2);
          text.setAttribute("y", (8 - rank) * SQUARE + SQUARE / 2);
          text.textContent = (white ? WHITE : BLACK)[kind];
          group.appendChild(text);
        }
        group.setAttribute("aria-label", label);
        group.classList.toggle("last", name === shown.from || name === shown.to);
      }
    }
  }
  function show(turn) {
    turn = Math.max(0, Math.min(game.positions.length - 1, turn));
    current = turn;
    draw(turn);
    var shown = game.positions[turn];
    document.getElementById("fen").textContent = shown.fen;
    document.getElementById("to-move").textContent = shown.side + " to move";
    document.getElementById("turn-shown").textContent =
        turn === 0 ? "The start" : "After turn " + turn;
    var buttons = document.querySelectorAll("#moves button");
    for (var i = 0; i < buttons.length; i++) {
      if (Number(buttons[i].dataset.turn) === turn) {
        buttons[i].setAttribute("aria-current", "step");
        buttons[i].scrollIntoView({ block: "nearest" });
      } else {
        buttons[i].removeAttribute("aria-current");
      }
    }
    var point = document.querySelector('#chart .point[data-turn="' + turn + '"]');
    var mark = document.getElementById("chart-mark");
    mark.setAttribute("cx", point.getAttribute("cx"));
    mark.setAttribute("cy", point.getAttribute("cy"));
    if (location.hash !== "#turn-" + turn) {
      history.replaceState(null, "", "#turn-" + turn);
    }
  }
  function fromHash() {
    var match = /^#turn-(\d+)$/.exec(location.hash);
    show(match ? Number(match[1]) : 0);
  }
  document.getElementById("first").addEventListener("click", function () { show(0); });
  document.getElementById("back").addEventListener("click", function () { show(current - 1); });
  document.getElementById("forward").addEventListener("click", function () { show(current + 1); });
  document.getElementById("last").addEventListener("click", function () {
    show(game.positions.length - 1);
  });
  document.getElementById("moves").addEventListener("click", function (event) {
    var button = event.target.closest("button");
    if (button) { show(Number(button.dataset.turn)); }
  });
  document.getElementById("chart").addEventListener("click", function (event) {
    var points = document.querySelectorAll("#chart .point"), best = 0, distance = Infinity;
    for (var i = 0; i < points.length; i++) {
      var box = points[i].getBoundingClientRect();
      var d = Math.abs(box.left + box.width / 2 - event.clientX);
      if (d < distance) { distance = d; best = Number(points[i].dataset.turn); }
    }
    show(best);
  });
  document.addEventListener("keydown", function (event) {
    var moves = { ArrowRight: current + 1, ArrowLeft: current - 1, Home: 0,
                  End: game.positions.length - 1 };
    if (event.key in moves && !event.altKey && !event.ctrlKey && !event.metaKey) {
      event.preventDefault();
      show(moves[event.key]);
    }
  });
  window.addEventListener("hashchange", fromHash);
  document.getElementById("controls").hidden = false;
  fromHash();
})();
)js";

}  // namespace

// Stores the start as position 0, with no last move to mark. From here on `shown` is one longer
// than `entries`.
HtmlPage::HtmlPage(const std::string& name) : fileName(name) {
    const ReplayPosition start = startingPosition();
    shown.push_back(
        Shown{fenOf(start), placementOf(start.board), WHITE, "", "", balanceOf(start.board)});
}

// Has to be called in game order, once for each turn. A given-up turn also appends an entry and a
// position, which keeps the list, the chart and the JSON in step.
void HtmlPage::addTurn(const ReplayPosition& before, const RecordedTurn& turn, bool played,
                       const ReplayPosition& after) {
    Entry entry;
    entry.number = turn.moveIndex;
    entry.side = before.sideToMove;
    // The recorded squares are the fallback; sanOf() replaces them only in the last branch below,
    // for a move that standard notation can express.
    entry.notation = turn.coordinates;
    const bool onBoard = isOnBoard(turn.fromX, turn.fromY) && isOnBoard(turn.toX, turn.toY);
    if (!played) {
        entry.note = "gave up the turn";
    } else {
        const Square& piece = squareAt(before.board, turn.fromX, turn.fromY);
        const Square& target = squareAt(before.board, turn.toX, turn.toY);
        // The king is tested first, so a pawn that takes it on the last rank gets the king's note.
        // The target is read from `before`, where the captured piece still stands.
        if (target.value == KING) {
            entry.note = "takes the king";
        } else if (piece.value == PAWN && (turn.toY == 8 || turn.toY == 1)) {
            entry.note = "the pawn reaches the last rank and stays a pawn";
        } else {
            entry.notation = sanOf(before, turn.fromX, turn.fromY, turn.toX, turn.toY);
        }
    }
    entries.push_back(entry);
    Shown position{fenOf(after), placementOf(after.board), after.sideToMove, "",
                   "",           balanceOf(after.board)};
    // A given-up turn leaves both names empty, and since no square has an empty name the script
    // then marks none.
    if (played && onBoard) {
        position.from = squareName(turn.fromX, turn.fromY);
        position.to = squareName(turn.toX, turn.toY);
    }
    shown.push_back(position);
}

std::string HtmlPage::text(const ReplayPosition& final) const {
    std::string when;
    std::tm stamp{};
    // A name without a readable timestamp leaves `when` empty, which selects the wording without a
    // date further down. tm_year counts from 1900 and tm_mon from 0, so 124 and 0 print as
    // 2024-01.
    if (record_format::timestampOf(fileName, stamp)) {
        std::array<char, 64> text{};
        formatText(text, "%04d-%02d-%02d %02d:%02d:%02d", stamp.tm_year + 1900, stamp.tm_mon + 1,
                   stamp.tm_mday, stamp.tm_hour, stamp.tm_min, stamp.tm_sec);
        when = text.data();
    }
    const std::string toMove = sideWord(final.sideToMove);
    std::string ending = "The record ends after turn " + std::to_string(entries.size()) + ", " +
                         toMove + " to move.";
    // A side without a legal move has lost if it is in check, so its opponent is named as the
    // winner; otherwise the game is drawn. As long as a move is left, the sentence about the last
    // turn stands.
    if (legalMoves(final.board, final.sideToMove).empty()) {
        ending = isInCheck(final.board, final.sideToMove)
                     ? "The record ends in checkmate: " + sideWord(opponentOf(final.sideToMove)) +
                           " wins."
                     : "The record ends in stalemate.";
    }
    const std::string saved = when.empty() ? " (its name holds no date)" : ", saved " + when;
    std::ostringstream page;
    page << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
         << "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
         << "<title>Orvant game " << escaped(printableName(fileName)) << "</title>\n<style>"
         << STYLE << "</style>\n</head>\n<body>\n<header>\n<h1>Orvant game</h1>\n<p id=\"summary\">"
         << escaped(printableName(fileName) + saved) << "; " << entries.size()
         << (entries.size() == 1 ? " turn. " : " turns. ") << escaped(ending) << "</p>\n"
         << "</header>\n<main>\n<section aria-label=\"Position\">\n<p><span id=\"turn-shown\">"
         << "The start</span>: <span id=\"to-move\">White to move</span></p>\n"
         << boardSvg(startingPosition().board)
         << "<nav id=\"controls\" aria-label=\"Step through the game\" hidden>\n";
    // Each row holds the id to which the script attaches its handler, the label for screen readers
    // and the visible text. The nav around them starts hidden, as the buttons do nothing until the
    // script has run and shown it.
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
    // The script uses data-turn as an index into the positions, where 0 is the start, so the
    // entries' numbers have to count up from 1 without gaps.
    for (const Entry& entry : entries) {
        page << "<li value=\"" << entry.number << "\"><button type=\"button\" data-turn=\""
             << entry.number << "\">" << sideWord(entry.side) << " " << escaped(entry.notation)
             << "</button>";
        if (!entry.note.empty()) {
            page << " <span class=\"note\">" << escaped(entry.note) << "</span>";
        }
        page << "</li>\n";
    }
    // Browsers do not run a script element of type application/json. Entities are not decoded
    // inside it either, so its strings go through jsonString() and not through escaped().
    page << "</ol>\n</section>\n</main>\n<script type=\"application/json\" id=\"game-data\">"
         << "{\"positions\":[";
    for (std::size_t turn = 0; turn < shown.size(); ++turn) {
        const Shown& position = shown[turn];
        // The script reads these keys by name. The balance is left out because the mark takes its
        // place from the points already drawn.
        page << (turn == 0 ? "" : ",") << "\n{\"fen\":" << jsonString(position.fen)
             << ",\"placement\":" << jsonString(position.placement)
             << ",\"side\":" << jsonString(sideWord(position.sideToMove))
             << ",\"from\":" << jsonString(position.from) << ",\"to\":" << jsonString(position.to)
             << "}";
    }
    // Stands last in the body because it looks up the data and the page's elements as soon as it
    // runs.
    page << "]}</script>\n<script>" << SCRIPT << "</script>\n</body>\n</html>\n";
    return page.str();
}
