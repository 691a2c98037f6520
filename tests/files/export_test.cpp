// The geometry and the colours of the export to QOR Stepwright: what its lines and palette can hold.
#include "chart/model/chart_object.h"
#include "files/export/qs3_records.h"

#include <gtest/gtest.h>

using namespace platform;

namespace luma {
namespace {

using Points = std::vector<POINT>;

/// A line as the chart stores it; a free line's ends are its first and last points.
struct LineSpec {
    ConnectorRouteKind kind;
    POINT start{}, end{};
    BYTE bulge = 0;
    Points points{};
    bool bezier = false;
};

void Build(ChartObject& line, const LineSpec& spec) {
    line.bKind = ObjectKind::Line;
    line.line.lineKind = line.line.routeKind = spec.kind;
    line.line.ptStart = spec.points.empty() ? spec.start : spec.points.front();
    line.line.ptEnd = spec.points.empty() ? spec.end : spec.points.back();
    line.line.bulge = spec.bulge;
    line.line.nPoints = int(spec.points.size());
    line.line.lpPoints = spec.points;
    line.line.curveFlags.Set(CurveFlag::BezierPoints, spec.bezier);
}

TEST(SiblingLines, EachBecomesAListOfPointsAnElbowOrACurveWithOneBend) {
    const auto line = [](int count) {
        Points points;
        for (int i = 1; i <= count; ++i) points.push_back({i, 2 * i});
        return points;
    };
    /// Without every step-th point, counted from 1, but the last.
    const auto without = [](const Points& points, std::size_t step) {
        Points kept;
        for (std::size_t number = 1; number <= points.size(); ++number)
            if (number % step != 0 || number == points.size()) kept.push_back(points[number - 1]);
        return kept;
    };
    const Points many = line(81);
    // Every thirteenth point goes, 81 / (81 - 80) being held to 13.
    const Points thinned = without(many, 13);
    // 100 / 20 drops every fifth, leaving 81, and then every thirteenth of those; 200 / 120 is raised to every
    // second, leaving 101, and then 101 / 21 drops every fourth of those.
    const Points hundred = without(without(line(100), 5), 13);
    const Points twoHundred = without(without(line(200), 2), 4);
    ASSERT_EQ(hundred.size(), 75U);
    ASSERT_EQ(twoHundred.size(), 76U);
    const Points few{{0, 0}, {10, 40}, {50, 60}, {90, 10}, {120, 30}, {150, 0}, {160, 90}};

    using enum Qs3Geometry;
    const struct {
        const char* line;
        LineSpec spec;
        Qs3Geometry geometry;
        Points points;
    } cases[] = {
        {"straight", {Route::Straight, {10, 20}, {300, 7}}, PointList, {{10, 20}, {300, 7}}},
        // The handles reach 64 / 256 of the way, rounded down: across 201 x 64 >> 8 = 50 and -201 x 64 >> 8 = -51,
        // down 101 x 64 >> 8 = 25 and -101 x 64 >> 8 = -26.
        {"a curve that starts upright",
         {Route::AutoElbowCurve | Route::StartsVertically, {100, 50}, {301, 151}, 64},
         Curve,
         {{100, 50}, {100, 75}, {250, 151}, {301, 151}}},
        {"a curve that ends upright",
         {Route::AutoElbowCurve | Route::EndsVertically, {100, 50}, {301, 151}, 64},
         Curve,
         {{100, 50}, {150, 50}, {301, 125}, {301, 151}}},
        // The middle of -51 and -100 is -151 >> 1 = -76, and of -7 and 200 it is 193 >> 1 = 96.
        {"an upright elbow",
         {Route::AutoRightAngle, {100, -51}, {100, -100}},
         Elbow,
         {{100, -51}, {100, -76}, {100, -76}, {100, -100}}},
        {"a level elbow",
         {Route::AutoRightAngle, {-7, 30}, {200, 30}},
         Elbow,
         {{-7, 30}, {96, 30}, {96, 30}, {200, 30}}},
        // Neither upright nor level, an elbow keeps its route's points; of two only, it bends at their middle,
        // (-7 + 100) >> 1 = 46 and 61 >> 1 = 30.
        {"an elbow of two points",
         {Route::AutoRightAngle, {}, {}, 0, {{-7, 0}, {100, 61}}},
         Elbow,
         {{-7, 0}, {46, 30}, {100, 61}}},
        {"an elbow of three points",
         {Route::AutoRightAngle, {}, {}, 0, {{-7, 0}, {-7, 61}, {100, 61}}},
         Elbow,
         {{-7, 0}, {-7, 61}, {100, 61}}},
        {"a long free line", {Route::FreeCurve, {}, {}, 0, many}, PointList, thinned},
        {"a free line of 100 points", {Route::FreeCurve, {}, {}, 0, line(100)}, PointList, hundred},
        {"a free line of 200 points", {Route::FreeCurve, {}, {}, 0, line(200)}, PointList, twoHundred},
        {"a short free line", {Route::FreeCurve, {}, {}, 0, few}, PointList, few},
        {"a free curve of seven points", {Route::FreeCurve, {}, {}, 0, few, true}, Curve, few},
        {"a free line without points", {Route::FreeCurve, {5, 6}, {7, 8}}, PointList, {{5, 6}, {7, 8}}},
    };
    for (const auto& each : cases) {
        ChartObject line;
        Build(line, each.spec);
        const Qs3Line simple = SimplifyLine(line);
        EXPECT_EQ(simple.geometry, each.geometry) << each.line;
        EXPECT_EQ(simple.points, each.points) << each.line;
    }
    ChartObject longCurve;
    Build(longCurve, {Route::FreeCurve, {}, {}, 0, many, true});
    EXPECT_LE(SimplifyLine(longCurve).points.size(), 80U);
    EXPECT_EQ(longCurve.line.lpPoints, many) << "the chart's line keeps its points";
    // A curve of eight points is one more than the sibling draws as a curve.
    Points eight = few;
    eight.push_back({200, 100});
    ChartObject eightPoints;
    Build(eightPoints, {Route::FreeCurve, {}, {}, 0, eight, true});
    EXPECT_EQ(SimplifyLine(eightPoints).geometry, Qs3Geometry::PointList);
}

TEST(SiblingColors, EachColourTakesTheNearestOfTheSixteenAndTheFirstOfTwoAsNear) {
    const struct {
        COLORREF color, exported;
    } cases[] = {
        {RGB(200, 10, 10), RGB(191, 0, 0)},
        {RGB(223, 0, 0), RGB(255, 0, 0)}, // 32 from both
        {RGB(0, 223, 0), RGB(0, 255, 0)},
        {RGB(0, 0, 223), RGB(0, 0, 255)}, // 32 from both
        {RGB(0, 0, 95), RGB(0, 0, 0)},
        {RGB(0, 0, 96), RGB(0, 0, 191)}, //
        {RGB(96, 96, 96), RGB(128, 128, 128)},
        {RGB(200, 190, 185), RGB(192, 192, 192)},
        {RGB(240, 250, 255), RGB(255, 255, 255)},
        {RGB(20, 180, 200), RGB(0, 191, 191)},
        {RGB(180, 20, 170), RGB(191, 0, 191)},
        {RGB(250, 240, 20), RGB(255, 255, 0)},
    };
    for (const auto& [color, exported] : cases) EXPECT_EQ(NearestQs3Color(color), exported) << color;

    for (const auto& [pattern, exported] :
         {std::pair{FillPattern::Solid, 1}, {FillPattern::Hollow, 0}, {FillPattern(5), 5}})
        EXPECT_EQ(Qs3FillPattern(pattern), exported) << int(pattern);
}

} // namespace
} // namespace luma
