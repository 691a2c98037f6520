// The status line, and the prompts and tooltips for whatever the user points at.
#pragma once

#include "shell/controls/pane_bar.h"

namespace luma {

using platform::HWND, platform::MSG, platform::StringId;

/// Program-wide, because the frame has one status line, on which every window, menu and dialog shows its prompts.
inline PaneBar gStatusBar;

bool CreateStatusLine(HWND frame);

/// Also makes the prompt the subject of F1.
void ShowStatusPrompt(StringId prompt);
/// Shows a text that is no string of the program.
void ShowStatusText(std::string_view text);
/// Switching prompts on also switches tooltips on, when the user wants them.
void EnableStatusPrompts(bool enable);

/// For WM_MENUSELECT.
void ShowMenuPrompt(const MSG& message);
/// The prompt of a menu command.
void ShowCommandPrompt(int command);
void UpdateHoverPrompt();

} // namespace luma
