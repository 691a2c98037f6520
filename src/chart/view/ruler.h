// One ruler of a chart window: where chart coordinates and markers lie on it.
#pragma once

#include <optional>

#include "chart/view/mapping.h"
#include "layout/template/template.h"

namespace luma {

using platform::HBITMAP, platform::HWND, platform::POINT, platform::RECT;

struct Chart;

/// Markers are numbered by their boundary, the origin being 0; this one stands at the used extent.
inline constexpr int kExtentMarker = -2;

enum class MarkerLook { Normal, Marked, Dragged };

/// A snapshot: make another after the view has scrolled or zoomed.
class Ruler {
public:
    /// Empty unless the view shows a chart with a template.
    static std::optional<Ruler> Of(HWND view, Axis axis);

    HWND view;
    HWND window;
    Axis axis;
    Chart& chart;
    Template& tmpl;

    [[nodiscard]] GridAxis Grid() const { return tmpl.Along(axis); }
    [[nodiscard]] int ToPixel(int coordinate) const;
    [[nodiscard]] int ToChart(int pixel) const;
    [[nodiscard]] int UsedExtent() const;
    /// Whether the boundaries descend, as the rows of an inverted pyramid do.
    [[nodiscard]] bool Descends() const;
    /// Whether a marker stands for a cell and a gap together, and sits in the middle of the cell after them.
    [[nodiscard]] bool PairsBounds() const;
    /// Whether all boundaries may be marked together, whatever their class.
    [[nodiscard]] bool MarksAlike() const;

    /// Every marker that the ruler has, in the order in which they are drawn.
    [[nodiscard]] std::vector<int> Markers() const;
    [[nodiscard]] int MarkerPosition(int marker) const;
    /// In the ruler's pixels, for the marker standing at `position`.
    [[nodiscard]] RECT MarkerRect(int marker, int position) const;
    [[nodiscard]] HBITMAP MarkerBitmap(int marker, MarkerLook look) const;

private:
    Ruler(HWND view, Axis axis, Chart& chart);

    PaneMapping m_mapping;
    POINT m_corner; ///< Of the ruler's client area, in the view's.
};

} // namespace luma
