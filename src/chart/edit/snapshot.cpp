// Copies of part or all of a chart, from which undo puts it back.
#include "chart/edit/snapshot.h"

#include "chart/edit/recompute.h"
#include "chart/gridedit/bounded_areas.h"
#include "chart/gridedit/grid_refresh.h"
#include "chart/model/chart.h"
#include "chart/model/draw_order.h"
#include "chart/model/object_list.h"
#include "chart/select/selection.h"
#include "chart/view/chart_view.h"
#include "chart/view/mapping.h"
#include "chart/view/scroll.h"
#include "platform/base/scope_exit.h"
#include "text/format/text_toolbar.h"

using namespace platform;

namespace luma {
namespace {

// Copies chart objects into values that hold no pointers to other objects, and later puts them
// back. Snapshots walk the object list and skip hidden objects; links to owner lines are kept as
// ids and looked up again on restoring. A partial snapshot is written over the objects that still
// exist, while a full one destroys the list and builds it anew. RestoreSnapshot fixes the order:
// grid, settings, objects, then drawing order, which finds its objects by id, and last the
// repainting that suits the parts present.
StoredObject CopyObject(const ChartObject& object) {
    StoredObject copy{.fields = object.Fields()};
    copy.fields.bMark = {};
    copy.fields.shape.lpOwnerLine = nullptr;
    if (object.shape.lpOwnerLine) copy.ownerLine = object.shape.lpOwnerLine->nId;
    if (object.lpEditor) copy.text = CloneRichTextEditor(*object.lpEditor);
    if (object.lpSecondEditor) copy.secondText = CloneRichTextEditor(*object.lpSecondEditor);
    return copy;
}

void SnapshotObjects(const Chart& chart, Snapshot& snapshot) {
    // RestoreAllObjects puts each object at the head of the list, so walking from the old end here
    // gives the list its former order back.
    for (const ChartObject* object : ChartObjectsBackwards(chart)) {
        if (!object->bLock.Has(LockFlag::Hidden) && (snapshot.allObjects || object->bMark)) {
            snapshot.objects.push_back(CopyObject(*object));
        }
    }
    SnapshotDrawOrder(chart, snapshot);
}

void RestoreInPlace(Chart& chart, std::vector<StoredObject>& saved) {
    for (StoredObject& stored : saved) {
        ChartObject* object = FindObjectById(chart, stored.fields.nId);
        // An id can be taken over by a newer object once its owner is gone. The serial tells them
        // apart, and a stored object without its match is skipped.
        if (!object || object->dwSerial != stored.fields.dwSerial) continue;
        InvalidateChartRect(GetChartWindow(chart), object->rcBounds);
        // The present selection outlives the restore, whatever was selected when the copy was
        // made. The text selection is then brought into line with it.
        const auto selected = object->bSelected;
        stored.MoveInto(*object);
        object->bSelected = selected;
        SetOwnerLine(*object, FindObjectById(chart, stored.ownerLine));
        SelectObjectText(*object, object->IsSelected());
        InvalidateChartRect(GetChartWindow(chart), object->rcBounds);
    }
}

void RestoreAllObjects(Chart& chart, std::vector<StoredObject>& saved) {
    // The selection must go before the objects do, or it would still refer to destroyed ones.
    ClearSelection(chart);
    DestroyObjectList(chart);
    std::vector<ChartObject*> restored;
    SelectionList selected;
    for (StoredObject& stored : saved) {
        ChartObject& object = AllocChartObject(chart);
        // Read before MoveInto hands the stored fields over. The object itself starts unselected,
        // and AddToSelection selects it once the whole list stands.
        if (stored.fields.IsSelected()) selected.push_back(&object);
        stored.MoveInto(object);
        object.bSelected = {};
        SelectObjectText(object, false);
        // The old id is wanted because links, owner lines and the drawing order refer to it. Only
        // if that fails does the object get registered under another.
        if (!RegisterObjectAtId(chart, object)) RegisterObjectInChart(chart, object);
        LinkChartObject(chart.lpObjects, object);
        chart.lpObjects = &object;
        ++chart.nObjects;
        restored.push_back(&object);
    }
    // A second pass, because a text may be stored ahead of the line that owns it, and the lookup
    // finds only objects already registered.
    for (std::size_t index = 0; index < saved.size(); ++index) {
        SetOwnerLine(*restored[index], FindObjectById(chart, saved[index].ownerLine));
    }
    for (ChartObject* object : selected) AddToSelection(chart, *object, false);
    InvalidateChartRect(GetChartWindow(chart));
}

/// An object that has come since the snapshot stays, in front.
void RestoreDrawOrder(Chart& chart, const std::vector<OrderEntry>& entries) {
    std::vector<ChartObject*> order;
    std::vector<bool> placed(ObjectIdTable::kMaxObjects);
    for (const auto [id, key] : entries) {
        ChartObject* object = FindObjectById(chart, id);
        if (!object || object->bLock.Has(LockFlag::Hidden)) continue;
        if (object->wDrawOrderKey != key || object->IsSelected())
            InvalidateChartRect(GetChartWindow(chart), object->rcBounds);
        object->wDrawOrderKey = key;
        order.push_back(object);
        placed[id] = true;
    }
    // Objects the entries did not place follow in their present order. With 3, 1 saved and 1, 3, 7
    // now, the result is 3, 1, 7. Testing for kNoObject first keeps an object without an id from
    // indexing the table.
    for (ChartObject* object : ObjectsInDrawOrder(chart)) {
        if (object->nId == kNoObject || !placed[object->nId]) order.push_back(object);
    }
    SetDrawOrder(chart, order);
}

void RestoreSettings(Chart& chart, ChartSettings settings) {
    // The page has its own command, which undo does not cover.
    const ChartSettings& now = chart.settings;
    settings.pageSetup = now.pageSetup;
    std::tie(settings.nPagesAcross, settings.nPagesDown, settings.nPrintCx, settings.nPrintCy) =
        std::tie(now.nPagesAcross, now.nPagesDown, now.nPrintCx, now.nPrintCy);
    // Compared before the assignment below, since `now` refers to the very settings that are
    // overwritten.
    const bool numbersToggled = settings.fShowShapeNumbers != now.fShowShapeNumbers;
    chart.settings = std::move(settings);
    if (!numbersToggled) return;
    for (ChartObject* object : ChartObjects(chart)) {
        if (object->IsShape() && !object->shape.szShapeNumber.empty()) {
            object->shape.showNumber = chart.settings.fShowShapeNumbers;
        }
    }
    InvalidateChartRect(GetChartWindow(chart));
}

} // namespace

void SnapshotDrawOrder(const Chart& chart, Snapshot& snapshot) {
    auto& entries = snapshot.drawOrder.emplace();
    for (const ChartObject* object : ObjectsInDrawOrder(chart)) entries.push_back({object->nId, object->wDrawOrderKey});
}

void SnapshotMarkedObjects(const Chart& chart, Snapshot& snapshot) {
    SnapshotObjects(chart, snapshot);
}

void SnapshotAllObjects(const Chart& chart, Snapshot& snapshot) {
    snapshot.allObjects = true;
    SnapshotObjects(chart, snapshot);
}

Snapshot SnapshotWholeChart(const Chart& chart) {
    Snapshot snapshot{.settings = chart.settings};
    if (chart.descTemplate) snapshot.grid = *chart.descTemplate;
    SnapshotAllObjects(chart, snapshot);
    return snapshot;
}

void RestoreSnapshot(Chart& chart, Snapshot snapshot) {
    const HWND view = GetChartWindow(chart);
    // A saved grid is put back only while the chart still has a template to receive it. It
    // precedes the objects so that all later steps see the restored grid.
    if (snapshot.grid && chart.descTemplate) *chart.descTemplate = std::move(*snapshot.grid);
    if (snapshot.settings) RestoreSettings(chart, std::move(*snapshot.settings));
    (snapshot.allObjects ? RestoreAllObjects : RestoreInPlace)(chart, snapshot.objects);
    if (snapshot.drawOrder) RestoreDrawOrder(chart, *snapshot.drawOrder);

    if (snapshot.allObjects) {
        // The objects are exactly as they were on this grid, so nothing needs placing again.
        if (!snapshot.grid) return;
        LayoutHeadingPanes(view);
        RepaintViewAndRulers(view);
    } else if (snapshot.grid) {
        RefreshChartAndRulers(RulerRefresh::Both);
    } else if (!snapshot.objects.empty()) {
        // Lines that were not in a partial snapshot may be attached to shapes that have just moved
        // back, so all are computed again.
        RecomputeAllLines(view);
        FollowDividerLines(view);
    }
}

} // namespace luma
