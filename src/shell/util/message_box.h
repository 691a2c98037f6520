// Messages to the user. Each returns the id of the button pressed.
#pragma once

#include "platform/base/types.h"
#include "platform/windows/dialog.h"

#include <optional>
#include <string>
#include <string_view>

namespace luma {

using platform::HWND, platform::StringId, platform::UINT;

/// The file that the messages about files name. Program-wide, because the file code fills it before it returns the id
/// of such a message, which its caller shows much later.
inline std::string gMessagePath;

/// `type` is MB_ flags; `helpId` is the text's string, which chooses the topic for F1.
int AppMessageBox(HWND owner, std::string_view text, UINT type, bool beep, StringId helpId);
/// A string of the program, with a beep.
int AppMessageBox(HWND owner, StringId id, UINT type);
/// With the exclamation icon. The messages about files that cannot be opened name gMessagePath.
int ShowMessageById(HWND owner, StringId id);
/// Disables only its owner, and has no help topic.
int ProductMessageBox(HWND owner, std::string_view text, UINT type, bool beep);

int ReportInvalidFileName(HWND owner, std::string_view name);
int ReportFileNotFound(HWND owner, std::string_view name);
/// `id` is a message with one %s.
int ReportBadPathName(HWND owner, std::string_view name, StringId id);
/// Whether a file may be written there; then `path` is made absolute, else the user is told why not. Touches nothing.
bool CheckTargetWritable(HWND owner, std::string& path);

/// Whether there is room for more windows and drawing objects; warns when there is not.
bool CheckFreeResources();

} // namespace luma
