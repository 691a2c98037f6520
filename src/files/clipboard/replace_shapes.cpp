// The Replace command, which gives the selected shapes another definition.
#include "chart/edit/attributes.h"
#include "chart/edit/recompute.h"
#include "chart/edit/undo.h"
#include "chart/model/chart.h"
#include "chart/model/draw_order.h"
#include "chart/model/object_list.h"
#include "chart/placement/cell_placement.h"
#include "chart/placement/resnap.h"
#include "chart/placement/stacking.h"
#include "chart/select/handles.h"
#include "chart/select/selection.h"
#include "chart/select/tool_states.h"
#include "chart/view/chart_view.h"
#include "chart/view/mapping.h"
#include "files/clipboard/edit_commands.h"
#include "files/palettes/palette_shapes.h"
#include "layout/template/template.h"
#include "platform/base/rect.h"
#include "text/format/text_toolbar.h"
#include "text/model/rich_text_editor.h"
#include "text/shape/text_area.h"

using namespace platform;

namespace luma {
namespace {

// GetShapeSnapType delivers through its third argument, so this wrapper turns it into a value that
// ReplaceShape can compare for two keys.
SnapType DefinedSnapType(const Chart& chart, const ShapeKey& key) {
    SnapType snap;
    GetShapeSnapType(chart, key, snap);
    return snap;
}

// Reverses the shift that stacking gave the object: a depth of 2 moves the bounds by -2 *
// kStackOffset on both axes. The exchange zeroes the depth as it is read, so a second call would
// not shift again.
void Unstack(Chart& chart, ChartObject& object) {
    const int offset = -kStackOffset * std::exchange(object.shape.bDepth, 0);
    OffsetRect(object.rcBounds, offset, offset);
    // The object leaves the draw order before it gets a new place, so that it is not listed twice.
    // Insertion by key is the fallback for when AssignDrawingLayer returns false.
    RemoveFromDrawOrder(chart, object);
    if (!AssignDrawingLayer(GetChartWindow(chart), object, false)) InsertInDrawOrderByKey(chart, object);
}

void SnapAsDefined(Chart& chart, ChartObject& object) {
    const HWND view = GetChartWindow(chart);
    // The outcome is kept because the conversion below runs in either case, while leaving the
    // stack depends on it.
    const bool snapped = ResnapShape(view, object, true) != ResnapResult::CannotSnap;
    if (object.bFlags.Has(ObjectFlag::SnapToPositions)) ConvertSnapToPositions(view, object.shape.wSnapType);
    if (!snapped && object.shape.bDepth != 0) Unstack(chart, object);
}

void ReplaceShape(Chart& chart, ChartObject& object, const ShapeKey& key) {
    const HWND view = GetChartWindow(chart);
    Shape& shape = object.shape;
    // The old bounds are invalidated before anything moves, and the new ones at the end, so both
    // areas are repainted.
    InvalidateChartRect(view, object.rcBounds);
    // Block shapes become plain first. The defaults applied here come before the style below, so
    // the new definition's style is the one that stays.
    if (shape.bShapeClass == ShapeClass::Block || shape.bShapeClass == ShapeClass::FlatBlock) {
        shape.bShapeClass = ShapeClass::Plain;
        ApplyChartShapeDefaults(chart, object, 0);
    }
    // Must be worked out before the key is overwritten; afterwards both sides would describe the
    // same definition.
    const bool snapsDifferently = DefinedSnapType(chart, shape.key) != DefinedSnapType(chart, key);
    shape.key = key;
    // A definition that yields no style leaves the shape with the one it has.
    shape.style = GetShapeDefStyle(chart, key, true).value_or(shape.style);
    AutoRecolorShapeText(object);
    // Unsnapped objects skip both steps. The others are placed in their cell even when the snap
    // type is unchanged.
    if (!object.bFlags.Has(ObjectFlag::Unsnapped)) {
        if (snapsDifferently) SnapAsDefined(chart, object);
        PlaceShapeInCell(view, object);
    }
    // Taken after placement, since that can change the bounds; the editor's layout then uses this
    // width and height.
    shape.rcText = GetObjectTextRect(chart, object);
    if (RichTextEditor* text = object.lpEditor.get())
        SetRichTextLayout(*text, text->layout, shape.rcText.Width(), shape.rcText.Height());
    InvalidateChartRect(view, object.rcBounds);
}

} // namespace

void ReplaceSelectedShapes() {
    if (!alpchartActive) return;
    Chart& chart = *alpchartActive;
    const HWND view = GetChartWindow(chart);
    // The key comes before the undo record, so a failure here leaves neither an undo step nor a
    // changed shape.
    const auto key = AddCurrentShapeToChart(chart);
    if (!key) return;
    RecordUndo(UndoAction::ShapeReplace);
    SuspendSelectionHandles();
    for (ChartObject* object : SelectedOfKind(chart, KindFilter::DefinedShape))
        if (object->shape.bShapeClass != ShapeClass::TextLabel) ReplaceShape(chart, *object, *key);
    // Lines are recomputed once, after the whole loop, when the shapes have their final bounds.
    RecomputeAllLines(view);
    ScheduleToolStateUpdate(view);
    UpdateChartPanes(view);
}

} // namespace luma
