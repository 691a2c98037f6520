// A context's pen as the device will see it.
#pragma once

#include "gfxlib/kernel/dc/mapping.h"
#include "gfxlib/kernel/draw/opcode.h"
#include "platform/graphics/guards.h"

namespace gfx {

using platform::COLORREF, platform::HDC, platform::HPEN, platform::Inflated, platform::LOGBRUSH, platform::LOGPEN,
    platform::PS_DASH, platform::PS_DASHDOTDOT, platform::PS_NULL, platform::RECT, platform::SIZE,
    platform::ScopedSelect;

struct DevicePen {
    int style = PS_NULL;
    COLORREF color = 0;
    SIZE size{}; ///< In pixels; zero for a hairline.

    bool IsNull() const { return style == PS_NULL; }
    bool IsWide() const { return size.cx != 0; }
    bool IsStyled() const { return style >= PS_DASH && style <= PS_DASHDOTDOT; }
    /// What a round tip covers as it follows a line with these bounds.
    RECT Around(const RECT& bounds) const { return Inflated(bounds, size.cx / 2, size.cy / 2); }
};

LOGPEN SelectedPen(HDC dc);
LOGBRUSH SelectedBrush(HDC dc);
/// The pen under the context's mapping, or its border mapping, and with its wide-line height.
DevicePen PenDeviceSize(const DCRecord& record, const LOGPEN& pen);

/// Codes that mean nothing count as round.
int CapOf(const DCRecord& record);
int JoinOf(const DCRecord& record);

/// Whether the platform outlines such a figure with this wide pen as the library would.
bool PlatformDrawsWidePen(const DCRecord& record, const DevicePen& pen, Opcode opcode);

/// For a scope, logical units are pixels and the pen is selected, with its caps and joins if the device has any.
class ScopedPrimitivePen {
public:
    ScopedPrimitivePen(const DCRecord& record, const DevicePen& pen);

private:
    ScopedDeviceMapping m_pixels;
    std::optional<ScopedSelect<HPEN>> m_pen;
};

} // namespace gfx
