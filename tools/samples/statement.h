// One line of a sample's source. The language is described in resources/qorluma/samples/README.md.
#pragma once

#include "platform/base/types.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace luma::tools {

using platform::COLORREF, platform::POINT, platform::RECT, platform::SIZE;

/// `name=value`, or a bare `name` with an empty value. Whatever cannot be read throws.
struct Options {
    std::map<std::string, std::string> values;

    bool Has(const std::string& name) const { return values.contains(name); }
    std::string Word(const std::string& name) const { return Has(name) ? values.at(name) : std::string(); }
    std::optional<int> Number(const std::string& name) const;
    std::optional<COLORREF> Color(const std::string& name) const;
    std::optional<SIZE> Size(const std::string& name) const;

    /// What the option's value stands for.
    template <class T> std::optional<T> Choice(const std::string& name, const std::map<std::string, T>& choices) const {
        return Has(name) ? std::optional(choices.at(values.at(name))) : std::nullopt;
    }
};

struct Statement {
    std::string verb;
    std::vector<std::string> texts;   ///< What stood in quotes, with a paragraph end for each "|".
    std::vector<std::string> figures; ///< The numbers and places.
    Options options;
};

Statement ParseStatement(const std::string& line);

/// "@x,y", in chart units; nothing for a place that names cells.
std::optional<POINT> ParsePoint(const std::string& place);
/// "column,row" or "column,row-column,row", counted from 1, as a span of grid boundaries.
RECT ParseCells(const std::string& place);

} // namespace luma::tools
