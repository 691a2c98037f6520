// The Printer Setup dialog, and the options of one printer.
#include "render/print/printer_setup.h"

#include "chart/model/chart_settings.h"
#include "platform/windows/controls.h"
#include "platform/windows/queue.h"
#include "render/print/page_setup.h"
#include "render/print/papers.h"
#include "shell/util/dialog_ids.h"
#include "shell/util/mdi_manager.h"
#include "shell/util/run_dialog.h"

using namespace platform;

namespace luma {
namespace {

// Lets the user choose the current printer and set its paper and orientation. PrinterSetupDialog
// runs on a copy of gCurrentPrinter, which PrinterChooser changes as the selection moves and which
// ShowPrinterOptions edits in a second dialog; only OK in the first dialog writes it back. Paper
// passes between the list, kPapers and DEVMODE by table index, so the list must keep the table's
// order.
enum Control { kPaperList = 309, kLandscape = 316, kPortrait = 317, kPrinterList = 548, kOptions = 553 };

// Writes both the code and the sides. For a paper without a code, such as A2, the code is 0, and
// PageSetupFromPrinter then goes by the sides.
void SetPaper(DEVMODE& mode, const Paper& paper) {
    mode.dmFields |= DM_PAPERSIZE | DM_PAPERWIDTH | DM_PAPERLENGTH;
    mode.dmPaperSize = paper.codes.front();
    // Rounds to tenths of a millimetre: Letter's 2720 units at 320 to the inch become 2159, and
    // A4's 2646 become 2100.
    mode.dmPaperWidth = MulDiv(paper.size.cx, kTenthMillimetresPerInch, kUnitsPerInch);
    mode.dmPaperLength = MulDiv(paper.size.cy, kTenthMillimetresPerInch, kUnitsPerInch);
}

void ShowOptions(HWND dialog, DEVMODE mode) {
    CheckRadioButton(dialog, kLandscape, kPortrait, mode.dmOrientation == DMORIENT_LANDSCAPE ? kLandscape : kPortrait);
    // The mode is a copy whose real orientation has just been shown. Portrait keeps
    // PageSetupFromPrinter from swapping the sides, which must match the table as it stands.
    mode.dmOrientation = DMORIENT_PORTRAIT;
    PageSetup page;
    PageSetupFromPrinter(page, &mode);
    FillPaperList(GetDlgItem(dialog, kPaperList));
    // A size that is not in the table gives -1, which leaves the list without a selection.
    ComboSetSelection(GetDlgItem(dialog, kPaperList), FindPaperOfSize({page.cx, page.cy}).value_or(-1));
}

void ShowPrinterOptions(HWND owner, const PrinterName& printer, DEVMODE& mode) {
    using namespace ui;
    const Dialog layout{
        DialogId::PrinterSetup, printer.device + " Options",
        Column{Group{"Paper &Size", Combo{kPaperList}},
               Group{"Orientation", Row{Radio{kPortrait, "&Portrait"}, Radio{kLandscape, "L&andscape"}}},
               Buttons{Ok, Cancel}}};
    RunDialog(layout, owner, [&](const MSG& message) -> LRESULT {
        const HWND dialog = message.hwnd;
        if (message.message == WM_INITDIALOG) ShowOptions(dialog, mode);
        // The mode is written only on OK, so cancelling the options leaves it unchanged.
        if (message.message != WM_COMMAND || CommandIdOf(message) != IDOK) return message.message == WM_INITDIALOG;
        // With no paper selected the printer keeps the one it had, even if the table does not know
        // it.
        if (const int paper = ComboSelection(GetDlgItem(dialog, kPaperList)); paper >= 0)
            SetPaper(mode, kPapers[paper]);
        mode.dmOrientation = IsDlgButtonChecked(dialog, kLandscape) ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
        EndDialog(dialog, IDOK);
        return true;
    });
}

/// Works on a copy of the current printer.
class PrinterChooser {
public:
    // Keeps a reference to the caller's printer, which must outlive the dialog.
    explicit PrinterChooser(CurrentPrinter& chosen) : m_chosen(chosen), m_printers(EnumPrinters()) {
        // The settings may name a port of their own for a printer.
        if (chosen.devMode && std::ranges::count(m_printers, chosen.name) == 0) m_printers.push_back(chosen.name);
    }

    LRESULT operator()(const MSG& message) {
        if (message.message == WM_INITDIALOG) FillPrinterList(message.hwnd);
        if (message.message != WM_COMMAND) return message.message == WM_INITDIALOG;
        const int id = CommandIdOf(message), code = CommandCodeOf(message);
        // A double click need not read the selection, because its first click has already sent
        // LBN_SELCHANGE if the selection moved.
        if (id == IDOK || (id == kPrinterList && code == LBN_DBLCLK))
            EndDialog(message.hwnd, IDOK);
        else if (id == kPrinterList && code == LBN_SELCHANGE)
            TakeSelection(message.hwnd);
        else if (id == kOptions && m_chosen.devMode)
            ShowPrinterOptions(message.hwnd, m_chosen.name, *m_chosen.devMode);
        else
            return false;
        return true;
    }

private:
    void FillPrinterList(HWND dialog) const {
        const HWND list = GetDlgItem(dialog, kPrinterList);
        for (const PrinterName& printer : m_printers) {
            const int index = ListAddString(list, FormatPrinterName(printer));
            // Marks the current printer. The entries must stand in the order of m_printers, since
            // TakeSelection uses the list's index there.
            if (printer == m_chosen.name) ListSetSelection(list, index);
        }
        EnableDlgItem(dialog, kOptions, m_chosen.devMode.has_value());
    }

    void TakeSelection(HWND dialog) {
        const int index = ListSelection(GetDlgItem(dialog, kPrinterList));
        // Choosing the same printer again keeps its settings, along with any options changed in
        // this dialog; building them anew would lose those.
        if (index < 0 || m_printers[index] == m_chosen.name) return;
        // A different printer starts with newly built settings. If it has none, the Options button
        // is disabled.
        m_chosen = {m_printers[index], BuildPrinterDevMode(m_printers[index])};
        EnableDlgItem(dialog, kOptions, m_chosen.devMode.has_value());
    }

    // A reference, so that a copy of this handler would still change the same printer.
    CurrentPrinter& m_chosen;
    std::vector<PrinterName> m_printers;
};

} // namespace

bool PrinterSetupDialog(HWND owner) {
    using namespace ui;
    const Dialog layout{DialogId::PrinterSetup, "Printer Setup",
                        Row{Group{"&Printer", List{kPrinterList}.Size(300, 130)},
                            ButtonColumn{Ok, Cancel, Button{kOptions, "&Options..."}, Help}}};
    // Cancel simply drops this copy, together with any options changed in it.
    CurrentPrinter chosen = gCurrentPrinter;
    if (RunDialog(layout, owner, PrinterChooser(chosen)) != IDOK) return false;
    gCurrentPrinter.name = std::move(chosen.name);
    gCurrentPrinter.devMode = std::move(chosen.devMode);
    // Posted after the new printer is in place, so that the frame handles the message with the new
    // settings.
    PostMessage(gFrame.window, WM_FONTCHANGE);
    return true;
}

} // namespace luma
