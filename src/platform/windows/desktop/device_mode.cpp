// A printer's set-up dialog. GetPrinterDefaults reads what it stores.
#include "platform/windows/device_mode.h"

#include "platform/graphics/printer.h"
#include "platform/system/profile.h"
#include "platform/windows/dialog.h"

namespace platform {

// Shows a modal Portrait or Landscape choice for one printer, starting from what
// GetPrinterDefaults reports, and stores the answer in the profile under the printer's name.
bool DeviceMode(HWND owner, std::string_view device) {
    constexpr int kDialogId = 0xFFF2, kPortrait = 100, kLandscape = 101;
    const auto mode = GetPrinterDefaults(device);
    if (!mode) return false;

    using namespace ui;
    const Dialog dialog{
        kDialogId, std::string(device),
        Column{Group{"Orientation", Row{Radio{kPortrait, "&Portrait"}, Radio{kLandscape, "&Landscape"}}},
               Buttons{Ok, Cancel}}};
    bool landscape = mode->dmOrientation == DMORIENT_LANDSCAPE;
    const int button = DialogBox(dialog, owner, [&](const MSG& message) {
        if (message.message == WM_INITDIALOG) CheckDlgButton(message.hwnd, landscape ? kLandscape : kPortrait, true);
        if (message.message == WM_COMMAND && (message.wParam == IDOK || message.wParam == IDCANCEL)) {
            // Read before EndDialog, while the buttons can still be asked. Cancel gets here as
            // well, but its value is not stored.
            landscape = IsDlgButtonChecked(message.hwnd, kLandscape);
            EndDialog(message.hwnd, CommandIdOf(message));
        }
        return message.message == WM_INITDIALOG;
    });
    // Cancelling and a failed write both give false.
    return button == IDOK && WriteProfileString(device, "Landscape", landscape ? "1" : "0");
}

} // namespace platform
