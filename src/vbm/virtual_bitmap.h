// A virtual bitmap: its format, its colour table and its pixels.
#pragma once

#include "qor/qorvbm.h"
#include "vbm/boundary.h"

#include <array>
#include <memory>

namespace vbm {

using platform::BYTE, platform::ByteView, platform::Bytes, platform::COLORREF, platform::DWORD, platform::WORD;

/// The stored format flags. Each indexed class moves from its grey value to its own-table value when given a table.
enum class FormatClass : WORD {
    Mono = 0x0001,
    Grey4 = 0x0300,
    Grey16 = 0x0500,
    Grey256 = 0x0900,
    Own4 = 0x0030,
    Own16 = 0x0050,
    Own256 = 0x0090,
    Planes8 = 0x3000,
    Direct16 = 0x5000,
    Direct24 = 0x9000,
};

constexpr int FormatKey(int planes, int bits) {
    return planes << 8 | bits;
}

/// Which channel (1 red, 2 green, 4 blue) each byte of a device's pixel holds, one nibble to a byte.
enum class ColorOrder { Rgb = 0x421, Rbg = 0x241, Grb = 0x412, Gbr = 0x142, Brg = 0x214, Bgr = 0x124 };

/// The first exact entry; otherwise the last of the nearest.
int NearestIndex(std::span<const COLORREF> table, COLORREF color);

class VirtualBitmap {
public:
    /// Null for a size or format that cannot be.
    static std::unique_ptr<VirtualBitmap> Create(int width, int height, int planes, int bits, WORD memFlags = 0);

    int Width() const { return def.vbmWidth; }
    int Height() const { return def.vbmHeight; }
    int Key() const { return FormatKey(def.vbmPlanes, def.vbmBitsPixel); }
    int LineBytes() const { return def.vbmPlanes * def.vbmWidthBytes; }
    bool IsVbmPointInside(int x, int y) const { return x >= 0 && x < Width() && y >= 0 && y < Height(); }

    bool IsMono() const { return formatClass == FormatClass::Mono; }
    bool HasGreyTable() const;
    bool HasOwnTable() const;
    bool IsIndexed() const { return HasGreyTable() || HasOwnTable(); }
    void StoreColors(std::size_t first, std::span<const COLORREF> colors);

    /// Bands lie end to end, so a line is found without them.
    std::span<BYTE> Line(int y) { return {&bytes[std::size_t(y) * LineBytes()], std::size_t(LineBytes())}; }
    ByteView Line(int y) const { return {&bytes[std::size_t(y) * LineBytes()], std::size_t(LineBytes())}; }

    DWORD ReadRaw(ByteView line, int x) const;
    void WriteRaw(std::span<BYTE> line, int x, DWORD raw) const;
    COLORREF RawToColor(DWORD raw) const;
    DWORD ColorToRaw(COLORREF color) const;
    COLORREF NearestColor(COLORREF color) const;
    DWORD NearestRaw(COLORREF color) const { return ColorToRaw(NearestColor(color)); }

    VbmDefinition def{};
    FormatClass formatClass = FormatClass::Mono;
    ColorOrder colorOrder = ColorOrder::Rgb; ///< Only the line that stands for a device has another.
    DWORD dwPhysicalSize = 0;
    int nLinesPerBand = 0;
    std::vector<int> bandLocks;
    std::vector<COLORREF> rgbColorTable;  ///< Empty for direct colour.
    std::array<DWORD, 256> dwTranslate{}; ///< What each index became in the last transfer that translated.
    Bytes bytes;
};

/// Null for a stale handle.
VirtualBitmap* FindBitmap(HVBM handle);
/// 0 for no bitmap.
HVBM AddBitmap(std::unique_ptr<VirtualBitmap> bitmap);
bool RemoveBitmap(HVBM handle);

/// Whether the tables were of one size, or the bitmap's colours are fixed.
bool CopyColorTable(VirtualBitmap& bitmap, std::span<const COLORREF> colors);

} // namespace vbm
