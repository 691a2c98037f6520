// A chart's object list, drawing order, shape numbers and the frames that resizing keeps.
#include "chart/model/chart.h"
#include "chart/model/chart_setup.h"
#include "chart/model/chart_shape_defs.h"
#include "chart/model/draw_order.h"
#include "chart/model/object_classes.h"
#include "chart/model/object_list.h"
#include "chart/model/object_ref.h"
#include "chart/model/page_metrics.h"
#include "chart/model/rects.h"
#include "chart/select/handles.h"
#include "chart/tools/resize_tracking.h"
#include "layout/template/template.h"
#include "platform/base/rect.h"
#include "platform/base/scope_exit.h"
#include "text/model/font_table.h"

#include <gmock/gmock.h>

using namespace platform;

namespace luma {
namespace {

using testing::ElementsAre;

ChartObject& Add(Chart& chart, DrawOrderKey key = 0) {
    ChartObject& object = AllocChartObject(chart);
    object.wDrawOrderKey = key;
    AddChartObject(chart, object);
    InsertInDrawOrderByKey(chart, object);
    return object;
}

TEST(ObjectList, ReusesTheLowestIdsAndKnowsWhenItIsFull) {
    Chart chart;
    for (int count = 0; count < 8; ++count) Add(chart);
    DestroyChartObject(chart, *FindObjectById(chart, 5));
    DestroyChartObject(chart, *FindObjectById(chart, 3));
    EXPECT_THAT((std::array{Add(chart).nId, Add(chart).nId, Add(chart).nId}), ElementsAre(3, 5, 8));

    while (HasRoomForObjects(chart)) Add(chart);
    EXPECT_EQ(chart.nObjects, 1999);
    for (const int id : {-1, 1999, 32767}) EXPECT_EQ(FindObjectById(chart, id), nullptr);
}

/// The drawing order walked from the tail, reversed: the same as from the head when every link is right.
std::vector<ChartObject*> FromTheTail(const Chart& chart) {
    std::vector<ChartObject*> objects;
    for (ChartObject* object = chart.lpOrderTail; object; object = object->lpOrderPrev)
        objects.insert(objects.begin(), object);
    return objects;
}

TEST(ObjectList, TheReaderMakesEachObjectTheHeadAndCreatorsKeepTheHead) {
    std::array<ChartObject, 3> objects;
    auto& [a, b, c] = objects;
    ChartObject* head = nullptr;
    for (ChartObject& object : objects) {
        LinkChartObject(head, object);
        head = &object;
    }
    Chart chart;
    chart.lpObjects = head;
    EXPECT_THAT(ChartObjects(chart), ElementsAre(&c, &b, &a));
    EXPECT_THAT(ChartObjectsBackwards(chart), ElementsAre(&a, &b, &c));

    std::array<ChartObject, 3> created;
    auto& [d, e, f] = created;
    chart.lpObjects = nullptr;
    for (ChartObject& object : created) {
        LinkChartObject(chart.lpObjects, object);
        if (!chart.lpObjects) chart.lpObjects = &object;
    }
    EXPECT_THAT(ChartObjects(chart), ElementsAre(&d, &e, &f));

    // Unlinking the head moves it on; unlinking the last object leaves no head.
    UnlinkChartObject(d, chart.lpObjects);
    EXPECT_THAT(ChartObjects(chart), ElementsAre(&e, &f));
    UnlinkChartObject(f, chart.lpObjects);
    EXPECT_THAT(ChartObjects(chart), ElementsAre(&e));
    UnlinkChartObject(e, chart.lpObjects);
    EXPECT_EQ(chart.lpObjects, nullptr);
}

TEST(ObjectList, IdsStayInsideTheTableAndItsTopFallsOneSlotAtATime) {
    Chart chart;
    const auto enter = [&](int id) {
        ChartObject& object = AllocChartObject(chart);
        object.nId = id;
        return RegisterObjectAtId(chart, object);
    };
    EXPECT_FALSE(enter(-1));
    EXPECT_FALSE(enter(1999)) << "the last slot stays free";
    EXPECT_TRUE(enter(1998));
    EXPECT_EQ(chart.idTable.nIdSlots, 1999);
    EXPECT_FALSE(enter(1998)) << "taken";

    Chart small;
    for (int count = 0; count < 5; ++count) Add(small);
    EXPECT_TRUE(UnregisterObjectInChart(small, *FindObjectById(small, 3)));
    EXPECT_EQ(small.idTable.nIdSlots, 5) << "not the top slot";
    EXPECT_TRUE(UnregisterObjectInChart(small, *FindObjectById(small, 4)));
    EXPECT_EQ(small.idTable.nIdSlots, 4) << "only by one, though slot 3 is free too";
    ChartObject stranger;
    stranger.nId = 2;
    EXPECT_FALSE(UnregisterObjectInChart(small, stranger));
    EXPECT_NE(FindObjectById(small, 2), nullptr);
}

TEST(ObjectList, BoundsAndExtentTakeEachEdgeFromTheObjectThatReachesFurthest) {
    Chart chart;
    // The first reaches further left and down, the second further up and right; the third has no bounds.
    ChartObject& first = Add(chart);
    first.rcBounds = {10, 50, 30, 600};
    ChartObject& second = Add(chart);
    second.rcBounds = {20, 40, 700, 55};
    Add(chart);
    EXPECT_EQ(UniteObjectBounds(chart, false), (RECT{10, 40, 700, 600}));
    EXPECT_EQ(GetChartObjectsExtent(chart), (POINT{700, 600}));
    second.bMark = true;
    EXPECT_EQ(UniteObjectBounds(chart, true), second.rcBounds);
    EXPECT_EQ(UniteObjectBounds(Chart{}, false), RECT{});
}

TEST(ObjectList, NothingKeepsPointingAtADestroyedObject) {
    Chart chart;
    ChartObject& label = Add(chart);
    ChartObject& line = Add(chart);
    line.bKind = ObjectKind::Line;
    label.shape.lpOwnerLine = chart.lpLastHit = &line;
    chart.selection = {&line, &label};
    const ObjectRef remembered(&line);

    DestroyChartObject(chart, line);

    EXPECT_EQ(remembered.get(), nullptr);
    EXPECT_EQ(label.shape.lpOwnerLine, nullptr);
    EXPECT_EQ(chart.lpLastHit, nullptr);
    EXPECT_THAT(chart.selection, ElementsAre(&label));
    EXPECT_THAT(ChartObjects(chart), ElementsAre(&label));
    EXPECT_THAT(ObjectsInDrawOrder(chart), ElementsAre(&label));
}

TEST(DrawOrder, SortsByKeyAndSurvivesASecondRemoval) {
    Chart chart;
    ChartObject& front = Add(chart, 0x8000);
    ChartObject& text = Add(chart, 0x4800);
    ChartObject& back = Add(chart, 0x4300);
    ChartObject& laterText = Add(chart, 0x4800);
    EXPECT_THAT(ObjectsInDrawOrder(chart), ElementsAre(&back, &text, &laterText, &front));

    EXPECT_TRUE(RemoveFromDrawOrder(chart, text));
    EXPECT_TRUE(RemoveFromDrawOrder(chart, laterText));
    EXPECT_FALSE(RemoveFromDrawOrder(chart, text));
    EXPECT_THAT(ObjectsInDrawOrder(chart), ElementsAre(&back, &front));
}

TEST(DrawOrder, InsertsBehindOrInFrontOfAnObjectOrAtEitherEnd) {
    Chart chart;
    std::array<ChartObject, 6> objects;
    auto& [a, b, c, behind, inFront, last] = objects;
    for (ChartObject* object : {&a, &b, &c}) AppendToDrawOrder(chart, *object);
    InsertInDrawOrder(chart, behind, &b, true);
    InsertInDrawOrder(chart, inFront, &b, false);
    EXPECT_THAT(ObjectsInDrawOrder(chart), ElementsAre(&a, &behind, &b, &inFront, &c));
    InsertInDrawOrder(chart, last, nullptr, true);
    EXPECT_EQ(chart.lpOrderTail, &last);

    Chart other;
    std::array<ChartObject, 3> more;
    auto& [d, e, first] = more;
    AppendToDrawOrder(other, d);
    PrependToDrawOrder(other, e);
    InsertInDrawOrder(other, first, nullptr, false);
    EXPECT_THAT(ObjectsInDrawOrder(other), ElementsAre(&first, &e, &d));
    EXPECT_EQ(FromTheTail(other), ObjectsInDrawOrder(other));
    EXPECT_EQ(FromTheTail(chart), ObjectsInDrawOrder(chart));
}

TEST(DrawOrder, EveryLayerAndRoleFindsItsPlaceByKey) {
    // Back, the bounded, the two stacking and the text roles of the normal layer, and front, given in no order; the
    // front key is above 0x7FFF and so sorts last only when keys compare unsigned.
    Chart chart;
    const DrawOrderKey keys[] = {0x8500, 0x4800, 0x0500, 0x4600, 0x4300, 0x4500, 0x0000};
    std::vector<ChartObject*> added;
    for (const DrawOrderKey key : keys) added.push_back(&Add(chart, key));
    ChartObject& secondText = Add(chart, 0x4800);
    std::vector<DrawOrderKey> sorted;
    for (const ChartObject* object : ObjectsInDrawOrder(chart)) sorted.push_back(object->wDrawOrderKey);
    EXPECT_THAT(sorted, ElementsAre(0x0000, 0x0500, 0x4300, 0x4500, 0x4600, 0x4800, 0x4800, 0x8500));
    EXPECT_EQ(ObjectsInDrawOrder(chart)[6], &secondText) << "after the text that came first";
    EXPECT_EQ(FromTheTail(chart), ObjectsInDrawOrder(chart));

    const ChartObject* firstStack = added[5];
    const ChartObject* secondStack = added[3];
    const ChartObject* front = added[0];
    const ChartObject* bottom = added[6];
    EXPECT_EQ(FindDrawOrderPosition(chart, 0x4500, true), firstStack);
    EXPECT_EQ(FindDrawOrderPosition(chart, 0x4501, true), secondStack) << "the first key at least as great";
    EXPECT_EQ(FindDrawOrderPosition(chart, 0x4800, true), added[1]);
    EXPECT_EQ(FindDrawOrderPosition(chart, 0x8501, true), nullptr);
    EXPECT_EQ(FindDrawOrderPosition(chart, 0x4800, false), &secondText) << "from the tail, the first at most as great";
    EXPECT_EQ(FindDrawOrderPosition(chart, 0x45FF, false), firstStack);
    EXPECT_EQ(FindDrawOrderPosition(chart, 0x0000, false), bottom);
    EXPECT_EQ(FindDrawOrderPosition(chart, 0xFFFF, false), front);
}

TEST(DrawOrder, RemovingTheHeadOrTheTailMovesThatEnd) {
    Chart chart;
    std::array<ChartObject, 3> objects;
    auto& [a, b, c] = objects;
    for (ChartObject* object : {&a, &b, &c}) AppendToDrawOrder(chart, *object);
    chart.lpLastHit = &b;
    EXPECT_TRUE(RemoveFromDrawOrder(chart, a));
    EXPECT_EQ(std::pair(chart.lpOrderHead, chart.lpLastHit), std::pair(&b, &b));
    EXPECT_TRUE(RemoveFromDrawOrder(chart, c));
    EXPECT_EQ(chart.lpOrderTail, &b);
    EXPECT_EQ(b.lpOrderNext, nullptr);
    EXPECT_TRUE(RemoveFromDrawOrder(chart, b));
    EXPECT_EQ(std::tuple(chart.lpOrderHead, chart.lpOrderTail, chart.lpLastHit), std::tuple(nullptr, nullptr, nullptr));
    EXPECT_FALSE(RemoveFromDrawOrder(chart, b));
}

TEST(DrawOrder, ComesBackFromTheStoredPositionsWhateverTheRingsOrder) {
    Chart chart;
    ChartObject& a = Add(chart, 0x8000);
    ChartObject& b = Add(chart, 0x4800);
    ChartObject& c = Add(chart, 0x0000);
    ChartObject& d = Add(chart, 0x4300);
    const std::vector<ChartObject*> order = ObjectsInDrawOrder(chart);
    ASSERT_THAT(order, ElementsAre(&c, &d, &b, &a));
    NumberDrawOrder(chart);
    EXPECT_EQ(std::tuple(c.dwOrderPos, d.dwOrderPos, b.dwOrderPos, a.dwOrderPos), std::tuple(0U, 1U, 2U, 3U));

    SetDrawOrder(chart, {&a, &b, &d, &c});
    RebuildDrawOrder(chart);
    EXPECT_EQ(ObjectsInDrawOrder(chart), order);
    EXPECT_EQ(FromTheTail(chart), order);
}

TEST(PageMetrics, CountThePrintablePagesAcrossAndDownApart) {
    // Margins of 100 left, 200 right, 300 top and 50 bottom leave 2700 by 1650 units of a 3000 by 2000 page:
    // 32000 / 2700 = 11 pages across and 32000 / 1650 = 19 down.
    const struct {
        PageSetup page;
        RECT expected; // printable width and height, pages across and down
    } cases[] = {
        {{100, 300, 200, 50, 3000, 2000}, {2700, 1650, 11, 19}},
        {{100, 300, 200, 50, 2000, 3000}, {1700, 2650, 18, 12}},
        // One unit across is a printable page; none falls back to a letter page on both axes.
        {{200, 0, 200, 0, 401, 2000}, {1, 2000, 32000, 16}},
        {{200, 0, 200, 0, 400, 2000}, {2720, 3520, 11, 9}},
        {{0, 200, 0, 200, 2000, 401}, {2000, 1, 16, 32000}},
        {{0, 200, 0, 200, 2000, 400}, {2720, 3520, 11, 9}},
    };
    for (const auto& each : cases) {
        ChartSettings settings;
        settings.pageSetup = each.page;
        EXPECT_EQ(GetUsableArea(each.page), (POINT{each.page.cx - each.page.left - each.page.right,
                                                   each.page.cy - each.page.top - each.page.bottom}));
        UpdatePageMetrics(settings);
        EXPECT_EQ((RECT{settings.nPrintCx, settings.nPrintCy, settings.nPagesAcross, settings.nPagesDown}),
                  each.expected)
            << each.page.cx << " by " << each.page.cy;
    }
}

TEST(Rects, EachEdgeIsComparedWithItsOwn) {
    constexpr RECT kOuter{10, 20, 110, 220};
    const std::pair<RECT, bool> insides[] = {
        {kOuter, true},
        {{11, 21, 109, 219}, true},
        {{9, 20, 110, 220}, false},
        {{10, 19, 110, 220}, false},
        {{10, 20, 111, 220}, false},
        {{10, 20, 110, 221}, false},
    };
    for (const auto& [inner, inside] : insides)
        EXPECT_EQ(RectInsideRect(kOuter, inner), inside) << inner.left << " " << inner.top << " " << inner.right;

    // Each edge of the union comes from another rectangle; a line's flat bounds take part, all zero does not.
    EXPECT_EQ(UnionRectsSkipEmpty({10, 50, 30, 60}, {20, 40, 70, 55}), (RECT{10, 40, 70, 60}));
    EXPECT_EQ(UnionRectsSkipEmpty({5, 5, 5, 100}, {10, 10, 20, 20}), (RECT{5, 5, 20, 100}));
    EXPECT_EQ(UnionRectsSkipEmpty({}, {10, 10, 20, 20}), (RECT{10, 10, 20, 20}));
    EXPECT_EQ(UnionRectsSkipEmpty({10, 10, 20, 20}, {}), (RECT{10, 10, 20, 20}));
    EXPECT_EQ(CopyNormalizedRect({30, 10, 5, 40}), (RECT{5, 10, 30, 40}));
    EXPECT_EQ(CopyNormalizedRect({5, 40, 30, 10}), (RECT{5, 10, 30, 40}));
}

TEST(Rects, KeepObjectsBetweenTheFirstAndTheLastCoordinate) {
    // A left or top edge of 0 or less is moved to 1; a right or bottom edge of 32512 or more back to 32511.
    const std::pair<RECT, POINT> shifts[] = {
        {{1, 1, 32511, 32511}, {0, 0}}, {{0, 5, 10, 20}, {1, 0}},       {{5, -10, 20, 30}, {0, 11}},
        {{100, 5, 32512, 20}, {-1, 0}}, {{5, 100, 20, 32515}, {0, -4}}, {{-5, 32000, 30, 32600}, {6, -89}},
    };
    for (const auto& [rect, shift] : shifts) {
        EXPECT_EQ(ShiftIntoChart(rect), shift) << rect.left << " " << rect.top << " " << rect.right;
        EXPECT_EQ(KeepRectInChartRange(rect), Moved(rect, shift));
    }
}

TEST(Rects, MapBetweenFramesOfAnotherWidthAndHeight) {
    // From 200 by 400 units at (100, 200) to 100 by 800 at the origin: x halves, y doubles.
    constexpr RECT kFrom{100, 200, 300, 600};
    constexpr RECT kTo{0, 0, 100, 800};
    EXPECT_EQ(MapRectBetweenRects({150, 300, 250, 500}, kFrom, kTo), (RECT{25, 200, 75, 600}));
    EXPECT_EQ(MapPointBetweenRects({300, 200}, kFrom, kTo), (POINT{100, 0}));
    EXPECT_EQ(MapPointBetweenRects({100, 600}, kFrom, kTo), (POINT{0, 800}));
}

const ShapeKey kDefKey{.id = 5, .keyName = "FLOW"};

/// A chart of the kind with one definition in its table, under kDefKey.
struct ChartWithDef : Chart {
    ChartWithDef(TemplateKind kind, const ShapeDef& def) {
        descTemplate = AllocTemplate(kind);
        GetChartShapeDefTable(*this).entries.push_back(def);
        GetChartShapeDefTable(*this).entries.back().key = kDefKey;
    }
};

TEST(ShapeDefs, ATextAreaScalesEachAxisByItsOwnSide) {
    // A shape 999 wide and 500 high at (1000, 2000): shape units map 1 to 1 across and in 999ths of 500 down, rounded
    // to the nearest unit (500 x 200 / 999 = 100.1 and 500 x 701 / 999 = 350.9), then 11 units come off each side.
    ShapeDef def;
    def.textArea = {100, 200, 900, 701};
    const ChartWithDef chart(TemplateKind::Flow, def);
    constexpr RECT kBounds{1000, 2000, 1999, 2500};
    EXPECT_EQ(ShapeRectToBounds(def.textArea, kBounds), (RECT{1100, 2100, 1900, 2351}));
    EXPECT_EQ(GetShapeTextArea(chart, kDefKey, kBounds), (RECT{1111, 2111, 1889, 2340}));
    EXPECT_EQ(GetShapeTextArea(chart, ShapeKey{.id = 6, .keyName = "FLOW"}, kBounds), std::nullopt);
}

TEST(ShapeDefs, AShapesFirstLineIsTheDefaultStylesHeightAndLeading) {
    // Entry 1 is the default text style: 52 units high with 7 of external leading; entry 0 would give 23.
    ChartWithDef chart(TemplateKind::Flow, {});
    constexpr RECT kBounds{1000, 2000, 1999, 2500};
    EXPECT_EQ(GetShapeTextArea(chart, kDefKey, kBounds, true), (RECT{1011, 2011, 1988, 2489})) << "no text styles";
    chart.lpFontTable = std::make_unique<FontTable>();
    chart.lpFontTable->entries.resize(2);
    chart.lpFontTable->entries[0].metrics = {.tmHeight = 20, .tmExternalLeading = 3};
    chart.lpFontTable->entries[1].metrics = {.tmHeight = 52, .tmExternalLeading = 7};
    chart.settings.labelFontIndex = 1;
    EXPECT_EQ(GetShapeTextArea(chart, kDefKey, kBounds, true), (RECT{1011, 2070, 1988, 2489}));
    EXPECT_EQ(GetShapeTextArea(chart, kDefKey, kBounds, false), (RECT{1011, 2011, 1988, 2489}));
}

TEST(ShapeDefs, APyramidLayersTextKeepsInsideItsSlopes) {
    // A layer 999 wide from x = 100 to 1099 and 300 high from y = 400, its text area 11 inside that. Half the layer's
    // width at y is (y - apex) x 999 / 2 / (base - apex), the base being the edge away from the apex; the text keeps
    // 11 units inside that half width about the layer's centre, 599, at its narrow edge.
    const ChartWithDef chart(TemplateKind::Pyramid, {});
    static constexpr RECT kLayer{100, 400, 1099, 700};
    const struct {
        const char* what;
        LayerTaper taper;
        RECT area;
        RECT layer = kLayer;
    } cases[] = {
        // Apex 600 beyond the base: at 411 the half width is 311 x 999 / 1200 = 258, at 689 it is 490.
        {"apex above", {{300, 100}, false}, {352, 411, 846, 689}},
        {"apex below", {{300, 1000}, true}, {352, 411, 846, 689}},
        // Apex 20 beyond the layer: at the narrow edge the half width, 48, is less than half of the 482 at the wide
        // edge, so the text begins where the layer is half as wide, 482 x 320 / 999 = 154 from the apex, and keeps
        // 240 - 11 to each side there.
        {"a steep layer", {{300, 380}, false}, {370, 534, 828, 689}},
        {"a steep layer standing on its apex", {{300, 720}, true}, {370, 411, 828, 566}},
        {"an apex level with the base", {{300, 700}, false}, {111, 411, 1088, 689}},
        // A thin band 2400 below the apex, whose y lies far beyond its x: at 2951 the half width is 2351 x 999 / 2 /
        // 2400 = 489, at 2989 it is 497, so the text keeps 478 to each side of 599 across its whole height.
        {"a thin band low on a tall pyramid", {{300, 600}, false}, {121, 2951, 1077, 2989}, {100, 2940, 1099, 3000}},
    };
    for (const auto& each : cases)
        EXPECT_EQ(GetShapeTextArea(chart, kDefKey, each.layer, false, each.taper), each.area) << each.what;
}

TEST(ShapeDefs, OnlyTheDefinitionsOfShapesAreKept) {
    ShapeDef def;
    ChartWithDef chart(TemplateKind::Flow, def);
    ShapeDefTable& table = GetChartShapeDefTable(chart);
    for (const WORD id : {6, 7}) {
        table.entries.push_back(def);
        table.entries.back().key = {.id = id, .keyName = "FLOW"};
    }
    Add(chart).shape.key = {.id = 7, .keyName = "FLOW"};
    Add(chart).shape.key = kDefKey;
    ChartObject& line = Add(chart);
    line.bKind = ObjectKind::Line;
    line.shape.key = {.id = 6, .keyName = "FLOW"};
    PurgeUnusedShapeDefs(chart);
    std::vector<int> kept;
    for (const ShapeDef& each : GetChartShapeDefTable(chart).entries) kept.push_back(each.key.id);
    EXPECT_THAT(kept, ElementsAre(5, 7));
}

TEST(ShapeDefs, ATargetChartLetsOnlyGridLinesAndPositionsThrough) {
    // Side modes from the bottom up in threes: 0x0649 has its left side centred on the grid and the others on grid
    // lines; 0x024A, 0x024C and 0x024B differ from all grid lines in the bottom side alone.
    const struct {
        TemplateKind kind;
        WORD snap, expected;
    } cases[] = {
        {TemplateKind::Target, 0x36DB, 0x3000}, {TemplateKind::Target, 0x1249, 0x1249},
        {TemplateKind::Target, 0x0924, 0x0924}, {TemplateKind::Target, 0x0649, 0x0000},
        {TemplateKind::Target, 0x024A, 0x024A}, {TemplateKind::Target, 0x024C, 0x024C},
        {TemplateKind::Target, 0x024B, 0x0000}, {CustomKind(TemplateKind::Target), 0x36DB, 0x36DB},
        {TemplateKind::Flow, 0x36DB, 0x36DB},
    };
    for (const auto& each : cases) {
        ShapeDef def;
        def.snapType = SnapType::FromWord(each.snap);
        const ChartWithDef chart(each.kind, def);
        SnapType snap = SnapType::FromWord(0x5249);
        EXPECT_TRUE(GetShapeSnapType(chart, kDefKey, snap));
        EXPECT_EQ(snap.ToWord(), each.expected) << std::hex << each.snap << " in kind " << int(each.kind);
    }
    // Without a definition the caller's word keeps its class alone.
    const ChartWithDef chart(TemplateKind::Flow, {});
    SnapType snap = SnapType::FromWord(0x5249);
    EXPECT_FALSE(GetShapeSnapType(chart, ShapeKey{.id = 6, .keyName = "FLOW"}, snap));
    EXPECT_EQ(snap.ToWord(), 0x5000);
}

TEST(ChartSetup, EachKindNamesItsFilesAndEveryCustomGridIsCustom) {
    const std::pair<int, const char*> names[] = {
        {0, "BLOCK"}, {8, "CUSTOM"}, {13, "PYR"},      {21, "DRWFRM"},
        {22, ""},     {0x7F, ""},    {0x80, "CUSTOM"}, {0x95, "CUSTOM"},
    };
    for (const auto& [kind, name] : names) EXPECT_EQ(LoadChartKindName(TemplateKind(kind)), name) << kind;
}

TEST(ObjectClasses, DividersFreeLinesAndBoundedShapesByTheirBytes) {
    // A divider has all the bits 0x64 in its kind as created; it belongs to a group when its group byte is set and it
    // is not a free line.
    const struct {
        ObjectKind kind;
        BYTE lineKind, group, flags;
        bool divider, freeLine, grouped, bounded;
    } cases[] = {
        {ObjectKind::Line, 0x64, 1, 0x00, true, false, true, false},
        {ObjectKind::Line, 0x65, 3, 0x00, true, false, true, false},
        {ObjectKind::Line, 0x67, 0, 0x00, true, false, false, false},
        {ObjectKind::Line, 0x67, 2, 0x20, true, true, false, false},
        {ObjectKind::Line, 0x44, 1, 0x20, false, true, false, false},
        {ObjectKind::Line, 0x24, 1, 0x04, false, false, false, false},
        {ObjectKind::Shape, 0x64, 1, 0x04, false, false, false, true},
        {ObjectKind::Shape, 0x00, 0, 0x20, false, false, false, false},
        {ObjectKind::Picture, 0x64, 1, 0x04, false, false, false, false},
    };
    for (const auto& each : cases) {
        ChartObject object;
        object.bKind = each.kind;
        object.line.lineKind = each.lineKind;
        object.line.routeKind = each.group;
        object.bFlags = Flags<ObjectFlag>::FromBits(each.flags);
        SCOPED_TRACE(testing::Message() << int(each.kind) << " " << std::hex << int(each.lineKind) << " "
                                        << int(each.group) << " " << int(each.flags));
        EXPECT_EQ(object.IsDivider(), each.divider);
        EXPECT_EQ(IsFreeLine(object), each.freeLine);
        EXPECT_EQ(IsDividerOrFreeLine(object), each.divider || each.freeLine);
        EXPECT_EQ(IsGroupedDivider(object), each.grouped);
        EXPECT_EQ(IsBoundedShape(object), each.bounded);
    }
}

TEST(ObjectClasses, TheMouseMovesFloatingObjectsAndOnAFineGridAllButBoundedShapes) {
    const struct {
        GridMode grid;
        BYTE flags;
        bool free;
    } cases[] = {
        {GridMode::Placeholder, 0x00, false}, {GridMode::Placeholder, 0x01, true}, {GridMode::Placeholder, 0x05, true},
        {GridMode::Fine, 0x00, true},         {GridMode::Fine, 0x04, false},       {GridMode::Fine, 0x05, true},
    };
    for (const auto& each : cases) {
        Chart chart;
        chart.settings.bGridMode = each.grid;
        ChartObject shape;
        shape.bFlags = Flags<ObjectFlag>::FromBits(each.flags);
        EXPECT_EQ(IsFreeObject(chart, shape), each.free) << int(each.grid) << " " << int(each.flags);
    }
    // Placeholders snap only with the grid on and the fine grid off.
    for (const auto& [grid, snaps, placeholders] : {std::tuple(GridMode::Placeholder, true, true),
                                                    {GridMode::Placeholder, false, false},
                                                    {GridMode::Fine, true, false},
                                                    {GridMode::Fine, false, false}}) {
        Chart chart;
        chart.settings.bGridMode = grid;
        chart.settings.wViewFlags.Set(ViewFlag::SnapToGrid, snaps);
        EXPECT_EQ(SnapsToPlaceholders(chart), placeholders) << int(grid) << snaps;
    }
}

TEST(ObjectClasses, ADividerRingEndsWhereItComesBackOrLeavesTheLines) {
    Chart chart;
    std::array<ChartObject*, 4> lines;
    for (ChartObject*& line : lines) {
        line = &Add(chart);
        line->bKind = ObjectKind::Line;
    }
    // 0 -> 2 -> 1 -> 0 is a ring; 3 leads to 0 and comes back to 0, not to itself.
    lines[0]->line.startLink = lines[2]->nId;
    lines[2]->line.startLink = lines[1]->nId;
    lines[1]->line.startLink = lines[0]->nId;
    lines[3]->line.startLink = lines[0]->nId;
    EXPECT_THAT(DividerRing(*lines[0]), ElementsAre(lines[0], lines[2], lines[1]));
    EXPECT_THAT(DividerRing(*lines[3]), ElementsAre(lines[3], lines[0], lines[2], lines[1]));
    lines[2]->bKind = ObjectKind::Shape;
    EXPECT_THAT(DividerRing(*lines[0]), ElementsAre(lines[0]));
    lines[1]->line.startLink = kNoObject;
    EXPECT_THAT(DividerRing(*lines[1]), ElementsAre(lines[1]));
}

TEST(ChartSetup, ANewChartHasItsKindsHeaderAndTemplate) {
    const ScopedValue tour(gOpeningTourChart, true);
    const auto flow = AllocChart(false, TemplateKind::Flow);
    EXPECT_TRUE(flow->fTourChart);
    EXPECT_EQ(flow->header.signature, FileHeader::kSignature);
    EXPECT_EQ(std::tuple(flow->header.version, flow->header.chartKind, flow->header.fileKind),
              std::tuple(FormatVersion::Current, TemplateKind::Flow, FileKind::Chart));
    EXPECT_EQ(std::pair(flow->header.productMajor, flow->header.productMinor), std::pair(BYTE(2), BYTE(0)));
    ASSERT_TRUE(flow->descTemplate);
    EXPECT_EQ(flow->descTemplate->bKind, TemplateKind::Flow);
    EXPECT_FALSE(flow->lpFontTable);
    EXPECT_FALSE(AllocChart(false, TemplateKind::None)->descTemplate);

    // The view fields are reset; the objects and their serial only when asked.
    Chart chart;
    Add(chart);
    chart.fModified = true;
    chart.bWindowState = ChartWindowState::Maximized;
    chart.nZoomExtX = 480;
    chart.nZoomExtY = 640;
    chart.rcWindow = {1, 2, 3, 4};
    chart.dwNextSerial = 9;
    InitChartViewFields(chart, true);
    EXPECT_FALSE(chart.fModified);
    EXPECT_EQ(chart.bWindowState, ChartWindowState::Minimized);
    EXPECT_EQ(std::pair(chart.nZoomExtX, chart.nZoomExtY), std::pair(320, 320));
    EXPECT_EQ(chart.rcWindow, RECT{});
    EXPECT_EQ(chart.szNextShapeNumber, "1");
    EXPECT_EQ(std::pair(chart.nObjects, chart.dwNextSerial), std::pair(1, DWORD(9)));
    InitChartViewFields(chart, false);
    EXPECT_EQ(std::tuple(chart.nObjects, chart.dwNextSerial, chart.lpObjects), std::tuple(0, DWORD(1), nullptr));
}

TEST(ShapeNumber, RaisesTheLastNumber) {
    const std::pair<const char*, const char*> cases[] = {
        {"1", "2"},
        {"Step 9", "Step 10"},
        {"1.9", "1.10"},
        {"A09", "A010"},
        {"A00", "A01"},
        {"A00B", "A01B"},
        {"2 of 9", "2 of 10"},
        {"Fourteen char9", "Fourteen char10"},
        {"none", "none"},
        {"999999999", "999999999"},
        {"x1234567890", "x1234567890"},
        {"Fifteen chars99", "Fifteen chars99"},
    };
    for (const auto& [before, after] : cases) {
        AnsiString text = ToAnsi(before);
        IncrementNumberInText(text);
        EXPECT_EQ(ToUtf8(text), after);
    }
}

TEST(FrameTracker, KeepsMinimumProportionsAndCentre) {
    constexpr RECT kStart{100, 100, 300, 200};
    constexpr SIZE kTwoToOne{2, 1};
    const struct {
        const char* what;
        int handle;
        std::optional<SIZE> aspect;
        bool centred;
        POINT drag;
        RECT expected;
    } cases[] = {
        {"a side", kHandleLeft, {}, false, {-50, 70}, {50, 100, 300, 200}},
        {"past the opposite edge", kHandleBottomRight, {}, false, {-250, 10}, {100, 100, 300, 210}},
        {"the smaller movement leads", kHandleBottomRight, kTwoToOne, false, {100, 20}, {100, 100, 340, 220}},
        {"up and right on the top right", kHandleTopRight, kTwoToOne, false, {40, -90}, {100, 80, 340, 200}},
        {"up and right on the top left", kHandleTopLeft, kTwoToOne, false, {40, -40}, kStart},
        {"a side in proportion", kHandleRight, kTwoToOne, false, {40, 40}, kStart},
        {"about the centre", kHandleRight, {}, true, {30, 0}, {70, 100, 330, 200}},
        // Growing both ways, the centred axis counts double against the proportions: 60 across to 10 down is more
        // than 2 to 1, so the width follows the height, 20 in all, 10 on each side.
        {"in proportion about the centre", kHandleBottomRight, kTwoToOne, true, {30, 10}, {90, 100, 310, 210}},
        {"the height follows", kHandleBottomRight, kTwoToOne, true, {10, 30}, {90, 100, 310, 210}},
        {"proportions of a flat shape", kHandleBottomRight, SIZE{0, 50}, false, {40, 40}, kStart},
    };
    for (const auto& each : cases) {
        FrameTracker tracker{.handle = each.handle,
                             .start = kStart,
                             .minimum = {20, 20},
                             .aspect = each.aspect,
                             .keepCentreX = each.centred,
                             .frame = kStart};
        tracker.UpdateTrackingRect(each.drag);
        EXPECT_TRUE(tracker.frame == each.expected) << each.what;
    }
}

TEST(GroupScale, AFlatFrameLeavesThatAxisUnscaled) {
    EXPECT_EQ(MapRectBetweenRects({10, 10, 30, 30}, {0, 0, 0, 100}, {0, 0, 50, 200}), (RECT{10, 20, 30, 60}));
    EXPECT_EQ(MapPointBetweenRects({5, 7}, {4, 4, 4, 4}, {0, 0, 90, 90}), (POINT{1, 3}));
}

} // namespace
} // namespace luma
