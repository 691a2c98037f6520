// The two dialogs of rendering options.
#include "qor/qorlib/dialogs.h"
#include "platform/windows/dialog.h"
#include "platform/windows/metrics.h"
#include "platform/windows/scroll_bar.h"
#include "rendlib/render_info.h"

using namespace platform;

using namespace rend;

namespace {

// Runs the two option dialogs on a working copy and hands the copy back when the user chooses Ok.
// RunDialog points gWorkingCopy at the copy while the dialog is open and sends its messages
// through the exported procedure of that kind. The procedures pass them to OnMessage, which fills
// the controls with Show and collects them with Read. In between, the controls themselves hold the
// user's choices.
enum DialogId { KVRDI = 1, VBMDI };

/// The options that the open dialog of each kind works on.
template <class Options> Options* gWorkingCopy = nullptr;

using ExportedProc = QorBool (*)(QorWindow, unsigned, intptr_t, intptr_t);

template <class Options> bool RunDialog(const ui::Dialog& dialog, ExportedProc proc, Options& options) {
    // There is one working copy for each kind of options, and a second dialog of the same kind
    // would take its place. It is refused with a beep, and the caller sees the same false as after
    // Cancel.
    if (gWorkingCopy<Options>) {
        MessageBeep();
        return false;
    }
    Options copy = options;
    // Set before the dialog starts, because WM_INITDIALOG already needs it, and put back to null
    // on the way out.
    const ScopedValue open(gWorkingCopy<Options>, &copy);
    const auto route = [proc](const MSG& m) { return proc(m.hwnd, m.message, m.wParam, m.lParam); };
    if (DialogBox(dialog, GetFocus(), route) != IDOK) return false;
    options = copy;
    return true;
}

ui::Item Separator() {
    return ui::Panel{ui::kNoId, SS_GRAYRECT}.Height(1);
}

ui::Item ClosingButtons(Id defaultButton) {
    using namespace ui;
    return Buttons{Button{IDOK, "Ok"}, Cancel, Button{defaultButton, "&Default"}};
}

// ---- Drawings

enum DrawingControl {
    // Starting at 10 keeps the controls clear of IDOK and IDCANCEL, from which OnMessage tells the
    // default button by number alone.
    kOutlines = 10,
    kBackground,
    kPalette,
    kYield,
    kShowText,
    kFontMapping,
    kArcs,
    kCurves,
    kGradients,
    kDefault,
    kCurvesLabel = 106,
    kGradientsLabel
};

// Show and Read both walk this table. A switch that is added here also needs a check box with its
// id in DrawingDialog.
constexpr std::pair<DrawingControl, bool DrawOptions::*> kSwitches[] = {
    {kBackground, &DrawOptions::background},
    {kPalette, &DrawOptions::usePalette},
    {kYield, &DrawOptions::yield},
    {kShowText, &DrawOptions::showText},
};

constexpr std::pair<const char*, unsigned> kFontMappings[] = {
    {"Normal", 0},         {"No Format", 0x01},   {"No Vector subst.", 0x02},
    {"Border Only", 0x04}, {"No Outlines", 0x08}, {"Outlines Only", 0x10},
    {"Styled Fill", 0x20}, {"Vector Only", 0x40}, {"Vector Stretch", 0x80},
};

struct QualityBar {
    DrawingControl id;
    int DrawOptions::*field;
    int maximum;
    int page;
    // Set where a small number means a fine result, so that the fine end of the bar is still the
    // far one. With a maximum of 24, the value 1 stands at position 24 and the value 24 at 1; the
    // same sum turns it back.
    bool smallIsFine;

    /// From value to position, and back.
    int Convert(int number) const { return smallIsFine ? maximum + 1 - number : number; }
};

constexpr QualityBar kQualityBars[] = {
    {kArcs, &DrawOptions::arcIndex, 10, 2, false},
    {kCurves, &DrawOptions::curveIndex, 10, 2, false},
    {kGradients, &DrawOptions::gradientStep, 24, 4, true},
};

ui::Dialog DrawingDialog() {
    using namespace ui;
    constexpr int kBarWidth = 200;
    return {KVRDI, "Corvanta Rendering Info",
            Column{Row{Column{Check{kOutlines, "Draw &outlines only"}, Check{kBackground, "Draw &background color"},
                              Check{kPalette, "Use color &palette"}, Check{kYield, "&Yield during rendering"}},
                       Space{}, Column{Check{kShowText, "Show &Text"}, Space{}}},
                   Separator(), Row{Label{"&Font Mapping:"}, Combo{kFontMapping}.Stretch()}, Separator(),
                   Grid{2,
                        {Space{}, Row{Label{"Course"}, Space{}, Label{"Fine"}},                          //
                         Label{"&Arcs:"}, ScrollBar{kArcs}.Width(kBarWidth).Stretch(),                   //
                         Label{kCurvesLabel, "&Curves:"}, ScrollBar{kCurves}.Width(kBarWidth).Stretch(), //
                         Label{kGradientsLabel, "&Gradients:"}, ScrollBar{kGradients}.Width(kBarWidth).Stretch()}},
                   Separator(), ClosingButtons(kDefault)}};
}

void Show(HWND dialog, const DrawOptions& options) {
    // Outlines are not a flag but a choice of the procedure that draws symbols, so the box
    // compares procedures.
    CheckDlgButton(dialog, kOutlines, options.drawProc == SymbolVisitor(OUTLINESYM));
    for (const auto& [id, field] : kSwitches) CheckDlgButton(dialog, id, options.*field);

    const HWND combo = GetDlgItem(dialog, kFontMapping);
    // The default button calls this again on a filled dialog, where the list would otherwise get
    // its entries twice.
    ComboReset(combo);
    int selection = 0;
    for (const auto& [name, value] : kFontMappings)
        if (const int index = ComboAddString(combo, name, value); value == options.fontMapping) selection = index;
    ComboSetSelection(combo, selection);

    for (const QualityBar& bar : kQualityBars) {
        SetScrollRange(GetDlgItem(dialog, bar.id), SB_CTL, 1, bar.maximum);
        SetScrollPos(GetDlgItem(dialog, bar.id), SB_CTL, bar.Convert(options.*bar.field));
    }
}

void Read(HWND dialog, DrawOptions& options) {
    options.drawProc = IsDlgButtonChecked(dialog, kOutlines) ? SymbolVisitor(OUTLINESYM) : SymbolVisitor(DRAWSYM);
    for (const auto& [id, field] : kSwitches) options.*field = IsDlgButtonChecked(dialog, id);
    const HWND combo = GetDlgItem(dialog, kFontMapping);
    // Takes the number stored with the entry, not its place: the fourth entry, Border Only, gives
    // 0x04 and not 3.
    options.fontMapping = unsigned(ComboItemData(combo, ComboSelection(combo)));
    for (const QualityBar& bar : kQualityBars)
        options.*bar.field = bar.Convert(GetScrollPos(GetDlgItem(dialog, bar.id), SB_CTL));
}

// The result may lie outside the bar: a page down from 23 on the gradient bar gives 27, which
// OnScroll brings back to 24.
int ScrolledPosition(const QualityBar& bar, int position, int code, int thumb) {
    switch (code) {
    case SB_LINEUP: return position - 1;
    case SB_LINEDOWN: return position + 1;
    case SB_PAGEUP: return position - bar.page;
    case SB_PAGEDOWN: return position + bar.page;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: return thumb;
    case SB_TOP: return 1;
    case SB_BOTTOM: return bar.maximum;
    default: return position;
    }
}

bool OnScroll(HWND control, int code, int thumb) {
    const QualityBar* bar = std::ranges::find(kQualityBars, GetDlgCtrlID(control), &QualityBar::id);
    if (bar == std::end(kQualityBars)) return false;
    const int position = ScrolledPosition(*bar, GetScrollPos(control, SB_CTL), code, thumb);
    // A scroll bar control does not move its own thumb, and Read takes the value from it at the
    // end, so the new position has to be stored here.
    SetScrollPos(control, SB_CTL, std::clamp(position, 1, bar->maximum));
    return true;
}

// ---- Raster images

enum RasterControl { kRasterPalette = 10, kRasterYield, kRasterDefault };

ui::Dialog RasterDialog() {
    using namespace ui;
    return {VBMDI, "TIFF & PCX Render Info",
            Column{Check{kRasterPalette, "Use color &palette"}, Check{kRasterYield, "&Yeild while rendering"},
                   Separator(), ClosingButtons(kRasterDefault)}};
}

void Show(HWND dialog, const VbmDrawOptions& options) {
    CheckDlgButton(dialog, kRasterPalette, options.usePalette);
    CheckDlgButton(dialog, kRasterYield, options.yield);
}

void Read(HWND dialog, VbmDrawOptions& options) {
    options.usePalette = IsDlgButtonChecked(dialog, kRasterPalette);
    options.yield = IsDlgButtonChecked(dialog, kRasterYield);
}

// ---- Both

template <class Options> bool OnMessage(HWND dialog, UINT message, WPARAM command, int defaultButton) {
    Options* options = gWorkingCopy<Options>;
    if (!options) return false;
    if (message == WM_INITDIALOG) {
        ALIGNWINDOW(dialog, QOR_ALIGN_CLIENT, GetParent(dialog));
        Show(dialog, *options);
    } else if (message == WM_COMMAND && command == defaultButton) {
        // Changes the controls and not the working copy, so Cancel still undoes it.
        Show(dialog, Options{});
    } else if (message == WM_COMMAND && (command == IDOK || command == IDCANCEL)) {
        // Runs after Cancel too, but RunDialog drops the copy unless the dialog ended with IDOK.
        Read(dialog, *options);
        EndDialog(dialog, int(command));
    } else {
        return false;
    }
    return true;
}

} // namespace

bool rend::KVR_DRAW_INFO_DLG(DrawOptions& options) {
    return RunDialog(DrawingDialog(), KVR_DI_DLG_PROC, options);
}

bool rend::VBM_DRAW_INFO_DLG(VbmDrawOptions& options) {
    return RunDialog(RasterDialog(), VBM_DI_DLG_PROC, options);
}

QorBool KVR_DI_DLG_PROC(QorWindow dialog, unsigned message, intptr_t wParam, intptr_t lParam) {
    return Guarded([&] {
        // The scroll code fills wParam, while lParam carries the thumb's position in its low word
        // and the control's handle in its high word.
        if (message == WM_HSCROLL) return OnScroll(HWND(HIWORD(lParam)), int(wParam), LOWORD(lParam));
        return OnMessage<DrawOptions>(dialog, message, wParam, kDefault);
    });
}

QorBool VBM_DI_DLG_PROC(QorWindow dialog, unsigned message, intptr_t wParam, intptr_t) {
    return Guarded([&] { return OnMessage<VbmDrawOptions>(dialog, message, wParam, kRasterDefault); });
}
