// The About dialog, with its scrolling credits and its pages of information.
#include "platform/base/rect.h"
#include "platform/graphics/graphics.h"
#include "platform/windows/input.h"
#include "platform/windows/metrics.h"
#include "platform/windows/paint.h"
#include "platform/windows/queue.h"
#include "shell/controls/control_bar.h"
#include "shell/dialogs/shell_dialogs.h"
#include "shell/util/resource_strings.h"
#include "shell/util/run_dialog.h"
#include "shell/util/window_utils.h"
#include "strings/shell_app.h"
#include "strings/shell_util.h"

using namespace platform;

namespace luma {
namespace {

using namespace ui;

// Shows the About dialog, whose single timer both blinks a hint and moves the credits, and handles
// a plain popup that displays its own window text. kInfoPages drives the row of picture buttons:
// AboutLayout makes one for each entry, and a click is looked up in the same table to open that
// page. AboutDialog counts the ticks, and both the hint and the place of the credits are worked
// out from that count.
enum { kHint = 385, kCredits = 386, kInfoText = 390, kSpellingNotice = 1003 };
constexpr int kCreditsText = 384;
constexpr int kWidth = 330;
constexpr int kTickTimer = 1;
constexpr UINT kTickPeriod = 55;
// At 55 milliseconds a tick, the hint stays on for about 660 milliseconds and off for as long.
constexpr int kTicksPerBlink = 12;

/// The id is that of the page's button and of its text.
constexpr struct InfoPage {
    int id;
    const char* title;
    const char* picture;
} kInfoPages[] = {
    {382, "Getting Help", "~ABOUT_HELP"},          {378, "The Graphics Library", "~ABOUT_GRAPHICS"},
    {570, "The Bitmap Library", "~ABOUT_BITMAPS"}, {387, "The Rendering Library", "~ABOUT_RENDERING"},
    {377, "What Lumadraft Does", "~Logo"},
};

void ShowAboutInfo(HWND about, const InfoPage& page) {
    const Dialog dialog{DialogId::AboutInfo, page.title,
                        Column{Row{Column{Label{page.id, page.picture}, Space{}}, Space{4},
                                   Label{kInfoText, LoadTextData(page.id), SS_NOPREFIX}.Width(kWidth)},
                               Buttons{Ok}}};
    RunDialog(dialog, about, CloseOnOk);
}

Dialog AboutLayout() {
    std::vector<Item> buttons{Space{}};
    for (const InfoPage& page : kInfoPages) buttons.push_back(Button{page.id, page.picture}.Size(44, 44));
    buttons.push_back(Space{});
    const std::string name = LoadResString(Str::ProgramTitle);
    const std::string heading = name + "\n" + FormatResString(Str::VersionLine, LUMADRAFT_VERSION);
    return {DialogId::About, "About " + name,
            Column{Row{Label{"~Logo"}, Space{4}, Label{heading}.Stretch()},
                   Label{kSpellingNotice, "An editor for business diagrams. Spelling is checked by Hunspell, with the "
                                          "dictionaries that are installed on this computer."}
                       .Width(kWidth),
                   Row(buttons), Label{kHint, "Click on one of these icons!", SS_CENTER},
                   Group{"Thanks to", Panel{kCredits, SS_SIMPLE}.Size(kWidth - 24, 72)},
                   Buttons{Button{IDOK, "Thank You!"}}}};
}

class AboutDialog {
public:
    LRESULT operator()(const MSG& message) {
        if (message.message == WM_INITDIALOG) Start(message.hwnd);
        if (message.message == WM_TIMER) Tick(message.hwnd);
        if (message.message == WM_COMMAND && CommandCodeOf(message) == BN_CLICKED) {
            // Other ids, such as IDOK, match no page; they are left to CloseOnOk, which gets every
            // message in the end.
            const auto page = std::ranges::find(kInfoPages, CommandIdOf(message), &InfoPage::id);
            if (page != std::end(kInfoPages)) ShowAboutInfo(message.hwnd, *page);
        }
        return CloseOnOk(message);
    }

private:
    void Start(HWND dialog) {
        // The callback keeps a pointer to this object, which must therefore stay in place until
        // the dialog has closed.
        PaintControlWith(GetDlgItem(dialog, kCredits), [this](HDC dc, const RECT& area) { PaintCredits(dc, area); });
        SetTimer(dialog, kTickTimer, kTickPeriod);
    }

    void Tick(HWND dialog) {
        ++m_ticks;
        // Integer division gives 0 for ticks 1 to 11, so the hint starts out visible; ticks 12 to
        // 23 give 1 and hide it.
        ShowDlgItem(dialog, kHint, m_ticks / kTicksPerBlink % 2 == 0);
        // Nothing is erased, since PaintCredits fills the whole area itself; erasing first would
        // make the text flicker.
        InvalidateRect(GetDlgItem(dialog, kCredits), nullptr, false);
    }

    /// The text runs upwards, a pixel a tick, with its start following its end.
    void PaintCredits(HDC dc, const RECT& area) const {
        constexpr UINT kFormat = DT_CENTER | DT_NOPREFIX;
        const ScopedUse font(dc, BarFont());
        RECT measured = area;
        // The height is a divisor and the step of the loop below, so an empty text must not make
        // it 0.
        const int height = std::max(1, DrawText(dc, m_credits, measured, kFormat | DT_CALCRECT));
        FillRect(dc, area, GetSysColorBrush(COLOR_BTNFACE));
        SetBkMode(dc, TRANSPARENT);
        // The first copy starts at or above the top edge, and others follow until the area is
        // full. With a height of 200 and 390 ticks, copies start at -190 and 10; the next, at 210,
        // would lie below a panel 72 high.
        for (int top = -(m_ticks % height); top < area.bottom; top += height)
            DrawText(dc, m_credits, RECT{0, top, area.right, top + height}, kFormat);
    }

    std::string m_credits = LoadTextData(kCreditsText);
    int m_ticks = 0;
};

LRESULT CreditsPopupProc(const MSG& message) {
    constexpr int kMargin = 5;
    const HWND window = message.hwnd;
    switch (message.message) {
    // With the capture, a click on another of the program's windows comes here too and closes the
    // popup.
    case WM_CREATE: SetCapture(window); return 0;
    case WM_PAINT:
        DrawText(ScopedPaint(window), GetWindowText(window), Inflated(GetClientRect(window), -kMargin, -kMargin),
                 DT_WORDBREAK);
        return 0;
    case WM_LBUTTONDOWN:
        ReleaseCapture();
        DestroyWindow(window);
        return 0;
    default: return DefWindowProc(message);
    }
}

} // namespace

bool RegisterCreditsPopupClass() {
    return RegisterAppClass({.name = "KVR:PLX:A",
                             .proc = CreditsPopupProc,
                             .cursor = LoadCursor(IDC_ARROW),
                             .background = GetSysColorBrush(COLOR_WINDOW)});
}

void RunAboutDialog(HWND owner) {
    AboutDialog dialog;
    // The reference keeps the dialog working on this very object, whose address Start hands to the
    // painting callback.
    RunDialog(AboutLayout(), owner, std::ref(dialog));
}

} // namespace luma
