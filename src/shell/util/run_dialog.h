// Running modal dialogs so that the whole program waits for them.
#pragma once

#include "platform/base/types.h"
#include "platform/windows/dialog.h"
#include "shell/util/dialog_ids.h"

namespace luma {

using platform::DLGPROC, platform::HWND, platform::LPARAM, platform::LRESULT, platform::MSG;
namespace ui = platform::ui;

/// How far the program is held by a dialog or a message box.
struct ModalState {
    bool dialogUp = false; ///< While any dialog runs through RunDialog.
    bool inDialog = false;
    bool inMessageBox = false;
    /// Set when a container asks to close the chart while a dialog or message is up; the chart closes right after it.
    bool closeRequested = false;
    /// The user has taken over the program, which then outlives its embedded objects.
    bool userControl = false;
};
/// Program-wide, because a dialog or message box holds the whole program as one modal unit: the status line, the
/// tooltips and the OLE server, which may ask to close meanwhile, must all know that one is up.
inline ModalState gModal;

/// Disables the frame and the palettes, and makes the dialog's id the topic for F1. Returns what EndDialog was given:
/// -1 when the dialog cannot be made, 0 when a container asked to close meanwhile. The dialog is centred for you, and
/// Cancel (ends with 0) and Help work by themselves unless `proc` handles them.
int RunDialog(const ui::Dialog& dialog, HWND owner, DLGPROC proc, LPARAM param = 0);

/// The whole procedure of a dialog that only shows something.
LRESULT CloseOnOk(const MSG& message);

} // namespace luma
