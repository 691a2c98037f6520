// The dialog that tells how far printing has come, and lets the user cancel it.
#include "render/print/print_status.h"

#include "chart/model/active_chart.h"
#include "chart/model/chart.h"
#include "chart/view/chart_view.h"
#include "platform/windows/dialog.h"
#include "platform/windows/paint.h"
#include "platform/windows/queue.h"
#include "shell/util/dialog_ids.h"
#include "shell/util/mdi_manager.h"
#include "shell/util/resource_strings.h"
#include "shell/util/shell_host.h"
#include "strings/render_print.h"

using namespace platform;

namespace luma {
namespace {

// Shows the progress of a print run and keeps the program responsive while it lasts. The
// constructor opens a modeless dialog and then disables the program's other windows, and the
// destructor undoes both. Cancel merely sets a flag; the printing code learns of it through
// Proceed, which handles the waiting messages and must be called again and again during the job.
enum Control { kPageLine = 397, kChartLine, kPrinterLine };

ui::Dialog StatusLayout(const std::string& printer) {
    using namespace ui;
    const auto line = [](Control id, const std::string& text) {
        return Label{id, text, SS_CENTER | SS_NOPREFIX}.Width(300);
    };
    return {DialogId::PrintStatus, "Print Chart Status",
            Column{line(kPageLine, LoadResString(Str::NowPrinting)), line(kChartLine, ""), line(kPrinterLine, printer),
                   Cancel.Centered()}};
}

} // namespace

PrintStatus::PrintStatus(const std::string& printer) {
    // The handler keeps this object's address, so the object must neither move nor go before its
    // dialog.
    m_dialog = CreateDialog(StatusLayout(printer), gFrame.window, [this](const MSG& message) -> LRESULT {
        if (message.message == WM_INITDIALOG) CenterOnParent(message.hwnd);
        const bool cancel = message.message == WM_COMMAND && CommandIdOf(message) == IDCANCEL;
        if (cancel) Cancel();
        return cancel || message.message == WM_INITDIALOG;
    });
    m_disabled.emplace(std::initializer_list<HWND>{gFrame.window, Host().ColorsWindow(),
                                                   alpchartActive ? GetChartPalette(*alpchartActive) : HWND{}});
}

PrintStatus::~PrintStatus() {
    m_disabled.reset(); // first, so that the frame can take the activation back
    DestroyWindow(m_dialog);
}

void PrintStatus::ShowChart(const std::string& name) const {
    SetDlgItemText(m_dialog, kChartLine, FormatResString(Str::PrintingChart, name));
    // Paints at once, since a busy print job may not come back to the message queue for a while.
    UpdateWindow(m_dialog);
}

void PrintStatus::ShowPrintPageCount(int page, int pageCount) const {
    SetDlgItemText(m_dialog, kPageLine, FormatResString(Str::NowPrintingPage, page, pageCount));
    UpdateWindow(m_dialog);
}

bool PrintStatus::Proceed() {
    for (MSG message; !m_cancelled && PeekMessage(message, {}, 0, 0, PM_REMOVE);) {
        if (message.message == WM_QUIT) {
            // Puts the quit message back for the program's main loop. Cancel must follow, or this
            // loop would fetch the same message for ever.
            PostQuitMessage(int(message.wParam));
            Cancel();
        } else if (!IsDialogMessage(m_dialog, message)) {
            // Messages for other windows are still delivered, so that those can repaint during the
            // job.
            TranslateMessage(message);
            DispatchMessage(message);
        }
    }
    return !m_cancelled;
}

} // namespace luma
