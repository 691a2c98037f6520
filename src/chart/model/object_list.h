// The life of a chart's objects: who owns them, their ids, and the ring that lists them.
#pragma once

#include <vector>

#include "platform/base/types.h"

namespace luma {

using platform::POINT, platform::RECT;

struct Chart;
struct ChartObject;
struct ChartSettings;

/// Whether `count` more objects can get an id. Creators ask first; CheckRoomForObjects (chart/edit/delete.h) also
/// tells the user.
bool HasRoomForObjects(const Chart& chart, int count = 1);

/// A blank object that the chart owns from now on, but that is in none of its lists yet.
ChartObject& AllocChartObject(Chart& chart);

/// Makes an allocated object part of the chart: next creation serial, lowest free id, head of the ring, counted.
/// The drawing order is left to the caller.
void AddChartObject(Chart& chart, ChartObject& object);

/// Takes the object out of whatever still holds it (ring and count, id table, drawing order, selection, labels,
/// every ObjectRef) and frees it. Line chains and repainting are left to the caller.
void DestroyChartObject(Chart& chart, ChartObject& object);

/// Destroys every listed object of the chart (not the set-aside ones).
void DestroyObjectList(Chart& chart);

/// Gives the object the lowest free id and returns it; -1 when the chart is full.
int RegisterObjectInChart(Chart& chart, ChartObject& object);
/// Enters an object under the id that it already has, as when it is read. False when that id is invalid or taken.
[[nodiscard]] bool RegisterObjectAtId(Chart& chart, ChartObject& object);
bool UnregisterObjectInChart(Chart& chart, const ChartObject& object);
/// Null for -1, for an id out of range and for a free one.
ChartObject* FindObjectById(const Chart& chart, int id);

/// Puts the object into the ring just before `ref`, or makes a ring of one. Does not count it.
void LinkChartObject(ChartObject* ref, ChartObject& object);
/// Takes the object out of the ring, moving the head on when needed. Does not uncount it.
void UnlinkChartObject(ChartObject& object, ChartObject*& head);

/// The ring from its head (the newest object) onwards. A copy: objects may be relinked or added meanwhile.
std::vector<ChartObject*> ChartObjects(const Chart& chart);
/// The ring from the head's predecessor (the oldest object) backwards.
std::vector<ChartObject*> ChartObjectsBackwards(const Chart& chart);

void ClearObjectMarks(Chart& chart);

/// The union of the objects' bounds; all zero when there are none.
RECT UniteObjectBounds(const Chart& chart, bool markedOnly);
/// The largest right and bottom edge of any object.
POINT GetChartObjectsExtent(const Chart& chart);
void GrowExtentByRect(const RECT& rect, POINT& extent);

} // namespace luma
