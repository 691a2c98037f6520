// Saving and loading the charts in chart windows.
#pragma once

#include "chart/model/file_header.h"
#include "files/streams/file_result.h"

#include <optional>
#include <string>

namespace luma {

using platform::HWND;

struct Chart;

/// How opening a file behaves. The embedding server, which opens charts that nobody is there to answer for, turns off
/// the questions and the messages while it does; a workspace's loader turns off the questions.
inline bool gSuppressOpenErrors = false; ///< Opening a file shows no error message.
inline bool gAskWhileLoading = true;     ///< Opening a file may ask questions.
inline bool gShowPaletteOnOpen = true;   ///< A chart's default shape palette is shown when it opens.

enum class SaveAs {
    Chart,    ///< The file becomes the chart's own, and stays locked.
    Copy,     ///< The chart keeps its own file, and stays as modified as it was.
    Template, ///< Likewise, and without the objects.
};

/// An empty path means the chart's own. A failure leaves the chart and the old file as they were.
FileResult SaveChart(HWND chartWindow, const std::string& path, SaveAs what = SaveAs::Chart);

struct LoadOptions {
    bool asTemplate = false;
    bool readOnly = false;
    bool fillClient = false; ///< The window covers the frame's client area instead of taking its stored place.
};

/// Opens the file in a new window; the chart becomes the active one. The caller shows a failure.
FileResult LoadChart(HWND owner, const std::string& path, const LoadOptions& options = {});

/// Whether the file has a sound header of that kind.
FileResult CheckDocumentFile(const std::string& path, FileKind kind);
/// Chart, Template or Workspace; nothing for any other file.
std::optional<FileKind> ProbeChartFileKind(const std::string& path);
/// The path with the kind's extension, unless its file name has one.
[[nodiscard]] std::string AppendDefaultExtension(const std::string& path, FileKind kind);

/// Offers to save a modified chart. False when the user cancels or saving fails.
[[nodiscard]] bool PromptSaveChanges(HWND owner, HWND chartWindow);

/// "CHART" and the first number that no open chart has.
std::string MakeUniqueChartTitle();

} // namespace luma
