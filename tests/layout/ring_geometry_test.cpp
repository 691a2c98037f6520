// The geometry of rings, placeholders and the pyramid, on inputs whose axes, quadrants and ends all differ.
#include "layout/template/ring_geometry.h"

#include <gmock/gmock.h>

using namespace platform;

namespace luma {
namespace {

using enum TemplateKind;
using testing::ElementsAreArray;

TEST(FixedSinCos, EachRotationOfTheTableAndEachQuadrant) {
    struct Case {
        int radius, angle, unitsPerTurn;
        POINT point;
    };
    // With a radius of 65536, a single rotation of 1024 >> k of 8192 units gives the table's pair k itself.
    const Case cases[] = {
        {65536, 1024, 8192, {46341, 46341}},
        {65536, 512, 8192, {60547, 25080}},
        {65536, 256, 8192, {64277, 12785}},
        {65536, 128, 8192, {65220, 6424}},
        {65536, 64, 8192, {65457, 3216}},
        {65536, 32, 8192, {65516, 1608}},
        {65536, 16, 8192, {65531, 804}},
        {65536, 8, 8192, {65535, 402}},
        {65536, 4, 8192, {65536, 201}},
        {65536, 2, 8192, {65536, 101}},
        {65536, 1, 8192, {65536, 50}},
        // A quarter turn makes (r, 0) into (0, r) before the rotations; a half turn negates it.
        {65536, 2048 + 1024, 8192, {-46341, 46341}},
        {65536, 4096 + 512, 8192, {-60547, -25080}},
        {65536, 4096 + 2048 + 256, 8192, {12785, -64277}},
        {65536, 6144, 8192, {0, -65536}},
        // An angle beyond a turn, or below 0, comes back into the turn: 405 and -315 degrees are 45.
        {65536, 4050, 3600, {46341, 46341}},
        {65536, -3150, 3600, {46341, 46341}},
        // Two rotations: (46341 x 60547 - 46341 x 25080) >> 16 and (46341 x 25080 + 46341 x 60547) >> 16.
        {65536, 1024 + 512, 8192, {25078, 60547}},
        // Every one of the eleven rotations, each product shifted down.
        {65536, 2047, 8192, {47, 65531}},
        {30000, 2047, 8192, {20, 29995}},
        // Tenths of a degree: 10, 45 and 70 degrees, at the pyramid's radius.
        {10000, 100, 3600, {9845, 1731}},
        {10000, 450, 3600, {7071, 7071}},
        {10000, 700, 3600, {3425, 9393}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FixedSinCos(c.radius, c.angle, c.unitsPerTurn), c.point) << c.angle << " of " << c.unitsPerTurn;
}

/// A list-mode template with the given half axes and placeholders.
Template Ring(TemplateKind kind, int a, int b, int placeholders, int rotation = 0) {
    Template ring = *AllocTemplate(kind);
    ring.lpxBounds[1] = ring.lpxBounds[0] + a;
    ring.lpyBounds[1] = ring.lpyBounds[0] + b;
    ring.nPlaceholders = placeholders;
    ring.nRingRotation = rotation;
    BuildRingPointTable(ring);
    return ring;
}

TEST(RingGeometry, TheQuarterEllipseIsBisectedChordByChord) {
    // Worked through the bisection rule: near either end the chords are short along one axis (under 5 units), so
    // the points there are the chords' midpoints; elsewhere they are the larger roots of the two quadratics.
    struct Case {
        int a, b;
        std::vector<std::pair<int, POINT>> points;
    };
    const Case cases[] = {
        {600,
         433,
         {{0, {600, 0}},
          {1, {599, 6}},
          {2, {599, 12}},
          {3, {598, 18}},
          {8, {595, 51}},
          {32, {535, 194}},
          {64, {383, 332}},
          {96, {197, 407}},
          {125, {18, 432}},
          {127, {6, 432}},
          {128, {0, 433}}}},
        {300,
         700,
         {{1, {299, 6}},
          {4, {299, 24}},
          {16, {296, 97}},
          {64, {248, 391}},
          {85, {201, 516}},
          {120, {52, 688}},
          {126, {13, 698}},
          {127, {6, 699}},
          {128, {0, 700}}}},
    };
    for (const Case& c : cases) {
        const Template ring = Ring(Netmap, c.a, c.b, 6);
        for (const auto& [index, point] : c.points) EXPECT_EQ(ring.lpRingPoints[index], point) << c.b << ": " << index;
    }
}

TEST(RingGeometry, PlaceholdersStartWhereTheirCountSaysAndTurnClockwise) {
    struct Case {
        Template ring;
        std::vector<POINT> centres;
    };
    // Three Venn circles start at the top, at 2/5 of the ring's point: index 1 is 42 units into quadrant 0 and
    // index 2 is 43 before its end, so the two lower circles are not mirror images. Six Venn circles start at the
    // top too, unlike six placeholders of a Netmap. Four placeholders turned by 64 lie on the diagonals; five on a
    // flat ring start at the top.
    const Case cases[] = {
        {Ring(Venn, 600, 433, 3), {{960, 467}, {1157, 737}, {765, 739}}},
        {Ring(Venn, 600, 433, 6), {{960, 467}, {1155, 541}, {1157, 737}, {960, 813}, {765, 739}, {763, 543}}},
        {Ring(Netmap, 426, 426, 4, 64), {{1261, 339}, {1261, 941}, {659, 941}, {659, 339}}},
        {Ring(Netmap, 426, 300, 5), {{960, 340}, {1354, 528}, {1182, 895}, {743, 896}, {564, 532}}},
        {Ring(CircleSpoke, 426, 426, 6, 200),
         {{1025, 1059}, {631, 909}, {561, 494}, {895, 221}, {1289, 371}, {1359, 786}}},
        {Ring(Netmap, 426, 300, 2), {{1386, 640}, {534, 640}}},
    };
    for (const Case& c : cases) {
        std::vector<POINT> centres;
        for (int i = 0; i < c.ring.nPlaceholders; ++i) centres.push_back(GetPlaceholderCentre(c.ring, i, 1));
        EXPECT_THAT(centres, ElementsAreArray(c.centres)) << int(c.ring.bKind) << ", " << c.ring.nPlaceholders;
    }
    // The centre of a Circle/Spoke chart, whatever the index; a Netmap has no centre placeholder.
    const Template spoke = Ring(CircleSpoke, 426, 300, 6, 200);
    EXPECT_EQ(GetPlaceholderCentre(spoke, 3, 0), (POINT{960, 640}));
    EXPECT_EQ(GetPlaceholderRect(spoke, 3, 0), (RECT{800, 480, 1120, 800}));
    EXPECT_EQ(GetPlaceholderCentre(Ring(Netmap, 426, 300, 6), 0, 0), (POINT{960 + 184, 640 - 269}));
}

TEST(RingGeometry, APlaceholdersRectangleAndTheFinePositionsInIt) {
    // Venn circles reach 3/5 of each half axis from their centres: 360 across and 1299 / 5 = 259 down; the others
    // 160 each way.
    const Template venn = Ring(Venn, 600, 433, 3);
    EXPECT_EQ(GetPlaceholderRect(venn, 0, 1), (RECT{600, 208, 1320, 726}));
    EXPECT_EQ(GetPlaceholderRect(Ring(Netmap, 426, 300, 4), 1, 1), (RECT{1386 - 160, 480, 1386 + 160, 800}));
    Template empty = venn;
    empty.nPlaceholders = 0;
    EXPECT_EQ(GetPlaceholderRect(empty, 0, 1), RECT{});

    // 180 of the 720 units across in 10000 steps is 2500; 130 of the 518 down in 3600 steps is 903.97, truncated to
    // 903, which leads back to 129.93 units, rounded to 130.
    const RECT span{0, 1, 1, 2};
    EXPECT_EQ(PlaceholderPointToFine(venn, {780, 338}, span), (POINT{2500, 903}));
    EXPECT_EQ(PlaceholderFineToPoint(venn, span, {2500, 903}), (POINT{780, 338}));
    EXPECT_EQ(PlaceholderFineToPoint(venn, {2, 1, 3, 2}, {10000, 0}), (POINT{765 + 360, 739 - 259}));

    // The first placeholder of a Circle/Spoke ring, not its centre: (1013, 112, 1333, 432) round (1173, 272).
    const Template spoke = Ring(CircleSpoke, 426, 426, 6);
    EXPECT_EQ(PlaceholderPointToFine(spoke, {1093, 192}, span), (POINT{2500, 900}));
    EXPECT_EQ(PlaceholderFineToPoint(spoke, span, {2500, 900}), (POINT{1093, 192}));
    EXPECT_EQ(PlaceholderFineToPoint(spoke, {0, 0, 1, 1}, {2500, 900}), (POINT{880, 560})) << "the centre";
}

TEST(RingGeometry, TargetRingsAndTheirBands) {
    Template target = *AllocTemplate(Target);
    target.lpyBounds[3] = 1200;
    // Centred on (960, 640): ring 3 reaches 480 across and, stretched, 560 down.
    EXPECT_EQ(GetRingRect(target, 3), (RECT{480, 80, 1440, 1200}));
    EXPECT_EQ(GetRingRect(target, 1), (RECT{800, 480, 1120, 800}));
    // The band of ring 3 runs from 320 to 480 off the centre: 400 off is half way, from either edge.
    EXPECT_EQ(RadialPointToFine(target, {960, 1040}, 2, true), (POINT{0, 5000}));
    EXPECT_EQ(RadialPointToFine(target, {1360, 640}, 2, false), (POINT{5000, 0}));
    EXPECT_EQ(RadialPointToFine(target, {960 - 440, 640}, 2, true), (POINT{-7500, 0}));
    EXPECT_EQ(RadialFineToPoint(target, 2, {0, 5000}), (POINT{960, 1040}));
    EXPECT_EQ(RadialFineToPoint(target, 2, {-7500, 0}), (POINT{520, 640}));
    EXPECT_EQ(RadialFineToPoint(target, 2, {}), (POINT{960, 640}));
}

TEST(RingGeometry, AnEllipseTallerThanItIsWideHasItsFociOnItsHeight) {
    // Half axes 50 and 150 round (150, 200): the foci lie 141 above and below the centre. Integer roots let the
    // sides reach 4 units beyond the half width; the ends are met exactly.
    const RECT tall{100, 50, 200, 350};
    const std::pair<POINT, bool> points[] = {
        {{150, 350}, true}, {{150, 351}, false}, {{150, 50}, true}, {{150, 49}, false},
        {{204, 200}, true}, {{205, 200}, false}, {{96, 200}, true}, {{95, 200}, false},
    };
    for (const auto& [point, inside] : points)
        EXPECT_EQ(PointInEllipse(point, tall), inside) << point.x << ", " << point.y;

    // Each of these rectangles has one corner on or outside the ellipse: top left, top right, bottom left, bottom
    // right.
    const RECT oneCornerOut[] = {{102, 60, 150, 200}, {108, 120, 198, 200}, {102, 150, 150, 260}, {108, 150, 198, 260}};
    for (const RECT& rect : oneCornerOut) EXPECT_FALSE(RectInEllipse(rect, tall)) << rect.left << ", " << rect.top;
    EXPECT_TRUE(RectInEllipse({108, 150, 150, 200}, tall));
    EXPECT_FALSE(RectInEllipse({150, 200, 150, 350}, tall)) << "a corner on the ellipse is not inside it";
    EXPECT_TRUE(RectInEllipse({150, 200, 150, 349}, tall));
}

TEST(PyramidGeometry, TheWidthGrowsWithTheDistanceFromTheApexEitherWay) {
    // Half width = distance x sine / cosine of the half-angle, in ten-thousandths: 4993 / 8660 at 30 degrees.
    struct Case {
        int halfAngle, distance, halfWidth;
    };
    const Case cases[] = {
        {300, 340, 196},
        {300, -340, 196},
        {300, 180, 103},
        {450, 333, 333},
        {100, 1000, 175},
        {700, 100, 274},
        {300, 0, 0},
        // A right angle has no cosine: the widest a coordinate can be.
        {900, 10, 32767},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetPyramidHalfWidth(c.halfAngle, c.distance), c.halfWidth) << c.halfAngle << ", " << c.distance;

    // The pyramid's apex is (960, 80) and its half-angle 1260 - 960; the third row runs from 260 to 420.
    const auto pyramid = AllocTemplate(Pyramid);
    EXPECT_EQ(GetPyramidHalfWidth(*pyramid, 420), 196);
    EXPECT_EQ(GetPyramidHalfWidth(*pyramid, 80 - 340), 196);
    const std::array<POINT, 4> band = GetPyramidBandPolygon(*pyramid, {0, 2, 1, 3});
    EXPECT_THAT(band, ElementsAreArray({POINT{857, 260}, POINT{1063, 260}, POINT{1156, 420}, POINT{764, 420}}));
    EXPECT_EQ(GetPyramidCellOrigin(*pyramid, {0, 2, 1, 3}), (POINT{857, 260}));
    // A wider pyramid: 45 degrees.
    pyramid->lpxBounds[1] = 960 + 450;
    EXPECT_EQ(GetPyramidBandPolygon(*pyramid, {0, 0, 1, 1})[2], (POINT{960 + 160, 240}));
}

TEST(RingGeometry, TheSelectionStepsAroundTheRingByWayOfTheCentre) {
    const Template netmap = Ring(Netmap, 426, 426, 6);
    const Template spoke = Ring(CircleSpoke, 426, 426, 6);
    const RECT centre{0, 0, 1, 1};
    const RECT first{0, 1, 1, 2}, third{2, 1, 3, 2}, fourth{3, 1, 4, 2}, last{5, 1, 6, 2};
    EXPECT_EQ(SelectNextPlaceholder(netmap, third), fourth);
    EXPECT_EQ(SelectNextPlaceholder(netmap, last), first);
    EXPECT_EQ(SelectNextPlaceholder(spoke, last), centre);
    EXPECT_EQ(SelectNextPlaceholder(spoke, centre), first);
    EXPECT_EQ(SelectPreviousPlaceholder(netmap, fourth), third);
    EXPECT_EQ(SelectPreviousPlaceholder(netmap, first), last);
    EXPECT_EQ(SelectPreviousPlaceholder(spoke, first), centre);
    EXPECT_EQ(SelectPreviousPlaceholder(spoke, centre), last);
    EXPECT_EQ(PlaceholderArea(4), (RECT{4, 1, 5, 2}));
}

} // namespace
} // namespace luma
