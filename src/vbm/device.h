// A device context as one side of a transfer: what it can do, and the one line of pixels that stands for it.
#pragma once

#include "platform/graphics/graphics.h"
#include "vbm/virtual_bitmap.h"

#include <optional>

namespace vbm {

using platform::COLORREF, platform::DT_RASDISPLAY, platform::DWORD, platform::HDC, platform::OwnedBitmap,
    platform::OwnedDC, platform::POINT, platform::WORD;

struct DeviceDescription {
    explicit DeviceDescription(HDC dc);

    bool IsDisplay() const { return nTechnology == DT_RASDISPLAY; }
    int Key() const { return FormatKey(bPlanes, bBitsPixel); }

    HDC hdc;
    int nTechnology = 0;
    bool hasPalette = false;
    int bPlanes = 0;
    int bBitsPixel = 0;
    int nColors = 0;         ///< Negative on true colour.
    bool takesLines = false; ///< By VBM_ESCAPE_LINE.
    DWORD dwLineCaps = 0;
};

/// The colour table of a device; empty on true colour.
std::vector<COLORREF> DeviceColors(HDC dc);
ColorOrder GetDevicePColor(int technology);

/// How a device that takes lines by escape gets them.
struct EscapeRoute {
    bool possible = true; ///< False when a colour hook was asked for that the device cannot serve.
    bool deviceScales = false;
    WORD format = 0;
};

/// Nothing when the lines must go the ordinary way. May change the format of `device` to that of the lines.
std::optional<EscapeRoute> ChooseEscapeRoute(DeviceDescription& device, const VirtualBitmap& source, bool colorHook);

/// The work line of a device's format; null when there is no such format.
std::unique_ptr<VirtualBitmap> CreateWorkLine(const DeviceDescription& device, int width);

/// Carries a work line to and from the memory context through which it reaches its device.
class LineCarrier {
public:
    LineCarrier(const DeviceDescription& device, VirtualBitmap& line);

    explicit operator bool() const { return m_dc && m_bitmap; }
    HDC DC() const { return m_dc; }

    void Upload();
    /// Reads the device's pixels from `from` rightward into the line.
    [[nodiscard]] bool Fetch(POINT from, DWORD rop);

private:
    HDC m_device;
    VirtualBitmap& m_line;
    /// The layer's bitmaps are monochrome or in the display's format; a line of any other is converted through this.
    std::unique_ptr<VirtualBitmap> m_displayLine;
    OwnedBitmap m_bitmap;
    OwnedDC m_dc;
};

} // namespace vbm
