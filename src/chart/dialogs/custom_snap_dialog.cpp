// The Set Custom Snap dialog, which edits a snap word side by side.
#include <algorithm>

#include "chart/dialogs/shape_type_dialog.h"
#include "files/palettes/shape_preview.h"
#include "files/shapes/shape_def.h"
#include "layout/template/snap_sides.h"
#include "platform/base/scope_exit.h"
#include "platform/windows/paint.h"
#include "shell/util/dialog_ids.h"
#include "shell/util/run_dialog.h"

using namespace platform;

namespace luma {
namespace {

using enum SideMode;

// Edits the snapType of a shape definition one side at a time, next to a preview. A click goes
// through CustomSnapDlgProc to Press, which changes the word and keeps opposite sides consistent,
// and then to UpdateCustomSnapButtons, which sets the ticks from the word and repaints the
// preview. The edits go straight into the caller's def, so after a cancel the function returns
// false with the changes still in it.
constexpr int kPreview = 335;

/// A centring button belongs to the left or top side, and sets the opposite one as well.
struct SnapButton {
    int id;
    const char* picture;
    SideMode SnapType::*side;
    SideMode mode;
};
// The layout, the ticks and the command lookup all use this table. Centring has no entries for
// right and bottom, because one button sets both sides of an axis.
constexpr SnapButton kButtons[] = {
    {210, "~B_CSLE", &SnapType::left, GridLine},     {211, "~B_CSLP", &SnapType::left, Position},
    {212, "~B_CSLF", &SnapType::left, Floating},     {213, "~B_CSRE", &SnapType::right, GridLine},
    {214, "~B_CSRP", &SnapType::right, Position},    {215, "~B_CSRF", &SnapType::right, Floating},
    {216, "~B_CSCC", &SnapType::left, CentreOnGrid}, {217, "~B_CSCP", &SnapType::left, CentreAtPosition},
    {218, "~B_CSTE", &SnapType::top, GridLine},      {219, "~B_CSTP", &SnapType::top, Position},
    {220, "~B_CSTF", &SnapType::top, Floating},      {221, "~B_CSBE", &SnapType::bottom, GridLine},
    {222, "~B_CSBP", &SnapType::bottom, Position},   {223, "~B_CSBF", &SnapType::bottom, Floating},
    {224, "~B_CSMM", &SnapType::top, CentreOnGrid},  {225, "~B_CSMP", &SnapType::top, CentreAtPosition},
};

ui::Dialog CustomSnapLayout() {
    using namespace ui;
    static constexpr std::pair<SideMode, const char*> kRows[] = {{GridLine, "Snap to Grid Line"},
                                                                 {Position, "Snap to Position"},
                                                                 {Floating, "Floating"},
                                                                 {CentreOnGrid, "Center on Grid"},
                                                                 {CentreAtPosition, "Center at Position"}};
    // Fills a grid of five columns: an empty corner and the four side names, then for each mode
    // its name and one cell per side.
    std::vector<Item> cells{Space{}};
    for (const char* side : {"Left", "Right", "Top", "Bottom"}) cells.push_back(Label{kNoId, side, SS_CENTER});
    for (const std::pair<SideMode, const char*>& row : kRows) {
        cells.push_back(Label{row.second});
        for (const auto side : {&SnapType::left, &SnapType::right, &SnapType::top, &SnapType::bottom}) {
            const auto button = std::ranges::find_if(
                kButtons, [&](const SnapButton& each) { return each.side == side && each.mode == row.first; });
            // A BS_CHECKBOX button does not toggle itself, so its tick changes only when
            // UpdateCustomSnapButtons sets it.
            cells.push_back(button == std::end(kButtons) ? Item(Space{})
                                                         : Check{button->id, button->picture, BS_CHECKBOX});
        }
    }
    return {DialogId::CustomSnap, "Set Custom Snap",
            Column{Row{Column{Custom{kPreview, kShapePreviewClass}.Size(130, 130), Space{}}, Grid{5, std::move(cells)}},
                   Buttons{Ok, Cancel, Help}}};
}

void UpdateCustomSnapButtons(HWND dialog, SnapType snap) {
    // With left and right both CentreOnGrid, button 216 is ticked and the Right column shows no
    // tick.
    for (const SnapButton& button : kButtons) CheckDlgButton(dialog, button.id, snap.*button.side == button.mode);
    InvalidateRect(GetDlgItem(dialog, kPreview), nullptr, true);
}

void Press(const SnapButton& button, SnapType& snap) {
    // Written first, so that the loop below judges the pressed side by its new mode. If left and
    // right are both CentreOnGrid, pressing 213 makes right GridLine, and the loop then turns left
    // to Floating. Pressing 216 afterwards sets both to CentreOnGrid again.
    snap.*button.side = button.mode;
    const Axis axis = button.side == &SnapType::left || button.side == &SnapType::right ? Axis::X : Axis::Y;
    // A shape is centred by both sides or by neither.
    for (SideMode* side : {&LowSide(snap, axis), &HighSide(snap, axis)})
        *side = IsCentred(button.mode) ? button.mode : IsCentred(*side) ? Floating : *side;
}

LRESULT CustomSnapDlgProc(const MSG& message, ShapeDef& def) {
    if (message.message == WM_INITDIALOG) {
        UpdateCustomSnapButtons(message.hwnd, def.snapType);
        SetFocus(GetDlgItem(message.hwnd, IDOK));
    }
    if (message.message != WM_COMMAND) return 0;
    if (CommandIdOf(message) == IDOK) EndDialog(message.hwnd, 1);
    // IDOK comes through here as well, matches no entry and leaves the word alone.
    const auto button = std::ranges::find(kButtons, CommandIdOf(message), &SnapButton::id);
    if (button == std::end(kButtons)) return 0;
    Press(*button, def.snapType);
    UpdateCustomSnapButtons(message.hwnd, def.snapType);
    return 1;
}

} // namespace

bool RunCustomSnapDialog(HWND owner, ShapeDef& def) {
    // Points to def while the dialog runs; the former pointer comes back on return, so none is
    // left to a def that may be gone.
    const ScopedValue edited(gEditedShapeDef, &def);
    return RunDialog(CustomSnapLayout(), owner,
                     [&def](const MSG& message) { return CustomSnapDlgProc(message, def); }) == 1;
}

} // namespace luma
