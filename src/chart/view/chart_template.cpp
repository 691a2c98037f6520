// Reaches the template of a chart through its window.
#include "chart/view/chart_template.h"

#include "chart/model/chart.h"
#include "chart/tools/feedback.h"
#include "chart/view/mapping.h"
#include "chart/view/pane.h"
#include "layout/template/axis_access.h"

using namespace platform;

namespace luma {
namespace {

int HeadingExtent(HWND view, Axis axis) {
    constexpr int kPaneBorders = 2;
    const Template* tmpl = GetChartTemplate(view);
    if (!tmpl) return 0;
    const GridAxis along = tmpl->Along(axis);
    if (along.nHead == 0) return 0;

    // The headings do not scroll, whatever the view does.
    PaneMapping mapping(GetPaneView(view));
    mapping.origin = {-GetPaneOffsetX(view), -GetPaneOffsetY(view)};
    const POINT end = mapping.ToDevice(POINT{tmpl->X(tmpl->nHeadCols), tmpl->Y(tmpl->nHeadRows)});
    return Coord(end, axis) + kPaneBorders;
}

} // namespace

Template* GetChartTemplate(HWND view) {
    const Chart* chart = GetWindowChart(view);
    return chart ? chart->descTemplate.get() : nullptr;
}

Chart* GetTemplatedChart(HWND view) {
    return GetChartTemplate(view) ? GetWindowChart(view) : nullptr;
}

bool IsInvertedPyramid(const Chart& chart) {
    return chart.settings.fPyramidInverted && chart.descTemplate && chart.descTemplate->IsPyramid();
}

TemplateKind GetTemplateKind(HWND view) {
    const Template* tmpl = GetChartTemplate(view);
    return tmpl ? tmpl->bKind : TemplateKind::None;
}

ListMode GetPlaceholderListMode(HWND view) {
    const Template* tmpl = GetChartTemplate(view);
    return tmpl ? tmpl->GetListMode() : ListMode::None;
}

int GetTemplatePlacementMode(HWND view) {
    const Template* tmpl = GetChartTemplate(view);
    return tmpl ? tmpl->dwFlags.PlacementMode() : kPlaceShapes | kDrawConnectors;
}

std::optional<POINT> GetPyramidApex(HWND view) {
    const Template* tmpl = GetChartTemplate(view);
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
