// Reads figures and records them as metafiles.
#include "figure.h"

#include "platform/base/rect.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/metafile.h"
#include "render/metafile/metafile_bounds.h"
#include "table_file.h"

#include <cmath>
#include <numbers>
#include <sstream>

using namespace platform;

namespace luma::tools {
namespace {

using Kind = FigurePart::Kind;
using Path = std::vector<FigurePoint>;

// Turns lines of text into figures and figures into shape definitions. ReadFigures splits an entry
// into a name and parts, and ReadPart adds each part to the figure, with points in a frame of 100
// by 100 whatever the final size. An entry can build on those before it, so their order in the
// file matters. ApplyFigure then scales the points twice: to the metafile's size for drawing, and
// to shape units for the text area and the outline. It needs a figure with at least one part,
// because the first part is taken as the body.
constexpr double kFrame = 100;
constexpr int kCurveSteps = 14;
constexpr double kArcStepDegrees = 6;
/// Metafile units to a chart unit, so that a small shape is still smooth when it is enlarged.
constexpr int kOversampling = 8;
/// An outline with more corners than this is a curve, whose 3-D faces should show no edges.
constexpr std::size_t kMostCorners = 24;

// Angle 0 lies to the right, and 90 lies toward larger y, which is downward in the picture.
FigurePoint OnEllipse(FigurePoint centre, FigurePoint radii, double degrees) {
    const double angle = degrees * std::numbers::pi / 180;
    return {centre.x + radii.x * std::cos(angle), centre.y + radii.y * std::sin(angle)};
}

std::istream& operator>>(std::istream& words, FigurePoint& point) {
    return words >> point.x >> point.y;
}

void AppendArc(std::istream& words, Path& path) {
    FigurePoint centre, radii;
    double from = 0, to = 0;
    words >> centre >> radii >> from >> to;
    // Rounded up, so that no step exceeds 6 degrees: a quarter circle gives 15 steps and 16
    // points, both ends included. An end angle below the start runs the other way.
    const int steps = int(std::ceil(std::abs(to - from) / kArcStepDegrees));
    for (int step = 0; step <= steps; ++step)
        path.push_back(OnEllipse(centre, radii, from + (to - from) * step / steps));
}

void AppendCurve(std::istream& words, Path& path) {
    // Copied, because push_back may move the path's storage. A curve needs a point before it: on
    // an empty path size() - 1 wraps around and at() throws.
    const FigurePoint start = path.at(path.size() - 1);
    FigurePoint first, second, end;
    words >> first >> second >> end;
    // Starts at 1 because the start point is already in the path. Halfway, at t = 0.5, the four
    // points weigh 1/8, 3/8, 3/8 and 1/8.
    for (int step = 1; step <= kCurveSteps; ++step) {
        const double t = double(step) / kCurveSteps, u = 1 - t;
        const auto blend = [&](double FigurePoint::*axis) {
            return u * u * u * start.*axis + 3 * u * t * (u * first.*axis + t * second.*axis) + t * t * t * end.*axis;
        };
        path.push_back({blend(&FigurePoint::x), blend(&FigurePoint::y)});
    }
}

Path ReadPath(std::istream& words) {
    Path path;
    for (std::string word; words >> word;) {
        if (word == "A")
            AppendArc(words, path);
        else if (word == "C")
            AppendCurve(words, path);
        else
            words >> path.emplace_back(FigurePoint{std::stod(word), 0}).y;
    }
    // A part without points means the whole frame, so a bare "rect" fills it.
    return path.empty() ? Path{{0, 0}, {kFrame, kFrame}} : path;
}

/// Stretched so that it touches all four sides of the frame.
Path ReadStar(std::istream& words) {
    int points = 0;
    double inner = 0;
    words >> points >> inner;
    Path star;
    for (int corner = 0; corner < 2 * points; ++corner) {
        const double radius = corner % 2 ? inner : kFrame;
        // Corners alternate between the outer and the inner radius, starting at the top. Five
        // points make ten corners, 36 degrees apart.
        star.push_back(OnEllipse({}, {radius, radius}, 180.0 * corner / points - 90));
    }
    for (const auto axis : {&FigurePoint::x, &FigurePoint::y}) {
        // The extremes are copies, so moving the points in the loop does not change the scale
        // halfway. For five points y runs from -100 to about 80.9 and is spread over 0 to 100.
        const auto [low, high] = std::ranges::minmax(star, {}, axis);
        for (FigurePoint& point : star) point.*axis = (point.*axis - low.*axis) * kFrame / (high.*axis - low.*axis);
    }
    return star;
}

void TurnQuarter(Figure& figure) {
    const auto turn = [](Path& path) {
        // A clockwise turn: the corner (0, 0) goes to (100, 0). A box's two corners may end up in
        // another order, such as right before left.
        for (FigurePoint& point : path) point = {kFrame - point.y, point.x};
    };
    for (FigurePart& part : figure.parts) turn(part.points);
    turn(figure.textCorners);
}

void ReadPart(const std::string& text, const Figures& known, Figure& figure) {
    static const std::map<std::string, Kind> kKinds{{"rect", Kind::Rectangle}, {"round", Kind::Rounded},
                                                    {"oval", Kind::Oval},      {"poly", Kind::Polygon},
                                                    {"line", Kind::Line},      {"accent", Kind::Accent}};
    std::istringstream words(text);
    std::string verb, argument;
    words >> verb;
    if (verb == "star")
        figure.parts.push_back({Kind::Polygon, ReadStar(words)});
    else if (verb == "text")
        figure.textCorners = ReadPath(words);
    else if (verb == "use" && words >> argument)
        figure = known.at(argument);
    else if (verb == "turn" && words >> argument)
        for (int quarters = std::stoi(argument); quarters > 0; --quarters) TurnQuarter(figure);
    else if (kKinds.contains(verb))
        figure.parts.push_back({kKinds.at(verb), ReadPath(words)});
    else
        throw std::runtime_error("unknown part: " + text);
}

std::vector<POINT> Scaled(const Path& path, SIZE size) {
    std::vector<POINT> points;
    for (const FigurePoint point : path)
        points.push_back({int(std::lround(point.x * size.cx / kFrame)), int(std::lround(point.y * size.cy / kFrame))});
    return points;
}

RECT ScaledBox(const Path& corners, SIZE size) {
    // Needs at least two points, and uses only the first two as opposite corners.
    const auto points = Scaled(corners, size);
    return RectBetween(points.at(0), points.at(1));
}

/// The effects find an outline's outside by its direction.
std::vector<POINT> Clockwise(std::vector<POINT> points) {
    // Rounding can make neighbours equal, and a path may repeat its first point to close itself;
    // neither is a corner. At least two distinct points must remain for the code below.
    points.erase(std::unique(points.begin(), points.end()), points.end());
    if (points.front() == points.back()) points.pop_back();
    std::int64_t area = 0;
    POINT previous = points.back();
    for (const POINT point : points) {
        // Sums twice the signed area, in 64 bits so that large coordinates do not overflow. With y
        // downward, (0, 0), (10, 0), (10, 10), (0, 10) gives +200 and is clockwise.
        area += std::int64_t(previous.x) * point.y - std::int64_t(point.x) * previous.y;
        previous = point;
    }
    if (area < 0) std::ranges::reverse(points);
    return points;
}

void DrawPart(HDC dc, const FigurePart& part, SIZE size) {
    // Worked out for every kind, so even a line or an accent needs two points.
    const RECT box = ScaledBox(part.points, size);
    const int corner = std::min(box.Width(), box.Height()) / 3;
    switch (part.kind) {
    case Kind::Rectangle: Rectangle(dc, box); break;
    case Kind::Rounded: RoundRect(dc, box, {corner, corner}); break;
    case Kind::Oval: Ellipse(dc, box); break;
    case Kind::Polygon: Polygon(dc, Clockwise(Scaled(part.points, size))); break;
    case Kind::Line: Polyline(dc, Scaled(part.points, size)); break;
    case Kind::Accent: break;
    }
}

Bytes Record(const Figure& figure, const ShapeStyle& style, SIZE size) {
    const Owned<HPEN> pen(CreatePen(PS_SOLID, 0, style.border.color));
    const Owned<HBRUSH> fill(CreateSolidBrush(style.fill1)), accent(CreateSolidBrush(style.fill2));
    const HDC dc = CreateMetaFile();
    SetWindowOrg(dc, 0, 0);
    SetWindowExt(dc, size.cx, size.cy);
    SelectObject(dc, pen.Get());
    SelectObject(dc, fill.Get());
    for (const FigurePart& part : figure.parts) {
        // An accent draws nothing itself. It switches the brush for all the parts after it.
        if (part.kind == Kind::Accent) SelectObject(dc, accent.Get());
        DrawPart(dc, part, size);
    }
    Bytes metafile = CloseMetaFileToBytes(dc);
    AddPlaceableHeader(metafile, {size.cx, size.cy});
    return metafile;
}

OutlineKind OutlineOf(const Figure& figure) {
    const FigurePart& body = figure.parts.front();
    // The body must span the whole shape; a smaller rectangle or oval counts as a general outline.
    if (ScaledBox(body.points, {kShapeUnits, kShapeUnits}) != kWholeShape) return OutlineKind::General;
    if (body.kind == Kind::Rectangle) return OutlineKind::Rectangle;
    return body.kind == Kind::Oval ? OutlineKind::Ellipse : OutlineKind::General;
}

/// Whether the effects can take the outline from the picture's points, or must trace it.
bool IsOnePolygon(const Figure& figure) {
    const FigurePart& body = figure.parts.front();
    // A star of 12 points has 24 corners and still passes, while one of 13 has 26 and is traced.
    return figure.parts.size() == 1 &&
           (body.kind == Kind::Rectangle || (body.kind == Kind::Polygon && body.points.size() <= kMostCorners));
}

} // namespace

Figures ReadFigures(const std::string& path) {
    Figures figures;
    for (const std::string& entry : ReadEntries(path)) {
        std::istringstream line(entry);
        std::string name;
        line >> name;
        Figure figure;
        for (std::string part; std::getline(line, part, ';');) ReadPart(part, figures, figure);
        // Stored only once its parts are read, so an entry cannot use itself, and a later entry of
        // the same name replaces the earlier one.
        figures[name] = figure;
    }
    return figures;
}

void ApplyFigure(const Figure& figure, ShapeDef& def) {
    // The style and size must already be set in the definition. A side of 100 chart units is
    // recorded as 800 metafile units.
    def.metafile = Record(figure, def.style, {def.size.cx * kOversampling, def.size.cy * kOversampling});
    def.textArea = ScaledBox(figure.textCorners, {kShapeUnits, kShapeUnits});
    def.outlineKind = OutlineOf(figure);
    def.flags.Set(ShapeFlag::ExtrudeBitmap, !IsOnePolygon(figure));
    AddDefaultConnectPoints(def);
    ComputeShapeDefEdgePoints(def);
}

} // namespace luma::tools
