// The fill hooks that paint a context's gradient into the pieces of a scan-converted area.
#include "gfxlib/kernel/gradient/gradient_fill.h"

#include "gfxlib/kernel/draw/output.h"
#include "gfxlib/kernel/gradient/gradient_colors.h"
#include "gfxlib/kernel/scan/coverage.h"
#include "gfxlib/kernel/scan/poly_fill.h"
#include "platform/base/handle_table.h"
#include "platform/base/scope_exit.h"
#include "platform/graphics/graphics.h"

#include <cmath>

using namespace platform;

using namespace qor;

namespace gfx {
namespace {

using Polygons = std::span<const Points>;

// Paints a gradient pixel-exactly into whatever pieces a polygon fill is cut into. GradientFill
// puts the hook for the gradient's kind into the record and runs PolySet. At the begin phase the
// hook turns the whole area into a Shading, which maps a pixel to a colour index, and stores a
// GradientPainter under a handle that serves as the state of the later phases. Each piece is then
// painted as runs of equal index, and the end phase draws the inner rings and destroys the
// painter. The three kinds differ only in the function that builds the Shading.
struct Shading {
    std::vector<COLORREF> colors;
    // Must give a valid index into `colors` for any pixel, even one beyond the area, since
    // SelectBrush uses it unchecked.
    std::function<int(POINT)> indexAt;
    // PaintRun divides by this, so each shading has to set it to something other than 0.
    int runsBetweenAborts = 0;
    /// Round rings that need no cutting, and are drawn whole at the end.
    std::vector<std::pair<RECT, int>> innerRings;
};

int ColorSteps(const DCRecord& record) {
    constexpr int kHighColorBits = 16;
    int steps = ShadesBetween(record, record.gradient.startColor, record.gradient.endColor) + 1;
    if (const auto bits = ColorResolution(record))
        steps = *bits >= kHighColorBits ? steps >> (8 - std::min(*bits / 3, 8)) : *bits == 4 ? 16 : kMostGradientSteps;
    return std::clamp(steps, 1, kMostGradientSteps);
}

std::vector<COLORREF> ColorsFor(const DCRecord& record, int steps) {
    return GradientColors(record, record.gradient.startColor, record.gradient.endColor, steps);
}

RECT TurnedBounds(Polygons polygons, const Rotation& rotation) {
    RECT bounds = kVoidRect;
    for (const Points& polygon : polygons)
        for (const POINT point : polygon) bounds = ExtendBounds(bounds, RotatePoint(point, rotation));
    return bounds;
}

/// The percentages are of the area as it was before the context turned it.
POINT GradientCentre(const DCRecord& record, Polygons polygons) {
    // An area already turned by the context is turned back to find its box, and the point found in
    // it is turned forward again.
    const RECT unturned = TurnedBounds(polygons, {-record.rotation.angle, {}, record.Aspect()});
    return RotatePoint(PointInBounds(unturned, record.gradient.centreX, record.gradient.centreY),
                       {record.rotation.angle, {}, record.Aspect()});
}

int DivideUp(int value, int divisor) {
    return (value + divisor - 1) / divisor;
}

Shading LinearShading(const DCRecord& record, Polygons polygons) {
    // A direction of half a turn or more is the one half a turn less, with the centre counted from the other end.
    int direction = ADDANGLES(record.gradient.angle, record.rotation.angle),
        centre = std::min(record.gradient.centreY, kWholeArea);
    if (direction >= kHalfTurn) {
        direction -= kHalfTurn;
        centre = kWholeArea - centre;
    }
    // Turning a pixel by this lays the bands level, so its row alone decides the band.
    const Rotation upright{-direction, CentreOf(PolygonSetBounds(polygons)), record.Aspect()};
    const RECT extent = TurnedBounds(polygons, upright);
    // The bounds include their last row: from 0 to 9 there are 10.
    const int height = extent.Height() + 1;
    const int step = GradientStepOf(record), most = ColorSteps(record);
    int bands = std::min(most, height / step) + (height % step != 0);
    // A gradient centred in the middle gets an odd number of bands where possible, so that one is
    // the peak. The upper limit keeps every band at least one row high, and `thin` below from
    // being 0.
    bands = std::clamp(bands + (centre == kMiddleOfArea && bands % 2 == 0 && step > 1), 1, std::min(most, height));
    const int top = std::max((std::max(centre, kWholeArea - centre) * bands + kMiddleOfArea) / kWholeArea - 1, 0);
    // The longer side of the peak uses all the colours, and the shorter one stops early. The first
    // `thick` bands are one row higher than the rest: 100 rows at a step of 8 give 13 bands, 9 of
    // 8 rows and 4 of 7.
    const int peak = centre < kMiddleOfArea ? bands - top - 1 : top, thin = height / bands, thick = height % bands;
    const auto indexAt = [=](POINT pixel) {
        // Rounding in the rotation can put a pixel just outside the extent, where it takes the
        // nearest band.
        const int y = std::clamp(RotatePoint(pixel, upright).y - extent.top, 0, height - 1);
        // With those 13 bands, row 71 is in band 71 / 8 = 8 and row 72 in band (72 - 9) / 7 = 9.
        return BandColorIndex(y < thick * (thin + 1) ? y / (thin + 1) : (y - thick) / thin, peak, top);
    };
    return {ColorsFor(record, top), indexAt, 21};
}

/// How far round `centre` everything belongs to the area.
double Clearance(Polygons polygons, bool winding, POINT centre, double tallness) {
    // A centre outside the area leaves no ring uncut, so there is nothing to measure.
    if (!Coverage::OfPolygons(polygons, winding).Contains(centre)) return 0;
    double least = INT16_MAX;
    for (const Points& polygon : polygons)
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            const POINT from = polygon[i] - centre, edge = polygon[(i + 1) % polygon.size()] - polygon[i];
            const double x = from.x, y = from.y * tallness, dx = edge.x, dy = edge.y * tallness;
            // Finds the point of the edge nearest to the centre, as a fraction of its length kept
            // between the two ends. An edge from (-3, 4) to (3, 4) gives 18 / 36 = 0.5 and a
            // distance of 4. The tiny divisor serves edges of no length.
            const double along = std::clamp(-(x * dx + y * dy) / std::max(dx * dx + dy * dy, 1e-9), 0.0, 1.0);
            least = std::min(least, std::hypot(x + along * dx, y + along * dy));
        }
    return least;
}

Shading RadialShading(const DCRecord& record, Polygons polygons) {
    const POINT centre = GradientCentre(record, polygons);
    // Vertical distances are scaled by this, so rings look round where pixels are not square.
    const double tallness = double(record.Aspect().cy) / record.Aspect().cx;
    const auto distance = [=](POINT pixel) { return std::hypot(pixel.x - centre.x, (pixel.y - centre.y) * tallness); };
    // Starting at 1 keeps the ring width above 0 for an area of a single point. Corners suffice,
    // because no point on a straight edge is farther away than both its ends.
    int reach = 1;
    for (const Points& polygon : polygons)
        for (const POINT point : polygon) reach = std::max(reach, int(std::lround(distance(point))));

    Shading shading{
        ColorsFor(record, std::min(DivideUp(reach, GradientStepOf(record)), ColorSteps(record)) - 1), {}, 20};
    // Neighbouring rings of the same colour would show no border, so they are merged and the
    // remaining rings share the reach evenly.
    shading.colors.erase(std::unique(shading.colors.begin(), shading.colors.end()), shading.colors.end());
    const int rings = int(shading.colors.size());
    // The innermost ring is a disc one ring width across, so it takes up only half a width of the
    // radius. A reach of 90 with 5 rings gives a width of 20 and borders at 70, 50, 30 and 10.
    const double ringWidth = 2.0 * reach / (2 * rings - 1);
    // Whole ellipses are painted over what is already there, and over each other. That needs a
    // device that draws them, no software clip, and a mode that replaces the pixels below.
    if ((record.caps.curveCaps & CC_ELLIPSES) && !record.Has(ImageMode::SoftwareClip) &&
        GetROP2(record.dc) == R2_COPYPEN) {
        const double clearance = Clearance(polygons, GetPolyFillMode(record.dc) == WINDING, centre, tallness);
        for (int ring = 1; ring < rings; ++ring)
            if (const double radius = reach - ring * ringWidth; radius + 1 < clearance)
                shading.innerRings.emplace_back(Inflated(RectAt(centre, {2, 2}), int(radius), int(radius / tallness)),
                                                ring);
    }
    // Pixels farther in take this ring's colour for now, and Finish covers them with the inner
    // ones.
    const int innermost = rings - 1 - int(shading.innerRings.size());
    shading.indexAt = [=](POINT pixel) { return std::clamp(int((reach - distance(pixel)) / ringWidth), 0, innermost); };
    return shading;
}

Shading SquareShading(const DCRecord& record, Polygons polygons) {
    const POINT centre = GradientCentre(record, polygons);
    // A square looks the same after each quarter turn, so only the remainder counts.
    const Rotation upright{-(ADDANGLES(record.gradient.angle, record.rotation.angle) % kQuarterTurn), centre,
                           record.Aspect()};
    const RECT extent = Moved(TurnedBounds(polygons, upright), -centre);
    // The half step makes up for the rounding in `indexAt`. With sides 60 from the centre and a
    // step of 8, the reach is 64 and gives 8 rings of 8, if the colours allow. An offset of 60
    // then falls in ring (60 + 4) / 8 = 8 with index 0, and one of 3 in the middle with index 8.
    const int step = GradientStepOf(record),
              reach = std::max({-extent.left, -extent.top, extent.right, extent.bottom, 1}) + step / 2;
    const int rings = std::max(std::min(DivideUp(reach, step), ColorSteps(record) - 1), 1);
    const int width = DivideUp(reach, rings),
              height = std::max(MulDiv(width, record.Aspect().cx, record.Aspect().cy), 1);
    const auto indexAt = [=](POINT pixel) {
        const POINT offset = RotatePoint(pixel, upright) - centre;
        return std::max(
            rings - std::max((std::abs(offset.x) + width / 2) / width, (std::abs(offset.y) + height / 2) / height), 0);
    };
    return {ColorsFor(record, rings), indexAt, 65};
}

class GradientPainter {
public:
    GradientPainter(std::shared_ptr<DCRecord> record, Shading shading)
        : m_record(std::move(record)), m_shading(std::move(shading)),
          m_restore(m_record->dc, GetStockObject(NULL_BRUSH)) {}

    /// Rows that are cut alike are painted together.
    bool Paint(RECT piece) {
        const RECT visible = GetClipBox(m_record->dc);
        // The piece includes its right and bottom edges, and one more makes them exclusive.
        // Cutting it to the clip box saves working out pixels that would not show.
        piece = IntersectRect({piece.left, piece.top, piece.right + 1, piece.bottom + 1}, visible);
        std::vector<Run> pending;
        int top = piece.top;
        // Runs one row past the end, where the empty list differs from the last rows and so gets
        // them painted.
        for (int y = piece.top; y <= piece.bottom; ++y) {
            std::vector<Run> runs = y < piece.bottom ? RunsOf(piece.left, piece.right, y) : std::vector<Run>();
            if (runs == pending) continue;
            for (const Run& run : pending)
                if (!PaintRun(run, top, y - top)) return false;
            pending = std::move(runs);
            top = y;
        }
        return true;
    }

    void Finish() {
        const ScopedUse pen(m_record->dc, GetStockObject(NULL_PEN));
        // The list goes from the largest to the smallest, and each ellipse covers the middle of
        // the one before.
        for (const auto& [box, index] : m_shading.innerRings) {
            SelectBrush(index);
            Ellipse(m_record->dc, box);
        }
    }

private:
    struct Run {
        int left;
        int width;
        int index;
        bool operator==(const Run&) const = default;
    };

    std::vector<Run> RunsOf(int left, int right, int y) const {
        std::vector<Run> runs;
        for (int x = left; x < right; ++x) {
            const int index = m_shading.indexAt({x, y});
            if (runs.empty() || runs.back().index != index) runs.push_back({x, 0, index});
            ++runs.back().width;
        }
        return runs;
    }

    void SelectBrush(int index) {
        OwnedBrush& brush = m_brushes[index];
        // Brushes are made on first use and kept until the painter goes, since the same index
        // returns in many runs.
        if (!brush) brush.Reset(CreateSolidBrush(m_shading.colors[index]));
        SelectObject(m_record->dc, brush.Get());
    }

    bool PaintRun(const Run& run, int top, int height) {
        SelectBrush(run.index);
        // The abort procedure is asked once in so many runs and not for each, and a failed output
        // ends the painting before it is counted.
        return OutputPatBlt(m_record->dc, m_record.get(), {run.left, top}, {run.width, height}, PATCOPY) &&
               (++m_painted % m_shading.runsBetweenAborts != 0 || CALLABORTPROC(m_record->dc));
    }

    std::shared_ptr<DCRecord> m_record;
    Shading m_shading;
    std::map<int, OwnedBrush> m_brushes;
    // Declared after the brushes and so destroyed before them: the context gets its own brush back
    // before the one still selected is deleted.
    ScopedUse<HBRUSH> m_restore;
    int m_painted = 0;
};

using PainterHandle = Handle<struct GradientPainterTag>;
HandleTable<PainterHandle, GradientPainter> gPainters;

// `state` is the context's handle in the begin phase and the painter's handle from then on. A
// result of 0 means that there is nothing to paint or that painting failed.
intptr_t RunPhase(intptr_t state, int phase, const void* argument, Shading (*shade)(const DCRecord&, Polygons)) {
    const PainterHandle handle{WORD(state)};
    if (phase == QOR_FILL_BEGIN) {
        const auto record = HoldDCRecord(HDC(WORD(state)));
        const auto* area = static_cast<const QorFillArea*>(argument);
        const auto polygons = area ? WidenPolygons(area->polygons, area->count) : std::vector<Points>();
        if (!record || IsVoid(PolygonSetBounds(polygons))) return 0;
        return gPainters.Add(std::make_unique<GradientPainter>(record, shade(*record, polygons))).value;
    }
    if (phase == QOR_FILL_END) {
        const auto painter = gPainters.Remove(handle);
        // A false result passed at the end leaves out the inner rings. The painter is destroyed on
        // leaving this block in either case.
        if (painter && (!argument || *static_cast<const QorBool*>(argument))) painter->Finish();
        return 0;
    }
    GradientPainter* painter = gPainters.Find(handle);
    return painter && argument && painter->Paint(Widen(*static_cast<const QorRect*>(argument))) ? state : 0;
}

} // namespace

bool GradientFill(DCRecord& record, std::span<const Points> polygons) {
    // Read before the field is set to None below, as the choice of hook depends on it.
    const GradientKind kind = record.gradient.kind;
    const ScopedValue hook(record.fillHook, kind == GradientKind::Linear   ? LINEAR_GRADIENT
                                            : kind == GradientKind::Radial ? RADIAL_GRADIENT
                                                                           : SQUARE_GRADIENT);
    // Output made while the hook runs must not start another gradient. Only the kind is hidden,
    // and the shadings still read the colours, angle and centre from the record.
    const ScopedValue noRecursion(record.gradient.kind, GradientKind::None);
    const ScopedValue flags(record.fillFlags, BYTE(QOR_FILL_WHOLE_OUTLINE));
    const ScopedMode opaque(record.dc, SetBkMode, OPAQUE);
    return PolySet(record, polygons);
}

} // namespace gfx

using namespace gfx;

intptr_t LINEAR_GRADIENT(intptr_t state, int phase, const void* argument) {
    return Guarded([&] { return RunPhase(state, phase, argument, LinearShading); });
}

intptr_t RADIAL_GRADIENT(intptr_t state, int phase, const void* argument) {
    return Guarded([&] { return RunPhase(state, phase, argument, RadialShading); });
}

intptr_t SQUARE_GRADIENT(intptr_t state, int phase, const void* argument) {
    return Guarded([&] { return RunPhase(state, phase, argument, SquareShading); });
}
