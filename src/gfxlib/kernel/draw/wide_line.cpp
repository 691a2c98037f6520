// Sweeping an elliptical pen along a line: caps, joins and dashes.
//
// The offsets are worked out where the tip is the unit circle, so that one set of rules serves every pen. An outline is
// its left side forwards and its right side backwards, filled by the winding rule.
#include "gfxlib/kernel/draw/wide_line.h"

#include "gfxlib/kernel/clip/clip_instance.h"
#include "gfxlib/kernel/clip/clip_path.h"
#include "gfxlib/kernel/draw/output.h"
#include "gfxlib/kernel/scan/poly_fill.h"

#include <limits>
#include <numeric>

using namespace platform;

namespace gfx {
namespace {

using Vertices = std::span<const CentreLine::Vertex>;

constexpr int kRoundStep = 150;
constexpr int kDefaultMitreLimit = 110, kLeastMitreLimit = 100, kMostMitreLimit = 600, kLeastMitredTurn = 100;
/// A piece is filled when it has this many points, so that a long outline can be cancelled.
constexpr std::size_t kPieceSize = 510;
/// In pixels. A wedge narrower than twice this could turn inside out when it is rounded, and leave a crack.
constexpr double kLeastWedge = 0.75;
/// How far a piece reaches into the one before, in pixels, and the share of the width at each side where it does not.
constexpr double kOverlap = 2, kOverlapInset = 0.15;

/// The left of a direction of travel, where y grows downward.
Vector LeftOf(Vector direction) {
    return {direction.y, -direction.x};
}

class PenRecord {
public:
    PenRecord(DCRecord& record, SIZE size) : m_record(record) {
        const POINT half{(size.cx + 1) / 2, (size.cy + 1) / 2};
        const int limit = record.wideMitreLimit != 0 ? record.wideMitreLimit : kDefaultMitreLimit;
        const int angle = half.x != half.y ? record.rotation.angle + record.wideLineAngle : 0;
        m_halfSize = std::max(half.x, half.y);
        m_mitreAngle = kHalfTurn - std::clamp(limit, kLeastMitreLimit, kMostMitreLimit);
        m_fromUnit = Transform{POINT{half.x, 0}, POINT{0, half.y}}.Then(RotationTransform(angle));
        m_toUnit = m_fromUnit.Inverse();
    }

    /// The larger of the two.
    int HalfSize() const { return m_halfSize; }

    bool SweepOpen(Vertices line, int startCap, int endCap) {
        const Vector first = line.front().at, last = line.back().at;
        const bool isDot = line.size() == 1;
        const Vector setOut = Heading(isDot ? Vector(1, 0) : line[1].at - first);
        Cap(first, -setOut, startCap);
        for (std::size_t i = 1; i + 1 < line.size(); ++i) {
            Join(line[i - 1].at, line[i], line[i + 1].at);
            if (!FillIfFull()) return false;
        }
        if (isDot)
            Cap(endCap == QOR_CAP_FLAT ? last + Vector(1, 0) : last, setOut, endCap);
        else
            Cap(last, Heading(last - line[line.size() - 2].at), endCap);
        return Fill();
    }

    /// The line has at least three vertices, and its last is its first again.
    bool SweepClosed(Vertices line) {
        const std::size_t last = line.size() - 1;
        Join(line[last - 1].at, line[0], line[1].at);
        StartPiece(m_left.back(), m_right.back());
        for (std::size_t i = 1; i <= last; ++i) {
            Join(line[i - 1].at, line[i % last], line[i % last + 1].at);
            if (!FillIfFull()) return false;
        }
        return Fill();
    }

private:
    Vector Heading(Vector step) const { return m_toUnit(step).Unit(); }

    void Add(Points& side, Vector centre, Vector offset) {
        const POINT point = (centre + m_fromUnit(offset)).Rounded();
        m_record.stats.bounds = ExtendBounds(m_record.stats.bounds, point);
        if (side.empty() || side.back() != point) side.push_back(point);
    }

    void AddArc(Points& side, Vector centre, Vector from, double turn) {
        const int steps = std::max(int(std::ceil(std::abs(turn) / Radians(kRoundStep) - 1e-9)), 1);
        for (int step = 0; step <= steps; ++step) Add(side, centre, from.Turned(turn * step / steps));
    }

    /// Goes round an end. At the start that leads onto the left side, at the end off it.
    void Cap(Vector at, Vector outward, int cap) {
        const Vector across = LeftOf(outward), beyond = cap == QOR_CAP_SQUARE ? outward : Vector();
        if (cap == QOR_CAP_ROUND) return AddArc(m_left, at, across, std::numbers::pi);
        Add(m_left, at, beyond + across);
        Add(m_left, at, beyond - across);
    }

    bool TakesMitre(Vector in, Vector out) const {
        const long turn = std::lround(std::abs(TurnBetween(in, out)) / Radians(1));
        return JoinOf(m_record) == QOR_JOIN_MITRE && turn >= kLeastMitredTurn && turn <= m_mitreAngle;
    }

    void Join(Vector before, const CentreLine::Vertex& vertex, Vector after) {
        const Vector at = vertex.at, in = m_toUnit(at - before), out = m_toUnit(after - at);
        const double turn = TurnBetween(in, out), side = turn > 0 ? 1 : -1;
        Points& outer = turn > 0 ? m_left : m_right;
        Points& inner = turn > 0 ? m_right : m_left;
        const Vector from = LeftOf(in.Unit()) * side, to = LeftOf(out.Unit()) * side;
        const auto corner = [&] { return (from + to) * (1 / (1 + Dot(from, to))); };

        // The inner edges meet in a corner only if the segments are long enough; otherwise they pivot on the vertex.
        const double room = std::max(std::min(in.Length(), out.Length()) / 2, kLeastWedge / m_halfSize);
        if (std::tan(std::abs(turn) / 2) <= room)
            Add(inner, at, -corner());
        else
            for (const Vector offset : {-from, Vector(), -to}) Add(inner, at, offset);

        if (vertex.smooth ? std::abs(turn) <= Radians(kRoundStep) : TakesMitre(at - before, after - at))
            Add(outer, at, corner());
        else if (vertex.smooth || JoinOf(m_record) == QOR_JOIN_ROUND)
            AddArc(outer, at, from, turn);
        else
            for (const Vector offset : {from, to}) Add(outer, at, offset);
    }

    /// Carries on from a cut across the line. The piece reaches back over the middle of the cut, so that no seam shows
    /// when the two sides of it are rounded differently.
    void StartPiece(Vector left, Vector right) {
        const Vector across = right - left, inset = across * kOverlapInset;
        const Vector back = LeftOf(-across) * std::min(kOverlap / std::max(across.Length(), 1.0), kOverlapInset);
        m_left = {(right - inset + back).Rounded(), (left + inset + back).Rounded(), left.Rounded()};
        m_right = {right.Rounded()};
    }

    bool FillIfFull() {
        if (m_left.size() + m_right.size() < kPieceSize) return true;
        const POINT left = m_left.back(), right = m_right.back();
        const bool filled = Fill();
        StartPiece(left, right);
        return filled;
    }

    bool Fill() {
        Points piece = std::exchange(m_left, {});
        piece.insert(piece.end(), m_right.rbegin(), m_right.rend());
        m_right.clear();
        if (!m_record.Has(ImageMode::Render)) return true;
        const auto fill = m_record.Has(ImageMode::SoftwareClip) ? ClippedPolyPolygon : PolySet;
        return fill(m_record, std::span(&piece, 1)) && CALLABORTPROC(m_record.dc);
    }

    DCRecord& m_record;
    int m_halfSize;
    int m_mitreAngle;
    Transform m_fromUnit;
    Transform m_toUnit;
    Points m_left;
    Points m_right;
};

/// The lengths of a style's dashes and gaps in turn, in pixels.
std::vector<int> DashRuns(int style, int cap, int half) {
    std::vector<int> runs{style == PS_DOT ? 1 : 4, 1};
    const int dots = style == PS_DASHDOT ? 1 : style == PS_DASHDOTDOT ? 2 : 0;
    runs.insert(runs.end(), 2 * dots, 1);
    for (std::size_t i = 0; i < runs.size(); i += 2) {
        int &dash = runs[i], &gap = runs[i + 1];
        dash = cap == QOR_CAP_ROUND ? (dash - 1) * half : (cap == QOR_CAP_SQUARE ? dash + 1 : dash) * 2 * half;
        gap *= (cap == QOR_CAP_ROUND ? 4 : 2) * half;
    }
    return runs;
}

/// The part of the plane in which a dash makes any difference, in the line's pixels. A dash that lies wholly outside
/// it is neither seen, nor kept by a clip path, nor shown to a fill hook, so it may be left out; only its bounds
/// count.
class Sight {
public:
    static Sight Of(const DCRecord& record) {
        if (!record.Has(ImageMode::Render)) return Sight(Kind::Nowhere);
        if (record.fillHook || record.caps.technology == DT_METAFILE) return Sight(Kind::Everywhere);
        if (record.Has(ImageMode::SoftwareClip)) {
            const ClipInstance* clip = ClipInstanceOf(record);
            if (!clip || clip->KeepsFilled() || clip->KeepsEverything() ||
                clip->GetClipEngineFlags().Has(ClipFlag::ReportUnclipped))
                return Sight(Kind::Everywhere);
        }
        RECT box;
        const int kind = GetClipBox(record.dc, box);
        if (kind == RGN_ERROR) return Sight(Kind::Everywhere);
        if (kind == NULLREGION) return Sight(Kind::Nowhere);
        Sight sight(Kind::Within);
        sight.m_low = {double(std::min(box.left, box.right)), double(std::min(box.top, box.bottom))};
        sight.m_high = {double(std::max(box.left, box.right)), double(std::max(box.top, box.bottom))};
        return sight;
    }

    /// Within `reach` of what is seen, as distances along the segment from `from` in direction `heading`: an empty
    /// stretch when none of it is.
    std::pair<double, double> Along(Vector from, Vector heading, double reach) const {
        constexpr double kAll = std::numeric_limits<double>::infinity();
        if (m_kind != Kind::Within) return m_kind == Kind::Everywhere ? std::pair(-kAll, kAll) : std::pair(kAll, -kAll);
        double enter = -kAll, leave = kAll;
        const auto clip = [&](double start, double step, double low, double high) {
            if (step == 0) {
                if (start < low - reach || start > high + reach) std::tie(enter, leave) = std::pair(kAll, -kAll);
                return;
            }
            const auto [first, second] = std::minmax({(low - reach - start) / step, (high + reach - start) / step});
            enter = std::max(enter, first);
            leave = std::min(leave, second);
        };
        clip(from.x, heading.x, m_low.x, m_high.x);
        clip(from.y, heading.y, m_low.y, m_high.y);
        return {enter, leave};
    }

private:
    enum class Kind { Everywhere, Nowhere, Within };

    explicit Sight(Kind kind) : m_kind(kind) {}

    Kind m_kind;
    Vector m_low;
    Vector m_high;
};

/// How many whole periods of the pattern from `done` along a segment of `length` may be left out: those that lie
/// wholly outside `seen`, but never the period before them nor the one after, which are swept in full. Between those
/// two the dashes of each kind only move along the segment, so the two hold the bounds of all that are left out.
std::size_t UnseenPeriods(double done, double length, double period, std::pair<double, double> seen) {
    const auto [enter, leave] = seen;
    const double last = length - period;
    double end = done;
    if (enter > leave || done >= leave)
        end = last;
    else if (done + period <= enter)
        end = std::min(enter, last);
    return done < period || end <= done ? 0 : std::size_t((end - done) / period);
}

bool SweepDashes(PenRecord& pen, const CentreLine& line, const Sight& sight, int style, int cap) {
    const std::vector<int> runs = DashRuns(style, cap, pen.HalfSize());
    const double period = std::accumulate(runs.begin(), runs.end(), 0.0);
    // Beyond the tip's reach by more than rounding and the overlap of a piece; caps and the tip lie within the square.
    const double reach = 2 * pen.HalfSize() + 4;
    const int innerCap = cap == QOR_CAP_ROUND ? cap : QOR_CAP_FLAT, outerCap = line.closed ? innerCap : cap;
    std::size_t run = 0;
    double left = runs[0];
    Vector at = line.vertices.front().at, heading{1, 0};
    CentreLine dash{{{at}}};
    for (const CentreLine::Vertex& next : Vertices(line.vertices).subspan(1)) {
        const double length = (next.at - at).Length();
        double ahead = length;
        heading = (next.at - at).Unit();
        const auto seen = sight.Along(at, heading, reach);
        while (left < ahead) {
            ahead -= left;
            at = at + heading * left;
            dash.Add(at);
            if (run % 2 == 0 && !pen.SweepOpen(dash.vertices, run == 0 ? outerCap : innerCap, innerCap)) return false;
            if (++run % runs.size() == 0) {
                const double unseen = period * double(UnseenPeriods(length - ahead, length, period, seen));
                ahead -= unseen;
                at = at + heading * unseen;
            }
            dash.vertices = {{at}};
            left = runs[run % runs.size()];
        }
        left -= ahead;
        at = next.at;
        dash.Add(at, next.smooth);
    }
    if (run % 2 == 0) return pen.SweepOpen(dash.vertices, run == 0 ? outerCap : innerCap, outerCap);
    const CentreLine::Vertex capAlone[] = {{at}, {at + heading * pen.HalfSize()}};
    return outerCap != QOR_CAP_SQUARE || pen.SweepOpen(capAlone, QOR_CAP_FLAT, QOR_CAP_FLAT);
}

CentreLine WithClosingEdge(CentreLine line) {
    if (line.closed) line.Add(line.vertices.front().at);
    line.closed = line.closed && line.vertices.size() > 1;
    return line;
}

} // namespace

bool DrawWideLine(DCRecord& record, const CentreLine& centreLine, const DevicePen& pen) {
    if (centreLine.vertices.empty()) return false;
    const HDC dc = record.dc;
    const CentreLine line = WithClosingEdge(centreLine);
    const int cap = CapOf(record);
    const bool fillsGaps = GetBkMode(dc) == OPAQUE;
    const ScopedPrimitivePen noPen(record, {});
    const ScopedMode winding(dc, SetPolyFillMode, WINDING);
    const ScopedMode opaque(dc, SetBkMode, OPAQUE);
    PenRecord tip(record, pen.size);

    const auto solid = [&](COLORREF color) {
        const ScopedSelect brush(dc, CreateSolidBrush(color));
        return line.closed ? tip.SweepClosed(line.vertices) : tip.SweepOpen(line.vertices, cap, cap);
    };
    const auto dashes = [&] {
        const ScopedSelect brush(dc, CreateSolidBrush(pen.color));
        return SweepDashes(tip, line, Sight::Of(record), pen.style, cap);
    };
    if (!pen.IsStyled()) return solid(pen.color);
    if (!fillsGaps) return dashes();
    return DrawsFrontFirst(record) ? dashes() && solid(GetBkColor(dc)) : solid(GetBkColor(dc)) && dashes();
}

} // namespace gfx
