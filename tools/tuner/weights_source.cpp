/*
 * Turns a set of evaluation weights into C++ source text and reads such text back into weights.
 * Writing puts the provenance first as wrapped comments, then a table with one row per weight,
 * then generated code that lays the table over the defaults. Reading looks at the table rows alone
 * and applies the same overlay by name, so row order does not matter. The row format is shared by
 * the row writer and the row parser, and a change to one needs the same change in the other.
 */
#include "tools/tuner/weights_source.h"

#include <cstddef>
#include <map>
#include <sstream>

namespace tuner {

namespace {

using strong::eval::WEIGHT_COUNT;

// Index 3 with the name KING and the values 12 and -5 gives `{"KING", {12, -5}},`, a row that
// parseWeightLine accepts.
std::string entry(int index, const strong::eval::Weight& weight) {
    return "{\"" + strong::eval::weightName(index) + "\", {" + std::to_string(weight.mg) + ", " +
           std::to_string(weight.eg) + "}},";
}

// Reads `{"NAME", {MG, EG}},`; false for anything else.
bool parseWeightLine(const std::string& line, std::string& name, strong::eval::Weight& weight) {
    const std::size_t open = line.find("{\"");
    // If the opening was not found, `open + 2` wraps round to 1, which is still a valid start for
    // the search; the test below then rejects the line.
    const std::size_t close = line.find('"', open + 2);
    if (open == std::string::npos || close == std::string::npos) {
        return false;
    }
    name = line.substr(open + 2, close - open - 2);
    std::istringstream in(line.substr(close + 1));
    char comma = 0, brace = 0, middle = 0, end = 0, outer = 0, last = 0;
    std::string rest;
    // Extraction skips whitespace, so spacing between the tokens is free, but text after the last
    // comma fails the line. `name` and `weight` may already be changed when this returns false.
    return static_cast<bool>(in >> comma >> brace >> weight.mg >> middle >> weight.eg >> end >>
                             outer >> last) &&
           comma == ',' && brace == '{' && middle == ',' && end == '}' && outer == '}' &&
           last == ',' && !(in >> rest) && !name.empty();
}

// A comment line, broken at spaces to stay within the project's hundred columns.
void writeComment(std::ostream& out, const std::string& line) {
    constexpr std::size_t WIDTH = 100 - 3;  // after "// "
    if (line.empty()) {
        out << "//\n";
        return;
    }
    std::istringstream words(line);
    std::string text;
    for (std::string word; words >> word;) {
        // The 1 counts the joining space: 90 characters take a word of 6 (97 in all), while a word
        // of 7 starts a new line. A single word longer than the width is kept whole and overruns
        // it.
        if (!text.empty() && text.size() + 1 + word.size() > WIDTH) {
            out << "// " << text << "\n";
            text.clear();
        }
        text += (text.empty() ? "" : " ") + word;
    }
    out << "// " << text << "\n";
}

}  // namespace

std::string weightsSource(const strong::eval::Weights& weights, const std::string& provenance) {
    std::ostringstream out;
    std::istringstream lines(provenance);
    // A newline at the end of the provenance adds no extra comment line, whereas an empty line
    // inside it becomes a bare `//`.
    for (std::string line; std::getline(lines, line);) {
        writeComment(out, line);
    }
    out << "\n#include <map>\n#include <string>\n\n#include \"players/strong/evaluation.h\"\n\n"
           "namespace strong::eval {\n\nnamespace {\n\n"
           "struct Fitted {\n"
           "    const char* name;\n"
           "    Weight weight;  // middlegame, endgame\n"
           "};\n\n"
           "const Fitted FITTED[] = {\n";
    for (int i = 0; i < WEIGHT_COUNT; ++i) {
        // In the generated text only these rows have a brace as their first non-space character,
        // which is how readWeightsSource finds them.
        out << "    " << entry(i, weights[i]) << "\n";
    }
    out << "};\n\n"
           "// The weights by name, so that a term the evaluation gained since the fit keeps its "
           "hand-set\n"
           "// value until the tuner runs again, and one it lost is left out.\n"
           "Weights fitted() {\n"
           "    std::map<std::string, Weight> byName;\n"
           "    for (const Fitted& weight : FITTED) {\n"
           "        byName[weight.name] = weight.weight;\n"
           "    }\n"
           "    Weights weights = DEFAULT_WEIGHTS;\n"
           "    for (int i = 0; i < WEIGHT_COUNT; ++i) {\n"
           "        const auto found = byName.find(weightName(i));\n"
           "        if (found != byName.end()) {\n"
           "            weights[i] = found->second;\n"
           "        }\n"
           "    }\n"
           "    return weights;\n"
           "}\n\n"
           "}  // namespace\n\n"
           "const Weights TUNED_WEIGHTS = fitted();\n\n"
           "}  // namespace strong::eval\n";
    return out.str();
}

bool readWeightsSource(const std::string& text, strong::eval::Weights& weights,
                       std::vector<std::string>& missing, std::string& error) {
    std::map<std::string, int> indexOf;
    for (int i = 0; i < WEIGHT_COUNT; ++i) {
        indexOf[strong::eval::weightName(i)] = i;
    }
    // The caller's weights are overwritten from here on, so after a false return they hold the
    // defaults plus the rows read before the bad one.
    weights = strong::eval::DEFAULT_WEIGHTS;
    std::vector<bool> seen(WEIGHT_COUNT, false);
    std::istringstream lines(text);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        // The weights are the lines that open with a brace; the rest is the file around them.
        const std::size_t first = line.find_first_not_of(' ');
        if (first == std::string::npos || line[first] != '{') {
            continue;
        }
        const std::string where = "line " + std::to_string(number) + ": ";
        std::string name;
        strong::eval::Weight weight{};
        if (!parseWeightLine(line, name, weight)) {
            error = where + "not a weight line ({\"NAME\", {MG, EG}},)";
            return false;
        }
        const auto found = indexOf.find(name);
        if (found == indexOf.end()) {
            error = where + "the evaluation has no weight '" + name + "'";
            return false;
        }
        if (seen[found->second]) {
            error = where + "'" + name + "' a second time";
            return false;
        }
        seen[found->second] = true;
        weights[found->second] = weight;
    }
    // Reached only when no row was rejected, so a failed read leaves the caller's list as it was.
    // Text without rows succeeds, with each weight at its default and listed here.
    missing.clear();
    for (int i = 0; i < WEIGHT_COUNT; ++i) {
        if (!seen[i]) {
            missing.push_back(strong::eval::weightName(i));
        }
    }
    return true;
}

}  // namespace tuner
