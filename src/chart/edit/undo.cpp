// The program's one undo record. Undo and redo alternate on it until the next change replaces it.
#include "chart/edit/undo.h"

#include "chart/edit/delete.h"
#include "chart/edit/format_painter.h"
#include "chart/edit/recompute.h"
#include "chart/edit/snapshot.h"
#include "chart/gridedit/grid_refresh.h"
#include "chart/gridedit/grid_selection.h"
#include "chart/model/active_chart.h"
#include "chart/model/chart.h"
#include "chart/model/object_list.h"
#include "chart/select/handles.h"
#include "chart/select/marks.h"
#include "chart/select/tool_states.h"
#include "chart/tools/connection_markers.h"
#include "chart/tools/dispatch.h"
#include "chart/view/chart_view.h"
#include "chart/view/mapping.h"
#include "files/ole/ole_server.h"
#include "files/palettes/palette_shapes.h"
#include "files/shapes/shape_def.h"
#include "shell/bars/toolbars.h"
#include "shell/util/commands.h"
#include "shell/util/idle_tasks.h"
#include "text/edit/rich_text.h"
#include "text/format/text_toolbar.h"
#include "text/shape/text_edit.h"

using namespace platform;

namespace luma {
namespace {

/// How much an action saves.
enum class UndoKind {
    Creation, ///< Nothing: what was created since goes.
    Text,     ///< Nothing: the editor keeps its own last change.
    Order,
    // The selection, plus the object under the mouse, which need not be selected.
    HitShape,
    Selection,
    SelectionAndStacks, ///< Also the stacked shapes, which drop when the one under them leaves.
    SelectionAndSettings,
    AllObjects,
    // Only the template, without any objects.
    Grid,
    WholeChart,
};

struct ActionInfo {
    UndoAction action;
    UndoKind kind;
    const char* name;
    bool showsKey = false; ///< The menu item names Ctrl+Z.
};

using Kind = UndoKind;
// An action without a row here cannot be recorded: RecordUndo then returns false. Actions that
// only add objects can use Creation, since serial numbers tell the new objects from the old; those
// that alter the grid along with objects need WholeChart.
constexpr ActionInfo kActions[] = {
    {UndoAction::Clear, Kind::AllObjects, "Clear", true},
    {UndoAction::Paste, Kind::Creation, "Paste", true},
    {UndoAction::DeleteLines, Kind::AllObjects, "Delete lines", true},
    {UndoAction::Duplicate, Kind::Creation, "Duplicate", true},
    {UndoAction::ShapeChanges, Kind::Selection, "Shape Changes", true},
    {UndoAction::LineChanges, Kind::SelectionAndStacks, "Line Changes", true},
    {UndoAction::TextChanges, Kind::Selection, "Text Changes", true},
    {UndoAction::CutText, Kind::Text, "Cut", true},
    {UndoAction::PasteText, Kind::Text, "Paste", true},
    {UndoAction::ClearText, Kind::Text, "Clear", true},
    {UndoAction::Cut, Kind::AllObjects, "Cut", true},
    {UndoAction::Move, Kind::SelectionAndStacks, "Move", true},
    {UndoAction::ShapeDraw, Kind::Creation, "Shape Draw", true},
    {UndoAction::LineDraw, Kind::Creation, "Line Draw", true},
    {UndoAction::TextFit, Kind::WholeChart, "Text Fit", true}, // a growing shape may push grid boundaries
    {UndoAction::TextEdit, Kind::Text, "Text Edit", true},
    {UndoAction::RestorePicture, Kind::Selection, "Restore Picture"},
    {UndoAction::ResizeFrame, Kind::SelectionAndStacks, "Resize", true},
    {UndoAction::Resize, Kind::SelectionAndStacks, "Resize", true},
    {UndoAction::ShapeReplace, Kind::Selection, "Shape Replace"},
    {UndoAction::ShapeSpacing, Kind::SelectionAndStacks, "Shape Spacing"},
    {UndoAction::SendToBack, Kind::Order, "Send To Back"},
    {UndoAction::BringToFront, Kind::Order, "Bring To Front"},
    {UndoAction::ShapeRenumber, Kind::SelectionAndSettings, "Shape Renumber"},
    {UndoAction::RenumberAll, Kind::WholeChart, "Shape Renumber"},
    {UndoAction::ShowNumber, Kind::WholeChart, "Show Number"},
    {UndoAction::HideNumber, Kind::WholeChart, "Hide Number"},
    {UndoAction::ShapeTextEdit, Kind::Selection, "Text Edit", true},
    {UndoAction::EditShapeDefinition, Kind::Selection, "Shape Changes", true},
    {UndoAction::ClearShapes, Kind::Selection, "Clear", true},
    {UndoAction::GridColumns, Kind::Grid, "Grid"},
    {UndoAction::GridRows, Kind::Grid, "Grid"},
    {UndoAction::InsertSpace, Kind::WholeChart, "Ins Space"},
    {UndoAction::DeleteSpace, Kind::WholeChart, "Del Space"},
    {UndoAction::InsertRow, Kind::WholeChart, "Ins Row"},
    {UndoAction::DeleteRow, Kind::WholeChart, "Del Row"},
    {UndoAction::InsertColumn, Kind::WholeChart, "Ins Col"},
    {UndoAction::DeleteColumn, Kind::WholeChart, "Del Col"},
    {UndoAction::FormatPainting, Kind::AllObjects, "Format Painting"},
    {UndoAction::DividerLines, Kind::WholeChart, "Divider lines"},
    {UndoAction::InsertRing, Kind::WholeChart, "Insert Ring"},
    {UndoAction::DeleteRing, Kind::WholeChart, "Delete Ring"},
    {UndoAction::InsertArea, Kind::WholeChart, "Insert Area"},
    {UndoAction::DeleteArea, Kind::WholeChart, "Delete Area"},
    {UndoAction::GridExtent, Kind::WholeChart, "Grid"},
    {UndoAction::GridRotation, Kind::WholeChart, "Grid Rotation"},
    {UndoAction::CycleShape, Kind::HitShape, "Cycle Shape"},
    {UndoAction::Heading, Kind::WholeChart, "Heading"},
    {UndoAction::Unsnap, Kind::SelectionAndStacks, "Unsnap"},
    {UndoAction::Resnap, Kind::SelectionAndStacks, "Resnap"},
    {UndoAction::Spelling, Kind::WholeChart, "Spelling"},
    {UndoAction::InvertPyramid, Kind::WholeChart, "Grid Rotation"},
};

constexpr int kUndoButtonSlot = 12;
constexpr int kUndoImage = 9;
constexpr int kRedoImage = 14;

/// Apart from the action and the palettes, every field describes the state that the next Undo command leads to.
struct UndoState {
    // Not owned. DiscardUndo must be called for a chart before it goes away, or the next undo
    // would follow a stale pointer.
    Chart* chart = nullptr;
    const ActionInfo* action = nullptr;
    bool redo = false;
    std::optional<Snapshot> snapshot{}; ///< None for Text, and for Creation until it is undone.
    // Objects with this serial or a higher one came after the recorded change began.
    DWORD nextSerial = 0;
    RECT gridSelection{};
    bool modified = false;
    int textAlignment = 0;
    PaletteSnapshot paletteBefore{};
    // Filled in by the first undo, then kept for every later redo.
    std::optional<PaletteSnapshot> paletteAfter{};
};

std::optional<UndoState> gUndo;

void UpdateUndoButton() {
    const bool redo = gUndo && gUndo->redo;
    if (!gMainToolBar.Window()) return;
    gMainToolBar.SetBarButton(kUndoButtonSlot, {.kind = BarButton::Kind::Push,
                                                .id = redo ? Cmd::RedoButton : Cmd::UndoButton,
                                                .image = redo ? kRedoImage : kUndoImage,
                                                .state = gUndo ? BarState::Up : BarState::Disabled});
}

// At most one notification waits per chart, however many changes are made before it runs. The task
// refers to the chart by reference, so the chart has to outlive it.
void NotifyContainer(Chart& chart) {
    if (IsIdleTaskValid(chart.hChartTask)) return;
    AddIdleTask(
        chart.hChartTask, [&chart] { return NotifyChartChangedTask(chart); }, TaskPriority::EveryMessage);
}

/// A line that is drawn, or whose end is dragged, changes the links of objects that no partial snapshot holds.
void SaveLinkState(Chart& chart) {
    for (ChartObject* object : ChartObjects(chart)) {
        object->savedIdStart = object->idStart;
        object->savedIdEnd = object->idEnd;
        object->line.savedStartLink = object->line.startLink;
        object->line.savedEndLink = object->line.endLink;
    }
}

// The links are kept in the objects themselves. They are copied back rather than exchanged, so
// this serves only the first undo; the way forward again comes from a snapshot of the whole chart.
void RestoreLinkState(Chart& chart) {
    for (ChartObject* object : ChartObjects(chart)) {
        object->idStart = object->savedIdStart;
        object->idEnd = object->savedIdEnd;
        object->line.startLink = object->line.savedStartLink;
        object->line.endLink = object->line.savedEndLink;
    }
}

void DeleteObjectsCreatedSince(Chart& chart, DWORD serial) {
    // If the counter stood at 41 when the change was recorded, objects 41 and 42 are marked and 40
    // stays. Plain assignment also overwrites marks left from earlier work.
    for (ChartObject* object : ChartObjects(chart)) object->bMark = object->dwSerial >= serial;
    DeleteMarkedObjects(chart, false, Restack::No);
    // Comes after the deletion, so that the saved links have the last word over anything the
    // deletion did to the remaining objects.
    RestoreLinkState(chart);
    RecomputeAllLines(GetChartWindow(chart));
}

/// The lines that follow a saved object are saved with it, and their labels, so that they come back exactly.
void MarkDependents(Chart& chart) {
    MarkChainsOfMarkedObjects(chart);
    // Accepts null, which stands for an end linked to nothing or a text without an owner line.
    const auto isMarked = [](const ChartObject* object) { return object && object->bMark; };
    const std::vector<ChartObject*> objects = ChartObjects(chart);
    for (ChartObject* line : objects) {
        if (line->IsLine() &&
            (isMarked(ObjectById(*line, line->idStart)) || isMarked(ObjectById(*line, line->idEnd)))) {
            line->bMark = true;
        }
    }
    // Runs after the lines, so that labels of lines marked just above are saved as well.
    for (ChartObject* label : objects) {
        if (isMarked(label->shape.lpOwnerLine)) label->bMark = true;
    }
}

Snapshot SnapshotSelection(Chart& chart, UndoKind kind) {
    // Marks are shared working flags. They are cleared first so that no stray object is saved, and
    // again at the end so that none is left for the next user of the marks.
    ClearObjectMarks(chart);
    MarkSelectedObjects(chart);
    const MouseGesture* mouse = FindGesture(chart);
    // There may be no gesture, or one that hit nothing; then only the selection is saved.
    if (kind == Kind::HitShape && mouse && mouse->hitObject) mouse->hitObject->bMark = true;
    if (kind == Kind::SelectionAndStacks) {
        for (ChartObject* object : ChartObjects(chart)) {
            // Every shape with a depth is saved, selected or not, since any of them may drop.
            if (object->IsShape() && object->shape.bDepth != 0) object->bMark = true;
        }
    }
    MarkDependents(chart);
    Snapshot snapshot;
    SnapshotMarkedObjects(chart, snapshot);
    if (kind == Kind::SelectionAndSettings) snapshot.settings = chart.settings;
    ClearObjectMarks(chart);
    return snapshot;
}

std::optional<Snapshot> TakeSnapshot(Chart& chart, UndoKind kind) {
    // Text edits leave links alone, so their saved state is not touched either.
    if (kind == Kind::Text) return {};
    SaveLinkState(chart);
    Snapshot snapshot;
    switch (kind) {
    // No snapshot, yet the link state saved above is still needed: DeleteObjectsCreatedSince
    // restores it.
    case Kind::Creation: return {};
    case Kind::Order: SnapshotDrawOrder(chart, snapshot); return snapshot;
    case Kind::AllObjects: SnapshotAllObjects(chart, snapshot); return snapshot;
    case Kind::Grid:
        // Without a template the snapshot is present but empty. That differs from no snapshot at
        // all, which SwapObjects takes as an order to delete new objects.
        if (chart.descTemplate) snapshot.grid = *chart.descTemplate;
        return snapshot;
    case Kind::WholeChart: return SnapshotWholeChart(chart);
    default: return SnapshotSelection(chart, kind);
    }
}

void SwapPalettes(UndoState& undo) {
    // The first call is always an undo, so the palettes still show the result of the change. They
    // are captured here before being overwritten.
    if (!undo.paletteAfter) undo.paletteAfter = SnapshotPaletteShapeDefs(*undo.chart);
    // `redo` still describes the step being carried out, as PerformUndo flips it only afterwards.
    RestorePaletteShapeDefs(*undo.chart, undo.redo ? *undo.paletteAfter : undo.paletteBefore);
}

/// Exchanges the chart's present state with the recorded one.
void SwapObjects(UndoState& undo, bool onScreen) {
    Chart& chart = *undo.chart;
    const HWND view = GetChartWindow(chart);
    // Taken out first, because the field is about to receive the present grid selection for the
    // opposite step.
    const RECT gridSelection = undo.gridSelection;
    if (onScreen) {
        undo.gridSelection = gGridSelection.area;
        ClearGridSelection(view);
        ShowConnectionMarkers(view, nullptr, MarkerMode::Hide);
    }
    SwapPalettes(undo);

    // Whatever the action saved at first, the opposite step gets the whole chart, captured before
    // anything is restored. Every step after the first therefore rebuilds all objects and needs
    // neither marks nor serials.
    std::optional<Snapshot> target = std::exchange(undo.snapshot, SnapshotWholeChart(chart));
    // Carried apart from the snapshot, because most kinds save no settings.
    std::swap(chart.settings.bTextLayout, undo.textAlignment);
    if (target) {
        // A full snapshot brings the links back in its own objects. A partial one leaves out
        // objects whose links may have changed, so those come from the saved link state.
        if (!target->allObjects) RestoreLinkState(chart);
        RestoreSnapshot(chart, std::move(*target));
    } else {
        DeleteObjectsCreatedSince(chart, undo.nextSerial);
    }
    // Exchanged only after the deletion above has used the recorded value. With 41 recorded and 43
    // reached, undo sets the chart to 41 and leaves 43 for redo, so a redone object and the
    // counter agree again.
    std::swap(chart.dwNextSerial, undo.nextSerial);
    if (undo.action->action == UndoAction::FormatPainting) ResetFormatPainter();
    if (onScreen) ShowGridArea(view, gridSelection);
    UpdateUsedExtent(chart);
}

} // namespace

bool RecordUndo(UndoAction action) {
    // The old record goes even if no new one can be made, because it would not fit the chart after
    // the coming change.
    gUndo.reset();
    const auto info = std::ranges::find(kActions, action, &ActionInfo::action);
    if (Chart* chart = alpchartActive; chart && info != std::end(kActions)) {
        gUndo = UndoState{.chart = chart,
                          .action = info,
                          .snapshot = TakeSnapshot(*chart, info->kind),
                          .nextSerial = chart->dwNextSerial,
                          .gridSelection = gGridSelection.area,
                          .modified = std::exchange(chart->fModified, true),
                          .textAlignment = chart->settings.bTextLayout};
        // A Text record never reaches SwapObjects, so it needs no palettes.
        if (info->kind != Kind::Text) gUndo->paletteBefore = SnapshotPaletteShapeDefs(*chart);
        NotifyContainer(*chart);
        ScheduleHandleUpdate();
    }
    UpdateUndoButton();
    return gUndo.has_value();
}

void DiscardUndo(const Chart* chart) {
    if (!gUndo || (chart && gUndo->chart != chart)) return;
    gUndo.reset();
    UpdateUndoButton();
}

void PerformUndo(bool repaint) {
    // Only a real Undo command, with `repaint` set, may be handed over here. A rollback must act
    // on this program's own record.
    if (repaint && alpchartActive && InPlaceDeactivateAndUndo(*alpchartActive)) return;
    SetFormatPainterMode(false);
    if (repaint && IsGestureRunning()) CancelMouseOperation();
    // The editor must be closed before its object is replaced. Closing it or cancelling a gesture
    // may affect the record, which is why it is tested again below. A Text record needs the editor
    // kept open.
    if (gUndo && gUndo->action->kind != Kind::Text) EndActiveTextEdit();
    if (!gUndo) return;

    // What runs below may record or discard undo itself.
    UndoState undo = *std::exchange(gUndo, {});
    Chart& chart = *undo.chart;
    const bool onScreen = &chart == alpchartActive;
    // A chart that was saved since the change differs from its file once the change is undone.
    const bool modified = std::exchange(undo.modified, true) || !chart.fModified;
    {
        // Restoring works on the active chart, while the record may belong to another one. The
        // former active chart comes back at the end of the block.
        const ScopedActiveChart active(chart);
        if (undo.action->kind != Kind::Text) {
            SwapObjects(undo, onScreen);
        } else if (RichTextEditor* editor = GetActiveTextEditor()) {
            // The same call serves undo and redo, as the editor holds a single last change.
            UndoRichTextChange(*editor);
        }
    }
    // Set after the swap, so the flag does not depend on what restoring did to it. A chart that
    // was unmodified before the change is unmodified again after the first undo, unless it was
    // saved in between. Each later step marks it modified.
    chart.fModified = modified;
    NotifyContainer(chart);
    undo.redo = !undo.redo;
    // Replaces whatever was recorded meanwhile, so that the same record now leads the opposite
    // way.
    gUndo = std::move(undo);
    UpdateUndoButton();

    // A chart that is not active needs no handles or tool states, only a later repaint.
    if (!onScreen) return InvalidateChartRect(GetChartWindow(chart));
    ScheduleHandleUpdate();
    if (!repaint) return;
    UpdateChartPanes(GetChartWindow(chart));
    ScheduleToolStateUpdate(GetChartWindow(chart));
}

bool CanUndo() {
    return gUndo.has_value();
}

std::string GetUndoLabel() {
    if (!gUndo) return "Nothing to &Undo";
    const ActionInfo& info = *gUndo->action;
    const char* redo = info.action == UndoAction::Spelling ? "&Redo " : "Redo (&u) ";
    // For a move this gives "&Undo Move" or "Redo (&u) Move", followed by a tab, after which a
    // Windows menu shows the shortcut at the right.
    return std::string(gUndo->redo ? redo : "&Undo ") + info.name + (info.showsKey ? "\tCtrl+Z" : "");
}

} // namespace luma
