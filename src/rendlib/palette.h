// The palette that collects a picture's colours on a device that shows only so many.
#pragma once

#include "rendlib/base.h"

#include <memory>

namespace rend {

using platform::COLORREF, platform::HDC, platform::OwnedPalette;

struct PaletteInfo {
    OwnedPalette palette;
    int used = 0;
    int available = 0;
};

/// Null for a device without a palette, or without room in it.
std::unique_ptr<PaletteInfo> INIT_PALETTE(HDC dc);
/// Selects and realises it. Returns how many of the device's colours changed.
int UsePalette(const PaletteInfo& info, HDC dc);

/// Every device shows these eight, so no palette needs them.
bool IS_PRIMARY_COLOR(COLORREF color);

/// Adds the colour when there is room. One that the palette then holds comes back marked as palette-relative.
COLORREF AdmitColor(PaletteInfo& info, HDC dc, COLORREF color);
/// Adds all the colours or none. In phase 1 the table is first reduced; in the others it is marked.
void AdmitColors(PaletteInfo& info, HDC dc, int phase, std::span<COLORREF> table);

/// Reduces a long table to 64 colours and its primaries by a median cut. Returns the most that it can now hold.
int MUNGE_COLOR_TABLE(std::span<COLORREF> table);

} // namespace rend
