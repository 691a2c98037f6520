// The order in which a chart's objects are painted, from the rearmost (head) to the frontmost (tail).
#include "chart/model/draw_order.h"

#include "chart/model/chart.h"
#include "chart/model/object_list.h"

using namespace platform;

namespace luma {
namespace {

// Keeps a chart's objects in a doubly linked list that runs through the objects themselves, with
// both ends held by the chart. Every insertion ends in LinkBetween, where a null neighbour makes
// the object the new head or tail. It overwrites the object's links without unlinking it, so an
// object already in the order must go through RemoveFromDrawOrder first. In files the order
// survives as numbers: NumberDrawOrder sets them and RebuildDrawOrder turns them back into links.
void LinkBetween(Chart& chart, ChartObject& object, ChartObject* behind, ChartObject* inFront) {
    object.lpOrderPrev = behind;
    object.lpOrderNext = inFront;
    (behind ? behind->lpOrderNext : chart.lpOrderHead) = &object;
    (inFront ? inFront->lpOrderPrev : chart.lpOrderTail) = &object;
}

} // namespace

std::vector<ChartObject*> ObjectsInDrawOrder(const Chart& chart) {
    std::vector<ChartObject*> objects;
    for (ChartObject* object = chart.lpOrderHead; object; object = object->lpOrderNext) objects.push_back(object);
    return objects;
}

void SetDrawOrder(Chart& chart, const std::vector<ChartObject*>& objects) {
    // Clears every object of the chart, not just the listed ones, so that those left out carry no
    // stale links.
    for (ChartObject* object : ChartObjects(chart)) object->lpOrderPrev = object->lpOrderNext = nullptr;
    chart.lpOrderHead = chart.lpOrderTail = nullptr;
    for (ChartObject* object : objects) AppendToDrawOrder(chart, *object);
}

void AppendToDrawOrder(Chart& chart, ChartObject& object) {
    LinkBetween(chart, object, chart.lpOrderTail, nullptr);
}

void PrependToDrawOrder(Chart& chart, ChartObject& object) {
    LinkBetween(chart, object, nullptr, chart.lpOrderHead);
}

void InsertInDrawOrder(Chart& chart, ChartObject& object, ChartObject* ref, bool before) {
    if (before) {
        LinkBetween(chart, object, ref ? ref->lpOrderPrev : chart.lpOrderTail, ref);
    } else {
        LinkBetween(chart, object, ref, ref ? ref->lpOrderNext : chart.lpOrderHead);
    }
}

void InsertInDrawOrderByKey(Chart& chart, ChartObject& object) {
    ChartObject* next = chart.lpOrderHead;
    while (next && next->wDrawOrderKey <= object.wDrawOrderKey) next = next->lpOrderNext;
    // Equal keys were passed over, so the newcomer lands in front of them: a 3 put into 1, 3, 5
    // goes between 3 and 5. With no greater key `next` is null, which appends.
    InsertInDrawOrder(chart, object, next, true);
}

ChartObject* FindDrawOrderPosition(const Chart& chart, WORD key, bool fromHead) {
    // For keys 2, 4, 6 and a `key` of 5, the head search gives 6 and the tail search 4. Null when
    // nothing qualifies.
    ChartObject* object = fromHead ? chart.lpOrderHead : chart.lpOrderTail;
    while (object && (fromHead ? object->wDrawOrderKey < key : object->wDrawOrderKey > key)) {
        object = fromHead ? object->lpOrderNext : object->lpOrderPrev;
    }
    return object;
}

bool RemoveFromDrawOrder(Chart& chart, ChartObject& object) {
    // An object alone in the order has no links either; only the chart's tail tells it from one
    // that is not in the order.
    if (!object.lpOrderPrev && !object.lpOrderNext && chart.lpOrderTail != &object) return false;
    (object.lpOrderPrev ? object.lpOrderPrev->lpOrderNext : chart.lpOrderHead) = object.lpOrderNext;
    (object.lpOrderNext ? object.lpOrderNext->lpOrderPrev : chart.lpOrderTail) = object.lpOrderPrev;
    object.lpOrderPrev = object.lpOrderNext = nullptr;
    // Restacking by removal and insertion therefore also forgets the last hit.
    if (chart.lpLastHit == &object) chart.lpLastHit = nullptr;
    return true;
}

void NumberDrawOrder(Chart& chart) {
    DWORD position = 0;
    for (ChartObject* object = chart.lpOrderHead; object; object = object->lpOrderNext) object->dwOrderPos = position++;
}

void RebuildDrawOrder(Chart& chart) {
    std::vector<ChartObject*> objects = ChartObjectsBackwards(chart);
    // The sort is stable, so equal positions keep the order of the backwards list: C, B, A with
    // positions 1, 0, 1 become B, C, A.
    std::ranges::stable_sort(objects, {}, &ChartObject::dwOrderPos);
    SetDrawOrder(chart, objects);
}

} // namespace luma
