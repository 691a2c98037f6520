// Pen sizes, and which wide pens can be left to the platform.
#include "gfxlib/kernel/draw/pen.h"

#include "gfxlib/kernel/draw/escapes.h"
#include "platform/graphics/printer.h"

using namespace platform;

namespace gfx {
namespace {

// Sizes a context's pen in pixels and decides whether the platform can draw it as the library
// would. PenDeviceSize yields a DevicePen, and PlatformDrawsWidePen weighs it against the record's
// modes, its caps and joins, and the device's capability bits. ScopedPrimitivePen puts a pen into
// use, first sending the caps and joins to devices that take them.
constexpr int kThinnestWidePen = 2;

/// The longest mitre, in thousandths of the pen's width.
int DeviceMitreLimit(int limit) {
    constexpr int kAtElevenDegrees = 10433;
    if (limit == 0) return kAtElevenDegrees;
    // A mitre is as long as the width divided by the sine of half the angle: at 60 degrees that is
    // 1 / 0.5, so 2000. The floor of 1 prevents a division by zero, and Clamp16 holds the huge
    // results of tiny angles in range.
    return Clamp16(1000 * kUnit / std::max(std::abs(SINE(limit / 2)), 1));
}

void SendLineAttributes(const DCRecord& record) {
    // Indexed by the library's codes, which is why these go through CapOf and JoinOf and don't
    // come straight from the record.
    constexpr int kDeviceCaps[] = {1, 0, 2}, kDeviceJoins[] = {1, 2, 0};
    SendEscape(record.dc, SETLINECAP, {kDeviceCaps[CapOf(record)]});
    SendEscape(record.dc, SETLINEJOIN, {kDeviceJoins[JoinOf(record)]});
    SendEscape(record.dc, SETMITERLIMIT, {DeviceMitreLimit(record.wideMitreLimit)});
}

bool DeviceHasWideLines(const DeviceCaps& caps, Opcode opcode, bool styled) {
    // All the wanted bits must be there; a plain test of the mask would accept any one of them.
    const auto has = [](int bits, int wanted) { return (bits & wanted) == wanted; };
    const int curves = CC_WIDE | (styled ? CC_WIDESTYLED : 0), polygons = PC_WIDE | (styled ? PC_WIDESTYLED : 0);
    switch (opcode) {
    case Opcode::Polyline: return has(caps.lineCaps, LC_POLYLINE | LC_WIDE | (styled ? LC_WIDESTYLED : 0));
    case Opcode::Polygon: return has(caps.polygonalCaps, PC_POLYGON | polygons);
    case Opcode::Rectangle: return has(caps.polygonalCaps, PC_RECTANGLE | polygons);
    case Opcode::Ellipse: return has(caps.curveCaps, CC_ELLIPSES | curves);
    case Opcode::Pie: return has(caps.curveCaps, CC_PIE | curves);
    // Arcs and chords need CC_CHORD. Other figures, such as rounded rectangles, are refused.
    default: return ClassOf(opcode) == FigureClass::Arc && has(caps.curveCaps, CC_CHORD | curves);
    }
}

} // namespace

LOGPEN SelectedPen(HDC dc) {
    return GetObject(GetCurrentPen(dc)).value_or(LOGPEN{});
}

LOGBRUSH SelectedBrush(HDC dc) {
    return GetObject(GetCurrentBrush(dc)).value_or(LOGBRUSH{});
}

DevicePen PenDeviceSize(const DCRecord& record, const LOGPEN& pen) {
    DevicePen result{pen.lopnStyle, pen.lopnColor};
    if (result.IsNull() || pen.lopnWidth.x <= 0) return result;
    SIZE size{pen.lopnWidth.x, record.wideLineHeight != 0 ? record.wideLineHeight : pen.lopnWidth.x};
    if (!record.Has(ImageMode::DeviceUnits))
        size =
            record.Has(ImageMode::BorderMapping) ? ScaleToDevice(record, size) : LogicalSizeToDevice(record.dc, size);
    // A flipped axis can make a size negative, and only its magnitude matters.
    size = {std::abs(Clamp16(size.cx)), std::abs(Clamp16(size.cy))};
    // If either side reaches 2, both are raised to at least 2, so 5 by 0 becomes 5 by 2. A pen of
    // 1 by 1 keeps the zero size of a hairline.
    if (std::max(size.cx, size.cy) >= kThinnestWidePen)
        result.size = {std::max(size.cx, kThinnestWidePen), std::max(size.cy, kThinnestWidePen)};
    return result;
}

int CapOf(const DCRecord& record) {
    return record.wideLineCap <= QOR_CAP_SQUARE ? record.wideLineCap : QOR_CAP_ROUND;
}

int JoinOf(const DCRecord& record) {
    return record.wideLineJoin <= QOR_JOIN_MITRE ? record.wideLineJoin : QOR_JOIN_ROUND;
}

bool PlatformDrawsWidePen(const DCRecord& record, const DevicePen& pen, Opcode opcode) {
    // The platform's pen has a single width, so an uneven tip is left to the library.
    if (pen.size.cx != pen.size.cy) return false;
    if (record.Has({ImageMode::CheckDevice, ImageMode::SoftwareClip, ImageMode::DeviceUnits})) return false;
    // Without settable caps, a rectangle must want mitred corners and other figures round caps and
    // joins.
    const bool plainCorners = opcode == Opcode::Rectangle
                                  ? JoinOf(record) == QOR_JOIN_MITRE
                                  : CapOf(record) == QOR_CAP_ROUND && JoinOf(record) == QOR_JOIN_ROUND;
    return (plainCorners || record.Has(ImageMode::LineCaps)) && DeviceHasWideLines(record.caps, opcode, pen.IsStyled());
}

ScopedPrimitivePen::ScopedPrimitivePen(const DCRecord& record, const DevicePen& pen) : m_pixels(record) {
    if (pen.IsWide() && record.Has(ImageMode::LineCaps)) SendLineAttributes(record);
    const LOGPEN selected = SelectedPen(record.dc);
    // The selected width can be compared with pixels because m_pixels is already in force. Null
    // pens match by style alone, and a match saves creating another pen.
    const bool looksAlike = selected.lopnColor == pen.color && selected.lopnWidth.x == pen.size.cx;
    if (selected.lopnStyle == pen.style && (pen.IsNull() || looksAlike)) return;
    m_pen.emplace(record.dc, pen.IsNull() ? GetStockObject(NULL_PEN) : CreatePen(pen.style, pen.size.cx, pen.color));
}

} // namespace gfx
