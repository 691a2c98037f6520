// Inserting into and deleting from the grid, and choosing the grid.
#include "chart/gridedit/grid_edit.h"
#include "chart/gridedit/grid_selection.h"
#include "chart/model/chart.h"
#include "chart/view/chart_template.h"
#include "chart/view/mapping.h"
#include "shell/app/command_actions.h"
#include "shell/util/mdi_manager.h"
#include "shell/util/message_box.h"
#include "strings/shell_app.h"

using namespace platform;

namespace luma {
namespace {

// Carries out the commands that insert into the grid, delete from it, or choose which grid is
// shown. Each public function takes the chart, view and command id from its Invocation. Inserting
// and deleting depend on the shared gGridSelection, and RequireGridArea shows a message and stops
// the command when it is empty. Charts with a single kind of edit act at once, and the others ask
// in a dialog, where a cancelled choice changes nothing.
bool RequireGridArea(HWND view, StringId otherwise) {
    if (gGridSelection.IsEmpty()) ShowMessageById(view, otherwise);
    return !gGridSelection.IsEmpty();
}

bool IsPlaceholderList(const Chart& chart) {
    return GetPlaceholderListMode(chart) != ListMode::None;
}

void InsertIntoList(HWND view) {
    // Left 0, top 1, right 1, bottom 2: one cell, in the first column of the second row.
    constexpr RECT kFirstPlaceholder{0, 1, 1, 2};
    if (gGridSelection.IsEmpty()) {
        if (AppMessageBox(view, Str::InsertAtDefaultPlace, MB_OKCANCEL | MB_ICONEXCLAMATION) != IDOK) return;
        ShowGridArea(view, kFirstPlaceholder);
    }
    InsertPlaceholder(view);
}

void SetGrid(const Invocation& call, bool shown, GridMode mode) {
    call.chart->settings.wViewFlags.Set(ViewFlag::SnapToGrid, shown);
    call.chart->settings.bGridMode = shown ? mode : GridMode::Fine;
    InvalidateChartRect(call.view);
}

} // namespace

void InsertIntoGrid(const Invocation& call) {
    // Comes before the selection test because a list can do without a selection: InsertIntoList
    // offers a default place. Deleting has no such place, so DeleteFromGrid tests the selection
    // first.
    if (IsPlaceholderList(*call.chart)) return InsertIntoList(call.view);
    if (!RequireGridArea(call.view, Str::SelectSpaceToInsert)) return;
    if (HasSingleGridEditKind(*call.chart)) return InsertByTemplateDefault(call.view);
    if (const std::optional<GridEdit> edit = RunInsertDialog(gFrame.window, *call.chart))
        ApplyInsertChoice(call.view, *edit);
}

void DeleteFromGrid(const Invocation& call) {
    if (!RequireGridArea(call.view, Str::SelectSpaceToDelete)) return;
    if (IsPlaceholderList(*call.chart)) return DeletePlaceholder(call.view);
    if (HasSingleGridEditKind(*call.chart)) return DeleteByTemplateDefault(call.view);
    if (const std::optional<GridEdit> edit = RunDeleteDialog(gFrame.window, *call.chart))
        ApplyDeleteChoice(call.view, *edit);
}

void InsertOrDeleteSpace(const Invocation& call) {
    // An id that is not named here counts as deleting, and as working along the column.
    const bool inserts = call.id == Cmd::InsertSpaceRight || call.id == Cmd::InsertSpaceDown;
    const bool alongRow =
        call.id == Cmd::InsertSpaceRight || call.id == Cmd::DeleteSpaceLeft || call.id == Cmd::DeleteSpaceLeftAlt;
    if (!RequireGridArea(call.view, inserts ? Str::SelectSpaceToInsert : Str::SelectSpaceToDelete)) return;
    (inserts ? ApplyInsertChoice : ApplyDeleteChoice)(call.view,
                                                      alongRow ? GridEdit::SpaceAlongRow : GridEdit::SpaceAlongColumn);
}

void ChooseGrid(const Invocation& call) {
    SetGrid(call, call.id != Cmd::GridOff, call.id == Cmd::GridPlaceholder ? GridMode::Placeholder : GridMode::Fine);
}

void ToggleGrid(const Invocation& call) {
    const GridMode mode = call.id == Cmd::PlaceholderGridButton ? GridMode::Placeholder : GridMode::Fine;
    const ChartSettings& settings = call.chart->settings;
    // Choosing the mode already in use turns the grid off; choosing the other one switches to it.
    // With Fine shown, the placeholder button gives Placeholder, and a second press hides the
    // grid.
    SetGrid(call, !settings.SnapsToGrid() || settings.bGridMode != mode, mode);
}

} // namespace luma
