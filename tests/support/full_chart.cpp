// The full chart: 1,000 labelled shapes, each joined to the next by a connector.
#include "support/full_chart.h"

#include "chart/edit/recompute.h"
#include "chart/view/mapping.h"
#include "chart/view/zoom.h"
#include "files/clipboard/object_set.h"
#include "platform/base/rect.h"

using namespace platform;

namespace test {
namespace {

using namespace luma;

// Drops, labels and connects the first row of 40 shapes through the app, then writes it to a
// memory stream and reads that back 24 times, once for each further row. A pasted row lands on top
// of the first one, is moved down by changing its objects directly and is joined to the row before
// it. That makes 1,000 shapes and 999 connectors. Lines and picture are brought up to date once,
// at the end.
constexpr int kColumns = 40;
constexpr POINT kFirst{200, 200}, kStep{320, 400};

void MoveDown(ChartObject& object, int by) {
    const POINT way{0, by};
    object.rcBounds = Moved(object.rcBounds, way);
    if (object.IsShape()) object.shape.rcText = Moved(object.shape.rcText, way);
    if (!object.IsLine()) return;
    object.line.ptStart = object.line.ptStart + way;
    object.line.ptEnd = object.line.ptEnd + way;
    for (POINT& point : object.line.lpPoints) point = point + way;
}

} // namespace

ObjectId DrawFullChart(App& app) {
    app.NewChart(TemplateKind::Freestyle);
    app.Run([&] { SetChartZoom(app.View(), ZoomRequest::Percentage, 25); });
    std::vector<ObjectId> row;
    for (int column = 0; column < kColumns; ++column) {
        row.push_back(app.DropShape("Rectangle", kFirst + POINT{column * kStep.x, 0}));
        app.Label(row.back(), "Step " + std::to_string(column + 1));
        if (column > 0) app.Connect(row[column - 1], row.back());
    }

    app.Press("Ctrl+A");
    const ScopedStream copied(StreamOpenMemory());
    EXPECT_TRUE(WriteObjectSet(copied, app.Chart()));
    ObjectId last = row.back();
    for (int rowIndex = 1; rowIndex < kFullChartShapes / kColumns; ++rowIndex) {
        // Each paste reads the stream from its start, and the one before has moved on from there.
        StreamSeek(copied, 0);
        app.Run([&] { EXPECT_TRUE(ReadObjectSet(copied, app.View(), {.keepPositions = true})); });
        ObjectId first = kNoObject, next = kNoObject;
        // Counts on the paste leaving the new objects selected. Moving down keeps the left edges,
        // so those of the first row's ends identify this row's.
        for (const ObjectId id : app.Selection()) {
            ChartObject& object = app.Object(id);
            MoveDown(object, rowIndex * kStep.y);
            if (object.IsShape() && object.rcBounds.left == app.Bounds(row.front()).left) first = id;
            if (object.IsShape() && object.rcBounds.left == app.Bounds(row.back()).left) next = id;
        }
        app.Connect(last, first);
        last = next;
    }
    app.Run([&] {
        RecomputeAllLines(app.View());
        InvalidateChartRect(app.View());
    });
    return row.front();
}

} // namespace test
