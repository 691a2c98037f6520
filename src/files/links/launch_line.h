// From the command that a user typed to a program and its arguments. No shell ever sees it.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace luma {

/// Splits at blanks, except between double quotes.
std::vector<std::string> SplitCommandLine(std::string_view command);
std::string ProgramPartOf(std::string_view command);
std::string QuoteIfNeeded(const std::string& word);

/// The absolute path of the program or document that a command starts with. A bare name is looked for in `directory`
/// and then on PATH, never in the current folder; any other relative path is taken from `directory` when one is given.
std::optional<std::string> FindLaunchProgram(const std::string& name, const std::string& directory);

struct LaunchLine {
    std::string program;
    std::vector<std::string> arguments;
};

/// A program is run itself. A document goes to the program of its extension in WIN.INI, or else, without the other
/// arguments, to the desktop's opener; nothing when there is neither.
std::optional<LaunchLine> BuildLaunchCommandLine(const std::string& file, std::vector<std::string> arguments);

} // namespace luma
