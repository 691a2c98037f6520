// The Palette Preferences dialog.
#include "chart/model/active_chart.h"
#include "chart/view/chart_view.h"
#include "files/palettes/palette_commands.h"
#include "files/palettes/palette_windows.h"
#include "files/records/palette_format.h"
#include "platform/windows/dialog.h"
#include "shell/controls/icon_grid.h"
#include "shell/util/dialog_ids.h"
#include "shell/util/mdi_manager.h"
#include "shell/util/message_box.h"
#include "shell/util/numeric_fields.h"
#include "shell/util/run_dialog.h"
#include "shell/util/text_utils.h"
#include "shell/util/wait_cursor.h"
#include "strings/files_palettes.h"

using namespace platform;

namespace luma {
namespace {

// Lets the user change a palette's title, cell size and snap marks, and the choice of which
// palettes browsing goes through. The settings are copied into a Preferences value that fills the
// dialog and takes the answers back only once the sizes are valid. The window changes after OK, in
// Apply, and is then saved and positioned again; Cancel therefore leaves it as it was.
enum { kClipart = 230, kAll, kTitle = 328, kWidth, kHeight, kShowSnaps, kName = 562 };

constexpr int kSmallestIcon = 15;
constexpr int kLargestIcon = 50;
constexpr int kIconSizeDigits = 2;

struct Preferences {
    std::string name;
    std::string title;
    SIZE cell;
    bool showSnaps = false;
    // Not a setting of this palette: it comes from the global gCycleSameKind and goes back there.
    bool sameKindOnly = false;
};

ui::Dialog PreferencesDialog() {
    using namespace ui;
    return {DialogId::PalettePreferences, "Palette Preferences",
            Column{Grid{2,
                        {Label{"Palette:"}, Label{kName, "", SS_NOPREFIX}.Width(200), Label{"&Title:"},
                         Edit{kTitle}.Width(200)}},
                   Group{"Icon Size in Pixels",
                         Row{Label{"&Width:"}, Edit{kWidth}.Width(44), Label{"H&eight:"}, Edit{kHeight}.Width(44)}},
                   Check{kShowSnaps, "Sh&ow Snaps in Palette"},
                   Group{"Palette Browse Options", Row{Radio{kClipart, "&Clipart"}, Radio{kAll, "&All"}}},
                   Buttons{Ok, Cancel, Help}}};
}

void Fill(HWND dialog, const Preferences& preferences) {
    SetDlgItemText(dialog, kName, preferences.name);
    SetDlgItemText(dialog, kTitle, preferences.title);
    EditLimitText(GetDlgItem(dialog, kTitle), kMaxPaletteTitleLength);
    SetDlgItemInt(dialog, kWidth, preferences.cell.cx);
    SetDlgItemInt(dialog, kHeight, preferences.cell.cy);
    // The length limit holds for typing, not for text already set, so a cell of 100 from a file
    // shows in full. Accept refuses it until it is between 15 and 50.
    for (const int field : {kWidth, kHeight}) {
        EditLimitText(GetDlgItem(dialog, field), kIconSizeDigits);
        SubclassWindow(GetDlgItem(dialog, field), IntegerFieldProc);
    }
    CheckDlgButton(dialog, kShowSnaps, preferences.showSnaps);
    CheckRadioButton(dialog, kClipart, kAll, preferences.sameKindOnly ? kClipart : kAll);
}

void Accept(HWND dialog, Preferences& preferences) {
    // An empty field counts as 0 and so fails the range test.
    const auto value = [&](int field) { return GetDlgItemInt(dialog, field).value_or(0); };
    // The first field out of range gets the message, the focus and a selection ready to be typed
    // over. The return skips EndDialog, so the dialog stays open and `preferences` is unchanged.
    for (const int field : {kWidth, kHeight}) {
        if (value(field) >= kSmallestIcon && value(field) <= kLargestIcon) continue;
        ShowMessageById(dialog, Str::IconSizeRange);
        SetFocus(GetDlgItem(dialog, field));
        EditSetSelection(GetDlgItem(dialog, field));
        return;
    }
    // Cut here as well, because the edit field does not shorten a longer title that it was filled
    // with.
    preferences.title = FirstChars(GetDlgItemText(dialog, kTitle), kMaxPaletteTitleLength);
    preferences.cell = {value(kWidth), value(kHeight)};
    preferences.showSnaps = IsDlgButtonChecked(dialog, kShowSnaps);
    preferences.sameKindOnly = !IsDlgButtonChecked(dialog, kAll);
    EndDialog(dialog, IDOK);
}

void Apply(const Preferences& preferences, IconGrid& grid) {
    gCycleSameKind = preferences.sameKindOnly;
    SetWindowText(grid.window, preferences.title);
    // Drawing all cells again is slow, so a change of title or browsing alone stops here.
    if (preferences.cell == grid.cell && preferences.showSnaps == grid.flags.Has(IconGridFlag::SnapMarks)) return;
    const WaitCursor wait;
    grid.cell = preferences.cell;
    grid.flags.Set(IconGridFlag::SnapMarks, preferences.showSnaps);
    // Comes after the new size and flag are in the grid, since the bitmaps are built for them.
    RebuildIconGridBitmaps(grid.window);
}

} // namespace

void PalettePreferencesCommand(HWND palette) {
    const ShapeDefTable* table = GetPaletteShapeDefTable(palette);
    // Windows other than palettes have no table, and the grid is not touched for them.
    if (!table) return;
    IconGrid& grid = *GetIconGrid(palette);
    Preferences preferences{table->name, GetWindowText(palette), grid.cell, grid.flags.Has(IconGridFlag::SnapMarks),
                            gCycleSameKind};
    // OK is claimed here even when Accept refuses the sizes, so that no default handling closes
    // the dialog. Cancel and the rest return false.
    const auto proc = [&](const MSG& message) -> LRESULT {
        if (message.message == WM_INITDIALOG)
            Fill(message.hwnd, preferences);
        else if (message.message == WM_COMMAND && CommandIdOf(message) == IDOK)
            Accept(message.hwnd, preferences);
        else
            return false;
        return true;
    };
    if (RunDialog(PreferencesDialog(), gFrame.window, proc) != IDOK) return;
    Apply(preferences, grid);
    // The file is made from the window, so this must follow Apply. If the user declines, the new
    // settings still hold in the window.
    SavePaletteIfConfirmed(palette);
    PositionPaletteWindow(ActiveChartView());
}

} // namespace luma
