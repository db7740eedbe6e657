// libFuzzer target: the PGN reader on arbitrary bytes. A refused text must say where and why
// in a short line and keep exactly the turns before its fault; a game it takes must replay
// whole under the rules of chess, and its moves written again in SAN (after SetUp and FEN tags
// for a game from a set-up position) must read back to the same start, the same turns, the
// same ending and the same draw passed.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "records/pgn_reader.h"
#include "records/replay.h"
#include "rules/sets/chess_rules.h"

namespace {

[[noreturn]] void finding(const std::string& what) {
    std::fprintf(stderr, "finding: %s\n", what.c_str());
    std::abort();
}

bool sameTurn(const RecordedTurn& a, const RecordedTurn& b) {
    return a.moveIndex == b.moveIndex && a.fromX == b.fromX && a.fromY == b.fromY &&
           a.toX == b.toX && a.toY == b.toY && a.coordinates == b.coordinates &&
           a.faction == b.faction && a.piece == b.piece && a.promotion == b.promotion;
}

// The game as PGN: the tags of its start position when it has one, then its moves, each
// written from the position it is played in and numbered from the start position's move.
std::string pgnOf(const ReadGame& read) {
    ReplayPosition<ChessRules> position;
    ReadFault fault;
    std::string text;
    if (!read.setting.startFen.empty()) {
        text = "[SetUp \"1\"]\n[FEN \"" + read.setting.startFen + "\"]\n\n";
    }
    const bool whole = replayGame<ChessRules>(
        read, position, fault,
        [&text](const ReplayPosition<ChessRules>& before, const RecordedTurn& turn, bool played,
                const ReplayPosition<ChessRules>&) {
            if (!played) {
                finding("a turn the reader took is given up in the replay");
            }
            if (before.position.sideToMove == WHITE) {
                text += std::to_string(before.fullMoves) + ". ";
            } else if (turn.moveIndex == 1) {
                text += std::to_string(before.fullMoves) + "... ";
            }
            text += ChessRules::sanOf(before.position, recordedMove<ChessRules>(turn)) + " ";
        });
    if (!whole) {
        finding("a game the reader took does not replay: " + faultText("game.pgn", fault));
    }
    return text + "*\n";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const PgnGame game = readPgnText(std::string(reinterpret_cast<const char*>(data), size));
    const ReadGame& read = game.read;
    if (read.setting.rules != RuleSet::CHESS || read.setting.declaresDraws) {
        finding("a PGN game is not one of chess with draws left to its players");
    }
    if (!read.whole) {
        const ReadFault& fault = read.fault;
        if (fault.what.empty() || faultText("game.pgn", fault).size() > 400) {
            finding("a refused text without a short message");
        }
        const std::size_t before = fault.moveIndex == 0 ? 0 : fault.moveIndex - 1;
        if (read.turns.size() != before) {
            finding("a refused text keeps other turns than those before its fault");
        }
        return 0;
    }
    const PgnGame again = readPgnText(pgnOf(read));
    if (!again.read.whole || again.read.setting.startFen != read.setting.startFen ||
        again.read.turns.size() != read.turns.size()) {
        finding("the moves written again do not read back");
    }
    for (std::size_t k = 0; k < read.turns.size(); ++k) {
        if (!sameTurn(read.turns[k], again.read.turns[k])) {
            finding("a move written again reads back as another turn");
        }
    }
    if (again.ending != game.ending || again.pastDraw.moveIndex != game.pastDraw.moveIndex ||
        again.pastDraw.what != game.pastDraw.what) {
        finding("the moves written again end otherwise");
    }
    return 0;
}
