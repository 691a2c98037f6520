// One line of a sample's source. The language is described in resources/qorluma/samples/README.md.
#include "statement.h"

#include "table_file.h"

#include <iomanip>
#include <sstream>

using namespace platform;

namespace luma::tools {
namespace {

/// Two numbers with one character between them.
POINT ReadPair(std::istream& in) {
    // The separator may be any character, so "120x80" and "2,3" both work. Whatever follows the
    // second number stays in the stream, where ParseCells looks for a "-".
    POINT pair;
    char between = 0;
    if (!(in >> pair.x >> between >> pair.y)) throw std::invalid_argument("two numbers are expected");
    return pair;
}

} // namespace

std::optional<int> Options::Number(const std::string& name) const {
    return Has(name) ? std::optional(std::stoi(Word(name))) : std::nullopt;
}

std::optional<COLORREF> Options::Color(const std::string& name) const {
    return Has(name) ? std::optional(ParseColor(Word(name))) : std::nullopt;
}

std::optional<SIZE> Options::Size(const std::string& name) const {
    if (!Has(name)) return std::nullopt;
    std::istringstream in(Word(name));
    const POINT size = ReadPair(in);
    return SIZE{size.x, size.y};
}

Statement ParseStatement(const std::string& line) {
    Statement statement;
    std::istringstream in(line);
    in >> statement.verb;
    // The white space is skipped before testing for the end, so trailing blanks do not produce an
    // empty word.
    while (!in.eof() && !(in >> std::ws).eof()) {
        // The first character decides the kind of word and has to be looked at beforehand, because
        // std::quoted removes the quotes.
        const int first = in.peek();
        std::string word;
        in >> std::quoted(word);
        if (first == '"') {
            std::ranges::replace(word, '|', '\r');
            statement.texts.push_back(word);
        } else if (std::isalpha(first)) {
            // The split is at the first "=": "pt=18" stores "18" under "pt", and "bold" stores an
            // empty value. A repeated name keeps its last value.
            const std::size_t equals = word.find('=');
            statement.options.values[word.substr(0, equals)] = equals == word.npos ? "" : word.substr(equals + 1);
        } else {
            // Words that start with a digit, "@", "*" or a minus sign end up here.
            statement.figures.push_back(word);
        }
    }
    return statement;
}

std::optional<POINT> ParsePoint(const std::string& place) {
    if (!place.starts_with('@')) return std::nullopt;
    std::istringstream in(place.substr(1));
    return ReadPair(in);
}

RECT ParseCells(const std::string& place) {
    std::istringstream in(place);
    const POINT first = ReadPair(in);
    const POINT last = in.get() == '-' ? ReadPair(in) : first;
    // The first cell is lowered by one to its left and top boundaries, while the last cell's
    // numbers already name its right and bottom ones. "2,3-4,5" gives {1, 2, 4, 5}, and "2,3"
    // alone gives {1, 2, 2, 3}.
    return {first.x - 1, first.y - 1, last.x, last.y};
}

} // namespace luma::tools
