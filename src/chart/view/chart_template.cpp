// The template of a chart, and the extent of the heading panes of its window.
#include "chart/view/chart_template.h"

#include "chart/model/chart.h"
#include "chart/tools/feedback.h"
#include "chart/view/mapping.h"
#include "chart/view/pane.h"
#include "layout/template/axis_access.h"

using namespace platform;

namespace luma {
namespace {

// Reads a chart's template for the rest of the program and works out how many pixels the heading
// panes take up in its window. The lookups go through GetChartTemplate and fall back to a neutral
// value when the chart has no template. HeadingExtent serves both pane sizes: it maps the end of
// the last heading column and row to pixels and picks the coordinate of the requested axis.
int HeadingExtent(HWND view, Axis axis) {
    constexpr int kPaneBorders = 2;
    const Chart* chart = GetWindowChart(view);
    const Template* tmpl = chart ? GetChartTemplate(*chart) : nullptr;
    if (!tmpl) return 0;
    const GridAxis along = tmpl->Along(axis);
    // Without this test an axis with no headings would still report the pane offset and the
    // borders.
    if (along.nHead == 0) return 0;

    // The headings do not scroll, whatever the view does.
    PaneMapping mapping(GetPaneView(view));
    // ToDevice subtracts the origin, so the negated offset is added and the scroll position stays
    // out of the result.
    mapping.origin = {-GetPaneOffsetX(view), -GetPaneOffsetY(view)};
    const POINT end = mapping.ToDevice(POINT{tmpl->X(tmpl->nHeadCols), tmpl->Y(tmpl->nHeadRows)});
    return Coord(end, axis) + kPaneBorders;
}

} // namespace

Template* GetChartTemplate(Chart& chart) {
    return chart.descTemplate.get();
}

const Template* GetChartTemplate(const Chart& chart) {
    return chart.descTemplate.get();
}

Chart* GetTemplatedChart(HWND view) {
    Chart* chart = GetWindowChart(view);
    return chart && GetChartTemplate(*chart) ? chart : nullptr;
}

bool IsInvertedPyramid(const Chart& chart) {
    // The setting alone is not enough, since it can be on in a chart whose template is no pyramid.
    return chart.settings.fPyramidInverted && chart.descTemplate && chart.descTemplate->IsPyramid();
}

TemplateKind GetTemplateKind(const Chart& chart) {
    const Template* tmpl = GetChartTemplate(chart);
    return tmpl ? tmpl->bKind : TemplateKind::None;
}

ListMode GetPlaceholderListMode(const Chart& chart) {
    const Template* tmpl = GetChartTemplate(chart);
    return tmpl ? tmpl->GetListMode() : ListMode::None;
}

int GetTemplatePlacementMode(const Chart& chart) {
    const Template* tmpl = GetChartTemplate(chart);
    return tmpl ? tmpl->dwFlags.PlacementMode() : kPlaceShapes | kDrawConnectors;
}

std::optional<POINT> GetPyramidApex(const Chart& chart) {
    const Template* tmpl = GetChartTemplate(chart);
    if (!tmpl || tmpl->bKind != TemplateKind::Pyramid) return std::nullopt;
    return POINT{tmpl->X(0), tmpl->Y(0)};
}

int GetHeadingColumnsWidth(HWND view) {
    return HeadingExtent(view, Axis::X);
}

int GetHeadingRowsHeight(HWND view) {
    return HeadingExtent(view, Axis::Y);
}

} // namespace luma
