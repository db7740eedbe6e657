#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "tests/chess_ended_games.h"
#include "tests/golden_files.h"
#include "tests/run_program.h"
#include "tests/saved_games.h"

// Files that are not saved games the game could have written, each with the message that
// names its fault, for every program that reads saved games.
struct MalformedSavedGame {
    const char* shows;
    std::string text;
    std::string message;
    // Whether the fault lies at a move, so that what came before it may be shown; a file that
    // is no saved game at all shows nothing.
    bool partWay;
};

// The reviewed game of one move and its answer as a game on the clock 5+3 would save it, each
// turn with its time left, ending with `timeUp` (such as "    <timeup>WHITE</timeup>\n").
inline std::string savedGameOnClocks(const std::string& timeUp = "") {
    std::string text = readFile(GOLDEN / "x_after_one_move.xml");
    text.insert(text.find('\n') + 1, "    <clock>5+3</clock>\n");
    const std::string infoEnd = "        </info>\n";
    const char* const left[] = {"297000", "298500"};
    std::size_t at = 0;
    for (const char* ms : left) {
        at = text.find(infoEnd, at);
        const std::string line = std::string("            <clockleft>") + ms + "</clockleft>\n";
        text.insert(at, line);
        at += line.size() + infoEnd.size();
    }
    return text.insert(text.rfind("</moveset>"), timeUp);
}

inline std::vector<MalformedSavedGame> malformedSavedGames() {
    const std::string good = readFile(GOLDEN / "x_after_one_move.xml");
    const auto withFirstMove = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        return text.replace(text.find(from), from.size(), to);
    };
    const std::string second = "<moveindex>2</moveindex>";
    const std::string chess = chessSavedGameOfMoves(CHESS_PROMOTION_MOVES);
    const auto withChess = [&](const std::string& from, const std::string& to) {
        std::string text = chess;
        return text.replace(text.find(from), from.size(), to);
    };
    const std::string promotion = "            <promotion>QUEEN</promotion>\n";
    // The start position's element, as the game writes it after the rules and the side.
    const auto start = [](const std::string& fen) {
        return "    <startposition>" + fen + "</startposition>\n";
    };
    const auto withStart = [&](const std::string& fen) {
        return withFirstMove("<moveset>\n", "<moveset>\n" + start(fen));
    };
    const std::string rulesLine = "<rules>standard</rules>\n";
    const auto withChessStart = [&](const std::string& fen) {
        return withChess(rulesLine, rulesLine + start(fen));
    };
    // The turn draws are declared from, as a game gone on from a PGN game played past one
    // writes it after the start position.
    const auto drawsFrom = [](const std::string& turn) {
        return "    <drawsfrom>" + turn + "</drawsfrom>\n";
    };
    const auto withChessDrawsFrom = [&](const std::string& turn) {
        return withChess(rulesLine, rulesLine + drawsFrom(turn));
    };
    const std::string notATurn = "is not a turn number as the game writes one in a game of chess";
    const std::string initial = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR";
    const std::string notAStart = "the start position is not one a game starts from: ";
    std::string utf16;  // little-endian, as another program might write the game
    for (const char byte : good) {
        utf16 += std::string{byte, '\0'};
    }
    std::vector<MalformedSavedGame> cases = {
        {"rules the game never names",
         withFirstMove("<moveset>\n", "<moveset>\n    <rules>fide</rules>\n"),
         "(line 2) the rules 'fide' are not standard", false},
        {"rules after the human side",
         withFirstMove(
             "<moveset>\n",
             "<moveset>\n    <humanside>BLACK</humanside>\n    <rules>standard</rules>\n"),
         "move 1 (line 3) an element 'rules' where a move was expected", true},
        {"a promotion in a default game",
         withFirstMove("        </info>", promotion + "        </info>"),
         "the info element holds an element 'promotion' where the game writes nothing more", true},
        {"a promotion to a king", withChess("<promotion>QUEEN", "<promotion>KING"),
         "move 9 (line 67) the promotion 'KING' is not a piece a pawn becomes", true},
        {"a move the rules of chess refuse", withChess("(A,7)-(A,6)", "(A,7)-(A,4)"),
         "move 4 (line 27) turn 4 (A,7)-(A,4) is not a legal move under the rules of chess", true},
        {"a promotion that names no piece", withChess(promotion, ""),
         "move 9 (line 67) turn 9 (B,7)-(A,8) promotes a pawn, but the turn names no piece", true},
        {"a promotion on a move that makes none",
         withChess("<piecetype>PAWN</piecetype>\n", "<piecetype>PAWN</piecetype>\n" + promotion),
         "move 1 (line 3) turn 1 (A,2)-(A,4) names a promotion, but it is no pawn's move", true},
        {"a promoted piece other than the one named",
         withChess("<piecetype>QUEEN", "<piecetype>ROOK"),
         "move 9 (line 67) turn 9 records a WHITE ROOK on a8, but after replaying turn 9 a8 holds "
         "a WHITE QUEEN",
         true},
        {"an empty file", "", "is not well-formed XML: No document element found", false},
        {"a truncated file", good.substr(0, good.size() / 2), "(line 9) is not well-formed XML",
         false},
        {"binary garbage", std::string("\x89PNG\r\n\x1a\n\0\0\x01\xff", 12),
         "is not well-formed XML", false},
        {"another document", "<game/>\n", "has no moveset element", false},
        {"a move without coordinates", withFirstMove("<coordinates>(E,2)-(E,4)</coordinates>", ""),
         "move 1 (line 2) the move element holds an element 'info' where the game writes its "
         "coordinates element",
         true},
        {"a non-numeric move index",
         withFirstMove("<moveindex>1</moveindex>", "<moveindex>one</moveindex>"),
         "move 1 (line 2) the move index 'one' is not a whole number", true},
        {"a move index out of sequence", withFirstMove(second, "<moveindex>3</moveindex>"),
         "move 2 (line 10) the move index 3 is out of sequence, 2 was expected", true},
        {"a file letter the game never writes", withFirstMove("(E,2)-(E,4)", "(e,2)-(e,4)"),
         "the coordinates '(e,2)-(e,4)' are not of the form", true},
        {"a square without its rank", withFirstMove("(E,2)-(E,4)", "(E,2)-(E)"),
         "are not of the form", true},
        {"a rank far out of range", withFirstMove("(E,2)-(E,4)", "(E,2)-(E,99999999999)"),
         "are not of the form", true},
        {"a side the game never names", withFirstMove("WHITE", "PURPLE"),
         "the faction 'PURPLE' is not a side's name", true},
        {"a piece that is not the one replayed", withFirstMove("PAWN", "KNIGHT"),
         "move 1 (line 2) turn 1 records a WHITE KNIGHT on e4, but after replaying turn 1 e4 "
         "holds a WHITE PAWN",
         true},
        {"a side that is not the one replayed",
         good.substr(0, good.rfind("BLACK")) + "WHITE" + good.substr(good.rfind("BLACK") + 5),
         "move 2 (line 10) turn 2 records a WHITE PAWN on a5, but after replaying turn 2 a5 "
         "holds a BLACK PAWN",
         true},
        {"a refused move that records a piece", withFirstMove("(E,2)-(E,4)", "(E,2)-(E,5)"),
         "turn 1 records a WHITE PAWN on e5, but the rules refuse that move, so turn 1 was given "
         "up, and e5 is empty",
         true},
        {"junk after the root element", good + "junk\n", "holds more after its moveset element",
         false},
        {"a second moveset", good + "<moveset>\n</moveset>\n",
         "holds more after its moveset element", false},
        {"a comment after the game", good + "<!-- well played -->\n",
         "(line 19) holds more after its moveset element", false},
        {"the game twice", good + good, "holds more after its moveset element", false},
        {"a comment the game never writes", "<!-- a game -->\n" + good,
         "(line 1) has no moveset element where it begins, but a comment", false},
        {"an XML declaration", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + good,
         "(line 1) has no moveset element where it begins, but an XML declaration", false},
        {"a document type declaration", "<!DOCTYPE moveset>\n" + good,
         "(line 1) has no moveset element where it begins, but a document type declaration", false},
        {"a comment before a move",
         withFirstMove("<moveset>\n", "<moveset>\n    <!-- the opening -->\n"),
         "move 1 (line 2) a comment where a move was expected", true},
        {"a comment inside a move",
         withFirstMove("        <info>", "        <!-- who moved -->\n        <info>"),
         "move 1 (line 2) the move element holds a comment where the game writes its info element",
         true},
        {"a comment beside a field's text",
         withFirstMove("(E,2)-(E,4)</coordinates>", "(E,2)-(E,4)<!-- e4 --></coordinates>"),
         "move 1 (line 2) the coordinates element holds a comment besides its text", true},
        {"a processing instruction between moves",
         withFirstMove("    </move>\n", "    </move>\n    <?note well played?>\n"),
         "move 2 (line 10) a processing instruction 'note' where a move was expected", true},
        {"a byte-order mark", "\xEF\xBB\xBF" + good,
         "(line 1) begins with a byte-order mark, which the game never writes", false},
        {"UTF-16 behind its byte-order mark", "\xFF\xFE" + utf16,
         "(line 1) begins with a byte-order mark, which the game never writes", false},
        {"UTF-16 without a byte-order mark", utf16, "(line 1) is not well-formed XML", false},
        {"a character reference", withFirstMove("(E,2)-(E,4)", "(&#69;,2)-(E,4)"),
         "(line 3) holds the character reference '&#69;', which the game never writes", false},
        {"an entity reference", withFirstMove("<piecetype>PAWN", "<piecetype>&apos;PAWN"),
         "(line 7) holds the entity reference '&apos;', which the game never writes", false},
        {"a CDATA section", withFirstMove("(E,2)-(E,4)", "<![CDATA[(E,2)-(E,4)]]>"),
         "(line 3) holds a CDATA section, which the game never writes", false},
        {"an ampersand alone", withFirstMove("(E,2)-(E,4)", "(E & 2)-(E,4)"),
         "(line 3) is not well-formed XML: an '&' starts no reference", false},
        {"text inside the moveset", withFirstMove("<moveset>\n", "<moveset>\nmoves:\n"),
         "move 1 (line 1) text 'moves:' where a move was expected", true},
        {"text inside a move", withFirstMove("        <info>", "        and\n        <info>"),
         "move 1 (line 2) the move element holds text 'and'", true},
        {"an element the game never writes",
         withFirstMove("        </info>", "            <note>well played</note>\n        </info>"),
         "the info element holds an element 'note' where the game writes nothing more", true},
        {"an attribute", withFirstMove("<move>", "<move number=\"1\">"),
         "the move element has an attribute", true},
        {"a move index with a leading zero",
         withFirstMove("<moveindex>1</moveindex>", "<moveindex>01</moveindex>"),
         "the move index '01' is not a whole number as the game writes one", true},
        {"a rank with a leading zero", withFirstMove("(E,2)-(E,4)", "(E,02)-(E,4)"),
         "are not of the form", true},
        {"a human side the game never names",
         withFirstMove("<moveset>\n", "<moveset>\n    <humanside>WHITE</humanside>\n"),
         "(line 2) the human side 'WHITE' is not BLACK", false},
        {"a human side with an attribute",
         withFirstMove("<moveset>\n", "<moveset>\n    <humanside by=\"me\">BLACK</humanside>\n"),
         "the humanside element has an attribute", false},
        {"a human side after a move",
         withFirstMove("    </move>\n", "    </move>\n    <humanside>BLACK</humanside>\n"),
         "move 2 (line 10) an element 'humanside' where a move was expected", true},
        {"a start position with two WHITE kings",
         withStart("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBKKBNR w - - 0 1"),
         "(line 2) " + notAStart + "WHITE has 2 kings, not one", false},
        {"a start position of seven ranks", withStart("rnbqkbnr/pppppppp/8/8/8/8/8 w - - 0 1"),
         "(line 2) " + notAStart + "piece placement has fewer than 8 ranks", false},
        {"a start position whose side not to move is in check",
         withStart("4k3/8/8/8/8/8/8/4K2r b - - 0 1"),
         "(line 2) " + notAStart + "WHITE is in check but not to move", false},
        {"a start position with castling rights under the default rules",
         withStart(initial + " w KQkq - 0 1"),
         "(line 2) the start position '" + initial.substr(0, 40) +
             "'... is not written as the game writes one",
         false},
        {"a start position with an attribute",
         withFirstMove("<moveset>\n", "<moveset>\n    <startposition from=\"me\">" + initial +
                                          " w - - 0 1</startposition>\n"),
         "(line 2) the startposition element has an attribute", false},
        {"a start position after a move",
         withFirstMove("    </move>\n", "    </move>\n" + start(initial + " w - - 0 1")),
         "move 2 (line 10) an element 'startposition' where a move was expected", true},
        {"a start position before the human side",
         withFirstMove("<moveset>\n", "<moveset>\n" + start(initial + " w - - 0 1") +
                                          "    <humanside>BLACK</humanside>\n"),
         "move 1 (line 3) an element 'humanside' where a move was expected", true},
        {"a default game's first turn for the side not to move there",
         withStart("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b - - 0 1"),
         "move 1 (line 3) turn 1 records a WHITE PAWN on e4, but the rules refuse that move, so "
         "turn 1 was given up, and e4 is empty",
         true},
        {"a start position with an en passant square no double step passed over",
         withChessStart(initial + " w KQkq e6 0 1"),
         "(line 3) " + notAStart +
             "en passant square e6 was not passed over by a double step of BLACK's pawn",
         false},
        {"a start position with a castling right whose rook is gone",
         withChessStart("rnbqkbn1/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"),
         "(line 3) " + notAStart + "castling right k needs its king on e8 and its rook on h8",
         false},
        {"a start position whose half-move clock is no number",
         withChessStart(initial + " w KQkq - x 1"),
         "(line 3) " + notAStart + "half-move clock 'x' is not a number from 0 to 100000", false},
        {"a chess game's first turn for the side not to move there",
         withChessStart("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1"),
         "move 1 (line 4) turn 1 (A,2)-(A,4) is not a legal move under the rules of chess", true},
        {"a clock the game never writes",
         withFirstMove("<moveset>\n", "<moveset>\n    <clock>5:00+3</clock>\n"),
         "(line 2) the clock '5:00+3' is not a time control as the game writes one, such as 5+3",
         false},
        {"a clock written with needless digits",
         withFirstMove("<moveset>\n", "<moveset>\n    <clock>5.0+3</clock>\n"),
         "(line 2) the clock '5.0+3' is not a time control as the game writes one", false},
        {"a clock before the human side",
         withFirstMove("<moveset>\n",
                       "<moveset>\n    <clock>5+3</clock>\n    <humanside>BLACK</humanside>\n"),
         "move 1 (line 3) an element 'humanside' where a move was expected", true},
        {"a turn of a game on clocks without its time left",
         [&] {
             std::string text = savedGameOnClocks();
             const std::string line = "            <clockleft>297000</clockleft>\n";
             return text.erase(text.find(line), line.size());
         }(),
         "move 1 (line 3) the info element has no clockleft element", true},
        {"a time left in a game without clocks",
         withFirstMove("        </info>",
                       "            <clockleft>297000</clockleft>\n        </info>"),
         "move 1 (line 2) the info element holds an element 'clockleft' where the game writes "
         "nothing more",
         true},
        {"a time left that is no number of milliseconds",
         [&] {
             std::string text = savedGameOnClocks();
             return text.replace(text.find("298500"), 6, "-5");
         }(),
         "move 2 (line 12) the clock left '-5' is not a whole number of milliseconds", true},
        {"a time up in a game without clocks",
         withFirstMove("</moveset>", "    <timeup>WHITE</timeup>\n</moveset>"),
         "move 3 (line 18) an element 'timeup' where a move was expected", true},
        {"a time up that names no side", savedGameOnClocks("    <timeup>GREEN</timeup>\n"),
         "move 3 (line 21) the time up 'GREEN' is not a side's name", true},
        {"a time up before the last move",
         [&] {
             std::string text = savedGameOnClocks();
             return text.insert(text.find("    </move>\n") + 12, "    <timeup>WHITE</timeup>\n");
         }(),
         "move 2 (line 12) an element 'timeup' where a move was expected", true},
        {"a time up of the side not to move", savedGameOnClocks("    <timeup>BLACK</timeup>\n"),
         "move 3 (line 21) the time up is BLACK's, but WHITE was to move", true},
        {"draws declared from a turn under the default rules",
         withFirstMove("<moveset>\n", "<moveset>\n" + drawsFrom("2")),
         "(line 2) the turn draws are declared from, '2', " + notATurn, false},
        {"draws declared from a turn with a leading zero", withChessDrawsFrom("02"),
         "(line 3) the turn draws are declared from, '02', " + notATurn, false},
        {"draws declared from turn 0", withChessDrawsFrom("0"),
         "(line 3) the turn draws are declared from, '0', " + notATurn, false},
        {"draws declared from no number", withChessDrawsFrom("ten"),
         "(line 3) the turn draws are declared from, 'ten', " + notATurn, false},
        {"draws declared from a turn, with an attribute",
         withChess(rulesLine, rulesLine + "    <drawsfrom by=\"me\">2</drawsfrom>\n"),
         "(line 3) the drawsfrom element has an attribute", false},
        {"draws declared from a turn after the game's last and the one to come",
         withChessDrawsFrom("11"),
         "(line 3) the turn draws are declared from, 11, comes after the game's 9 turns and the "
         "one to come",
         false},
        {"draws declared from a turn, before the start position",
         withChess(rulesLine, rulesLine + drawsFrom("2") + start(initial + " w KQkq - 0 1")),
         "move 1 (line 4) an element 'startposition' where a move was expected", true},
        {"draws declared from a turn, after a move",
         withChess("    </move>\n", "    </move>\n" + drawsFrom("2")),
         "move 2 (line 11) an element 'drawsfrom' where a move was expected", true},
        {"ten megabytes in one element", withFirstMove("(E,2)-(E,4)", std::string(10000000, 'E')),
         "are not of the form", true},
    };
    // Where draws are declared from a later turn, the positions are counted from the one it
    // starts from: the initial position comes a third time after turn 8, and again after 16.
    {
        const std::vector<std::string> dance = {"g1f3", "g8f6", "f3g1", "f6g8"};
        std::vector<std::string> moves;
        for (int i = 0; i < 4; ++i) {
            moves.insert(moves.end(), dance.begin(), dance.end());
        }
        moves.push_back("e2e4");
        std::string text = chessSavedGameOfMoves(moves);
        text.replace(text.find(rulesLine), rulesLine.size(), rulesLine + drawsFrom("9"));
        const std::size_t move = text.rfind("<move>", text.find("<moveindex>17<"));
        const std::string line =
            std::to_string(std::count(text.begin(), text.begin() + move, '\n') + 1);
        cases.push_back(
            {"a turn after a threefold repetition counted from the turn draws are "
             "declared from",
             text,
             "move 17 (line " + line + ") turn 17 " + recordedCoordinates("e2e4") +
                 " comes after the game ended: draw by threefold repetition",
             true});
    }
    // The game declares a draw by rule after the move that makes it and writes no turn after it.
    for (const EndedChessGame& ended : endedChessGames()) {
        if (std::string(ended.ending).find("draw by") != 0 ||
            std::string(ended.ending) == "draw by stalemate") {
            continue;
        }
        const std::vector<std::string> moves = withMoveAfterTheEnd(ended.moves);
        const std::string text = chessSavedGameOfMoves(moves);
        const std::string number = std::to_string(moves.size());
        const std::size_t move = text.rfind("<move>", text.find("<moveindex>" + number + "<"));
        const std::string line =
            std::to_string(std::count(text.begin(), text.begin() + move, '\n') + 1);
        cases.push_back({ended.shows, text,
                         "move " + number + " (line " + line + ") turn " + number + " " +
                             recordedCoordinates(moves.back()) +
                             " comes after the game ended: " + ended.ending,
                         true});
    }
    return cases;
}
