// The objects selected in a chart, in the order of selection.
#pragma once

#include <vector>

#include "chart/model/object_ref.h"
#include "platform/base/flags.h"
#include "platform/base/types.h"

namespace luma {

using platform::Flags, platform::WORD;

struct Chart;
struct ChartObject;

using SelectionList = std::vector<ChartObject*>;

/// The shape created last, until another object is selected or painted. Program-wide, because only the active chart
/// creates shapes, and the format painter and the selection both forget it.
inline ObjectRef gLastCreatedObject;

enum class KindFilter { Shape = 0, Line = 1, Picture = 2, Any = 32, DefinedShape = 0x80 };

/// In the order of selection. Copy it before changing the selection in a loop.
const SelectionList& GetViewSelection(const Chart& chart);
/// A copy of the selected objects of one kind.
SelectionList SelectedOfKind(const Chart& chart, KindFilter kind);
ChartObject* FindFirstSelected(const Chart& chart, KindFilter kind);

/// None of these four touches the handles. A grouped divider line brings its whole ring.
/// `exclusive` drops everything else and aims the Colors window at the object. False for a locked object.
bool AddToSelection(Chart& chart, ChartObject& object, bool exclusive);
void RemoveFromSelection(Chart& chart, ChartObject& object);
void DeselectObjectWithChain(Chart& chart, ChartObject& object);
void ClearSelection(Chart& chart);

void SetObjectSelectedFlag(ChartObject& object, bool selected);
/// Adds a shape that is bounded by divider lines, and those lines.
void SelectObjectAndLinked(Chart& chart, ChartObject& shape);

struct SelectionCounts {
    int shapes = 0; ///< with pictures
    int labels = 0;
};
SelectionCounts CountSelectionByKind(const Chart& chart);

enum class SelectedKind : WORD { DefinedShape = 1, Line = 2, Picture = 4, TextObject = 8, BandLine = 0x10 };
Flags<SelectedKind> GetSelectionKinds(const Chart& chart);

} // namespace luma
