// Recording figures into a path, and drawing it as one.
#include "gfxlib/kernel/draw/path.h"

#include "gfxlib/kernel/clip/clip_path.h"
#include "gfxlib/kernel/draw/escapes.h"
#include "gfxlib/kernel/draw/output.h"
#include "gfxlib/kernel/draw/primitive.h"
#include "gfxlib/kernel/draw/wide_line.h"
#include "gfxlib/kernel/gradient/gradient_fill.h"
#include "gfxlib/kernel/scan/poly_fill.h"
#include "gfxlib/kernel/settings.h"
#include "platform/graphics/drawing.h"
#include "platform/graphics/printer.h"
#include "qor/qorlib/primitives.h"

using namespace platform;

namespace gfx {

/// The points are kept even when the device collects the path too: a clip or a gradient may need them.
struct Path {
    // One entry for each BEGINPATH that has not been ended. Several levels may share a list of
    // points.
    struct Level {
        // An index and not a pointer, because subPaths may move its elements when it grows.
        std::size_t subPath = 0;
        bool isFigure = false;
    };

    std::vector<Points> subPaths;
    std::vector<Level> levels;
    HBRUSH brush;
    LOGBRUSH brushLook; ///< For when the client has deleted the brush meanwhile.
    DevicePen pen;
    // Settled once in StartPath. When set, drawing calls made before END_PATH are collected by the
    // device, so it must be sent the same edges that the points here imply.
    bool onDevice = false;

    // Needs at least one level. The reference holds only until another sub-path is added.
    Points& Current() { return subPaths[levels.back().subPath]; }
};

namespace {

constexpr std::size_t kMostPolygonPoints = 0x4000;

// Drops a first point that repeats the last one in the list, so A, B followed by B, C gives A, B,
// C.
void PathAddPoints(Points& list, PointSpan points) {
    if (!list.empty() && !points.empty() && list.back() == points.front()) points = points.subspan(1);
    list.insert(list.end(), points.begin(), points.end());
}

// Later steps call front() on each polygon, so empty lists have to go.
PolygonSet NonEmpty(const std::vector<Points>& subPaths) {
    PolygonSet polygons;
    std::ranges::copy_if(subPaths, std::back_inserter(polygons), [](const Points& list) { return !list.empty(); });
    return polygons;
}

int CountPoints(const std::vector<Points>& polygons) {
    std::size_t count = 0;
    for (const Points& polygon : polygons) count += polygon.size();
    return int(count);
}

// Brush and pen are taken as they are now, with the pen sized by the present mapping, so later
// selections don't change how the path is drawn. The bounds are emptied to gather those of the
// path alone.
std::shared_ptr<Path> StartPath(DCRecord& record) {
    auto path = std::make_shared<Path>();
    path->brush = GetCurrentBrush(record.dc);
    path->brushLook = SelectedBrush(record.dc);
    path->pen = PenDeviceSize(record, SelectedPen(record.dc));
    path->onDevice = record.Has(ImageMode::DevicePaths) && DeviceCanStroke(record, path->pen);
    record.stats.bounds = kVoidRect;
    record.stats.startAngle = record.stats.endAngle = QOR_NO_ANGLE;
    if (path->onDevice) SendClipBox(record);
    return path;
}

void SendEdge(const DCRecord& record, POINT from, POINT to) {
    // The points are pixels already and must not be mapped a second time.
    const ScopedDeviceMapping pixels(record);
    if (from != to) Polyline(record.dc, Points{from, to});
}

/// Runs `action` with the brush that the path began with.
template <class Action> bool WithBrush(const DCRecord& record, const Path& path, Action action) {
    // Declared before the selection so that it is destroyed after it: a brush must be deselected
    // before it can be deleted.
    const OwnedBrush remade(GetObject(path.brush) ? HBRUSH() : CreateBrushIndirect(path.brushLook));
    const ScopedUse brush(record.dc, remade ? remade.Get() : path.brush);
    return action();
}

/// One polygon for all: the edges to and from the very first point cancel each other.
Points Joined(const PolygonSet& polygons) {
    Points joined;
    for (const Points& polygon : polygons) {
        // A, B, C and D, E, F become A, B, C, A, D, E, F, D, A. PathAddPoints drops the repeats,
        // such as the second A that the first polygon would add. The edges A to D and D to A
        // enclose nothing.
        PathAddPoints(joined, polygon);
        PathAddPoints(joined, Points{polygon.front()});
        PathAddPoints(joined, Points{polygons.front().front()});
    }
    return joined;
}

bool Fill(DCRecord& record, const Path& path, const PolygonSet& polygons) {
    if (!record.Has(ImageMode::Render) || (path.brushLook.lbStyle == BS_HOLLOW && !record.HasGradient())) return true;
    // The interior goes out without an outline, because Stroke draws that separately with the
    // path's own pen.
    const ScopedPrimitivePen noPen(record, {});
    if (record.HasGradient()) return GradientFill(record, polygons);
    return WithBrush(record, path, [&] {
        if (record.Has(ImageMode::SoftwareClip)) return ClippedPolyPolygon(record, polygons);
        const bool trusted = record.caps.technology == DT_RASDISPLAY || record.Has(ImageMode::CheckDevice);
        // If one of these conditions fails, PolySet gets the polygons unjoined.
        if (trusted && gLibrary.portingLayerVersion == 0 && std::size_t(CountPoints(polygons)) < kMostPolygonPoints)
            return OutputPolygon(record, Joined(polygons));
        return PolySet(record, polygons);
    });
}

bool Stroke(DCRecord& record, const DevicePen& pen, const PolygonSet& polygons) {
    if (pen.IsNull()) return true;
    // This comes before the test for Render, so a swept pen reaches DrawWideLine in either case.
    // Each line is swept by itself, and the first failure stops the rest.
    if (pen.IsWide() && !PlatformDrawsWidePen(record, pen, Opcode::Polyline)) {
        return std::ranges::all_of(
            polygons, [&](const Points& line) { return DrawWideLine(record, CentreLineOfFlattened(line), pen); });
    }
    // Widened before the test for Render, so that a path that is only measured has its pen counted
    // too.
    record.stats.bounds = pen.Around(record.stats.bounds);
    if (!record.Has(ImageMode::Render)) return true;
    const ScopedPrimitivePen selected(record, pen);
    return std::ranges::all_of(polygons, [&](const Points& line) { return OutputPolyline(record, line); });
}

bool PathRender(DCRecord& record, const Path& path, bool filled) {
    const PolygonSet polygons = NonEmpty(path.subPaths);
    if (polygons.empty()) return true;
    const auto fill = [&] { return !filled || Fill(record, path, polygons); };
    const auto stroke = [&] { return Stroke(record, path.pen, polygons); };
    return DrawsFrontFirst(record) ? stroke() && fill() : fill() && stroke();
}

bool EndDevicePath(DCRecord& record, const Path& path, bool filled) {
    // A gradient can't be left to the device. END_PATH then carries rendering 0, and PathRender
    // draws from the points kept here.
    const bool byDevice = record.Has(ImageMode::Render) && !record.HasGradient();
    // The device paints during END_PATH, so the path's brush and pen must be selected around that
    // call.
    const bool ended = WithBrush(record, path, [&] {
        const ScopedPrimitivePen pen(record, path.pen);
        const int rendering = byDevice ? kPathStroke | (filled ? kPathFill : 0) : 0;
        return SendEscape(record.dc, END_PATH, {rendering, GetPolyFillMode(record.dc)}) > 0;
    });
    ResetClipBox(record);
    // Only for the device's own rendering, since Stroke sees to the bounds on the other route.
    // Void bounds stay void and are not inflated into a real box.
    if (byDevice && !IsVoid(record.stats.bounds)) record.stats.bounds = path.pen.Around(record.stats.bounds);
    return ended && (byDevice || PathRender(record, path, filled));
}

void FinishSubPath(const DCRecord& record, Path& path) {
    Points& points = path.Current();
    if (path.levels.back().isFigure && points.size() > 2 && points.front() != points.back()) {
        // Sent before the point is added, after which back() and front() would be equal and
        // SendEdge would send nothing.
        if (path.onDevice) SendEdge(record, points.back(), points.front());
        points.push_back(points.front());
    } else if (points.size() == 1) {
        points.push_back(points.front());
    }
}

bool EndLevel(DCRecord& record) {
    // This copy keeps the path alive after the record lets go of it below.
    const std::shared_ptr<Path> path = record.path;
    FinishSubPath(record, *path);
    const bool isFigure = path->levels.back().isFigure;
    path->levels.pop_back();
    // An inner level draws nothing: the device is told to end its nested path with rendering 0,
    // and the points wait for the outermost level.
    if (!path->levels.empty())
        return !path->onDevice || SendEscape(record.dc, END_PATH, {0, GetPolyFillMode(record.dc)}) > 0;
    // Cleared before rendering, so that code which looks for an open path meanwhile finds none.
    record.path.reset();
    if (!(path->onDevice ? EndDevicePath(record, *path, isFigure) : PathRender(record, *path, isFigure))) return false;
    if (!isFigure) DrawLineEnds(record);
    return true;
}

/// Makes the innermost level, which began as a figure, carry on the one around it after all.
void MergeIntoParent(Path& path) {
    // The emptied list stays in subPaths, since removing it would shift the indices that levels
    // hold. NonEmpty leaves it out later.
    const Points points = std::exchange(path.Current(), {});
    // Needs a level around this one. Both now share its list, so further points go there.
    path.levels.back() = {path.levels[path.levels.size() - 2].subPath, false};
    PathAddPoints(path.Current(), points);
}

} // namespace

PolygonSet PathToPolygonSet(const DCRecord& record) {
    return record.path ? NonEmpty(record.path->subPaths) : PolygonSet();
}

bool IsDevicePath(const DCRecord& record) {
    return record.path->onDevice;
}

bool PathHasPoints(const DCRecord& record) {
    return record.path && std::ranges::any_of(record.path->subPaths, [](const Points& list) { return !list.empty(); });
}

bool AddToPath(DCRecord& record, const PrimitiveRequest& request) {
    Points& points = record.path->Current();
    const bool closed = IsClosed(request.opcode);
    // Open figures run on from one another, and the device has to be given the joining edge. This
    // must come before the new points are added, while back() is still the old end.
    if (record.path->onDevice && !closed && !points.empty()) SendEdge(record, points.back(), request.outline.front());
    PathAddPoints(points, request.outline);
    if (!record.path->onDevice) return true;
    // These calls fall inside the device's open path. A figure that the device can't take in its
    // own form goes as its outline in pixels.
    if (DeviceRouteAllowed(record, request)) return DrawByDevice(record, request);
    const ScopedDeviceMapping pixels(record);
    if (closed && request.outline.size() >= 2) return Polygon(record.dc, request.outline);
    return OutputPolyline(record, request.outline);
}

} // namespace gfx

using namespace gfx;

int BEGINPATH(QorDC dc, unsigned flags) {
    DCRecord* record = LookupDCRecord(dc);
    if (!record) return 0;
    return Guarded([&] {
        const std::shared_ptr<Path> path = record->path ? record->path : StartPath(*record);
        // A figure or the outermost level gets a new list, and other levels continue the one
        // around them. A plain path, a figure in it and a plain path in that use lists 0, 1 and 1.
        const bool isFigure = flags & QOR_PATH_FIGURE, ownPoints = isFigure || path->levels.empty();
        if (ownPoints) path->subPaths.emplace_back();
        path->levels.push_back({ownPoints ? path->subPaths.size() - 1 : path->levels.back().subPath, isFigure});
        if (path->onDevice) SendEscape(dc, BEGIN_PATH);
        // Assigned last, so an exception while a first level is set up leaves no half-made path on
        // the record.
        record->path = path;
        return int(path->levels.size());
    });
}

int OPENPATH(QorDC dc) {
    return BEGINPATH(dc, QOR_PATH_FIGURE);
}

QorBool ENDPATH(QorDC dc) {
    const std::shared_ptr<DCRecord> record = HoldDCRecord(dc);
    return record && record->path && Guarded([&] { return EndLevel(*record); });
}

QorBool CLOSEPATH(QorDC dc, QorBool closed) {
    const DCRecord* record = LookupDCRecord(dc);
    if (!record || !record->path) return false;
    return Guarded([&] {
        Path& path = *record->path;
        // The outermost level takes whatever `closed` says, however it began. Deeper down only a
        // figure can change, by joining the level around it; a plain level stays plain even when
        // `closed` is true.
        if (path.levels.size() == 1)
            path.levels.back().isFigure = closed;
        else if (path.levels.back().isFigure && !closed)
            MergeIntoParent(path);
        return ENDPATH(dc);
    });
}

int PATHOPEN(QorDC dc) {
    const DCRecord* record = LookupDCRecord(dc);
    return record && record->path ? int(record->path->levels.size()) : 0;
}

int COUNTPATHPOINTS(QorDC dc) {
    // A depth above zero shows that both record and path exist, which the second lookup relies on.
    return PATHOPEN(dc) ? CountPoints(LookupDCRecord(dc)->path->subPaths) : 0;
}

// The array needs room for COUNTPATHPOINTS points. The lists follow one another with no mark
// between them.
QorBool GETPATHPOINTS(QorDC dc, QorPoint* points) {
    if (!points || !PATHOPEN(dc)) return false;
    for (const Points& list : LookupDCRecord(dc)->path->subPaths) {
        NarrowPoints(list, points);
        points += list.size();
    }
    return true;
}
