// Finds the visible pixels of a figure's fill, hatching and outline, and hands each to the device in its own way.
#include "gfxlib/kernel/clip/clip_instance.h"
#include "gfxlib/kernel/clip/clip_path.h"
#include "gfxlib/kernel/draw/escapes.h"
#include "gfxlib/kernel/scan/poly_fill.h"
#include "gfxlib/kernel/scan/scan_accumulator.h"
#include "platform/base/bytes.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/printer.h"

#include <cmath>
#include <numbers>

using namespace platform;

namespace gfx {
namespace {

/// Given a figure's bounds, a device answers along which axis it would like it scanned; no data ends the figure.
constexpr int kScanEscape = 4113;
constexpr int kHatchMillimetres = 2;
constexpr std::size_t kMostPendingBlits = 16;

/// The two ends of each edge.
Points EdgesOf(PointSpan points, bool closed) {
    Points ends;
    for (std::size_t i = 1; i < points.size() + closed; ++i)
        ends.insert(ends.end(), {points[i - 1], points[i % points.size()]});
    return ends;
}

/// Lines across the bounds; every other one runs backward, to save a plotter's pen the way home.
Points HatchLines(const RECT& bounds, int hatch, const DeviceCaps& caps) {
    Points ends;
    const auto addLines = [&](int low, int high, double pixelsPerMillimetre, auto line) {
        const int spacing = std::max(int(pixelsPerMillimetre * kHatchMillimetres), 1);
        for (int at = low + (high - low) % spacing / 2; at <= high; at += spacing) {
            const RECT segment = line(at);
            ends.insert(ends.end(), {segment.TopLeft(), segment.BottomRight()});
            if (ends.size() % 4 == 0) std::swap(ends.back(), ends.end()[-2]);
        }
    };
    const double across = double(caps.horzRes) / std::max(caps.horzSize, 1),
                 down = double(caps.vertRes) / std::max(caps.vertSize, 1);
    const int left = bounds.left, top = bounds.top, right = bounds.right, bottom = bounds.bottom,
              height = bounds.Height();
    if (hatch == HS_HORIZONTAL || hatch == HS_CROSS)
        addLines(top, bottom, down, [&](int y) { return RECT{left, y, right, y}; });
    if (hatch == HS_VERTICAL || hatch == HS_CROSS)
        addLines(left, right, across, [&](int x) { return RECT{x, top, x, bottom}; });
    if (hatch == HS_BDIAGONAL || hatch == HS_DIAGCROSS)
        addLines(left - height, right, across * std::numbers::sqrt2, [&](int x) {
            return RECT{x, bottom, x + height, top};
        });
    if (hatch == HS_FDIAGONAL || hatch == HS_DIAGCROSS)
        addLines(left - height, right, across * std::numbers::sqrt2, [&](int x) {
            return RECT{x, top, x + height, bottom};
        });
    return ends;
}

/// Whether the lines of a hatch all run down, or all across; nothing for a hatch of lines that run more ways.
std::optional<bool> HatchRunsByColumns(int hatch) {
    if (hatch == HS_HORIZONTAL || hatch == HS_VERTICAL) return hatch == HS_VERTICAL;
    return std::nullopt;
}

class ClippedOutput {
public:
    ClippedOutput(const DCRecord& record, ClipInstance& clip)
        : m_dc(record.dc), m_clip(clip), m_raster(clip.GetClipEngineFlags().Has(ClipFlag::Raster)) {}

    bool Ok() const { return m_ok; }
    bool DrewSomething() const { return m_drew; }

    /// With the context's brush, or a solid colour. The fill is scanned along its longer side, or along the lines of
    /// the hatch that it lies under when they all run one way (`byColumns`).
    void Fill(const Coverage& figure, const RECT& bounds, std::optional<COLORREF> color,
              std::optional<bool> byColumns = std::nullopt) {
        Coverage visible = m_clip.VisiblePart(figure);
        if (visible.Empty()) return;
        m_drew = true;
        bool columns = byColumns.value_or(bounds.Width() < bounds.Height());
        bool asksDevice = QueryEscapeSupport(m_dc, kScanEscape);
        if (asksDevice) {
            const std::optional<bool> deviceColumns = DeviceScanAxis(bounds);
            // A device whose axis is not taken is let go before anything is drawn, and the fill goes as elsewhere.
            if (!deviceColumns) SendEscape(m_dc, kScanEscape);
            asksDevice = deviceColumns.has_value();
            columns = deviceColumns.value_or(columns);
        }
        if (columns) visible = visible.Transposed();
        if (color && !m_raster && !asksDevice) {
            const ScopedSelect pen(m_dc, CreatePen(PS_SOLID, 0, *color));
            DrawRuns(visible, columns);
        } else {
            std::optional<ScopedSelect<HBRUSH>> brush;
            if (color) brush.emplace(m_dc, CreateSolidBrush(*color));
            Accumulate(visible, columns);
        }
        if (asksDevice) SendEscape(m_dc, kScanEscape);
    }

    /// With the context's pen, as far as `within` allows.
    void Stroke(PointSpan ends, bool solid, const std::function<bool(POINT)>& within) {
        if (m_raster && solid && !m_clip.GetClipEngineFlags().Has(ClipFlag::Vectors))
            DrawRuns(m_clip.VisiblePart(Coverage::OfSegments(ends).Filtered(within)), false);
        else
            for (; ends.size() >= 2; ends = ends.subspan(2)) DrawVisiblePieces(ends[0], ends[1], within);
    }

private:
    /// Whether the device scans the figure by columns; nothing when its axis is not taken: it is taken while the
    /// figure's longer side is less than three times its shorter one, or when it runs along the longer side.
    std::optional<bool> DeviceScanAxis(const RECT& bounds) const {
        Bytes answer(3 * sizeof(WORD));
        SendEscape(m_dc, kScanEscape, {bounds.left, bounds.top, bounds.right, bounds.bottom}, answer);
        const auto [shorter, longer] = std::minmax({bounds.Width(), bounds.Height()});
        const bool columns = ByteReader(answer).U16() != 0;
        if (longer < 3 * shorter || columns == (bounds.Width() < bounds.Height())) return columns;
        return std::nullopt;
    }

    void Accumulate(const Coverage& pixels, bool columns) {
        ScanAccumulator accumulator(m_dc, columns);
        for (const auto& [y, row] : pixels.Rows())
            for (const Span span : row) m_ok = m_ok && accumulator.Add(span, y);
        m_ok = m_ok && accumulator.Dump();
    }

    /// Back and forth.
    void DrawRuns(const Coverage& pixels, bool columns) {
        for (const auto& [y, row] : pixels.Rows())
            for (std::size_t i = 0; i < row.size(); ++i) {
                const Span span = y % 2 ? row[row.size() - 1 - i] : row[i];
                const POINT from{y % 2 ? span.right : span.left, y}, to{y % 2 ? span.left : span.right, y};
                if (columns)
                    DrawLine({from.y, from.x}, {to.y, to.x});
                else
                    DrawLine(from, to);
            }
    }

    void DrawVisiblePieces(POINT from, POINT to, const std::function<bool(POINT)>& within) {
        const POINT span = to - from;
        const int steps = std::max({std::abs(span.x), std::abs(span.y), 1});
        const auto at = [&](int step) {
            return from + POINT{MulDiv(span.x, step, steps), MulDiv(span.y, step, steps)};
        };
        const auto shows = [&](int step) { return step <= steps && m_clip.IsVisible(at(step)) && within(at(step)); };
        for (int step = 0; step <= steps; ++step) {
            const int first = step;
            while (shows(step)) ++step;
            if (step > first) DrawLine(at(first), at(step - 1));
        }
    }

    /// Both ends are drawn, so on a raster device the line is made one pixel longer.
    void DrawLine(POINT from, POINT to) {
        const POINT span = to - from;
        const int steps = std::max(std::abs(span.x), std::abs(span.y));
        if (m_raster) to += steps == 0 ? POINT{1, 0} : POINT{MulDiv(span.x, 1, steps), MulDiv(span.y, 1, steps)};
        m_ok = m_ok && Polyline(m_dc, std::array{from, to});
        m_drew = true;
    }

    HDC m_dc;
    ClipInstance& m_clip;
    bool m_raster;
    bool m_ok = true;
    bool m_drew = false;
};

LOGPEN CurrentPen(HDC dc) {
    return GetObject(ScopedUse(dc, GetStockObject(NULL_PEN)).Previous()).value_or(LOGPEN{PS_NULL});
}

LOGBRUSH CurrentBrush(HDC dc) {
    return GetObject(ScopedUse(dc, GetStockObject(NULL_BRUSH)).Previous()).value_or(LOGBRUSH{BS_NULL});
}

/// Deals with a figure that needs no clipping, where the flags ask for that; nothing when it must be clipped.
std::optional<bool> HandleUnclipped(ClipInstance& clip, const Coverage& figure,
                                    const std::function<bool()>& drawPlainly) {
    const Flags<ClipFlag> flags = clip.GetClipEngineFlags();
    if (!drawPlainly || !flags.Has({ClipFlag::ReportUnclipped, ClipFlag::DrawUnclipped}) ||
        clip.VisiblePart(figure).Rows() != figure.Rows())
        return std::nullopt;
    if (!flags.Has(ClipFlag::ReportUnclipped)) return drawPlainly();
    clip.NoteUnclipped();
    return true;
}

bool ClippedFill(DCRecord& record, std::span<const Points> polygons, const std::function<bool()>& drawPlainly) {
    ClipInstance* clip = ClipInstanceOf(record);
    if (!clip) return false;
    const HDC dc = record.dc;
    const LOGPEN pen = CurrentPen(dc);
    const LOGBRUSH brush = CurrentBrush(dc);
    const bool opaque = GetBkMode(dc) == OPAQUE, outlined = pen.lopnStyle != PS_NULL;
    const bool drawsHatch = brush.lbStyle == BS_HATCHED &&
                            (!clip->GetClipEngineFlags().Has(ClipFlag::Raster) || (clip->KeepsEverything() && !opaque));
    const bool filled = drawsHatch ? opaque : brush.lbStyle != BS_NULL;

    const Coverage area = Coverage::OfPolygons(polygons, GetPolyFillMode(dc) != ALTERNATE);
    if (const auto handled = HandleUnclipped(*clip, area, drawPlainly)) return *handled;
    const RECT bounds = PolygonSetBounds(polygons);
    const Points edges = outlined ? EdgesOf(polygons.front(), true) : Points();
    const Points hatching = drawsHatch ? HatchLines(bounds, brush.lbHatch, record.caps) : Points();
    Coverage lines = Coverage::OfSegments(edges);
    const Coverage interior = area.Combined(lines, SetOperation::Diff);

    ClippedOutput output(record, *clip);
    if (filled && drawsHatch) output.Fill(interior, bounds, GetBkColor(dc), HatchRunsByColumns(brush.lbHatch));
    if (filled && !drawsHatch)
        output.Fill(interior, bounds, brush.lbStyle == BS_SOLID ? std::optional(brush.lbColor) : std::nullopt);
    const bool keep = output.DrewSomething() && clip->KeepsFilled();
    if (drawsHatch) {
        const ScopedSelect hatchPen(dc, CreatePen(PS_SOLID, 0, brush.lbColor));
        output.Stroke(hatching, true, [&](POINT pixel) { return interior.Contains(pixel); });
        lines.Add(Coverage::OfSegments(hatching).Combined(area, SetOperation::And));
    }
    output.Stroke(edges, pen.lopnStyle == PS_SOLID, [](POINT) { return true; });
    if (keep || (output.DrewSomething() && clip->KeepsEverything())) clip->Keep(filled ? area : lines);
    return output.Ok();
}

Points CornersOf(const RECT& box) {
    return {box.TopLeft(), {box.right, box.top}, box.BottomRight(), {box.left, box.bottom}};
}

} // namespace

bool ClippedPolygon(DCRecord& record, PointSpan points) {
    if (points.size() <= 2) return ClippedPolyline(record, points);
    const Points polygon(points.begin(), points.end() - (points.front() == points.back()));
    return ClippedFill(record, {&polygon, 1}, [&] { return Polygon(record.dc, points); });
}

bool ClippedRectangle(DCRecord& record, const RECT& box) {
    const Points corners = CornersOf(box);
    return ClippedFill(record, {&corners, 1}, [&] {
        // Without a pen, Rectangle leaves out its far edges.
        const int beyond = CurrentPen(record.dc).lopnStyle == PS_NULL ? 2 : 1;
        return Rectangle(record.dc, box.left, box.top, box.right + beyond, box.bottom + beyond);
    });
}

bool ClippedPolyPolygon(DCRecord& record, std::span<const Points> polygons) {
    const ScopedUse pen(record.dc, GetStockObject(NULL_PEN));
    return polygons.empty() || ClippedFill(record, polygons, nullptr);
}

bool ClippedPolyline(DCRecord& record, PointSpan points) {
    ClipInstance* clip = ClipInstanceOf(record);
    const LOGPEN pen = CurrentPen(record.dc);
    if (!clip || points.size() < 2 || pen.lopnStyle == PS_NULL) return clip != nullptr;
    const Points edges = EdgesOf(points, false);
    const Coverage line = Coverage::OfSegments(edges);
    if (const auto handled = HandleUnclipped(*clip, line, [&] { return Polyline(record.dc, points); })) return *handled;

    ClippedOutput output(record, *clip);
    output.Stroke(edges, pen.lopnStyle == PS_SOLID,
                  [&](POINT pixel) { return pixel != points.back() || pixel == points.front(); });
    if (output.DrewSomething() && clip->KeepsEverything()) clip->Keep(line);
    return output.Ok();
}

bool ClippedBitBlt(DCRecord& record, const RECT& target, HDC source, const RECT& from, DWORD rop) {
    ClipInstance* clip = ClipInstanceOf(record);
    if (!clip || IsRectEmpty(target)) return clip != nullptr;
    const SIZE whole = target.Size(), part = from.Size();
    const auto copy = [&](const RECT& piece) {
        const POINT offset = piece.TopLeft() - target.TopLeft(), size{piece.Width() + 1, piece.Height() + 1};
        const POINT origin =
            from.TopLeft() + POINT{MulDiv(offset.x, part.cx, whole.cx), MulDiv(offset.y, part.cy, whole.cy)};
        if (part == whole)
            return BitBlt(record.dc, piece.left, piece.top, size.x, size.y, source, origin.x, origin.y, rop);
        return StretchBlt(record.dc, piece.left, piece.top, size.x, size.y, source, origin.x, origin.y,
                          MulDiv(size.x, part.cx, whole.cx), MulDiv(size.y, part.cy, whole.cy), rop);
    };
    const RECT box{target.left, target.top, target.right - 1, target.bottom - 1};
    const Points corners = CornersOf(box);
    const Coverage area = Coverage::OfPolygons({&corners, 1}, false), visible = clip->VisiblePart(area);
    if (const auto handled = HandleUnclipped(*clip, area, [&] { return copy(box); })) return *handled;

    SpanCoalescer pieces(kMostPendingBlits, copy);
    for (const auto& [y, row] : visible.Rows())
        for (const Span span : row)
            if (!pieces.Add(span, y)) return false;
    if (!visible.Empty() && clip->KeepsFilled()) clip->Keep(area);
    return pieces.Flush();
}

} // namespace gfx
