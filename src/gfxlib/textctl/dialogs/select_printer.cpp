// The Select Printer dialog, and running a printer's set-up.
#include "gfxlib/kernel/base.h"
#include "platform/graphics/guards.h"
#include "platform/graphics/printer.h"
#include "platform/system/profile.h"
#include "platform/system/resources.h"
#include "platform/windows/device_mode.h"
#include "platform/windows/dialog.h"
#include "platform/windows/metrics.h"
#include "qor/qorlib/dialogs.h"
#include "strings/dialogs.h"

using namespace platform;

using namespace qor;

using namespace gfx;

namespace {

// Lets the user pick a printer from a list and runs the set-up of the one picked. GETDEVICE opens
// the dialog on a working copy of the caller's string; Initialise fills the list and selects the
// current printer, and Accept writes the choice to the copy. The caller's buffer changes only
// after the dialog was accepted and the result fits. A device string holds name, driver and port,
// separated by commas.
constexpr int kDialogId = 1, kPrinterList = 16483;
// Marks the list entry for no printer; the others carry an index into the printers, which is never
// negative.
constexpr LPARAM kNullPortEntry = -1;
constexpr std::size_t kLongestNullPort = 24;

struct PrinterChoice {
    // Points to the string in GETDEVICE, which outlives the dialog because DialogBox returns only
    // when it has ended.
    std::string* device = nullptr;
    std::vector<PrinterName> printers = EnumPrinters();
    OwnedBrush shadow{};
};

std::optional<PrinterName> ParseDevice(const std::string& text) {
    // "Laser,drv,LPT1:" gives "Laser", "drv" and "LPT1:", and further commas stay in the port.
    // With no comma at all, first + 1 wraps to 0 and the second search fails as well.
    const std::size_t first = text.find(','), second = text.find(',', first + 1);
    if (second == std::string::npos) return std::nullopt;
    return PrinterName{text.substr(0, first), text.substr(first + 1, second - first - 1), text.substr(second + 1)};
}

HBRUSH HalfBrush(int systemColor) {
    const COLORREF color = GetSysColor(systemColor);
    // Halves each channel, so 255 becomes 127. The caller owns the brush and keeps it in an
    // OwnedBrush.
    return CreateSolidBrush(RGB(GetRValue(color) / 2, GetGValue(color) / 2, GetBValue(color) / 2));
}

std::string EntryText(const PrinterName& printer) {
    return printer.device + LoadString(LibraryModule(), Str::DeviceOnPort) + printer.port;
}

void Initialise(HWND dialog, PrinterChoice& choice) {
    choice.shadow.Reset(HalfBrush(COLOR_WINDOW));
    ALIGNWINDOW(dialog, QOR_ALIGN_CLIENT, GetParent(dialog));
    const HWND list = GetDlgItem(dialog, kPrinterList);
    // The list sorts its entries, so a position in it says nothing about the printer; the index
    // goes along as item data.
    for (std::size_t i = 0; i < choice.printers.size(); ++i)
        ListAddString(list, EntryText(choice.printers[i]), LPARAM(i));
    // Added last on purpose: another entry added to the sorted list could shift the position kept
    // in `none`.
    const int none = ListAddString(list, GetProfileString("windows", "NullPort", "None").substr(0, kLongestNullPort),
                                   kNullPortEntry);
    const auto current = ParseDevice(*choice.device);
    // The match is on the text shown, so the driver plays no part. Without a match the entry for
    // no printer is selected.
    const int found = current ? ListFindExact(list, EntryText(*current)) : -1;
    ListSetSelection(list, found < 0 ? none : found);
    // Shadows take their place from the controls, so this follows the filling and placing of the
    // dialog.
    CREATESHADOWS(dialog);
}

void Accept(HWND dialog, PrinterChoice& choice) {
    const HWND list = GetDlgItem(dialog, kPrinterList);
    std::string device;
    // With the entry for no printer, or no selection, no set-up runs and the device string ends up
    // empty.
    if (const int item = ListSelection(list); item >= 0 && ListItemData(list, item) != kNullPortEntry) {
        const PrinterName& printer = choice.printers.at(ListItemData(list, item));
        device = printer.device + ',' + printer.driver + ',' + printer.port;
        // A result below 1 leaves the dialog open and the earlier choice untouched, so the user
        // can pick again.
        if (SETDEVICE(dialog, device.c_str()) < 1) return;
    }
    *choice.device = device;
    EndDialog(dialog, true);
}

LRESULT HandleMessage(const MSG& message) {
    const HWND dialog = message.hwnd;
    if (message.message == WM_INITDIALOG && message.lParam && IsWindow(dialog)) {
        Initialise(dialog, MakeWindowState<PrinterChoice>(dialog, PrinterChoice{&MessageRecord<std::string>(message)}));
        return true;
    }
    PrinterChoice* choice = WindowState<PrinterChoice>(dialog);
    // Messages sent before WM_INITDIALOG has stored the state get default handling.
    if (!choice) return false;
    switch (message.message) {
    case WM_CTLCOLOR:
        // The shadows ask their parent for a brush when they paint; 0 leaves other controls with
        // their default colours.
        return GetDlgCtrlID(WindowParam(message.lParam)) == QOR_SHADOW_ID ? choice->shadow.Get().value : 0;
    case WM_SYSCOLORCHANGE: choice->shadow.Reset(HalfBrush(COLOR_APPWORKSPACE)); return true;
    case WM_COMMAND:
        if (CommandIdOf(message) == IDCANCEL)
            EndDialog(dialog, false);
        else if (CommandIdOf(message) == IDOK || CommandCodeOf(message) == LBN_DBLCLK)
            Accept(dialog, *choice);
        return true;
    default: return false;
    }
}

} // namespace

intptr_t GET_DEVICE_DIALOG(QorWindow dialog, unsigned message, intptr_t wParam, intptr_t lParam) {
    return Guarded([&] { return HandleMessage({dialog, message, wParam, lParam, 0, {}}); });
}

QorBool GETDEVICE(QorWindow owner, char* device) {
    if (!device) return false;
    return Guarded([&] {
        using namespace ui;
        const Dialog dialog{kDialogId, "",
                            Column{Label{kNoId, "Select Printer", SS_CENTER},
                                   List{kPrinterList, LBS_SORT}.Size(300, 110), Buttons{Ok, Cancel}}};
        std::string chosen = device;
        // The buffer is taken to hold at least QOR_DEVICE_STRING_SIZE bytes, or the string it
        // arrives with if that is longer, so `device` must be terminated on entry.
        const std::size_t room = std::max<std::size_t>(QOR_DEVICE_STRING_SIZE, chosen.size() + 1);
        // Accept ends the dialog with 1. A result too long for the buffer counts as a failure and
        // is not cut short.
        if (DialogBox(dialog, owner, HandleMessage, PackPointer(&chosen)) != 1 || chosen.size() >= room) return false;
        CopyOut(chosen, device, int(room));
        return true;
    });
}

int SETDEVICE(QorWindow owner, const char* device) {
    return Guarded(-1, [&] {
        const auto printer = ParseDevice(device ? device : "");
        // Only the device name goes to the set-up. Text with fewer than two commas gives -1, which
        // Accept treats like any other refusal.
        return printer ? int(DeviceMode(owner, printer->device)) : -1;
    });
}
