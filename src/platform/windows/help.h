// The help viewer. It shows the Markdown pages of the program's `help` resources, where `contexts.txt` maps context
// numbers to pages.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/base/types.h"

namespace platform {

inline constexpr UINT HELP_CONTEXT = 1, HELP_QUIT = 2, HELP_INDEX = 3, HELP_CONTENTS = 3;

/// The main window, and the small window of cue cards that stays in front of its owner.
enum class HelpWindow { Main, CueCards };

/// HELP_CONTEXT shows the page of a context (the contents when it has none), HELP_INDEX the contents; HELP_QUIT closes
/// both windows. False when there is no page to show.
bool WinHelp(HWND owner, UINT command, DWORD context = 0, HelpWindow window = HelpWindow::Main);
void CloseHelpWindow(HelpWindow window);
bool IsHelpWindowOpen(HelpWindow window);
/// Puts an open window at the right of `area` (screen pixels), no larger than that.
bool PlaceHelpWindow(HelpWindow window, const RECT& area);
/// In screen pixels; nothing when it is closed.
std::optional<RECT> GetHelpWindowRect(HelpWindow window);
void SetHelpWindowTitle(HelpWindow window, std::string_view title);

/// The file name of the page on show; empty when the window is closed.
std::string GetHelpPage(HelpWindow window);
/// The context that was asked for last; 0 for the contents.
DWORD GetHelpContext(HelpWindow window);

} // namespace platform
