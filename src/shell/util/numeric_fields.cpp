// Edit fields that hold numbers and lengths.
#include "shell/util/numeric_fields.h"

#include "platform/windows/dialog.h"
#include "platform/windows/input.h"
#include "platform/windows/metrics.h"
#include "shell/util/commands.h"
#include "shell/util/format.h"
#include "shell/util/intl.h"
#include "shell/util/text_utils.h"
#include "shell/util/window_utils.h"

using namespace platform;

namespace luma {
namespace {

constexpr int kUnitsPerInch = 320;
constexpr int kLongestMeasure = 32000;
constexpr int kShortestMeasure = 20; ///< A sixteenth of an inch, the least that dialogs accept.
constexpr int kMeasureChars = 9;

/// In hundredths of the user's unit.
constexpr int InchIn(bool centimetres) {
    return centimetres ? 254 : 100;
}

bool IsDigitOrBackspace(WPARAM character) {
    return (character >= '0' && character <= '9') || character == VK_BACK;
}

LRESULT Refuse() {
    MessageBeep();
    return 0;
}

} // namespace

LRESULT DecimalFieldProc(const MSG& message, const WNDPROC& next) {
    if (message.message != WM_CHAR || IsDigitOrBackspace(message.wParam) || message.wParam == gIntl.decimalSeparator)
        return next(message);
    return Refuse();
}

LRESULT IntegerFieldProc(const MSG& message, const WNDPROC& next) {
    if (message.message != WM_CHAR || IsDigitOrBackspace(message.wParam)) return next(message);
    const HWND parent = GetParent(message.hwnd);
    const HWND combo = IsWindowOfClass(parent, "ComboBox") ? parent : HWND{};
    if (message.wParam == VK_TAB && combo && GetDlgCtrlID(combo) == Cmd::SizeCombo) {
        SetFocus(GetDlgItem(GetParent(combo), Cmd::FaceCombo));
    } else if (message.wParam == VK_RETURN && combo) {
        ComboShowDropDown(combo, false);
        SendMessage(GetParent(combo), WM_COMMAND, GetDlgCtrlID(combo), MAKELONG(combo.value, CBN_SELCHANGE));
    } else if (message.wParam == VK_ESCAPE) {
        SendMessage(message.hwnd, WM_UNDO);
        if (combo) ComboShowDropDown(combo, false);
    } else {
        return Refuse();
    }
    return 0;
}

std::optional<int> ParseMeasure(std::string_view text, bool centimetres) {
    text = FirstChars(text, kMeasureChars);
    if (text.empty()) return 0;
    if (!IsNumericText(text, false)) return std::nullopt;

    // The number is digits / scale. Whole-number arithmetic keeps 2.54 cm at exactly one inch.
    const std::size_t point = text.find(gIntl.decimalSeparator);
    std::int64_t digits = 0, scale = 1;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (at == point || text[at] == ' ') continue;
        digits = digits * 10 + (text[at] - '0');
        if (at > point) scale *= 10;
    }
    const std::int64_t divisor = scale * InchIn(centimetres);
    const std::int64_t units = (digits * kUnitsPerInch * 100 + divisor - 1) / divisor;
    if (units > kLongestMeasure) return std::nullopt;
    const bool roundedUpToTheMinimum = units == kShortestMeasure && digits * kUnitsPerInch < kShortestMeasure * scale;
    return int(roundedUpToTheMinimum ? units - 1 : units);
}

std::string FormatMeasure(int units, bool centimetres, int decimals) {
    const int divisor = kUnitsPerInch * 100;
    int rest = std::abs(units) * InchIn(centimetres);
    std::string text = FormatText("%s%d%c", units < 0 ? "-" : "", rest / divisor, gIntl.decimalSeparator);
    for (int place = 0; place < std::min(decimals, kMeasureChars); ++place) {
        rest = rest % divisor * 10;
        text += char('0' + rest / divisor);
    }
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == gIntl.decimalSeparator) text.pop_back();
    return text;
}

std::optional<int> GetDlgItemMeasure(HWND dialog, Id item, bool centimetres) {
    return ParseMeasure(GetDlgItemText(dialog, item), centimetres);
}

void SetDlgItemMeasure(HWND dialog, Id item, int units, bool centimetres, int decimals) {
    SetDlgItemText(dialog, item, FormatMeasure(units, centimetres, decimals));
    EditLimitText(GetDlgItem(dialog, item), kMeasureChars);
}

} // namespace luma
