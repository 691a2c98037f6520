// Shapes that fill an area enclosed by divider lines.
#pragma once

#include "platform/base/types.h"

#include <optional>

namespace luma {

using platform::HWND, platform::RECT;

enum class AreaSide { Left = 0, Top = 1, Right = 2, Bottom = 3 };

struct EnclosedArea {
    RECT cells{}; ///< right and bottom exclusive
    RECT ids{};   ///< of the divider on each side; -1 for the open top of a comb
};

/// The smallest area around the cells that dividers enclose.
std::optional<EnclosedArea> FindEnclosingDividers(HWND view, const RECT& cells);

/// Refits the shapes bounded by selected lines, after those have moved.
void FollowDividerLines(HWND view);

/// Refits the shapes inside a group's former span (indices from 1).
void RefitShapesInArea(HWND view, const RECT& oldSpan, const RECT& newSpan);

/// These three work on the active chart.
void RefitBoundedShapes();
void ReplaceBoundingDivider(int oldId, int newId, AreaSide side);
void DeleteUnboundedAreas();

} // namespace luma
