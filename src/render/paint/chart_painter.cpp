// Paints a chart: its page, and its objects in drawing order.
#include "render/paint/chart_painter.h"

#include "chart/gridedit/grid_selection.h"
#include "chart/model/chart.h"
#include "chart/model/chart_shape_defs.h"
#include "chart/model/effect_offset.h"
#include "chart/model/object_list.h"
#include "chart/select/handles.h"
#include "chart/tools/connection_markers.h"
#include "chart/tools/line_tool.h"
#include "chart/view/chart_view.h"
#include "chart/view/mapping.h"
#include "chart/view/pane.h"
#include "chart/view/window_list.h"
#include "files/streams/tagged_record.h"
#include "layout/connectors/line_geometry.h"
#include "layout/gridview/grid_drawing.h"
#include "layout/template/template.h"
#include "platform/base/rect.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/graphics.h"
#include "render/effects/effects.h"
#include "render/effects/venn.h"
#include "render/metafile/dib.h"
#include "render/metafile/lightness.h"
#include "render/paint/line_drawing.h"
#include "shell/util/artwork.h"
#include "shell/util/draw_utils.h"

#include <algorithm>
#include <iterator>

using namespace platform;

namespace luma {
namespace {

// Painting goes from back to front. PaintChartView fills the page, adds the template grid and page
// breaks, then gives a widened area to DrawChartPage, which follows lpOrderNext from lpOrderHead;
// handles, markers and tool feedback come last, on top. Line shadows are drawn together in one
// pass partway through that walk, and Venn overlaps are painted right after the last blended
// shape. Lines, their shadows and pictures share the test below: the bounds, grown by one unit,
// must meet the clip, and the render filter must accept the object.
bool IsToBeDrawn(const ChartObject& object, const RECT& clip, RenderFlags flags) {
    return RectsIntersect(Inflated(object.rcBounds, 1, 1), clip) && ObjectPassesRenderFilter(flags, object);
}

/// A line too thin to have sides shows an extrusion as a shadow.
bool CastsShadow(const ChartObject& object) {
    const Effect effect = object.line.bEffect;
    // A band line with an extrusion answers false here, because DrawLineObject gives it a real 3D
    // effect instead.
    return object.IsLine() && (effect.IsShadow() || (effect.IsExtrusion() && !object.IsBandLine()));
}

// The coloured shade is the dark variant of the line's own stroke colour; a shade that is neither
// coloured nor grey comes out black.
COLORREF ShadowColor(const Line& line) {
    if (line.bEffect.shade == EffectShade::Colored) return ComputeEffectShades(line.stroke.color).dark;
    return line.bEffect.shade == EffectShade::Grey ? kDarkGrey : kBlack;
}

void DrawLineShadow(HDC dc, const ChartObject& line, POINT offset, RenderFlags flags) {
    // The shadow is a temporary copy with its own points and colour, so the chart's line stays
    // unchanged.
    ChartObject shadow;
    shadow.Fields() = line.Fields();
    shadow.idTable = line.idTable;
    shadow.line.lpPoints = GetLinePoints(line, CurveDetail::ControlPoints);
    for (POINT& point : shadow.line.lpPoints) point += offset;
    shadow.line.stroke.color = ShadowColor(line.line);
    DrawLineBody(dc, shadow, flags | RenderFlag::ShadowPass);
}

// The pass covers the whole order list at once, so a shadow never falls on an object that is drawn
// after the pass. Plotters get no shadows.
void DrawLineShadowPass(const Chart& chart, HDC dc, const RECT& clip, RenderFlags flags) {
    if (GetDeviceCaps(dc, TECHNOLOGY) == DT_PLOTTER) return;
    for (const ChartObject* line = chart.lpOrderHead; line; line = line->lpOrderNext) {
        if (!CastsShadow(*line)) continue;
        const POINT offset = GetEffectOffset(line->line.bEffect, line->line.nEffectDepth);
        // Moving the clip back by the offset is the same as moving the line forward. With an
        // offset of 5 and a clip that starts at x 100, a line ending at 97 is tested against 95
        // and passes, since its shadow reaches 102.
        if (IsToBeDrawn(*line, Moved(clip, -offset), flags)) DrawLineShadow(dc, *line, offset, flags);
    }
}

// The shapes come back in drawing order, rearmost first; callers rely on this when they index the
// last blended one. Without a Venn template the list is empty.
std::vector<const ChartObject*> FindVennShapes(const Chart& chart, const ChartObject* first, RenderFlags flags) {
    std::vector<const ChartObject*> shapes;
    if (!chart.descTemplate || chart.descTemplate->bKind != TemplateKind::Venn) return shapes;
    for (const ChartObject* object = first; object; object = object->lpOrderNext) {
        // Hidden or filtered shapes are left out, so they don't use up one of the limited places
        // for blending.
        if (GetObjectShapeFlags(chart, *object).Has(ShapeFlag::Venn) && ObjectPassesRenderFilter(flags, *object) &&
            !object->bLock.Has(LockFlag::Hidden))
            shapes.push_back(object);
    }
    return shapes;
}

/// The objects drawn after the last blended Venn shape, so over the overlaps and the outlines drawn again, by id.
std::vector<ObjectId> FindObjectsOverBlends(const std::vector<const ChartObject*>& vennShapes) {
    std::vector<ObjectId> over;
    if (vennShapes.empty()) return over;
    // If the limit were 3, five shapes would give index 2 and two shapes index 1. The check for an
    // empty list must come first, since the unsigned subtraction would wrap.
    const ChartObject* lastBlended = vennShapes[std::min(vennShapes.size(), kMaxOverlapShapes) - 1];
    for (const ChartObject* object = lastBlended->lpOrderNext; object; object = object->lpOrderNext)
        over.push_back(object->nId);
    // The ids are sorted because set_symmetric_difference in InvalidateChangedBlends needs sorted
    // input.
    std::ranges::sort(over);
    return over;
}

/// Only the rearmost Venn shapes are blended, and outlined again over the blends right after the last of them, so
/// restacking one shape can change how others are drawn: the areas of the blended shapes that changed, and of the
/// objects that came to lie over the blends or under them, are painted again.
void InvalidateChangedBlends(HWND window, ChartView& view) {
    Chart& chart = *view.chart;
    // Ids are kept between paints instead of pointers, and an id that no longer finds an object is
    // skipped.
    const auto invalidate = [window, &chart](const std::vector<ObjectId>& ids) {
        for (const ObjectId id : ids)
            if (const ChartObject* object = FindObjectById(chart, id))
                InvalidateChartRect(window, Inflated(object->rcBounds, kReachOfEffects, kReachOfEffects));
    };
    const auto vennShapes = FindVennShapes(chart, chart.lpOrderHead, kRenderForScreen);
    std::vector<ObjectId> blended;
    for (const ChartObject* shape : vennShapes)
        if (blended.size() < kMaxOverlapShapes) blended.push_back(shape->nId);
    // The new state is stored before the early return, so the first paint leaves something for the
    // next one to compare with.
    const auto shown = std::exchange(view.blendedOnScreen, blended);
    const auto shownOver = std::exchange(view.drawnOverBlendsOnScreen, FindObjectsOverBlends(vennShapes));
    if (!shown) return;
    // The comparison includes the order: 4, 7 against 7, 4 counts as a change, and both shapes are
    // painted again.
    if (*shown != blended) {
        invalidate(*shown);
        invalidate(blended);
    }
    // Only ids found in just one of the lists remain: 2, 5, 9 against 2, 9, 11 leaves 5 and 11.
    std::vector<ObjectId> crossed;
    std::ranges::set_symmetric_difference(shownOver, view.drawnOverBlendsOnScreen, std::back_inserter(crossed));
    invalidate(crossed);
}

bool KeepPainting() {
    return !gRecordYieldProc || gRecordYieldProc();
}

} // namespace

bool ObjectPassesRenderFilter(RenderFlags flags, const ChartObject& object) {
    if (!flags.Has({RenderFlag::SelectedOnly, RenderFlag::MarkedOnly})) return true;
    // When both restrictions are set, being either marked or selected is enough.
    return (flags.Has(RenderFlag::MarkedOnly) && object.bMark) ||
           (flags.Has(RenderFlag::SelectedOnly) && object.IsSelected());
}

COLORREF GetShownPageColor(const ChartSettings& settings) {
    return gDisplayColorMode == ColorMode::Color ? PaletteRelative(settings.crPage) : kWhite;
}

bool DrawLineObject(HWND view, HDC dc, const ChartObject& line, const RECT& clip, RenderFlags flags) {
    if (!line.IsLine() || !IsToBeDrawn(line, clip, flags)) return false;
    // The chart is looked up only for band lines. If there is none, the effects are skipped but
    // the line is still drawn. Effects go first so that the body lies over them.
    if (const Chart* chart = line.IsBandLine() ? GetWindowChart(view) : nullptr) {
        if (line.line.bEffect.IsExtrusion()) Draw3DEffect(*chart, dc, line);
        if (line.line.bEffect.IsPlaque()) DrawPlaqueEffect(*chart, dc, line);
    }
    DrawLineBody(dc, line, flags);
    return true;
}

bool DrawPictureObject(HDC dc, const ChartObject& picture, const RECT& clip, RenderFlags flags) {
    if (!picture.IsPicture() || !IsToBeDrawn(picture, clip, flags)) return false;
    DrawDib(dc, picture.picture.dib, picture.rcBounds);
    return true;
}

bool DrawChartObject(HWND view, ChartObject& object, const ChartSettings& settings, HDC dc, const RECT& clip,
                     RenderFlags flags) {
    if (object.IsShape()) return DrawShapeObject(view, settings, dc, object, clip, flags);
    return object.IsLine() ? DrawLineObject(view, dc, object, clip, flags) : DrawPictureObject(dc, object, clip, flags);
}

bool DrawChartPage(Chart& chart, const ChartSettings& settings, HDC dc, const RECT& clip, RenderFlags flags) {
    constexpr DrawOrderKey kLastKeyUnderShadows = 640;
    const int technology = GetDeviceCaps(dc, TECHNOLOGY);
    // Other devices, such as printers, keep the colour modes that were set before the call.
    if (technology == DT_RASDISPLAY || technology == DT_METAFILE)
        gDrawColorMode = gRichTextColorMode = gDisplayColorMode;
    if (dc == gPrintDC) SetBkMode(dc, OPAQUE);
    const ScopedMode smoothing(dc, SetSmoothing, technology == DT_RASDISPLAY);

    ChartObject* const first = chart.lpOrderHead;
    const auto vennShapes = FindVennShapes(chart, first, flags);
    // Null matches no object in the loop, so without Venn shapes no overlaps are painted.
    const ChartObject* lastBlended =
        vennShapes.empty() ? nullptr : vennShapes[std::min(vennShapes.size(), kMaxOverlapShapes) - 1];

    bool shadowsDue = true, drawn = false;
    // Every picture counts, wherever it lies, so that a partial repaint draws the same ones as a whole one.
    std::int64_t picturePixelsLeft = kLargestDecodedPixels;
    for (ChartObject* object = first; object; object = object->lpOrderNext) {
        // The exchange runs only once the key test holds, so the pass happens at most once. With
        // keys 100, 640 and 641 it runs just before the third object, over the first two.
        if (object->wDrawOrderKey > kLastKeyUnderShadows && std::exchange(shadowsDue, false))
            DrawLineShadowPass(chart, dc, clip, flags);
        // The pictures draw on one shared pixel budget. One that is refused is skipped, and the
        // walk goes on.
        const bool decodable = !object->IsPicture() || TakeDibPixels(object->picture.dib, picturePixelsLeft);
        drawn = decodable && DrawChartObject(GetChartWindow(chart), *object, settings, dc, clip, flags);
        // Stopping at the last blended shape also leaves out the overlaps, which would be painted
        // next.
        if (!KeepPainting()) break;
        if (object != lastBlended) continue;
        PaintOverlapRegions(chart, dc, vennShapes, clip);
        drawn = true;
    }
    return drawn;
}

void DrawPageBreakLines(const ChartSettings& settings, HDC dc, const RECT& area) {
    const ScopedUse pen(dc, gSysColorArtwork.pageBreakPen);
    const RECT pages{0, 0, settings.nPagesAcross * settings.nPrintCx, settings.nPagesDown * settings.nPrintCy};
    // Each line starts at the edge of the pages, so that its dots fall alike in every partial repaint.
    for (int page = 0; page <= settings.nPagesDown; ++page) {
        const int y = page * settings.nPrintCy;
        if (y >= area.top && y <= area.bottom)
            Polyline(dc, std::array{POINT{0, y}, POINT{std::min(area.right, pages.right), y}});
    }
    for (int page = 0; page <= settings.nPagesAcross; ++page) {
        const int x = page * settings.nPrintCx;
        if (x >= area.left && x <= area.right)
            Polyline(dc, std::array{POINT{x, 0}, POINT{x, std::min(area.bottom, pages.bottom)}});
    }
}

void PaintChartView(HWND window, HDC dc, const RECT& paintRect) {
    ChartView* view = GetChartView(window);
    Chart* chart = view ? view->chart.get() : nullptr;
    if (!chart) return;
    // The mapping must be in place before the rectangle is converted and before anything is drawn
    // in chart units.
    PrepareChartDC(window, dc);
    // One pixel more, since units and pixels round into each other.
    RECT area = Inflated(paintRect, 1, 1);
    ConvertRectCoords(dc, area, false);

    SetBkColor(dc, GetShownPageColor(chart->settings));
    SetTextColor(dc, gSysColorArtwork.windowTextColor);
    // Printer and metafile contexts get no page background.
    if (dc != gPrintDC && dc != gMetafileDC) FillSolidRect(dc, area, GetShownPageColor(chart->settings));
    DrawTemplateGrid(*chart, dc, area);
    DrawPageBreakLines(chart->settings, dc, area);

    // Widened only after the fill and the grid: an object that ends 50 units outside the area may
    // still reach into it with its effect or line ends.
    InflateRect(area, kReachOfEffects, kReachOfEffects);
    if (chart->lpObjects) {
        // Uses the same render flags as the drawing below, so the recorded blends match what is
        // about to be shown.
        InvalidateChangedBlends(window, *view);
        DrawChartPage(*chart, chart->settings, dc, area, kRenderForScreen);
        ToggleSelectionHandles(false, window, dc);
        ShowConnectionMarkers(window, GetMarkedConnectionShape(), MarkerMode::Repaint, dc);
    }
    DrawGridSelection(window, dc, &area);
    RepaintLineToolFeedback(window, dc);
}

} // namespace luma
