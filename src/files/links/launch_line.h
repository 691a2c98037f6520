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

/// The folder that a launch starts in, read against the folder of the chart's file when it is relative: empty when the
/// launch names none, and nothing when it cannot be known, as for a relative folder in a chart never saved.
std::optional<std::string> LaunchFolder(const std::string& directory, const std::string& chartPath);

struct LaunchTarget {
    std::string file;   ///< Absolute.
    std::string folder; ///< As LaunchFolder gives it.
};

/// The program or document that a command starts with, and the folder to start it in. A bare name is looked for in the
/// launch's folder and then on PATH; any other relative path is read against the launch's folder, or without one
/// against the folder of the chart's file. The current folder plays no part: what has nothing to be read against is
/// not found.
std::optional<LaunchTarget> FindLaunchProgram(const std::string& name, const std::string& directory,
                                              const std::string& chartPath);

struct LaunchLine {
    std::string program;
    std::vector<std::string> arguments;
};

/// A program is run itself. A document goes to the program of its extension in WIN.INI, or else, without the other
/// arguments, to the desktop's opener; nothing when there is neither.
std::optional<LaunchLine> BuildLaunchCommandLine(const std::string& file, std::vector<std::string> arguments);

} // namespace luma
