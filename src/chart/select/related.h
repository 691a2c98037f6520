// Selecting what belongs with an object: its branch of a tree, its band of a table, the text beside it.
#pragma once

#include <vector>

#include "platform/base/types.h"

namespace luma {

using platform::RECT;

struct Chart;
struct ChartObject;

/// The object, the lines that leave it, what those lead to, and so on.
std::vector<ChartObject*> Downstream(const Chart& chart, ChartObject& root);

/// Whether moving the shape would take unselected objects along.
bool HasMoveDependents(Chart& chart, ChartObject& shape);
/// None of these touches the handles.
void SelectRelatedObjects(Chart& chart, ChartObject& object);
void SelectRowBand(Chart& chart, const ChartObject& shape);
void SelectColumnBand(Chart& chart, const ChartObject& shape);
/// Adds the row or column that a shape in a frozen heading stands for; false for any other object.
bool SelectBandOfHeading(Chart& chart, const ChartObject& object);

/// The unselected text objects that were made beside selected shapes.
std::vector<ChartObject*> CollectLinkedPartners(const Chart& chart);
int SelectLinkedPartners(Chart& chart);
int UnionLinkedPartners(const Chart& chart, RECT& bounds);

} // namespace luma
