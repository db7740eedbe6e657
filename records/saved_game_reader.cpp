/*
 * Reads a saved-game file strictly: text is loaded up to a size limit, parsed with nothing the
 * game would not write dropped, and then refused at the first node, attribute or value that
 * differs. The main readSavedGame consumes the children of the root in one fixed order, optional
 * settings first and then the moves, handing each move to readTurn, while holdsExactly checks the
 * shape of an element. Settings read early decide what later elements may hold, so that order
 * matters. A failure fills one ReadFault and ends the reading, and turns completed before it stay
 * with the caller. The other overloads only repackage this result.
 */
#include "records/saved_game_reader.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string_view>
#include <vector>

#include "common/trimmed_text.h"
#include "records/record_format.h"
#include "records/start_position.h"
#include "records/text_file.h"
#include "rules/fen.h"
#include "rules/names.h"
#include "rules/pieces.h"

namespace {

// Line numbers of offsets met in increasing order, each found by counting the line ends
// since the last one, so that no table of every line is needed: a file of line ends costs
// what any other file of its size does.
class LineCounter {
  public:
    explicit LineCounter(const std::string& text) : text(text) {}

    // The line of a byte offset, counted from 1; 0 for an unknown offset. An offset before
    // the last one asked for is counted from the start.
    int lineOf(std::ptrdiff_t offset) {
        // The parser gives a negative offset when it cannot place a node, and 0 is how a fault
        // says its line is unknown.
        if (offset < 0) {
            return 0;
        }
        const std::size_t to = std::min(static_cast<std::size_t>(offset), text.size());
        // The count can only be carried forward, so going back starts again from the first line.
        if (to < at) {
            at = 0;
            line = 1;
        }
        line += static_cast<int>(std::count(text.begin() + static_cast<std::ptrdiff_t>(at),
                                            text.begin() + static_cast<std::ptrdiff_t>(to), '\n'));
        at = to;
        return line;
    }

  private:
    // Held by reference, so the text must outlive the counter and stay unchanged while it is used.
    const std::string& text;
    // `line` is the line of offset `at`, so the two must change together.
    std::size_t at = 0;
    int line = 1;
};

// NO_FACTION means that the name was not found, so UNKNOWN is let through by a test of its own.
bool isFactionName(const std::string& name) {
    return name == record_format::UNKNOWN || record_format::factionNamed(name) != NO_FACTION;
}

bool isPieceName(const std::string& name) {
    return name == record_format::UNKNOWN || record_format::pieceValueNamed(name) != EMPTY;
}

// A node the game does not write where it stands, as a message names it.
std::string nodeDescription(const pugi::xml_node& node) {
    // The default case is left for the declaration, the one other type that a child in a parsed
    // tree can have.
    switch (node.type()) {
        case pugi::node_element:
            return "an element " + quotedField(node.name());
        case pugi::node_pcdata:
            return "text " + quotedField(trimmed(node.value()));
        case pugi::node_comment:
            return "a comment";
        case pugi::node_pi:
            return "a processing instruction " + quotedField(node.name());
        case pugi::node_cdata:
            return "a CDATA section";
        case pugi::node_doctype:
            return "a document type declaration";
        default:
            return "an XML declaration";
    }
}

// What the game writes inside an element: nothing but the listed child elements, in this
// order, or (with no names) text alone; no attributes, comments or other nodes.
bool holdsExactly(const pugi::xml_node& element, const std::vector<const char*>& names,
                  std::string& what) {
    const std::string name = element.name();
    if (element.first_attribute()) {
        what = "the " + name + " element has an attribute, which the game never writes";
        return false;
    }
    // `expected` steps through the names as children match them. With {COORDINATES, INFO}, an
    // element that starts with INFO fails at its first child, and one that holds only COORDINATES
    // leaves the loop with `expected` on INFO and fails below.
    auto expected = names.begin();
    for (const pugi::xml_node& child : element.children()) {
        // With no names an element without children passes too, so an empty value must be refused
        // by whoever reads it.
        if (names.size() == 0) {
            if (child.type() != pugi::node_pcdata) {
                what = "the " + name + " element holds " + nodeDescription(child) +
                       " besides its text";
                return false;
            }
            continue;
        }
        // Indentation does not get here, because the parser drops text that is only white space by
        // default. Text that does arrive has something in it.
        if (child.type() == pugi::node_pcdata) {
            what = "the " + name + " element holds text " + quotedField(trimmed(child.value())) +
                   ", which the game never writes there";
            return false;
        }
        // The test for the end of the names comes before `*expected` is read, as a surplus child
        // finds no name left.
        if (child.type() != pugi::node_element || expected == names.end() ||
            std::string(child.name()) != *expected) {
            what = "the " + name + " element holds " + nodeDescription(child) +
                   " where the game writes " +
                   (expected == names.end() ? std::string("nothing more")
                                            : "its " + std::string(*expected) + " element");
            return false;
        }
        ++expected;
    }
    if (expected != names.end()) {
        what = "the " + name + " element has no " + *expected + " element";
        return false;
    }
    return true;
}

// Reads one move element into `turn`, of a game under the rules of chess (`chessRules`), on
// clocks or not (`clock`); on a fault says what is wrong.
bool readTurn(const pugi::xml_node& move, std::int32_t expectedIndex, bool chessRules, bool clock,
              RecordedTurn& turn, std::string& what) {
    using namespace record_format;
    if (move.type() != pugi::node_element || std::string(move.name()) != MOVE) {
        what = nodeDescription(move) + " where a move was expected";
        return false;
    }
    // The shape is checked before values are taken, so the lookups of INFO and COORDINATES below
    // find their elements.
    if (!holdsExactly(move, {COORDINATES, INFO}, what)) {
        return false;
    }
    const pugi::xml_node info = move.child(INFO);
    const pugi::xml_node coordinates = move.child(COORDINATES);
    const pugi::xml_node promotion = info.child(PROMOTION);
    // The promotion is looked up before the fields of info are checked, because it is expected
    // only when it is there. Under other rules it is left out of the list, so holdsExactly refuses
    // it as an element out of place.
    const bool promotes = chessRules && promotion;
    std::vector<const char*> fields = {MOVE_INDEX, FACTION, PIECE_TYPE};
    if (promotes) {
        fields.push_back(PROMOTION);
    }
    // The clock comes after the promotion when a turn has both; the order of these pushes is the
    // order required in the file.
    if (clock) {
        fields.push_back(CLOCK_LEFT);
    }
    if (!holdsExactly(info, fields, what) || !holdsExactly(coordinates, {}, what)) {
        return false;
    }
    // These three leaves are in every turn. The clock and the promotion get the same check further
    // down, where they are known to apply.
    for (const char* leaf : {MOVE_INDEX, FACTION, PIECE_TYPE}) {
        if (!holdsExactly(info.child(leaf), {}, what)) {
            return false;
        }
    }
    const std::string index = info.child(MOVE_INDEX).text().get();
    if (!readNumber(index, turn.moveIndex) || turn.moveIndex < 0) {
        what = "the move index " + quotedField(index) +
               " is not a whole number as the game writes one";
        return false;
    }
    // Indices must run 1, 2, 3 without gaps or repeats: a second move 2 is refused because 3 was
    // expected. An index of 0 passes the test above but can never match here.
    if (turn.moveIndex != expectedIndex) {
        what = "the move index " + std::to_string(turn.moveIndex) + " is out of sequence, " +
               std::to_string(expectedIndex) + " was expected";
        return false;
    }
    // The text is kept as written besides the four numbers read from it, since the replay shows
    // it.
    turn.coordinates = coordinates.text().get();
    if (!readCoordinates(turn.coordinates, turn.fromX, turn.fromY, turn.toX, turn.toY)) {
        what = "the coordinates " + quotedField(turn.coordinates) +
               " are not of the form (F,R)-(F,R) with F in A to H or x and R a whole number";
        return false;
    }
    turn.faction = info.child(FACTION).text().get();
    if (!isFactionName(turn.faction)) {
        what = "the faction " + quotedField(turn.faction) + " is not a side's name";
        return false;
    }
    turn.piece = info.child(PIECE_TYPE).text().get();
    if (!isPieceName(turn.piece)) {
        what = "the piece type " + quotedField(turn.piece) + " is not a piece's name";
        return false;
    }
    if (clock) {
        const pugi::xml_node left = info.child(CLOCK_LEFT);
        const std::string text = left.text().get();
        // Read as 32 bits and widened on storing, so a clock holds at most 2147483647 ms, a little
        // under 25 days. Without a clock the field keeps its -1.
        std::int32_t ms = 0;
        if (!holdsExactly(left, {}, what)) {
            return false;
        }
        if (!readNumber(text, ms) || ms < 0) {
            what = "the clock left " + quotedField(text) +
                   " is not a whole number of milliseconds as the game writes one";
            return false;
        }
        turn.clockLeftMs = ms;
    }
    if (promotes) {
        if (!holdsExactly(promotion, {}, what)) {
            return false;
        }
        turn.promotion = promotion.text().get();
        const std::int32_t kind = pieceValueNamed(turn.promotion);
        // Being a piece's name is not enough here: only these four kinds pass, so a king or a pawn
        // is refused.
        if (kind != QUEEN && kind != ROOK && kind != BISHOP && kind != KNIGHT) {
            what =
                "the promotion " + quotedField(turn.promotion) + " is not a piece a pawn becomes";
            return false;
        }
    }
    return true;
}

// The byte-order marks of UTF-8, UTF-32 and UTF-16, longest first: the parser would take any of
// them, and convert the text behind one, though the game writes plain UTF-8 without one.
constexpr std::string_view BYTE_ORDER_MARKS[] = {
    std::string_view("\xEF\xBB\xBF", 3), std::string_view("\xFF\xFE\0\0", 4),
    std::string_view("\0\0\xFE\xFF", 4), std::string_view("\xFF\xFE", 2),
    std::string_view("\xFE\xFF", 2)};

// compare() takes no more characters than the text has, so a text shorter than a mark is unequal
// to it and an empty text matches none. The marks carry explicit lengths because a zero byte would
// end a plain literal.
bool beginsWithByteOrderMark(const std::string& text) {
    return std::any_of(
        std::begin(BYTE_ORDER_MARKS), std::end(BYTE_ORDER_MARKS),
        [&text](std::string_view mark) { return text.compare(0, mark.size(), mark) == 0; });
}

// Finds the first CDATA section or reference (`&#69;`, `&amp;`) in the document: the game writes
// every character as itself, so either means the file was written by something else. The
// parser keeps references as they are written, so that they can be found in the text.
class UnwrittenMarkup : public pugi::xml_tree_walker {
  public:
    // `text` must be the very text the document was parsed from, as node offsets are used as
    // positions in it. Nothing is copied, so all three must outlive the walk.
    UnwrittenMarkup(const std::string& text, LineCounter& lines, ReadFault& fault)
        : text(text), lines(lines), fault(fault) {}

    bool found = false;

    // Returning false stops the walk, so `fault` describes the first such node in document order;
    // returning true goes on to the next one.
    bool for_each(pugi::xml_node& node) override {
        if (node.type() == pugi::node_cdata) {
            fault.line = lines.lineOf(node.offset_debug());
            fault.what = "holds a CDATA section, which the game never writes";
        } else if (node.type() == pugi::node_pcdata && std::strchr(node.value(), '&') != nullptr) {
            // An unknown offset is -1, which would turn into a huge position; the search then
            // starts at the beginning of the text instead.
            const std::ptrdiff_t start = std::max<std::ptrdiff_t>(node.offset_debug(), 0);
            const std::size_t at = text.find('&', static_cast<std::size_t>(start));
            // A reference runs to a ';' with no '<' or other '&' before it. In "&amp;" the ';' is
            // 4 past the '&', so 5 characters are quoted; in "a & b</" the search stops at '<' and
            // the '&' starts no reference.
            const std::size_t end = text.find_first_of(";<&", at + 1);
            fault.line = lines.lineOf(static_cast<std::ptrdiff_t>(at));
            // The test for npos must come first, since the next one indexes the text with `end`.
            if (end == std::string::npos || text[end] != ';' || end - at > MAX_REFERENCE) {
                fault.what = "is not well-formed XML: an '&' starts no reference";
            } else {
                fault.what = std::string("holds the ") +
                             (text[at + 1] == '#' ? "character" : "entity") + " reference " +
                             quotedField(text.substr(at, end + 1 - at)) +
                             ", which the game never writes";
            }
        } else {
            return true;
        }
        found = true;
        return false;
    }

  private:
    // Longer than any reference XML defines, so that a stray '&' is not quoted at length.
    static constexpr std::size_t MAX_REFERENCE = 12;
    const std::string& text;
    LineCounter& lines;
    ReadFault& fault;
};

}  // namespace

// The text is appended to, so it must be empty on entry for the size limit to be that of the file.
// With `cut` given, size is no reason to fail, and only opening or reading can.
bool readWholeFile(const std::string& path, std::string& text, ReadFault& fault, bool* cut) {
    int error = 0;
    errno = 0;
    std::FILE* file = openRegularFile(path, error);
    if (file == nullptr) {
        // A FIFO would never end.
        fault.what = error == EISDIR ? "cannot be read: it is a folder"
                                     : "cannot be read: " + (error == NOT_A_REGULAR_FILE
                                                                 ? "it is not a regular file"
                                                                 : errorText(error));
        return false;
    }
    // Room for the whole file at once, so that the text never holds twice what it needs.
    if (std::fseek(file, 0, SEEK_END) == 0) {
        const long size = std::ftell(file);
        if (size > 0) {
            text.reserve(std::min(static_cast<std::size_t>(size), MAX_SAVED_GAME_BYTES + 1));
        }
        std::rewind(file);
    }
    char block[65536];
    // Cleared so that a value found after the loop comes from reading; a stream error that sets
    // none is reported as EIO.
    errno = 0;
    // The limit is tested before each read, so at most one block is read past it. After 1024 full
    // blocks the text is exactly 64 MiB, which is still allowed, and one more read tells whether
    // the file goes on.
    for (std::size_t got; text.size() <= MAX_SAVED_GAME_BYTES &&
                          (got = std::fread(block, 1, sizeof block, file)) > 0;) {
        text.append(block, got);
    }
    // Both are taken before fclose, which ends the stream and may change errno.
    const bool readFault = std::ferror(file) != 0;
    const int readError = errno != 0 ? errno : EIO;
    std::fclose(file);
    if (readFault) {
        fault.what = "cannot be read: " + errorText(readError);
        return false;
    }
    if (cut != nullptr) {
        *cut = text.size() > MAX_SAVED_GAME_BYTES;
        text.resize(std::min(text.size(), MAX_SAVED_GAME_BYTES));
        return true;
    }
    // The text can be up to a block too long here, and it is left so, because the caller gets
    // false.
    if (text.size() > MAX_SAVED_GAME_BYTES) {
        fault.what = "is larger than " + std::to_string(MAX_SAVED_GAME_BYTES >> 20) +
                     " MB, which no saved game is";
        return false;
    }
    return true;
}

// A move name is preferred to an index, and an index or line of 0 is left out, so a fault of the
// whole file reads as just the path, a colon and what is wrong.
std::string faultText(const std::string& path, const ReadFault& fault) {
    std::string text = path + ":";
    if (!fault.moveName.empty()) {
        text += " move " + fault.moveName;
    } else if (fault.moveIndex > 0) {
        text += " move " + std::to_string(fault.moveIndex);
    }
    if (fault.line > 0) {
        text += " (line " + std::to_string(fault.line) + ")";
    }
    return text + " " + fault.what;
}

bool readSavedGame(const std::string& path, std::vector<RecordedTurn>& turns, ReadFault& fault) {
    std::int32_t humanSide = WHITE;
    return readSavedGame(path, turns, humanSide, fault);
}

bool readSavedGame(const std::string& path, std::vector<RecordedTurn>& turns,
                   std::int32_t& humanSide, ReadFault& fault) {
    GameSetting setting;
    const bool whole = readSavedGame(path, turns, setting, fault);
    // Set on failure too, from whatever was read until then: WHITE unless the element that names
    // BLACK had been accepted.
    humanSide = setting.humanSide;
    return whole;
}

bool readSavedGame(const std::string& path, std::vector<RecordedTurn>& turns, GameSetting& setting,
                   ReadFault& fault) {
    // Only the setting is reset. Turns are added to what `turns` holds and `fault` is filled in
    // field by field in places, so callers pass both empty.
    setting = GameSetting{};
    std::string text;
    if (!readWholeFile(path, text, fault)) {
        return false;
    }
    LineCounter lines(text);
    // Checked on the raw bytes before parsing, because the parser leaves no trace of a mark in its
    // tree.
    if (beginsWithByteOrderMark(text)) {
        fault.line = 1;
        fault.what = "begins with a byte-order mark, which the game never writes";
        return false;
    }
    // Comments, declarations and the like are kept, and references left as written, so that
    // they can be refused.
    pugi::xml_document document;
    // Naming the encoding keeps the parser from guessing one and converting the text, so its
    // offsets remain byte offsets into `text`. It works on a copy, which leaves `text` as it was
    // for the line counts and searches below.
    const pugi::xml_parse_result parsed =
        document.load_buffer(text.data(), text.size(),
                             (pugi::parse_default & ~pugi::parse_escapes) | pugi::parse_comments |
                                 pugi::parse_pi | pugi::parse_declaration | pugi::parse_doctype,
                             pugi::encoding_utf8);
    // Kept apart from the faults below because it says nothing about the file, and so has no line.
    if (parsed.status == pugi::status_out_of_memory) {
        fault.what = "cannot be read: there is not enough memory for it";
        return false;
    }
    if (!parsed) {
        fault.line = lines.lineOf(parsed.offset);
        fault.what = std::string("is not well-formed XML: ") + parsed.description();
        return false;
    }
    UnwrittenMarkup unwritten(text, lines, fault);
    // Done before any value is looked at, so that a reference is reported as one and not as a
    // wrong name or number in the element that holds it.
    document.traverse(unwritten);
    if (unwritten.found) {
        return false;
    }
    // A declaration or comment ahead of the root is kept by the parse options, so it becomes the
    // first child and is refused here.
    const pugi::xml_node root = document.first_child();
    if (root.type() != pugi::node_element || std::string(root.name()) != record_format::MOVESET) {
        fault.line = lines.lineOf(root.offset_debug());
        fault.what = "has no moveset element where it begins, but " + nodeDescription(root);
        return false;
    }
    // The parser skips plain text after the root without making a node of it, so the raw text must
    // also end with the closing tag, blanks aside. For a tag of 10 characters ending at offset 99,
    // the comparison starts at 90; the size test before it keeps that subtraction from wrapping.
    const std::size_t end = text.find_last_not_of(" \t\r\n");
    const std::string closing = std::string("</") + record_format::MOVESET + ">";
    if (root.next_sibling() || end == std::string::npos || end + 1 < closing.size() ||
        text.compare(end + 1 - closing.size(), closing.size(), closing) != 0) {
        if (root.next_sibling()) {
            fault.line = lines.lineOf(root.next_sibling().offset_debug());
        }
        fault.what = "holds more after its moveset element, which the game never writes";
        return false;
    }
    // The root is checked by hand, as the number of its children varies and holdsExactly needs a
    // fixed list.
    if (root.first_attribute()) {
        fault.what = "the moveset element has an attribute, which the game never writes";
        return false;
    }
    // `first` moves past each optional element that is accepted. One that is repeated or out of
    // order is not taken by the later tests, stays in `first` and is refused as a move by
    // readTurn. With no children at all it is a null node, which fails every type test.
    pugi::xml_node first = root.first_child();
    if (first.type() == pugi::node_element && std::string(first.name()) == record_format::RULES) {
        const std::string rules = first.text().get();
        if (!holdsExactly(first, {}, fault.what)) {
            fault.line = lines.lineOf(first.offset_debug());
            return false;
        }
        if (rules != record_format::CHESS_RULES_TEXT) {
            fault.line = lines.lineOf(first.offset_debug());
            fault.what = "the rules " + quotedField(rules) + " are not " +
                         record_format::CHESS_RULES_TEXT + ", the only rules the game names there";
            return false;
        }
        // Set before the start position and the draws are read, since both are judged by these
        // rules.
        setting.rules = RuleSet::CHESS;
        first = first.next_sibling();
    }
    if (first.type() == pugi::node_element &&
        std::string(first.name()) == record_format::HUMAN_SIDE) {
        const std::string side = first.text().get();
        if (!holdsExactly(first, {}, fault.what)) {
            fault.line = lines.lineOf(first.offset_debug());
            return false;
        }
        // WHITE is said by leaving the element out, so writing it is refused like any other name.
        if (side != sideName(BLACK)) {
            fault.line = lines.lineOf(first.offset_debug());
            fault.what = "the human side " + quotedField(side) +
                         " is not BLACK, the only side the game names there";
            return false;
        }
        setting.humanSide = BLACK;
        first = first.next_sibling();
    }
    if (first.type() == pugi::node_element &&
        std::string(first.name()) == record_format::START_POSITION) {
        const std::string fen = first.text().get();
        // The record is examined only once the element is known to hold plain text. Either check
        // puts its own reason into `fault.what`.
        if (!holdsExactly(first, {}, fault.what) ||
            !isWrittenStartPosition(setting.rules, fen, fault.what)) {
            fault.line = lines.lineOf(first.offset_debug());
            return false;
        }
        setting.startFen = fen;
        first = first.next_sibling();
    }
    if (first.type() == pugi::node_element && std::string(first.name()) == record_format::CLOCK) {
        const std::string control = first.text().get();
        // Set ahead for both failures below and cleared again once the clock is accepted, so that
        // a whole game returns without a line.
        fault.line = lines.lineOf(first.offset_debug());
        if (!holdsExactly(first, {}, fault.what)) {
            return false;
        }
        const std::string wrong = readTimeControl(control, setting.clock);
        // The control is written back and compared, so a text that can be read but that the game
        // would spell differently is refused.
        if (!wrong.empty() || timeControlText(setting.clock) != control) {
            fault.what = "the clock " + quotedField(control) +
                         " is not a time control as the game writes one, such as 5+3";
            // The control may have been filled in before the comparison failed, and callers can
            // see the setting after a fault, so the clock is put back to off.
            setting.clock = TimeControl{};
            return false;
        }
        fault.line = 0;
        first = first.next_sibling();
    }
    // Kept for its line: whether the turn exists can only be told after the moves are counted.
    pugi::xml_node drawsFrom;
    if (first.type() == pugi::node_element &&
        std::string(first.name()) == record_format::DRAWS_FROM) {
        drawsFrom = first;
        const std::string turn = first.text().get();
        if (!holdsExactly(first, {}, fault.what)) {
            fault.line = lines.lineOf(first.offset_debug());
            return false;
        }
        // 0 already stands for draws declared from the start, so the file may name only turn 1 or
        // later.
        if (setting.rules != RuleSet::CHESS ||
            !record_format::readNumber(turn, setting.drawsFrom) || setting.drawsFrom < 1) {
            fault.line = lines.lineOf(first.offset_debug());
            fault.what = "the turn draws are declared from, " + quotedField(turn) +
                         ", is not a turn number as the game writes one in a game of chess";
            return false;
        }
        first = first.next_sibling();
    }
    std::int32_t expectedIndex = 1;
    // Offsets rise from one move to the next, so the line counter goes over the text once for the
    // whole loop. A game without moves skips it and is whole.
    for (pugi::xml_node move = first; move; move = move.next_sibling()) {
        RecordedTurn turn;
        turn.line = lines.lineOf(move.offset_debug());
        std::string what;
        // The side whose time was up closes a game on clocks, after its last move.
        if (setting.clock.on() && !move.next_sibling() && move.type() == pugi::node_element &&
            std::string(move.name()) == record_format::TIME_UP) {
            const std::string side = move.text().get();
            if (!holdsExactly(move, {}, what)) {
                fault = ReadFault{expectedIndex, turn.line, what};
                return false;
            }
            setting.timeUp = record_format::factionNamed(side);
            if (setting.timeUp == NO_FACTION) {
                fault = ReadFault{expectedIndex, turn.line,
                                  "the time up " + quotedField(side) + " is not a side's name"};
                return false;
            }
            setting.timeUpLine = turn.line;
            return true;
        }
        if (!readTurn(move, expectedIndex, setting.rules == RuleSet::CHESS, setting.clock.on(),
                      turn, what)) {
            // The index is the one expected here, not the one the file claims. It is at least 1,
            // which is how isSavedGame tells a game damaged among its moves from a file refused
            // before them.
            fault = ReadFault{expectedIndex, turn.line, what};
            return false;
        }
        // Added only when complete, so a turn that failed halfway never reaches the caller.
        turns.push_back(turn);
        ++expectedIndex;
    }
    // The game goes on from the turn before its first own turn, so it is one it recorded.
    if (setting.drawsFrom > expectedIndex) {
        fault = ReadFault{0, lines.lineOf(drawsFrom.offset_debug()),
                          "the turn draws are declared from, " + std::to_string(setting.drawsFrom) +
                              ", comes after the game's " + std::to_string(expectedIndex - 1) +
                              " turns and the one to come"};
        return false;
    }
    return true;
}

// Starts from an empty game, as the reader needs, and keeps the turns and setting read before a
// fault beside it.
ReadGame readSavedGame(const std::string& path) {
    ReadGame game;
    game.whole = readSavedGame(path, game.turns, game.setting, game.fault);
    return game;
}
