// The dialogs that set a palette shape's role in its kind of chart, and how it snaps.
#pragma once

#include "layout/template/grid_types.h"
#include "platform/base/types.h"

namespace luma {

using platform::HWND;

struct ShapeDef;

/// Both change `def` as the user works, so pass a copy and keep it only on true (OK).
[[nodiscard]] bool DoShapePropertiesDialog(HWND owner, HWND palette, ShapeDef& def);
[[nodiscard]] bool RunCustomSnapDialog(HWND owner, ShapeDef& def);

/// Without the custom bit; TemplateKind::None when the palette has no kind.
[[nodiscard]] TemplateKind GetPaletteChartKind(HWND palette);

/// The id (1727 to 1761) of the shape type that a definition has in a palette of this kind; 0 for none.
[[nodiscard]] int GetSnapOptionControlId(const ShapeDef& def, TemplateKind kind);

} // namespace luma
