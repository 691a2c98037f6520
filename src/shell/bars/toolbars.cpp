// Making the toolbars, laying them out, and their options.
#include "shell/bars/toolbars.h"

#include "files/ole/ole_server.h"
#include "shell/bars/status_line.h"
#include "shell/bars/toolbar_contents.h"
#include "shell/bars/zoom_field.h"
#include "shell/controls/small_controls.h"
#include "shell/util/mdi_manager.h"
#include "shell/util/resource_strings.h"
#include "shell/util/run_dialog.h"
#include "shell/util/settings.h"
#include "strings/shell_app.h"
#include "text/format/font_lists.h"

#include <array>

using namespace platform;

namespace luma {
namespace {

// Creates the two toolbars, gives them their look, places them in a window and runs the dialog for
// their options. Buttons have to be set before anything else is done to the bars, since
// ApplyToolbarOptions replaces entries and searches for commands, and the child controls are made
// at given entries. What differs between normal and large buttons is kept in two constant looks,
// one of which is applied to both bars at the start and after each OK in the dialog. A change of
// look needs a new layout afterwards.
struct ToolbarLook {
    BarSizes sizes;
    int mainStrip;
    int textStrip;
    int zoomX;
    // A plain separator in the normal look, a fixed position at 358 in the large one.
    BarButton attributesGap;
    std::array<int, 3> browseX; ///< By the number of companion programs, whose buttons follow.
};

constexpr BarButton PositionAt(int x) {
    return {.kind = BarButton::Kind::Position, .x = x};
}

constexpr ToolbarLook kNormalLook{{{24, 22}, {16, 15}, 6}, 8, 16, 533, {BarButton::Kind::Separator}, {577, 540, 517}};
constexpr ToolbarLook kLargeLook{{{32, 30}, {24, 23}, 9}, 10, 18, 694, PositionAt(358), {733, 682, 651}};

void CreateTextControls() {
    // The height of a drop-down combo box includes its open list, hence 120 for a field that shows
    // a single line.
    constexpr int kFaceWidth = 137, kSizeWidth = 56, kListHeight = 120, kAlignBoxSide = 24, kSizeDigits = 2;
    constexpr DWORD kEditable = CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_TABSTOP;
    // An owner-drawn combo box stores its items as strings only with CBS_HASSTRINGS. Without it
    // the list would hold bare item data and no face names.
    const HWND face = gTextBar.CreateBarControl(kFaceEntry, {.className = "ComboBox",
                                                             .style = kEditable | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS,
                                                             .width = kFaceWidth,
                                                             .height = kListHeight});
    SubclassFaceCombo(face);
    FillFaceList(gTextBar.Window());
    SetWindowText(face, LoadResString(Str::StartingFace));

    const HWND size = gTextBar.CreateBarControl(
        kSizeEntry, {.className = "ComboBox", .style = kEditable, .width = kSizeWidth, .height = kListHeight});
    SubclassSizeCombo(size);
    // Two digits limit what can be typed to 99.
    EditLimitText(size, kSizeDigits);
    LoadPointSizes(size);
    SetWindowText(size, LoadResString(Str::StartingPointSize));

    gTextBar.CreateBarControl(kAlignBoxEntry,
                              {.className = kAlignBoxClass, .width = kAlignBoxSide, .height = kAlignBoxSide});
}

} // namespace

bool CreateAppToolbars(HWND frame) {
    constexpr DWORD kStyle = WS_VISIBLE | CBRS_TOP | CBRS_BORDER_BOTTOM;
    // Stops at the first bar that can't be created, before any entry is set.
    if (!gMainToolBar.Create(frame, kStyle) || !gTextBar.Create(frame, kStyle)) return false;
    gMainToolBar.SetBarButtons(MainToolbarEntries());
    gTextBar.SetBarButtons(TextToolbarEntries());
    ApplyToolbarOptions();
    CreateZoomField();
    CreateTextControls();
    return true;
}

void ApplyToolbarOptions() {
    const ToolbarLook& look = gAppSettings.toolbarOptions.Has(ToolbarOption::LargeButtons) ? kLargeLook : kNormalLook;
    const bool colored = gAppSettings.toolbarOptions.Has(ToolbarOption::ColorButtons);
    // Adds two truth values, giving 0, 1 or 2 as the index into browseX.
    const int companions = gTextBar.BarCommandToIndex(Cmd::RunStepwright).has_value() +
                           gTextBar.BarCommandToIndex(Cmd::RunTabulyst).has_value();
    gMainToolBar.SetBarSizes(look.sizes);
    gMainToolBar.SetBarButton(kZoomPositionEntry, PositionAt(look.zoomX));
    gMainToolBar.LoadBarBitmap(look.mainStrip, colored);
    gTextBar.SetBarSizes(look.sizes);
    gTextBar.SetBarButton(kAttributesGapEntry, look.attributesGap);
    // In the normal look one companion puts the browse buttons at 540 and not 577, so they move 37
    // to the left to leave room for its button.
    gTextBar.SetBarButton(kBrowsePositionEntry, PositionAt(look.browseX[companions]));
    gTextBar.LoadBarBitmap(look.textStrip, colored);
}

void LayoutFrameBars(HWND window, bool withClient) {
    // Each LayOut takes its strip from this rectangle, so the order of calls is the order of the
    // bars from the outside in. What is left at the end goes to the MDI client.
    RECT room = GetClientRect(window);
    gMainToolBar.LayOut(room);
    gTextBar.LayOut(room);
    if (!withClient) return;
    gStatusBar.LayOut(room);
    if (gFrame.mdiClient) MoveWindow(gFrame.mdiClient, room.left, room.top, room.Width(), room.Height());
}

void LayoutBarsWhereTheyAre() {
    const HWND container = GetInPlaceFrameWindow();
    // In a container only the two toolbars are placed, because the status line and the MDI client
    // belong to the program's own frame.
    LayoutFrameBars(container ? container : gFrame.window, !container);
    if (container) NegotiateToolbarSpace();
}

void EnableDocumentButtons(bool enable) {
    for (const Command id : {Cmd::NewButton, Cmd::OpenButton, Cmd::SaveButton, Cmd::PrintButton, Cmd::ZoomCombo})
        gMainToolBar.EnableBarButton(id, enable);
    for (const Command id : {Cmd::PreviousChart, Cmd::NextChart}) gTextBar.EnableBarButton(id, enable);
}

void RunToolbarsDialog(HWND owner) {
    using namespace ui;
    enum { kColor = 100, kLarge, kTooltips };
    // Serves both for filling the boxes and for reading them, so a new option needs a row here and
    // a check box in the dialog below.
    static constexpr std::pair<int, ToolbarOption> kBoxes[] = {{kColor, ToolbarOption::ColorButtons},
                                                               {kLarge, ToolbarOption::LargeButtons},
                                                               {kTooltips, ToolbarOption::Tooltips}};
    const Dialog dialog{DialogId::Toolbars, "Toolbars",
                        Column{Check{kColor, "C&olor Buttons"}, Check{kLarge, "&Large Buttons"},
                               Check{kTooltips, "&Show ToolTips"}, Buttons{Ok, Cancel, Help}}};
    RunDialog(dialog, owner, [](const MSG& message) -> LRESULT {
        if (message.message == WM_INITDIALOG) {
            for (const auto& [box, option] : kBoxes)
                CheckDlgButton(message.hwnd, box, gAppSettings.toolbarOptions.Has(option));
            // True lets Windows give the focus to the first control.
            return true;
        }
        // Settings change on OK alone, so Cancel leaves bars and options as they were.
        if (message.message != WM_COMMAND || CommandIdOf(message) != IDOK) return false;
        for (const auto& [box, option] : kBoxes)
            gAppSettings.toolbarOptions.Set(option, IsDlgButtonChecked(message.hwnd, box));
        // Reads the settings just stored, so it can't come before the loop. The layout follows
        // because the size of the buttons may have changed.
        ApplyToolbarOptions();
        LayoutBarsWhereTheyAre();
        EndDialog(message.hwnd, IDOK);
        return true;
    });
}

} // namespace luma
