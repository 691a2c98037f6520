// Shows the connection points of the shape under the pointer. They are inverted onto the screen, so the places at
// which they were drawn are kept until they are removed.
#include "chart/tools/connection_markers.h"

#include "chart/model/chart_object.h"
#include "chart/model/object_ref.h"
#include "chart/select/handles.h"
#include "chart/view/chart_window.h"
#include "chart/view/mapping.h"
#include "chart/view/pane.h"
#include "layout/connectors/connection_points.h"
#include "platform/graphics/graphics.h"

using namespace platform;

namespace luma {
namespace {

struct ShownMarkers {
    HWND view;
    ObjectRef shape;
    ConnectionPointSet points;
    std::optional<ConnectionPoint> highlight{};
};

std::optional<ShownMarkers> gShown;

/// Runs `draw` with the inverting pen on the given context, or else on one for each pane.
template <class Draw> void InvertInPanes(HDC given, Draw draw) {
    const auto invert = [&](HDC dc) {
        const ScopedMode mix(dc, SetROP2, R2_NOTXORPEN);
        const ScopedUse pen(dc, GetStockObject(BLACK_PEN));
        const ScopedUse brush(dc, GetStockObject(NULL_BRUSH));
        draw(dc);
    };
    if (given) return invert(given);
    for (const HWND pane : GetViewPanes(gShown->view)) invert(ChartDC(pane));
}

void InvertMarkers(HDC given) {
    InvertInPanes(given, [](HDC dc) { DrawConnectionPointMarkers(dc, gShown->points, MarkerRadius(dc)); });
}

void InvertHighlight(HDC given) {
    if (!gShown->highlight) return;
    InvertInPanes(given, [](HDC dc) { DrawHighlightedMarker(dc, *gShown->highlight); });
}

bool Show(HWND view, ChartObject* shape) {
    if (gShown || !gChartHasFocus || !shape || !shape->IsShape()) return false;
    gShown = ShownMarkers{view, shape, GetConnectionPoints(*shape)};
    ToggleSelectionHandles(true, view); // the markers stand in for the handles
    InvertMarkers({});
    return true;
}

bool Hide() {
    if (!gShown) return false;
    InvertHighlight({});
    InvertMarkers({});
    ToggleSelectionHandles(true, std::exchange(gShown, std::nullopt)->view);
    return true;
}

} // namespace

ChartObject* GetMarkedConnectionShape() {
    return gShown ? gShown->shape.get() : nullptr;
}

bool ShowConnectionMarkers(HWND view, ChartObject* shape, MarkerMode mode, HDC dc) {
    if (mode == MarkerMode::Hide) return Hide();
    if (mode == MarkerMode::Show) return Show(GetPaneView(view), shape);
    if (!gShown || gShown->view != GetPaneView(view)) return false;
    InvertMarkers(dc);
    InvertHighlight(dc);
    return true;
}

void HighlightDropConnectionPoint(HWND, std::optional<POINT> point, HDC dc) {
    if (!gShown) return;
    std::optional<ConnectionPoint> nearest;
    if (point && gShown->shape) nearest = NearestConnectionPoint(*gShown->shape, *point, gUnitsPer100Pixels);
    if (nearest == gShown->highlight) return;
    InvertHighlight(dc);
    gShown->highlight = nearest;
    InvertHighlight(dc);
}

} // namespace luma
