// The classes of objects that editing treats differently.
#pragma once

#include <vector>

namespace luma {

struct Chart;
struct ChartObject;

/// A shape held between divider lines.
bool IsBoundedShape(const ChartObject& object);
/// A plain two-point line that is never routed.
bool IsFreeLine(const ChartObject& object);
/// A divider line or a free line.
bool IsDividerOrFreeLine(const ChartObject& object);
/// A divider line that belongs to a group and is not a free line.
bool IsGroupedDivider(const ChartObject& object);
/// An object that the mouse may move and size: floating, or on the fine grid and not held between divider lines.
bool IsFreeObject(const Chart& chart, const ChartObject& object);

/// The lines of a divider group, starting with the given one.
std::vector<ChartObject*> DividerRing(ChartObject& line);

} // namespace luma
