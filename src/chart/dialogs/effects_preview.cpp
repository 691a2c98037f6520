// The preview of the Effects dialog.
#include "chart/dialogs/effects_preview.h"

#include "chart/model/chart.h"
#include "chart/model/chart_shape_defs.h"
#include "chart/model/effect_offset.h"
#include "chart/view/chart_template.h"
#include "chart/view/chart_view.h"
#include "chart/view/mapping.h"
#include "platform/base/rect.h"
#include "platform/graphics/graphics.h"
#include "platform/windows/paint.h"
#include "platform/windows/window.h"
#include "render/metafile/lightness.h"
#include "render/paint/chart_painter.h"
#include "shell/util/draw_utils.h"
#include "shell/util/geometry.h"
#include "shell/util/window_utils.h"

using namespace platform;

namespace luma {
namespace {

// Paints a copy of the selected shape or line with the effect under consideration, using the
// chart's own drawing routines. ShowEffectsPreview stores a new PreviewState in the control and
// invalidates it; the next WM_PAINT reads that state and calls DrawShape or DrawLine. Both work on
// a local ChartObject filled from the model, so the chart itself is not changed by the preview.
constexpr int kPixelMargin = 3;
constexpr int kEffectRoom = 80;
constexpr int kMaxBandWidth = 9;
constexpr int kMaxDepthReduction = 5;

struct PreviewState {
    const ChartObject* model;
    EffectChoice choice;
};

RECT PlaceShape(SIZE size, RECT area) {
    // A shape that fits keeps its size and is centred. One that is too tall but narrow keeps its
    // width and fills the height: 100 by 900 in an area of 500 by 400 becomes 100 by 400. One that
    // is too wide but low is treated the other way round.
    const bool fits = size.cx <= area.Width() && size.cy <= area.Height();
    const bool narrow = size.cx <= area.Width() / 2;
    const bool low = size.cy <= area.Height() / 2;
    if (fits || narrow) CenterSpan(area, size.cx, true);
    if (fits || (low && !narrow)) CenterSpan(area, size.cy, false);
    // The proportions are held between 1:2 and 2:1, so that a long shape does not shrink to a
    // sliver: 900 by 300 is fitted as 600 by 300.
    if (!fits && !narrow && !low) FitRectToAspect(area, {std::clamp(size.cx, size.cy / 2, size.cy * 2), size.cy});
    return area;
}

int ScaledDepth(int depth, SIZE model, SIZE copy) {
    if (copy.cx >= model.cx && copy.cy >= model.cy) return depth;
    // Scales by the shorter sides, but not below a fifth of the depth. With depth 50 and a model
    // whose shorter side is 800, a copy of 400 gets 25, while a copy of 80 would get 5 and is held
    // at 10.
    return std::max(MulDiv(depth, std::min(copy.cx, copy.cy), std::min(model.cx, model.cy)),
                    depth / kMaxDepthReduction);
}

/// A layer of a pyramid tapers to an apex of its own, as far from it as the chart's is from the model.
void StoreApex(const Chart& chart, ChartObject& copy, const ChartObject& model, POINT apex, const RECT& area) {
    const RECT& bounds = model.rcBounds;
    const auto scaled = [&](int length) {
        const int across = MulDiv(length, copy.rcBounds.Width(), bounds.Width());
        const int down = MulDiv(length, copy.rcBounds.Height(), bounds.Height());
        // Width and height may have been scaled differently, so the smaller result is taken.
        return std::abs(across) < std::abs(down) ? across : down;
    };
    const bool firstRow = model.shape.rcCells.top == 0;
    // Below the first row the apex lies at least one and a half area heights from the base edge,
    // which puts it outside the area. With a height of 400 that is 600, or 200 beyond the far
    // edge.
    const int nearest = area.Height() * 3 / 2;
    RECT& stored = copy.shape.rcCells;
    stored.left = RectCenter(area).x;
    if (IsInvertedPyramid(chart))
        stored.top = firstRow ? area.bottom : area.top + std::max(scaled(apex.y - bounds.top), nearest);
    else
        stored.top = firstRow ? area.top : area.bottom - std::max(scaled(bounds.bottom - apex.y), nearest);
    stored.bottom = Shape::kStoredApexMark;
}

void DrawShape(const Chart& chart, HDC dc, const PreviewState& state, const RECT& area, const RECT& clip) {
    const ChartObject& model = *state.model;
    ChartObject copy;
    copy.Fields() = model.Fields();
    copy.rcBounds = PlaceShape(model.rcBounds.Size(), area);
    copy.shape.bDepth = 0;
    copy.shape.showNumber = false;
    copy.shape.style.bEffect = state.choice.effect;
    // Reads the bounds of the copy, as StoreApex does, so both must come after PlaceShape.
    copy.shape.style.nEffectDepth = ScaledDepth(state.choice.depth, model.rcBounds.Size(), copy.rcBounds.Size());
    const auto apex = GetPyramidApex(chart);
    if (apex && GetObjectShapeFlags(chart, model).Has(ShapeFlag::Trapezoid)) StoreApex(chart, copy, model, *apex, area);
    DrawShapeObject(GetChartWindow(chart), chart.settings, dc, copy, clip, RenderFlag::DeviceText);
}

COLORREF ShadowColor(COLORREF color, EffectShade shade) {
    if (shade == EffectShade::Colored) return ComputeEffectShades(color).dark;
    return shade == EffectShade::Grey ? kDarkGrey : kBlack;
}

void DrawLine(const Chart& chart, HDC dc, const PreviewState& state, const RECT& area, const RECT& clip) {
    ChartObject copy;
    copy.Fields() = state.model->Fields();
    copy.rcBounds = area;
    // The copy becomes a free straight line between two points, with no link to the objects that
    // the model joins.
    copy.idStart = copy.idEnd = kNoObject;
    Line& line = copy.line;
    line.lpPoints.clear();
    line.nPoints = 2;
    line.lineKind = line.routeKind = Route::Straight;
    line.bEffect = state.choice.effect;
    line.nEffectDepth = state.choice.depth;
    if (copy.IsBandLine()) {
        line.firstEnd = line.lastEnd = {};
        line.stroke.width = std::min(line.stroke.width, kMaxBandWidth);
    }

    const auto draw = [&](POINT offset, COLORREF color) {
        line.ptStart = POINT{area.left, RectCenter(area).y} + offset;
        line.ptEnd = POINT{area.right, RectCenter(area).y} + offset;
        line.stroke.color = color;
        DrawLineObject(GetChartWindow(chart), dc, copy, clip, RenderFlag::DeviceText);
    };
    // Saved first, because `draw` overwrites the stroke colour. The shadow is drawn before the
    // line so that the line covers it.
    const COLORREF color = line.stroke.color;
    if (line.bEffect.IsShadow())
        draw(GetEffectOffset(line.bEffect, line.nEffectDepth), ShadowColor(color, line.bEffect.shade));
    draw({}, color);
}

void PaintPreview(HWND preview) {
    // Created before the early return, because an area that is not validated by a paint would
    // bring WM_PAINT again and again.
    const ScopedPaint dc(preview);
    const PreviewState* state = WindowState<PreviewState>(preview);
    if (!state || !state->model || !alpchartActive) return;
    RECT clip = GetClientRect(preview);
    // This margin is in pixels and must be taken before DPtoLP; kEffectRoom is in logical units
    // and is taken after it.
    RECT area = Inflated(clip, -kPixelMargin, -kPixelMargin);
    SetChartMapping(dc, kActualSizeExtent, kActualSizeExtent);
    SetSmoothing(dc, true);
    DPtoLP(dc, clip);
    DPtoLP(dc, area);
    InflateRect(area, -kEffectRoom, -kEffectRoom);
    (state->model->IsShape() ? DrawShape : DrawLine)(*alpchartActive, dc, *state, area, clip);
}

LRESULT EffectsPreviewWndProc(const MSG& message) {
    if (message.message != WM_PAINT) return DefWindowProc(message);
    PaintPreview(message.hwnd);
    return 0;
}

} // namespace

bool RegisterEffectsPreviewClass() {
    return RegisterAppClass(
        {.name = kEffectsPreviewClass, .proc = EffectsPreviewWndProc, .background = GetStockObject(WHITE_BRUSH)});
}

void ShowEffectsPreview(HWND preview, const ChartObject* model, const EffectChoice& choice) {
    // The control owns the state, but the model inside it is only borrowed.
    SetWindowState(preview, std::make_unique<PreviewState>(PreviewState{model, choice}));
    InvalidateRect(preview, nullptr, true);
}

} // namespace luma
