// Selecting, moving and sizing in the shape editor.
#include "files/palettes/shape_editor_model.h"

#include "platform/base/rect.h"
#include "shell/util/geometry.h"

#include <utility>

using namespace platform;

namespace luma {
namespace {

// Holds the text area, the picture and the connection points in editor pixels, and turns clicks,
// drags and arrow keys into changes of them. The constructor lays the grid first, because every
// conversion between shape units and pixels scales by gridArea. A drag runs through StartDrag,
// Drag and EndDrag: the result stays in feedback meanwhile, and EndDrag applies it to the
// selection. StoreInto finally converts the pixels back, measuring each as a shift from its stored
// value.
constexpr int kGridInset = 10;
constexpr int kGridSteps = 16;
constexpr int kNudgeSteps = 32;
constexpr int kSnapRange = 11;
constexpr int kMarkerSize = 11;
constexpr int kMarkerHalo = 3;
constexpr int kHandleSize = 7;
constexpr int kSampleInset = 3;
constexpr int kSmallestRect = 10;

/// By handle: which edge of each axis it moves, -1 for the lower and 1 for the higher.
constexpr std::array<POINT, ShapeEditorModel::kHandleCount> kHandleSides{
    {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}}};

// Outer handles lie just outside the span and the middle one is centred. For a span from 50 to 100
// they start at 43, 72 and 100.
int HandleStart(int side, int low, int high) {
    return side < 0 ? low - kHandleSize : side > 0 ? high : low + (high - low) / 2 - kHandleSize / 2;
}

/// Moves one edge of a span, and with `symmetric` the other one the other way. Neither passes where the other was.
void MoveEdges(int& low, int& high, int side, int by, bool symmetric) {
    // Both limits need the edges as they were, since the first assignment may already have changed
    // low.
    const int oldLow = low;
    const int oldHigh = high;
    // Positive means that the span grows, whichever edge is held. Side 0 moves neither edge. With
    // 20 to 60, side 1, by 5 and symmetric, the result is 15 to 65.
    const int outward = side * by;
    if (side < 0 || (side > 0 && symmetric)) low = std::min(oldLow - outward, oldHigh);
    if (side > 0 || (side < 0 && symmetric)) high = std::max(oldHigh + outward, oldLow);
}

} // namespace

RECT ShapeEditorModel::Point::Marker() const {
    return RectAt(pixel - POINT{kMarkerSize / 2, kMarkerSize / 2}, {kMarkerSize, kMarkerSize});
}

ShapeEditorModel::ShapeEditorModel(HWND window, const RECT& client, const ShapeDef& def, SIZE sampleSize)
    : snapLines(AllocSnapLineSet(window, 0, kSnapRange)), m_alignment(def.textAlign),
      m_sampleSize(sampleSize), m_nudge{client.Width() / kNudgeSteps, client.Height() / kNudgeSteps} {
    InitEditorGrid(client);
    textArea = ShapeRectToEditor(def.textArea);
    pictureRect = ShapeRectToEditor(def.pictureRect);
    // The shape units are kept beside the pixel, so that StoreInto can return them unrounded for a
    // point that stayed put.
    for (const ConnectPoint& point : def.connectPoints)
        points.push_back({ShapePointToEditor(POINT{point.x, point.y}), {point.x, point.y}});
    if (m_alignment != ShapeTextAlign::Left && m_alignment != ShapeTextAlign::Right)
        m_alignment = ShapeTextAlign::Center;
}

void ShapeEditorModel::InitEditorGrid(const RECT& client) {
    const RECT inside = Inflated(client, -kGridInset, -kGridInset);
    // Rounding down gives whole-pixel steps, and the minimum of 1 keeps gridArea from being empty,
    // which the divisions in EditorPointToShape rely on. A client of 228 leaves 208 inside, hence
    // steps of 13.
    const SIZE step{std::max(inside.Width() / kGridSteps, 1), std::max(inside.Height() / kGridSteps, 1)};
    gridArea = RectAt(inside.TopLeft(), {step.cx * kGridSteps, step.cy * kGridSteps});
    // Counting up to and including kGridSteps puts lines on both outer edges, 17 each way. One
    // point on the diagonal serves the vertical and the horizontal line of a step.
    for (int i = 0; i <= kGridSteps; ++i) {
        const POINT at = inside.TopLeft() + POINT{i * step.cx, i * step.cy};
        for (const SnapLineKind kind : {SnapLineKind::Vertical, SnapLineKind::Horizontal})
            AddSnapLine(snapLines, {}, {kind, at}, false);
    }
    snapLines.shown = true;
}

void ShapeEditorModel::StoreInto(ShapeDef& def) const {
    def.textArea = EditorRectToShape(textArea, def.textArea);
    def.pictureRect = EditorRectToShape(pictureRect, def.pictureRect);
    def.textAlign = m_alignment;
    def.connectPoints.clear();
    // A group drag is held to a box wider than the grid, so a point may end slightly outside it.
    // The clamp brings such a point back into the shape.
    for (const Point& point : points)
        AppendConnectPoint(ClampPointToRect(EditorPointToShape(point.pixel, point.stored), kWholeShape), def);
}

POINT ShapeEditorModel::ShapePointToEditor(POINT shapePoint) const {
    return gridArea.TopLeft() + POINT{MulDiv(shapePoint.x, gridArea.Width(), kShapeUnits),
                                      MulDiv(shapePoint.y, gridArea.Height(), kShapeUnits)};
}

RECT ShapeEditorModel::ShapeRectToEditor(const RECT& shapeRect) const {
    const POINT from = ShapePointToEditor(shapeRect.TopLeft());
    const POINT to = ShapePointToEditor(shapeRect.BottomRight());
    return {from.x, from.y, to.x, to.y};
}

POINT ShapeEditorModel::EditorPointToShape(POINT pixel, POINT stored) const {
    // Only the distance from where the stored value is shown gets converted. With no movement it
    // is zero and the stored value comes back exactly, so repeated editing adds no rounding error.
    // The axes are independent: a purely horizontal move leaves y untouched.
    const POINT moved = pixel - ShapePointToEditor(stored);
    return stored +
           POINT{MulDiv(moved.x, kShapeUnits, gridArea.Width()), MulDiv(moved.y, kShapeUnits, gridArea.Height())};
}

RECT ShapeEditorModel::EditorRectToShape(const RECT& pixels, const RECT& stored) const {
    const POINT from = EditorPointToShape(pixels.TopLeft(), stored.TopLeft());
    const POINT to = EditorPointToShape(pixels.BottomRight(), stored.BottomRight());
    return {from.x, from.y, to.x, to.y};
}

RECT ShapeEditorModel::PlaceTextSample() const {
    int left = RectCenter(textArea).x - m_sampleSize.cx / 2;
    if (m_alignment == ShapeTextAlign::Left) left = textArea.left + kSampleInset;
    if (m_alignment == ShapeTextAlign::Right) left = textArea.right - kSampleInset - m_sampleSize.cx;
    return RectAt({left, textArea.top}, m_sampleSize);
}

// Null means that no rectangle is selected, and the connection points marked as selected form the
// selection. The pointer refers to the live member, so it sees what SetSelectedRect writes.
const RECT* ShapeEditorModel::SelectedRect() const {
    return selected == Part::TextArea ? &textArea : selected == Part::Picture ? &pictureRect : nullptr;
}

// Needs a selected rectangle: with Part::None the value would go to pictureRect.
void ShapeEditorModel::SetSelectedRect(const RECT& rect) {
    (selected == Part::TextArea ? textArea : pictureRect) = rect;
}

RECT ShapeEditorModel::HandleRect(const RECT& rect, int handle) {
    // Handles count from 1, so 0 must not get here; at() throws for it.
    const POINT side = kHandleSides.at(handle - 1);
    return RectAt({HandleStart(side.x, rect.left, rect.right), HandleStart(side.y, rect.top, rect.bottom)},
                  {kHandleSize, kHandleSize});
}

int ShapeEditorModel::HandleAt(POINT point) const {
    for (int handle = 1; SelectedRect() && handle <= kHandleCount; ++handle)
        if (PtInRect(HandleRect(*SelectedRect(), handle), point)) return handle;
    return 0;
}

bool ShapeEditorModel::IsOnPoint(POINT point) const {
    return std::ranges::any_of(points, [&](const Point& each) { return PtInRect(each.Marker(), point); });
}

RECT ShapeEditorModel::SelectionBox() const {
    RECT box;
    for (const Point& point : points)
        if (point.selected) box = UnionRect(box, Inflated(point.Marker(), kMarkerHalo, kMarkerHalo));
    return box;
}

bool ShapeEditorModel::IsOnSelection(POINT point) const {
    if (SelectedRect()) return PtInRect(*SelectedRect(), point);
    // The halo is added a second time here. The gaps between selected points count as well, so a
    // group can be grabbed between its markers.
    return !IsRectEmpty(SelectionBox()) && PtInRect(Inflated(SelectionBox(), kMarkerHalo, kMarkerHalo), point);
}

int ShapeEditorModel::CountSelectedConnectPoints() const {
    return int(std::ranges::count_if(points, &Point::selected));
}

bool ShapeEditorModel::ClickPoints(POINT point, bool extend) {
    const bool anyHit = IsOnPoint(point);
    bool taken = false;
    for (Point& each : points) {
        const bool hit = PtInRect(each.Marker(), point);
        // Extending toggles every marker under the pointer. Otherwise only the first one hit is
        // selected and the rest are cleared, which also happens when an extending click misses all
        // markers.
        if (extend && anyHit)
            each.selected = each.selected != hit;
        else
            each.selected = hit && !std::exchange(taken, true);
    }
    return anyHit;
}

void ShapeEditorModel::ClickSelect(POINT point, bool extend) {
    selected = Part::None;
    if (ClickPoints(point, extend)) {
        // After a click on a point, the next click on an overlap starts with the text area again.
        m_triedFirst = Part::TextArea;
        return;
    }
    const bool onText = PtInRect(textArea, point);
    const bool onPicture = PtInRect(pictureRect, point);
    if (extend || (!onText && !onPicture)) return;
    // Where the two overlap, clicks take them in turn.
    selected = onText && onPicture ? m_triedFirst : onText ? Part::TextArea : Part::Picture;
    m_triedFirst = selected == Part::TextArea ? Part::Picture : Part::TextArea;
}

void ShapeEditorModel::Align(int x) {
    // The outer quarters choose left and right, the middle half the centre. With left 20 and width
    // 80, x below 40 is left and x above 80 is right.
    const int quarter = textArea.Width() / 4;
    m_alignment = ShapeTextAlign::Center;
    if (x < textArea.left + quarter) m_alignment = ShapeTextAlign::Left;
    if (x > textArea.left + 3 * quarter) m_alignment = ShapeTextAlign::Right;
}

POINT ShapeEditorModel::Snapped(POINT point) const {
    return FindNearestSnapLines(snapLines, point).value_or(point);
}

RECT ShapeEditorModel::InsideGrid(RECT rect) const {
    ConstrainRectToBounds(gridArea, rect, 0);
    return rect;
}

POINT ShapeEditorModel::Nudged(POINT point, POINT direction) const {
    const POINT snapped = Snapped(point + POINT{direction.x * m_nudge.cx, direction.y * m_nudge.cy});
    // Snapping may shift both axes, so the coordinate across the direction is taken from the
    // original point. With lines at 10 and 23 and a nudge of 7, a point at 10 goes to 17 and snaps
    // to 23.
    return ClampPointToRect(direction.x != 0 ? POINT{snapped.x, point.y} : POINT{point.x, snapped.y}, gridArea);
}

void ShapeEditorModel::NudgeSelection(POINT direction) {
    for (Point& point : points)
        if (point.selected) point.pixel = Nudged(point.pixel, direction);
    if (const RECT* rect = SelectedRect())
        SetSelectedRect(InsideGrid(RectAt(Nudged(rect->TopLeft(), direction), rect->Size())));
}

bool ShapeEditorModel::DeleteSelectedPoints() {
    // This also holds for an empty list. With points but none selected, nothing is erased and the
    // result is still true.
    if (std::ranges::all_of(points, &Point::selected)) return false;
    std::erase_if(points, [](const Point& point) { return point.selected; });
    return true;
}

void ShapeEditorModel::StartDrag(POINT point, int handle) {
    dragHandle = handle;
    m_dragStart = point;
    // Filled at once, because Resized falls back on feedback and EndDrag reads it even if Drag was
    // never called.
    feedback = m_dragStartRect = SelectedRect() ? *SelectedRect() : SelectionBox();
    const auto grabbed = std::ranges::find_if(
        points, [&](const Point& each) { return PtInRect(Inflated(each.Marker(), kMarkerHalo, kMarkerHalo), point); });
    // Makes the point snap rather than the pointer. A point at 50 pressed at 53 gives -3, so a
    // pointer at 60 asks for 57.
    m_grabOffset = grabbed == points.end() ? POINT{} : grabbed->pixel - point;
}

RECT ShapeEditorModel::DraggedPoints(POINT point) const {
    const POINT snapped = Snapped(point + m_grabOffset);
    const POINT from = m_dragStart + m_grabOffset;
    // A single point is clamped itself and can reach the grid's edge. A group is limited by its
    // box, whose bounds are widened because markers stick out beyond their points.
    if (CountSelectedConnectPoints() < 2) return Moved(m_dragStartRect, ClampPointToRect(snapped, gridArea) - from);
    RECT box = Moved(m_dragStartRect, snapped - from);
    ConstrainRectToBounds(Inflated(gridArea, kGridInset, kGridInset), box, 0);
    return box;
}

RECT ShapeEditorModel::Resized(POINT point, bool symmetric) const {
    const POINT side = kHandleSides.at(dragHandle - 1);
    // Handles lie outside the rectangle, so the pointer may go one handle size beyond the grid.
    const POINT by = ClampPointToRect(point, Inflated(gridArea, kHandleSize, kHandleSize)) - m_dragStart;
    RECT rect = m_dragStartRect;
    MoveEdges(rect.left, rect.right, side.x, by.x, symmetric);
    MoveEdges(rect.top, rect.bottom, side.y, by.y, symmetric);

    const POINT from = Snapped(ClampPointToRect(rect.TopLeft(), gridArea));
    const POINT to = Snapped(ClampPointToRect(rect.BottomRight(), gridArea));
    // Only edges that moved take the snapped place; the others keep theirs even when they lie off
    // the lines.
    if (rect.left != m_dragStartRect.left) rect.left = from.x;
    if (rect.top != m_dragStartRect.top) rect.top = from.y;
    if (rect.right != m_dragStartRect.right) rect.right = to.x;
    if (rect.bottom != m_dragStartRect.bottom) rect.bottom = to.y;
    // A result under 10 pixels either way is dropped for the last accepted one, so the rectangle
    // stops shrinking instead of collapsing onto one line.
    return rect.Width() < kSmallestRect || rect.Height() < kSmallestRect ? *feedback : rect;
}

void ShapeEditorModel::Drag(POINT point, bool symmetric) {
    if (dragHandle != 0) {
        feedback = Resized(point, symmetric);
    } else if (SelectedRect()) {
        using enum SnapPart;
        // Each call starts over from the state at the start of the drag, not from the last
        // feedback, so snapping does not add up.
        RECT rect = m_dragStartRect;
        POINT position = m_dragStart;
        SnapRectToLines(snapLines, {Left, Top, Right, Bottom}, rect, {}, position, point);
        feedback = InsideGrid(rect);
    } else {
        feedback = DraggedPoints(point);
    }
}

void ShapeEditorModel::EndDrag(POINT point) {
    const RECT result = *std::exchange(feedback, std::nullopt);
    dragHandle = 0;
    // Releasing where the drag began changes nothing. Otherwise the feedback of the last Drag
    // counts, and `point` serves only for this comparison.
    if (point == m_dragStart) return;
    if (SelectedRect()) SetSelectedRect(result);
    for (Point& each : points)
        if (each.selected) each.pixel += result.TopLeft() - m_dragStartRect.TopLeft();
}

} // namespace luma
