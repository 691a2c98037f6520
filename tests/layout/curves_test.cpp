// The rules of curve flattening, angles and stroke smoothing, on inputs that tell each axis, quadrant and entry apart.
#include "layout/connectors/curves.h"
#include "layout/connectors/stroke_smoothing.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

using namespace platform;

namespace luma {
namespace {

using Points = std::vector<POINT>;

TEST(CurveAngles, TableSinesInterpolateBetweenDegreesInEveryQuadrant) {
    // Entries round(16384 sin k°); between two entries the tenths add MulDiv(difference, tenths, 10). At 30.5°:
    // 8192 + MulDiv(8438 - 8192, 5, 10) = 8315, its cosine 14044 + MulDiv(14189 - 14044, 5, 10) = 14117. The sine
    // is taken negative above the x axis, where y is smaller on the screen.
    const struct {
        int angle;
        int cosine;
        int sine;
    } cases[] = {
        {305, 14117, -8315},  {1234, -9019, -13678}, {2047, -14885, 6846}, {3333, 14636, 7361},
        {-450, 11585, 11585}, {3650, 16322, -1428},  {7, 16383, -200},     {900, 0, -16384},
        {1800, -16384, 0},    {2700, 0, 16384},      {3600, 16384, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ScaleByCosine(c.angle, 16384), c.cosine) << c.angle;
        EXPECT_EQ(ScaleBySine(c.angle, 16384), c.sine) << c.angle;
        // MulDiv rounds half away from zero: 14117 x 1000 / 16384 = 861.6.
        EXPECT_EQ(ScaleByCosine(c.angle, 1000), MulDiv(c.cosine, 1000, 16384)) << c.angle;
    }
    EXPECT_EQ(ScaleByCosine(305, 1000), 862);
    EXPECT_EQ(ScaleBySine(305, -77), 39);
}

TEST(CurveAngles, DirectionsAndTheirDifferencesTellTheAxesApart) {
    // atan2 of (dx, -dy) in tenths: (3, -1) lies at 18.43° above the x axis.
    for (const auto& [dx, dy, angle] : {std::tuple{3, -1, 184},
                                        {-1, -3, 1084},
                                        {-3, 1, 1984},
                                        {1, 3, 2884},
                                        {1000, -1, 1},
                                        {-1000, 1, 1801},
                                        {0, 0, 0},
                                        {-5, 0, 1800}})
        EXPECT_EQ(VectorAngleTenths(dx, dy), angle) << dx << ", " << dy;
    for (const auto& [a, b, between] :
         {std::tuple{100, 3500, 200}, {3500, 100, 200}, {0, 1800, 1800}, {100, 2000, 1700}, {2000, 100, 1700}})
        EXPECT_EQ(InteriorAngle(a, b), between) << a << ", " << b;
}

TEST(CurveAngles, ASegmentTurnsToTheNearestFifteenDegreesOnEitherSideOfEachAxis) {
    // From the anchor (0, 0) the way back to the point: 30.96° truncates to 30 and stays; 149.04° becomes 150,
    // -149° becomes -150, 59° becomes 60. The longer leg stays, the other becomes it times the tangent, 577.35.
    for (const auto& [point, turned] : {std::pair{POINT{-1000, -600}, POINT{-1000, -577}},
                                        {POINT{1000, -600}, POINT{1000, -577}},
                                        {POINT{1000, 600}, POINT{1000, 577}},
                                        {POINT{-1000, 600}, POINT{-1000, 577}},
                                        {POINT{-600, -1000}, POINT{-577, -1000}},
                                        {POINT{600, 1000}, POINT{577, 1000}},
                                        {POINT{700, 0}, POINT{700, 0}},
                                        {POINT{0, -700}, POINT{0, -700}}})
        EXPECT_EQ(ConstrainToAngleStep({0, 0}, point), turned) << point.x << ", " << point.y;
    // Away from the origin the anchor is subtracted first: the same 30° from (500, 300).
    EXPECT_EQ(ConstrainToAngleStep({500, 300}, {-500, -300}), (POINT{-500, -277}));
}

/// The point of the Bezier at t, by its Bernstein form, rounded half away from zero.
POINT OnCurve(const Points& c, double t) {
    const double u = 1 - t;
    const auto axis = [&](int POINT::*a) {
        const double value = c.size() == 3 ? u * u * (c[0].*a) + 2 * u * t * (c[1].*a) + t * t * (c[2].*a)
                                           : u * u * u * (c[0].*a) + 3 * u * u * t * (c[1].*a) +
                                                 3 * u * t * t * (c[2].*a) + t * t * t * (c[3].*a);
        return int(std::lround(value));
    };
    return {axis(&POINT::x), axis(&POINT::y)};
}

TEST(CurveFlattening, TheLongerAxisOfTheControlPolygonSetsTheIntervals) {
    // The intervals are k + 1, where k doubles from 2 while it is below the larger of the summed |dx| and the summed
    // |dy|, up to 32. The points are taken at every multiple of the step below 1, then the end.
    const struct {
        Points controls;
        int step;
        size_t intervals;
    } cases[] = {
        {{{0, 0}, {20, 1}, {0, 2}, {20, 3}}, 1, 33}, // x travels 60, y 3: 64 would pass 32, so 32
        {{{0, 0}, {1, 2}, {0, 4}, {1, 6}}, 1, 9},    // y travels 6: 2, 4, 8
        {{{0, 0}, {8, 2}, {8, 3}}, 1, 9},            // x travels exactly 8: k stops at 8
        {{{0, 0}, {1, 9}, {2, 18}}, 1, 33},          // y travels 18: 32
        {{{7, -3}, {8, -3}, {8, -2}}, 1, 3},         // each axis travels a unit: k stays at 2
        {{{0, 0}, {1, 2}, {0, 4}, {1, 6}}, 5, 9},    // t = 0 and 5/9, then the end
        {{{-300, 700}, {900, -500}, {100, 100}, {2000, 40}}, 3, 33},
        // Off the origin, so that the start's own term counts: x travels 3, y 5, so 9 intervals; at t = 1/9 the
        // point is ((64 (-5) + 16 (-3) - 2) / 81, (64 x 7 + 16 x 4 + 6) / 81) = (-4.57, 6.40), rounded (-5, 6).
        {{{-5, 7}, {-3, 4}, {-2, 6}}, 1, 9},
        {{{-5, 7}, {-3, 4}, {-2, 6}}, 2, 9},
        // One handle alone on its end: a curve all the same.
        {{{-40, 90}, {-40, 90}, {25, 10}, {70, 36}}, 1, 33},
        {{{-40, 90}, {5, 50}, {70, 36}, {70, 36}}, 1, 33},
    };
    for (const auto& [controls, step, intervals] : cases) {
        const Points flat = FlattenBezierPath(controls, step);
        ASSERT_EQ(flat.size(), (intervals + step - 1) / step + 1) << controls[1].x << ", " << controls[1].y;
        for (size_t i = 0; i + 1 < flat.size(); ++i)
            EXPECT_EQ(flat[i], OnCurve(controls, double(i * step) / intervals)) << i;
        EXPECT_EQ(flat.back(), controls.back());
    }
    EXPECT_EQ(FlattenBezierPath(Points{{-5, 7}, {-3, 4}, {-2, 6}}, 1)[1], (POINT{-5, 6}));
    // A cubic whose handles lie on its ends is straight: its two ends alone.
    EXPECT_EQ(FlattenBezierPath(Points{{0, 0}, {0, 0}, {700, 90}, {700, 90}}, 1), (Points{{0, 0}, {700, 90}}));
}

TEST(StrokeThinning, ABumpOfAUnitStaysUntilTheToleranceTakesItAndEitherAxisThinsAlike) {
    // Tolerance 0 thins twice by half a unit to each side, which a bump of one unit passes; a tolerance of 1 thins
    // once more by a unit and takes it. Repeated points count once.
    const Points along{{0, 0}, {10, 0}, {10, 0}, {20, 1}, {30, 0}, {40, 0}};
    EXPECT_EQ(ReduceStrokePoints(along, 0), (Points{{0, 0}, {20, 1}, {40, 0}}));
    EXPECT_EQ(ReduceStrokePoints(along, 1), (Points{{0, 0}, {40, 0}}));
    Points down;
    for (const POINT point : along) down.push_back({point.y, point.x});
    EXPECT_EQ(ReduceStrokePoints(down, 0), (Points{{0, 0}, {1, 20}, {0, 40}}));
    EXPECT_EQ(ReduceStrokePoints(down, 1), (Points{{0, 0}, {0, 40}}));
    // A bump to the other side is kept alike: the edges of a wedge along an axis lie the tolerance to each side.
    EXPECT_EQ(ReduceStrokePoints(Points{{0, 0}, {10, 0}, {20, -1}, {30, 0}, {40, 0}}, 0),
              (Points{{0, 0}, {20, -1}, {40, 0}}));
    EXPECT_EQ(ReduceStrokePoints(Points{{0, 0}, {0, 10}, {-1, 20}, {0, 30}, {0, 40}}, 0),
              (Points{{0, 0}, {-1, 20}, {0, 40}}));
}

TEST(StrokeFitting, ARunIsFittedByItsTangentsThroughOneOrCloseToTwoInnerPoints) {
    // Hermite weights at the chord-length parameters. Through one inner point the two tangent lengths solve
    // C(t) = P1: for (0, 0), (60, 90), (200, 40), t = 108.2 / 256.8 and the lengths are 4.374 and 3.728, so the
    // handles lie at (0, 0) + 4.374 (60, 90) / 3 and (200, 40) - 3.728 (140, -50) / 3. Past two inner points they
    // are the least-squares lengths 4.492 and 4.209.
    EXPECT_EQ(FitBezierChain(Points{{0, 0}, {60, 90}, {200, 40}}, 12),
              (Points{{0, 0}, {87, 131}, {26, 102}, {200, 40}}));
    // The same stroke begun elsewhere has the same tangents, its handles moved with it.
    EXPECT_EQ(FitBezierChain(Points{{30, -20}, {90, 70}, {230, 20}}, 12),
              (Points{{30, -20}, {117, 111}, {56, 82}, {230, 20}}));
    EXPECT_EQ(FitBezierChain(Points{{0, 0}, {50, 80}, {150, 90}, {200, 0}}, 12),
              (Points{{0, 0}, {75, 120}, {130, 126}, {200, 0}}));
    EXPECT_EQ(FitBezierChain(Points{{0, 0}, {100, 0}, {110, 100}}, kMaxSmoothness),
              (Points{{0, 0}, {133, 0}, {97, -33}, {110, 100}}));
    EXPECT_EQ(FitBezierChain(Points{{0, 0}, {100, 0}, {300, 30}}, kMaxSmoothness),
              (Points{{0, 0}, {167, 0}, {67, -5}, {300, 30}}));
    // Two points, or one, make one straight segment with its handles at the thirds.
    EXPECT_EQ(FitBezierChain(Points{{0, 0}, {300, 90}}, 12), (Points{{0, 0}, {100, 30}, {200, 60}, {300, 90}}));
    EXPECT_EQ(FitBezierChain(Points{{5, 7}}, 12), (Points{{5, 7}, {5, 7}, {5, 7}, {5, 7}}));
}

/// A corner at the middle point makes two pieces of a chain, seven points; a smooth one is fitted as one piece.
bool IsCornerAt(POINT back, POINT ahead, int smoothness) {
    return FitBezierChain(Points{back, {0, 0}, ahead}, smoothness).size() == 7;
}

POINT Towards(int tenths, int length) {
    const double radians = tenths * std::numbers::pi / 1800;
    return {int(std::lround(length * std::cos(radians))), int(-std::lround(length * std::sin(radians)))};
}

TEST(StrokeCorners, EachLevelHasItsAngleAndItsLengthRatio) {
    // A turn at most as wide as the level's angle is a corner, and so is a point between segments whose lengths
    // differ by the level's ratio: 16 units against 16 x the ratio, which the table gives in sixteenths.
    const struct {
        int angle;
        int longer; ///< of the two segments, against 16
    } levels[] = {
        {1800, 16}, {1400, 47}, {1380, 49}, {1357, 51}, {1331, 53}, {1301, 55}, {1268, 57},
        {1231, 59}, {1191, 61}, {1147, 63}, {1100, 64}, {1052, 65}, {998, 67},  {938, 69},
        {872, 71},  {800, 73},  {722, 75},  {638, 77},  {548, 79},  {452, 81},
    };
    for (int level = 1; level < kMaxSmoothness; ++level) {
        const auto [angle, longer] = levels[level];
        EXPECT_TRUE(IsCornerAt({10000, 0}, Towards(angle, 10000), level)) << level;
        EXPECT_FALSE(IsCornerAt({10000, 0}, Towards(angle + 1, 10000), level)) << level;
        EXPECT_TRUE(IsCornerAt({16, 0}, {-longer, 0}, level)) << level;
        EXPECT_TRUE(IsCornerAt({0, longer}, {0, -16}, level)) << level;
        EXPECT_FALSE(IsCornerAt({16, 0}, {-longer + 1, 0}, level)) << level;
        EXPECT_FALSE(IsCornerAt({0, longer - 1}, {0, -16}, level)) << level;
    }
    // Level 0 keeps every point as a corner, the last level none.
    EXPECT_TRUE(IsCornerAt({100, 0}, {-100, 0}, 0));
    EXPECT_FALSE(IsCornerAt({100, 0}, {100, 1}, kMaxSmoothness));
}

} // namespace
} // namespace luma
