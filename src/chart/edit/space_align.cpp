// Moves the selected objects into line one after the other.
#include "chart/edit/space_align.h"

#include <algorithm>

#include "chart/edit/recompute.h"
#include "chart/edit/undo.h"
#include "chart/model/chart.h"
#include "chart/model/chart_shape_defs.h"
#include "chart/model/object_classes.h"
#include "chart/model/rects.h"
#include "chart/placement/cell_placement.h"
#include "chart/placement/resnap.h"
#include "chart/select/handles.h"
#include "chart/select/marks.h"
#include "chart/select/selection.h"
#include "chart/select/snap_commands.h"
#include "chart/tools/feedback.h"
#include "chart/view/chart_view.h"
#include "chart/view/mapping.h"
#include "layout/connectors/line_labels.h"
#include "layout/template/axis_access.h"
#include "layout/template/snap_sides.h"
#include "platform/base/rect.h"
#include "platform/base/scope_exit.h"

using namespace platform;

namespace luma {
namespace {

// Moves the selected shapes and pictures into line, or spaces them, relative to the bounds of the
// selection. ApplySpaceAlign records undo, measures the frame, unsnaps the selection and calls
// Arrange, which sorts the objects and moves them one at a time. A bullet and its text travel as a
// pair. Arrange may stop halfway when an object would leave the pages, and the caller then rolls
// everything back through the undo record, so that record must exist before the first change.
bool IsBullet(const Chart& chart, const ChartObject* object) {
    return object && GetObjectShapeFlags(chart, *object).Has(ShapeFlag::Bullet);
}

/// The text beside a bullet, which moves with it.
ChartObject* CompanionOf(const Chart& chart, const ChartObject& object) {
    ChartObject* text = IsBullet(chart, &object) ? ObjectById(object, object.idEnd) : nullptr;
    return text && text->IsTextObject() ? text : nullptr;
}

bool MovesByItself(const Chart& chart, const ChartObject& object) {
    if (!object.IsShape()) return object.IsPicture();
    const SnapType snap = object.shape.wSnapType;
    // A shape that fills its cells, or is centred on the grid both ways, is held by the grid and
    // stays put. Centred one way only, it can still move.
    const bool held = FillsCells(snap) || (snap.left == SideMode::CentreOnGrid && snap.top == SideMode::CentreOnGrid);
    // A text whose start link is a bullet is left out, because it moves as that bullet's companion
    // and would otherwise be moved twice.
    return !held && !(object.IsTextObject() && IsBullet(chart, ObjectById(object, object.idStart)));
}

bool CompareTopThenLeft(const ChartObject* a, const ChartObject* b) {
    return std::pair(a->rcBounds.top, a->rcBounds.left) < std::pair(b->rcBounds.top, b->rcBounds.left);
}

bool CompareLeftThenTop(const ChartObject* a, const ChartObject* b) {
    return std::pair(a->rcBounds.left, a->rcBounds.top) < std::pair(b->rcBounds.left, b->rcBounds.top);
}

std::vector<ChartObject*> ObjectsInOrder(const Chart& chart, const SpaceAlignSettings& settings) {
    std::vector<ChartObject*> objects = GetViewSelection(chart);
    std::erase_if(objects, [&](const ChartObject* object) { return !MovesByItself(chart, *object); });
    // Aligning along X makes a column, which is worked through from the top; aligning along Y
    // makes a row, taken from the left. When only spacing, the vertical flag decides, even if both
    // flags are set.
    const bool downwards = settings.fSpaceOnly ? settings.fVertical : AxisOf(settings.wAlignMode) == Axis::X;
    std::ranges::stable_sort(objects, downwards ? CompareTopThenLeft : CompareLeftThenTop);
    return objects;
}

/// The offset that lines `rect` up with the frame.
POINT AlignmentOffset(AlignMode mode, const RECT& frame, const RECT& rect) {
    const Axis axis = AxisOf(mode);
    POINT offset;
    // Centre and Middle use the last branch. With a frame from 100 to 300 and a rectangle from 20
    // to 60, the offset is 200 - 20 - 20 = 160, giving 180 to 220.
    if (mode == AlignMode::Left || mode == AlignMode::Top)
        Coord(offset, axis) = Low(frame, axis) - Low(rect, axis);
    else if (mode == AlignMode::Right || mode == AlignMode::Bottom)
        Coord(offset, axis) = High(frame, axis) - High(rect, axis);
    else
        Coord(offset, axis) = Middle(frame, axis) - Low(rect, axis) - Length(rect, axis) / 2;
    return offset;
}

void MoveObject(const Chart& chart, ChartObject& object, POINT offset) {
    const HWND view = GetChartWindow(chart);
    InvalidateChartRect(view, object.rcBounds);
    object.rcBounds = Moved(object.rcBounds, offset);
    if (object.IsShape()) {
        RespanShape(view, object);
        PlaceShapeInCell(view, object);
    }
    if (object.IsTextObject() && object.shape.lpOwnerLine) AttachTextToLine(chart, object, true);
    InvalidateChartRect(view, object.rcBounds);
}

std::optional<Axis> Arrange(Chart& chart, const SpaceAlignSettings& settings, const RECT& frame) {
    const std::vector<ChartObject*> objects = ObjectsInOrder(chart, settings);
    // A single object has nothing to line up with. This returns the same empty result as success,
    // so the unsnapping done by the caller stands.
    if (objects.size() < 2) return std::nullopt;
    POINT next = frame.TopLeft();
    for (ChartObject* object : objects) {
        ChartObject* companion = CompanionOf(chart, *object);
        const RECT old = object->rcBounds;
        // Alignment goes by the bullet and its text together, while the spacing below goes by the
        // bullet alone.
        const RECT whole = companion ? UnionRectsSkipEmpty(old, companion->rcBounds) : old;
        POINT offset = settings.fSpaceOnly ? POINT{} : AlignmentOffset(settings.wAlignMode, frame, whole);
        // With the frame's left at 100 and a space of 20, objects 50 and 30 wide land at 100 to
        // 150 and 170 to 200.
        if (settings.fHorizontal) offset.x += next.x - old.left;
        if (settings.fVertical) offset.y += next.y - old.top;

        const RECT bounds = KeepRectInChartRange(Moved(old, offset));
        // Objects earlier in the order have already moved when this returns.
        if (const PageArea area = ClassifyPageArea(bounds); area != PageArea::Inside)
            return area == PageArea::Above || area == PageArea::Below ? Axis::Y : Axis::X;
        next = bounds.BottomRight() + POINT{settings.nHorizontalSpace, settings.nVerticalSpace};
        // Both move by the distance the object really went, which differs from `offset` if the
        // range limit shifted it.
        for (ChartObject* moved : {object, companion})
            if (moved) MoveObject(chart, *moved, bounds.TopLeft() - old.TopLeft());
    }
    return std::nullopt;
}

} // namespace

std::optional<Axis> ApplySpaceAlign(Chart& chart, const SpaceAlignSettings& settings) {
    const HWND view = GetChartWindow(chart);
    RecordUndo(UndoAction::ShapeSpacing);
    SuspendSelectionHandles();
    // Measured before unsnapping, so the frame is the one the selection had when the command was
    // given.
    const RECT frame = GetSelectionBounds(chart, BoundsOf::ShapesAndPictures).value_or(RECT{});
    {
        // With the grid off, unsnapping lets the shapes float instead of tying them to positions.
        const ScopedValue flags(chart.settings.wViewFlags, chart.settings.wViewFlags);
        chart.settings.wViewFlags.Clear(ViewFlag::SnapToGrid);
        UnsnapSelection(view, false);
    }
    const std::optional<Axis> overflow = Arrange(chart, settings, frame);
    if (overflow) {
        // Rolls back the moves and the unsnapping. The record is then dropped, or it would offer
        // the abandoned arrangement as a redo.
        PerformUndo(false);
        DiscardUndo();
    } else {
        RecomputeAllLines(view);
    }
    return overflow;
}

} // namespace luma
