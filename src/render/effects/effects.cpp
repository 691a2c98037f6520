// The 3-D, plaque and shadow effects.
#include "render/effects/effects.h"

#include "chart/edit/attribute_drawing.h"
#include "chart/model/chart.h"
#include "chart/model/chart_shape_defs.h"
#include "chart/model/effect_offset.h"
#include "layout/connectors/band_outline.h"
#include "layout/connectors/label_snap.h"
#include "layout/connectors/line_geometry.h"
#include "layout/placement/pyramid_taper.h"
#include "platform/base/rect.h"
#include "platform/graphics/graphics.h"
#include "render/effects/effect_geometry.h"
#include "render/metafile/color_mode.h"
#include "render/metafile/lightness.h"
#include "render/metafile/metafile_bounds.h"
#include "shell/util/draw_utils.h"

#include <cstdlib>

using namespace platform;

namespace luma {
namespace {

// Draws the extrusion, plaque and shadow that belong to a shape or band line. The extrusion and
// the plaque share one path: CaptureOutline gets the outline, each visible edge becomes a
// four-cornered face, and a FacePainter chooses the shade and draws it. They differ in where the
// far side lies, which is a single offset for the extrusion and a rim worked out point by point
// for the plaque. The shadow needs no outline, as it plays the shape's metafile again at a
// displaced place.
RECT gEffectBounds = kNoBounds;

void ResetEffectBounds() {
    gEffectBounds = kNoBounds;
}

/// The ends of an edge, with the matching points of the moved outline between them.
using Quad = std::array<POINT, 4>;

// Points and edges run in parallel: edges[i] describes the edge from points[i] to the next point,
// and the last edge closes the ring. After divides by the number of points, so it must not be
// called on an empty outline.
struct Outline : BandOutline {
    bool traced = false; ///< Its points only approximate a curve, so the faces must not show their seams.

    size_t Count() const { return points.size(); }
    size_t After(size_t index) const { return (index + 1) % Count(); }
    bool Draws(size_t edge) const { return !edges[edge].Has(BandEdge::Hidden) && points[edge] != points[After(edge)]; }
};

/// The definition, unless the shape is one that takes no effect.
const ShapeDef* DefinitionForEffect(const Chart& chart, const ChartObject& shape) {
    return shape.shape.bShapeClass == ShapeClass::FlatBlock ? nullptr : FindShapeDef(chart, shape);
}

void PlayShapeInBounds(const Chart& chart, HDC dc, const ChartObject& shape, const ShapeDef& definition,
                       ShapeDrawFlags flags) {
    const PyramidTaper taper = GetPyramidTaper(chart, shape);
    DrawShapeMetafile(dc, definition.metafile, flags | taper.flags,
                      ShapeRectToBounds(definition.pictureRect, shape.rcBounds), taper.apex);
}

// Plays the silhouette in black on a white 512 by 512 mask that the shape's bounds fill exactly,
// then looks for its rim along 64 rays. The result is empty when the figure does not cover the
// centre, and the shape then gets no faces.
std::vector<POINT> TraceShapeOutline(const Chart& chart, const ChartObject& shape, const ShapeDef& definition) {
    constexpr int kMaskSize = 512, kRays = 64;
    // Empty bounds would give a window extent of zero, from which no scale can be formed.
    if (IsRectEmpty(shape.rcBounds)) return {};
    const MemoryDC dc = MemoryDC::Monochrome(kMaskSize, kMaskSize);
    PatBlt(dc, 0, 0, kMaskSize, kMaskSize, WHITENESS);
    SelectObject(dc, GetStockObject(BLACK_BRUSH));
    SelectObject(dc, GetStockObject(NULL_PEN));
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowOrg(dc, shape.rcBounds.left, shape.rcBounds.top);
    SetWindowExt(dc, shape.rcBounds.Width(), shape.rcBounds.Height());
    SetViewportExt(dc, kMaskSize, kMaskSize);
    PlayShapeInBounds(chart, dc, shape, definition, kDrawSilhouette);
    std::vector<POINT> points = TraceMaskOutline(dc.Bitmap(), kRays);
    // The trace gives mask pixels, so the mapping set above must still be in force to turn them
    // back. With bounds 1000 wide that start at 200, pixel 256 becomes 200 + 256 * 1000 / 512 =
    // 700.
    DPtoLP(dc, points);
    return points;
}

/// Empty when the object has no outline to grow an effect from.
Outline CaptureOutline(const Chart& chart, HDC dc, const ChartObject& object, bool plaque) {
    if (object.IsLine())
        return {BuildBandLineOutline(object, GetLinePoints(object, CurveDetail::Fine),
                                     {.plaque = plaque, .joinChains = true})};
    const ShapeDef* definition = DefinitionForEffect(chart, object);
    if (!definition) return {};

    Outline outline;
    // Shapes marked ExtrudeBitmap skip the collecting, so their empty point list sends them to the
    // trace below. So does a metafile that yields no points.
    if (!definition->flags.Has(ShapeFlag::ExtrudeBitmap)) {
        PlayShapeInBounds(chart, dc, object, *definition, kDrawSilhouette | ShapeDrawFlag::Collect);
        // Playing with Collect leaves the points in a global, which is emptied into this outline
        // at once, before another shape is played.
        outline.points = std::move(gOutlinePoints);
    }
    outline.traced = outline.points.empty();
    if (outline.traced) outline.points = TraceShapeOutline(chart, object, *definition);
    outline.edges.resize(outline.Count());
    return outline;
}

/// Draws faces in an object's light and dark shade with a black pen, and keeps gEffectBounds.
class FacePainter {
public:
    // The black pen and white brush stay selected for the painter's lifetime. Build one painter
    // for each object, since its shades come from that object's fill.
    FacePainter(const Chart& chart, HDC dc, const ChartObject& object)
        : m_dc(dc), m_pen(dc, GetStockObject(BLACK_PEN)), m_brush(dc, GetStockObject(WHITE_BRUSH)) {
        ResetEffectBounds();
        const Effect effect = object.IsLine() ? object.line.bEffect : object.shape.style.bEffect;
        // Leaving here keeps both shade brushes null. Shade then does nothing, and the faces of
        // such a shape stay white.
        if (!object.IsLine() && !GetObjectShapeFlags(chart, object).Has(ShapeFlag::AllowStyling)) return;
        const auto shades = ComputeEffectShades(object.IsLine() ? GetLineFillColor(object) : object.shape.style.fill1);
        const bool colored = effect.shade == EffectShade::Colored && gDrawColorMode == ColorMode::Color;
        m_light.Reset(colored ? CreateSolidBrush(shades.light) : GetStockObject(LTGRAY_BRUSH));
        m_dark.Reset(colored ? CreateSolidBrush(shades.dark) : GetStockObject(GRAY_BRUSH));
    }

    void Shade(bool light) const {
        if (m_light) SelectObject(m_dc, light ? m_light.Get() : m_dark.Get());
    }
    void Face(const Quad& quad) const {
        for (const POINT point : quad) UnionRectPoint(gEffectBounds, point);
        Polygon(m_dc, quad);
    }
    /// A face that is part of a curved surface: only its far edge is drawn.
    void SeamlessFace(const Quad& quad) const {
        {
            // The inner scope ends before the far edge is drawn, because that line needs the black
            // pen back.
            const ScopedUse noPen(m_dc, GetStockObject(NULL_PEN));
            Face(quad);
        }
        Edge(quad[1], quad[2]);
    }
    void Edge(POINT from, POINT to) const { Polyline(m_dc, std::array{from, to}); }

private:
    HDC m_dc;
    OwnedBrush m_light, m_dark; // declared first, so that they are deselected before they are deleted
    ScopedUse<HPEN> m_pen;
    ScopedUse<HBRUSH> m_brush;
};

/// The long sides of a curved band are seamless; its caps and flares have outlined faces.
void DrawCurvedBandFace(const FacePainter& painter, const Outline& outline, size_t edge, const Quad& quad) {
    // A face with one inner end is where the curve meets a cap or a flare. Its seam at the other
    // end is a real corner, so that line is added after the seamless face.
    const Flags<BandEdge> from = outline.edges[edge], to = outline.edges[outline.After(edge)];
    if (!from.Has(BandEdge::Inner) && !to.Has(BandEdge::Inner)) return painter.Face(quad);
    painter.SeamlessFace(quad);
    if (!from.Has(BandEdge::Inner)) painter.Edge(quad[0], quad[1]);
    if (!to.Has(BandEdge::Inner)) painter.Edge(quad[3], quad[2]);
}

/// The lines along which the side of a curved body turns out of sight.
void DrawSilhouetteLines(const FacePainter& painter, const Outline& outline, EffectCode code, POINT offset) {
    std::vector<size_t> edges;
    for (size_t edge = 0; edge < outline.Count(); ++edge)
        if (outline.Draws(edge)) edges.push_back(edge);
    const auto faces = [&](size_t edge) {
        return EdgeFacesEffect(code, outline.points[edge], outline.points[outline.After(edge)]);
    };
    // Compares each drawn edge with the drawn edge before it, the first with the last, and draws a
    // line where one faces the effect and the other does not. Edges of no length are left out
    // beforehand, as they have no direction. A convex outline gets two such lines.
    for (size_t i = 0; i < edges.size(); ++i) {
        const POINT point = outline.points[edges[i]];
        if (faces(edges[i]) != faces(i == 0 ? edges.back() : edges[i - 1])) painter.Edge(point, point + offset);
    }
}

/// Drops repeated points, and on a curve those so close together that their rims would cross.
Outline ThinnedForPlaque(const Outline& outline, bool curve) {
    constexpr int kClosest = 40;
    Outline kept{{}, outline.traced};
    for (size_t i = 0; i < outline.Count(); ++i) {
        const POINT point = outline.points[i];
        const Flags<BandEdge> edge = outline.edges[i];
        // The kept point takes over the edge that leaves the repeated one, so a visible edge there
        // must make it visible too.
        if (kept.Count() > 0 && point == kept.points.back()) {
            if (!edge.Has(BandEdge::Hidden)) kept.edges.back().Clear(BandEdge::Hidden);
            continue;
        }
        // Squares are compared, so points 30 units apart (900 < 1600) are too close. The inner
        // point of the pair gives way, whichever came first; two points that are both corners are
        // kept.
        if (kept.Count() > 0 && curve && DistanceSquared(point, kept.points.back()) < kClosest * kClosest) {
            if (edge.Has(BandEdge::Inner)) continue;
            if (kept.edges.back().Has(BandEdge::Inner)) {
                kept.points.pop_back();
                kept.edges.pop_back();
            }
        }
        kept.points.push_back(point);
        kept.edges.push_back(edge);
    }
    // The edge before a repeated closing point now runs to the first point, which lies at the same
    // place.
    if (kept.Count() > 1 && kept.points.back() == kept.points.front()) kept.points.pop_back();
    return kept;
}

// Grey wins over the colour mode, and Colored falls back to black unless the device is drawn in
// colour.
HBRUSH MakeShadowBrush(const ChartObject& shape, const ShapeDef& definition, EffectShade shade) {
    if (!definition.flags.Has(ShapeFlag::AllowStyling) || shade == EffectShade::Grey) return GetStockObject(GRAY_BRUSH);
    if (shade != EffectShade::Colored || gDrawColorMode != ColorMode::Color) return GetStockObject(BLACK_BRUSH);
    return CreateSolidBrush(ComputeEffectShades(shape.shape.style.fill1).dark);
}

} // namespace

void Draw3DEffect(const Chart& chart, HDC dc, const ChartObject& object) {
    const Effect effect = object.IsLine() ? object.line.bEffect : object.shape.style.bEffect;
    const POINT offset =
        GetEffectOffset(effect, object.IsLine() ? object.line.nEffectDepth : object.shape.style.nEffectDepth);
    const bool curvedBand = object.IsLine() && Route::IsCurved(object.line.routeKind);
    const Outline outline = CaptureOutline(chart, dc, object, false);
    const FacePainter painter(chart, dc, object);

    // Later faces cover earlier ones, so this order decides which parts of a concave outline
    // remain visible.
    for (const size_t edge : OrderExtrusionEdges(outline.points, effect.code)) {
        const POINT from = outline.points[edge], to = outline.points[outline.After(edge)];
        if (!outline.Draws(edge) || !EdgeFacesEffect(effect.code, from, to)) continue;
        // The corners go round the face: 0 to 1 and 3 to 2 are the seams, 1 to 2 is the far edge.
        // SeamlessFace and DrawCurvedBandFace depend on this order.
        const Quad quad{from, from + offset, to + offset, to};
        // An edge from (0, 0) to (100, 40) counts as flat and gets the light shade; a steeper one
        // gets the dark shade. A curved band has one shade throughout, as a change from face to
        // face would show the seams.
        const bool flat = std::abs(to.x - from.x) >= std::abs(to.y - from.y);
        painter.Shade(curvedBand ? IsDarkColor(object.line.stroke.color) : flat);
        if (curvedBand)
            DrawCurvedBandFace(painter, outline, edge, quad);
        else
            outline.traced ? painter.SeamlessFace(quad) : painter.Face(quad);
    }
    // These lines come last, or the faces would paint over them.
    if (outline.traced) DrawSilhouetteLines(painter, outline, effect.code, offset);
}

void DrawPlaqueEffect(const Chart& chart, HDC dc, const ChartObject& object) {
    const Line& line = object.line;
    const int depth = object.IsLine() ? line.nEffectDepth : object.shape.style.nEffectDepth;
    if (depth <= 0) return;
    const bool bezier = line.lineKind == Route::FreeCurve && line.curveFlags.Has(CurveFlag::BezierPoints);
    const bool curve = object.IsLine() && (Route::IsCurved(line.routeKind) || bezier);
    // Thinning must come before the rim is built, because rim[i] belongs to points[i] of the same
    // outline.
    const Outline outline = ThinnedForPlaque(CaptureOutline(chart, dc, object, true), curve);
    const std::vector<POINT> rim = BuildPlaqueRim(outline.points, depth);
    const FacePainter painter(chart, dc, object);

    for (size_t to = 0; to < outline.Count(); ++to) {
        // Each face joins a point to its predecessor, so with four points the first face is the
        // closing one, from 3 to 0.
        const size_t from = (to + outline.Count() - 1) % outline.Count();
        if (!outline.Draws(from)) continue;
        const Quad quad{outline.points[from], rim[from], rim[to], outline.points[to]};
        // Edges that face the upper left are light and the others dark, whatever the object's own
        // effect direction.
        painter.Shade(EdgeFacesEffect(EffectCode::ExtrudeUpperLeft, quad[0], quad[3]));
        if (curve)
            DrawCurvedBandFace(painter, outline, from, quad);
        else
            outline.traced ? painter.SeamlessFace(quad) : painter.Face(quad);
    }
}

void DrawShapeShadow(const Chart& chart, HDC dc, const ChartObject& shape) {
    constexpr Effect kIndicator{EffectCode::ShadowLowerRight, EffectShade::Black};
    constexpr int kIndicatorDepth = 20;
    const ShapeDef* definition = DefinitionForEffect(chart, shape);
    if (!definition || GetDeviceCaps(dc, TECHNOLOGY) == DT_PLOTTER) return;

    const ShapeStyle& style = shape.shape.style;
    // The marking shadow replaces the shape's own direction, shade and depth altogether.
    const bool indicator = shape.shape.linkPath || shape.shape.launchCommand;
    const Effect effect = indicator ? kIndicator : style.bEffect;
    const POINT offset = GetEffectOffset(effect, indicator ? kIndicatorDepth : style.nEffectDepth);
    // The shadow is drawn without a pen, so its area grows by the half of the border that lies
    // outside the bounds. A border of 30 adds 15 on each side.
    const int halfPen = style.border.width / 2;
    const RECT area =
        Moved(ShapeRectToBounds(definition->pictureRect, Inflated(shape.rcBounds, halfPen, halfPen)), offset);

    PyramidTaper taper = GetPyramidTaper(chart, shape);
    // The apex is given apart from the area, so it needs the same offset, and the half pen on its
    // own side of the base.
    if (taper.apex) *taper.apex += offset + POINT{0, taper.flags.Has(ShapeDrawFlag::ApexBelow) ? halfPen : -halfPen};
    ShapeDrawFlags flags = taper.flags | ShapeDrawFlag::Substitute | ShapeDrawFlag::ScalePens;
    flags.Set(ShapeDrawFlag::FirstFillOnly, definition->flags.Has(ShapeFlag::Sheen));

    const ScopedSelect brush(dc, MakeShadowBrush(shape, *definition, effect.shade));
    const ScopedUse pen(dc, GetStockObject(NULL_PEN));
    DrawShapeMetafile(dc, definition->metafile, flags, area, taper.apex);
}

} // namespace luma
