// Between virtual bitmaps and packed DIBs.
#pragma once

#include "gfxlib/kernel/base.h"
#include "qor/qorvbm.h"

#include <utility>

namespace gfx {

using platform::ByteView, platform::Bytes, platform::COLORREF, platform::RECT, platform::SIZE;

/// Owns a virtual bitmap. Converts to the plain handle.
class OwnedVbm {
public:
    explicit OwnedVbm(HVBM bitmap = 0) : m_bitmap(bitmap) {}
    OwnedVbm(const OwnedVbm&) = delete;
    OwnedVbm& operator=(const OwnedVbm&) = delete;
    ~OwnedVbm() { VBMDELETE(m_bitmap); }

    operator HVBM() const { return m_bitmap; }
    [[nodiscard]] HVBM Release() { return std::exchange(m_bitmap, 0); }

private:
    HVBM m_bitmap;
};

/// Empty for direct colour.
std::vector<COLORREF> ColorTableOf(HVBM bitmap);
/// Pixels between two bitmaps. Like all of the library's transfers, the rectangles leave their far edges out.
bool StretchVbm(HVBM source, const RECT& from, HVBM target, const RECT& to);

/// 0 for a DIB that is unsound or cut short.
HVBM VbmFromDib(ByteView dib, SIZE size);
/// Some lines of a bitmap of one plane of 1, 4, 8 or 24 bits, with the colours given.
Bytes DibFromVbm(HVBM bitmap, int firstLine, int lines, std::span<const COLORREF> colors);

} // namespace gfx
