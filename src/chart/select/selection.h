// The objects selected in a chart view. Every function takes the view or one of its heading panes.
#pragma once

#include <vector>

#include "chart/model/object_ref.h"
#include "platform/base/flags.h"
#include "platform/base/types.h"

namespace luma {

using platform::Flags, platform::HWND, platform::WORD;

struct ChartObject;

using SelectionList = std::vector<ChartObject*>;

/// The shape created last, until another object is selected or painted.
inline ObjectRef gLastCreatedObject;

enum class KindFilter { Shape = 0, Line = 1, Picture = 2, Any = 32, DefinedShape = 0x80 };

/// In the order of selection; empty for a window without a chart. Copy it before changing the selection in a loop.
const SelectionList& GetViewSelection(HWND view);
/// A copy of the selected objects of one kind.
SelectionList SelectedOfKind(HWND view, KindFilter kind);
ChartObject* FindFirstSelected(HWND view, KindFilter kind);
/// No window means the active chart's view.
int CountSelectedOfKind(HWND view, KindFilter kind);
/// The 1-based position, 0 when the object is not selected. `object.bSelected` answers yes or no faster.
int FindInSelection(HWND view, const ChartObject& object);
int IsSelectedOfClass(HWND view, const ChartObject& object, bool noLines);

/// None of these four touches the handles. A grouped divider line brings its whole ring.
/// `exclusive` drops everything else and aims the Colors window at the object. False for a locked object.
bool AddToSelection(HWND view, ChartObject& object, bool exclusive);
void RemoveFromSelection(HWND view, ChartObject& object);
void DeselectObjectWithChain(HWND view, ChartObject& object);
void ClearSelection(HWND view);

void SetObjectSelectedFlag(ChartObject& object, bool selected);
/// Adds a shape that is bounded by divider lines, and those lines.
void SelectObjectAndLinked(HWND view, ChartObject& shape);
/// Adds every shape with a definition (Shape), every line (Line) or everything. False when an object refused.
bool SelectAllOfKind(HWND view, KindFilter kind);

struct SelectionCounts {
    int shapes = 0; ///< with pictures
    int labels = 0;
    int lines = 0;
    int looseLines = 0; ///< lines with both ends free
};
SelectionCounts CountSelectionByKind(HWND view);

enum class SelectedKind : WORD { DefinedShape = 1, Line = 2, Picture = 4, TextObject = 8, BandLine = 0x10 };
Flags<SelectedKind> GetSelectionKinds(HWND view);

} // namespace luma
