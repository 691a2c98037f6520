// What all three libraries need where a caller's 16-bit records and buffers meet the layer's types.
#pragma once

#include "platform/base/guarded.h"
#include "platform/base/types.h"
#include "qor/types.h"

#include <string_view>

constexpr bool operator==(QorPoint a, QorPoint b) {
    return a.x == b.x && a.y == b.y;
}

constexpr bool operator==(const QorRect& a, const QorRect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

namespace qor {

using platform::COLORREF, platform::Clamp16, platform::GetBValue, platform::GetGValue, platform::GetRValue,
    platform::POINT, platform::RECT;

constexpr POINT Widen(QorPoint point) {
    return {point.x, point.y};
}

constexpr RECT Widen(const QorRect& rect) {
    return {rect.left, rect.top, rect.right, rect.bottom};
}

/// The three clamp.
constexpr std::int16_t Narrow(std::int64_t value) {
    return std::int16_t(Clamp16(value));
}

constexpr QorPoint Narrow(POINT point) {
    return {Narrow(point.x), Narrow(point.y)};
}

constexpr QorRect Narrow(const RECT& rect) {
    return {Narrow(rect.left), Narrow(rect.top), Narrow(rect.right), Narrow(rect.bottom)};
}

/// From 0 to 255; each channel is rounded on its own.
constexpr int GreyLevel(COLORREF color) {
    return (GetRValue(color) * 30 + 50) / 100 + (GetGValue(color) * 59 + 50) / 100 + (GetBValue(color) * 11 + 50) / 100;
}

/// Copies as much of `text` as fits a buffer of `size` bytes, terminator included, and answers the length copied.
inline int CopyOut(std::string_view text, char* buffer, int size) {
    if (!buffer || size <= 0) return 0;
    const std::size_t length = text.copy(buffer, size - 1);
    buffer[length] = '\0';
    return int(length);
}

} // namespace qor

/// Exports `function` under a second name.
#define QOR_ALIAS(name, function) extern "C" decltype(function) name __attribute__((alias(#function)))
