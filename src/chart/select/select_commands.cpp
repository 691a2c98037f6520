// The commands that choose a selection or act on it as a whole.
#include "chart/select/select_commands.h"

#include "chart/edit/recompute.h"
#include "chart/edit/undo.h"
#include "chart/gridedit/grid_selection.h"
#include "chart/model/active_chart.h"
#include "chart/model/chart.h"
#include "chart/model/draw_order.h"
#include "chart/model/object_classes.h"
#include "chart/model/object_list.h"
#include "chart/model/rects.h"
#include "chart/select/handles.h"
#include "chart/select/selection.h"
#include "chart/select/tool_states.h"
#include "chart/view/chart_view.h"
#include "chart/view/mapping.h"
#include "chart/view/pane.h"
#include "files/colors/colors_window.h"
#include "layout/template/template.h"
#include "platform/base/rect.h"
#include "shell/util/dialog_ids.h"
#include "shell/util/mdi_manager.h"
#include "shell/util/message_box.h"
#include "shell/util/resource_strings.h"
#include "shell/util/run_dialog.h"
#include "strings/chart_select.h"

using namespace platform;

namespace luma {
namespace {

// The low 14 bits of a key survive a change of layer; the top two are replaced. Brought to the
// front, 0x0005 becomes 0x8005; sent to the back, it becomes 0x0005 again.
constexpr DrawOrderKey kRoleBits = 0x3FFF;
constexpr DrawOrderKey kBackLayer = 0x0000;
constexpr DrawOrderKey kFrontLayer = 0x8000;

// The order matters, because CheckUpTo ticks a run of consecutive ids. Ending at kEntireChart, the
// run ticks all kinds and the first radio button but not kSelectedArea.
enum SelectControl { kShapes = 231, kLines, kDividers, kEverything, kEntireChart, kSelectedArea };

// Expects a shape or a line; anything that is not a shape is read as a line. IsWanted lets no
// other kind through to here.
bool LiesInGridArea(const Chart& chart, const ChartObject& object) {
    const RECT& area = gGridSelection.area;
    if (object.IsShape()) return RectInsideRect(area, object.shape.rcCells);
    // Lines have no cell span of their own, so the area is converted to chart units. Without a
    // template, no line qualifies.
    return chart.descTemplate &&
           RectInsideRect(chart.descTemplate->SpanRect(area), RectBetween(object.line.ptStart, object.line.ptEnd));
}

// An object that is neither line nor shape is not wanted under any mask.
bool IsWanted(const ChartObject& object, SelectMask mask) {
    if (!object.IsLine()) return object.IsShape() && mask.shapes;
    return IsGroupedDivider(object) ? mask.dividers : mask.lines;
}

// Runs after the selection is made, since it looks at what was really selected.
void AimColorsAt(const Chart& chart, SelectMask mask) {
    const bool anyLines = mask.lines || mask.dividers;
    const Flags<SelectedKind> kinds = GetSelectionKinds(chart);
    if (!mask.shapes && anyLines) SetColorTarget(ColorKind::Line);
    // With shapes and lines both asked for, the colour target stays as it was.
    if (!mask.shapes || anyLines) return;
    // An exact comparison: a mix of text objects and defined shapes changes nothing.
    if (kinds == SelectedKind::TextObject) SetColorTarget(ColorKind::Text);
    if (kinds == SelectedKind::DefinedShape) SetColorTarget(ColorKind::Fill1);
}

void CheckUpTo(HWND dialog, SelectControl last) {
    for (int id = kShapes; id <= last; ++id) CheckDlgButton(dialog, id, true);
}

LRESULT SelectDlgProc(const MSG& message) {
    const HWND dialog = message.hwnd;
    if (message.message == WM_INITDIALOG) {
        CheckUpTo(dialog, kEntireChart);
        return true;
    }
    if (message.message != WM_COMMAND) return false;
    const auto checked = [dialog](SelectControl id) { return IsDlgButtonChecked(dialog, id) != 0; };
    const SelectMask mask{checked(kShapes), checked(kLines), checked(kDividers), checked(kSelectedArea)};
    switch (message.wParam) {
    case kShapes:
    case kLines:
    // The box for everything follows the other three: it clears as soon as one of them is cleared
    // and returns when all are ticked.
    case kDividers: CheckDlgButton(dialog, kEverything, mask.shapes && mask.lines && mask.dividers); return true;
    // Ticks all four again, so clicking this box does not clear the others.
    case kEverything: CheckUpTo(dialog, kEverything); return true;
    case IDOK:
        SelectByKind(ActiveChartView(), mask);
        AimColorsAt(*alpchartActive, mask);
        EndDialog(dialog, true);
        return true;
    default: return false;
    }
}

bool MoveSelectionToLayer(Chart& chart, DrawOrderKey layer) {
    const bool toFront = layer == kFrontLayer;
    RecordUndo(toFront ? UndoAction::BringToFront : UndoAction::SendToBack);
    // In draw order, back to front. Handling the objects in the right order keeps their order
    // among themselves. With A, B, C, D and B and D selected, sending to the back prepends D, then
    // B, and gives B, D, A, C.
    std::vector<ChartObject*> objects = ObjectsInDrawOrder(chart);
    std::erase_if(objects, [](const ChartObject* object) { return !object->IsSelected(); });
    if (!toFront) std::ranges::reverse(objects);
    for (ChartObject* object : objects) {
        // The object leaves the list before its key changes and is then put back at the chosen
        // end.
        RemoveFromDrawOrder(chart, *object);
        object->wDrawOrderKey = (object->wDrawOrderKey & kRoleBits) | layer;
        (toFront ? AppendToDrawOrder : PrependToDrawOrder)(chart, *object);
        InvalidateChartRect(GetChartWindow(chart), object->rcBounds);
    }
    UpdateChartPanes(GetChartWindow(chart));
    return !objects.empty();
}

bool IsPlainBow(ConnectorRouteKind kind) {
    // The vertical bit is masked out, so a bow counts as plain in either orientation.
    return (kind & ~Route::EndsVertically) == Route::Bow;
}

} // namespace

void SelectByKind(HWND view, SelectMask mask) {
    Chart* chart = GetWindowChart(view);
    if (!chart) return;
    // The result replaces the earlier selection; it does not add to it.
    ClearSelection(*chart);
    for (ChartObject* object : ChartObjectsBackwards(*chart)) {
        if (IsWanted(*object, mask) && (!mask.areaOnly || LiesInGridArea(*chart, *object))) {
            AddToSelection(*chart, *object, false);
        }
    }
    // Tool states and handles are brought up to date once, after the last object has been added.
    ScheduleToolStateUpdate(view);
    ToggleSelectionHandles(false, view);
}

void RunSelectDialog(HWND owner) {
    using namespace ui;
    const Item kinds = Column{Check{kShapes, "&Shapes"}, Check{kLines, "&Lines"}, Check{kDividers, "&Divider Lines"},
                              Check{kEverything, "&Everything"}};
    const Item where = Column{Radio{kEntireChart, "Entire &Chart"}, Radio{kSelectedArea, "Selected &Area"}, Space{}};
    // SelectDlgProc makes the selection itself on OK, so nothing is passed back here.
    RunDialog({DialogId::SelectAll, "Select All",
               Column{Row{Group{"Select", kinds}, Group{"In", where}}, Buttons{Ok, Cancel, Help}}},
              owner, SelectDlgProc);
}

bool RequireSelectionKind(const Chart& chart, RequiredKind kind) {
    using enum SelectedKind;
    // Indexed by RequiredKind, so the rows must stay in the order of that enum, and a new kind
    // needs a row of its own.
    static constexpr struct {
        Flags<SelectedKind> accepted;
        StringId name;
    } kNeeds[] = {
        {{DefinedShape, TextObject}, Str::AShape},
        {Line, Str::ALine},
        {{DefinedShape, TextObject, Line, Picture}, Str::AShapeOrLine},
        {DefinedShape, Str::AShape},
        {{DefinedShape, Line}, Str::AShapeOrLine},
        {{DefinedShape, BandLine}, Str::AShape},
    };
    const auto& need = kNeeds[int(kind)];
    if (GetSelectionKinds(chart).Has(need.accepted)) return true;
    AppMessageBox(gFrame.window, FormatResString(Str::PleaseSelectFirst, LoadResString(need.name)), MB_ICONEXCLAMATION,
                  true, Str::PleaseSelectFirst);
    return false;
}

void SetSelectionLocked(HWND view, bool unlock) {
    Chart& chart = *GetWindowChart(view);
    for (ChartObject* object : chart.selection) {
        // Once locked, an object can be hit until it is deselected; after that the hit tests pass
        // over it.
        object->bLock.Set(LockFlag::Locked, !unlock);
        // Set inside the loop, so an empty selection does not mark the chart as modified.
        chart.fModified = true;
    }
    UpdateChartPanes(view);
}

bool BringSelectionToFront(Chart& chart) {
    return MoveSelectionToLayer(chart, kFrontLayer);
}

bool SendSelectionToBack(Chart& chart) {
    return MoveSelectionToLayer(chart, kBackLayer);
}

// The model's kind decides which lines take part: a plain bow changes plain bows, any other model
// changes elbows. The rest of the selection is left alone.
void ApplyLineShapeToSelection(HWND view, const ChartObject& model) {
    const bool bow = IsPlainBow(model.line.lineKind);
    for (ChartObject* object : SelectedOfKind(*GetWindowChart(view), KindFilter::Line)) {
        Line& line = object->line;
        const bool elbow = Route::IsCurved(line.routeKind) && !(line.lineKind & Route::DirectBit);
        if (bow ? !IsPlainBow(line.lineKind) : !elbow) continue;
        // Bows take over the model's orientation as well as its bulge; elbows keep their route.
        if (bow) line.lineKind = line.routeKind = model.line.lineKind;
        line.bulge = model.line.bulge;
        // Invalidated before and after, because recomputing can move the bounds: the first call
        // clears the old place, the second paints the new one.
        InvalidateChartRect(view, object->rcBounds);
        RecomputeLine(view, *object, true);
        InvalidateChartRect(view, object->rcBounds);
    }
    RecomputeAllLines(view);
    UpdateChartPanes(view);
}

} // namespace luma
