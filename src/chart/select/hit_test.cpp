// Finding the object under a point. All points are in chart units; the point (0, 0) hits nothing.
#include "chart/select/hit_test.h"

#include "chart/edit/attribute_drawing.h"
#include "chart/model/active_chart.h"
#include "chart/model/chart.h"
#include "chart/model/chart_shape_defs.h"
#include "chart/model/draw_order.h"
#include "chart/model/effect_offset.h"
#include "chart/model/object_list.h"
#include "chart/model/object_ref.h"
#include "chart/select/handles.h"
#include "chart/tools/mouse_state.h"
#include "chart/view/chart_view.h"
#include "chart/view/mapping.h"
#include "chart/view/pane.h"
#include "layout/connectors/band_outline.h"
#include "layout/connectors/line_geometry.h"
#include "layout/template/template.h"
#include "platform/base/rect.h"
#include "platform/base/scope_exit.h"
#include "platform/graphics/graphics.h"
#include "shell/util/geometry.h"

#include <cmath>

using namespace platform;

namespace luma {
namespace {

/// The shape that the last search for shapes found, or failing that one whose bounds hold the point.
ObjectRef gRectOnlyShape;

/// No line is hit from further outside its bounds.
constexpr int kLineReach = 40;
/// Smaller shapes are hit anywhere in their bounds.
constexpr int kSmallShape = 106;
// Side in pixels of the area that HitsOutline scales a shape into; the bitmap has one more pixel
// on either side.
constexpr int kMaskSize = 100;
constexpr int kNearMissPixels = 10;

// Multiplying before dividing keeps the fraction: at 250 units per 100 pixels the margin is 250 *
// 10 / 100 = 25 units.
int NearMissMargin(bool allowed) {
    return allowed ? gUnitsPer100Pixels * kNearMissPixels / 100 : 0;
}

// A locked object can still be hit while it is selected; a hidden one cannot, selected or not.
bool IsUnreachable(const ChartObject& object) {
    return object.bLock.Has(LockFlag::Hidden) || (object.bLock.Has(LockFlag::Locked) && !object.IsSelected());
}

// The bounds are checked in chart units first, which spares distant lines the walk along their
// points. The distance itself is measured in device pixels, so the tolerance looks the same on
// screen whatever the zoom.
bool HitsLine(HWND view, const ChartObject& line, POINT point) {
    if (!PtInRect(Inflated(line.rcBounds, kLineReach, kLineReach), point)) return false;
    const PaneMapping mapping(view);
    // In pixels, to either side of the line. A wide band raises it: with a tolerance of 12 and a
    // band 30 pixels wide, 30 counts.
    int tolerance = 2 * GetHandleSize().cy;
    if (line.IsBandLine())
        tolerance = std::max(tolerance, mapping.ToDevice(RECT{0, 0, LineBandWidth(line), 0}).Width());

    const POINT pixel = mapping.ToDevice(point);
    const std::vector<POINT> points = GetLinePoints(line, CurveDetail::Coarse);
    // Starting at 1 pairs each point with the one before it; fewer than two points give no segment
    // and no hit.
    for (std::size_t end = 1; end < points.size(); ++end) {
        const POINT nearest =
            ProjectPointOnSegment(mapping.ToDevice(points[end - 1]), mapping.ToDevice(points[end]), pixel);
        if (PointDistance(nearest, pixel) <= tolerance) return true;
    }
    return false;
}

// Scales the offset so that the ellipse becomes a circle of radius 1. In bounds of 200 by 100, an
// offset of (60, 40) gives 0.6 and 0.8, whose hypotenuse is 1, just a hit. Neither side may be
// zero; HitsShape settles small shapes before it calls this.
bool HitsEllipse(const RECT& bounds, POINT point) {
    const POINT offset = point - RectCenter(bounds);
    return std::hypot(2.0 * offset.x / bounds.Width(), 2.0 * offset.y / bounds.Height()) <= 1;
}

/// Draws the shape in black on a small white bitmap and looks at the pixel.
bool HitsOutline(HWND view, const ChartObject& shape, POINT point) {
    const ScopedValue testing(GestureOf(view).state, MouseState::PixelHitTest);
    const MemoryDC mask = MemoryDC::Monochrome(kMaskSize + 2, kMaskSize + 2);
    // The fill has to come before the mapping is set, since its rectangle is in bitmap pixels.
    FillSolidRect(mask, {0, 0, kMaskSize + 2, kMaskSize + 2}, kWhite);
    // The extents take effect only in a mode that allows scaling, so the mode is set before them.
    // The shape's bounds then fill the area inside the border: with left 300 and width 400, x =
    // 500 lands on (500 - 300) * 100 / 400 + 1 = 51.
    SetMapMode(mask, MM_ANISOTROPIC);
    SetWindowOrg(mask, shape.rcBounds.left, shape.rcBounds.top);
    SetWindowExt(mask, shape.rcBounds.Width(), shape.rcBounds.Height());
    SetViewportOrg(mask, 1, 1);
    SetViewportExt(mask, kMaskSize, kMaskSize);
    SelectObject(mask, GetStockObject(BLACK_BRUSH));
    DrawShapeOutline(view, mask, shape);
    // GetPixel takes logical coordinates, so the chart point goes in unconverted. A pixel off the
    // bitmap would read as CLR_INVALID, which is not white and would pass for a hit; the bounds
    // check in HitsShape rules that out.
    return GetPixel(mask, point.x, point.y) != kWhite;
}

// Runs from the cheapest test to the dearest. An object without a shape definition counts as its
// rectangle.
bool HitsShape(HWND view, const ChartObject& object, POINT point) {
    const RECT& bounds = object.rcBounds;
    if (!PtInRect(bounds, point)) return false;
    const Chart* chart = GetWindowChart(view);
    const ShapeDef* def = chart && object.IsDefinedShape() ? FindShapeDef(*chart, object) : nullptr;
    if (!def || def->outlineKind == OutlineKind::Rectangle) return true;
    // One short side is enough: 300 by 100 counts as small.
    if (bounds.Width() < kSmallShape || bounds.Height() < kSmallShape) return true;
    return def->outlineKind == OutlineKind::Ellipse ? HitsEllipse(bounds, point) : HitsOutline(view, object, point);
}

/// Where a search from the front starts; null when there is nothing to search.
ChartObject* Frontmost(HWND view, POINT point) {
    // The tail of the draw order is the front, so callers follow lpOrderPrev to go deeper.
    const Chart* chart = GetWindowChart(view);
    return chart && point != POINT{} ? chart->lpOrderTail : nullptr;
}

/// Moves `end` towards `other` by the size of a handle.
POINT PulledIn(POINT end, POINT other, int distance, int sideways) {
    // With distance 6 and length 100, an end at x = 0 whose other end is at x = 100 moves to x =
    // 6.
    const int length = PointDistance(end, other);
    // Ends that coincide give no direction and a zero divisor. `sideways`, -1 for one end and 1
    // for the other, then sets the two handles apart.
    if (length == 0) return end + POINT{sideways * distance, 0};
    return end + POINT{MulDiv(other.x - end.x, distance, length), MulDiv(other.y - end.y, distance, length)};
}

std::vector<POINT> CurveHandles(const ChartObject& object) {
    const Line& line = object.line;
    std::vector<POINT> handles{line.ptStart, line.ptEnd};
    const int orientation = line.routeKind & Route::OrientationBits;
    if (Route::IsBow(line.lineKind) || orientation == Route::EndsVertically || orientation == Route::StartsVertically) {
        const std::vector<POINT> points = GetLinePoints(object, CurveDetail::Fine);
        // The middle is taken by count, not by length along the curve: index 4 of 9 points.
        handles.push_back(points[points.size() / 2]);
    }
    return handles;
}

std::vector<POINT> VertexHandles(const ChartObject& object) {
    std::vector<POINT> points = GetLinePoints(object, CurveDetail::ControlPoints);
    // A closed free curve shows one handle fewer than it has control points. For other kinds,
    // three points are reduced to the two ends, while longer lists keep their inner points.
    if (object.line.lineKind == Route::FreeCurve) {
        if (object.line.curveFlags.Has(CurveFlag::Closed)) points.pop_back();
    } else if (points.size() == 3) {
        points.erase(points.begin() + 1);
    }
    return points;
}

} // namespace

bool HitTestObject(HWND view, ChartObject& object, POINT point) {
    if (IsUnreachable(object)) return false;
    return object.IsLine() ? HitsLine(view, object, point) : HitsShape(view, object, point);
}

// A hit is also stored in lpLastHit; a miss leaves the earlier value there.
ChartObject* HitTestFrontmost(HWND view, POINT point) {
    for (ChartObject* object = Frontmost(view, point); object; object = object->lpOrderPrev) {
        if (HitTestObject(view, *object, point)) return GetWindowChart(view)->lpLastHit = object;
    }
    return nullptr;
}

ChartObject* HitTestBehind(HWND view, const ChartObject& start, POINT point) {
    const Chart* chart = GetWindowChart(view);
    if (!chart) return nullptr;
    std::vector<ChartObject*> objects = ObjectsInDrawOrder(*chart);
    // Draw order runs from back to front, so this puts the front first. With A, B, C, D from the
    // front and B as `start`, the rotation gives B, C, D, A: C and D are tried, then A.
    std::ranges::reverse(objects);
    std::rotate(objects.begin(), std::ranges::find(objects, &start), objects.end());
    // A shape beneath another may show only inside its bounds, so those count, except when starting over at the front.
    const bool exact = !start.lpOrderPrev;
    for (ChartObject* object : objects) {
        if (object == &start || IsUnreachable(*object)) continue;
        // The condition groups as (exact || line), so lines get the full test either way.
        const bool hit =
            exact || object->IsLine() ? HitTestObject(view, *object, point) : PtInRect(object->rcBounds, point);
        if (hit) return object;
    }
    return nullptr;
}

ChartObject* HitTestShapesInOrder(HWND view, POINT point) {
    // Cleared before the search, so that a miss does not leave an earlier result behind.
    gRectOnlyShape = nullptr;
    for (ChartObject* object = Frontmost(view, point); object; object = object->lpOrderPrev) {
        if (!object->IsShape()) continue;
        if (HitTestObject(view, *object, point)) {
            // An exact hit replaces a shape further forward that was noted for its bounds alone.
            gRectOnlyShape = object;
            return GetWindowChart(view)->lpLastHit = object;
        }
        if (!gRectOnlyShape && PtInRect(object->rcBounds, point)) gRectOnlyShape = object;
    }
    return nullptr;
}

// Prefers a selected near shape, then the exact hit, then the frontmost near shape. Even without a
// margin, "near" covers points inside the bounds but outside the outline.
ChartObject* HitTestForClick(HWND view, POINT point, bool textMargin) {
    ChartObject* hit = nullptr;
    ChartObject* firstNear = nullptr;
    ChartObject* selectedNear = nullptr;
    for (ChartObject* object = Frontmost(view, point); object && !(hit && selectedNear); object = object->lpOrderPrev) {
        if (IsUnreachable(*object)) continue;
        if (object->IsShape() && PtInRect(GetObjectHitRect(*object, NearMissMargin(textMargin)), point)) {
            if (!firstNear) firstNear = object;
            if (!selectedNear && object->IsSelected()) selectedNear = object;
        }
        if (!hit && HitTestObject(view, *object, point)) {
            hit = object;
            // Forgets selected shapes in front of the hit, and the hit itself, so that just those
            // beneath it can still win. From the front, with A selected and near, B hit, and C
            // selected and near, the result is C; without C it is B.
            selectedNear = nullptr;
        }
    }
    if (selectedNear) return selectedNear;
    return hit ? hit : firstNear;
}

ChartObject* HitTestShapes(POINT point, bool grow) {
    if (!alpchartActive) return nullptr;
    const Template* grid = alpchartActive->descTemplate.get();
    // Here shapes are tried in draw order by their outlines, and `grow` has no effect. Other
    // charts go through the object list backwards and test hit rectangles.
    if (grid && (grid->Has(TemplateFlag::HeadingPanes) || grid->bKind == TemplateKind::DrawForm)) {
        return HitTestShapesInOrder(ActiveChartView(), point);
    }
    gRectOnlyShape = nullptr;
    for (ChartObject* object : ChartObjectsBackwards(*alpchartActive)) {
        if (!object->IsShape() || IsUnreachable(*object)) continue;
        if (PtInRect(GetObjectHitRect(*object, NearMissMargin(grow)), point)) return gRectOnlyShape = object;
    }
    return nullptr;
}

RECT GetObjectHitRect(const ChartObject& object, int margin) {
    const RECT area = Inflated(object.rcBounds, margin, margin);
    const ShapeStyle& style = object.shape.style;
    if (!object.IsShape() || style.nEffectDepth <= 0) return area;
    if (style.bEffect.IsPlaque())
        return UnionRect(area, Inflated(object.rcBounds, style.nEffectDepth, style.nEffectDepth));
    if (!style.bEffect.IsExtrusion()) return area;
    if (alpchartActive && GetObjectShapeFlags(*alpchartActive, object).Has(ShapeFlag::No3D)) return area;
    // The moved copy is made from the bare bounds, without the margin.
    return UnionRect(area, Moved(object.rcBounds, GetEffectOffset(int(style.bEffect.code), style.nEffectDepth)));
}

std::vector<POINT> GetObjectHandlePoints(HWND view, ChartObject& object) {
    if (!object.IsLine()) return {};
    const Line& line = object.line;
    const SIZE pixels = GetHandleSize();
    const PaneMapping mapping(view);
    if (object.IsDivider()) {
        if (line.rcGroupSpan.Width() == 0 && line.rcGroupSpan.Height() == 0) return {};
        // One pixel more than a handle, converted to chart units, so that the frame of handles
        // stands clear of the group.
        const SIZE gap = mapping.ToLogical(RECT{0, 0, pixels.cx + 1, pixels.cy + 1}).Size();
        const auto handles = FrameHandlePoints(Inflated(line.rcGroupSpan, gap.cx, gap.cy));
        return {handles.begin(), handles.end()};
    }
    // Curved routes must be sorted out before the two-point test, because they get their handles
    // from CurveHandles whatever that bit says.
    if (Route::IsCurved(line.routeKind)) return CurveHandles(object);
    if (!(line.lineKind & Route::TwoPointBit)) return VertexHandles(object);
    const int distance = mapping.ToLogical(RECT{0, 0, pixels.cx, 0}).Width();
    return {PulledIn(line.ptStart, line.ptEnd, distance, -1), PulledIn(line.ptEnd, line.ptStart, distance, 1)};
}

} // namespace luma
