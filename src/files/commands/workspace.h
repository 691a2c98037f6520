// Workspaces, which remember a set of open charts, and the Quick Tours made of them.
#pragma once

#include "files/streams/file_result.h"

#include <string>

namespace luma {

using platform::HWND, platform::StringId;

bool SaveWorkspaceCommand(HWND owner, bool closeAll = false);
/// Stops at the first chart that is not saved. With `prompt` only modified charts are saved, after a question.
[[nodiscard]] bool SaveAllCharts(HWND owner, bool prompt);
FileResult SaveWorkspace(const std::string& path);
FileResult LoadWorkspace(HWND owner, const std::string& path, bool readOnly);

/// Opens the shipped tour that the string names.
FileResult OpenQuickTourChart(StringId fileName);

} // namespace luma
