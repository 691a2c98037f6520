// The order in which a chart's objects are painted, from the rearmost (head) to the frontmost (tail).
#pragma once

#include <vector>

#include "platform/base/types.h"

namespace luma {

using platform::WORD;

struct Chart;
struct ChartObject;

/// Rearmost first. A copy: objects may be restacked meanwhile.
std::vector<ChartObject*> ObjectsInDrawOrder(const Chart& chart);

/// Replaces the whole order, rearmost first.
void SetDrawOrder(Chart& chart, const std::vector<ChartObject*>& objects);

void AppendToDrawOrder(Chart& chart, ChartObject& object);
void PrependToDrawOrder(Chart& chart, ChartObject& object);
/// Just behind `ref` with `before`, else just in front of it. Without `ref`: appended with `before`, else prepended.
void InsertInDrawOrder(Chart& chart, ChartObject& object, ChartObject* ref, bool before);
/// Behind the first object with a greater key.
void InsertInDrawOrderByKey(Chart& chart, ChartObject& object);
/// From the head, the first object whose key is at least `key`; from the tail, the first whose key is at most `key`.
ChartObject* FindDrawOrderPosition(const Chart& chart, WORD key, bool fromHead);
/// Clears the object's links, so read its neighbours first. False when it was not in the order.
bool RemoveFromDrawOrder(Chart& chart, ChartObject& object);

/// Stores each object's position in `dwOrderPos`, ahead of writing the objects.
void NumberDrawOrder(Chart& chart);
/// Links all objects of the ring by their `dwOrderPos`, after reading them.
void RebuildDrawOrder(Chart& chart);

} // namespace luma
