// Carries pasted objects over from the grid they were copied from to the grid of the chart that receives them.
#pragma once

#include <span>

#include "layout/placement/paste_layout.h"
#include "layout/template/template.h"

namespace luma {

using platform::HWND;

struct Chart;
struct ChartObject;

/// What the header of copied objects says about the chart they came from.
struct PasteSource {
    TemplateKind kind{};
    ClassLayout columns;
    ClassLayout rows;
    TemplateFlags flags;
    HWND window{};
};

[[nodiscard]] bool CheckPasteGridMatch(const Chart& chart, const PasteSource& source);

enum class PasteType { Cancel, Picture, ConvertToGrid };

/// Asks what to do with objects whose grid does not match.
[[nodiscard]] PasteType RunPasteTypeDialog(HWND owner);

/// Places objects that are already in the chart's object list but not in its drawing order. `areaDefaulted` says that
/// the user had selected no grid area. False when the paste was taken back through the caller's undo record: the
/// objects are gone then.
bool PasteIntoGrid(HWND view, const PasteSource& source, std::span<ChartObject* const> objects, bool areaDefaulted);

} // namespace luma
