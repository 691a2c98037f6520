// Refusing what was typed into a field of the printing dialogs.
#pragma once

#include "platform/windows/controls.h"
#include "platform/windows/dialog.h"
#include "shell/util/message_box.h"

namespace luma {

using platform::EditSetSelection, platform::GetDlgItem, platform::HWND, platform::Id, platform::SetFocus,
    platform::StringId;

/// Shows the message and selects the field's text. Always false, for a validation to return.
inline bool RefuseField(HWND dialog, Id field, StringId message) {
    ShowMessageById(dialog, message);
    SetFocus(GetDlgItem(dialog, field));
    EditSetSelection(GetDlgItem(dialog, field));
    return false;
}

} // namespace luma
