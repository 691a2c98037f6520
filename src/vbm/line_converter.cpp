// Step tables, the ordered dither and the stages that a pixel passes through.
#include "vbm/line_converter.h"

#include <cstring>

using namespace platform;

using namespace qor;

namespace vbm {
namespace {

// Converts lines of pixels from one bitmap's format to another's while stretching or shrinking
// them. MakeSteps pairs source with target positions and MethodFor picks a method from the two
// formats; a LineConverter takes both and decides once, when made, whether pixels can be copied as
// bytes. Convert then either copies them or passes each through ConvertPixel, with a threshold
// from the dither matrix.
constexpr int kDitherSize = 16;
constexpr std::size_t kMostCachedColors = 1 << 16;

// Each pass multiplies by 4 and adds a quadrant, so the 256 cells hold 0 to 255 once each and
// neighbours lie far apart: in row 0, column 0 stays 0 while column 1 goes 2, 8, 32, 128.
constexpr auto kBayerMatrix = [] {
    constexpr int kQuadrants[2][2] = {{0, 2}, {3, 1}};
    std::array<std::array<BYTE, kDitherSize>, kDitherSize> matrix{};
    for (int row = 0; row < kDitherSize; ++row)
        for (int column = 0; column < kDitherSize; ++column)
            for (int bit = 0; 1 << bit < kDitherSize; ++bit)
                matrix[row][column] = BYTE(4 * matrix[row][column] + kQuadrants[row >> bit & 1][column >> bit & 1]);
    return matrix;
}();

int IsOn(int level, int threshold) {
    // Full level needs its own test, because 255 is not above the threshold 255 and white would
    // show a dark dot there. Level 0 is never on.
    return level == 255 || level > threshold;
}

} // namespace

std::vector<Step> MakeSteps(int sourceStart, int sourceSpan, int targetSpan) {
    const int longer = std::max(sourceSpan, targetSpan), shorter = std::min(sourceSpan, targetSpan);
    std::vector<Step> steps;
    // Walks the longer side and moves the shorter on whenever the error drops below zero. From 2
    // to 4 pixels the error starts at 3 and the sources are 0, 0, 1, 1; from 4 to 2 the targets
    // are 0, 0, 1, 1.
    for (int fast = 0, slow = 0, error = (2 * longer - shorter) / 2; fast < longer; ++fast) {
        steps.push_back(targetSpan >= sourceSpan ? Step{sourceStart + slow, fast} : Step{sourceStart + fast, slow});
        error -= shorter;
        if (error < 0) {
            error += longer;
            ++slow;
        }
    }
    return steps;
}

// Never answers Translate or NearestIndex; a caller who wants these sets them itself.
Method MethodFor(const VirtualBitmap& source, const VirtualBitmap& target) {
    if (source.IsMono()) return target.IsMono() ? Method::Raw : Method::Color;
    if (target.IsMono()) return Method::DitherMono;
    if (target.rgbColorTable.empty()) return Method::Color;
    const bool sameClass = source.formatClass == target.formatClass;
    if (target.HasGreyTable()) return sameClass ? Method::Raw : Method::GreyIndex;
    if (target.formatClass == FormatClass::Planes8) return sameClass ? Method::Raw : Method::DitherPrimaries;
    // Two tables of four colours pass raw even if their colours differ.
    const bool bothOfFour = source.rgbColorTable.size() == 4 && target.rgbColorTable.size() == 4;
    const bool sameTable = sameClass && source.rgbColorTable == target.rgbColorTable;
    return bothOfFour || sameTable ? Method::Raw : Method::DitherPrimaries;
}

LineConverter::LineConverter(const VirtualBitmap& source, const VirtualBitmap& target, const Conversion& conversion,
                             std::span<const Step> columns, int targetLeft)
    : m_source(source), m_target(target), m_conversion(conversion), m_targetLeft(targetLeft) {
    // Of the source columns that shrink into one, the last counts.
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (i + 1 == columns.size() || columns[i + 1].offset != columns[i].offset) m_columns.push_back(columns[i]);
    // Bits 0, 1 and 2 of the index stand for red, green and blue, the weights ConvertPixel adds
    // up: 5 is red with blue.
    for (int index = 0; index < int(m_primaries.size()); ++index)
        m_primaries[index] = target.NearestRaw(RGB(255 * (index & 1), 255 * (index >> 1 & 1), 255 * (index >> 2)));

    const bool keepsValues = conversion.method == Method::Raw ||
                             (conversion.method == Method::Color && source.formatClass == FormatClass::Direct24 &&
                              source.colorOrder == target.colorOrder);
    if (keepsValues && IsRepeatable() && !conversion.colorHook && source.Key() == target.Key() &&
        source.def.vbmPlanes == 1)
        m_copiedPixelBytes = source.def.vbmBitsPixel / 8;
}

bool LineConverter::IsRepeatable() const {
    // Dithering depends on the row, and transparent pixels let the target show through, so such a
    // line cannot stand in for another made from the same source.
    return m_conversion.method != Method::DitherMono && m_conversion.method != Method::DitherPrimaries &&
           !m_conversion.transparent;
}

std::span<BYTE> LineConverter::CopiedBytes(std::span<BYTE> to) const {
    // Takes the columns to be non-empty, with offsets that rise by one. Dropping duplicates in the
    // constructor ensures the latter for shrunk lines.
    return to.subspan((m_targetLeft + m_columns.front().offset) * m_copiedPixelBytes,
                      m_columns.size() * m_copiedPixelBytes);
}

template <std::size_t PixelBytes> void LineConverter::CopyPixels(ByteView from, std::span<BYTE> to) const {
    BYTE* pixel = CopiedBytes(to).data();
    for (const Step column : m_columns) {
        std::memmove(pixel, from.data() + column.source * PixelBytes, PixelBytes);
        pixel += PixelBytes;
    }
}

void LineConverter::Convert(ByteView from, std::span<BYTE> to, int ditherRow) {
    switch (m_copiedPixelBytes) {
    case 1: return CopyPixels<1>(from, to);
    case 3: return CopyPixels<3>(from, to);
    case 4: return CopyPixels<4>(from, to);
    }
    // ditherRow must not be negative, as the remainder would be too.
    const auto& thresholds = kBayerMatrix[ditherRow % kDitherSize];
    for (const Step column : m_columns) {
        const DWORD raw = m_source.ReadRaw(from, column.source);
        // Compared as the raw source value, before any hook changes the colour.
        if (raw == m_conversion.transparent) continue;
        m_target.WriteRaw(to, m_targetLeft + column.offset, ConvertPixel(raw, thresholds[column.offset % kDitherSize]));
    }
}

DWORD LineConverter::ConvertPixel(DWORD raw, int threshold) {
    const Method method = m_conversion.method;
    // A hook needs a real colour, so it rules out both shortcuts.
    if (!m_conversion.colorHook && method == Method::Raw) return raw;
    if (!m_conversion.colorHook && method == Method::Translate) return m_source.dwTranslate[raw];

    COLORREF color = m_source.RawToColor(raw);
    if (m_conversion.colorHook) color = m_conversion.colorHook(m_conversion.hookDC, color);
    switch (method) {
    case Method::Color: return m_target.ColorToRaw(color);
    // Stays below the table's size: with 16 greys, level 128 gives 8 and 255 gives 15.
    case Method::GreyIndex: return GreyLevel(color) * DWORD(m_target.rgbColorTable.size()) / 256;
    case Method::DitherMono: return IsOn(GreyLevel(color), threshold);
    case Method::DitherPrimaries:
        // Each channel is dithered alone: at threshold 90, the colour (200, 100, 50) gives 1 + 2 =
        // 3, yellow.
        return m_primaries[IsOn(GetRValue(color), threshold) + 2 * IsOn(GetGValue(color), threshold) +
                           4 * IsOn(GetBValue(color), threshold)];
    case Method::NearestIndex: {
        // Emptied before the insertion, so the entry used below remains valid.
        if (m_nearest.size() > kMostCachedColors) m_nearest.clear();
        const auto [entry, isNew] = m_nearest.try_emplace(color);
        if (isNew) entry->second = NearestIndex(m_target.rgbColorTable, color);
        return entry->second;
    }
    default: return color;
    }
}

} // namespace vbm
