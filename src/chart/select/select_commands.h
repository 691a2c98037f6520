// The commands that choose a selection or act on it as a whole.
#pragma once

#include "platform/base/types.h"

namespace luma {

using platform::HWND;

struct Chart;
struct ChartObject;

struct SelectMask {
    bool shapes = false;
    bool lines = false;
    bool dividers = false;
    bool areaOnly = false; ///< only what lies inside the selected grid area
};
inline constexpr SelectMask kSelectEverything{true, true, true};
inline constexpr SelectMask kSelectShapes{true, false, false};
inline constexpr SelectMask kSelectLines{false, true, true};

/// Replaces the selection. Pictures are never selected.
void SelectByKind(HWND view, SelectMask mask);
/// Runs the Select All dialog for the active chart.
void RunSelectDialog(HWND owner);

enum class RequiredKind { Shape, Line, Anything, DefinedShape, DefinedShapeOrLine, Fillable };
/// Whether the chart's selection holds what a command needs; tells the user when it does not.
bool RequireSelectionKind(const Chart& chart, RequiredKind kind);

void SetSelectionLocked(HWND view, bool unlock);
bool BringSelectionToFront(Chart& chart);
bool SendSelectionToBack(Chart& chart);
/// Gives the selected curves of the same family the line's curve kind and bulge.
void ApplyLineShapeToSelection(HWND view, const ChartObject& line);

} // namespace luma
