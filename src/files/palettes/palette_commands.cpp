// The palette commands that change one shape, and Reset.
#include "files/palettes/palette_commands.h"

#include "chart/dialogs/shape_type_dialog.h"
#include "chart/model/chart.h"
#include "chart/view/chart_view.h"
#include "files/palettes/palette_windows.h"
#include "files/palettes/shape_def_dialog.h"
#include "files/palettes/shape_preview.h"
#include "platform/base/scope_exit.h"
#include "platform/windows/dialog.h"
#include "shell/controls/icon_grid.h"
#include "shell/util/mdi_manager.h"
#include "shell/util/message_box.h"
#include "strings/files_palettes.h"

using namespace platform;

namespace luma {
namespace {

// Runs the dialogs that change a palette's current shape, resets a chart's palette to its built-in
// form, and names shape types by button. The three editing commands each pass their dialog to
// ReviseCurrentShape, which lends it a copy and stores that copy when the dialog reports a change;
// the command then saves if its caller asked for it. The Edit Palette dialog asks for no save,
// because it works on a clone that is written after OK.
constexpr int kBlockButton = 1727;
constexpr int kOrgButton = 1729;
constexpr int kTextButton = 1759;

/// By button, from kBlockButton on.
constexpr std::array kShapeTypeNames{
    "Block",
    "Comparison Symbol",
    "Org Shape",
    "Flow Shape",
    "Flow Shape",
    "Tree Shape",
    "Component Shape",
    "Connection Shape",
    "Cascade Shape",
    "Bubble Shape",
    "Network Shape",
    "Pyramid Shape",
    "Netmap Shape",
    "Circle/Spoke Shape",
    "Pyramid Shape",
    "Timeline Bar",
    "Milestone",
    "Venn Shape",
    "Checkmark",
    "Checkmark",
    "Checkmark",
    "Background Panel",
    "Background Frame",
    "Connect-to Shape",
    "Bullet",
    "Target Ring",
    "Arrow",
    "Vertical Bar",
    "Arrow",
    "Arrow",
    "Arrow",
    "List Box",
    "Text Shape",
    "Free-floating Shape",
};

/// Has `edit` work on a copy of the current shape. When it answers true, the copy becomes the shape's next revision:
/// charts that use the shape keep it as it was.
template <class Edit> bool ReviseCurrentShape(HWND palette, Edit edit) {
    const ShapeDef* current = GetCurrentPaletteShape(palette);
    if (!current) return false;
    ShapeDef copy = *current;
    // For as long as the dialog runs, gEditedShapeDef points at the local copy. The scope puts the
    // old value back on every way out, before the copy is gone.
    const ScopedValue edited(gEditedShapeDef, &copy);
    // The current shape is looked up again because the palette may have changed while the dialog
    // ran. If there is none any more, the edit is dropped.
    ShapeDef* entry = edit(copy) ? GetCurrentPaletteShape(palette) : nullptr;
    if (!entry) return false;
    ++copy.key.revision;
    *entry = copy;
    RefreshIconGridItem(palette, IconKey::Index(GetIconGridSelection(palette)));
    return true;
}

/// Inside Edit Palette that dialog is in front.
HWND DialogOwner() {
    const HWND active = GetActiveWindow();
    return GetDialogId(active) != 0 ? active : gFrame.window;
}

} // namespace

void EditPaletteShapeProperties(HWND palette, bool save) {
    const auto edit = [&](ShapeDef& def) { return DoShapePropertiesDialog(DialogOwner(), palette, def); };
    if (ReviseCurrentShape(palette, edit) && save) SavePaletteIfConfirmed(palette);
}

void EditPaletteShapeDefinition(HWND palette, bool save) {
    const auto edit = [](ShapeDef& def) { return RunShapeDefDialog(DialogOwner(), def); };
    if (ReviseCurrentShape(palette, edit) && save) SavePaletteIfConfirmed(palette);
}

void DoCustomSnapDialog(HWND palette, bool save) {
    // OK with the same snap type counts as no change: the copy is discarded and the revision stays
    // as it was.
    const bool changed = ReviseCurrentShape(palette, [](ShapeDef& def) {
        const SnapType before = def.snapType;
        return RunCustomSnapDialog(DialogOwner(), def) && def.snapType != before;
    });
    const PaletteWindowState* state = WindowState<PaletteWindowState>(palette);
    // Even without a change, the palette goes on to be saved if its state reports that saving
    // loses nothing.
    if (save && state && (changed || !state->SavingLosesSomething())) SavePaletteIfConfirmed(palette);
}

void ResetShapePalette() {
    const HWND old = GetChartPaletteWindow(ActiveChartView());
    if (!old || AppMessageBox(gFrame.window, Str::ResetPaletteWarning,
                              MB_OKCANCEL | MB_ICONEXCLAMATION | MB_DEFBUTTON2) != IDOK)
        return;
    // Made before the old palette is given up, so a chart without a built-in palette keeps the one
    // it has.
    const HWND fresh = CreatePaletteFromBuiltIn(GetChartPaletteName(*alpchartActive), true);
    if (!fresh) {
        ShowMessageById(gFrame.window, Str::NoPaletteToResetTo);
        return;
    }
    ReplacePaletteWindow(old, fresh);
    PositionPaletteWindow(ActiveChartView());
}

AnsiString GetShapeTypeName(HWND palette, int buttonId, const ShapeDef& def) {
    const TemplateKind kind = GetPaletteChartKind(palette);
    // Comes before the special cases, so that they also apply to the type the shape already has.
    if (buttonId == 0) buttonId = GetSnapOptionControlId(def, kind);
    if (buttonId == kBlockButton && kind == TemplateKind::Custom) return "Four-corner Snap Shape";
    if (buttonId == kOrgButton && kind == TemplateKind::Custom) return "Center Snap Shape";
    if (buttonId == kTextButton && def.flags.Has(ShapeFlag::FormText)) return "Fill Text Shape";
    // An id below kBlockButton turns into a huge unsigned number, so one comparison covers both
    // ends. 1759 gives 32, "Text Shape"; 1726 and 1761 both give an empty name.
    const auto index = std::size_t(buttonId - kBlockButton);
    return index < kShapeTypeNames.size() ? kShapeTypeNames[index] : "";
}

} // namespace luma
