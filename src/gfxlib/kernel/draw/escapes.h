// The escapes of printers that understand paths. Data are little-endian 16-bit words unless said otherwise.
#pragma once

#include "gfxlib/kernel/base.h"

namespace gfx {

using platform::BYTE, platform::DWORD, platform::HDC;

inline constexpr int RESTORE_CTM = 4100, SAVE_CTM = 4101;
/// These two take a word and return the previous one.
inline constexpr int SET_ARC_DIRECTION = 4102, SET_POLY_MODE = 4104;
/// Six 32-bit numbers a to f with 16 bits of fraction: (x, y) goes to (a x + c y + e, b x + d y + f).
inline constexpr int TRANSFORM_CTM = 4107;
/// A rectangle in pixels; no data resets it.
inline constexpr int SET_CLIP_BOX = 4108;

/// EXT_DEVICE_CAPS takes this index and gives 32 bits.
inline constexpr int PATH_CAPS = 3;
inline constexpr DWORD PATH_ALTERNATE = 0x1, PATH_INCLUSIVE = 0x4;
inline constexpr int PM_BEZIER = 2;

int SendEscape(HDC dc, int escape, std::initializer_list<int> words = {}, std::span<BYTE> output = {});

} // namespace gfx
