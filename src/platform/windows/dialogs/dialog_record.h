// Inside the layer only: the state of a dialog, shared by the files that build it, run it and work its keys.
#pragma once

#include "platform/windows/controls/control.h"
#include "platform/windows/dialog.h"

class QLayout;

namespace platform::win {

struct DialogState {
    int id = 0;
    DLGPROC proc;
    std::optional<int> result;
    QLayout* layout = nullptr;
    SIZE fittedSize; ///< When the dialog has another size, the program or the user has chosen it.
    bool fitting = false;
    bool initialized = false;
};

/// Creates the controls, sizes the dialog to them and places them. False when one cannot be created.
[[nodiscard]] bool BuildDialog(Window& dialog, const ui::Dialog& declaration);
/// Gives the controls the places that the layout has for them at the dialog's present size.
void PlaceControls(Window& dialog);
int DefaultButtonOf(HWND dialog);
/// Gives the focus as the keyboard does, selecting a field's text.
void FocusControl(HWND control);

} // namespace platform::win
