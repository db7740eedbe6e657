#include "tools/tuner/weights_source.h"

#include <algorithm>
#include <cstddef>
#include <sstream>

namespace tuner {

namespace {

using strong::eval::WEIGHT_COUNT;

std::string pair(const strong::eval::Weight& weight) {
    return "{" + std::to_string(weight.mg) + ", " + std::to_string(weight.eg) + "},";
}

// Reads `{MG, EG},  // NAME`; false for anything else.
bool parseWeightLine(const std::string& line, strong::eval::Weight& weight, std::string& name) {
    std::istringstream in(line);
    char open = 0;
    char comma = 0;
    char close = 0;
    char after = 0;
    std::string slashes;
    if (!(in >> open >> weight.mg >> comma >> weight.eg >> close >> after >> slashes) ||
        open != '{' || comma != ',' || close != '}' || after != ',' || slashes != "//") {
        return false;
    }
    std::getline(in >> std::ws, name);
    return !name.empty();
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
    for (std::string line; std::getline(lines, line);) {
        writeComment(out, line);
    }
    // The names line up in one column, as clang-format sets trailing comments.
    std::size_t width = 0;
    for (const auto& weight : weights) {
        width = std::max(width, pair(weight).size());
    }
    out << "\n#include <iterator>\n\n#include \"players/strong/evaluation.h\"\n\n"
           "namespace strong::eval {\n\nnamespace {\n\n"
           "// Middlegame and endgame, in the order of the weight array.\n"
           "constexpr Weight FITTED[] = {\n";
    for (int i = 0; i < WEIGHT_COUNT; ++i) {
        const std::string text = pair(weights[i]);
        out << "    " << text << std::string(width - text.size() + 2, ' ') << "// "
            << strong::eval::weightName(i) << "\n";
    }
    out << "};\n"
           "static_assert(std::size(FITTED) == WEIGHT_COUNT,\n"
           "              \"these weights were fitted to another evaluation: run orvant-tune "
           "again\");\n\n"
           "constexpr Weights fitted() {\n"
           "    Weights weights{};\n"
           "    for (int i = 0; i < WEIGHT_COUNT; ++i) {\n"
           "        weights[i] = FITTED[i];\n"
           "    }\n"
           "    return weights;\n"
           "}\n\n"
           "}  // namespace\n\n"
           "const Weights TUNED_WEIGHTS = fitted();\n\n"
           "}  // namespace strong::eval\n";
    return out.str();
}

bool readWeightsSource(const std::string& text, strong::eval::Weights& weights,
                       std::string& error) {
    std::istringstream lines(text);
    int count = 0;
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        // The weights are the lines that open with a brace; the rest is the file around them.
        const std::size_t first = line.find_first_not_of(' ');
        if (first == std::string::npos || line[first] != '{') {
            continue;
        }
        strong::eval::Weight weight{};
        std::string name;
        if (!parseWeightLine(line, weight, name)) {
            error = "line " + std::to_string(number) + ": not a weight line ({MG, EG},  // NAME)";
            return false;
        }
        if (count == WEIGHT_COUNT) {
            error = "line " + std::to_string(number) + ": more weights than the evaluation's " +
                    std::to_string(WEIGHT_COUNT);
            return false;
        }
        if (name != strong::eval::weightName(count)) {
            error = "line " + std::to_string(number) + ": '" + name +
                    "' where the evaluation has '" + strong::eval::weightName(count) + "'";
            return false;
        }
        weights[count++] = weight;
    }
    if (count != WEIGHT_COUNT) {
        error = std::to_string(count) + " weights where the evaluation has " +
                std::to_string(WEIGHT_COUNT);
        return false;
    }
    return true;
}

}  // namespace tuner
