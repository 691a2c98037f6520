// Routes, curves, bands, chains and labels of lines, on objects that are in no window.
#include "chart/model/active_chart.h"
#include "chart/model/chart.h"
#include "chart/model/object_list.h"
#include "layout/connectors/band_outline.h"
#include "layout/connectors/bulge_drag.h"
#include "layout/connectors/connection_points.h"
#include "layout/connectors/curves.h"
#include "layout/connectors/line_chains.h"
#include "layout/connectors/line_geometry.h"
#include "layout/connectors/line_labels.h"
#include "layout/connectors/routing.h"
#include "layout/connectors/stroke_smoothing.h"
#include "layout/template/template.h"
#include "platform/base/rect.h"
#include "platform/base/scope_exit.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/guards.h"
#include "render/metafile/color_mode.h"
#include "render/paint/line_drawing.h"
#include "render/paint/line_ends.h"
#include "shell/util/geometry.h"
#include "support/chart_objects.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace platform;

namespace luma {
namespace {

using enum ConnectionSide;
using Points = std::vector<POINT>;

class Connectors : public test::ChartObjects {
protected:
    ChartObject& Box(const RECT& bounds) { return Shape(bounds); }
    ChartObject& Connect(ChartObject& from, ChartObject& to) {
        ChartObject& line = Add(ObjectKind::Line);
        line.idStart = from.nId;
        line.idEnd = to.nId;
        line.line.startLink = std::exchange(from.idEnd, line.nId);
        line.line.endLink = std::exchange(to.idStart, line.nId);
        return line;
    }
    Points Between(const RECT& from, ConnectionSide start, const RECT& to, ConnectionSide end,
                   ConnectorRouteKind kind = 0) {
        return BuildLinePoints({&Box(from), start}, {&Box(to), end}, kind, 0).points;
    }
};

constexpr RECT kA{1000, 1000, 1400, 1200};

TEST_F(Connectors, RightAngleRoutes) {
    EXPECT_EQ(Between(kA, Right, {2000, 1400, 2400, 1600}, Left),
              (Points{{1400, 1100}, {1700, 1100}, {1700, 1500}, {2000, 1500}}));
    EXPECT_EQ(Between(kA, Bottom, {1300, 1600, 1700, 1800}, Top),
              (Points{{1200, 1200}, {1200, 1400}, {1500, 1400}, {1500, 1600}}));
    EXPECT_EQ(Between(kA, Right, {2000, 1400, 2400, 1600}, Top), (Points{{1400, 1100}, {2200, 1100}, {2200, 1400}}));
    EXPECT_EQ(Between(kA, Top, {2000, 1000, 2400, 1200}, Top),
              (Points{{1200, 1000}, {1200, 920}, {2200, 920}, {2200, 1000}}));
    // A jog of under 20 units is taken out, and the end moves with it.
    EXPECT_EQ(Between(kA, Bottom, {1019, 1600, 1419, 1800}, Top), (Points{{1200, 1200}, {1200, 1600}}));
    EXPECT_EQ(Between(kA, Centre, {2000, 1400, 2400, 1600}, Centre, Route::StartsVertically),
              (Points{{1200, 1200}, {1200, 1500}, {2000, 1500}}));
    EXPECT_EQ(BuildLinePoints({.point = {0, 0}}, {.point = {500, 300}}, Route::EndsVertically, 0).points,
              (Points{{0, 0}, {500, 0}, {500, 300}}));
}

TEST_F(Connectors, AnEndAttachesToTheNearestPointWithinNinePixels) {
    // 333 units to 100 pixels make 29 units of reach; a tie goes to the lower side, the centre first.
    const ChartObject& box = Box(kA);
    for (const auto& [dropped, side] : {std::pair{POINT{1200, 1029}, Top},
                                        {POINT{1200, 1030}, Centre},
                                        {POINT{1221, 1021}, Top}, // 29.7 units away
                                        {POINT{1200, 1050}, Centre},
                                        {POINT{1371, 1100}, Right}})
        EXPECT_EQ(NearestConnectionPoint(box, dropped).side, side) << dropped.x << ", " << dropped.y;

    // Connection charts take a side for anything more than the reach beside the centre, and the nearest point
    // however far away.
    chart.descTemplate = AllocTemplate(TemplateKind::Connection);
    const ScopedActiveChart active(chart);
    for (const auto& [dropped, attached] : {std::pair{POINT{1167, 1010}, ConnectionPoint{Left, {1000, 1100}}},
                                            {POINT{1172, 1010}, ConnectionPoint{Top, {1200, 1000}}},
                                            {POINT{1300, 1195}, ConnectionPoint{Right, {1400, 1100}}},
                                            {POINT{1210, 1400}, ConnectionPoint{Bottom, {1200, 1200}}}})
        EXPECT_EQ(NearestConnectionPoint(box, dropped), attached) << dropped.x << ", " << dropped.y;
}

TEST(ConnectionMarkers, TheCentreIsACircleAndEachSideATriangleThatPointsOutwards) {
    const OwnedBitmap bitmap(CreateBitmap(200, 200, 1, 32));
    const OwnedDC dc(CreateCompatibleDC());
    SelectObject(dc, bitmap);
    SelectObject(dc, GetStockObject(BLACK_PEN));
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    const int r = 10;
    // The tip and the base's corners of each triangle, and the corners that an inward triangle would have.
    const struct {
        ConnectionSide side;
        std::vector<POINT> painted;
        std::vector<POINT> clear;
    } markers[] = {
        {Top, {{100, 90}, {90, 110}, {110, 110}}, {{90, 90}, {110, 90}}},
        {Right, {{110, 100}, {90, 90}, {90, 110}}, {{110, 90}, {110, 110}}},
        {Bottom, {{100, 110}, {90, 90}, {110, 90}}, {{90, 110}, {110, 110}}},
        {Left, {{90, 100}, {110, 90}, {110, 110}}, {{90, 90}, {90, 110}}},
        {Centre, {{100, 90}, {90, 100}}, {{90, 90}, {109, 109}}},
    };
    for (const auto& [side, painted, clear] : markers) {
        PatBlt(dc, 0, 0, 200, 200, WHITENESS);
        DrawConnectionPointMarker(dc, {side, {100, 100}}, r);
        for (const POINT point : painted) EXPECT_EQ(GetPixel(dc, point.x, point.y), kBlack) << int(side);
        for (const POINT point : clear) EXPECT_EQ(GetPixel(dc, point.x, point.y), kWhite) << int(side);
    }
}

TEST_F(Connectors, ALooseEndNearItsStartIsReachedByOneCorner) {
    // From the centre of the box the free end lies right and below, within 40 units on both axes: the start leaves
    // on the right, the end is entered from the top, and the five-point route around the box keeps one corner.
    EXPECT_EQ(BuildLinePoints({&Box(kA), Centre}, {.point = {1230, 1120}}, 0, 0).points,
              (Points{{1400, 1100}, {1230, 1100}, {1230, 1120}}));
}

TEST_F(Connectors, InAnOrgChartALineToASubordinatesSideStartsBeyondIt) {
    // The child lies below the parent and overlaps its right part: the start moves to the middle of the two right
    // edges, (1350 + 1400) / 2, and the route runs down from there and in to the child's right side.
    chart.descTemplate = AllocTemplate(TemplateKind::Org);
    const ScopedActiveChart active(chart);
    EXPECT_EQ(Between(kA, Bottom, {1100, 1600, 1350, 1800}, Right), (Points{{1375, 1200}, {1375, 1700}, {1350, 1700}}));
}

TEST_F(Connectors, EveryPairOfSidesIsJoinedAtRightAnglesWithoutCrossingEitherShape) {
    for (const POINT away :
         {POINT{900, 700}, {-900, 700}, {900, -700}, {-900, -700}, {900, 0}, {-900, 0}, {0, 700}, {0, -700}}) {
        const RECT b = Moved(kA, away);
        for (const ConnectionSide start : {Top, Right, Bottom, Left}) {
            for (const ConnectionSide end : {Top, Right, Bottom, Left}) {
                SCOPED_TRACE(testing::Message()
                             << away.x << "," << away.y << " sides " << int(start) << " " << int(end));
                const Points route = Between(kA, start, b, end);
                for (size_t i = 1; i < route.size(); ++i) {
                    EXPECT_TRUE(route[i].x == route[i - 1].x || route[i].y == route[i - 1].y);
                    const RECT segment = Inflated(RectBetween(route[i - 1], route[i]), 1, 1);
                    EXPECT_FALSE(RectsIntersect(segment, Inflated(kA, -2, -2)) ||
                                 RectsIntersect(segment, Inflated(b, -2, -2)));
                }
            }
        }
    }
}

TEST_F(Connectors, CurvesReachTheirEndsAtAnySizeAndBowsComeInMirroredPairs) {
    const RouteEnd start{.point = {0, 1000}}, end{.point = {2000, 1000}};
    const Points bow = BuildLinePoints(start, end, Route::Bow, 64).points;
    ASSERT_EQ(bow.size(), 65U);
    EXPECT_EQ(bow[32], (POINT{1000, 500}));
    EXPECT_EQ(bow.back(), end.point);
    EXPECT_EQ(BuildLinePoints(start, end, Route::Bow | 1, 64).points[32], (POINT{1000, 1500}));

    const Points elbow = BuildElbowCurve({0, 0}, {32000, 32000}, Route::StartsVertically, 181, 42);
    EXPECT_EQ(elbow.back(), (POINT{32000, 32000}));
    EXPECT_TRUE(std::ranges::is_sorted(elbow, {}, &POINT::x));
}

TEST_F(Connectors, ABowAndAnElbowCurveFollowTheirFixedPointSteps) {
    // A bulge of -32 sixty-fourths puts the control point 500 below the chord; the steps are in 4096ths.
    const Points bow = BuildLinePoints({.point = {0, 1000}}, {.point = {2000, 1000}}, Route::Bow, 0xE0).points;
    EXPECT_EQ(bow[16], (POINT{500, 1187}));
    EXPECT_EQ(bow[32], (POINT{1000, 1250}));
    // The second handle lies at 1000 - 181000 / 256 taken by a shift, 292; its middle point is then (499, 250).
    const Points elbow = BuildElbowCurve({0, 0}, {1000, 500}, 0, 181, 42);
    ASSERT_EQ(elbow.size(), 43U);
    EXPECT_EQ(elbow[21], (POINT{499, 250}));
    EXPECT_EQ(elbow[42], (POINT{1000, 500}));
}

TEST_F(Connectors, ALineIsClippedToTheEdgeOfARectThatItCrosses) {
    const RECT box{200, 400, 800, 600};
    for (const auto& [outside, end, clipped] : {
             std::tuple{POINT{0, 500}, POINT{500, 500}, POINT{200, 500}},
             {POINT{300, 100}, POINT{500, 500}, POINT{450, 400}},   // above, not beside
             {POINT{0, 0}, POINT{300, 500}, POINT{240, 400}},       // misses the left edge, so crosses the top
             {POINT{1000, 1000}, POINT{500, 401}, POINT{666, 600}}, // 399000 / 599, truncated
         }) {
        POINT moved = end;
        EXPECT_TRUE(ClipLineToRect(outside, moved, box));
        EXPECT_EQ(moved, clipped) << outside.x << ", " << outside.y;
    }
    POINT inside{500, 500};
    EXPECT_FALSE(ClipLineToRect({400, 450}, inside, box));
    EXPECT_EQ(inside, (POINT{500, 500}));
}

TEST_F(Connectors, ALongBezierChainIsFlattenedInFull) {
    Points chain{{0, 0}};
    for (int x = 0; x < 30000; x += 300) chain.insert(chain.end(), {{x + 100, 500}, {x + 200, -500}, {x + 300, 0}});
    ChartObject& curve = LineThrough(chain);
    curve.line.curveFlags = CurveFlag::BezierPoints;
    EXPECT_EQ(GetLinePoints(curve, CurveDetail::ControlPoints), chain);
    EXPECT_EQ(GetLinePoints(curve, CurveDetail::Fine).size(), 1U + 100 * 33);
    EXPECT_EQ(GetLinePoints(curve, CurveDetail::Coarse).size(), 1U + 100 * 7);
}

TEST_F(Connectors, ABandRunsClockwiseWithMitresAndFlares) {
    ChartObject& band = LineThrough({});
    band.line.stroke = {kBlack, LineStyle::Band, 9};
    EXPECT_EQ(BuildBandLineOutline(band, Points{{0, 0}, {500, 0}, {500, 500}}).points,
              (Points{{0, -40}, {540, -40}, {540, 500}, {460, 500}, {460, 40}, {0, 40}}));
    band.line.lastEnd.shape = LineEnd::kArrow;
    EXPECT_EQ(BuildBandLineOutline(band, Points{{0, 0}, {500, 0}}).points,
              (Points{{0, -40}, {420, -40}, {420, -80}, {500, 0}, {420, 80}, {420, 40}, {0, 40}}));
    EXPECT_EQ(BuildBandLineOutline(band, Points{{0, 0}, {39, 0}}).points.size(), 4U);
    EXPECT_EQ(BuildBandLineOutline(band, Points{{7, 7}, {7, 7}}).points.size(), 4U);
}

TEST_F(Connectors, BandEndsFlareByTheirWidthOrAThirdOfAShortLine) {
    // Half-width 40 and flares of 2 x 40: two flares need 0.75 x 80 = 60 units of line, and then take a third each.
    ChartObject& band = LineThrough({});
    band.line.stroke = {kBlack, LineStyle::Band, 9};
    band.line.firstEnd.shape = band.line.lastEnd.shape = LineEnd::kArrow;
    EXPECT_EQ(BuildBandLineOutline(band, Points{{0, 0}, {59, 0}}).points.size(), 4U);
    EXPECT_EQ(
        BuildBandLineOutline(band, Points{{0, 0}, {60, 0}}).points,
        (Points{{20, 80}, {0, 0}, {20, -80}, {20, -40}, {40, -40}, {40, -80}, {60, 0}, {40, 80}, {40, 40}, {20, 40}}));
    // The thinnest band is 10 each side, and a pen of width 0 flares three times as wide: 30 long and 30 out.
    band.line.stroke.width = 0;
    band.line.firstEnd.shape = LineEnd::kPlain;
    EXPECT_EQ(BuildBandLineOutline(band, Points{{0, 0}, {500, 0}}).points,
              (Points{{0, -10}, {470, -10}, {470, -30}, {500, 0}, {470, 30}, {470, 10}, {0, 10}}));
}

TEST_F(Connectors, DeletingALineClosesItsChainsAndFreesItsLabel) {
    ChartObject &from = Box(kA), &to = Box(kA), &label = Add(ObjectKind::Shape);
    ChartObject &first = Connect(from, to), &middle = Connect(from, to), &last = Connect(from, to);
    label.shape.lpOwnerLine = &middle;
    UnlinkLineChains(middle);
    EXPECT_EQ(std::pair(last.line.startLink, last.line.endLink), std::pair(first.nId, first.nId));
    // The line that it followed keeps its own links, which led elsewhere.
    EXPECT_EQ(std::pair(first.line.startLink, first.line.endLink), std::pair(kNoObject, kNoObject));
    EXPECT_EQ(label.shape.lpOwnerLine, nullptr);
    UnlinkLineChains(last);
    EXPECT_EQ(std::pair(from.idEnd, to.idStart), std::pair(first.nId, first.nId));
    UnlinkLineChains(to);
    EXPECT_EQ(std::pair(first.idStart, first.idEnd), std::pair(from.nId, kNoObject));
}

TEST_F(Connectors, ChainsThatLoopOrLeadNowhereAreWalkedOnce) {
    ChartObject &a = LineThrough({}), &b = LineThrough({}), &c = LineThrough({});
    a.idEnd = a.line.startLink = b.nId;
    b.idEnd = b.line.startLink = c.nId;
    c.idEnd = c.line.startLink = b.nId;
    c.idStart = 30000;
    for (const ConnectorRouteKind kind : {Route::Straight, Route::HorizontalDivider}) {
        a.line.lineKind = b.line.lineKind = c.line.lineKind = kind;
        int visits = 0;
        ForEachLinePart(a, [&](ChartObject&) { return ++visits > 0; });
        EXPECT_EQ(visits, 3);
    }
    a.line.lineKind = Route::Straight;
    b.line.startLink = c.line.startLink = kNoObject;
    EXPECT_EQ(LastLineInChain(a), &c);
}

TEST_F(Connectors, ALabelKeepsItsShareOfTheLineEvenWithADamagedSegmentNumber) {
    ChartObject &line = LineThrough({{0, 0}, {1000, 0}}), &label = Add(ObjectKind::Shape);
    label.rcBounds = label.shape.rcText = {450, -20, 550, 20};
    label.shape.lpOwnerLine = &line;
    EXPECT_EQ(AttachTextToLine(chart, label, true), 50);

    line.line.lpPoints = {{0, 0}, {400, 0}, {400, 1600}};
    PlaceTextOnLine(label, true);
    EXPECT_EQ(RectCenter(label.rcBounds), (POINT{200, 0}));
    label.shape.place.segment = 77;
    PlaceTextOnLine(label, true);
    EXPECT_EQ(label.rcBounds, (RECT{350, 572, 450, 612})); // 37 % of the second segment
}

TEST_F(Connectors, TheMiddleOfACurveWhoseEndsMeetCanStillBeDragged) {
    for (const ConnectorRouteKind kind : {Route::Bow, Route::CurveBit}) {
        ChartObject& curve = Add(ObjectKind::Line);
        curve.line.lineKind = curve.line.routeKind = kind;
        curve.line.bulge = 64;
        curve.line.ptStart = curve.line.ptEnd = {500, 500};
        BulgeDrag drag(curve);
        EXPECT_FALSE(drag.Track({900, 100}).points.empty());
    }
}

TEST(LineEnds, ClosedShapesHoldTheLineBack) {
    EXPECT_EQ(LineEndSetback({12, 2}), 96);
    EXPECT_EQ(LineEndSetback({11, 4}), 68);
    EXPECT_EQ(LineEndSetback({1, 2}), 0);
    EXPECT_EQ(LineEndSetback({3, 5}), 0);
    // A circle by (3200 / 12 + 5) / 10, a slender triangle by (6400 / 6 + 5) / 10, a notched arrow by three
    // quarters of (4000 / 7 + 5) / 10 = 57, rounded; a circle behind a bar lets the line run to the bar.
    EXPECT_EQ(LineEndSetback({9, 0}), 27);
    EXPECT_EQ(LineEndSetback({6, 4}), 107);
    EXPECT_EQ(LineEndSetback({10, 1}), 43);
    EXPECT_EQ(LineEndSetback({2, 3}), 56);
    EXPECT_EQ(LineEndSetback({14, 2}), 0);
}

TEST_F(Connectors, ALineStopsShortOfItsHeadByWholeHundredthsOfItsLength) {
    // A setback of 48 on a segment of 210 is 22 hundredths of it, 46 units: the body reaches 164, the head's base
    // stands at 162, so the body shows inside an unfilled head.
    const OwnedBitmap bitmap(CreateBitmap(300, 200, 1, 32));
    const OwnedDC dc(CreateCompatibleDC());
    SelectObject(dc, bitmap);
    PatBlt(dc, 0, 0, 300, 200, WHITENESS);
    SelectObject(dc, GetStockObject(BLACK_PEN));
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    ChartObject& line = LineThrough({});
    line.line.stroke = {kBlack, LineStyle::Solid, 0};
    line.line.lastEnd = {2, 2};
    line.line.endsShown = LineEndFlag::AtLastPoint;
    DrawLineWithEnds(dc, {0, 100}, {210, 100}, line, SegmentEnds::Both);
    EXPECT_EQ(GetPixel(dc, 163, 100), kBlack);
    EXPECT_EQ(GetPixel(dc, 166, 100), kWhite);
    EXPECT_EQ(GetPixel(dc, 162, 80), kBlack) << "the head's base";
}

TEST_F(Connectors, AWideLineStopsAQuarterOfItsWidthShortOfAShapeItEndsOn) {
    const OwnedBitmap bitmap(CreateBitmap(300, 200, 1, 32));
    const OwnedDC dc(CreateCompatibleDC());
    SelectObject(dc, bitmap);
    const OwnedPen pen(CreatePen(PS_SOLID, 8, kBlack));
    SelectObject(dc, pen);
    ChartObject& line = LineThrough({});
    line.line.stroke = {kBlack, LineStyle::Solid, 8};
    for (const bool attached : {false, true}) {
        line.idEnd = attached ? Box(kA).nId : kNoObject;
        PatBlt(dc, 0, 0, 300, 200, WHITENESS);
        DrawLineWithEnds(dc, {0, 100}, {200, 100}, line, SegmentEnds::Both);
        // The pen's round end covers 3 pixels beyond the end of the body, which stops at 200, or at 198 on a shape.
        EXPECT_EQ(GetPixel(dc, 201, 100), kBlack) << attached;
        EXPECT_EQ(GetPixel(dc, 202, 100), attached ? kWhite : kBlack) << attached;
        EXPECT_EQ(GetPixel(dc, 203, 100), attached ? kWhite : kBlack) << attached;
    }
}

TEST(LineEnds, OnASegmentOfNoLengthTheEndPointsUpAndTheStartDown) {
    const OwnedBitmap bitmap(CreateBitmap(200, 200, 1, 32));
    const OwnedDC dc(CreateCompatibleDC());
    SelectObject(dc, bitmap);
    PatBlt(dc, 0, 0, 200, 200, WHITENESS);
    DrawLineEnd(dc, {1, 2}, {kBlack, LineStyle::Solid, 0}, {100, 100}, {100, 100}, false);
    DrawLineEnd(dc, {1, 2}, {kBlack, LineStyle::Solid, 0}, {100, 100}, {100, 100}, true);
    // The wings reach 48 back and 19 out from the tip.
    for (const POINT painted : {POINT{119, 148}, POINT{81, 148}, POINT{119, 52}, POINT{81, 52}})
        EXPECT_EQ(GetPixel(dc, painted.x, painted.y), kBlack) << painted.x << ", " << painted.y;
    for (const POINT clear : {POINT{148, 119}, POINT{52, 81}})
        EXPECT_EQ(GetPixel(dc, clear.x, clear.y), kWhite) << clear.x << ", " << clear.y;
}

TEST(LineEnds, AnOpenArrowheadReachesBackAndOutByItsSize) {
    // Size 2: a depth of (4800 / 10 + 5) / 10 = 48 and a half-width of (4800 / 25 + 5) / 10 = 19, one unit a pixel.
    const OwnedBitmap bitmap(CreateBitmap(300, 200, 1, 32));
    const OwnedDC dc(CreateCompatibleDC());
    SelectObject(dc, bitmap);
    PatBlt(dc, 0, 0, 300, 200, WHITENESS);
    DrawLineEnd(dc, {1, 2}, {kBlack, LineStyle::Solid, 0}, {0, 100}, {200, 100}, false);
    for (const POINT painted : {POINT{152, 119}, POINT{152, 81}, POINT{200, 100}})
        EXPECT_EQ(GetPixel(dc, painted.x, painted.y), kBlack) << painted.x << ", " << painted.y;
    for (const POINT clear : {POINT{151, 120}, POINT{151, 80}, POINT{201, 100}})
        EXPECT_EQ(GetPixel(dc, clear.x, clear.y), kWhite) << clear.x << ", " << clear.y;
}

TEST(LineEnds, AFilledHeadTakesTheGreyOrTheWhiteOfTheColourMode) {
    // A solid triangle of size 2 on a line that runs right to (200, 100): its base stands 48 back, at x 152.
    const OwnedBitmap bitmap(CreateBitmap(300, 200, 1, 32));
    const OwnedDC dc(CreateCompatibleDC());
    SelectObject(dc, bitmap);
    for (const auto& [mode, inside, base] : {std::tuple{ColorMode::GrayScale, RGB(76, 76, 76), RGB(76, 76, 76)},
                                             {ColorMode::BlackWhite, kWhite, kBlack}}) {
        const ScopedValue drawing(gDrawColorMode, mode);
        PatBlt(dc, 0, 0, 300, 200, BLACKNESS);
        DrawLineEnd(dc, {3, 2}, {RGB(255, 0, 0), LineStyle::Solid, 0}, {0, 100}, {200, 100}, false);
        EXPECT_EQ(GetPixel(dc, 180, 100), inside) << int(mode);
        EXPECT_EQ(GetPixel(dc, 152, 100), base) << int(mode);
    }
}

TEST(Curves, ANewCurveBendsByItsKindsDefault) {
    // A bow in sixty-fourths of its chord, less around a ring; an elbow curve in 256ths of the way between its ends.
    EXPECT_EQ(DefaultBulge(Route::Bow, TemplateKind::Flow), 64);
    EXPECT_EQ(DefaultBulge(Route::Bow, TemplateKind::CircleSpoke), 22);
    EXPECT_EQ(DefaultBulge(Route::AutoElbowCurve, TemplateKind::Flow), 181);
    EXPECT_EQ(DefaultBulge(Route::AutoElbowCurve, TemplateKind::CircleSpoke), 181);
    EXPECT_EQ(DefaultBulge(Route::Straight, TemplateKind::Flow), 0);
}

TEST(Curves, AnglesRunAnticlockwiseOnTheScreen) {
    for (const auto& [dx, dy, angle] :
         {std::tuple{10, 0, 0}, {0, -10, 900}, {-10, 0, 1800}, {0, 10, 2700}, {10, 10, 3150}}) {
        EXPECT_EQ(VectorAngleTenths(dx, dy), angle);
        EXPECT_NEAR(ScaleByCosine(angle, 1000), 1000 * dx / std::hypot(dx, dy), 0.5);
        EXPECT_NEAR(ScaleBySine(angle, 1000), 1000 * dy / std::hypot(dx, dy), 0.5);
    }
    EXPECT_EQ(ConstrainToAngleStep({0, 0}, {-1000, -1192}), (POINT{-1192, -1192})); // 50 degrees
    EXPECT_EQ(ConstrainToAngleStep({0, 0}, {-1000, -1330}), (POINT{-768, -1330}));  // 53 degrees
}

TEST(Strokes, StraightRunsBecomeSingleSegmentsThatMeetInACorner) {
    Points stroke;
    for (int i = 0; i <= 90; ++i) stroke.push_back({i, 0});
    EXPECT_EQ(SmoothStroke(stroke, 2, 12), (Points{{0, 0}, {30, 0}, {60, 0}, {90, 0}}));
    for (int i = 1; i <= 60; ++i) stroke.push_back({90 - i, i});
    EXPECT_EQ(SmoothStroke(stroke, 2, 12), (Points{{0, 0}, {30, 0}, {60, 0}, {90, 0}, {70, 20}, {50, 40}, {30, 60}}));
}

TEST(Strokes, ACircleStaysRoundAndClosesSmoothly) {
    Points stroke;
    for (int angle = 0; angle <= 3600; angle += 20)
        stroke.push_back({ScaleByCosine(angle, 200), ScaleBySine(angle, 200)});
    const Points chain = SmoothStroke(stroke, 2, 12);
    ASSERT_EQ(chain.size() % 3, 1U);
    EXPECT_LT(chain.size(), 40U);
    for (size_t i = 0; i + 3 < chain.size(); i += 3)
        for (const POINT point : FlattenBezierPath(std::span(chain).subspan(i, 4), 1))
            EXPECT_NEAR(PointDistance({}, point), 200, 8);
    const POINT leaving = chain[1] - chain[0], arriving = chain.back() - chain[chain.size() - 2];
    EXPECT_LT(InteriorAngle(VectorAngleTenths(leaving.x, leaving.y), VectorAngleTenths(arriving.x, arriving.y)), 100);
}

} // namespace
} // namespace luma
