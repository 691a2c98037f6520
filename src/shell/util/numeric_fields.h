// Edit fields that hold numbers and lengths.
#pragma once

#include "platform/base/types.h"
#include "platform/windows/window.h"

#include <optional>
#include <string>
#include <string_view>

namespace luma {

using platform::HWND, platform::Id, platform::LRESULT, platform::MSG, platform::WNDPROC;

// Key filters: `SubclassWindow(GetDlgItem(dialog, id), DecimalFieldProc)`.
LRESULT DecimalFieldProc(const MSG& message, const WNDPROC& next);
/// Also serves the edit field of a combo box, which Enter commits.
LRESULT IntegerFieldProc(const MSG& message, const WNDPROC& next);

/// Inches or centimetres as chart units, rounded up. 0 for an empty text; nothing for one that is no number or too
/// long.
std::optional<int> ParseMeasure(std::string_view text, bool centimetres);
/// Cuts, never rounds.
std::string FormatMeasure(int units, bool centimetres, int decimals);

std::optional<int> GetDlgItemMeasure(HWND dialog, Id item, bool centimetres);
void SetDlgItemMeasure(HWND dialog, Id item, int units, bool centimetres, int decimals);

} // namespace luma
