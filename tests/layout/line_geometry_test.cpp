// The rules of line geometry, band outlines, labels along lines and line chains, on slanted lines, shapes wider than
// high and ends that differ, so that no exchanged axis, end or rounding gives the same answer.
#include "chart/model/active_chart.h"
#include "chart/model/chart.h"
#include "chart/model/chart_shape_defs.h"
#include "chart/model/object_list.h"
#include "layout/connectors/band_outline.h"
#include "layout/connectors/line_chains.h"
#include "layout/connectors/line_geometry.h"
#include "layout/connectors/line_labels.h"
#include "platform/base/rect.h"
#include "shell/util/geometry.h"
#include "support/chart_objects.h"

#include <gtest/gtest.h>

using namespace platform;

namespace luma {
namespace {

using Points = std::vector<POINT>;

class LineGeometry : public test::ChartObjects {
protected:
    /// A free curve through the points, with its ends and bounds.
    ChartObject& LineThrough(const Points& points) {
        ChartObject& line = ChartObjects::LineThrough(points);
        line.line.ptStart = points.empty() ? POINT{} : points.front();
        line.line.ptEnd = points.empty() ? POINT{} : points.back();
        line.rcBounds = GetPointsBounds(points);
        return line;
    }
    ChartObject& Band(const Points& points, int penWidth = 9) {
        ChartObject& band = LineThrough(points);
        band.line.stroke = {kBlack, LineStyle::Band, penWidth};
        return band;
    }
    /// A definition whose outline is met at 256ths of the size: right 200, top 30, left 60, bottom 250.
    ShapeDef& Define(WORD key, OutlineKind outline) {
        ShapeDef def;
        def.key.id = key;
        def.metafile = {1, 0};
        def.edgePoints = {{{200, 128}, {128, 30}, {60, 128}, {128, 250}}};
        def.outlineKind = outline;
        return GetChartShapeDefTable(chart).entries.emplace_back(def);
    }
    POINT Clipped(const ChartObject& shape, POINT outside, POINT end) {
        EXPECT_TRUE(ClipLineToShapeOutline(shape, outside, end)) << outside.x << ", " << outside.y;
        return end;
    }
};

// 330 wide and 207 high; the middle lines lie at (1001 + 1331) / 2 = 1166 and (2003 + 2210) / 2 = 2106.
constexpr RECT kWide{1001, 2003, 1331, 2210};

TEST_F(LineGeometry, ALineHeadOnThroughTheMiddleEndsAtTheEdgePointThatItMeets) {
    // 2003 + 30 x 207 / 256 = 2027 at the top, 2003 + 250 x 207 / 256 = 2205 at the bottom; 1001 + 60 x 330 / 256 =
    // 1078 at the left and 1001 + 200 x 330 / 256 = 1258 at the right.
    const ScopedActiveChart active(chart);
    Define(1, OutlineKind::General);
    const ChartObject& shape = Shape(kWide, 1);
    EXPECT_EQ(Clipped(shape, {1166, 1500}, {1166, 2150}), (POINT{1166, 2027}));
    EXPECT_EQ(Clipped(shape, {1166, 2600}, {1166, 2150}), (POINT{1166, 2205}));
    EXPECT_EQ(Clipped(shape, {500, 2106}, {1200, 2106}), (POINT{1078, 2106}));
    EXPECT_EQ(Clipped(shape, {1900, 2106}, {1200, 2106}), (POINT{1258, 2106}));
    {
        // The definition comes from the shape's own chart, while another one is active and has none.
        Chart other;
        const ScopedActiveChart elsewhere(other);
        EXPECT_EQ(Clipped(shape, {1166, 1500}, {1166, 2150}), (POINT{1166, 2027}));
    }
    // An end outside the shape, or at the outside point itself, is left alone.
    for (const POINT end : {POINT{1000, 2106}, POINT{1166, 2211}, POINT{1500, 1500}}) {
        POINT moved = end;
        EXPECT_FALSE(ClipLineToShapeOutline(shape, end == POINT{1500, 1500} ? end : POINT{1166, 1500}, moved));
        EXPECT_EQ(moved, end);
    }
}

TEST_F(LineGeometry, ALineAimedAtAnEllipsesCentreEndsOnItInEveryDirection) {
    // 200 wide and 120 high around (1101, 2063). Toward (90, -60): W H dx / 2 / isqrt(dy² W² + dx² H²) =
    // 24000 x 90 / 2 / 16144 = 66 across and -44 down; toward (60, 90): 37 and 55.
    const ScopedActiveChart active(chart);
    Define(1, OutlineKind::Ellipse);
    const ChartObject& ellipse = Shape({1001, 2003, 1201, 2123}, 1);
    for (const auto& [towards, end] : {std::pair{POINT{90, -60}, POINT{1167, 2019}},
                                       {POINT{-90, 60}, POINT{1035, 2107}},
                                       {POINT{60, 90}, POINT{1138, 2118}},
                                       {POINT{-60, -90}, POINT{1064, 2008}}})
        EXPECT_EQ(Clipped(ellipse, POINT{1101, 2063} + towards, {1101, 2063}), end) << towards.x << ", " << towards.y;

    // Larger directions are halved until both parts are below 128, larger boxes until both sides are below 256, and
    // each halving of the box doubles the result. A box 998 square toward (-924, 383): the direction becomes
    // (-115, 47) after three halvings and the box 249 square after two, scale 4; isqrt(47² 249² + 115² 249²) =
    // isqrt(956923434) = 30934, so 62001 x -115 / 2 / 30934 x 4 = -460 across and 62001 x 47 / 2 / 30934 x 4 = 188
    // down, which is 3 short of the outline's 191. A box 256 x 171 toward (60, 90) becomes 128 x 85, scale 2, root
    // isqrt(90² 128² + 60² 85²) = 12598: 10880 x 60 / 2 / 12598 x 2 = 50 and 10880 x 90 / 2 / 12598 x 2 = 76, where one
    // unit narrower the box is not halved and gives 52 and 78. Toward (128, -51) in a box 255 x 100 the direction
    // becomes (64, -25), root isqrt(25² 255² + 64² 100²) = 9033: 25500 x 64 / 2 / 9033 = 90 and -35.
    for (const auto& [size, towards, radius] : {std::tuple{SIZE{998, 998}, POINT{-924, 383}, POINT{-460, 188}},
                                                {SIZE{255, 100}, POINT{127, -51}, POINT{89, -35}},
                                                {SIZE{255, 100}, POINT{128, -51}, POINT{90, -35}},
                                                {SIZE{100, 255}, POINT{-57, -127}, POINT{-37, -83}},
                                                {SIZE{100, 255}, POINT{-57, -128}, POINT{-37, -85}},
                                                {SIZE{255, 171}, POINT{60, 90}, POINT{52, 78}},
                                                {SIZE{256, 171}, POINT{60, 90}, POINT{50, 76}},
                                                {SIZE{171, 255}, POINT{-90, 60}, POINT{-78, 52}},
                                                {SIZE{171, 256}, POINT{-90, 60}, POINT{-76, 50}},
                                                {SIZE{600, 340}, POINT{250, 260}, POINT{140, 148}}}) {
        const RECT bounds = RectAt({1001, 2003}, size);
        const POINT centre{(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2};
        EXPECT_EQ(Clipped(Shape(bounds, 1), centre + towards, centre), centre + radius)
            << size.cx << " x " << size.cy << " toward " << towards.x << ", " << towards.y;
    }
}

TEST_F(LineGeometry, ARectangleIsClippedAlongAnAxisAndATextObjectAnyWay) {
    const ScopedActiveChart active(chart);
    Define(1, OutlineKind::Rectangle);
    const ChartObject &rectangle = Shape(kWide, 1), &text = Shape(kWide, 0);
    EXPECT_EQ(Clipped(rectangle, {500, 2050}, {1100, 2050}), (POINT{1001, 2050}));
    EXPECT_EQ(Clipped(rectangle, {1100, 2900}, {1100, 2050}), (POINT{1100, 2210}));
    // Diagonally toward (1100, 2050) from (1500, 2250): the right edge is met at y = 2250 - 200 x 169 / 400.
    EXPECT_EQ(Clipped(text, {1500, 2250}, {1100, 2050}), (POINT{1331, 2165}));
    // A shape whose definition is missing is not clipped.
    POINT end{1100, 2050};
    EXPECT_FALSE(ClipLineToShapeOutline(Shape(kWide, 7), {500, 2050}, end));
}

TEST_F(LineGeometry, ThePointOfASegmentNearestToAPointTruncatesTowardItsStart) {
    // From (100, 200) along (600, 300): t = (p - a) . d, clamped to 0 .. 450000; t and L = 450000 are halved together
    // while L is above 32767 (four times, to 28125), then a + t d / L. Along (0, 700), p = (-50, 333): t = 93100 and
    // L = 490000 become 5818 and 30625, so y = 200 + 5818 x 700 / 30625 = 332.98, truncated to 332. Along (2000, 1000)
    // toward (1000, 1000): t = 2600000 and L = 5000000 become 10156 and 19531 after eight halvings, giving
    // (100 + 1039, 200 + 519); from the other end t = 2400000 becomes 9375, giving (2100 - 960, 1200 - 480).
    // A length that the halving brings to 32767 exactly stops there: along (310, 187), L = 131069 and t = 2805 become
    // 32767 and 701, giving (100 + 6.63, 200 + 4.0006). One that it brings to 32768 is halved once more: along
    // (257, 255), L = 131074 and t = 1532 become 16384 and 191, giving (100 + 2.996, 200 + 2.97).
    for (const auto& [a, b, p, nearest] :
         {std::tuple{POINT{100, 200}, POINT{700, 500}, POINT{400, 100}, POINT{300, 300}},
          {POINT{100, 200}, POINT{700, 500}, POINT{401, 100}, POINT{300, 300}},
          {POINT{700, 500}, POINT{100, 200}, POINT{401, 100}, POINT{301, 301}},
          {POINT{100, 200}, POINT{700, 500}, POINT{1000, 900}, POINT{700, 500}},
          {POINT{100, 200}, POINT{700, 500}, POINT{0, 0}, POINT{100, 200}},
          {POINT{100, 200}, POINT{100, 900}, POINT{-50, 333}, POINT{100, 332}},
          {POINT{100, 200}, POINT{800, 200}, POINT{333, -50}, POINT{332, 200}},
          {POINT{100, 200}, POINT{2100, 1200}, POINT{1000, 1000}, POINT{1139, 719}},
          {POINT{2100, 1200}, POINT{100, 200}, POINT{1000, 1000}, POINT{1140, 720}},
          {POINT{100, 200}, POINT{410, 387}, POINT{100, 215}, POINT{106, 204}},
          {POINT{100, 200}, POINT{357, 455}, POINT{101, 205}, POINT{102, 202}},
          {POINT{5, 5}, POINT{5, 5}, POINT{9, 9}, POINT{5, 5}}})
        EXPECT_EQ(ProjectPointOnSegment(a, b, p), nearest) << p.x << ", " << p.y;
}

TEST_F(LineGeometry, ABezierChainKeepsItsLeftoverPointsAndOtherLinesTheirStoredOnes) {
    // One cubic segment and one point after it: the segment flattened, then that point.
    ChartObject& curve = LineThrough({{0, 0}, {0, 300}, {900, 300}, {900, 0}, {1200, 40}});
    curve.line.curveFlags = CurveFlag::BezierPoints;
    const Points fine = GetLinePoints(curve, CurveDetail::Fine);
    ASSERT_EQ(fine.size(), 33U + 1 + 1);
    EXPECT_EQ(fine[fine.size() - 2], (POINT{900, 0}));
    EXPECT_EQ(fine.back(), (POINT{1200, 40}));
    curve.line.curveFlags = {};
    EXPECT_EQ(GetLinePoints(curve, CurveDetail::Fine).size(), 5U);

    // Dividers, straight lines, free curves without points and free lines are their two ends, whatever their objects:
    // here the centres of two boxes, which a routed line would start and end on.
    ChartObject& line = Add(ObjectKind::Line);
    line.line.ptStart = {10, 700};
    line.line.ptEnd = {610, 20};
    line.idStart = Shape(kWide, 0).nId;
    line.idEnd = Shape(Moved(kWide, {900, -1500}), 0).nId;
    for (const ConnectorRouteKind kind :
         {Route::Straight, Route::HorizontalDivider, Route::VerticalDivider, Route::FreeCurve}) {
        line.line.lineKind = line.line.routeKind = kind;
        EXPECT_EQ(GetLinePoints(line, CurveDetail::Fine), (Points{{10, 700}, {610, 20}})) << int(kind);
    }
    line.line.lineKind = line.line.routeKind = 0;
    EXPECT_NE(GetLinePoints(line, CurveDetail::Fine), (Points{{10, 700}, {610, 20}}));
    line.bFlags.Set(ObjectFlag::FreeLine);
    EXPECT_EQ(GetLinePoints(line, CurveDetail::Fine), (Points{{10, 700}, {610, 20}}));
    line.idStart = line.idEnd = kNoObject;
    line.bFlags.Clear(ObjectFlag::FreeLine);
    line.line.lineKind = line.line.routeKind = Route::Straight;
    UpdateLineBounds(line);
    EXPECT_EQ(line.rcBounds, (RECT{10, 20, 610, 700}));
}

TEST(BandWidths, EachPenWidthHasItsBandAndAnyOtherTheThinnest) {
    ChartObject line;
    line.bKind = ObjectKind::Line;
    for (const auto& [pen, half] : {std::pair{5, 20},
                                    {9, 40},
                                    {13, 80},
                                    {18, 120},
                                    {0, 10},
                                    {4, 10},
                                    {6, 10},
                                    {8, 10},
                                    {10, 10},
                                    {12, 10},
                                    {14, 10},
                                    {17, 10},
                                    {19, 10}}) {
        line.line.stroke.width = pen;
        EXPECT_EQ(LineBandWidth(line), half) << pen;
    }
}

TEST_F(LineGeometry, ABandsEdgesRunAWidthToEachSideOfASlantedLineAndMeetInAMitre) {
    // Along (300, 400) the left normal is (0.8, -0.6): 40 units of it are (32, -24).
    EXPECT_EQ(BuildBandLineOutline(Band({}), Points{{0, 0}, {300, 400}}).points,
              (Points{{32, -24}, {332, 376}, {268, 424}, {-32, 24}}));
    // Across a turn of the left normal from (0, -1) to (0.8, -0.6) the edges meet at (420, -40): the sum of the
    // normals, (0.8, -1.6), times 40 x 2 / |sum|².
    EXPECT_EQ(BuildBandLineOutline(Band({}), Points{{0, 0}, {400, 0}, {700, 400}}).points,
              (Points{{0, -40}, {420, -40}, {732, 376}, {668, 424}, {380, 40}, {0, 40}}));
    // Turning sharply back, the mitre is cut to twice the width from the corner; turning back along almost the same
    // slope, the edge keeps the offset of the segment that leaves.
    EXPECT_EQ(BuildBandLineOutline(Band({}), Points{{0, 0}, {400, 0}, {0, 100}}).points[1], (POINT{479, -10}));
    EXPECT_EQ(BuildBandLineOutline(Band({}), Points{{0, 0}, {400, 0}, {0, 30}}).points[1], (POINT{403, 40}));
}

TEST_F(LineGeometry, AStartFlareTakesHalfAShortLineAndNoneOfAVeryShortOne) {
    // One flare of 2 x 40 needs half of 80 units of line, and is then cut to half the line: 20 of 40.
    ChartObject& band = Band({});
    band.line.firstEnd.shape = LineEnd::kArrow;
    EXPECT_EQ(BuildBandLineOutline(band, Points{{0, 0}, {40, 0}}).points,
              (Points{{20, 80}, {0, 0}, {20, -80}, {20, -40}, {40, -40}, {40, 40}, {20, 40}}));
    EXPECT_EQ(BuildBandLineOutline(band, Points{{0, 0}, {39, 0}}).points.size(), 4U);
    // Two flares take a third each of a line shorter than three flares: 79 of 239 units.
    band.line.lastEnd.shape = LineEnd::kArrow;
    EXPECT_EQ(BuildBandLineOutline(band, Points{{0, 0}, {239, 0}}).points[3], (POINT{79, -40}));
    EXPECT_EQ(BuildBandLineOutline(band, Points{{0, 0}, {240, 0}}).points[3], (POINT{80, -40}));
}

TEST_F(LineGeometry, UnderAPlaqueAnAttachedEndStandsBackByTheDepth) {
    // 30 units along (300, 400) from an attached end: MulDiv(300, 30, 500) = 18 and MulDiv(400, 30, 500) = 24.
    ChartObject& band = Band({});
    band.line.bEffect = Effect::FromByte(9);
    band.line.nEffectDepth = 30;
    band.idStart = Shape(kWide, 1).nId;
    EXPECT_EQ(BuildBandLineOutline(band, Points{{0, 0}, {300, 400}}).points,
              (Points{{50, 0}, {332, 376}, {268, 424}, {-14, 48}}));
    band.idEnd = std::exchange(band.idStart, kNoObject);
    EXPECT_EQ(BuildBandLineOutline(band, Points{{0, 0}, {300, 400}}).points,
              (Points{{32, -24}, {314, 352}, {250, 400}, {-32, 24}}));
    // A segment shorter than the depth keeps its end.
    EXPECT_EQ(BuildBandLineOutline(band, Points{{0, 0}, {0, 29}}).points[1], (POINT{40, 29}));
}

TEST_F(LineGeometry, ABandRunsOnIntoAPlainLineThatItContinuesAndHidesTheSeam) {
    ChartObject& before = Band({{-300, 0}, {0, 0}});
    ChartObject& band = Band({});
    band.idStart = before.nId;
    const BandOutline joined = BuildBandLineOutline(band, Points{{0, 0}, {500, 0}}, {.joinChains = true});
    EXPECT_EQ(joined.points, (Points{{-300, -40}, {500, -40}, {500, 40}, {-300, 40}}));
    EXPECT_EQ(joined.edges.back(), Flags<BandEdge>{BandEdge::Hidden});
    EXPECT_EQ(joined.edges[1], Flags<BandEdge>{});
    // An arrowhead where the two meet keeps them apart, and so do two lines that do not line up.
    before.line.lastEnd.shape = LineEnd::kArrow;
    EXPECT_EQ(BuildBandLineOutline(band, Points{{0, 0}, {500, 0}}, {.joinChains = true}).points.front(),
              (POINT{0, -40}));
    before.line.lastEnd.shape = LineEnd::kPlain;
    before.line.ptEnd = {7, 9};
    EXPECT_EQ(BuildBandLineOutline(band, Points{{0, 0}, {500, 0}}, {.joinChains = true}).points.front(),
              (POINT{0, -40}));
}

TEST_F(LineGeometry, ABandRunsOnAtItsEndToo) {
    ChartObject& after = Band({{500, 0}, {900, 0}});
    ChartObject& band = Band({});
    band.idEnd = after.nId;
    const BandOutline joined = BuildBandLineOutline(band, Points{{0, 0}, {500, 0}}, {.joinChains = true});
    EXPECT_EQ(joined.points, (Points{{0, -40}, {900, -40}, {900, 40}, {0, 40}}));
    EXPECT_EQ(joined.edges[1], Flags<BandEdge>{BandEdge::Hidden});
    EXPECT_EQ(joined.edges[3], Flags<BandEdge>{});
}

TEST_F(LineGeometry, UnderAPlaqueAnEndWithAHeadStandsBackByTheDiagonalOfTheDepth) {
    // 30 x 1.414 = 42 units along (300, 400): MulDiv(300, 42, 500) = 25 and MulDiv(400, 42, 500) = 34, where the
    // flare's tip then stands.
    ChartObject& band = Band({});
    band.line.bEffect = Effect::FromByte(9);
    band.line.nEffectDepth = 30;
    band.line.firstEnd.shape = LineEnd::kArrow;
    band.idStart = Shape(kWide, 1).nId;
    EXPECT_EQ(BuildBandLineOutline(band, Points{{0, 0}, {300, 400}}).points[1], (POINT{25, 34}));
}

TEST_F(LineGeometry, ABandOfNoLengthRunsAlongTheXAxis) {
    EXPECT_EQ(BuildBandLineOutline(Band({}), Points{{7, 7}, {7, 7}}).points,
              (Points{{-33, 7}, {-33, 7}, {47, 7}, {47, 7}}));
}

TEST_F(LineGeometry, TheBoundsOfABezierChainAreThoseOfTheCurveNotOfItsHandles) {
    // The cubic over (0, 300) and (900, 300) reaches three quarters of 300 at its middle.
    const Points chain{{0, 0}, {0, 300}, {900, 300}, {900, 0}};
    ChartObject& curve = LineThrough(chain);
    curve.line.curveFlags = CurveFlag::BezierPoints;
    UpdateLineBounds(curve, chain);
    EXPECT_EQ(curve.rcBounds, (RECT{0, 0, 900, 225}));
    curve.line.curveFlags = {};
    UpdateLineBounds(curve, chain);
    EXPECT_EQ(curve.rcBounds, (RECT{0, 0, 900, 300}));
    curve.line.stroke = {kBlack, LineStyle::Band, 9};
    UpdateLineBounds(curve, {{0, 0}, {300, 400}});
    EXPECT_EQ(curve.rcBounds, (RECT{-32, -24, 332, 424}));
}

TEST_F(LineGeometry, ACurvedBandMarksItsFirstInnerAndLastPointsAndItsFlares) {
    ChartObject& band = Band({});
    band.line.routeKind = Route::CurveBit;
    band.line.lastEnd.shape = LineEnd::kArrow;
    using enum BandEdge;
    const BandOutline outline = BuildBandLineOutline(band, Points{{0, 0}, {100, 0}, {200, 0}, {300, 0}});
    std::vector<Flags<BandEdge>> expected;
    for (const BandEdge edge : {First, Inner, Inner, Last, EndFlare, EndFlare, EndFlare, Last, Inner, Inner, First})
        expected.push_back(edge);
    EXPECT_EQ(outline.edges, expected);
    EXPECT_EQ(outline.points[3], (POINT{220, -40})); // 80 back from the tip
}

TEST_F(LineGeometry, ALabelKeepsItsSegmentAndItsShareOfAnUnevenLine) {
    // Segments of 300, 400 and 700: a label 100 down the second is 25 % along it and 400 / 1400 = 28 % along all.
    ChartObject& line = LineThrough({{0, 0}, {300, 0}, {300, 400}, {1000, 400}});
    ChartObject& label = Add(ObjectKind::Shape);
    label.rcBounds = label.shape.rcText = {250, 80, 350, 121};
    label.shape.lpOwnerLine = &line;
    EXPECT_EQ(AttachTextToLine(chart, label, true), 28);
    EXPECT_EQ((std::tuple{label.shape.place.segment, label.shape.place.alongSegment, label.shape.place.alongLine}),
              (std::tuple{2, 25, 28}));
    // Re-routed to 700 across and 700 down, 28 % is 392 units: on the first segment, at 56 % of it. An odd height
    // of 41 keeps its size, 20 above the anchor and 21 below.
    line.line.lpPoints = {{0, 0}, {700, 0}, {700, 700}};
    PlaceTextOnLine(label, false);
    EXPECT_EQ(label.rcBounds, (RECT{342, -20, 442, 21}));
    EXPECT_EQ((std::pair{label.shape.place.segment, label.shape.place.alongSegment}), (std::pair{1, 56}));
    // Kept on its segment it stays at 25 % of the second one.
    PlaceTextOnLine(label, true);
    EXPECT_EQ(label.shape.place.segment, 1);
    label.shape.place = {2, 25, 28};
    PlaceTextOnLine(label, true);
    EXPECT_EQ(RectCenter(label.rcBounds), (POINT{700, 175}));
}

TEST_F(LineGeometry, ALabelPastItsSegmentIsPlacedAtItsEndUnlessItKeepsItsLine) {
    // The centre (150, 0) is 50 from both segments, so the first one is nearest; it lies 150 % along that segment
    // and 150 / 1100 = 13 % along the line.
    ChartObject& line = LineThrough({{0, 0}, {100, 0}, {100, 1000}});
    ChartObject& label = Add(ObjectKind::Shape);
    const RECT around{100, -20, 200, 20};
    label.rcBounds = label.shape.rcText = around;
    label.shape.lpOwnerLine = &line;
    EXPECT_EQ(AttachTextToLine(chart, label, true), 13);
    EXPECT_EQ(label.shape.place.segment, 0) << "kept on its line, it is not bound past the segment's end";
    EXPECT_EQ(AttachTextToLine(chart, label, false), 13);
    EXPECT_EQ((std::tuple{label.shape.place.segment, label.shape.place.alongSegment, label.shape.place.alongLine}),
              (std::tuple{1, 150, 13}));
    EXPECT_EQ(RectCenter(label.rcBounds), (POINT{100, 0}));
}

TEST_F(LineGeometry, ALabelWithinThreeUnitsOfItsPlaceStaysAndOnAJointTakesTheEarlierSegment) {
    ChartObject& line = LineThrough({{0, 0}, {1000, 0}});
    ChartObject& label = Add(ObjectKind::Shape);
    label.shape.lpOwnerLine = &line;
    // At 50 % the place runs from (500, 0) to the next percent at (510, 0), and three units around that.
    for (const auto& [centre, placed] : {std::pair{POINT{500, 2}, POINT{500, 2}},
                                         {POINT{500, 3}, POINT{500, 0}},
                                         {POINT{497, -3}, POINT{497, -3}},
                                         {POINT{496, 0}, POINT{500, 0}},
                                         {POINT{512, 0}, POINT{512, 0}},
                                         {POINT{513, 0}, POINT{500, 0}}}) {
        label.shape.place = {1, 50, 50};
        label.rcBounds = label.shape.rcText = RectAt(centre - POINT{50, 20}, {100, 40});
        PlaceTextOnLine(label, true);
        EXPECT_EQ(RectCenter(label.rcBounds), placed) << centre.x << ", " << centre.y;
    }
    // Half of 600 lands on the joint of two segments of 300: at the whole of the first.
    line.line.lpPoints = {{0, 0}, {300, 0}, {300, 300}};
    PlaceTextOnLine(label, false);
    EXPECT_EQ(std::pair(label.shape.place.segment, label.shape.place.alongSegment), std::pair(1, 100));
    // A line of no length leaves the label as it was.
    line.line.lpPoints = {{40, 40}, {40, 40}};
    const RECT before = label.rcBounds;
    EXPECT_EQ(AttachTextToLine(chart, label, true), 50);
    PlaceTextOnLine(label, false);
    EXPECT_EQ(label.rcBounds, before);
}

TEST_F(LineGeometry, ALabelTakesToAnotherLineWithinEightyUnits) {
    LineThrough({{0, 0}, {1000, 0}});
    ChartObject& label = Add(ObjectKind::Shape);
    for (const auto& [centre, bound] : {std::pair{POINT{500, 79}, true},
                                        {POINT{500, 80}, false},
                                        {POINT{250, -79}, true},
                                        {POINT{-79, 0}, true},
                                        {POINT{-80, 0}, false},
                                        {POINT{1079, 0}, false}}) { // the last beyond the line's end
        label.shape.lpOwnerLine = nullptr;
        label.rcBounds = label.shape.rcText = RectAt(centre - POINT{50, 20}, {100, 40});
        AttachTextToLine(chart, label, false);
        EXPECT_EQ(label.shape.lpOwnerLine != nullptr, bound) << centre.x << ", " << centre.y;
    }
}

TEST_F(LineGeometry, ALabelHoldsOnToItsOwnLineWithin160UnitsEvenWhenAnotherIsNearer) {
    ChartObject &own = LineThrough({{0, 0}, {1000, 0}}), &other = LineThrough({{0, 200}, {1000, 200}});
    ChartObject& label = Add(ObjectKind::Shape);
    for (const auto& [y, bound] : {std::pair{150, &own}, {159, &own}, {160, &other}, {130, &own}}) {
        label.shape.lpOwnerLine = &own;
        label.rcBounds = label.shape.rcText = RectAt({450, y - 20}, {100, 40});
        AttachTextToLine(chart, label, false);
        EXPECT_EQ(label.shape.lpOwnerLine, bound) << y;
    }
}

TEST_F(LineGeometry, ADeletedLinesPlaceInAChainGoesToItsPredecessorOnlyWhereTheObjectIsOlder) {
    // Two lines from one shape to another, the second in front of the first in both chains. Deleting the second
    // hands the chains on to the first where the shapes were made before it, and cuts them where one was made after.
    for (const bool startYounger : {false, true}) {
        ChartObject* from = startYounger ? nullptr : &Shape(kWide, 1);
        ChartObject& to = Shape(kWide, 1);
        ChartObject& first = LineThrough({});
        ChartObject& second = LineThrough({});
        if (!from) from = &Shape(kWide, 1);
        first.idStart = second.idStart = from->nId;
        first.idEnd = second.idEnd = to.nId;
        second.line.startLink = first.nId;
        second.line.endLink = first.nId;
        from->idEnd = second.nId;
        to.idStart = second.nId;
        // A label of the line that stays keeps its place.
        ChartObject& label = Add(ObjectKind::Shape);
        label.shape.lpOwnerLine = &first;
        label.shape.place = {1, 30, 30};
        UnlinkLineChains(second);
        EXPECT_EQ(label.shape.lpOwnerLine, &first);
        EXPECT_EQ(label.shape.place.alongLine, 30);
        EXPECT_EQ(from->idEnd, startYounger ? kNoObject : first.nId) << startYounger;
        EXPECT_EQ(to.idStart, first.nId) << startYounger;
    }
}

TEST_F(LineGeometry, TheEndsOfAChainAreFoundAlongItsObjectsUntilItBranches) {
    // a -> b -> c, each attached by its end to the next, and c to a shape.
    ChartObject &a = LineThrough({}), &b = LineThrough({}), &c = LineThrough({});
    for (ChartObject* line : {&a, &b, &c}) line->line.lineKind = Route::Straight;
    a.idEnd = b.nId;
    b.idEnd = c.nId;
    c.idEnd = Shape(kWide, 1).nId;
    b.idStart = a.nId;
    c.idStart = b.nId;
    EXPECT_EQ(LastLineInChain(a), &c);
    EXPECT_EQ(FirstLineInChain(c), &a);
    EXPECT_EQ(FirstLineInChain(a), &a);
    // A line that a chain enters from its side is where the walk stops; one entered at once gives none.
    c.line.startLink = a.nId;
    EXPECT_EQ(LastLineInChain(a), &b);
    EXPECT_EQ(LastLineInChain(b), nullptr);
    c.line.startLink = kNoObject;
    a.line.endLink = c.nId;
    EXPECT_EQ(FirstLineInChain(c), &b);
    EXPECT_EQ(LastLineInChain(a), &a);
    EXPECT_EQ(LastLineInChain(b), &c);
    b.line.endLink = a.nId;
    EXPECT_EQ(FirstLineInChain(c), nullptr);
    EXPECT_EQ(LastLineInChain(Shape(kWide, 1)), nullptr);

    // A divider is a chain of its own unless it belongs to a group, and a free line always is, whatever it touches.
    ChartObject& divider = LineThrough({});
    divider.line.lineKind = Route::HorizontalDivider;
    divider.idEnd = a.nId;
    for (const auto& [group, free, alone] :
         {std::tuple{BYTE(0), false, true}, {BYTE(2), false, false}, {BYTE(2), true, true}}) {
        divider.line.routeKind = group;
        divider.bFlags.Set(ObjectFlag::FreeLine, free);
        EXPECT_EQ(LastLineInChain(divider), alone ? &divider : nullptr) << int(group) << free;
        EXPECT_EQ(FirstLineInChain(divider), alone ? &divider : nullptr) << int(group) << free;
    }
}

} // namespace
} // namespace luma
