// The chart that each kind is meant for, built as a user would: pick a shape, click a cell, type, join.
#include "chart/model/object_list.h"
#include "chart/tools/tool_mode.h"
#include "chart/view/tool_choice.h"
#include "layout/template/ring_geometry.h"
#include "platform/base/rect.h"
#include "shell/util/geometry.h"
#include "support/app.h"

#include <gmock/gmock.h>

#include <cmath>
#include <set>
#include <stdexcept>

using namespace platform;

namespace test {
namespace {

using namespace luma;
using enum TemplateKind;
using testing::SizeIs;

// Drives the whole application through palette clicks, drags, keys and commands, then reads the
// chart model to see what came of them. Points and cells are given in chart units and turned into
// pixels just before each click, while expected positions come back from the app's cell rectangles
// and object bounds. The fixture's helpers return object ids, which the tests pass on to join
// shapes or look up their bounds and text. The tool in hand outlasts a helper call, so the order
// of picking, writing and clicking matters in each test.
class TypicalChart : public testing::Test {
protected:
    // Runs after every test in the fixture, so a chart that passes its own checks still fails if
    // it looks wrong or does not survive a reload.
    void TearDown() override {
        EXPECT_TRUE(app.LooksClean());
        EXPECT_TRUE(app.SurvivesReload());
    }

    void Pick(const char* shape) { app.Click(app.ViewState().hwndChartPalette, app.PalettePixel(shape)); }
    void Click(POINT point) { app.Click(app.View(), app.Pixel(point)); }
    void Click(Cell cell) { Click(app.Centre(cell)); }

    /// Clicks with the tool in hand, types into the shape that this makes, and returns it.
    ObjectId Put(POINT point, const std::string& text = {}) {
        // The serial must be read before the click: it is the one the next object will get, and
        // the search below knows the new shape by it.
        const DWORD serial = app.Chart().dwNextSerial;
        Click(point);
        // Without text no key is pressed, not even Esc, so whatever the click began stays open for
        // the next click.
        if (!text.empty()) {
            app.Type(text);
            app.Press("Esc");
        }
        for (const ChartObject* object : ChartObjects(app.Chart()))
            if (object->dwSerial == serial && object->IsShape()) return object->nId;
        // Throwing ends the test here, as there is no id that the caller could go on with.
        throw std::runtime_error("no shape was made for \"" + text + '"');
    }
    ObjectId Put(Cell cell, const std::string& text = {}) { return Put(app.Centre(cell), text); }
    ObjectId Write(POINT point, const std::string& text) {
        // Leaves the Text tool in hand afterwards, so a test that goes on to place a shape has to
        // pick it again.
        if (gToolChoice.mode != ToolMode::Text) app.Command(Cmd::TextTool);
        return Put(point, text);
    }
    ObjectId Write(Cell cell, const std::string& text) { return Write(app.Centre(cell), text); }
    ObjectId Drop(const char* shape, Cell cell, const std::string& text) {
        const ObjectId id = app.DropShape(shape, cell);
        app.Label(id, text);
        return id;
    }

    /// Drags a connector, and checks that it touches both shapes.
    ObjectId Join(ObjectId from, ObjectId to) {
        const ObjectId line = app.Connect(from, to);
        // With chaining on, the connector tool would go on from the shape just reached; Esc ends
        // the chain so that the next line starts afresh.
        if (app.Chart().settings.chainConnectors) app.Press("Esc");
        EXPECT_EQ(std::pair(app.Object(line).idStart, app.Object(line).idEnd), std::pair(from, to));
        // PtInRect leaves out the right and bottom edges, so a line that ends exactly on one would
        // fail without the margin. With a right edge at 1400, the inflated rectangle runs to 1402
        // and takes in a point at 1400.
        EXPECT_TRUE(PtInRect(Inflated(app.Bounds(from), 2, 2), app.Points(line).front()));
        EXPECT_TRUE(PtInRect(Inflated(app.Bounds(to), 2, 2), app.Points(line).back()));
        return line;
    }
    std::vector<ObjectId> Lines() const {
        std::vector<ObjectId> lines;
        for (const ChartObject* object : ChartObjects(app.Chart()))
            if (object->IsLine()) lines.push_back(object->nId);
        return lines;
    }
    POINT Placeholder(int index) const { return GetPlaceholderCentre(*app.Chart().descTemplate, index, 1); }

    App app;
};

TEST_F(TypicalChart, BlocksSpanCellsAndCarryBullets) {
    app.NewChart(Block);
    const ObjectId roof = Put(Cell{1, 1}, "Strategy");
    const ObjectId left = Put(Cell{1, 3}, "People"), right = Put(Cell{5, 3}, "Tools");
    // The last shape put was another block, so the roof is selected again before its handle is
    // dragged.
    app.Select({roof});
    const POINT handle{app.Bounds(roof).right + 14, app.Centre(roof).y};
    // Both ends of the drag lie 14 units outside an edge, the roof's and then the right block's,
    // so the roof's edge moves by exactly the distance between the two and lands flush.
    app.DragPoint(handle, {app.Bounds(right).right + 14, handle.y});
    EXPECT_EQ(app.Bounds(roof), UnionRect(app.CellRect({1, 1}), app.CellRect({5, 1})));

    const ObjectId bullet = app.DropShape("Round Bullet", app.Bounds(left).TopLeft() + POINT{50, 250});
    app.Type("Hiring");
    app.Press("Esc");
    // The typed words belong to a separate object, which the bullet refers to by its end id.
    EXPECT_EQ(app.Text(app.Object(bullet).idEnd), "Hiring");
}

TEST_F(TypicalChart, AComparisonHasHeadingsAndMarks) {
    app.NewChart(Comparison);
    // Only the first pair names its type; the braced ones after it are converted to it. Text fills
    // its cell, whereas the marks below are only centred in theirs.
    for (const auto& [cell, text] :
         {std::pair{Cell{2, 2}, "Ours"}, {{3, 2}, "Theirs"}, {{1, 3}, "Price"}, {{1, 4}, "Speed"}})
        EXPECT_EQ(app.Bounds(Write(cell, text)), app.CellRect(cell)) << text;
    for (const auto& [cell, mark] : {std::pair{Cell{2, 3}, "Full"}, {{3, 3}, "Half"}, {{2, 4}, "Check"}}) {
        Pick(mark);
        EXPECT_EQ(app.Centre(Put(cell)), app.Centre(cell)) << mark;
    }
}

TEST_F(TypicalChart, AChecklistHasATitleAndTickedItems) {
    app.NewChart(Checklist);
    EXPECT_EQ(app.Text(Write(Cell{3, 1}, "Before leaving")), "Before leaving");
    for (const int row : {4, 7, 10}) {
        EXPECT_EQ(app.Bounds(Write(Cell{3, row}, "Item")), app.CellRect({3, row}));
        // Write has just taken up the Text tool, so the box is picked anew for each row.
        Pick("Checked Box");
        EXPECT_EQ(app.Centre(Put(Cell{1, row})), app.Centre(Cell{1, row}));
    }
}

TEST_F(TypicalChart, ATimelineJoinsTasksAndMilestones) {
    app.NewChart(TimeLine);
    Write(Cell{1, 3}, "Design");
    Write(Cell{1, 5}, "Build");
    std::vector<ObjectId> bars;
    Pick("Blue Bar");
    for (const auto& [from, to] : {std::pair{Cell{2, 3}, Cell{4, 3}}, {{5, 5}, {8, 5}}}) {
        app.Drag(app.View(), app.Pixel(app.Centre(from)), app.Pixel(app.Centre(to)));
        // The bar just drawn is the selected object; at() throws if the drag left nothing
        // selected.
        bars.push_back(app.Selection().at(0));
        EXPECT_EQ(app.Bounds(bars.back()).right, app.Centre(to).x);
    }
    Pick("Milestone");
    const ObjectId done = Put(Cell{9, 7});
    EXPECT_EQ(app.Centre(done), app.Centre(Cell{9, 7}));
    app.Command(Cmd::TimelineRightAngleLines);
    Join(bars[0], bars[1]);
    Join(bars[1], done);
}

TEST_F(TypicalChart, TheBranchesOfAnOrgChartShareACrossbar) {
    app.NewChart(Org);
    const ObjectId boss = Drop("Bold Box", {5, 1}, "Ada");
    for (const int column : {3, 5, 7}) {
        // Esc at the foot of the loop ends the connected drawing, so each branch gives the command
        // and clicks the boss again.
        app.Command(Cmd::DrawConnectedShapes);
        Click(app.Centre(boss));
        Click(Cell{column, 3});
        app.Press("Esc");
    }
    ASSERT_THAT(Lines(), SizeIs(3));
    std::set<int> crossbars;
    for (const ObjectId line : Lines()) {
        EXPECT_LE(PointDistance(app.Points(line).front(), {app.Centre(boss).x, app.Bounds(boss).bottom}), 1);
        // A route of four points runs down, across and down, so its second point gives the height
        // of the crossbar. The child straight below the boss may have a line with no crossbar,
        // which is passed over. One distinct height in the set means that the branches share it.
        if (app.Points(line).size() == 4) crossbars.insert(app.Points(line)[1].y);
    }
    EXPECT_THAT(crossbars, SizeIs(1));
}

TEST_F(TypicalChart, ATreeBranchesToTheRight) {
    app.NewChart(Tree);
    const ObjectId root = Drop("Box", {1, 5}, "Costs");
    for (const int row : {1, 5, 9}) {
        Click(app.Centre(root));
        Click(Cell{3, row});
        app.Press("Esc");
    }
    ASSERT_THAT(Lines(), SizeIs(3));
    for (const ObjectId line : Lines()) {
        EXPECT_EQ(app.Points(line).front().x, app.Bounds(root).right);
        // Row 1 serves for all three children, since a column has the same left edge in every row.
        EXPECT_EQ(app.Points(line).back().x, app.CellRect({3, 1}).left);
    }
}

TEST_F(TypicalChart, ACascadeStepsDownItsDiagonal) {
    app.NewChart(Cascade);
    const ObjectId first = Drop("Box", {1, 1}, "Plan");
    Click(app.Centre(first));
    // One run makes all the steps: the first box is clicked once, Put types nothing and so presses
    // no Esc, and the run ends only after the last step.
    for (const int step : {2, 3, 4}) EXPECT_EQ(app.Centre(Put(Cell{step, step})), app.Centre(Cell{step, step}));
    app.Press("Esc");
    ASSERT_THAT(Lines(), SizeIs(3));
    for (const ObjectId line : Lines()) EXPECT_THAT(app.Points(line), SizeIs(3));
}

TEST_F(TypicalChart, ComponentsAreJoinedStraight) {
    app.NewChart(Component);
    const ObjectId whole = Drop("Cube", {3, 1}, "System");
    for (const int column : {1, 3, 5})
        EXPECT_THAT(app.Points(Join(whole, Drop("Box", {column, 3}, "Part"))), SizeIs(2));
}

TEST_F(TypicalChart, ConnectionsRunFromSideToSide) {
    app.NewChart(Connection);
    const ObjectId need = Put(Cell{1, 1}, "Need"), near = Put(Cell{3, 1}, "Offer"), far = Put(Cell{3, 5}, "Other");
    app.Command(Cmd::CurrentLineTool);
    for (const ObjectId offer : {near, far}) {
        // Starting 80 units right of one centre and ending 80 left of the other makes the line
        // take the facing sides rather than the centres.
        app.Drag(app.View(), app.Pixel(app.Centre(need) + POINT{80, 0}), app.Pixel(app.Centre(offer) - POINT{80, 0}));
        // The newest object stands at the head of the list, so this is the line just dragged.
        EXPECT_THAT(app.Points(app.Chart().lpObjects->nId),
                    testing::ElementsAre(POINT{app.Bounds(need).right, app.Centre(need).y},
                                         POINT{app.Bounds(offer).left, app.Centre(offer).y}));
    }
}

TEST_F(TypicalChart, ANetworkJoinsDevices) {
    app.NewChart(Network);
    const ObjectId hub = app.DropShape("Switch", Cell{3, 3});
    for (const auto& [device, cell] : {std::pair{"Server", Cell{3, 1}}, {"Laptop", {1, 5}}, {"Printer", {5, 3}}})
        Join(hub, app.DropShape(device, cell));
}

TEST_F(TypicalChart, ATargetKeepsItsInnerRingsInFront) {
    app.NewChart(Target);
    const POINT centre = app.Centre(Cell{1, 1});
    std::vector<ObjectId> rings;
    for (const char* ring : {"Red Ring", "Yellow Ring", "Blue Ring"}) {
        Pick(ring);
        // The size is taken before the new ring is added, so the clicks fall 80, 240 and 400 units
        // out. These are the middles of bands bounded by radii of 160, 320 and 480, which give the
        // widths of 320, 640 and 960 checked next.
        rings.push_back(Put(centre + POINT{80 + 160 * int(rings.size()), 0}));
        EXPECT_EQ(app.Bounds(rings.back()).Width(), 320 * int(rings.size()));
    }
    // The innermost ring was made first, yet must be last in the drawing order, in front of the
    // larger ones made after it.
    EXPECT_EQ(app.Chart().lpOrderTail->nId, rings.front());
    const ObjectId label = Write(centre + POINT{-60, -240}, "Partners");
    // The label's place is about 247 units from the centre, between the radii of 160 and 320,
    // hence the second ring.
    EXPECT_TRUE(PtInRect(app.Bounds(rings[1]), app.Centre(label)));
}

TEST_F(TypicalChart, BarsRiseFromTheirLabels) {
    app.NewChart(Bar);
    const RECT plot = app.CellRect({1, 1});
    for (const auto& [column, height] : {std::pair{1, 160}, {2, 480}, {3, 320}}) {
        Pick("Blue Bar");
        // The height of the click sets the top of the bar, and its foot always stands on the
        // bottom of the plot: a click 160 above the bottom makes a bar 160 high.
        const RECT bar = app.Bounds(Put(POINT{app.Centre(Cell{column, 1}).x, plot.bottom - height}));
        EXPECT_EQ(std::pair(bar.top, bar.bottom), std::pair(plot.bottom - height, plot.bottom));
        EXPECT_EQ(app.Bounds(Write(Cell{column, 3}, "Q")), app.CellRect({column, 3}));
    }
}

TEST_F(TypicalChart, ArrowsStandOverTheirCaptions) {
    app.NewChart(Direction);
    for (const auto& [column, arrow] : {std::pair{1, "Up"}, {3, "Down"}}) {
        Pick(arrow);
        EXPECT_EQ(app.Bounds(Put(Cell{column, 1})).bottom, app.CellRect({column, 1}).bottom);
        EXPECT_EQ(app.Bounds(Write(Cell{column, 3}, arrow)), app.CellRect({column, 3}));
    }
}

TEST_F(TypicalChart, APyramidIsLabelledLayerByLayer) {
    app.NewChart(Pyramid);
    // The apex is at (960, 80) and the sides slope at 30 degrees, whose sine and cosine the grid takes as 4993 and
    // 8660 ten-thousandths: a layer is as wide as the pyramid at its foot.
    const std::pair<const char*, RECT> layers[] = {{"Red Layer", {868, 80, 1052, 240}},
                                                   {"Yellow Layer", {764, 260, 1156, 420}},
                                                   {"Green Layer", {661, 440, 1259, 600}}};
    // Layers take rows 1, 3 and 5. The green one's foot is 520 below the apex, so half its width
    // is 520 * 4993 / 8660 = 299.8, cut to 299, which gives 960 - 299 = 661 and 960 + 299 = 1259.
    for (int row = 1; const auto& [layer, bounds] : layers) {
        Pick(layer);
        const ObjectId id = Put(Cell{1, row}, "Aim");
        EXPECT_EQ(app.Bounds(id), bounds) << layer;
        EXPECT_EQ(app.Text(id), "Aim");
        row += 2;
    }
    EXPECT_EQ(app.Text(Write(POINT{1400, 300}, "Beside")), "Beside");
}

TEST_F(TypicalChart, ANetmapJoinsNodesAcrossItsRing) {
    app.NewChart(Netmap);
    std::vector<ObjectId> nodes;
    for (int i = 0; i < 6; ++i) nodes.push_back(Put(Placeholder(i), "Team"));
    app.Command(Cmd::CurrentLineTool);
    // Covers a neighbour, the node opposite and one in between.
    for (const int other : {1, 3, 4}) Join(nodes[0], nodes[other]);
}

TEST_F(TypicalChart, ACircleHasSpokesAndACycleOfBows) {
    app.NewChart(CircleSpoke);
    const ObjectId hub = Put(Cell{1, 1}, "Hub");
    for (int i = 0; i < 6; ++i) Put(Placeholder(i), "Step");
    app.Command(Cmd::StraightLines);
    // Counts on the first step, put right after the hub, having the next id.
    Join(hub, hub + 1);
    app.Command(Cmd::CurvedLines);
    for (int i = 0; i < 6; ++i) {
        Click(Placeholder(i));
        // A bow lies on the side along which the pointer went.
        const POINT between = RectCenter(RectBetween(Placeholder(i), Placeholder(i + 1))) - app.Centre(hub);
        // The vector runs from the hub to the middle of the chord; doubled, it takes the pointer
        // well outside the ring, so the bow must bend outwards. For i = 5 the next index is 6,
        // which has to come round to the first step for the cycle to close.
        app.MouseMove(app.View(), app.Pixel(app.Centre(hub) + between + between));
        Click(Placeholder(i + 1));
        const ChartObject& bow = *app.Chart().lpObjects;
        EXPECT_TRUE(Route::IsBow(bow.line.routeKind));
        EXPECT_GT(PointDistance(app.Centre(bow.nId), app.Centre(hub)), PointDistance({}, between));
    }
    // One spoke and six bows.
    EXPECT_THAT(Lines(), SizeIs(7));
}

TEST_F(TypicalChart, TheSetsOfAVennDiagramOverlap) {
    app.NewChart(Venn);
    // The sets sit on an ellipse 600 by 433 round (960, 640), two fifths of the way out from its centre and the first
    // straight above it; each is three fifths of the ellipse wide and high.
    const POINT centre{960, 640};
    std::vector<RECT> sets;
    for (const char* set : {"Red Set", "Blue Set", "Yellow Set"}) {
        Pick(set);
        const POINT place = Placeholder(int(sets.size()));
        // Clicks twice as far from the centre as the placeholder, away from the middle where the
        // sets already placed overlap.
        sets.push_back(app.Bounds(Put(place + (place - centre))));
    }
    EXPECT_EQ(sets[0], (RECT{600, 208, 1320, 726}));
    for (const RECT& set : sets) {
        EXPECT_EQ(set.Size(), (SIZE{720, 518}));
        const POINT out = RectCenter(set) - centre;
        // Two fifths of 600 and 433 are 240 and 173.2, so a centre on that smaller ellipse gives
        // 1. The first set's, at (960, 467), gives 173 / 173.2 = 0.999; the tolerance takes up the
        // rounding to whole units.
        EXPECT_NEAR(std::hypot(out.x / 240.0, out.y / 173.2), 1, 0.01);
    }
    EXPECT_GT(RectCenter(sets[1]).x, centre.x) << "the second set lies to the lower right";
    EXPECT_LT(RectCenter(sets[2]).x, centre.x) << "the third to the lower left";
    // The remainder closes the round, so the pairs are 0 and 1, 1 and 2, 2 and 0.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(IsRectEmpty(IntersectRect(sets[i], sets[(i + 1) % 3])));
    EXPECT_EQ(app.Text(Write(centre, "All")), "All");
}

} // namespace
} // namespace test
