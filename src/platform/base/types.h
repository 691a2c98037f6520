// The integers, handles, points, colours and messages that every part of the system shares.
#pragma once

#include <algorithm>
#include <compare>
#include <cstdint>
#include <span>
#include <vector>

namespace platform {

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = unsigned;

/// Message parameters and results are wide enough for a pointer.
using WPARAM = std::intptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

using Bytes = std::vector<BYTE>;
using ByteView = std::span<const BYTE>;

/// A 16-bit index into one of the layer's tables. `{}` is the null handle; a stale one makes a call fail cleanly.
template <class Tag> struct Handle {
    WORD value = 0;

    constexpr Handle() = default;
    constexpr explicit Handle(WORD index) : value(index) {}
    constexpr explicit operator bool() const { return value != 0; }
    // NOLINTNEXTLINE(modernize-use-nullptr): clang-tidy 14 mistakes the zero of a defaulted <=> for a pointer
    friend constexpr auto operator<=>(Handle, Handle) = default;
};

using HWND = Handle<struct WindowTag>;
using HMENU = Handle<struct MenuTag>;
using HCURSOR = Handle<struct CursorTag>;
using HICON = Handle<struct IconTag>;
using HDC = Handle<struct DeviceContextTag>;
using HPEN = Handle<struct PenTag>;
using HBRUSH = Handle<struct BrushTag>;
using HFONT = Handle<struct FontTag>;
using HBITMAP = Handle<struct BitmapTag>;
using HPALETTE = Handle<struct PaletteTag>;
using HMETAFILE = Handle<struct MetafileTag>;
using HGLOBAL = Handle<struct MemoryTag>;
using HMODULE = Handle<struct ModuleTag>;

/// The number of a string resource. `StringId::None` stands for "no message".
enum class StringId : WORD { None = 0 };

constexpr StringId operator+(StringId first, int offset) {
    return StringId(int(first) + offset);
}

struct POINT {
    int x = 0;
    int y = 0;

    friend constexpr bool operator==(POINT, POINT) = default;
    friend constexpr POINT operator+(POINT a, POINT b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr POINT operator-(POINT a, POINT b) { return {a.x - b.x, a.y - b.y}; }
    constexpr POINT operator-() const { return {-x, -y}; }
    constexpr POINT& operator+=(POINT by) { return *this = *this + by; }
    constexpr POINT& operator-=(POINT by) { return *this = *this - by; }
};

struct SIZE {
    int cx = 0;
    int cy = 0;

    friend constexpr bool operator==(SIZE, SIZE) = default;
};

/// The right and bottom edges lie outside the rectangle.
struct RECT {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
    constexpr SIZE Size() const { return {Width(), Height()}; }
    constexpr POINT TopLeft() const { return {left, top}; }
    constexpr POINT BottomRight() const { return {right, bottom}; }
    friend constexpr bool operator==(const RECT&, const RECT&) = default;
};

constexpr WORD LOWORD(std::intptr_t value) {
    return WORD(value);
}
constexpr WORD HIWORD(std::intptr_t value) {
    return WORD(value >> 16);
}
constexpr BYTE LOBYTE(int value) {
    return BYTE(value);
}
constexpr BYTE HIBYTE(int value) {
    return BYTE(value >> 8);
}
constexpr DWORD MAKELONG(int low, int high) {
    return DWORD(WORD(low)) | DWORD(WORD(high)) << 16;
}

/// A point as two signed words, the way mouse messages carry it.
constexpr LPARAM PackPoint(POINT point) {
    return MAKELONG(point.x, point.y);
}
constexpr POINT UnpackPoint(LPARAM packed) {
    return {std::int16_t(LOWORD(packed)), std::int16_t(HIWORD(packed))};
}

template <class T> LPARAM PackPointer(T* pointer) {
    return reinterpret_cast<LPARAM>(pointer);
}
template <class T> T* UnpackPointer(LPARAM packed) {
    return reinterpret_cast<T*>(packed);
}

/// The nearest value that fits a signed 16-bit field.
constexpr int Clamp16(std::int64_t value) {
    return int(std::clamp<std::int64_t>(value, INT16_MIN, INT16_MAX));
}
constexpr int Clamp32(std::int64_t value) {
    return int(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

/// number * numerator / denominator, rounded to nearest with halves away from zero. A zero denominator gives -32768.
constexpr int MulDiv(int number, int numerator, int denominator) {
    if (denominator == 0) return INT16_MIN;
    const std::int64_t product = std::int64_t(number) * numerator;
    const std::int64_t half = denominator / 2;
    return Clamp32(((product < 0) == (denominator < 0) ? product + half : product - half) / denominator);
}

/// Red in the low byte, then green and blue. The high byte may mark the colour as palette-relative.
using COLORREF = DWORD;

constexpr COLORREF RGB(int red, int green, int blue) {
    return COLORREF(BYTE(red)) | COLORREF(BYTE(green)) << 8 | COLORREF(BYTE(blue)) << 16;
}
constexpr COLORREF PALETTERGB(int red, int green, int blue) {
    return 0x02000000 | RGB(red, green, blue);
}
constexpr BYTE GetRValue(COLORREF color) {
    return BYTE(color);
}
constexpr BYTE GetGValue(COLORREF color) {
    return BYTE(color >> 8);
}
constexpr BYTE GetBValue(COLORREF color) {
    return BYTE(color >> 16);
}

inline constexpr COLORREF kBlack = RGB(0, 0, 0);
inline constexpr COLORREF kWhite = RGB(255, 255, 255);

/// A message, as queued and as handed to a window procedure.
struct MSG {
    HWND hwnd;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    DWORD time = 0;
    POINT pt; ///< Where the pointer was, in screen coordinates.
};

} // namespace platform
