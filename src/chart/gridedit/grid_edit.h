// The commands that change a grid at the selected area. Each is one undo step.
#pragma once

#include <optional>

#include "layout/template/template.h"

namespace luma {

using platform::HWND;

struct Chart;

void InsertPlaceholder(HWND view);
void DeletePlaceholder(HWND view);

void ApplyInsertChoice(HWND view, GridEdit edit);
void ApplyDeleteChoice(HWND view, GridEdit edit);

/// The Insert and Delete dialogs for a chart; empty when cancelled.
[[nodiscard]] std::optional<GridEdit> RunInsertDialog(HWND owner, const Chart& chart);
[[nodiscard]] std::optional<GridEdit> RunDeleteDialog(HWND owner, const Chart& chart);

/// True when the template allows at most one kind of edit, so that no dialog is needed.
[[nodiscard]] bool HasSingleGridEditKind(const Chart& chart);
void InsertByTemplateDefault(HWND view);
void DeleteByTemplateDefault(HWND view);

void RotatePlaceholderRing(Chart& chart, bool forward);
void InvertPyramidGrid(Chart& chart);

} // namespace luma
