// Selecting what belongs with an object: its branch of a tree, its band of a table, the text beside it.
#pragma once

#include <vector>

#include "platform/base/types.h"

namespace luma {

using platform::HWND, platform::RECT;

struct Chart;
struct ChartObject;

/// The object, the lines that leave it, what those lead to, and so on.
std::vector<ChartObject*> Downstream(const Chart& chart, ChartObject& root);

/// Whether moving the shape would take unselected objects along.
bool HasMoveDependents(Chart& chart, ChartObject& shape);
/// None of these touches the handles.
void SelectRelatedObjects(HWND view, ChartObject& object);
void SelectRowBand(HWND view, const ChartObject& shape);
void SelectColumnBand(HWND view, const ChartObject& shape);
/// Adds the row or column that a shape in a frozen heading stands for; false for any other object.
bool SelectBandOfHeading(HWND view, const ChartObject& object);

/// The unselected text objects that were made beside selected shapes.
std::vector<ChartObject*> CollectLinkedPartners(HWND view);
int SelectLinkedPartners(HWND view);
int UnionLinkedPartners(HWND view, RECT& bounds);

} // namespace luma
