// Opens the hidden palette on first use.
#include "chart/placement/internal_palette.h"

#include "chart/model/chart.h"
#include "chart/view/chart_view.h"
#include "files/palettes/palette_files.h"
#include "platform/base/scope_exit.h"
#include "platform/windows/window.h"
#include "shell/util/mdi_manager.h"
#include "shell/util/settings.h"

using namespace platform;

namespace luma {
namespace {

// Keeps one hidden palette window, opened by the first lookup that needs it and reused until
// CloseInternalPalette. Lookups by number go through InternalTable and give null when opening
// fails, whereas CopyTemplateShapeDef reads the chart's own palette.
HWND gInternalPalette;

ShapeDefTable* InternalTable() {
    return OpenInternalPalette() ? GetPaletteShapeDefTable(gInternalPalette) : nullptr;
}

} // namespace

bool OpenInternalPalette() {
    if (GetPaletteShapeDefTable(gInternalPalette)) return true;
    // Restores all the flags on return, so fast palettes are off only while this window opens.
    const ScopedValue flags(gAppFlags, gAppFlags);
    gAppFlags.Clear(AppFlag::FastPalettes);
    gInternalPalette = OpenPaletteWindow(gFrame.window, "MANUAL_INT_PAL", PaletteSource::Resource);
    return GetPaletteShapeDefTable(gInternalPalette) != nullptr;
}

void CloseInternalPalette() {
    // The handle is cleared before the window is destroyed, so a second call does nothing.
    if (gInternalPalette) DestroyWindow(std::exchange(gInternalPalette, {}));
}

const ShapeDef* GetInternalPaletteShape(int number) {
    ShapeDefTable* table = InternalTable();
    return table ? ShapeDefAt(*table, number - 1) : nullptr;
}

std::optional<ShapeDef> CopyTemplateShapeDef(const Chart& chart) {
    const ShapeDef* current = GetCurrentPaletteShape(GetChartPalette(chart));
    return current ? std::optional(*current) : std::nullopt;
}

} // namespace luma
