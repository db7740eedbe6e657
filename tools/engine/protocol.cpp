/*
 * Waits for the line that names a protocol, then gives the rest of the input to one session of
 * that kind. Blank lines are skipped, and other lines are answered with an error until the choice
 * is made or quit comes.
 */
#include "tools/engine/protocol.h"

#include <memory>
#include <string>

#include "common/printable_name.h"
#include "tools/engine/uci.h"
#include "tools/engine/xboard.h"

namespace {

// Reads the rest of the session into the protocol it chose; false once it was told to quit.
template <typename Session>
void readInto(Session& session, const std::string& first, std::istream& in) {
    // The choosing line has already been taken from the stream, so it is passed on by hand;
    // otherwise uci would get no uciok.
    if (!session.handle(first)) {
        return;
    }
    for (std::string line; std::getline(in, line);) {
        if (!session.handle(line)) {
            return;
        }
    }
    // Reached only when input ends without quit.
    session.finish();
}

}  // namespace

void runEngine(std::istream& in, std::ostream& out, const EngineCeilings& ceilings,
               bool strongBrain) {
    LineWriter writer(out);
    for (std::string line; std::getline(in, line);) {
        const std::vector<std::string> words = wordsOf(line);
        if (words.empty()) {
            continue;
        }
        if (words[0] == "uci") {
            UciSession session(writer, ceilings, strongBrain);
            readInto(session, line, in);
            return;
        }
        if (words[0] == "xboard") {
            XboardSession session(writer, ceilings, strongBrain);
            readInto(session, line, in);
            return;
        }
        if (words[0] == "quit") {
            return;
        }
        constexpr std::size_t MOST = 80;
        writer.line("Error (send uci or xboard first): " +
                    printableName(line.size() > MOST ? line.substr(0, MOST) + "..." : line));
    }
}
