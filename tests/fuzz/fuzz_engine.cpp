// libFuzzer target: orvant-engine's command reader, both protocols, on arbitrary input, with
// ceilings low enough that no input can think for long. Whatever it reads, it must end without
// a crash or a hang, write only printable whole lines, and answer no more bestmoves or moves
// than it was asked for.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "tools/engine/engine_state.h"
#include "tools/engine/protocol.h"

namespace {

[[noreturn]] void finding(const std::string& what) {
    std::fprintf(stderr, "finding: %s\n", what.c_str());
    std::abort();
}

// A line that is one move in coordinates, which xboard's protocol 1 sends without usermove.
bool isBareMove(const std::vector<std::string>& words) {
    if (words.size() != 1 || (words[0].size() != 4 && words[0].size() != 5)) {
        return false;
    }
    const std::string& move = words[0];
    return move[0] >= 'a' && move[0] <= 'h' && move[1] >= '1' && move[1] <= '8' && move[2] >= 'a' &&
           move[2] <= 'h' && move[3] >= '1' && move[3] <= '8';
}

// How many lines of `text` begin with `word` as their first word ("" for bare moves).
std::size_t linesStartingWith(const std::string& text, const std::string& word) {
    std::istringstream lines(text);
    std::size_t count = 0;
    for (std::string line; std::getline(lines, line);) {
        const std::vector<std::string> words = wordsOf(line);
        count += word.empty() ? isBareMove(words) : !words.empty() && words[0] == word;
    }
    return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::istringstream in(input);
    std::ostringstream out;
    EngineCeilings ceilings;
    ceilings.depth = 3;
    ceilings.strongDepth = 4;
    ceilings.threads = 2;
    ceilings.hashMegabytes = 1;
    ceilings.seconds = 0.05;
    runEngine(in, out, ceilings);
    const std::string answer = out.str();
    if (!answer.empty() && answer.back() != '\n') {
        finding("an answer ends without its line end");
    }
    for (const char c : answer) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && c != '\n') || byte == 0x7f) {
            finding("an answer holds a control byte");
        }
    }
    // Each go (or xboard command that may start the engine's move) answers at most once.
    const std::size_t asked =
        linesStartingWith(input, "go") + linesStartingWith(input, "usermove") +
        linesStartingWith(input, "new") + linesStartingWith(input, "setboard") +
        linesStartingWith(input, "undo") + linesStartingWith(input, "remove") +
        linesStartingWith(input, "");
    const std::size_t answered =
        linesStartingWith(answer, "bestmove") + linesStartingWith(answer, "move");
    if (answered > asked) {
        finding("more moves answered than asked for");
    }
    return 0;
}
