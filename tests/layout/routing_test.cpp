// The rules of connection points and connector routes, on shapes that are wider than high, at odd coordinates, in
// every quadrant and from every side, so that no exchanged axis, side or rounding gives the same route.
#include "chart/model/active_chart.h"
#include "chart/model/chart.h"
#include "chart/model/chart_shape_defs.h"
#include "chart/model/object_list.h"
#include "chart/view/mapping.h"
#include "layout/connectors/bulge_drag.h"
#include "layout/connectors/connection_points.h"
#include "layout/connectors/line_geometry.h"
#include "layout/connectors/routing.h"
#include "layout/template/template.h"
#include "platform/base/rect.h"
#include "platform/base/scope_exit.h"
#include "platform/graphics/drawing.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/guards.h"
#include "platform/graphics/metafile.h"
#include "support/app.h"

#include <gtest/gtest.h>

using namespace platform;

namespace luma {
namespace {

using enum ConnectionSide;
using Points = std::vector<POINT>;

class Routes : public testing::Test {
protected:
    ChartObject& Box(Chart& in, const RECT& bounds, WORD key = 1) {
        ChartObject& shape = AllocChartObject(in);
        shape.bKind = ObjectKind::Shape;
        shape.idStart = shape.idEnd = kNoObject;
        shape.shape.key.id = key;
        shape.rcBounds = bounds;
        AddChartObject(in, shape);
        return shape;
    }
    ChartObject& Box(const RECT& bounds, WORD key = 1) { return Box(chart, bounds, key); }

    Chart chart;
};

// Wider than high, at odd coordinates: its connection points are (1211, 1003), (1421, 1110), (1211, 1217) and
// (1001, 1110), and its centre lies at (1211, 1110).
constexpr RECT kStart{1001, 1003, 1421, 1217};

TEST_F(Routes, EachTurnOfTheRightAngleRuleGoesAroundTheShapesOnItsOwnWay) {
    // Worked from the rule: the figure is turned so that the start side faces left, the end side and the quadrant of
    // the end are turned with it, and the case of the turned end side and quadrant lays out the corners; the stub is
    // 80 units, and a midpoint of two edges is their sum halved toward zero.
    const struct {
        RECT end;
        ConnectionSide from, to;
        Points route;
    } cases[] = {
        // The end is entered from below in the turned frame, from the right half: around behind the start.
        {{186, 945, 436, 1076}, Top, Left, {{1211, 1003}, {1211, 865}, {106, 865}, {106, 1010}, {186, 1010}}},
        {{186, 1245, 436, 1376}, Right, Top, {{1421, 1110}, {1501, 1110}, {1501, 1231}, {311, 1231}, {311, 1245}}},
        // ... from the left half: blocked, past the middle between the two, or straight across.
        {{1106, 1185, 1237, 1435},
         Bottom,
         Right,
         {{1211, 1217}, {1211, 1515}, {1317, 1515}, {1317, 1310}, {1237, 1310}}},
        {{186, 1015, 436, 1146}, Left, Bottom, {{1001, 1110}, {718, 1110}, {718, 1226}, {311, 1226}, {311, 1146}}},
        {{1211, 205, 1811, 616}, Top, Left, {{1211, 1003}, {1211, 809}, {1131, 809}, {1131, 410}, {1211, 410}}},
        {{1386, 1145, 1636, 1276}, Right, Top, {{1421, 1110}, {1511, 1110}, {1511, 1145}}},
        // ... or first clear of the start by a stub, level with the end or half way down to it.
        {{968, 1225, 1008, 1255},
         Bottom,
         Right,
         {{1211, 1217}, {1211, 1297}, {1109, 1297}, {1109, 1240}, {1008, 1240}}},
        {{922, 500, 962, 530}, Left, Bottom, {{1001, 1110}, {921, 1110}, {921, 766}, {942, 766}, {942, 530}}},
        // The end is entered from the left in the turned frame: directly, or around the start on its nearer side.
        {{1386, 1015, 1636, 1146}, Top, Top, {{1211, 1003}, {1211, 923}, {1511, 923}, {1511, 1015}}},
        {{186, 345, 436, 476}, Right, Right, {{1421, 1110}, {1501, 1110}, {1501, 410}, {436, 410}}},
        {{936, 345, 1186, 476},
         Bottom,
         Bottom,
         {{1211, 1217}, {1211, 1297}, {921, 1297}, {921, 739}, {1061, 739}, {1061, 476}}},
        {{1046, 1075, 1296, 1206},
         Left,
         Left,
         {{1001, 1110}, {921, 1110}, {921, 1297}, {1233, 1297}, {1233, 1140}, {1046, 1140}}},
        {{1086, 345, 1336, 476},
         Bottom,
         Bottom,
         {{1211, 1217}, {1211, 1297}, {921, 1297}, {921, 739}, {1211, 739}, {1211, 476}}},
        // ... from ahead of the start: around the end on the side nearer to the start.
        {{186, 345, 436, 476}, Top, Top, {{1211, 1003}, {1211, 265}, {311, 265}, {311, 345}}},
        {{1236, 1145, 1486, 1276}, Right, Right, {{1421, 1110}, {1566, 1110}, {1566, 1210}, {1486, 1210}}},
        {{186, 1045, 436, 1176},
         Left,
         Left,
         {{1001, 1110}, {718, 1110}, {718, 965}, {106, 965}, {106, 1110}, {186, 1110}}},
        {{1126, 345, 1376, 476},
         Top,
         Top,
         {{1211, 1003}, {1211, 739}, {1046, 739}, {1046, 265}, {1251, 265}, {1251, 345}}},
        {{1296, 985, 1427, 1235},
         Right,
         Right,
         {{1421, 1110}, {1358, 1110}, {1358, 1315}, {1507, 1315}, {1507, 1110}, {1427, 1110}}},
        // The end is entered from the right in the turned frame: through the gap, or around both.
        {{786, 345, 1036, 476},
         Bottom,
         Top,
         {{1211, 1217}, {1211, 1297}, {706, 1297}, {706, 265}, {911, 265}, {911, 345}}},
        {{786, 1045, 1036, 1176},
         Left,
         Right,
         {{1001, 1110}, {706, 1110}, {706, 1297}, {1116, 1297}, {1116, 1110}, {1036, 1110}}},
        {{1686, 945, 1936, 1076},
         Top,
         Bottom,
         {{1211, 1003}, {1211, 923}, {1553, 923}, {1553, 1156}, {1811, 1156}, {1811, 1076}}},
        {{186, 345, 436, 476},
         Right,
         Left,
         {{1421, 1110}, {1501, 1110}, {1501, 739}, {106, 739}, {106, 410}, {186, 410}}},
        {{186, 345, 436, 476}, Left, Right, {{1001, 1110}, {718, 1110}, {718, 410}, {436, 410}}},
        // Into the right of an end above the start and reaching left of it: a gap of one unit between the end's bottom
        // and the start's top is passed through half way, level with the start's left clear by a stub; an end whose
        // bottom is level with the start's top leaves no gap, and the route goes above both and clear of their lefts.
        {{950, 801, 1301, 1002},
         Left,
         Right,
         {{1001, 1110}, {921, 1110}, {921, 1002}, {1381, 1002}, {1381, 901}, {1301, 901}}},
        {{950, 801, 1301, 1003},
         Left,
         Right,
         {{1001, 1110}, {870, 1110}, {870, 721}, {1381, 721}, {1381, 902}, {1301, 902}}},
        // The end is entered from above in the turned frame.
        {{186, 945, 436, 1076}, Top, Right, {{1211, 1003}, {1211, 923}, {718, 923}, {718, 1010}, {436, 1010}}},
        {{1386, 345, 1636, 476}, Right, Bottom, {{1421, 1110}, {1511, 1110}, {1511, 476}}},
        {{186, 345, 436, 476}, Bottom, Left, {{1211, 1217}, {1211, 1297}, {106, 1297}, {106, 410}, {186, 410}}},
        {{936, 1145, 1186, 1276}, Left, Top, {{1001, 1110}, {856, 1110}, {856, 923}, {1061, 923}, {1061, 1145}}},
        // An end whose right edge touches the start's left one leaves no gap to turn in: around both, not through.
        {{601, 1045, 1001, 1276}, Left, Top, {{1001, 1110}, {521, 1110}, {521, 965}, {801, 965}, {801, 1045}}},
        {{600, 1045, 1000, 1276}, Left, Top, {{1001, 1110}, {1000, 1110}, {1000, 965}, {800, 965}, {800, 1045}}},
        {{1211, 1105, 1811, 1516},
         Bottom,
         Left,
         {{1211, 1217}, {1211, 1596}, {1131, 1596}, {1131, 1310}, {1211, 1310}}},
        {{1106, 785, 1237, 1035}, Top, Right, {{1211, 1003}, {1211, 705}, {1317, 705}, {1317, 910}, {1237, 910}}},
        {{1211, 1305, 1811, 1716},
         Bottom,
         Left,
         {{1211, 1217}, {1211, 1261}, {1131, 1261}, {1131, 1510}, {1211, 1510}}},
        {{1686, 1015, 1936, 1146},
         Right,
         Bottom,
         {{1421, 1110}, {1553, 1110}, {1553, 1226}, {1811, 1226}, {1811, 1146}}},
        // A jog of 28 units stays; the bottom of the start and the top of the end, 28 apart, then meet at 1231.
        {{1086, 1245, 1336, 1376}, Bottom, Top, {{1211, 1217}, {1211, 1245}}},
        // An end level with the start counts as lying below it: around the start's bottom, not its top.
        {{300, 1010, 500, 1210},
         Right,
         Left,
         {{1421, 1110}, {1501, 1110}, {1501, 1297}, {220, 1297}, {220, 1110}, {300, 1110}}},
        // The same side of the same shape, both ends at its point: the loop out and back has no length.
        {kStart, Right, Right, {{1421, 1110}, {1421, 1110}}},
    };
    for (const auto& [end, from, to, route] : cases) {
        SCOPED_TRACE(testing::Message() << end.left << "," << end.top << " from " << int(from) << " to " << int(to));
        EXPECT_EQ(BuildLinePoints({&Box(kStart), from}, {&Box(end), to}, 0, 0).points, route);
    }
    // Two ends kept at different places of one side make a loop that leaves by the stub.
    const ScopedValue keep(gKeepStoredEnds, true);
    const ChartObject& shape = Box(kStart);
    EXPECT_EQ(BuildLinePoints({&shape, Right, {1421, 1050}}, {&shape, Right, {1421, 1180}}, 0, 0).points,
              (Points{{1421, 1050}, {1501, 1050}, {1501, 1180}, {1421, 1180}}));
    // Kept ends also reach cases that points on the sides cannot: an end beside the start although its shape lies
    // wholly above, which the route meets at its own height; and an end above the start yet nearer the start's
    // bottom, which the route passes below the start.
    EXPECT_EQ(BuildLinePoints({&shape, Left, {1001, 1110}}, {&Box({1200, 500, 1400, 700}), Bottom, {1300, 1100}}, 0, 0)
                  .points,
              (Points{{1001, 1110}, {921, 1110}, {921, 1100}, {1300, 1100}, {1300, 1100}}));
    EXPECT_EQ(BuildLinePoints({&shape, Left, {1001, 1200}}, {&Box({1500, 1000, 1700, 1300}), Left, {1500, 1150}}, 0, 0)
                  .points,
              (Points{{1001, 1200}, {921, 1200}, {921, 1297}, {1460, 1297}, {1460, 1150}, {1500, 1150}}));
}

TEST_F(Routes, AHorizontalJogUnderTwentyUnitsIsTakenOutAndTheEndMovesWithIt) {
    // Right to left between shapes whose middles differ by 19 units in y: the middle segment is vertical and goes.
    // Moved onto the start's height, the two middle points coincide and the route is straight.
    EXPECT_EQ(BuildLinePoints({&Box(kStart), Right}, {&Box({1700, 1026, 1900, 1232}), Left}, 0, 0).points,
              (Points{{1421, 1110}, {1700, 1110}}));
    // Bottom to top between shapes whose middles differ by 19 units in x: the middle segment is horizontal.
    EXPECT_EQ(BuildLinePoints({&Box(kStart), Bottom}, {&Box({1030, 1500, 1430, 1700}), Top}, 0, 0).points,
              (Points{{1211, 1217}, {1211, 1500}}));
    EXPECT_EQ(BuildLinePoints({&Box(kStart), Bottom}, {&Box({1031, 1500, 1431, 1700}), Top}, 0, 0).points,
              (Points{{1211, 1217}, {1211, 1358}, {1231, 1358}, {1231, 1500}}));
}

TEST_F(Routes, FreeEndsGetOneCornerAndAShapeWithoutADefinitionIsNoObstacle) {
    // Both ends loose and entered vertically: across, then down. A text object counts as loose here.
    EXPECT_EQ(BuildLinePoints({.point = {300, 700}}, {.point = {900, 200}}, Route::EndsVertically, 0).points,
              (Points{{300, 700}, {900, 700}, {900, 200}}));
    EXPECT_EQ(BuildLinePoints({.point = {300, 700}}, {.point = {900, 200}}, Route::StartsVertically, 0).points,
              (Points{{300, 700}, {300, 200}, {900, 200}}));
    EXPECT_EQ(BuildLinePoints({&Box(kStart, 0), Top}, {.point = {1700, 401}}, 0, 0).points,
              (Points{{1211, 1003}, {1211, 401}, {1700, 401}}));
    // With a shape at the end a loose start keeps both corners, half way across.
    EXPECT_EQ(BuildLinePoints({.point = {300, 700}}, {&Box({800, 100, 1001, 301}), Left}, 0, 0).points,
              (Points{{300, 700}, {550, 700}, {550, 200}, {800, 200}}));
}

TEST_F(Routes, SidesAreChosenByTheOrientationBitsAndWhereTheEndLies) {
    // From a loose start at (1000, 1000). Start: vertically by bit 2 toward the end's y, else toward its x, a zero
    // difference counting as the negative side. End: within 39 units on both axes it turns; by bit 1 it is entered
    // vertically; otherwise opposite the start.
    const struct {
        ConnectorRouteKind kind;
        POINT end;
        ConnectionSide from, to;
        ConnectorRouteKind result;
    } cases[] = {
        {0x00, {1500, 700}, Right, Left, 0x00},   {0x02, {1500, 700}, Top, Left, 0x02},
        {0x01, {700, 1500}, Left, Top, 0x01},     {0x03, {700, 700}, Top, Bottom, 0x03},
        {0x00, {1039, 961}, Right, Bottom, 0x01}, {0x00, {1040, 961}, Right, Left, 0x00},
        {0x00, {961, 1039}, Left, Top, 0x01},     {0x02, {961, 1039}, Bottom, Right, 0x02},
        {0x02, {1039, 961}, Top, Left, 0x02},     {0x00, {1000, 1500}, Left, Right, 0x00},
        {0x02, {1500, 1000}, Top, Left, 0x02},    {0xA3, {1200, 1300}, Bottom, Top, 0xA3},
        {0xA0, {700, 1300}, Left, Right, 0xA0},
    };
    for (const auto& c : cases) {
        RouteEnd start{.side = None, .point = {1000, 1000}}, end{.side = Centre, .point = c.end};
        EXPECT_EQ(ChooseConnectorSides(c.kind, start, end), c.result) << c.end.x << ", " << c.end.y;
        EXPECT_EQ(std::pair(start.side, end.side), std::pair(c.from, c.to)) << c.end.x << ", " << c.end.y;
    }
}

TEST_F(Routes, AnEndSideRepeatsTheStartSideWhenTheStartLiesBeyondTheEndShapesMiddle) {
    // The end shape's middle is (1101 + 1700) / 2 = 1400 across and (1500 + 1701) / 2 = 1600 down.
    const ChartObject &from = Box(kStart), &to = Box({1101, 1500, 1700, 1701});
    for (const auto& [side, point, chosen] : {std::tuple{Right, POINT{1400, 1100}, Right},
                                              {Right, POINT{1399, 1100}, Left},
                                              {Left, POINT{1400, 1100}, Left},
                                              {Left, POINT{1401, 1100}, Right},
                                              {Bottom, POINT{1200, 1600}, Bottom},
                                              {Bottom, POINT{1200, 1599}, Top},
                                              {Top, POINT{1200, 1600}, Top},
                                              {Top, POINT{1200, 1601}, Bottom}}) {
        // Sideways starts with the end bit clear and upright ones with it set, so that the end does not turn.
        RouteEnd start{&from, side, point}, end{&to, Centre, {1400, 1500}};
        ChooseConnectorSides(side == Top || side == Bottom ? Route::EndsVertically : 0, start, end);
        EXPECT_EQ(end.side, chosen) << int(side) << " " << point.x << ", " << point.y;
    }
}

TEST_F(Routes, AnAutomaticSideTakesItsConnectionPointUnlessStoredEndsAreKept) {
    // The end lies right of and below the start's centre; the start leaves at its right, the end enters on its left.
    const RECT end{1700, 1500, 1900, 1701};
    EXPECT_EQ(BuildLinePoints({&Box(kStart), Centre}, {&Box(end), Centre}, 0, 0).points,
              (Points{{1421, 1110}, {1560, 1110}, {1560, 1600}, {1700, 1600}}));
    // Kept, an end at the centre keeps the point it is stored at; one on a side keeps its stored point too.
    const ScopedValue keep(gKeepStoredEnds, true);
    EXPECT_EQ(BuildLinePoints({&Box(kStart), Centre, {1250, 1150}}, {&Box(end), Left, {1690, 1650}}, 0, 0).points,
              (Points{{1250, 1150}, {1560, 1150}, {1560, 1650}, {1690, 1650}}));
}

TEST_F(Routes, BowsBendToTheirSideOfAChordThatIsNotLevel) {
    // From (100, 300) to (1300, 800) with 40 sixty-fourths: the offset is (500 x 40 >> 6, -1200 x 40 >> 6) =
    // (312, -750), negated for odd codes; a bulge of -40 floors to (-313, 750). Point i is the start plus
    // i (64 chord + (64 - i) offset) >> 12.
    const RouteEnd start{.point = {100, 300}}, end{.point = {1300, 800}};
    for (const auto& [kind, bulge, quarter, middle, threeQuarters] :
         {std::tuple{Route::Bow, 40, POINT{458, 284}, POINT{778, 362}, POINT{1058, 534}},
          {Route::Bow | 1, 40, POINT{341, 565}, POINT{622, 737}, POINT{941, 815}},
          {Route::Bow, -40, POINT{341, 565}, POINT{621, 737}, POINT{941, 815}}}) {
        const Points bow = BuildLinePoints(start, end, kind, BYTE(bulge)).points;
        ASSERT_EQ(bow.size(), 65U);
        EXPECT_EQ(bow.front(), start.point);
        EXPECT_EQ((Points{bow[16], bow[32], bow[48], bow[64]}), (Points{quarter, middle, threeQuarters, end.point}))
            << int(kind) << " " << bulge;
    }
}

TEST_F(Routes, ElbowCurvesLeaveAndEnterAlongTheAxisOfEachOrientationBit) {
    // From (100, 300) to (1300, 800) with 181 256ths: a vertical start puts the first handle at
    // (100, 300 + 500 x 181 >> 8) = (100, 653), else at (948, 300); a vertical end puts the second at (1300, 446),
    // else at (451, 800). The points are start + (a i³ + c2 i² n + c1 i n²) / n³ with n = 42.
    for (const auto& [orientation, tenth, middle, later] :
         {std::tuple{0, POINT{513, 371}, POINT{699, 550}, POINT{886, 728}},
          {1, POINT{623, 325}, POINT{1018, 417}, POINT{1238, 581}},
          {2, POINT{161, 517}, POINT{381, 682}, POINT{776, 774}},
          {3, POINT{271, 472}, POINT{700, 549}, POINT{1128, 627}}}) {
        const Points curve = BuildElbowCurve({100, 300}, {1300, 800}, ConnectorRouteKind(orientation), 181, 42);
        ASSERT_EQ(curve.size(), 43U);
        EXPECT_EQ((Points{curve[0], curve[10], curve[21], curve[32], curve[42]}),
                  (Points{{100, 300}, tenth, middle, later, {1300, 800}}))
            << orientation;
    }
}

TEST_F(Routes, AnElbowCurveLeavesATextObjectOnTheSideItsOrientationNames) {
    // Centres (1211, 1110) and (2151, 1701). A vertical start leaves the start's box at its bottom, an end entered
    // sideways at the left of its box; the other way round at the start's right and the end's top.
    const ChartObject &from = Box(kStart, 0), &to = Box({2001, 1601, 2301, 1801}, 0);
    for (const auto& [kind, start, end] :
         {std::tuple{Route::CurveBit | Route::StartsVertically, POINT{1211, 1217}, POINT{2001, 1701}},
          {Route::CurveBit | Route::EndsVertically, POINT{1421, 1110}, POINT{2151, 1601}}}) {
        const Points curve = BuildLinePoints({&from, Centre}, {&to, Centre}, kind, 181).points;
        ASSERT_EQ(curve.size(), 43U);
        EXPECT_EQ(std::pair(curve.front(), curve.back()), std::pair(start, end)) << int(kind);
    }
    // Reversed, so that the end lies above and left of the start: the start leaves at its top, or at its left.
    for (const auto& [kind, start, end] :
         {std::tuple{Route::CurveBit | Route::StartsVertically, POINT{2151, 1601}, POINT{1421, 1110}},
          {Route::CurveBit | Route::EndsVertically, POINT{2001, 1701}, POINT{1211, 1217}}}) {
        const Points curve = BuildLinePoints({&to, Centre}, {&from, Centre}, kind, 181).points;
        EXPECT_EQ(std::pair(curve.front(), curve.back()), std::pair(start, end)) << int(kind);
    }
}

TEST_F(Routes, AcrossFrozenPanesTheLooseEndComesIntoTheAttachedEndsPaneAndBothIntoTheView) {
    // The start is attached, at the centre (1211, 1110) of a shape whose definition is missing, so that it is not
    // clipped; its pane lags (7, 3) behind the view, the loose end's (5, 9). The loose end is first taken into the
    // other pane, then both ends are moved by their own lag into the view.
    const ChartObject& shape = Box(kStart);
    const RouteEnd attached{&shape, Centre, {}, {7, 3}}, loose{.point = {2000, 1500}, .paneLag = {5, 9}};
    EXPECT_EQ(BuildLinePoints(attached, loose, Route::Straight, 0).points, (Points{{1218, 1113}, {2000, 1500}}));
    EXPECT_EQ(BuildLinePoints(loose, attached, Route::Straight, 0).points, (Points{{2000, 1500}, {1218, 1113}}));
    // A bow stays in the attached end's pane.
    const Points bow = BuildLinePoints(attached, loose, Route::Bow, 64).points;
    EXPECT_EQ(std::pair(bow.front(), bow.back()), std::pair(POINT{1211, 1110}, POINT{1995, 1491}));
    // Two loose ends stay where they are.
    const RouteEnd other{.point = {300, 200}, .paneLag = {7, 3}};
    EXPECT_EQ(BuildLinePoints(other, loose, Route::Straight, 0).points, (Points{{300, 200}, {2000, 1500}}));
}

TEST_F(Routes, AFreeCurvesEndMovesOntoItsShapeAndItsHandleFollows) {
    // The start aims at the centre (1211, 1110) of a text object and stops on its box toward the handle at
    // (1600, 900): the top edge at x = ((1003 - 900) 1211 + (1110 - 1003) 1600) / 210 = 1409. The handle moves by as
    // much as the end, from (0, 0) to (1409, 1003).
    const ChartObject& text = Box(kStart, 0);
    for (const auto& [bezier, handle] : {std::pair{true, POINT{3009, 1903}}, {false, POINT{1600, 900}}}) {
        Points points{{0, 0}, {1600, 900}, {1800, 900}, {2000, 1500}};
        RefitFreeCurve(points, {&text, Centre}, {}, bezier);
        EXPECT_EQ(points, (Points{{1409, 1003}, handle, {1800, 900}, {2000, 1500}})) << bezier;
    }
    // With no point between them, an end aims at the other: the right edge at y = 957690 / 789.
    Points two{{0, 0}, {2000, 1500}};
    RefitFreeCurve(two, {&text, Centre}, {}, true);
    EXPECT_EQ(two, (Points{{1421, 1213}, {2000, 1500}}));
    Points reversed{{2000, 1500}, {1800, 900}, {1600, 900}, {0, 0}};
    RefitFreeCurve(reversed, {}, {&text, Centre}, true);
    EXPECT_EQ(reversed, (Points{{2000, 1500}, {1800, 900}, {3009, 1903}, {1409, 1003}}));
}

TEST_F(Routes, ALayerIsScannedForWhereItsPictureMeetsEachMiddleLine) {
    // A trapezoid's picture fills x 20 to 70 and y 10 to 90 of its frame of 100 each way; over a shape 400 wide and
    // 200 high at (1000, 1000) it covers x 1080 to 1280 and y 1020 to 1180, within a unit of the scan's pixels.
    const ScopedActiveChart active(chart);
    const HDC recorder = CreateMetaFile();
    SetWindowExt(recorder, 100, 100);
    Rectangle(recorder, 20, 10, 70, 90);
    ShapeDef def;
    def.key.id = 1;
    def.metafile = CloseMetaFileToBytes(recorder);
    def.flags = ShapeFlag::Trapezoid;
    def.outlineKind = OutlineKind::General;
    GetChartShapeDefTable(chart).entries.push_back(def);
    const ConnectionPointSet points = GetConnectionPoints(Box({1000, 1000, 1400, 1200}));
    EXPECT_EQ(points[0], (POINT{1200, 1100}));
    for (const auto& [side, expected] :
         {std::pair{Top, POINT{1200, 1020}}, {Right, {1280, 1100}}, {Bottom, {1200, 1180}}, {Left, {1080, 1100}}}) {
        const POINT found = points[size_t(side)];
        EXPECT_NEAR(found.x, expected.x, 2) << int(side);
        EXPECT_NEAR(found.y, expected.y, 2) << int(side);
    }
}

TEST_F(Routes, DraggingABowsMiddleSetsItsBulgeInProportionOnEitherSideOfAnyChord) {
    // Calibrated where the middle of the bow is now, 64 sixty-fourths; half as far from the chord gives half, the
    // other side the negative, and far away the limit of 127 either way.
    const auto bow = [&](POINT from, POINT to, ConnectorRouteKind kind) -> ChartObject& {
        ChartObject& line = AllocChartObject(chart);
        line.bKind = ObjectKind::Line;
        line.idStart = line.idEnd = kNoObject;
        line.line.lineKind = line.line.routeKind = kind;
        line.line.bulge = 64;
        line.line.ptStart = from;
        line.line.ptEnd = to;
        AddChartObject(chart, line);
        return line;
    };
    const struct {
        POINT from, to;
        ConnectorRouteKind kind;
        POINT half, otherHalf, far;
    } cases[] = {
        {{0, 1000}, {2000, 1000}, Route::Bow, {1000, 750}, {1000, 1250}, {1000, -9000}},
        {{0, 1000}, {2000, 1000}, Route::Bow | 1, {1000, 1250}, {1000, 750}, {1000, 9000}},
        {{1000, 0}, {1000, 2000}, Route::Bow, {1250, 1000}, {750, 1000}, {9000, 1000}},
    };
    for (const auto& c : cases) {
        BulgeDrag drag(bow(c.from, c.to, c.kind));
        const auto bulgeAt = [&](POINT point) {
            EXPECT_EQ(drag.Track(point).kind, c.kind);
            return std::int8_t(drag.Bulge());
        };
        EXPECT_EQ(bulgeAt(c.half), 32) << int(c.kind) << " " << c.to.x;
        EXPECT_EQ(bulgeAt(c.otherHalf), -32) << int(c.kind) << " " << c.to.x;
        EXPECT_EQ(bulgeAt(c.far), 127) << int(c.kind) << " " << c.to.x;
        EXPECT_EQ(bulgeAt(c.from + c.to - c.far), -127) << int(c.kind) << " " << c.to.x;
    }
}

TEST_F(Routes, DraggingAnElbowCurvesMiddleAcrossItsChordTurnsItsOrientation) {
    ChartObject& curve = AllocChartObject(chart);
    curve.bKind = ObjectKind::Line;
    curve.idStart = curve.idEnd = kNoObject;
    curve.line.lineKind = curve.line.routeKind = Route::CurveBit;
    curve.line.bulge = 181;
    curve.line.ptEnd = {1000, 500};
    AddChartObject(chart, curve);
    BulgeDrag drag(curve);
    // Out toward the corner that the curve bends to: the bulge grows to its limit and the orientation stays.
    EXPECT_EQ(drag.Track({1500, -300}).kind, Route::CurveBit);
    EXPECT_EQ(drag.Bulge(), 255);
    // Over to the other corner: both orientation bits turn, and stay turned on that side.
    for (int i = 0; i < 2; ++i) {
        const ConnectorRoute route = drag.Track({-500, 800});
        EXPECT_EQ(route.kind, Route::CurveBit | Route::OrientationBits);
        EXPECT_EQ(drag.Bulge(), 255);
        EXPECT_EQ(route.points.front(), (POINT{0, 0}));
        const POINT leaving = route.points[1] - route.points[0];
        EXPECT_LT(std::abs(leaving.x), std::abs(leaving.y)) << "leaves vertically";
    }
    EXPECT_EQ(drag.Track({1500, -300}).kind, Route::CurveBit);
}

TEST_F(Routes, InAnOrgChartTheStartMovesBetweenTheRightOrLeftEdgesOrTheTopsOrBottoms) {
    // Each shift needs the start within 40 units beyond the end's edge and the end's edge inside the start's; the
    // start then halves the two edges: (1171 + 1421) / 2, (1251 + 1001) / 2, (1150 + 1003) / 2, (1070 + 1217) / 2.
    // An end's edge level with the start's own is not inside it, and the start stays. kStart's top lies below its
    // left and its bottom above its right, so that a top or a bottom taken for a left or a right would move it there;
    // the tall start, kStart with its axes exchanged, has its top above its left and its bottom below its right.
    constexpr RECT kTall{1003, 1001, 1217, 1421};
    chart.descTemplate = AllocTemplate(TemplateKind::Org);
    const ScopedActiveChart active(chart);
    for (const auto& [begin, from, to, end, start] :
         {std::tuple{kStart, Bottom, Right, RECT{1100, 1600, 1171, 1800}, POINT{1296, 1217}},
          {kStart, Bottom, Right, RECT{1100, 1600, 1170, 1800}, POINT{1211, 1217}},
          {kTall, Bottom, Right, RECT{1100, 1600, 1217, 1800}, POINT{1110, 1421}},
          {kStart, Top, Left, RECT{1251, 500, 1400, 700}, POINT{1126, 1003}},
          {kStart, Top, Left, RECT{1252, 500, 1400, 700}, POINT{1211, 1003}},
          {kTall, Top, Left, RECT{1003, 500, 1400, 700}, POINT{1110, 1001}},
          {kStart, Right, Top, RECT{1600, 1150, 1800, 1300}, POINT{1421, 1076}},
          {kStart, Right, Top, RECT{1600, 1151, 1800, 1300}, POINT{1421, 1110}},
          {kStart, Right, Top, RECT{1600, 1003, 1800, 1300}, POINT{1421, 1110}},
          {kStart, Left, Bottom, RECT{500, 800, 700, 1070}, POINT{1001, 1143}},
          {kStart, Left, Bottom, RECT{500, 800, 700, 1069}, POINT{1001, 1110}},
          {kStart, Left, Bottom, RECT{500, 800, 700, 1217}, POINT{1001, 1110}}})
        EXPECT_EQ(BuildLinePoints({&Box(begin), from}, {&Box(end), to}, 0, 0).points.front(), start)
            << int(from) << " " << end.left << ", " << end.top;
}

TEST_F(Routes, ABowFromShapeCentresStartsAndEndsOnTheirOutlinesTowardItsControlPoint) {
    // Centres (1211, 1110) and (2151, 1701); with 64 sixty-fourths the control point is (1681 + 295, 1405 - 470).
    // Toward it the start leaves its box at (1421, 812400 / 765) and the end at (1630166 / 766, 1601); the bow is
    // then laid over the clipped chord, its middle at the start plus 32 (64 chord + 32 offset) >> 12.
    const Points bow =
        BuildLinePoints({&Box(kStart, 0), Centre}, {&Box({2001, 1601, 2301, 1801}, 0), Centre}, Route::Bow, 64).points;
    ASSERT_EQ(bow.size(), 65U);
    EXPECT_EQ((Points{bow.front(), bow[32], bow.back()}), (Points{{1421, 1061}, {1909, 1154}, {2128, 1601}}));
}

TEST_F(Routes, AStoredLineIsRoutedFromItsOwnObjectsAndSides) {
    // Kept at its stored points, from the start's bottom to the top of a shape below and to the right: down to half
    // way between the two, (1217 + 1545) / 2, across and down.
    ChartObject &from = Box(kStart), &to = Box({1386, 1545, 1636, 1676});
    ChartObject& line = AllocChartObject(chart);
    line.bKind = ObjectKind::Line;
    line.idStart = from.nId;
    line.idEnd = to.nId;
    line.line.startLink = line.line.endLink = kNoObject;
    line.line.lineKind = line.line.routeKind = 0;
    line.line.startSide = Bottom;
    line.line.endSide = Top;
    line.line.ptStart = {1211, 1217};
    line.line.ptEnd = {1511, 1545};
    AddChartObject(chart, line);
    EXPECT_EQ(GetLinePoints(line, CurveDetail::Fine), (Points{{1211, 1217}, {1211, 1381}, {1511, 1381}, {1511, 1545}}));
    EXPECT_EQ(StartOf(line).object, &from);
    EXPECT_EQ(EndOf(line).object, &to);
    EXPECT_EQ(std::pair(StartOf(line).side, EndOf(line).side), std::pair(Bottom, Top));
}

TEST(ConnectionMarkers, AllFiveAreDrawnEachAtItsPointAndInItsOwnForm) {
    const OwnedBitmap bitmap(CreateBitmap(300, 100, 1, 32));
    const OwnedDC dc(CreateCompatibleDC());
    SelectObject(dc, bitmap);
    PatBlt(dc, 0, 0, 300, 100, WHITENESS);
    SelectObject(dc, GetStockObject(BLACK_PEN));
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    // Centre, top, right, bottom, left, 50 apart; each triangle's tip and the corners of its base.
    DrawConnectionPointMarkers(dc, {{{30, 50}, {80, 50}, {130, 50}, {180, 50}, {230, 50}}}, 10);
    for (const POINT painted :
         {POINT{30, 40}, {80, 40}, {70, 60}, {140, 50}, {120, 40}, {180, 60}, {170, 40}, {220, 50}, {240, 60}})
        EXPECT_EQ(GetPixel(dc, painted.x, painted.y), kBlack) << painted.x << ", " << painted.y;
    for (const POINT clear : {POINT{70, 40}, {140, 40}, {170, 60}, {220, 40}})
        EXPECT_EQ(GetPixel(dc, clear.x, clear.y), kWhite) << clear.x << ", " << clear.y;
}

TEST(RoutesInAView, RoutesKeepToThePagesAndClearShapesByAPixelOnlyInAShownChart) {
    // Side by side, right to left: the gap's middle is (1421 + 1700) / 2 = 1560 without a view; in a view both
    // boxes reach a device pixel further right and down, (1421 + 3 + 1700) / 2 = 1562 at 100 % zoom.
    // Top to top near the page's top: the loop runs 80 above the higher box, at -77, which the pages clamp to 0.
    const auto routes = [](Chart& chart) {
        const auto box = [&](const RECT& bounds) {
            ChartObject& shape = AllocChartObject(chart);
            shape.bKind = ObjectKind::Shape;
            shape.idStart = shape.idEnd = kNoObject;
            shape.shape.key.id = 1;
            shape.rcBounds = bounds;
            AddChartObject(chart, shape);
            return RouteEnd{&shape, Centre};
        };
        RouteEnd from = box(kStart), to = box({1700, 1300, 1900, 1501});
        from.side = Right;
        to.side = Left;
        const Points across = BuildLinePoints(from, to, 0, 0).points;
        from = box({1001, 3, 1421, 217});
        to = box({1700, 100, 1900, 301});
        from.side = to.side = Top;
        return std::pair(across[1].x, BuildLinePoints(from, to, 0, 0).points[1].y);
    };
    Chart loose;
    EXPECT_EQ(routes(loose), std::pair(1560, -77));

    test::App app;
    app.NewChart(TemplateKind::Flow);
    EXPECT_EQ(routes(app.Chart()), std::pair(1562, 0));
}

TEST_F(Routes, ConnectionPointsComeFromTheDefinitionsEdgesOrTheBox) {
    // 330 wide and 207 high at (1001, 2003); the centre is (1001 + 165, 2003 + 103). The edge points in 256ths of
    // the size: right 200 x 330 / 256 = 257, top 30 x 207 / 256 = 24, left 60 x 330 / 256 = 77 and bottom
    // 250 x 207 / 256 = 202, each truncated.
    const ScopedActiveChart active(chart);
    ShapeDef def;
    def.key.id = 1;
    def.metafile = {1, 0};
    def.edgePoints = {{{200, 128}, {128, 30}, {60, 128}, {128, 250}}};
    def.outlineKind = OutlineKind::General;
    GetChartShapeDefTable(chart).entries.push_back(def);
    const ChartObject& shape = Box({1001, 2003, 1331, 2210});
    EXPECT_EQ(GetConnectionPoints(shape),
              (ConnectionPointSet{{{1166, 2106}, {1166, 2027}, {1258, 2106}, {1166, 2205}, {1078, 2106}}}));
    EXPECT_EQ(GetConnectionPoint(shape, Right), (POINT{1258, 2106}));
    EXPECT_EQ(GetConnectionPoint(shape, Centre), (POINT{1166, 2106}));
    // Rectangles and ellipses take the middles of the box's sides, whatever their edges.
    for (const OutlineKind kind : {OutlineKind::Rectangle, OutlineKind::Ellipse}) {
        GetChartShapeDefTable(chart).entries.front().outlineKind = kind;
        EXPECT_EQ(GetConnectionPoints(shape),
                  (ConnectionPointSet{{{1166, 2106}, {1166, 2003}, {1331, 2106}, {1166, 2210}, {1001, 2106}}}));
    }
}

TEST_F(Routes, AConnectionPointIsHitWithinTenPixelsAtTheCentreAndSixAtASide) {
    // 333 units to 100 pixels: 33 units around the centre (1211, 1110), 19 around a side point, on both axes.
    const ChartObject& shape = Box(kStart);
    for (const auto& [point, hit] : {std::pair{POINT{1244, 1077}, true},
                                     {POINT{1245, 1110}, false},
                                     {POINT{1211, 1144}, false},
                                     {POINT{1440, 1091}, true},
                                     {POINT{1441, 1110}, false},
                                     {POINT{1421, 1130}, false},
                                     {POINT{1230, 984}, true},
                                     {POINT{1211, 1023}, false},
                                     {POINT{982, 1129}, true},
                                     {POINT{981, 1110}, false},
                                     {POINT{1192, 1236}, true},
                                     {POINT{1211, 1237}, false}})
        EXPECT_EQ(HitConnectionPoint(shape, point), hit) << point.x << ", " << point.y;
}

TEST_F(Routes, InPyramidChartsASideIsTakenBesideTheCentreLikeInConnectionCharts) {
    const ChartObject& shape = Box(kStart);
    chart.descTemplate = AllocTemplate(TemplateKind::Pyramid);
    const ScopedActiveChart active(chart);
    EXPECT_EQ(NearestConnectionPoint(shape, {1181, 1020}), (ConnectionPoint{Left, {1001, 1110}}));
    EXPECT_EQ(NearestConnectionPoint(shape, {1182, 1020}), (ConnectionPoint{Top, {1211, 1003}}));
    EXPECT_EQ(NearestConnectionPoint(shape, {1241, 1200}), (ConnectionPoint{Right, {1421, 1110}}));
}

TEST(ConnectionMarkers, TheRadiusIsFourPixelsAcrossAndTheHighlightAQuarterLarger) {
    const OwnedBitmap bitmap(CreateBitmap(200, 200, 1, 32));
    const OwnedDC dc(CreateCompatibleDC());
    SelectObject(dc, bitmap);
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExt(dc, 320, 640);
    SetViewportExt(dc, 96, 96);
    EXPECT_EQ(MarkerRadius(dc), 13); // 4 x 320 / 96, by the horizontal scale

    SetWindowExt(dc, 1, 1);
    SetViewportExt(dc, 1, 1);
    PatBlt(dc, 0, 0, 200, 200, WHITENESS);
    SelectObject(dc, GetStockObject(BLACK_PEN));
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    DrawHighlightedMarker(dc, {Top, {100, 100}});
    // A filled triangle of radius 5 over the hollow one of 4: its base at y 105, filled inside.
    EXPECT_EQ(GetPixel(dc, 100, 105), kBlack);
    EXPECT_EQ(GetPixel(dc, 100, 102), kBlack);
    EXPECT_EQ(GetPixel(dc, 100, 106), kWhite);
}

} // namespace
} // namespace luma
