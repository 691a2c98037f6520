// The shell's own dialogs and the splash window.
#pragma once

#include "platform/base/types.h"

namespace luma {

using platform::HWND, platform::StringId;

/// Not while Scroll Lock is held down.
void ShowSplash();
void CloseSplashWindow();
/// Shows the welcome notice unless it has been seen.
void ShowOneTimeNotice(HWND owner);
void RunAboutDialog(HWND owner);
/// A pop-up that shows its window text until the next click.
bool RegisterCreditsPopupClass();

/// Answers whether the user chose OK.
bool RunPageColorDialog(HWND owner);

/// The string that names the chosen tour's file; None when the user cancelled.
StringId RunQuickTourDialog(HWND owner);

} // namespace luma
