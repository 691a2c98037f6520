// Geometry of target rings, placeholder rings and the pyramid.
#include "layout/template/ring_geometry.h"

#include <algorithm>
#include <cmath>

#include "layout/template/template.h"
#include "platform/base/rect.h"

using namespace platform;

namespace luma {
namespace {

constexpr int kPlaceholderRadius = 160;
constexpr int kTenthsPerTurn = 3600;
// Only the ratio of the sine to the cosine is used, so a large radius just makes that ratio finer.
constexpr int kUnitRadius = 10000;

/// The length of a vector, rounded down.
int Distance(POINT vector) {
    // The factors become doubles before they are multiplied, so large coordinates cannot overflow
    // an int.
    return int(std::sqrt(double(vector.x) * vector.x + double(vector.y) * vector.y));
}

/// `direction` scaled to `length`.
POINT WithLength(POINT direction, int length) {
    const int present = Distance(direction);
    // A zero vector has no direction; returning it unchanged also avoids a division by zero.
    if (present == 0) return {};
    return {Clamp16(MulDiv(length, direction.x, present)), Clamp16(MulDiv(length, direction.y, present))};
}

POINT Centre(const Template& tmpl) {
    return {tmpl.X(0), tmpl.Y(0)};
}

/// The larger root, in whole units.
int SolveQuadratic(double a, double b, double c) {
    // With a = 1, b = -6, c = 8 the middle is 3 and the square 1, so the result is 4. A negative
    // square means no real root, and the middle alone is returned.
    const double middle = -b / (2 * a);
    const double square = middle * middle - c / a;
    const double root = middle + (square >= 0 ? std::floor(std::sqrt(square)) : 0);
    return int(std::clamp<double>(root, INT16_MIN, INT16_MAX));
}

/// Where the perpendicular bisector of a chord meets the quarter ellipse with semi-axes `a` and `b`.
POINT PointOverChord(POINT from, POINT to, double a, double b) {
    constexpr int kShortChord = 5;
    constexpr double kSteep = 1e7;
    constexpr double kFlat = 1e-5;
    const double midX = (from.x + to.x) / 2.0;
    const double midY = (from.y + to.y) / 2.0;
    // A chord this short in x or y gives no dependable slope, so its midpoint stands in for the
    // point on the curve.
    if (std::abs(from.x - to.x) < kShortChord || std::abs(from.y - to.y) < kShortChord) return {int(midX), int(midY)};

    // The chord's slope is turned by 90 degrees. `from` is the end nearer the x axis, so on a
    // quarter with positive axes the result is positive.
    double slope = to.y > from.y ? double(from.x - to.x) / (to.y - from.y) : kSteep;
    if (slope < 0) slope = kFlat;
    const double offset = midY - slope * midX;
    const double lead = b * b + a * a * slope * slope;
    // The line y = slope * x + offset is put into the ellipse's equation, once solved for x and
    // once for y; both share the leading factor. The larger root lies in the positive quadrant.
    // For a = b = 1000 and the chord (1000, 0) to (0, 1000), slope is 1 and offset 0, which gives
    // (707, 707).
    return {SolveQuadratic(lead, 2 * a * a * slope * offset, a * a * (offset * offset - b * b)),
            SolveQuadratic(lead, -2 * b * b * offset, b * b * (offset * offset - a * a * slope * slope))};
}

/// Clockwise from the positive x axis.
int PlaceholderAngle(const Template& tmpl, int index) {
    constexpr int kHexagonTurn = 85;
    const int count = tmpl.nPlaceholders;
    const bool hexagon = count == 6 && tmpl.GetListMode() != ListMode::Venn;
    // Y grows downwards, so minus a quarter turn is the top. Two placeholders start at the right
    // instead, and a hexagon starts a sixth of a turn before the right, so that its second one
    // lies on the x axis.
    const int start = count == 2 ? 0 : hexagon ? -kHexagonTurn : -kRingQuarter;
    // Multiplying before dividing keeps the rounding error from adding up round the ring. The
    // count must not be 0. With four placeholders and no rotation, index 1 gets 128 - 128 = 0, the
    // right.
    const int angle = index * kRingTurn / count + start + tmpl.nRingRotation;
    // The remainder of a negative angle is negative, so a turn is added to bring the result into 0
    // to 511, the range RingPoint needs.
    return (angle % kRingTurn + kRingTurn) % kRingTurn;
}

// The table covers one quarter, so the other three are mirrored from it. Angle 200 reads entry 256
// - 200 = 56 and negates x; angle 384 reads entry 128 and negates y, which is the top.
POINT RingPoint(const Template& tmpl, int angle) {
    constexpr int kHalfTurn = kRingTurn / 2;
    const bool below = angle < kHalfTurn;
    const int fromAxis = below ? angle : kRingTurn - angle;
    const bool right = fromAxis <= kRingQuarter;
    const POINT point = tmpl.lpRingPoints[right ? fromAxis : kHalfTurn - fromAxis];
    return {right ? point.x : -point.x, below ? point.y : -point.y};
}

/// The sum of a point's distances to the foci, less the major axis: negative inside the ellipse.
int FocalExcess(POINT point, const RECT& ellipse) {
    const int p = ellipse.Width() / 2;
    const int q = ellipse.Height() / 2;
    // The foci lie on the longer axis. Semi-axes of 50 and 30 put them 40 from the centre, where
    // the excess is 40 + 40 - 100 = -20; at the end of the long axis it is 10 + 90 - 100 = 0.
    const int focal = int(std::sqrt(std::abs(double(p) * p - double(q) * q)));
    const POINT focus = p >= q ? POINT{focal, 0} : POINT{0, focal};
    const POINT fromCentre = point - POINT{ellipse.left + p, ellipse.top + q};
    return Distance(fromCentre - focus) + Distance(fromCentre + focus) - 2 * std::max(p, q);
}

} // namespace

// The angle is split into binary fractions of a turn, and the vector is rotated once for each bit
// that is set, without floating point.
POINT FixedSinCos(int radius, int angle, int unitsPerTurn) {
    constexpr int kTurn = 8192;
    // Cosine and sine, times 65536, of 45 degrees and of each half of that.
    static constexpr POINT kRotations[] = {{46341, 46341}, {60547, 25080}, {64277, 12785}, {65220, 6424},
                                           {65457, 3216},  {65516, 1608},  {65531, 804},   {65535, 402},
                                           {65536, 201},   {65536, 101},   {65536, 50}};
    // Negative angles and those beyond a turn are brought into 0 to 8191. 300 of 3600 units
    // becomes 682.
    const int units = int((std::int64_t(angle) * kTurn / unitsPerTurn % kTurn + kTurn) % kTurn);
    std::int64_t x = units & kTurn / 2 ? -radius : radius;
    std::int64_t y = 0;
    // The half turn has only changed the sign of x and y is still 0, so a swap is an exact quarter
    // turn. This must come before the smaller rotations.
    if (units & kTurn / 4) std::swap(x, y);
    int bit = kTurn / 8;
    for (const POINT rotation : kRotations) {
        if (units & bit) {
            // The new x is held apart because the next line still needs the old one. The shift
            // removes the factor 65536.
            const std::int64_t turnedX = (x * rotation.x - y * rotation.y) >> 16;
            y = (x * rotation.y + y * rotation.x) >> 16;
            x = turnedX;
        }
        bit /= 2;
    }
    return {int(x), int(y)};
}

void BuildRingPointTable(Template& tmpl) {
    const int a = tmpl.X(1) - tmpl.X(0);
    const int b = tmpl.Y(1) - tmpl.Y(0);
    RingPointTable& points = tmpl.lpRingPoints;
    points.front() = {a, 0};
    points.back() = {0, b};
    // Each pass fills the points midway between those already known: 64 first, then 32 and 96, and
    // so on. The two ends must be set beforehand, and the quarter must be a power of two for the
    // passes to reach every entry.
    for (int half = kRingQuarter / 2; half >= 1; half /= 2)
        for (int i = half; i < kRingQuarter; i += 2 * half)
            points[i] = PointOverChord(points[i - half], points[i + half], a, b);
}

POINT GetPlaceholderCentre(const Template& tmpl, int index, int ring) {
    // This check also keeps PlaceholderAngle from dividing by a count of 0.
    if (tmpl.nPlaceholders == 0 || (tmpl.GetListMode() == ListMode::CircleSpoke && ring == 0)) return Centre(tmpl);
    const POINT point = RingPoint(tmpl, PlaceholderAngle(tmpl, index));
    if (tmpl.GetListMode() == ListMode::Venn) return Centre(tmpl) + POINT{2 * point.x / 5, 2 * point.y / 5};
    return Centre(tmpl) + point;
}

RECT GetPlaceholderRect(const Template& tmpl, int index, int ring) {
    if (tmpl.nPlaceholders == 0) return {};
    const RECT centre = RectAt(GetPlaceholderCentre(tmpl, index, ring), {});
    if (tmpl.GetListMode() != ListMode::Venn) return Inflated(centre, kPlaceholderRadius, kPlaceholderRadius);
    // Venn centres lie 2/5 of the radius out and the shapes reach 3/5 further, so together they
    // just touch the full radius.
    return Inflated(centre, 3 * (tmpl.X(1) - tmpl.X(0)) / 5, 3 * (tmpl.Y(1) - tmpl.Y(0)) / 5);
}

RECT GetRingRect(const Template& tmpl, int ring) {
    // The far boundaries are mirrored about the centre: centre 1000 and boundary 1300 give 700 to
    // 1300.
    return {2 * tmpl.X(0) - tmpl.X(ring), 2 * tmpl.Y(0) - tmpl.Y(ring), tmpl.X(ring), tmpl.Y(ring)};
}

POINT RadialPointToFine(const Template& tmpl, POINT point, int ring, bool fromInner) {
    const int bandWidth = tmpl.X(ring + 1) - tmpl.X(ring);
    // X() repeats the last boundary for indices beyond it, so the outermost ring has no band
    // outside it and ends here.
    if (bandWidth == 0) return {};
    const POINT vector = point - Centre(tmpl);
    const int intoBand = Distance(vector) - (tmpl.X(ring) - tmpl.X(0));
    // The vector also holds the angle, so it must not shrink to nothing on the band's edge.
    const int shortest = tmpl.nColFine / std::max(std::abs(bandWidth), 1) / 3;
    // With ring radii 100 and 200 and 50 fine steps, a point 130 from the centre is 15 steps from
    // the inner edge or 35 from the outer.
    const int steps = MulDiv(fromInner ? intoBand : bandWidth - intoBand, tmpl.nColFine, bandWidth);
    return WithLength(vector, std::max(steps, shortest));
}

POINT RadialFineToPoint(const Template& tmpl, int ring, POINT fine) {
    // The length is read as steps from the inner edge: 15 of 50 steps in a band from 100 to 200
    // gives 30 + 100 = 130.
    const int intoBand = MulDiv(Distance(fine), tmpl.X(ring + 1) - tmpl.X(ring), tmpl.nColFine);
    return Centre(tmpl) + WithLength(fine, intoBand + tmpl.X(ring) - tmpl.X(0));
}

POINT PlaceholderPointToFine(const Template& tmpl, POINT point, const RECT& span) {
    // In such a span, left is the placeholder's index and top its ring.
    const RECT rect = GetPlaceholderRect(tmpl, span.left, span.top);
    return {ScaleToFineSteps(point.x, rect.left, rect.right, tmpl.nColFine, true),
            ScaleToFineSteps(point.y, rect.top, rect.bottom, tmpl.nRowFine, true)};
}

POINT PlaceholderFineToPoint(const Template& tmpl, const RECT& span, POINT fine) {
    const RECT rect = GetPlaceholderRect(tmpl, span.left, span.top);
    return {rect.left + MulDiv(rect.Width(), fine.x, tmpl.nColFine),
            rect.top + MulDiv(rect.Height(), fine.y, tmpl.nRowFine)};
}

bool PointInEllipse(POINT point, const RECT& ellipse) {
    return FocalExcess(point, ellipse) <= 0;
}

bool RectInEllipse(const RECT& rect, const RECT& ellipse) {
    const POINT corners[] = {rect.TopLeft(), {rect.right, rect.top}, {rect.left, rect.bottom}, rect.BottomRight()};
    // An ellipse is convex, so four corners inside put the whole rectangle inside. Unlike in
    // PointInEllipse, a corner on the edge does not count.
    return std::ranges::all_of(corners, [&](POINT corner) { return FocalExcess(corner, ellipse) < 0; });
}

int GetPyramidHalfWidth(int halfAngle, int distanceFromApex) {
    const POINT slope = FixedSinCos(kUnitRadius, halfAngle, kTenthsPerTurn);
    // Sine over cosine is the tangent, so 450 tenths gives a half width equal to the distance. The
    // lower limit of 1 avoids dividing by 0 at a right angle, and the absolute distance serves
    // pyramids on either side of the apex.
    return Clamp16(std::int64_t(std::abs(distanceFromApex)) * std::max(slope.y, 1) / std::max(slope.x, 1));
}

int GetPyramidHalfWidth(const Template& tmpl, int y) {
    return GetPyramidHalfWidth(tmpl.X(1) - tmpl.X(0), y - tmpl.Y(0));
}

std::array<POINT, 4> GetPyramidBandPolygon(const Template& tmpl, const RECT& span) {
    const int x = tmpl.X(0);
    const int top = tmpl.Y(span.top);
    const int bottom = tmpl.Y(span.bottom);
    // A span from boundary 0 starts at the apex, where the width is 0 and the first two corners
    // coincide.
    const int atTop = GetPyramidHalfWidth(tmpl, top);
    const int atBottom = GetPyramidHalfWidth(tmpl, bottom);
    return {{{x - atTop, top}, {x + atTop, top}, {x + atBottom, bottom}, {x - atBottom, bottom}}};
}

POINT GetPyramidCellOrigin(const Template& tmpl, const RECT& span) {
    return GetPyramidBandPolygon(tmpl, span).front();
}

RECT PlaceholderArea(int index) {
    return {index, 1, index + 1, 2};
}

RECT SelectNextPlaceholder(const Template& tmpl, const RECT& area) {
    // A top of 0 marks the centre. With three placeholders on a Circle/Spoke chart the order is 0,
    // 1, 2, centre, 0.
    if (area.top == 0) return PlaceholderArea(0);
    if (area.left + 1 < tmpl.nPlaceholders) return PlaceholderArea(area.left + 1);
    return tmpl.GetListMode() == ListMode::CircleSpoke ? kCentreArea : PlaceholderArea(0);
}

RECT SelectPreviousPlaceholder(const Template& tmpl, const RECT& area) {
    if (area.top > 0 && area.left > 0) return PlaceholderArea(area.left - 1);
    // Going back from the centre leads to the last placeholder, as does going back from the first
    // where there is no centre to visit.
    return area.top > 0 && tmpl.GetListMode() == ListMode::CircleSpoke ? kCentreArea
                                                                       : PlaceholderArea(tmpl.nPlaceholders - 1);
}

} // namespace luma
