/*
 * Implements the shared pieces that the engine's sessions are built from: locked line output,
 * starting options, the game as a list of positions, and strict readers for words and numbers.
 * GameLine keeps one position per move played, so taking back is a pop and repetition keys come
 * from the earlier entries. The number readers write their result only on success, so a caller's
 * variable keeps its old value when they refuse.
 */
#include "tools/engine/engine_state.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "common/version.h"
#include "players/strong/strong_brain.h"

void LineWriter::line(const std::string& text) {
    // The lock covers text, newline and flush together, so lines from the reader and the thinking
    // thread cannot mix.
    const std::lock_guard<std::mutex> held(lock);
    out << text << '\n';
    out.flush();
}

EngineOptions defaultOptions(const EngineCeilings& ceilings) {
    EngineOptions options;
    options.threads = std::min(defaultThreads(), ceilings.threads);
    options.hashMegabytes = std::min(options.hashMegabytes, ceilings.hashMegabytes);
    options.depth = std::min(options.depth, ceilings.depth);
    return options;
}

std::string engineName() {
    return std::string("Orvant ") + ORVANT_VERSION;
}

void GameLine::reset(const Position& start) {
    positions.assign(1, start);
    taken = true;
}

bool GameLine::findMove(const std::string& name, Move& move, std::string& why) const {
    if (!taken) {
        why = "no position was taken";
        return false;
    }
    for (const Move& legal : ChessRules::legalMoves(current())) {
        if (ChessRules::coordinateName(legal) == name) {
            move = legal;
            return true;
        }
    }
    why = "not a legal move here";
    return false;
}

void GameLine::play(const Move& move) {
    positions.push_back(ChessRules::afterMove(current(), move));
}

bool GameLine::takeBack() {
    // The starting position is never popped, because current() reads positions.back() and needs
    // one entry.
    if (positions.size() < 2) {
        return false;
    }
    positions.pop_back();
    return true;
}

chess::Ending GameLine::ending() const {
    std::vector<std::string> earlierKeys;
    // Writing place + 1 < size leaves out the current position: after two moves the list holds
    // three positions, and keys are made for places 0 and 1.
    for (std::size_t place = 0; place + 1 < positions.size(); ++place) {
        earlierKeys.push_back(ChessRules::repetitionKey(positions[place]));
    }
    return chess::endingOf(current(), earlierKeys);
}

std::vector<std::uint64_t> GameLine::earlierKeys() const {
    std::vector<std::uint64_t> keys;
    for (std::size_t place = 0; place + 1 < positions.size(); ++place) {
        keys.push_back(strong::positionKey(positions[place]));
    }
    return keys;
}

std::vector<std::string> wordsOf(const std::string& line) {
    std::vector<std::string> words;
    std::string word;
    for (const char c : line) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f') {
            if (!word.empty()) {
                words.push_back(word);
                word.clear();
            }
        } else {
            word += c;
        }
    }
    if (!word.empty()) {
        words.push_back(word);
    }
    return words;
}

std::string joinedFrom(const std::vector<std::string>& words, std::size_t first) {
    std::string joined;
    for (std::size_t place = first; place < words.size(); ++place) {
        joined += (place == first ? "" : " ") + words[place];
    }
    return joined;
}

bool readWholeNumber(const std::string& text, std::int64_t low, std::int64_t high,
                     std::int64_t& number) {
    // Eighteen characters hold at most 18 digits, which fit in 64 bits, so the sum below cannot
    // overflow.
    if (text.empty() || text.size() > 18) {
        return false;
    }
    std::size_t place = text[0] == '-' ? 1 : 0;
    if (place == text.size()) {
        return false;
    }
    std::int64_t value = 0;
    for (; place < text.size(); ++place) {
        if (text[place] < '0' || text[place] > '9') {
            return false;
        }
        value = value * 10 + (text[place] - '0');
    }
    value = text[0] == '-' ? -value : value;
    if (value < low || value > high) {
        return false;
    }
    number = value;
    return true;
}

bool readNonNegative(const std::string& text, double& number) {
    if (text.empty() || text.size() > 24 || text[0] == '-' || text[0] == '+') {
        return false;
    }
    errno = 0;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // The whole text must be used up, so 1.5s is refused; isfinite turns away the inf and nan that
    // strtod accepts.
    if (end != text.c_str() + text.size() || errno != 0 || !std::isfinite(value) || value < 0) {
        return false;
    }
    number = value;
    return true;
}
