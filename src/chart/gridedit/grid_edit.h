// The commands that change a grid at the selected area. Each is one undo step.
#pragma once

#include <optional>

#include "layout/template/template.h"

namespace luma {

using platform::HWND;

struct Chart;

void InsertPlaceholder(HWND view);
void DeletePlaceholder(HWND view);

/// For the active chart.
void ApplyInsertChoice(GridEdit edit);
void ApplyDeleteChoice(GridEdit edit);

/// The Insert and Delete dialogs for the active chart; empty when cancelled.
[[nodiscard]] std::optional<GridEdit> RunInsertDialog(HWND owner);
[[nodiscard]] std::optional<GridEdit> RunDeleteDialog(HWND owner);

/// True when the template allows at most one kind of edit, so that no dialog is needed.
[[nodiscard]] bool HasSingleGridEditKind(const Chart& chart);
void InsertByTemplateDefault(HWND view);
void DeleteByTemplateDefault(HWND view);

void RotatePlaceholderRing(Chart& chart, bool forward);
void InvertPyramidGrid(Chart& chart);

} // namespace luma
