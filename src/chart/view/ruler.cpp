// The geometry of a ruler and its markers.
#include "chart/view/ruler.h"

#include "chart/model/chart.h"
#include "chart/view/chart_template.h"
#include "chart/view/pane.h"
#include "layout/template/axis_access.h"
#include "platform/base/rect.h"
#include "platform/graphics/bitmap.h"
#include "platform/windows/window.h"
#include "shell/util/artwork.h"

using namespace platform;

namespace luma {

// Translates between chart coordinates and pixels along one axis and works out where each marker
// stands and which picture it has. The constructor copies the view's mapping and the ruler's
// corner, so a `Ruler` goes stale once the view scrolls or zooms. `Markers` gives the numbers,
// `MarkerPosition` turns a number into a chart coordinate, and `MarkerRect` turns that into
// pixels.
Ruler::Ruler(HWND view, Axis axis, Chart& chart)
    : view(view), window(GetDlgItem(view, axis == Axis::X ? kHorzRuler : kVertRuler)), axis(axis), chart(chart),
      tmpl(*chart.descTemplate), m_mapping(view), m_corner(ScreenToClient(view, ClientToScreen(window, POINT{}))) {}

std::optional<Ruler> Ruler::Of(HWND view, Axis axis) {
    Chart* chart = GetTemplatedChart(view);
    return chart ? std::optional(Ruler(view, axis, *chart)) : std::nullopt;
}

int Ruler::ToPixel(int coordinate) const {
    // The coordinate is used for both axes and just the ruler's own is read back. The mapping
    // yields pixels of the view, so the ruler's corner is subtracted: 120 in the view with a
    // corner at 20 is 100 on the ruler.
    const POINT pixel = m_mapping.ToDevice(POINT{coordinate, coordinate}) - m_corner;
    return Coord(pixel, axis);
}

int Ruler::ToChart(int pixel) const {
    const POINT point = m_mapping.ToLogical(POINT{pixel, pixel} + m_corner);
    return Coord(point, axis);
}

int Ruler::UsedExtent() const {
    return axis == Axis::X ? chart.nRulerParamX : chart.nRulerParamY;
}

bool Ruler::Descends() const {
    return axis == Axis::Y && IsInvertedPyramid(chart);
}

bool Ruler::PairsBounds() const {
    return tmpl.Has(axis == Axis::X ? TemplateFlag::PairColumns : TemplateFlag::PairRows);
}

bool Ruler::MarksAlike() const {
    return tmpl.Has(axis == Axis::X ? TemplateFlag::MarkEveryColumn : TemplateFlag::MarkEveryRow);
}

std::vector<int> Ruler::Markers() const {
    std::vector<int> markers;
    // The extent comes first and is therefore drawn beneath any marker that overlaps it.
    if (tmpl.IsLinear() && UsedExtent() > 0) markers.push_back(kExtentMarker);
    markers.push_back(0);
    const GridAxis grid = Grid();
    // Stops at the first boundary that has reached the grid limit; boundaries without a style get
    // no marker.
    for (int i = 1; i < grid.BoundCount() && grid.bounds[i] < kGridLimit; ++i)
        if (grid.classes[grid.ClassOf(i)].style != BoundaryStyle::None) markers.push_back(i);
    return markers;
}

int Ruler::MarkerPosition(int marker) const {
    if (marker == kExtentMarker) return UsedExtent();
    const GridAxis grid = Grid();
    // A paired marker stands midway to the next boundary: 300 and 360 give 330. The origin stays
    // at its own boundary.
    return PairsBounds() && marker > 0 ? (grid.Bound(marker) + grid.Bound(marker + 1)) / 2 : grid.Bound(marker);
}

RECT Ruler::MarkerRect(int marker, int position) const {
    const RECT client = GetClientRect(window);
    const RECT picture = RectAt({}, GetBitmapSize(MarkerBitmap(marker, MarkerLook::Normal)));
    const int length = Length(picture, axis);
    POINT corner;
    // The extent's picture ends at the position, the origin's begins there, and the others are
    // centred. For a picture 9 pixels long at pixel 100, they start at 92, 100 and 96.
    Coord(corner, axis) = ToPixel(position) - (marker == kExtentMarker ? length - 1 : marker == 0 ? 0 : length / 2);
    // Across the ruler, the picture sits flush with the bottom or right edge.
    Coord(corner, OtherAxis(axis)) = High(client, OtherAxis(axis)) - Length(picture, OtherAxis(axis));
    return Moved(picture, corner);
}

HBITMAP Ruler::MarkerBitmap(int marker, MarkerLook look) const {
    // Per ruler there are three looks each of the two boundary styles, the origin and the extent.
    constexpr int kFirstHorizontal = 3552;
    constexpr int kFirstVertical = 3564;
    constexpr int kLooks = 3;
    constexpr int kOriginPicture = 2;
    constexpr int kExtentPicture = 3;
    const int picture = marker == kExtentMarker ? kExtentPicture
                        : marker == 0           ? kOriginPicture
                                                : int(Grid().classes[Grid().ClassOf(marker)].style) - 1;
    // The dragged extent marker of the horizontal ruler is 3552 + 3 * 3 + 2 = 3563, the last
    // number before the vertical ones begin.
    return SharedBitmap((axis == Axis::X ? kFirstHorizontal : kFirstVertical) + picture * kLooks + int(look));
}

} // namespace luma
