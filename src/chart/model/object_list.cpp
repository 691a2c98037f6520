// The life of a chart's objects: who owns them, their ids, and the ring that lists them.
#include "chart/model/object_list.h"

#include "chart/model/chart.h"
#include "chart/model/draw_order.h"
#include "chart/model/object_ref.h"
#include "chart/model/rects.h"

using namespace platform;

namespace luma {
namespace {

// Objects are owned by chart.objectStore, while the ring, id table, drawing order and selection
// hold plain pointers into it. AllocChartObject creates an object and AddChartObject gives it a
// serial, an id and a place at the ring's head. Destruction runs the other way: the pointers are
// cleared first and the store entry is erased last. The ring is circular and doubly linked, so
// WalkRing stops on meeting its first object again, not on null; the expected count merely sizes
// the vector.
std::vector<ChartObject*> WalkRing(ChartObject* first, ChartObject* ChartObject::*step, int expected) {
    std::vector<ChartObject*> objects;
    if (!first) return objects;
    objects.reserve(std::max(expected, 1));
    ChartObject* object = first;
    do {
        objects.push_back(object);
        object = object->*step;
    } while (object != first);
    return objects;
}

// Searches the whole store, not the ring, so that unlisted labels lose their pointer to the line
// too.
void ReleaseLabelsOf(Chart& chart, const ChartObject& line) {
    for (const auto& object : chart.objectStore) {
        if (object->shape.lpOwnerLine == &line) object->shape.lpOwnerLine = nullptr;
    }
}

} // namespace

// Counts free slots wherever they lie, so gaps left by destroyed objects are room as well.
bool HasRoomForObjects(const Chart& chart, int count) {
    return std::ranges::count(chart.idTable.slots, nullptr) >= count;
}

ChartObject& AllocChartObject(Chart& chart) {
    // The store holds unique_ptrs, so the returned reference stays good when the store grows,
    // until the object's own entry is erased.
    ChartObject& object = *chart.objectStore.emplace_back(std::make_unique<ChartObject>());
    object.idTable = &chart.idTable;
    return object;
}

void AddChartObject(Chart& chart, ChartObject& object) {
    object.dwSerial = chart.dwNextSerial++;
    RegisterObjectInChart(chart, object);
    // Linking before the old head puts the object between the oldest and the newest. Adding A, B,
    // C gives C, B, A and back to C.
    LinkChartObject(chart.lpObjects, object);
    chart.lpObjects = &object;
    ++chart.nObjects;
}

void DestroyChartObject(Chart& chart, ChartObject& object) {
    RemoveFromDrawOrder(chart, object);
    // A null lpNext marks an object that is not in the ring and so was never counted, or no longer
    // is.
    if (object.lpNext) {
        UnlinkChartObject(object, chart.lpObjects);
        --chart.nObjects;
    }
    UnregisterObjectInChart(chart, object);
    std::erase(chart.selection, &object);
    if (object.IsLine()) ReleaseLabelsOf(chart, object);
    ObjectRef::Forget(object);
    // Frees the object, so it has to come after every step that still reads it.
    std::erase_if(chart.objectStore, [&](const auto& owned) { return owned.get() == &object; });
}

void DestroyObjectList(Chart& chart) {
    // Taken before the head is cleared below, since the ring decides which store entries go.
    std::vector<ChartObject*> doomed = ChartObjects(chart);
    for (const ChartObject* object : doomed) ObjectRef::Forget(*object);
    chart.selection.clear();
    chart.idTable = {};
    chart.lpObjects = chart.lpOrderHead = chart.lpOrderTail = chart.lpLastHit = nullptr;
    chart.nObjects = 0;
    // Sorted by address for the binary search that tests each store entry.
    std::ranges::sort(doomed);
    std::erase_if(chart.objectStore,
                  [&](const auto& owned) { return std::ranges::binary_search(doomed, owned.get()); });
}

int RegisterObjectInChart(Chart& chart, ChartObject& object) {
    const auto& slots = chart.idTable.slots;
    // With no free slot the search yields the end index, which the range check in
    // RegisterObjectAtId turns down.
    object.nId = int(std::ranges::find(slots, nullptr) - slots.begin());
    if (!RegisterObjectAtId(chart, object)) object.nId = kNoObject;
    return object.nId;
}

bool RegisterObjectAtId(Chart& chart, ChartObject& object) {
    ObjectIdTable& table = chart.idTable;
    object.idTable = &table;
    if (object.nId < 0 || object.nId >= ObjectIdTable::kMaxObjects) return false;
    ChartObject*& slot = table.slots[object.nId];
    // Registering an object again under the id it already holds succeeds.
    if (slot && slot != &object) return false;
    slot = &object;
    table.nIdSlots = std::max(table.nIdSlots, object.nId + 1);
    return true;
}

bool UnregisterObjectInChart(Chart& chart, const ChartObject& object) {
    ObjectIdTable& table = chart.idTable;
    // An object that does not hold the slot of its id must not empty it for the one that does.
    if (table.Find(object.nId) != &object) return false;
    table.slots[object.nId] = nullptr;
    // Steps down by one only, so nIdSlots is an upper bound: with ids 0 to 4, removing 3 and then
    // 4 leaves it at 4 although slot 3 is free.
    if (object.nId == table.nIdSlots - 1) --table.nIdSlots;
    return true;
}

ChartObject* FindObjectById(const Chart& chart, int id) {
    return chart.idTable.Find(id);
}

void LinkChartObject(ChartObject* ref, ChartObject& object) {
    object.lpNext = ref ? ref : &object;
    // Reads the old predecessor before the last line overwrites it in ref. Without a ref, all four
    // links end up pointing at the object itself.
    object.lpPrev = ref ? ref->lpPrev : &object;
    object.lpPrev->lpNext = &object;
    object.lpNext->lpPrev = &object;
}

void UnlinkChartObject(ChartObject& object, ChartObject*& head) {
    if (!object.lpNext) return;
    // An object that follows itself is the last one, and the ring becomes empty.
    if (head == &object) head = object.lpNext == &object ? nullptr : object.lpNext;
    object.lpPrev->lpNext = object.lpNext;
    object.lpNext->lpPrev = object.lpPrev;
    // The null links are what DestroyChartObject and a second unlink test for.
    object.lpNext = object.lpPrev = nullptr;
}

std::vector<ChartObject*> ChartObjects(const Chart& chart) {
    return WalkRing(chart.lpObjects, &ChartObject::lpNext, chart.nObjects);
}

std::vector<ChartObject*> ChartObjectsBackwards(const Chart& chart) {
    return WalkRing(chart.lpObjects ? chart.lpObjects->lpPrev : nullptr, &ChartObject::lpPrev, chart.nObjects);
}

void ClearObjectMarks(Chart& chart) {
    for (const auto& object : chart.objectStore) object->bMark = {};
}

RECT UniteObjectBounds(const Chart& chart, bool markedOnly) {
    RECT bounds;
    for (const ChartObject* object : ChartObjects(chart)) {
        if (!markedOnly || object->bMark) bounds = UnionRectsSkipEmpty(bounds, object->rcBounds);
    }
    return bounds;
}

POINT GetChartObjectsExtent(const Chart& chart) {
    POINT extent;
    for (const ChartObject* object : ChartObjects(chart)) GrowExtentByRect(object->rcBounds, extent);
    return extent;
}

void GrowExtentByRect(const RECT& rect, POINT& extent) {
    extent = {std::max(extent.x, rect.right), std::max(extent.y, rect.bottom)};
}

} // namespace luma
