// The commands that change how text sits in the selected shapes: alignment, opacity and Fit Shape to Text.
#pragma once

#include "platform/base/types.h"

#include <optional>

namespace luma {

using platform::HWND, platform::SIZE;

struct ChartObject;

/// The values are the ids of the toolbar's controls.
enum class TextLayoutCommand { Align = 262, Opaque = 263, Fit = 264, Transparent = 289 };

struct TextLayoutChange {
    std::optional<bool> opaque{};
    std::optional<int> alignment{}; ///< The index of the alignment box.
    bool fit = false;
};

/// How many shapes with a definition were fitted (each gets its mark set), and the largest width and height of them.
struct FittedShapes {
    int count = 0;
    SIZE largest;
};

/// Changes the selection of the view's chart; nothing without a view.
void ApplyTextLayoutCommand(HWND view, TextLayoutCommand command);
/// The object belongs to the chart that the view shows.
void ApplyTextLayoutToObject(HWND view, ChartObject& object, const TextLayoutChange& change,
                             FittedShapes* fitted = nullptr);
void FitShapeToText(HWND view, ChartObject& object, FittedShapes* fitted = nullptr);
/// Moves a shape that a fit has grown past an edge of the chart's pages back onto them, keeping its size.
void KeepFittedShapeOnPage(HWND view, ChartObject& shape);

} // namespace luma
