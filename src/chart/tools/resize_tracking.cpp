// The arithmetic of a frame that is dragged by one of its handles.
#include "chart/tools/resize_tracking.h"

#include "chart/edit/resize.h"
#include "chart/model/active_chart.h"
#include "chart/model/chart.h"
#include "chart/model/chart_shape_defs.h"
#include "chart/model/object_classes.h"
#include "chart/placement/cell_placement.h"
#include "chart/select/handles.h"
#include "chart/select/marks.h"
#include "chart/tools/drag.h"
#include "chart/tools/feedback.h"
#include "layout/template/axis_access.h"
#include "layout/template/snap_sides.h"
#include "platform/base/rect.h"
#include "platform/windows/input.h"
#include "render/metafile/metafile_bounds.h"
#include "shell/util/geometry.h"

using namespace platform;

namespace luma {
namespace {

/// A centred shape grows in steps of this much from its centre.
constexpr int kCentredStep = 6;

// Asked per axis by every step that moves an edge, because a centred axis has no fixed edge
// opposite the handle.
bool KeepsCentre(const FrameTracker& tracker, Axis axis) {
    return axis == Axis::X ? tracker.keepCentreX : tracker.keepCentreY;
}

/// Cuts the larger part of a corner's growth down to the proportions; nothing when the two parts disagree.
std::optional<POINT> GrowthInProportion(const FrameTracker& tracker, POINT growth) {
    const SIZE aspect = *tracker.aspect;
    // The 64-bit product is negative when one part grows while the other shrinks, and zero when
    // either part is zero, as for a handle that moves along one axis. UpdateTrackingRect then
    // leaves the frame as it was.
    if (std::int64_t{growth.x} * growth.y <= 0 || aspect.cx == 0 || aspect.cy == 0) return {};
    // An axis that keeps its centre gains its growth at both edges, so it counts twice in the
    // comparison and is halved again in the result.
    const POINT sides{tracker.keepCentreX ? 2 : 1, tracker.keepCentreY ? 2 : 1};
    // Cross-multiplying compares the parts without losing fractions. With an aspect of 200 by 100,
    // no centring and a growth of (50, 10), across is 5000 and down is 2000, so the width is cut
    // to 2000 / 100 = 20 and the result is (20, 10).
    const std::int64_t across = std::int64_t{growth.x} * sides.x * aspect.cy;
    const std::int64_t down = std::int64_t{growth.y} * sides.y * aspect.cx;
    if (std::abs(across) > std::abs(down)) return POINT{Clamp32(down / aspect.cy / sides.x), growth.y};
    return POINT{growth.x, Clamp32(across / aspect.cx / sides.y)};
}

// The last step of both press functions. It needs the handle and the final start frame, since the
// frame shown first is a copy of start.
void BeginTracking(const ToolEvent& event) {
    HandleResize& resize = event.mouse.resize;
    resize.tracker.frame = resize.tracker.start;
    // Pane coordinates less chart coordinates, fixed for the whole drag. Track and DraggedPoint
    // take it off to compute in chart coordinates, and ShowFrame adds it again to draw in the
    // pane.
    resize.lag = event.panePoint - event.chartPoint;
    event.mouse.state = MouseState::Resizing;
    ShowToolCursor(GetHandleCursor(resize.tracker.handle));
    BeginXorFeedback(event.mouse, event.view);
}

void ShowFrame(HandleResize& resize, XorFeedback& feedback) {
    feedback.rect = Moved(resize.tracker.frame, resize.lag);
    ShowFeedback(feedback, FrameFigure(feedback.rect));
}

/// The point that the handle should move to.
POINT DraggedPoint(const ToolEvent& event) {
    HandleResize& resize = event.mouse.resize;
    const Chart& chart = *alpchartActive;
    POINT pointer = event.panePoint - resize.lag;
    // On a linear template a group's pointer is held to the grid before the grab is added, so the
    // handle itself may still lie beyond the grid by that offset.
    if (resize.group && chart.descTemplate->IsLinear()) pointer = ClampPointToGrid(chart, pointer);
    // Keeps the handle as far from the pointer as it was at the press, so that it doesn't jump to
    // the pointer.
    POINT point = pointer + resize.grab;
    POINT snapped = point;
    if (chart.descTemplate->IsLinear()) {
        const POINT inside = ClampPointToGrid(chart, point);
        snapped = SnapPointToGrid(chart, inside, resize.gridPos, resize.modes[0], resize.modes[1]).point;
    }
    for (const Axis axis : kBothAxes) {
        // A reference into point, so each axis is replaced on its own: stepped, snapped, or left
        // where the pointer put it.
        int& value = Coord(point, axis);
        if (KeepsCentre(resize.tracker, axis)) {
            const int centre = Middle(resize.tracker.start, axis);
            // MulDiv rounds to the nearest step. With the centre at 100 and the pointer at 117,
            // the distance 17 becomes 3 steps, or 18, and the value is 118.
            value = centre + MulDiv(value - centre, 1, kCentredStep) * kCentredStep;
        } else if (resize.modes[int(axis)] != DragSnapMode::Free) {
            value = Coord(snapped, axis);
        }
    }
    // Comes last because a step or a snap can carry the point off the page.
    return ClampPointToPage(point);
}

/// Keeps the frame on the page. A frame that keeps its centre gives up as much on the other side, so that the shape
/// which takes it stays on the page too.
RECT KeptOnPage(const FrameTracker& tracker) {
    const RECT& frame = tracker.frame;
    RECT kept = RectBetween(ClampPointToPage(frame.TopLeft()), ClampPointToPage(frame.BottomRight()));
    for (const Axis axis : kBothAxes) {
        if (!KeepsCentre(tracker, axis)) continue;
        // The larger of the two overhangs is taken from both sides, which leaves the centre in
        // place. If the page began at 0, a span from -10 to 50 would have a cut of 10 and become 0
        // to 40, still centred on 20.
        const int cut = std::max(Low(kept, axis) - Low(frame, axis), High(frame, axis) - High(kept, axis));
        Low(kept, axis) = Low(frame, axis) + cut;
        High(kept, axis) = High(frame, axis) - cut;
    }
    return kept;
}

void Track(const ToolEvent& event) {
    HandleResize& resize = event.mouse.resize;
    UpdateAutoScroll(event.mouse.feedback, event.view, event.panePoint);
    // Until the pointer leaves the press, snapping alone must not change the frame.
    resize.moved |= event.panePoint - resize.lag + resize.grab != resize.tracker.press;
    // The flag stays set once the pointer has moved, so dragging back to the press still updates
    // the frame.
    if (!resize.moved) return;
    FrameTracker& tracker = resize.tracker;
    tracker.UpdateTrackingRect(DraggedPoint(event));
    // Cutting the result does not build up over a drag, because the next update computes its edges
    // from start and not from this frame.
    tracker.frame = KeptOnPage(tracker);
    ShowFrame(resize, event.mouse.feedback);
}

void GrabHandle(HandleResize& resize, POINT pointer) {
    FrameTracker& tracker = resize.tracker;
    // Handles are numbered from 1 and the points from 0. The start frame must be final here, so
    // PressObjectHandle cuts it to a square first.
    tracker.press = FrameHandlePoints(tracker.start)[tracker.handle - 1];
    resize.grab = tracker.press - pointer;
}

void ChooseSnapModes(HandleResize& resize, const Chart& chart, const ChartObject& object) {
    const bool fineSides = chart.settings.HasFineGrid() && !IsBoundedShape(object) &&
                           !GetObjectShapeFlags(chart, object).Has(ShapeFlag::Trapezoid);
    const POINT direction = HandleDirection(resize.tracker.handle);
    const SnapType snap = object.shape.wSnapType;
    resize.tracker.keepCentreX = IsCentred(snap.left);
    resize.tracker.keepCentreY = IsCentred(snap.top);
    // The centre flags are set before this return because they count on every template, while snap
    // modes matter on linear ones.
    if (!chart.descTemplate->IsLinear()) return;
    for (const Axis axis : kBothAxes) {
        // An axis that the handle does not move, or that grows from its centre, keeps the mode it
        // was reset to.
        if (Coord(direction, axis) == 0 || KeepsCentre(resize.tracker, axis)) continue;
        const SideMode side = Coord(direction, axis) > 0 ? HighSide(snap, axis) : LowSide(snap, axis);
        // The cast carries a side's mode over by value, so the two enumerations have to agree. A
        // side on a grid line is the exception: with fine sides it snaps by position.
        resize.modes[int(axis)] = side == SideMode::GridLine && fineSides ? DragSnapMode::Position : DragSnapMode(side);
    }
}

// The shape's own flag goes before the keys, and Shift before Control. An empty result lets the
// two axes size independently.
std::optional<SIZE> AspectFor(const Chart& chart, const ChartObject& object, WPARAM keys) {
    if (GetObjectShapeFlags(chart, object).Has(ShapeFlag::KeepAspect)) {
        const POINT box = GetMetafileBoxSize(GetShapeDefMetafile(chart, object.shape.key));
        return SIZE{box.x, box.y};
    }
    if (keys & MK_SHIFT) return object.rcBounds.Size();
    return keys & MK_CONTROL ? std::optional(SIZE{1, 1}) : std::nullopt;
}

/// Cuts the longer side down to the shorter, keeping the edge opposite the handle.
void CutToSquare(FrameTracker& tracker) {
    RECT& frame = tracker.start;
    const int side = std::min(frame.Width(), frame.Height());
    const POINT direction = HandleDirection(tracker.handle);
    for (const Axis axis : kBothAxes) {
        if (KeepsCentre(tracker, axis)) {
            CenterSpan(frame, side, axis == Axis::X);
        } else if (Coord(direction, axis) < 0) {
            Low(frame, axis) = High(frame, axis) - side;
        } else {
            // An axis along which the handle does not move also comes here and keeps its low edge.
            High(frame, axis) = Low(frame, axis) + side;
        }
    }
}

SIZE MinimumInProportion(SIZE aspect) {
    // At least 1, so that an empty side cannot cause a division by zero. For an aspect of 200 by
    // 100 the minimum is twice kMinShapeSize by kMinShapeSize, so the shorter side ends at the
    // usual limit.
    const int shorter = std::max(std::min(aspect.cx, aspect.cy), 1);
    return {MulDiv(aspect.cx, kMinShapeSize, shorter), MulDiv(aspect.cy, kMinShapeSize, shorter)};
}

void PressObjectHandle(const ToolEvent& event) {
    HandleResize& resize = event.mouse.resize;
    const Chart& chart = *alpchartActive;
    const ChartObject& object = *event.mouse.hitObject;
    // Assigning the whole record also clears what the last drag left, such as the moved flag and
    // the snap modes.
    resize = {
        .tracker = {.handle = event.mouse.hitKind, .start = object.rcBounds, .minimum = {kMinShapeSize, kMinShapeSize}},
        .oldBounds = object.rcBounds,
        .proportional = (event.keys & MK_SHIFT) != 0};
    FrameTracker& tracker = resize.tracker;
    ChooseSnapModes(resize, chart, object);
    tracker.aspect = AspectFor(chart, object, event.keys);
    // Needs the centre flags from ChooseSnapModes. The old bounds stay uncut, so a release without
    // any movement still applies the square.
    if (event.keys & MK_CONTROL) CutToSquare(tracker);
    if (tracker.aspect) tracker.minimum = MinimumInProportion(*tracker.aspect);
    GrabHandle(resize, event.chartPoint);
    resize.gridPos = PointToGridFine(chart, tracker.press).pos;
    BeginTracking(event);
    ShowFrame(resize, event.mouse.feedback);
}

void PressGroupHandle(const ToolEvent& event) {
    HandleResize& resize = event.mouse.resize;
    // Without selection bounds the drag starts from an empty rectangle.
    const RECT frame = GetSelectionBounds(*alpchartActive).value_or(RECT{});
    resize = {
        .tracker = {.handle = event.mouse.hitKind, .start = frame, .minimum = GetGroupMinimumRect(event.view).Size()},
        .oldBounds = frame,
        .group = true};
    if (event.keys & MK_SHIFT) resize.tracker.aspect = frame.Size();
    GrabHandle(resize, event.chartPoint);
    BeginTracking(event);
    ShowFrame(resize, event.mouse.feedback);
}

/// Whether the release leaves anything to apply.
bool FinishTracking(const ToolEvent& event) {
    HandleResize& resize = event.mouse.resize;
    // Takes in the release position first, in case no mouse move reported it.
    Track(event);
    EndDrag(event.mouse);
    return resize.tracker.frame != resize.oldBounds;
}

} // namespace

void FrameTracker::UpdateTrackingRect(POINT point) {
    const POINT direction = HandleDirection(handle);
    // Signed by the handle's direction, so outward is positive on either side. For a left handle
    // with direction -1, moving from 100 to 80 gives a growth of 20, and the low edge goes down by
    // 20.
    POINT growth{(point.x - press.x) * direction.x, (point.y - press.y) * direction.y};
    if (aspect) {
        const auto inProportion = GrowthInProportion(*this, growth);
        if (!inProportion) return;
        growth = *inProportion;
    }
    for (const Axis axis : kBothAxes) {
        const bool both = KeepsCentre(*this, axis);
        const int low = Low(start, axis) - (both || Coord(direction, axis) < 0 ? Coord(growth, axis) : 0);
        const int high = High(start, axis) + (both || Coord(direction, axis) > 0 ? Coord(growth, axis) : 0);
        if (high - low < (axis == Axis::X ? minimum.cx : minimum.cy)) continue;
        Low(frame, axis) = low;
        High(frame, axis) = high;
    }
}

void ObjectResizeTool(const ToolEvent& event) {
    HandleResize& resize = event.mouse.resize;
    if (event.message == WM_LBUTTONDOWN) PressObjectHandle(event);
    if (event.message == WM_MOUSEMOVE) Track(event);
    // FinishTracking runs on every release and ends the drag even when there is nothing to apply.
    // The resize record is read after that, so EndDrag has to leave it intact.
    if (event.message == WM_LBUTTONUP && FinishTracking(event)) {
        ResizeSelectionByHandle(event.view, resize.oldBounds, resize.tracker.frame, resize.proportional);
    }
}

void GroupResizeTool(const ToolEvent& event) {
    HandleResize& resize = event.mouse.resize;
    if (event.message == WM_LBUTTONDOWN) PressGroupHandle(event);
    if (event.message == WM_MOUSEMOVE) Track(event);
    if (event.message == WM_LBUTTONUP && FinishTracking(event)) {
        ScaleSelectionToRect(event.view, resize.oldBounds, resize.tracker.frame);
    }
}

} // namespace luma
