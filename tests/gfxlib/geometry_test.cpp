// Angles, curves, their conversion to Beziers, their bounds, and fitting.
#include "gfxlib/kernel/geometry/curves.h"
#include "qor/qorlib.h"
#include "qor/qorvm.h"
#include "support/devices.h"

#include <gtest/gtest.h>

#include <functional>

using namespace platform;

using namespace qor;

namespace gfx {
namespace {

Points Take(DWORD packed) {
    const HGLOBAL block(LOWORD(packed));
    const Points points = WidenPoints(static_cast<const QorPoint*>(VmLockRead(block)), HIWORD(packed));
    VmFree(block);
    return points;
}

Points Flattened(PointSpan beziers) {
    Points list;
    FlattenPolyBezier(list, beziers, 6);
    return list;
}

TEST(Angles, RunAnticlockwiseOnADeviceWhoseYGrowsDownward) {
    EXPECT_EQ((std::vector{SINE(900), SINE(-900), SINE(5), SINE(470), COSINE(0), COSINE(1800)}),
              (std::vector{-16384, 16384, -143, -11983, 16384, -16384}));
    EXPECT_EQ((std::vector{ARCTAN(1, 0, 1, 1), ARCTAN(0, -1, 1, 1), ARCTAN(0, 1, 1, 1), ARCTAN(20, -10, 2, 1)}),
              (std::vector{0, 900, 2700, 450}));
    EXPECT_EQ((std::vector{SINE(1800), SINE(2700), SINE(3600), SINE(4500), COSINE(900), COSINE(-2700)}),
              (std::vector{0, 16384, 0, -16384, 0, 0}));
    EXPECT_EQ((std::vector{ADDANGLES(3000, 900), ADDANGLES(-100, 0), ADDANGLES(1800, 1800), ADDANGLES(-7300, 0)}),
              (std::vector{300, 3500, 0, 3500}));
    // A zero radius leaves an axis, in the half that the vector points to.
    EXPECT_EQ((std::vector{ARCTAN(-1, 0, 1, 1), ARCTAN(1, -1, 1, 1), ARCTAN(0, 0, 5, 5), ARCTAN(-5, -3, 0, 4),
                           ARCTAN(-5, 3, 0, 4), ARCTAN(5, 3, 4, 0), ARCTAN(-5, 0, 4, 0), ARCTAN(5, 0, 4, 0)}),
              (std::vector{1800, 450, 0, 900, 2700, 1800, 1800, 0}));
    EXPECT_EQ(RotatePoint({110, 100}, {900, {100, 100}}), (POINT{100, 90}));
    // On pixels twice as wide as high, what lies along x moves twice as far in y, and what lies along y half as far.
    EXPECT_EQ(RotatePoint({110, 100}, {900, {100, 100}, {2, 1}}), (POINT{100, 80}));
    EXPECT_EQ(RotatePoint({100, 110}, {900, {100, 100}, {2, 1}}), (POINT{105, 100}));
    EXPECT_EQ(SQUAREROOT(2), 0x16A09u);
    // Roots of 1 and 2 for either sign of a, 2 / 3 rounded toward zero, and a line's one root (4 / 2 + 1024) / 4.
    EXPECT_EQ(
        (std::vector{__SOLVEQUADRATIC(1, -3, 2), __SOLVEQUADRATIC(-1, 3, -2), __SOLVEQUADRATIC(3, -2, 0),
                     __SOLVEQUADRATIC(0, 4, -1), __SOLVEQUADRATIC(0, 0, 5)}),
        (std::vector<uint32_t>{MAKELONG(2048, 1024), MAKELONG(1024, 2048), MAKELONG(683, 0), MAKELONG(256, 256), 0}));
}

TEST(PointLists, DropRepeatsAndMergeRegularRuns) {
    Points list;
    PointListAppendMany(list,
                        Points{{0, 0}, {1, 0}, {3, 0}, {3, 0}, {4, 1}, {6, 3}, {8, 4}, {10, 5}, {10, 4}, {10, 6}});
    EXPECT_EQ(list, (Points{{0, 0}, {3, 0}, {6, 3}, {8, 4}, {10, 5}, {10, 4}, {10, 6}}));
    Points single;
    PointListAppendMany(single, Points{{7, 7}, {7, 7}});
    EXPECT_EQ(single, (Points{{7, 7}}));
}

TEST(Curves, AnOddSizedEllipseReachesEveryEdgeAndASmoothCurveEveryPoint) {
    Points ellipse, curve;
    EllipseWalker({0, 0, 101, 51}, kDefaultArcIndex).ArcRun(ellipse, 0, 0);
    EXPECT_EQ(BoundsOf(ellipse), (RECT{0, 0, 101, 51}));
    EXPECT_EQ(ellipse.front(), ellipse.back());

    const Points through{{0, 0}, {1000, 700}, {2100, -300}, {3000, 900}};
    CurveRun(curve, through, false, kDefaultCurveIndex);
    for (const POINT point : through) EXPECT_EQ(std::ranges::count(curve, point), 1);
    // A closed run, given its points wrapped round by one at each end, has no half parabolas at its ends: at steps of
    // 256 its blends pass through each point and halfway on, and it ends on the first point. Halfway from (0, 0) to
    // (10, 80) the parabolas through (60, -20), (0, 0), (10, 80) and through (0, 0), (10, 80), (100, 70) give
    // (-3.75, 32.5) and (-5, 51.25), whose mean rounds down to (-5, 41).
    Points loop;
    CurveRun(loop, Points{{60, -20}, {0, 0}, {10, 80}, {100, 70}, {60, -20}, {0, 0}, {10, 80}}, true, 1);
    EXPECT_EQ(loop, (Points{{0, 0}, {-5, 41}, {10, 80}, {58, 85}, {100, 70}, {89, 23}, {60, -20}, {26, -21}, {0, 0}}));
    EXPECT_EQ(CurveToBezier(through)[6], through[2]);

    const Points even = CurveToBezier(Points{{0, 0}, {10, 0}, {20, 0}});
    EXPECT_EQ(even.size(), 7u);
    EXPECT_EQ(BoundsOf(even), (RECT{0, 0, 20, 0}));
    EXPECT_EQ(CurveToBezier(Points{{0, 0}, {0, 90}, {90, 90}, {90, 0}, {0, 0}}).size(), 13u);
    EXPECT_EQ(CurveToBezier(Points{{4, 5}, {6, 7}}), (Points{{4, 5}, {6, 7}}));
    // The parabola through the three points at 171 and 341 gives (7, 33) and (17, 53), at 683 and 853 (47, 53) and
    // (67, 33); then C1 = (18 x (7, 33) + 2 x (30, 60) - 9 x (17, 53)) / 6 = (5, 39), truncated, and so on.
    EXPECT_EQ(CurveToBezier(Points{{0, 0}, {30, 60}, {90, 0}}),
              (Points{{0, 0}, {5, 39}, {15, 59}, {30, 60}, {45, 59}, {65, 39}, {90, 0}}));
    // A closed curve is blended across its seam as well: its first span samples the parabolas through (60, -20),
    // (0, 0), (10, 80) and through (0, 0), (10, 80), (100, 70), its last those through (100, 70), (60, -20), (0, 0) and
    // through (60, -20), (0, 0), (10, 80).
    EXPECT_EQ(CurveToBezier(Points{{0, 0}, {10, 80}, {100, 70}, {60, -20}, {0, 0}}), (Points{{0, 0},
                                                                                             {-7, 16},
                                                                                             {-5, 66},
                                                                                             {10, 80},
                                                                                             {28, 91},
                                                                                             {89, 85},
                                                                                             {100, 70},
                                                                                             {104, 50},
                                                                                             {79, -6},
                                                                                             {60, -20},
                                                                                             {41, -29},
                                                                                             {8, -17},
                                                                                             {0, 0}}));
}

TEST(Curves, ATurnedEllipseTurnsEachRadiusWithTheAspectOfItsAxis) {
    // Radii 100 across and 50 down about (100, 50), turned a quarter: the sums are 100 a + 50 b and 100 a - 50 b for
    // an aspect (a, b). At 0 the right end goes up by (100 a + 50 b + 100 a - 50 b) / 2b; at 900 the top end goes left
    // by (100 a + 50 b - (100 a - 50 b)) / 2a.
    const RECT box{0, 0, 200, 100};
    const struct {
        SIZE aspect;
        int angle;
        POINT point;
    } cases[] = {
        {{1, 1}, 0, {100, -50}}, {{1, 1}, 900, {50, 50}}, {{2, 1}, 0, {100, -150}},
        {{2, 1}, 900, {75, 50}}, {{1, 2}, 900, {0, 50}},
    };
    for (const auto& [aspect, angle, point] : cases)
        EXPECT_EQ(EllipseWalker(box, kDefaultArcIndex, {900, {100, 50}, aspect}).PointAt(angle), point)
            << aspect.cx << ":" << aspect.cy << " at " << angle;
}

TEST(Curves, BeziersAreFlattenedIntoAsManyPiecesAsTheirSizeAndTheIndexAllow) {
    const POINT big[] = {{0, 0}, {0, 3000}, {3000, 3000}, {3000, 0}}, straight[] = {{0, 0}, {0, 0}, {50, 9}, {50, 9}};
    for (const auto& [curve, index, count] : {std::tuple{big, 5, 33u}, {big, 3, 9u}, {big, 1, 3u}, {straight, 5, 2u}}) {
        Points list;
        FlattenBezier(list, Bezier(curve, 4), index);
        EXPECT_EQ(list.size(), count);
        EXPECT_EQ(std::pair(list.front(), list.back()), std::pair(curve[0], curve[3]));
    }
    // Legs that add up to 4 down and 1 across take 2^2 = 4 pieces, not 8 and not the 2 that the span across asks for.
    // From the middle (0, 2), the points at 1/4, 2/4 and 3/4 lie (10, 32, 54) / 64 across and (20, 96, 124) / 64
    // down, rounded half away from zero: (0, 0), (1, 2) and (1, 2), the last two at the end. Eight pieces would end
    // the run down from the start at (0, 3), at 3/8: (162, 524) / 512 from the middle.
    const POINT tall[] = {{0, 0}, {0, 4}, {1, 4}, {1, 4}};
    Points list;
    FlattenBezier(list, tall, kDefaultCurveIndex);
    EXPECT_EQ(list, (Points{{0, 0}, {0, 2}, {1, 4}}));
}

TEST(Curves, AnOddSizedEllipseTakesItsExtraPixelFromOnePastItsCentre) {
    // A box 101 by 51 has radii 50 and 25 about (50, 25), and both thresholds one past the centre, (51, 26): a point
    // on them or beyond moves one further. Near the top, 50 cos 88.5 rounds to 1; near the right, 25 sin 2.3 does.
    const EllipseWalker walker({0, 0, 101, 51}, kDefaultArcIndex);
    const std::pair<int, POINT> points[] = {
        {900, {50, 0}}, {885, {52, 0}}, {1800, {0, 25}}, {2700, {50, 51}}, {3577, {101, 27}}, {0, {101, 25}},
    };
    for (const auto& [angle, point] : points) EXPECT_EQ(walker.PointAt(angle), point) << angle;
    // Where the box's centre was mapped to another pixel than (50, 25) on one axis, that axis's threshold stays on
    // the centre: the top, 50 across, then moves one further across, or the left end, 25 down, one further down.
    const std::tuple<POINT, int, POINT> mapped[] = {
        {{49, 25}, 900, {51, 0}}, {{49, 25}, 1800, {0, 25}}, {{50, 24}, 1800, {0, 26}}, {{50, 24}, 900, {50, 0}}};
    for (const auto& [centre, angle, point] : mapped)
        EXPECT_EQ(EllipseWalker({0, 0, 101, 51}, kDefaultArcIndex, {}, centre).PointAt(angle), point)
            << centre.x << "," << centre.y << " at " << angle;
}

TEST(Curves, ArcWalksStepEvenlyAndShareWhatIsLeftOverBetweenTheirEnds) {
    const EllipseWalker coarse({-10000, -10000, 10000, 10000}, 1), fine({-10000, -10000, 10000, 10000}, 7);
    const struct {
        int start, end;
        bool backwards;
        std::vector<int> angles;
    } walks[] = {{0, 450, false, {0, 90, 180, 270, 360, 450}},
                 {0, 455, false, {0, 3, 93, 183, 273, 363, 453, 455}},
                 {0, 451, false, {0, 1, 91, 181, 271, 361, 451}},
                 {0, 50, false, {0, 50}}, // less than a step: its two ends alone
                 {450, 0, true, {450, 360, 270, 180, 90, 0}}};
    for (const auto& [start, end, backwards, angles] : walks) {
        Points walked, expected;
        backwards ? coarse.ArcRunBack(walked, start, end) : coarse.ArcRun(walked, start, end);
        for (const int angle : angles) expected.push_back(coarse.PointAt(angle));
        EXPECT_EQ(walked, expected) << start << " to " << end;
    }
    for (const auto& [walker, count] : {std::pair{&coarse, 41u}, {&fine, 361u}}) {
        Points whole;
        walker->ArcRun(whole, 100, 100);
        EXPECT_EQ(whole.size(), count);
        EXPECT_EQ(whole.front(), whole.back());
    }
}

TEST(Curves, AQuarterRunGoesFromTheTopToTheLeftAndAnEllipseWithoutARadiusGivesOnePoint) {
    // In steps of 90 from 900 to 1800 (to 2700 when turned), thinned as they come; with no x radius only 900, with no
    // y radius only 1800. A point is the centre plus the radii times (cos a, -sin a), rounded.
    const struct {
        const char* what;
        RECT box;
        int rotation;
        Points points;
    } runs[] = {
        // Radii 1 and 10 about (11, 20): x is 11 up to 117 degrees (cos -0.454), 10 from 126 (-0.588); y is 10 up to
        // 108 (sin 0.951), 11 at 117 (0.891), then 12 at 126 and on down to 20 in a straight run.
        {"one across", {10, 10, 12, 30}, 0, {{11, 10}, {11, 11}, {10, 12}, {10, 20}}},
        // Radii 10 and 1 about (20, 11): y is 10 up to 144 (sin 0.588), 11 from 153 (0.454); x runs straight from
        // 20 to 12 at 144 (cos -0.809), then 11 at 153 (-0.891) and 10 from 162 (-0.951).
        {"one down", {10, 10, 30, 12}, 0, {{20, 10}, {12, 10}, {11, 11}, {10, 11}}},
        {"none across", {10, 10, 11, 30}, 0, {{10, 10}}},
        {"none down", {10, 10, 30, 11}, 0, {{10, 10}}},
        // Turned a quarter about its centre (10, 20), the top of the upright ellipse lies to its left.
        {"none across, turned", {10, 10, 11, 30}, 900, {{0, 20}}},
    };
    for (const auto& [what, box, rotation, points] : runs) {
        Points run;
        EllipseWalker(box, 1, {rotation, {10, 20}}).EllipseQuarterRun(run);
        EXPECT_EQ(run, points) << what;
    }
}

TEST(Curves, EachArcAndCurveIndexStepsByItsOwnEntry) {
    // The arc steps 90, 45, 30, 25, 20, 15, 10, 9, 6 and 5 over 100 tenths from 200: q steps and m over, then q - 1
    // inner points for m = 0, q for m = 1 and q + 1 for more, the first (m + 1) / 2 from the start. An index below 1
    // is 1 and one above 10 is 10.
    const std::pair<int, std::vector<int>> arcs[] = {
        {0, {0, 5, 95, 100}},
        {1, {0, 5, 95, 100}},
        {2, {0, 5, 50, 95, 100}},
        {3, {0, 5, 35, 65, 95, 100}},
        {4, {0, 25, 50, 75, 100}},
        {5, {0, 20, 40, 60, 80, 100}},
        {6, {0, 5, 20, 35, 50, 65, 80, 95, 100}},
        {7, {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}},
        {8, {0, 1, 10, 19, 28, 37, 46, 55, 64, 73, 82, 91, 100}},
        {9, {0, 2, 8, 14, 20, 26, 32, 38, 44, 50, 56, 62, 68, 74, 80, 86, 92, 98, 100}},
        {10, {0, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60, 65, 70, 75, 80, 85, 90, 95, 100}},
        {11, {0, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60, 65, 70, 75, 80, 85, 90, 95, 100}},
    };
    for (const auto& [index, angles] : arcs) {
        const EllipseWalker walker({-30000, -20000, 30000, 20000}, index);
        Points walked, expected;
        walker.ArcRun(walked, 200, 300);
        for (const int angle : angles) PointListAppend(expected, walker.PointAt(200 + angle));
        EXPECT_EQ(walked, expected) << "arc index " << index;
    }
    // The curve steps 256, 128, 64, 32, 16, 11, 8, 4, 3 and 2 of 1024: an open curve through three points is their
    // parabola at 0, s, 2s and on below 512, then at 512, 512 + s and on below 1024, and its last point.
    const POINT three[] = {{0, 0}, {1000000, 3000000}, {3000000, 200000}};
    for (const auto& [index, step] : {std::pair{0, 256},
                                      {1, 256},
                                      {2, 128},
                                      {3, 64},
                                      {4, 32},
                                      {5, 16},
                                      {6, 11},
                                      {7, 8},
                                      {8, 4},
                                      {9, 3},
                                      {10, 2},
                                      {11, 2}}) {
        Points curve, expected;
        CurveRun(curve, three, false, index);
        for (int t = 0; t < kCurveEnd / 2; t += step) PointListAppend(expected, ParabolaPoint(three, t));
        for (int t = kCurveEnd / 2; t < kCurveEnd; t += step) PointListAppend(expected, ParabolaPoint(three, t));
        PointListAppend(expected, three[2]);
        EXPECT_EQ(curve, expected) << "curve index " << index;
    }
}

TEST(ToBezier, ArcsStayOnTheirCircleFromStartToEnd) {
    const RECT box{-1000, -1000, 1000, 1000};
    const std::tuple<POINT, POINT, std::size_t> arcs[] = {{{1000, 0}, {0, -1000}, 4},
                                                          {{800, -600}, {600, -800}, 4},
                                                          {{600, -800}, {800, -600}, 16},
                                                          {{-800, 600}, {800, 600}, 7},
                                                          {{0, 1000}, {0, 1000}, 13}};
    for (const auto& [start, end, count] : arcs) {
        const Points beziers = ArcToBezier(box, start, end, ArcClosure::Open);
        ASSERT_EQ(beziers.size(), count);
        EXPECT_LE(Distance(beziers.front(), start) + Distance(beziers.back(), end), 2);
        for (const POINT point : Flattened(beziers)) EXPECT_NEAR(Distance({}, point), 1000, 2);
    }
    const RECT small{-10, -10, 10, 10};
    for (const auto& [closure, count] :
         {std::pair{ArcClosure::Open, 4u}, {ArcClosure::Chord, 7u}, {ArcClosure::Pie, 10u}})
        EXPECT_EQ(ArcToBezier(small, {10, 0}, {0, -10}, closure).size(), count);
    const Points clockwise = ArcToBezier(small, {0, -10}, {10, 0}, ArcClosure::Open, true);
    EXPECT_EQ(std::pair(clockwise.front(), clockwise.back()), std::pair(POINT{0, -10}, POINT{10, 0}));
    EXPECT_EQ(EllipseToBezier({0, 0, 100, 100})[1], (POINT{0, 78}));
    EXPECT_EQ(RoundRectToBezier({0, 0, 100, 100}, {20, 500}).size(), 19u);
}

TEST(ToBezier, AnArcPieceOfLessThanTenDegreesIsStraight) {
    // Radii of 16384 across and 32768 down make one unit along a tangent of the unit circle a whole unit or two of
    // the box. The ends lie at the angles given, on the axes or off them; a piece that spans less than 100 has both
    // control points on its ends, one of 100 or more has neither.
    const RECT box{-16384, -32768, 16384, 32768};
    const struct {
        int from, to;
        bool straight;
    } arcs[] = {
        {864, 900, true}, {801, 900, true},  {800, 900, false}, // A leading piece, up to the top.
        {900, 954, true}, {0, 99, true},     {0, 100, false},   // A trailing piece, from an axis.
        {300, 350, true}, {300, 400, false},                    // Within one quadrant.
    };
    const auto onBox = [](int angle) { return POINT{COSINE(angle), 2 * SINE(angle)}; };
    for (const auto& [from, to, straight] : arcs) {
        SCOPED_TRACE(testing::Message() << from << " to " << to);
        ASSERT_EQ(std::pair(ARCTAN(onBox(from).x, onBox(from).y, 16384, 32768),
                            ARCTAN(onBox(to).x, onBox(to).y, 16384, 32768)),
                  std::pair(from, to));
        const Points beziers = ArcToBezier(box, onBox(from), onBox(to), ArcClosure::Open);
        ASSERT_EQ(beziers.size(), 4u);
        EXPECT_EQ(beziers[1] == beziers[0], straight);
        EXPECT_EQ(beziers[2] == beziers[3], straight);
    }
}

TEST(ToBezier, QuartersOfAnUnevenEllipseTakeTheirOwnRadiiAndRunBothWays) {
    // The box (10, 20, 211, 121) is centred on (10 + 201 / 2, 20 + 101 / 2) = (110, 70) with radii 101 and 51 to its
    // right and bottom, 100 and 50 to its left and top. Its control points lie round(101 x 27144 / 49152) = 56,
    // round(51 x ...) = 28 and round(100 x ...) = 55 from the ends.
    const RECT box{10, 20, 211, 121};
    const struct {
        POINT start, end;
        bool reverse;
        Points beziers;
    } arcs[] = {
        {{300, 70}, {110, -50}, false, {{211, 70}, {211, 42}, {166, 19}, {110, 19}}},
        {{110, -50}, {-100, 70}, false, {{110, 19}, {54, 19}, {9, 42}, {9, 70}}},
        {{110, -50}, {300, 70}, true, {{110, 19}, {166, 19}, {211, 42}, {211, 70}}},
    };
    for (const auto& [start, end, reverse, beziers] : arcs)
        EXPECT_EQ(ArcToBezier(box, start, end, ArcClosure::Open, reverse), beziers)
            << start.x << "," << start.y << (reverse ? " back" : "");
    const Points ellipse = EllipseToBezier(box);
    EXPECT_EQ(Points(ellipse.begin(), ellipse.begin() + 4), (Points{{10, 70}, {10, 98}, {55, 121}, {110, 121}}));
    // A box of no width or no height, where a span of zero counts as not negative: the upright box's quarters that
    // run down (spans 0 and 20) leave their start along y, by round(20 x 27144 / 49152) = 11, and those that run up
    // (0 and -20) arrive at their end along y; the level box's quarters that run right arrive along x, and those that
    // run left leave along x.
    const Points upright{{10, 20}, {10, 31}, {10, 40}, {10, 40}, {10, 40}, {10, 31}, {10, 20},
                         {10, 20}, {10, 11}, {10, 0},  {10, 11}, {10, 20}, {10, 20}};
    const Points level{{0, 10},  {0, 10},  {9, 10},  {20, 10}, {20, 10}, {29, 10}, {40, 10},
                       {29, 10}, {20, 10}, {20, 10}, {9, 10},  {0, 10},  {0, 10}};
    const std::pair<RECT, Points> flat[] = {{{10, 0, 10, 40}, upright}, {{0, 10, 40, 10}, level}};
    for (const auto& [box, beziers] : flat) EXPECT_EQ(EllipseToBezier(box), beziers) << box.Width() << " wide";
}

TEST(ToBezier, ARoundedRectangleIsFourKappaQuartersJoinedByStraightSides) {
    // Corners of 8 by 4 on a box of 20 by 10: the quarters span 4 by 2, so their control points lie
    // round(4 x 27144 / 49152) = 2 and round(2 x 27144 / 49152) = 1 from the ends, and a side repeats its ends.
    EXPECT_EQ(RoundRectToBezier({0, 0, 20, 10}, {8, 4}),
              (Points{{4, 0},  {2, 0},  {0, 1},   {0, 2},   {0, 2},   {0, 8},  {0, 8},  {0, 9},  {2, 10},
                      {4, 10}, {4, 10}, {16, 10}, {16, 10}, {18, 10}, {20, 9}, {20, 8}, {20, 8}, {20, 2},
                      {20, 2}, {20, 1}, {18, 0},  {16, 0},  {16, 0},  {4, 0},  {4, 0}}));
    // Corners taller than the box leave no sides up and down, only those across; corners wider than it, only those up
    // and down. The quarters then meet on the centre line: a corner of 20 by 500 spans 10 by 50, whose control points
    // lie round(10 x 27144 / 49152) = 6 and 28 from the ends; one of 300 by 20 on a box 60 high spans 50 by 10.
    const Points noneUpright{{10, 0},   {4, 0},    {0, 22},   {0, 50},   {0, 78},   {4, 100},  {10, 100},
                             {10, 100}, {90, 100}, {90, 100}, {96, 100}, {100, 78}, {100, 50}, {100, 22},
                             {96, 0},   {90, 0},   {90, 0},   {10, 0},   {10, 0}};
    const Points noneLevel{{50, 0},   {22, 0},   {0, 4},   {0, 10},  {0, 10},   {0, 50},   {0, 50},
                           {0, 56},   {22, 60},  {50, 60}, {78, 60}, {100, 56}, {100, 50}, {100, 50},
                           {100, 10}, {100, 10}, {100, 4}, {78, 0},  {50, 0}};
    EXPECT_EQ(RoundRectToBezier({0, 0, 100, 100}, {20, 500}), noneUpright);
    EXPECT_EQ(RoundRectToBezier({0, 0, 100, 60}, {300, 20}), noneLevel);
}

TEST(CurveExports, MeetTheirEndsAndHandOutTheirPoints) {
    const QorPoint p[] = {{3, -7}, {900, 40}, {-500, 600}, {21, 33}};
    QorPoint at{};
    for (const auto& [t, expected] : {std::pair{0, p[0]}, {1024, p[3]}}) {
        GETBEZIERPOINT(&at, t, &p[0], &p[1], &p[2], &p[3]);
        EXPECT_EQ(at, expected);
    }
    // Between its points a parabola rounds to the nearest: through (-3, 0), (17, 20) and (0, 3) at t = 79 the sums
    // (512 - t)(1024 - t) pa + 2 t (1024 - t) pb - t (512 - t) pc are 1310715 = 2.5 x 2^19 - 5 across and
    // 2883579 = 5.5 x 2^19 - 5 down, just short of the halves: plus 4, shifted right 3, plus 0x8000 and shifted right
    // 16 they give (2, 5).
    const QorPoint bend[] = {{-3, 0}, {17, 20}, {0, 3}};
    for (const auto& [three, t, expected] :
         {std::tuple{p, 0, p[0]}, {p, 512, p[1]}, {p, 1024, p[2]}, {bend, 79, QorPoint{2, 5}}}) {
        EXPECT_EQ(UnpackPoint(__GETPARABOLAPOINT(t, &three[0], &three[1], &three[2])), Widen(expected)) << t;
    }

    QorPoint kept[4];
    int count = 0;
    for (const QorPoint point : {QorPoint{0, 0}, {1, 1}, {2, 2}, {2, 2}, {2, 5}}) {
        count = APPENDPOINT(kept, point.x, point.y, count);
    }
    EXPECT_EQ(WidenPoints(kept, count), (Points{{0, 0}, {2, 2}, {2, 5}}));
    // A repeat of the only point is dropped too.
    EXPECT_EQ(APPENDPOINT(kept, 0, 0, 1), 1);

    const QorRect box{0, 0, 100, 100};
    int made = 0;
    Points ellipse = Take(MAKELONG(ELLIPSETOBEZIER(&made, &box).value, made));
    EXPECT_EQ(ellipse.size(), 13u);
    EXPECT_EQ(ellipse.front(), ellipse.back());
    EXPECT_EQ(Take(__ROUNDRECTTOBEZIER(&box, 300, 400)).size(), 13u);
    // A quarter from the right to the top: a pie adds the two sides to the centre, whether or not it is a chord too;
    // a chord adds the one side back, and an open arc none. Run clockwise, it is the other three quarters.
    for (const auto& [pie, chord, reverse, size] : {std::tuple{true, false, false, 10u},
                                                    {true, true, false, 10u},
                                                    {false, true, false, 7u},
                                                    {false, false, false, 4u},
                                                    {false, false, true, 10u}})
        EXPECT_EQ(Take(__ARCTOBEZIER(&box, 100, 50, 50, 0, pie, chord, reverse)).size(), size)
            << pie << chord << reverse;
    EXPECT_EQ(CURVETOBEZIER(&made, p, 0), QorMemory());
    EXPECT_EQ(made, 2);
    EXPECT_EQ(Take(__CURVETOBEZIER(p, 4)).size(), 10u);
    EXPECT_EQ(Take(MAKELONG(CURVETOBEZIER(&made, p, 3).value, 7)).size(), 7u);
    EXPECT_EQ(made, 7);
    EXPECT_EQ(std::pair(GETARCINDEX(QorDC()), GETCURVEINDEX(QorDC())), std::pair(7, 5));
}

TEST(Bounds, OfHugeCurvesIncludeTheirBulges) {
    EXPECT_EQ(BezierBounds(Points{{0, 0}, {-30000, 30000}, {30000, 30000}, {0, 0}}), (RECT{-8660, 0, 8660, 22500}));
    EXPECT_EQ(CurveBounds(Points{{0, 0}, {100, 800}, {200, 800}}), (RECT{0, 0, 200, 900}));
    // A closed curve bulges across its seam too: the parabola through (100, 100), (0, 0) and (100, 30) dips to
    // y = -5 at t = (520 / 2 + 1024 x 330) / 520 = 650.
    EXPECT_EQ(CurveBounds(Points{{0, 0}, {100, 30}, {100, 100}, {0, 0}}), (RECT{0, -5, 113, 101}));
}

TEST(Bounds, OfTurnedBoxesAndEllipsesKeepEachAxisAndTheCentre) {
    // A box 99 by 39 between its edges, centred on (59, 39). About (30, 10) a quarter turn takes (x, y) to
    // (y + 20, 40 - x) and a half turn to (60 - x, 20 - y). Its ellipse is 100 by 40 unturned; turned by 30 degrees
    // (cosine 14189, sine -8192) the extreme angles are -131 and 2142, giving
    // (60 x 11963 + 140 x 15676 + 0x4000) / 0x8000 = 89 across and (-60 x 1200 + 140 x 14751 + 0x4000) / 0x8000 = 61
    // down.
    const test::Sheet sheet(8, 8);
    const QorRect box{10, 20, 109, 59};
    const struct {
        int angle;
        QorPoint about;
        RECT corners, ellipse;
        int across, down;
    } turns[] = {
        {0, {30, 10}, {10, 20, 109, 59}, {9, 19, 109, 59}, 1800, 900},
        {900, {30, 10}, {40, -69, 79, 30}, {39, -69, 79, 31}, 1800, 900},
        {1800, {30, 10}, {-49, -39, 50, 0}, {-49, -39, 51, 1}, 1800, 900},
        {300, {59, 39}, {7, -2, 112, 81}, {15, 9, 104, 70}, 1969, 642},
    };
    for (const auto& [angle, about, corners, ellipse, across, down] : turns) {
        SETROTATIONPOINT(sheet, about.x, about.y, nullptr);
        SETROTATIONANGLE(sheet, angle);
        QorRect out;
        GETRECTBOUNDS(sheet, &box, &out);
        EXPECT_EQ(Widen(out), corners) << angle;
        EXPECT_EQ(GETELLIPSEBOUNDS(sheet, &out, &box), MAKELONG(across, down)) << angle;
        EXPECT_EQ(Widen(out), ellipse) << angle;
    }
}

TEST(Bounds, OfArcsAndRoundedRectanglesTakeTheSidesTheyPass) {
    // The box of the test above. The points lie on its diagonals, at 450 and 1350; on the ellipse they become
    // (59 + (70 + 1) / 2, 39 + (-28 + 1) / 2) and its mirror image, (94, 25) and (24, 25).
    const test::Sheet sheet(8, 8);
    const QorRect box{10, 20, 109, 59};
    const struct {
        QorPoint start, end;
        bool pie;
        RECT bounds;
    } arcs[] = {
        {{158, 0}, {-40, 0}, false, {24, 19, 94, 25}},     {{158, 0}, {-40, 0}, true, {24, 19, 94, 39}},
        {{-40, 0}, {158, 0}, false, {9, 25, 109, 59}},     {{59, -100}, {-100, 39}, false, {9, 19, 59, 39}},
        {{59, -100}, {59, -100}, false, {9, 19, 109, 59}}, // ends that meet: the whole ellipse
    };
    for (auto [start, end, pie, bounds] : arcs) {
        const QorPoint from = start, to = end;
        QorRect out;
        GETARCBOUNDS(sheet, &start, &end, &box, &out, pie);
        EXPECT_EQ(Widen(out), bounds) << from.x << " to " << to.x << (pie ? ", pie" : "");
        if (from.y == 0)
            EXPECT_EQ(std::pair(Widen(start), Widen(end)), from.x > to.x ? std::pair(POINT{94, 25}, POINT{24, 25})
                                                                         : std::pair(POINT{24, 25}, POINT{94, 25}));
    }
    // Without a turn, or a corner of no size, a rounded rectangle is bounded as its box is.
    SETROTATIONPOINT(sheet, 30, 10, nullptr);
    const struct {
        int angle;
        SIZE corner;
        RECT bounds;
    } rounded[] = {
        {0, {20, 10}, {10, 20, 109, 59}},
        {1800, {20, 10}, {-49, -39, 50, 0}},
        {900, {0, 10}, {40, -69, 79, 30}},
        {900, {20, 0}, {40, -69, 79, 30}},
        // Turned, the union of its four corners' arcs, each in a box of 20 by 10 turned about (30, 10), grown by 5
        // on every side. A quarter turn takes the top right corner's box (89, 20, 109, 30) to an ellipse 11 across
        // and 21 down about (45, -59), whose arc from the box's right to its top runs from (45, -69) to (40, -59); the
        // bottom left corner's, about (74, 20), reaches its ellipse's right 80 and bottom 31. So the bounds are
        // (40, -69, 80, 31) grown by 5.
        {900, {20, 10}, {35, -74, 85, 36}},
        {300, {20, 10}, {15, -24, 127, 65}},
    };
    for (const auto& [angle, corner, bounds] : rounded) {
        SETROTATIONANGLE(sheet, angle);
        QorRect out;
        GETROUNDRECTBOUNDS(sheet, &box, corner.cx, corner.cy, &out);
        EXPECT_EQ(Widen(out), bounds) << angle << ", " << corner.cx << " by " << corner.cy;
    }
}

TEST(Exports, RefuseAMissingPointerWithoutTouchingWhatTheyWereGiven) {
    // Each export, given no pointer in one of the places it reads or writes, answers as it does when it has nothing to
    // work on, and leaves the rectangle and the points that it was given as they were. A null pointer counts as a
    // missing rectangle or point, so points that come from nowhere are none: no Beziers and no bounds from them.
    const test::Sheet sheet(8, 8);
    const QorRect a{0, 0, 10, 10}, b{5, 5, 20, 20};
    const QorPoint four[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const QorBezierPosition start{0, 0};
    const QorRect untouched{1, 2, 3, 4};
    const QorPoint kept{7, 8};
    QorRect out = untouched;
    QorPoint at = kept, other = kept, many[] = {kept, kept, kept, kept, kept};
    const auto none = [](auto call) {
        return [call] {
            call();
            return 0u;
        };
    };
    const struct {
        const char* what;
        std::function<uint32_t()> call;
        uint32_t result = 0;
    } calls[] = {
        {"union out", [&] { return UNIONRECT(nullptr, &a, &b); }},
        {"union a", [&] { return UNIONRECT(&out, nullptr, &b); }},
        {"union b", [&] { return UNIONRECT(&out, &a, nullptr); }},
        {"intersection out", [&] { return INTERSECTRECT(nullptr, &a, &b); }},
        {"intersection a", [&] { return INTERSECTRECT(&out, nullptr, &b); }},
        {"intersection b", [&] { return INTERSECTRECT(&out, &a, nullptr); }},
        {"appended", [&] { return uint32_t(APPENDPOINT(nullptr, 1, 2, 0)); }},
        {"appended after none", [&] { return uint32_t(APPENDPOINT(many, 1, 2, -1)); }},
        {"lines' meeting", [&] { return GETINTERSECTION(nullptr, four); }},
        {"lines", [&] { return GETINTERSECTION(&at, nullptr); }},
        {"Bezier p0", [&] { return __GETBEZIERPOINT(512, nullptr, &four[1], &four[2], &four[3]); }},
        {"Bezier p1", [&] { return __GETBEZIERPOINT(512, &four[0], nullptr, &four[2], &four[3]); }},
        {"Bezier p2", [&] { return __GETBEZIERPOINT(512, &four[0], &four[1], nullptr, &four[3]); }},
        {"Bezier p3", [&] { return __GETBEZIERPOINT(512, &four[0], &four[1], &four[2], nullptr); }},
        {"Bezier out", none([&] { GETBEZIERPOINT(nullptr, 512, &four[0], &four[1], &four[2], &four[3]); })},
        {"parabola p0", [&] { return __GETPARABOLAPOINT(512, nullptr, &four[1], &four[2]); }},
        {"parabola p1", [&] { return __GETPARABOLAPOINT(512, &four[0], nullptr, &four[2]); }},
        {"parabola p2", [&] { return __GETPARABOLAPOINT(512, &four[0], &four[1], nullptr); }},
        {"parabola out", none([&] { GETPARABOLAPOINT(nullptr, 512, &four[0], &four[1], &four[2]); })},
        {"arc points' box", [&] { return GETARCPOINTS(sheet, nullptr, &at, &other, &other); }},
        {"ellipse bounds", [&] { return GETELLIPSEBOUNDS(sheet, nullptr, &a); }},
        {"ellipse box", [&] { return GETELLIPSEBOUNDS(sheet, &out, nullptr); }},
        {"arc start", none([&] { GETARCBOUNDS(sheet, nullptr, &other, &a, &out, true); })},
        {"arc end", none([&] { GETARCBOUNDS(sheet, &at, nullptr, &a, &out, true); })},
        {"arc box", none([&] { GETARCBOUNDS(sheet, &at, &other, nullptr, &out, true); })},
        {"arc bounds", none([&] { GETARCBOUNDS(sheet, &at, &other, &a, nullptr, true); })},
        {"rectangle", none([&] { GETRECTBOUNDS(sheet, nullptr, &out); })},
        {"rectangle bounds", none([&] { GETRECTBOUNDS(sheet, &a, nullptr); })},
        {"rounded rectangle", none([&] { GETROUNDRECTBOUNDS(sheet, nullptr, 4, 4, &out); })},
        {"rounded rectangle bounds", none([&] { GETROUNDRECTBOUNDS(sheet, &a, 4, 4, nullptr); })},
        {"polygon bounds", none([&] { GETPOLYGONBOUNDS(nullptr, four, 4); })},
        {"Bezier bounds", none([&] { GETBEZIERBOUNDS(nullptr, four, 4); })},
        {"curve bounds", none([&] { GETCURVEBOUNDS(nullptr, four, 4); })},
        {"ellipse's Beziers", [&] { return __ELLIPSETOBEZIER(nullptr); }},
        {"rounded rectangle's Beziers", [&] { return __ROUNDRECTTOBEZIER(nullptr, 4, 4); }},
        {"arc's Beziers", [&] { return __ARCTOBEZIER(nullptr, 10, 5, 5, 0, true, false, false); }},
        {"curve's Beziers", [&] { return __CURVETOBEZIER(nullptr, 4); }},
        {"fitted Beziers", [&] { return __FITBEZIER(nullptr, 4, 5); }},
        {"extracted polygon", [&] { return __EXTRACTPOLYGON(nullptr, 4, 1, 0); }},
        {"filtered points", [&] { return uint32_t(FILTERPOINTS(nullptr, 5, 1, 1)); }, 5},
        {"step from", [&] { return __GETPOLYBEZIERSTEP(nullptr, four, 4, 5, &at, nullptr); }, MAKELONG(-1, -1)},
        {"step along", [&] { return __GETPOLYBEZIERSTEP(&start, nullptr, 4, 5, &at, nullptr); }, MAKELONG(0, 0)},
        {"polygon", [&] { return uint32_t(GETNPOLYGONPOINTS(nullptr, 0, 0, 10, 0, 5)); }},
        {"star", [&] { return uint32_t(GETSTARPOINTS(nullptr, 0, 0, 10, 0, 5, 4)); }},
        {"shrunk", none([&] { SHRINKRECT(nullptr, 2); })},
        {"extended", none([&] { EXTENDRECT(nullptr, 30, 40); })},
        {"offset", none([&] { OFFSETPOINTS(1, 1, nullptr, 4); })},
    };
    for (const auto& [what, call, result] : calls) {
        EXPECT_EQ(call(), result) << what;
        EXPECT_EQ(std::pair(Widen(out), Widen(at)), std::pair(Widen(untouched), Widen(kept))) << what;
        EXPECT_EQ(WidenPoints(many, 5), Points(5, Widen(kept))) << what;
    }
}

TEST(Stepping, MeasuresChordsAndEndsWithMinusOne) {
    const QorPoint corner[] = {{0, 0}, {0, 0}, {100, 0}, {100, 0}, {100, 0}, {100, 100}, {100, 100}};
    QorBezierPosition position{0, 0};
    QorPoint point;
    int16_t angle;
    EXPECT_EQ(GETPOLYBEZIERSTEP(&position, &position, corner, 7, 125, &point, &angle), 3);
    EXPECT_EQ(GETPOLYBEZIERSTEP(&position, &position, corner, 7, 125, &point, &angle), -1);
    EXPECT_EQ(Widen(point), (POINT{100, 75}));
    EXPECT_EQ(angle, 2700);

    // A line of 300 along its legs lies at round(300 t / 1024): a step of 30 from its start first reaches 30 at
    // t = 101 (29.6), and from there 60 at t = 204 (59.8). A loop out to x = 1200 t u / 2^20 (u = 1024 - t) and back to
    // (0, 10) is 267 away at a third and at two thirds: a step of 250 is reached on the way out, at t = 302 (249.5),
    // but the points at a third and two thirds and the end are all nearer than 280, so that step reaches beyond the
    // end, looking down to it. From t = 1000 on a line that turns down, (293, 0), the first piece's end is nearer
    // than 50 and the second piece reaches (300, 50), 50.5 away, at t = 169, 278.0 degrees round; a second piece that
    // leaves fast, 3000 (1 - (1023 / 1024)^3) = 8.8 down at t = 1, already lies 11 away there, at 307.9 degrees. A
    // piece that starts slow, x = 3000 (t / 1024)^3, is 2991 along at t = 1023 and reaches a step of 3000 only at its
    // very end. An index below 0 or without four points from it gives its position back and measures nothing.
    const QorPoint line[] = {{0, 0}, {100, 0}, {200, 0}, {300, 0}}, loop[] = {{0, 0}, {400, 0}, {400, 0}, {0, 10}};
    const QorPoint turn[] = {{0, 0}, {100, 0}, {200, 0}, {300, 0}, {300, 100}, {300, 200}, {300, 300}};
    const QorPoint kick[] = {{0, 0}, {100, 0}, {200, 0}, {300, 0}, {300, 3000}, {300, 3000}, {300, 3000}};
    const QorPoint late[] = {{0, 0}, {0, 0}, {0, 0}, {3000, 0}};
    const QorPoint untouched{-7, -7};
    const struct {
        std::span<const QorPoint> points;
        QorBezierPosition from;
        int step;
        QorBezierPosition next;
        QorPoint at;
        int16_t angle;
    } steps[] = {
        {line, {0, 0}, 30, {101, 0}, {0, 0}, 0},         {line, {101, 0}, 30, {204, 0}, {30, 0}, 0},
        {loop, {0, 0}, 250, {302, 0}, {0, 0}, 0},        {loop, {0, 0}, 280, {-1, -1}, {0, 0}, 2700},
        {turn, {1000, 0}, 50, {169, 3}, {293, 0}, 2780}, {turn, {0, 3}, 50, {169, 3}, {300, 0}, 2700},
        {kick, {1000, 0}, 8, {1, 3}, {293, 0}, 3079},    {late, {0, 0}, 3000, {1024, 0}, {0, 0}, 0},
        {turn, {5, -3}, 50, {5, -3}, untouched, -7},     {turn, {7, 4}, 50, {7, 4}, untouched, -7},
    };
    for (const auto& [points, from, step, next, at, direction] : steps) {
        QorBezierPosition reached{};
        point = untouched;
        angle = -7;
        EXPECT_EQ(GETPOLYBEZIERSTEP(&reached, &from, points.data(), int(points.size()), step, &point, &angle),
                  next.index)
            << from.t << " of " << from.index << " by " << step;
        EXPECT_EQ(std::pair(reached.t, reached.index), std::pair(next.t, next.index)) << from.t << " by " << step;
        EXPECT_EQ(std::pair(Widen(point), int(angle)), std::pair(Widen(at), int(direction)))
            << from.t << " by " << step;
    }
}

TEST(Fitting, FilteringKeepsTheEndsAndTheCornersOfEvenTheShortestChains) {
    std::vector<QorPoint> straight;
    for (int16_t x = 0; x < 100; ++x) straight.push_back({x, 0});
    const struct {
        std::vector<QorPoint> points;
        int mode;
        Points kept;
        int tolerance = 1;
    } cases[] = {
        {{{0, 0}, {5, 0}, {10, 0}}, 0, {{0, 0}, {10, 0}}},
        {{{0, 0}, {0, 0}, {7, 3}}, 0, {{0, 0}, {7, 3}}},
        {{{0, 0}, {10, 0}, {10, 10}}, 0, {{0, 0}, {10, 0}, {10, 10}}},
        {{{0, 0}, {4, 4}, {8, 8}}, 1, {{0, 0}, {8, 8}}},
        // The places between two points are one fewer than the steps across, or down when there are none across: none
        // from (0, 0) to (1, 3), whose end lies within half a unit of the line on to (1, 4). Counting the steps down
        // would put (1, 1) and (2, 2) between them, and keep (2, 2).
        {{{0, 0}, {1, 3}, {1, 4}}, 1, {{0, 0}, {1, 4}}},
        // At most 16 places between: a step of 17 across and 1 down has them, one diagonal step each, (1, 1) to
        // (16, 16), which the line bends back from to reach (17, 1); one of 18 across has none, and the line runs
        // straight to (18, 1). The places on down are in line either way.
        {{{0, 0}, {17, 1}, {17, 10}, {17, 20}, {17, 30}}, 1, {{0, 0}, {16, 16}, {17, 1}, {17, 30}}},
        {{{0, 0}, {18, 1}, {18, 10}, {18, 20}, {18, 30}}, 1, {{0, 0}, {18, 1}, {18, 30}}},
        // With the places between, (0, 0) to (3, 1) to (6, 0) keeps (0, 0), (2, 2), (5, -1) and (6, 0), more than it
        // was given: it is thinned as given instead.
        {{{0, 0}, {3, 1}, {6, 0}}, 1, {{0, 0}, {3, 1}, {6, 0}}},
        {straight, 0, {{0, 0}, {99, 0}}},
        {{{3, 3}, {3, 3}}, 0, {{3, 3}, {3, 3}}},
        // (1, 0) lies 1 / sqrt 5, within half a unit, of the lines to (2, 1) and (2, -1), but 1 / sqrt 2 of that to (2,
        // 2).
        {{{0, 0}, {1, 0}, {2, 1}}, 0, {{0, 0}, {2, 1}}},
        {{{0, 0}, {1, 0}, {2, -1}}, 0, {{0, 0}, {2, -1}}},
        {{{0, 0}, {1, 0}, {2, 2}}, 0, {{0, 0}, {1, 0}, {2, 2}}},
        // (1, 4) lies 2 / sqrt 5, beyond half a unit, of the line to (2, 4). Doubled, (0, 1) sets the cone from (1, 2)
        // to (-1, 2); (2, 8) narrows its low edge to its own corner (3, 7), just past (1, 2) (their cross product is
        // 1), and (4, 8) then lies outside it.
        {{{0, 0}, {0, 1}, {1, 4}, {2, 4}}, 0, {{0, 0}, {1, 4}, {2, 4}}},
        // (10, -1) is as far from the anchor as (10, 1), and within the cone of (10, 1) doubled, (20, 2), whose
        // corners at a tolerance of 8 are (28, -6) and (12, 10): a point not nearer than the last one reaches on.
        {{{0, 0}, {10, 1}, {10, -1}}, 0, {{0, 0}, {10, -1}}, 8},
        // Near the anchor a wide tolerance makes a wide cone: doubled, (1, 0) spans from (2, -8) to (2, 8), and (2, 6)
        // lies within it though more than a quarter turn from its low edge.
        {{{0, 0}, {1, 0}, {1, 3}}, 0, {{0, 0}, {1, 3}}, 8},
        // (30, 2) lies beyond the cone of (10, 0), from (20, -1) to (20, 1) doubled, but its own low corner (61, 3)
        // lies within it and narrows it: the walk goes on, and (81, 4), doubled, lies between (61, 3) and (20, 1).
        {{{0, 0}, {10, 0}, {30, 2}, {81, 4}}, 0, {{0, 0}, {81, 4}}},
        // The low corner (21, 9) of (10, 5) doubled runs along the low edge (35, 15) of the cone of (17, 8): it does
        // not narrow it, and as (10, 5) is nearer the walk stops there. Likewise below, on the high edge.
        {{{0, 0}, {17, 8}, {10, 5}, {34, 16}}, 0, {{0, 0}, {17, 8}, {10, 5}, {34, 16}}},
        {{{0, 0}, {17, -8}, {10, -5}, {34, -16}}, 0, {{0, 0}, {17, -8}, {10, -5}, {34, -16}}},
    };
    for (auto [points, mode, kept, tolerance] : cases) {
        const int count = FILTERPOINTS(points.data(), int(points.size()), mode, tolerance);
        EXPECT_EQ(WidenPoints(points.data(), count), kept) << points.size() << " points, mode " << mode;
    }
}

TEST(Fitting, ThinsWithinTheToleranceAndKeepsCornersByLevel) {
    std::vector<QorPoint> shaky;
    for (int x = 0; x <= 100; ++x) shaky.push_back(Narrow(POINT{x, x % 2}));
    shaky.push_back({100, 50});
    EXPECT_EQ(Take(__EXTRACTPOLYGON(shaky.data(), int(shaky.size()), 3, 0)), (Points{{0, 0}, {100, 0}, {100, 50}}));

    const QorPoint square[] = {{0, 0}, {90, 0}, {90, 0}, {90, 90}, {0, 90}, {0, 0}};
    const Points sharp = Take(__FITBEZIER(square, 6, 1)), round = Take(__FITBEZIER(square, 6, 20));
    EXPECT_EQ(BezierBounds(sharp), (RECT{0, 0, 90, 90}));
    EXPECT_EQ(sharp.size(), 13u);
    EXPECT_EQ(round.size(), 7u);
    EXPECT_EQ(__FITBEZIER(square, 6, 21), 0u);
    EXPECT_EQ(__FITBEZIER(square, 6, -1), 0u);
    // Level 0 joins each point to the next straight, with control points a third and two thirds along, rounded half
    // up: from (10, 20) to (41, -7) at (20.3, 11) and (30.7, 2), then at (39.3, -8.3) and (37.7, -9.7).
    const QorPoint joined[] = {{10, 20}, {41, -7}, {36, -11}};
    EXPECT_EQ(Take(__FITBEZIER(joined, 3, 0)),
              (Points{{10, 20}, {20, 11}, {31, 2}, {41, -7}, {39, -8}, {38, -10}, {36, -11}}));
    // At most 5460 points, each joined straight to the next at level 0.
    const std::vector<QorPoint> most(5460, QorPoint{1, 2}), tooMany(5461, QorPoint{1, 2});
    EXPECT_EQ(HIWORD(__FITBEZIER(most.data(), int(most.size()), 0)), 3 * 5460 - 2);
    EXPECT_EQ(__FITBEZIER(tooMany.data(), int(tooMany.size()), 0), 0u);
    EXPECT_EQ(__FITBEZIER(square, 1, 3), 0u);
    const QorPoint repeated[] = {{5, 7}, {5, 7}, {5, 7}};
    EXPECT_EQ(Take(__FITBEZIER(repeated, 3, 3)), Points(4, POINT{5, 7}));

    // Off the chord and away from the origin, with chords of 50 each way (t = 1/2: h10 = 1/8, h11 = -1/8, h01 = 1/2):
    // P1 - P0 - (P3 - P0) / 2 = (-5, 35) = (30a - 40b, 40a + 30b) / 8 gives a = b = 4, so the control points are
    // P0 + 4/3 (30, 40) = (50, 73.3) and P3 - 4/3 (40, -30) = (26.7, 70).
    const QorPoint bowed[] = {{10, 20}, {40, 60}, {80, 30}};
    EXPECT_EQ(Take(__FITBEZIER(bowed, 3, 20)), (Points{{10, 20}, {50, 73}, {27, 70}, {80, 30}}));
    // Tangents that are not square to each other, along chords of 50 and 25 (t = 2/3: h10 = 2/27, h11 = -4/27,
    // h01 = 20/27): P1 - P0 - 20/27 P3 = (350, -200) / 27 = (2a (30, 40) - 4b (-7, 24)) / 27 gives 60a + 28b = 350 and
    // 80a - 96b = -200, so a = 3.5 and b = 5, and the control points are P0 + 3.5/3 (30, 40) = (35, 46.7) and
    // P3 - 5/3 (-7, 24) = (34.7, 24).
    const QorPoint uneven[] = {{0, 0}, {30, 40}, {23, 64}};
    EXPECT_EQ(Take(__FITBEZIER(uneven, 3, 20)), (Points{{0, 0}, {35, 47}, {35, 24}, {23, 64}}));
    // A run of four is one piece along its end chords, though they lean the same way. A run of five is fitted in two
    // pieces of three that meet at the middle point, whose tangent there, (120, 90) - (40, 10), leans the same way as
    // each piece's chords: each piece then takes its own two chords as its tangents.
    // A closed run of six is fitted in two pieces of four, by least squares over their two inner points, with the
    // tangent (60, -10) - (10, 100) across the seam and (70, 130) - (110, 30) where they meet.
    const QorPoint four[] = {{0, 0}, {40, 10}, {90, 40}, {120, 90}};
    EXPECT_EQ(Take(__FITBEZIER(four, 4, 20)), (Points{{0, 0}, {63, 16}, {86, 34}, {120, 90}}));
    const QorPoint five[] = {{0, 0}, {40, 10}, {90, 40}, {120, 90}, {130, 150}};
    EXPECT_EQ(Take(__FITBEZIER(five, 5, 20)),
              (Points{{0, 0}, {59, 15}, {28, 3}, {90, 40}, {130, 107}, {117, 71}, {130, 150}}));
    const QorPoint six[] = {{0, 0}, {60, -10}, {110, 30}, {120, 90}, {70, 130}, {10, 100}, {0, 0}};
    EXPECT_EQ(Take(__FITBEZIER(six, 7, 20)),
              (Points{{0, 0}, {27, -59}, {143, 32}, {120, 90}, {80, 190}, {-40, 87}, {0, 0}}));

    // A vertex at (100, 300) with one chord 300 long straight to the right (direction 0) and the other about 275
    // long at the angle given: a corner at level 11 (105.2 degrees and below) is two straight segments, 7 points;
    // a smooth vertex is one segment, 4 points. Each chord's exact direction lies within a hundredth of a tenth of
    // a degree of its angle.
    const struct {
        POINT chord;
        int angle;
        std::size_t fitted;
    } corners[] = {
        {{-68, -252}, 1051, 7},
        {{-72, -265}, 1052, 7},
        {{-90, -329}, 1053, 4},
    };
    for (const auto& [chord, angle, fitted] : corners) {
        ASSERT_EQ(ARCTAN(chord.x, chord.y, 1, 1), angle);
        const QorPoint bent[] = {{400, 300}, {100, 300}, Narrow(POINT{100 + chord.x, 300 + chord.y})};
        EXPECT_EQ(Take(__FITBEZIER(bent, 3, 11)).size(), fitted) << angle;
    }

    // Each level at the very edge of its corner angle and of its chord ratio. A chord at exactly the level's angle
    // from one 300 long to the right is a corner, one a tenth of a degree wider is not, whichever side of the first
    // chord it lies on (the turn is measured either way round). On a straight line, a chord as many times as long as
    // one of 32 as the ratio gives, (ratio / 65536) x 32, is a corner before or after the vertex, one unit shorter is
    // not: 0x2F000 is 2.9375 and 94 = 2.9375 x 32. Each chord's direction lies within a twentieth of a tenth of a
    // degree of its angle.
    const struct {
        int level, angle;
        POINT atAngle, pastAngle;
        int longest;
    } levels[] = {
        {1, 1400, {-174, -146}, {-238, -199}, 94},  {2, 1380, {-241, -217}, {-185, -166}, 98},
        {3, 1357, {-207, -202}, {-218, -212}, 102}, {4, 1331, {-204, -218}, {-185, -197}, 106},
        {5, 1301, {-208, -247}, {-180, -213}, 110}, {6, 1268, {-196, -262}, {-196, -261}, 114},
        {7, 1231, {-176, -270}, {-142, -217}, 118}, {8, 1191, {-118, -212}, {-147, -263}, 122},
        {9, 1147, {-132, -287}, {-134, -290}, 126}, {10, 1100, {-99, -272}, {-101, -276}, 128},
        {11, 1052, {-72, -265}, {-87, -318}, 130},  {12, 998, {-38, -220}, {-37, -212}, 134},
        {13, 938, {-18, -271}, {-21, -308}, 138},   {14, 872, {11, -225}, {10, -212}, 142},
        {15, 800, {55, -312}, {37, -212}, 146},     {16, 722, {96, -299}, {75, -235}, 150},
        {17, 638, {93, -189}, {97, -198}, 154},     {18, 548, {182, -258}, {175, -249}, 158},
        {19, 452, {143, -144}, {190, -192}, 162},
    };
    const auto fittedSize = [](POINT before, POINT vertex, POINT after, int level) {
        const QorPoint chain[] = {Narrow(before), Narrow(vertex), Narrow(after)};
        return Take(__FITBEZIER(chain, 3, level)).size();
    };
    for (const auto& [level, angle, atAngle, pastAngle, longest] : levels) {
        SCOPED_TRACE(testing::Message() << "level " << level);
        ASSERT_EQ(std::pair(ARCTAN(atAngle.x, atAngle.y, 1, 1), ARCTAN(pastAngle.x, pastAngle.y, 1, 1)),
                  std::pair(angle, angle + 1));
        const POINT vertex{100, 300}, before = vertex + POINT{300, 0};
        for (const int side : {1, -1}) {
            EXPECT_EQ(fittedSize(before, vertex, vertex + POINT{atAngle.x, side * atAngle.y}, level), 7u) << side;
            EXPECT_EQ(fittedSize(before, vertex, vertex + POINT{pastAngle.x, side * pastAngle.y}, level), 4u) << side;
        }
        for (const auto& [length, fitted] : {std::pair{longest, 7u}, {longest - 1, 4u}}) {
            EXPECT_EQ(fittedSize({0, 0}, {length, 0}, {length + 32, 0}, level), fitted) << length << " first";
            EXPECT_EQ(fittedSize({0, 0}, {0, 32}, {0, 32 + length}, level), fitted) << length << " second";
        }
    }
    // A chain that doubles back turns by nothing: a corner at every level but the last, which has none.
    for (const auto& [level, fitted] : {std::pair{19, 7u}, {20, 4u}})
        EXPECT_EQ(fittedSize({400, 300}, {100, 300}, {300, 300}, level), fitted) << level;
}

TEST(Rectangles, StartFromTheEmptyOneShrinkToTheirMiddleAndLinesMeet) {
    QorRect empty, out;
    VOIDRECT(&empty);
    const QorRect a{0, 0, 10, 10}, touching{10, 10, 20, 20}, apart{11, 0, 20, 5};
    EXPECT_TRUE(UNIONRECT(&out, &empty, &a));
    EXPECT_EQ(Widen(out), Widen(a));
    EXPECT_FALSE(UNIONRECT(&out, &empty, &empty));
    EXPECT_EQ(Widen(out), kVoidRect);
    EXPECT_TRUE(INTERSECTRECT(&out, &a, &touching));
    EXPECT_EQ(Widen(out), (RECT{10, 10, 10, 10}));
    EXPECT_FALSE(INTERSECTRECT(&out, &a, &apart));
    EXPECT_EQ(Widen(out), kVoidRect);
    // Apart on one axis only, where each rectangle's right differs from its bottom.
    const QorRect low{0, 50, 100, 100};
    const struct {
        QorRect other;
        RECT overlap;
    } crossings[] = {
        {{10, 0, 90, 20}, kVoidRect},         // above: its bottom 20 is over the top 50
        {{10, 120, 30, 140}, kVoidRect},      // below
        {{110, 60, 140, 90}, kVoidRect},      // to the right
        {{-50, 60, -10, 90}, kVoidRect},      // to the left
        {{10, 40, 30, 80}, {10, 50, 30, 80}}, // its right 30 is over the top 50, but its bottom is not
    };
    for (const auto& [other, overlap] : crossings) {
        EXPECT_EQ(bool(INTERSECTRECT(&out, &other, &low)), !IsVoid(overlap)) << other.left << "," << other.top;
        EXPECT_EQ(Widen(out), overlap) << other.left << "," << other.top;
        EXPECT_EQ(bool(INTERSECTRECT(&out, &low, &other)), !IsVoid(overlap)) << other.left << "," << other.top;
        EXPECT_EQ(Widen(out), overlap) << other.left << "," << other.top;
    }

    QorRect rect{0, 0, 10, 30};
    SHRINKRECT(&rect, 8);
    EXPECT_EQ(Widen(rect), (RECT{5, 8, 5, 22}));
    // Crossed sides of an odd width meet on the two middle pixels; a negative amount grows each side.
    QorRect odd{0, 0, 9, 20}, grown{4, 6, 10, 30};
    SHRINKRECT(&odd, 5);
    SHRINKRECT(&grown, -3);
    EXPECT_EQ(std::pair(Widen(odd), Widen(grown)), std::pair(RECT{4, 5, 5, 15}, RECT{1, 3, 13, 33}));
    EXTENDRECT(&grown, 20, -7);
    EXPECT_EQ(Widen(grown), (RECT{1, -7, 20, 33}));
    QorPoint moved[] = {{1, 2}, {-3, 4}};
    OFFSETPOINTS(10, -20, moved, 2);
    EXPECT_EQ(WidenPoints(moved, 2), (Points{{11, -18}, {7, -16}}));
    GETPOLYGONBOUNDS(&out, moved, 2);
    EXPECT_EQ(Widen(out), (RECT{7, -18, 11, -16}));
    GETPOLYGONBOUNDS(&out, moved, 0);
    EXPECT_EQ(Widen(out), kVoidRect);
    const QorPoint lines[] = {{0, 0}, {2, 1}, {6, -9}, {6, 9}, {0, 5}, {0, 6}};
    QorPoint meeting;
    ASSERT_TRUE(GETINTERSECTION(&meeting, lines));
    EXPECT_EQ(Widen(meeting), (POINT{6, 3}));
    EXPECT_FALSE(GETINTERSECTION(&meeting, lines + 2));
    // Truncated toward zero on either axis: x = -3 meets y = -x / 2 at y = 1.5; y = -3 meets y = 5x / 2 - 3 / 2 at
    // x = -0.6. Two sloped lines meet at their x truncated and the first line's height there: y = 4x and
    // y = 2 - 4x meet at x = 0.25, so at (0, 0) on the first and at (0, 2) on the second; y = x / 2 + 2.5 and
    // y = 13 - 2x meet at x = 4.2, where the first is 4.5 high. y = 5 meets the line from (1, 2) by 3 across for 2
    // down at x = 5.5; level meets upright at the one's y and the other's x, and a line through one point only is
    // upright.
    const struct {
        std::array<QorPoint, 4> lines;
        POINT meets;
    } truncated[] = {
        {{{{0, 0}, {2, -1}, {-3, 0}, {-3, 1}}}, {-3, 1}}, {{{{1, 1}, {3, 6}, {0, -3}, {4, -3}}}, {0, -3}},
        {{{{0, 0}, {1, 4}, {0, 2}, {1, -2}}}, {0, 0}},    {{{{0, 2}, {1, -2}, {0, 0}, {1, 4}}}, {0, 2}},
        {{{{0, 5}, {9, 5}, {1, 2}, {4, 4}}}, {5, 5}},     {{{{0, 7}, {9, 7}, {4, 0}, {4, 9}}}, {4, 7}},
        {{{{3, 3}, {3, 3}, {0, 0}, {2, 1}}}, {3, 1}},     {{{{1, 3}, {5, 5}, {2, 9}, {4, 5}}}, {4, 4}},
    };
    for (const auto& [crossing, meets] : truncated) {
        ASSERT_TRUE(GETINTERSECTION(&meeting, crossing.data())) << meets.x << "," << meets.y;
        EXPECT_EQ(Widen(meeting), meets);
    }
    const QorPoint sameSlope[] = {{0, 0}, {2, 1}, {0, 5}, {4, 7}}, bothLevel[] = {{0, 0}, {5, 0}, {1, 3}, {7, 3}};
    EXPECT_FALSE(GETINTERSECTION(&meeting, sameSlope));
    EXPECT_FALSE(GETINTERSECTION(&meeting, bothLevel));
    EXPECT_EQ(Widen(meeting), (POINT{4, 4}));
}

TEST(Vectors, ConvertBetweenUnitsWithoutTheOriginsAndPutThemBack) {
    // Three pixels a unit across and three quarters down, with both origins off (0, 0): as a position (10, 8) would
    // fall on ((10 - 7) x 3 + 5, (8 - 3) x 3 / 4 + 9), but as a vector it is only scaled, to (30, 6).
    const test::Sheet sheet(8, 8);
    SetMapMode(sheet, MM_ANISOTROPIC);
    SetWindowExt(sheet, 2, 4);
    SetViewportExt(sheet, 6, 3);
    SetWindowOrg(sheet, 7, 3);
    SetViewportOrg(sheet, 5, 9);
    QorPoint vectors[] = {{10, 8}, {-4, 0}};
    EXPECT_TRUE(LPATODPA(sheet, vectors, 2));
    EXPECT_EQ(WidenPoints(vectors, 2), (Points{{30, 6}, {-12, 0}}));
    EXPECT_TRUE(DPATOLPA(sheet, vectors, 1));
    EXPECT_EQ(WidenPoints(vectors, 2), (Points{{10, 8}, {-12, 0}}));
    EXPECT_EQ(std::pair(GetWindowOrg(sheet), GetViewportOrg(sheet)), std::pair(POINT{7, 3}, POINT{5, 9}));
}

TEST(RegularFigures, SpreadTheOddTenthsOverTheFirstSteps) {
    QorPoint points[14];
    ASSERT_EQ(GETNPOLYGONPOINTS(points, 0, 0, 10000, 0, 7), 7);
    std::vector<int> angles;
    for (const QorPoint point : std::span(points, 7)) angles.push_back(ARCTAN(point.x, point.y, 1, 1));
    EXPECT_EQ(angles, (std::vector{0, 515, 1030, 1544, 2058, 2572, 3086}));
    EXPECT_EQ(GETSTARPOINTS(points, 100, 100, 100, 0, 7, 40), 14);
    EXPECT_EQ(Distance(Widen(points[1]), {100, 100}), 40);
    EXPECT_EQ(GETNPOLYGONPOINTS(points, 0, 0, 10, 0, 1), 0);
}

} // namespace
} // namespace gfx
