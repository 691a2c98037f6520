// A chart's object list, drawing order, shape numbers and the frames that resizing keeps.
#include "chart/model/chart.h"
#include "chart/model/chart_setup.h"
#include "chart/model/draw_order.h"
#include "chart/model/object_list.h"
#include "chart/model/object_ref.h"
#include "chart/model/rects.h"
#include "chart/select/handles.h"
#include "chart/tools/resize_tracking.h"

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

TEST(ShapeNumber, RaisesTheLastNumber) {
    const std::pair<const char*, const char*> cases[] = {
        {"1", "2"},
        {"Step 9", "Step 10"},
        {"1.9", "1.10"},
        {"A09", "A010"},
        {"A00B", "A01B"},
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
