/*
 * Streams the input a line at a time: the text is split at its one `;` and parsed, the position is
 * converted to its search form, and quietnessOf sorts it when asked. Features are computed only
 * for the positions kept and go straight to the sink, so no position is stored here. A malformed
 * line stops the read, but what was handed on before it stays with the sink.
 */
#include "tools/tuner/labelled_positions.h"

#include "players/strong/see.h"
#include "rules/chess/fen.h"

namespace tuner {

namespace {

bool parseResult(const std::string& text, double& result) {
    static const struct {
        const char* text;
        double value;
    } RESULTS[] = {{"1.0", 1.0}, {"1", 1.0}, {"0.5", 0.5}, {"0.0", 0.0}, {"0", 0.0}};
    // The text must match exactly: `1/2`, or a space after the `;`, is refused.
    for (const auto& known : RESULTS) {
        if (text == known.text) {
            result = known.value;
            return true;
        }
    }
    return false;
}

}  // namespace

bool parseLabelledLine(const std::string& line, chess::Position& position, double& result,
                       std::string& error) {
    const std::size_t semicolon = line.find(';');
    if (semicolon == std::string::npos) {
        error = "no ';' between the position and the result";
        return false;
    }
    if (line.find(';', semicolon + 1) != std::string::npos) {
        error = "more than one ';'";
        return false;
    }
    const std::string fen = line.substr(0, semicolon);
    const std::string resultText = line.substr(semicolon + 1);
    if (!parseResult(resultText, result)) {
        error = "the result '" + resultText + "' is none of 1.0, 0.5 and 0.0";
        return false;
    }
    std::string fenError;
    // The result is parsed first, so a bad position returns false with `result` already
    // overwritten.
    if (!chess::readFen(fen, position, fenError)) {
        error = "the position is not one the rules of chess can reach: " + fenError;
        return false;
    }
    return true;
}

// What a capture must win by exchange to make a position noisy: a pawn, so that an even
// trade of a knight for a bishop does not.
constexpr int WINNING_CAPTURE = 100;

Quietness quietnessOf(const strong::SearchPosition& position) {
    if (strong::inCheck(position)) {
        return Quietness::IN_CHECK;
    }
    strong::MoveList captures;
    strong::generateCaptures(position, captures);
    for (int i = 0; i < captures.count; ++i) {
        const strong::Move move = captures.moves[i];
        // A promotion counts as noisy without asking what the exchange wins.
        if (strong::promotionOf(move) != 0 || strong::seeAtLeast(position, move, WINNING_CAPTURE)) {
            return Quietness::NOISY;
        }
    }
    return Quietness::QUIET;
}

bool readLabelledPositions(std::istream& in, const std::string& name, bool quietOnly,
                           const PositionSink& sink, ReadCounts& counts, std::string& error) {
    std::string line;
    // Blank lines are not skipped: one fails for want of a `;` and ends the read.
    while (std::getline(in, line)) {
        ++counts.lines;
        // Files written on Windows end their lines with a carriage return.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        chess::Position position;
        double result = 0;
        std::string why;
        strong::SearchPosition searched;
        bool read = parseLabelledLine(line, position, result, why);
        if (read && !strong::loadPosition(position, searched)) {
            why = "the position has no compact form";
            read = false;
        }
        if (!read) {
            error = name + ": line " + std::to_string(counts.lines) + ": " + why;
            return false;
        }
        // Without `quietOnly` the check is not run at all, so every readable position is kept and
        // `inCheck` and `noisy` stay as they were.
        const Quietness quietness = quietOnly ? quietnessOf(searched) : Quietness::QUIET;
        if (quietness == Quietness::IN_CHECK) {
            ++counts.inCheck;
        } else if (quietness == Quietness::NOISY) {
            ++counts.noisy;
        } else {
            ++counts.kept;
            sink(position, strong::eval::featuresOf(searched), result);
        }
    }
    // getline ends the loop both at the end of the input and on a read error; only bad() tells the
    // second apart, which would otherwise pass for a shorter file.
    if (in.bad()) {
        error = name + ": could not be read after line " + std::to_string(counts.lines);
        return false;
    }
    return true;
}

}  // namespace tuner
