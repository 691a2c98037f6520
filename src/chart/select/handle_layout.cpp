// Where the handles of a selection are and how they look.
#include "chart/select/handle_layout.h"

#include "chart/model/chart.h"
#include "chart/model/chart_setup.h"
#include "chart/model/chart_shape_defs.h"
#include "chart/model/object_classes.h"
#include "chart/model/rects.h"
#include "chart/select/handles.h"
#include "chart/select/hit_test.h"
#include "chart/view/chart_view.h"
#include "platform/base/rect.h"
#include "text/shape/text_edit.h"

using namespace platform;

namespace luma {
namespace {

// Turns the selected objects into a list of handle marks, each an anchor in chart units with a
// pixel shift, so the list stays valid when the view scrolls. Frames of shapes and of groups share
// one generator, which places eight marks in the order of the handle numbers, while lines get one
// mark for each of their points. The group frame is worked out separately and stored in the chart,
// and has to be brought up to date before it is read.
constexpr int kPointsPerBezier = 3;

std::vector<HandleMark> FrameHandles(const RECT& frame, SIZE gap, SIZE half, HandleLook corners, HandleLook sides) {
    const auto anchors = FrameHandlePoints(frame);
    // The same eight-point layout, applied to a rectangle around the origin, gives each handle its
    // outward shift: the top-left one (-gap.cx, -gap.cy), the top one (0, -gap.cy). A negative gap
    // turns the shifts inward.
    const auto shifts = FrameHandlePoints({-gap.cx, -gap.cy, gap.cx, gap.cy});
    std::vector<HandleMark> handles;
    for (std::size_t index = 0; index < anchors.size(); ++index) {
        handles.push_back({anchors[index], shifts[index], half, IsCornerHandle(int(index) + 1) ? corners : sides});
    }
    return handles;
}

/// Small hollow squares inside the corners, for a shape that divider lines hold.
std::vector<HandleMark> InnerCornerMarks(const RECT& bounds) {
    const SIZE half{GetHandleSize().cx / 2, GetHandleSize().cy / 2};
    // With a handle size of 3, half is 1 and the gap -3, so the top-left mark is centred 3 pixels
    // inside the corner and covers pixels 2 to 4. The sides are made Filled only so that the next
    // step can tell them apart and drop them.
    auto marks =
        FrameHandles(bounds, {-2 * half.cx - 1, -2 * half.cy - 1}, half, HandleLook::Hollow, HandleLook::Filled);
    std::erase_if(marks, [](const HandleMark& mark) { return mark.look == HandleLook::Filled; });
    return marks;
}

std::vector<HandleMark> ShapeHandles(const Chart& chart, const ChartObject& shape) {
    if (IsRectEmpty(shape.rcBounds)) return {};
    // The edit window's frame stands in for the handles of a text that is being typed.
    if (shape.IsTextObject() && shape.lpEditor && shape.lpEditor.get() == GetTextEditEditor()) return {};
    const bool free = IsFreeObject(chart, shape);
    // Must come before the general case, which would put hollow handles outside the frame.
    if (!free && IsBoundedShape(shape)) return InnerCornerMarks(shape.rcBounds);

    const SIZE half = GetHandleSize();
    // A shape that keeps its aspect shows hollow side handles, and hollow ones cannot be dragged,
    // so it can be sized only at its corners.
    const bool sides = free && !GetObjectShapeFlags(chart, shape).Has(ShapeFlag::KeepAspect);
    // One pixel stays clear between frame and handle: at size 3 the centre lies 4 pixels out and
    // the handle covers 1 to 7.
    return FrameHandles(shape.rcBounds, {half.cx + 1, half.cy + 1}, half,
                        free ? HandleLook::Filled : HandleLook::Hollow,
                        sides ? HandleLook::Filled : HandleLook::Hollow);
}

std::vector<HandleMark> LineHandles(const Chart& chart, ChartObject& line) {
    const bool bezier = line.line.lineKind == Route::FreeCurve && line.line.curveFlags.Has(CurveFlag::BezierPoints);
    std::vector<HandleMark> handles;
    for (const POINT point : GetObjectHandlePoints(GetChartWindow(chart), line)) {
        // The size of the list is the index of the point about to be added. Indices 0, 3 and 6 are
        // points on the curve, while 1, 2, 4 and 5 are control points and become circles.
        const bool control = bezier && handles.size() % kPointsPerBezier != 0;
        handles.push_back({point, {}, GetHandleSize(), control ? HandleLook::Circle : HandleLook::Filled});
    }
    return handles;
}

RECT GroupBounds(const Chart& chart) {
    if (chart.selection.size() < 2 || SnapsToPlaceholders(chart)) return {};
    RECT bounds;
    bool scalable = false;
    for (const ChartObject* object : chart.selection) {
        // One object that is not free, or one grouped divider, cancels the frame for the whole
        // selection.
        if (!IsFreeObject(chart, *object) || IsGroupedDivider(*object)) return {};
        // These count towards the two that a group needs but do not widen the frame: a picture and
        // a shape selected together give a frame around the shape alone.
        if (object->IsPicture() || IsBoundedShape(*object)) continue;
        bounds = UnionRectsSkipEmpty(bounds, object->rcBounds);
        scalable |= object->IsShape() || object->line.routeKind == 0 || IsFreeLine(*object);
    }
    // A selection without a shape, a line of route kind 0 or a free line gets no frame.
    return scalable ? bounds : RECT{};
}

} // namespace

// Handle n is at index n - 1, so this order and the HitKind values must change together. Halves
// are cut to whole units: a width of 5 puts the middle at left + 2.
std::array<POINT, kHandleBottomRight> FrameHandlePoints(const RECT& frame) {
    const auto [left, top, right, bottom] = frame;
    const POINT middle{left + frame.Width() / 2, top + frame.Height() / 2};
    return {{{left, top},
             {middle.x, top},
             {right, top},
             {left, middle.y},
             {right, middle.y},
             {left, bottom},
             {middle.x, bottom},
             {right, bottom}}};
}

POINT HandleDirection(int handle) {
    // On a frame from -1 to 1 the points are themselves the directions: handle 3, top right, gives
    // (1, -1) and handle 2, top, gives (0, -1). Line handles and zero are out of range and give
    // (0, 0).
    return handle >= kHandleTopLeft && handle <= kHandleBottomRight ? FrameHandlePoints({-1, -1, 1, 1})[handle - 1]
                                                                    : POINT{};
}

bool IsCornerHandle(int handle) {
    const POINT direction = HandleDirection(handle);
    return direction.x != 0 && direction.y != 0;
}

void ComputeGroupBounds(Chart& chart) {
    chart.rcSelGroup = GroupBounds(chart);
}

std::vector<HandleMark> GroupHandles(const RECT& frame) {
    const SIZE unit = GetHandleSize();
    const SIZE half{unit.cx + unit.cx / 2, unit.cy + unit.cy / 2};
    // At size 3, half is 4 and the gap 12, so these larger handles cover pixels 8 to 16, starting
    // just beyond the 1 to 7 of an ordinary handle.
    const SIZE gap{2 * unit.cx + half.cx + 2, 2 * unit.cy + half.cy + 2};
    return FrameHandles(frame, gap, half, HandleLook::Filled, HandleLook::Filled);
}

std::vector<HandleMark> ObjectHandles(const Chart& chart, ChartObject& object) {
    if (object.IsPicture()) return {};
    return object.IsLine() ? LineHandles(chart, object) : ShapeHandles(chart, object);
}

} // namespace luma
