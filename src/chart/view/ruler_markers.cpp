// Which markers of the two rulers are marked, and the mouse gestures on them.
#include "chart/view/ruler_markers.h"

#include <algorithm>

#include "chart/edit/undo.h"
#include "chart/gridedit/grid_refresh.h"
#include "chart/gridedit/grid_selection.h"
#include "chart/model/chart.h"
#include "chart/select/handles.h"
#include "chart/view/marker_drag.h"
#include "layout/template/axis_access.h"
#include "platform/base/rect.h"
#include "platform/graphics/bitmap.h"
#include "platform/windows/input.h"
#include "platform/windows/paint.h"

using namespace platform;

namespace luma {
namespace {

// Keeps the marks, the anchor and the running drag of each ruler, and changes them as the mouse is
// pressed, moved and released. A press first settles which markers are marked, then starts a drag
// if the pressed one still is. Moves go to that drag, and the drop ends it, records an undo step
// and applies the new position to the marked boundaries. When the extent is marked on both rulers,
// the other ruler gets a second drag that follows in proportion.
struct RulerTracking {
    std::set<int> marked;
    std::optional<int> anchor; ///< Where a Shift click's range starts.
    std::optional<MarkerDrag> drag;
    int grab = 0; ///< From the pointer to the dragged boundary.
};

/// Shared by all charts: a chart window resets it when it is deactivated.
struct {
    // The members are named like coordinates so that `Coord` can pick one by axis.
    RulerTracking x, y;
} gTracking;

// Runs through all markers without stopping at a hit: they come in drawing order, so the last hit
// is the one on top.
std::optional<int> FindRulerMarker(const Ruler& ruler, POINT pixel) {
    constexpr int kSlack = 1;
    std::optional<int> found;
    for (const int marker : ruler.Markers())
        if (PtInRect(Inflated(ruler.MarkerRect(marker, ruler.MarkerPosition(marker)), kSlack, kSlack), pixel))
            found = marker;
    return found;
}

/// Whether the two may be marked together.
bool AreAlike(const Ruler& ruler, int a, int b) {
    // The origin and the extent marker match nothing but themselves, so neither is marked along
    // with others by likeness.
    if (a <= 0 || b <= 0) return a == b;
    return ruler.MarksAlike() || ruler.Grid().ClassOf(a) == ruler.Grid().ClassOf(b);
}

std::set<int> BoundariesLike(const Ruler& ruler, int marker, int first, int last) {
    std::set<int> alike;
    for (int i = first; i <= last; ++i)
        if (AreAlike(ruler, marker, i)) alike.insert(i);
    return alike;
}

std::set<int> MarkBoundaryClass(const Ruler& ruler, int marker) {
    return BoundariesLike(ruler, marker, 0, ruler.Grid().CellCount());
}

void ClickRulerMarker(const Ruler& ruler, RulerTracking& tracking, int marker) {
    tracking.anchor = marker;
    // Pressing a marker that is already marked leaves the marks alone, so that several can be
    // dragged together.
    if (tracking.marked.contains(marker)) return;
    const bool wholeClass = marker > 0 && ruler.tmpl.Has(TemplateFlag::RulerButton) && !ruler.chart.fRulerToggle;
    tracking.marked = wholeClass ? MarkBoundaryClass(ruler, marker) : std::set{marker};
}

void ToggleRulerMarker(const Ruler& ruler, RulerTracking& tracking, int marker) {
    // A marker that was marked is just taken out, and the press then starts no drag. An empty set
    // accepts any marker, since there is nothing for it to differ from.
    if (tracking.marked.erase(marker)) return;
    if (std::ranges::all_of(tracking.marked, [&](int other) { return AreAlike(ruler, marker, other); }))
        tracking.marked.insert(marker);
}

void ExtendRulerMarks(const Ruler& ruler, RulerTracking& tracking, int marker) {
    // Without a usable anchor, or on the origin or extent marker, the range starts afresh from
    // this marker.
    if (marker <= 0 || tracking.anchor.value_or(kExtentMarker) == kExtentMarker) {
        tracking.anchor = marker;
        tracking.marked = {marker};
        return;
    }
    const auto [first, last] = std::minmax(*tracking.anchor, marker);
    // Likeness is judged by the clicked marker, so an anchor of another class may drop out of the
    // marks.
    tracking.marked = BoundariesLike(ruler, marker, first, last);
    // A range from the origin takes in every boundary up to the last, whatever its class: anchor 0
    // and marker 3 give 0, 1, 2 and 3.
    for (int i = 0; first == 0 && i <= last; ++i) tracking.marked.insert(i);
}

/// The other ruler, while its extent marker is dragged along with this one's.
std::optional<Ruler> LinkedRuler(const Ruler& ruler) {
    const Axis other = OtherAxis(ruler.axis);
    // The extent marker is not marked together with others, so finding it in both sets means that
    // it is the one being dragged.
    const bool linked = gTracking.x.marked.contains(kExtentMarker) && gTracking.y.marked.contains(kExtentMarker);
    return linked ? Ruler::Of(ruler.view, other) : std::nullopt;
}

UndoAction UndoActionOf(const Ruler& ruler) {
    if (Coord(gTracking, ruler.axis).marked.contains(kExtentMarker)) return UndoAction::GridExtent;
    return ruler.axis == Axis::X ? UndoAction::GridColumns : UndoAction::GridRows;
}

/// Ends the drag on one ruler and returns it.
std::optional<MarkerDrag> TakeDrag(const std::optional<Ruler>& ruler) {
    if (!ruler) return std::nullopt;
    // The drag leaves the shared state first; its feedback is then wiped while the grid is still
    // the one it was drawn from.
    std::optional<MarkerDrag> drag = std::exchange(Coord(gTracking, ruler->axis).drag, std::nullopt);
    if (drag) drag->HideFeedback(*ruler);
    return drag;
}

} // namespace

void ResetGridTracking(HWND view) {
    for (const Axis axis : kBothAxes)
        if (TakeDrag(Ruler::Of(view, axis))) ReleaseCapture();
    // Comes after the drags are taken, since clearing them first would leave their feedback on the
    // screen.
    gTracking = {};
    ClearGridSelection(view);
}

void ClearRulerMarks(Axis axis) {
    Coord(gTracking, axis).marked.clear();
}

// Marks the class of the first boundary with the Cell style; if there is none, the marks stay as
// they are.
void MarkFirstCellClass(const Ruler& ruler) {
    const GridAxis grid = ruler.Grid();
    for (int i = 1; i < grid.BoundCount(); ++i) {
        if (grid.classes[grid.ClassOf(i)].style != BoundaryStyle::Cell) continue;
        Coord(gTracking, ruler.axis).marked = MarkBoundaryClass(ruler, i);
        return;
    }
}

void DrawRulerMarkers(const Ruler& ruler, HDC dc, const RECT& paint) {
    const std::set<int>& marked = Coord(gTracking, ruler.axis).marked;
    for (const int marker : ruler.Markers()) {
        const RECT rect = ruler.MarkerRect(marker, ruler.MarkerPosition(marker));
        const MarkerLook look = marked.contains(marker) ? MarkerLook::Marked : MarkerLook::Normal;
        if (RectsIntersect(rect, paint)) DrawBitmap(dc, rect.left, rect.top, ruler.MarkerBitmap(marker, look));
    }
}

void PressRulerMarker(const Ruler& ruler, WPARAM keys, POINT pixel) {
    RulerTracking& tracking = Coord(gTracking, ruler.axis);
    const std::optional<int> marker = FindRulerMarker(ruler, pixel);
    // A press beside the markers clears the marks and the anchor.
    if (!marker)
        tracking = {};
    else if (keys & MK_SHIFT)
        ExtendRulerMarks(ruler, tracking, *marker);
    else if (keys & MK_CONTROL)
        ToggleRulerMarker(ruler, tracking, *marker);
    else
        ClickRulerMarker(ruler, tracking, *marker);
    InvalidateRect(ruler.window, nullptr, true);
    UpdateWindow(ruler.view);
    // A Control press may just have unmarked the marker, and then nothing is dragged.
    if (!marker || !tracking.marked.contains(*marker)) return;

    SetCapture(ruler.window);
    // Keeps the distance between pointer and boundary so that the marker does not jump. A boundary
    // at 300 gripped at 304 gives -4, and moving the pointer to 354 puts it at 350.
    tracking.grab = tracking.drag.emplace(ruler, *marker).Start() - ruler.ToChart(Coord(pixel, ruler.axis));
    if (const std::optional<Ruler> other = LinkedRuler(ruler))
        Coord(gTracking, other->axis).drag.emplace(*other, kExtentMarker);
}

void DragRulerMarker(const Ruler& ruler, POINT pixel) {
    RulerTracking& tracking = Coord(gTracking, ruler.axis);
    if (!tracking.drag) return;
    tracking.drag->MoveTo(ruler, ruler.ToChart(Coord(pixel, ruler.axis)) + tracking.grab);
    const std::optional<Ruler> other = LinkedRuler(ruler);
    if (!other) return;
    // Both extents change by the same ratio: if this one goes from 400 to 500, a linked one that
    // started at 600 is sent to 750. `MoveTo` then holds it to its own limits.
    if (std::optional<MarkerDrag>& linked = Coord(gTracking, other->axis).drag)
        linked->MoveTo(*other, MulDiv(linked->Start(), tracking.drag->Position(), tracking.drag->Start()));
}

void DropRulerMarker(const Ruler& ruler, POINT pixel) {
    RulerTracking& tracking = Coord(gTracking, ruler.axis);
    if (!tracking.drag) return;
    // Takes in the release point, which may differ from the last move.
    DragRulerMarker(ruler, pixel);
    const std::optional<Ruler> other = LinkedRuler(ruler);
    // Both drags are ended before the capture is released, because `ReleaseCapture` sends a
    // message at once and its handler should find no drag running.
    const std::optional<MarkerDrag> drag = TakeDrag(ruler);
    const std::optional<MarkerDrag> linked = TakeDrag(other);
    ReleaseCapture();
    // A press without a move changes nothing and leaves no undo step. If this extent has not
    // moved, the linked one has not either.
    if (drag->Position() == drag->Start()) return;

    // Must come before `Apply`, while the old boundaries are still there to be recorded.
    RecordUndo(UndoActionOf(ruler));
    SuspendSelectionHandles();
    drag->Apply(ruler, tracking.marked);
    // Linked extents stay marked, so they can be dragged together again. Otherwise the extent
    // marker loses its mark, and for other markers the erase does nothing.
    if (linked)
        linked->Apply(*other, {});
    else
        tracking.marked.erase(kExtentMarker);
    RefreshChartAndRulers(RulerRefresh::Both);
}

} // namespace luma
