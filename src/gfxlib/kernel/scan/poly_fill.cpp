// Polygon fills: to a caller's span procedure, to the scan accumulator, or to the context's fill hook.
#include "gfxlib/kernel/scan/poly_fill.h"

#include "gfxlib/kernel/scan/lent.h"
#include "gfxlib/kernel/scan/span_coalescer.h"
#include "gfxlib/kernel/settings.h"
#include "platform/graphics/graphics.h"

using namespace platform;

using namespace qor;

namespace gfx {
namespace {

// Turns a caller's polygons into spans and sends them where the context wants them. POLYFILL and
// POLYSET hold the context's record, widen the points into borrowed lists and end in FillPolygons,
// which opens a scan, walks the rows and closes the scan again. The scan belongs to the fill hook
// if there is one, else to the scan accumulator, and the same side must open and close it. Without
// a span procedure the spans are gathered into rectangles for the hook, so that case needs a hook.
constexpr std::size_t kMostPendingPieces = 10;

/// The caller's polygons in the filler's points, kept for the next fill as the converter keeps its lists: a client
/// fills one small polygon at a time.
struct WidePolygons {
    static constexpr std::size_t kMostKeptPolygons = 64, kMostKeptPoints = 4096;

    std::vector<Points> set;

    // Nothing needs emptying: Widened resizes each polygon that it hands out, and the old buffers
    // are what is worth keeping.
    void Clear() {}
    bool IsSmall() const {
        std::size_t points = 0;
        for (const Points& polygon : set) points += polygon.capacity();
        return set.size() <= kMostKeptPolygons && points <= kMostKeptPoints;
    }

    std::span<const Points> Widened(const QorPolygon* polygons, int count) {
        const std::size_t wanted = polygons ? std::size_t(std::max(count, 0)) : 0;
        // The set grows but does not shrink, as shrinking would free the buffers of the polygons
        // dropped.
        if (set.size() < wanted) set.resize(wanted);
        for (std::size_t i = 0; i < wanted; ++i) {
            const QorPoint* const from = polygons[i].points;
            const std::size_t count = from ? std::size_t(std::max<int>(polygons[i].count, 0)) : 0;
            set[i].resize(count);
            std::transform(from, from + count, set[i].begin(), [](QorPoint point) { return qor::Widen(point); });
        }
        // Leaves out what an earlier, larger fill left behind: after three polygons, a fill of one
        // sees the first alone.
        return std::span(set).first(wanted);
    }
};

QorScan BeginHookedFill(const DCRecord& record, std::span<const Points> polygons) {
    std::vector<std::vector<QorPoint>> points;
    std::vector<QorPolygon> set;
    for (const Points& polygon : polygons) {
        // The set points into these inner buffers. They stay where they are when the outer vector
        // grows, because its elements are moved and not copied.
        NarrowPoints(polygon, points.emplace_back(polygon.size()).data());
        set.push_back({points.back().data(), Narrow(std::int64_t(polygon.size()))});
    }
    const QorRect bounds = Narrow(PolygonSetBounds(polygons));
    const QorFillArea area{&bounds, set.data(), Narrow(std::int64_t(set.size()))};
    // The area, its bounds and its points are locals, so the hook can read them only during this
    // call.
    return record.fillHook(record.dc.value, QOR_FILL_BEGIN, &area);
}

/// The rows in which the context can show anything. Coordinates reach far beyond any device, and rows outside them
/// would only be walked to be thrown away.
RowRange VisibleRows(HDC dc) {
    RECT box;
    if (GetClipBox(dc, box) == RGN_ERROR) return {};
    // The top can exceed the bottom where the context's y axis points up, hence the min and max.
    // One row is added on each side.
    return {std::min(box.top, box.bottom) - 1, std::max(box.top, box.bottom) + 1};
}

/// Without a span procedure the spans go to the fill hook as rectangles.
bool FillPolygons(const DCRecord& record, std::span<const Points> polygons, bool winding, QorSpanProc spanProc,
                  RowRange rows = {}) {
    const QorFillHook hook = record.fillHook;
    const EdgeRule rule =
        gSettings.gdiFill && !(record.fillFlags & QOR_FILL_WHOLE_OUTLINE) ? EdgeRule::Gdi : EdgeRule::Inclusive;
    // With no polygons nothing is opened. A scan of 0 means the opening failed, and then no end
    // call is made.
    const QorScan scan = polygons.empty() ? 0 : hook ? BeginHookedFill(record, polygons) : BEGINSCAN(record.dc, false);
    if (!scan) return false;

    SpanCoalescer pieces(kMostPendingPieces, [&](const RECT& rect) {
        const QorRect piece = Narrow(rect);
        return hook(scan, QOR_FILL_PIECE, &piece) != 0;
    });
    const auto intoPieces = [&](Span span, int y) { return pieces.Add(span, y); };
    // The outcome is kept and not returned at once, because the scan has to be closed whether or
    // not the walk was completed.
    const QorBool completed = Guarded([&] {
        // A span procedure or hook that returns 0 stops the walk, and the pending pieces are then
        // not flushed.
        return spanProc ? ScanPolygons(polygons, winding, rule, spanProc, scan, rows)
                        : ScanPolygons(polygons, winding, rule, intoPieces, rows) && pieces.Flush();
    });
    if (hook)
        hook(scan, QOR_FILL_END, &completed);
    else
        ENDSCAN(scan, completed);
    return completed;
}

} // namespace

bool PolySet(DCRecord& record, std::span<const Points> polygons) {
    // With a hook, the null span procedure makes FillPolygons send pieces; otherwise SCANLINE
    // feeds the accumulator that BEGINSCAN opened.
    return FillPolygons(record, polygons, GetPolyFillMode(record.dc) == WINDING, record.fillHook ? nullptr : SCANLINE,
                        VisibleRows(record.dc));
}

std::vector<Points> WidenPolygons(const QorPolygon* polygons, int count) {
    std::vector<Points> set;
    for (int i = 0; polygons && i < count; ++i) set.push_back(WidenPoints(polygons[i].points, polygons[i].count));
    return set;
}

RECT PolygonSetBounds(std::span<const Points> polygons) {
    RECT bounds = kVoidRect;
    for (const Points& polygon : polygons) bounds = UnionBounds(bounds, BoundsOf(polygon));
    return bounds;
}

} // namespace gfx

using namespace gfx;

QorBool POLYFILL(QorDC dc, const QorPolygon* polygons, int count, QorBool winding, QorSpanProc spanProc) {
    const auto record = HoldDCRecord(dc);
    return record && spanProc && Guarded([&] {
               const Lent<WidePolygons> wide;
               // The winding comes from the caller here, not from the context's fill mode, and no
               // range of rows is given.
               return FillPolygons(*record, wide->Widened(polygons, count), winding, spanProc);
           });
}

QorBool POLYSET(QorDC dc, const QorPolygon* polygons, int count) {
    const auto record = HoldDCRecord(dc);
    return record && Guarded([&] {
               const Lent<WidePolygons> wide;
               return PolySet(*record, wide->Widened(polygons, count));
           });
}
