// Copies of part or all of a chart, from which undo puts it back. Private to this folder.
#pragma once

#include "chart/model/chart_settings.h"
#include "files/records/object_io.h"
#include "layout/template/template.h"
#include "text/model/rich_text_editor.h"

#include <optional>
#include <vector>

namespace luma {

struct Chart;

struct OrderEntry {
    ObjectId id;
    DrawOrderKey key;
};

/// Only the parts that are present are restored. Objects are known by id, because restoring may move them in memory.
struct Snapshot {
    std::vector<StoredObject> objects; ///< Oldest first.
    bool allObjects = false;           ///< Any object that is not among them goes.
    std::optional<std::vector<OrderEntry>> drawOrder;
    std::optional<Template> grid;
    std::optional<ChartSettings> settings;
};

void SnapshotDrawOrder(const Chart& chart, Snapshot& snapshot);
/// Both take the drawing order too.
void SnapshotMarkedObjects(const Chart& chart, Snapshot& snapshot);
void SnapshotAllObjects(const Chart& chart, Snapshot& snapshot);
Snapshot SnapshotWholeChart(const Chart& chart);

/// Puts the parts back into the active chart and has what changed repainted.
void RestoreSnapshot(Chart& chart, Snapshot snapshot);

} // namespace luma
