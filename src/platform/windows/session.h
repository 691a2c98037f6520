// The desktop session around the program.
//
// When the user logs out, each main window gets WM_QUERYENDSESSION and refuses by answering 0. When the user comes
// back to the program after WIN.INI was changed from outside, each gets WM_WININICHANGE.
#pragma once

namespace platform {

/// Whether there is a desktop to show windows on, or a window system chosen by hand. Without either, the windows
/// would be drawn offscreen, where nobody sees them.
bool HasDisplay();

/// Asks the main windows whether the session may end. It may not while a dialog waits for the user.
bool QueryEndSession();

/// Call it before the program ends: lets the desktop's clipboard manager, if there is one, keep what was copied.
void HandOverClipboard();

} // namespace platform
