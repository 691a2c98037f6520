// The File menu's commands for charts and templates. Each shows its own failures.
#pragma once

#include "files/streams/file_result.h"

#include <optional>
#include <string>

namespace luma {

using platform::HWND;

struct Chart;

enum class OpenMode { Document = 0, Sample = 1, Template = 3 };

/// Restores the window only from an icon, so that maximized charts stay so.
void SwitchToChartWindow(HWND view);
/// Whether one more chart window may be opened.
bool HasRoomForChart();
/// Offers to load a chart again that is open already; IDYES, IDNO or IDCANCEL.
int AskRevertOpenChart(HWND owner, const std::string& path);

void OpenFileCommand(HWND owner, OpenMode mode);
/// Opens a chart, template or workspace, whichever its header says. With `activateExisting`, a chart that is open
/// already is offered for reverting instead.
FileResult OpenDocumentFile(HWND owner, const std::string& path, bool activateExisting);
void OpenRecentFile(HWND owner, int index);

/// True when saved. `chartOnly` keeps the template and export types out of the dialog.
bool SaveChartCommand(HWND owner, HWND chartWindow, bool saveAs, bool chartOnly = false);
bool SaveTemplateCommand(HWND owner);
/// Saves a chart file to `path` without asking. A copy leaves the chart its own file; otherwise `path` becomes it. The
/// caller shows a failure.
FileResult SaveChartToPath(Chart& chart, const std::string& path, bool asCopy);

/// The folder for the user's templates; made when it is missing.
std::string GetTemplatePath();
/// The template file of that name in any letter case: the user's own, else a shipped one.
std::optional<std::string> FindTemplateFile(std::string_view name);

} // namespace luma
