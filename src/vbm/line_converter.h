// Turns one line of a source bitmap into one line of a target, stretched and in the target's format.
#pragma once

#include "vbm/virtual_bitmap.h"

#include <optional>
#include <unordered_map>

namespace vbm {

using platform::BYTE, platform::ByteView, platform::COLORREF, platform::DWORD, platform::HDC;

/// One column or line of a transfer.
struct Step {
    int source;
    int offset; ///< From the target rectangle's edge.
};

/// One entry for each source or target position, whichever there are more of.
std::vector<Step> MakeSteps(int sourceStart, int sourceSpan, int targetSpan);

enum class Method {
    Raw,
    Color,
    GreyIndex,
    DitherMono,
    DitherPrimaries,
    Translate,    ///< Through the source's dwTranslate.
    NearestIndex, ///< In the target's table.
};

Method MethodFor(const VirtualBitmap& source, const VirtualBitmap& target);

struct Conversion {
    Method method = Method::Raw;
    std::optional<DWORD> transparent; ///< The raw source value that is skipped.
    VbmColorHook colorHook = nullptr;
    HDC hookDC;
};

class LineConverter {
public:
    /// Column offsets count from `targetLeft`; all of them must lie inside both bitmaps.
    LineConverter(const VirtualBitmap& source, const VirtualBitmap& target, const Conversion& conversion,
                  std::span<const Step> columns, int targetLeft);

    /// Whether a source line comes out the same on every target line, whatever was there.
    bool IsRepeatable() const;
    void Convert(ByteView from, std::span<BYTE> to, int ditherRow);
    /// The bytes that Convert fills, when it does no more than copy whole ones; otherwise empty.
    std::span<BYTE> CopiedBytes(std::span<BYTE> to) const;

private:
    DWORD ConvertPixel(DWORD raw, int threshold);
    template <std::size_t PixelBytes> void CopyPixels(ByteView from, std::span<BYTE> to) const;

    const VirtualBitmap& m_source;
    const VirtualBitmap& m_target;
    Conversion m_conversion;
    std::vector<Step> m_columns;
    int m_targetLeft;
    int m_copiedPixelBytes = 0;
    std::array<DWORD, 8> m_primaries{};
    std::unordered_map<COLORREF, int> m_nearest;
};

} // namespace vbm
