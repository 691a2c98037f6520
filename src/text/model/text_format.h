// The face, size, style and colour of a piece of text.
#pragma once

#include "platform/base/ansi.h"
#include "platform/base/flags.h"
#include "platform/base/types.h"

namespace luma {

using platform::AnsiString, platform::BYTE, platform::COLORREF, platform::Flags, platform::kBlack;

enum class FontStyle : BYTE { Bold = 0x01, Italic = 0x02, Underline = 0x04, Strikeout = 0x08 };

struct TextFormat {
    static constexpr std::size_t kMaxFaceLength = 31;

    AnsiString face;
    int size = 0; ///< In hundredths of a point.
    Flags<FontStyle> style;
    COLORREF color = kBlack;

    friend bool operator==(const TextFormat&, const TextFormat&) = default;
};

inline constexpr std::size_t kTextFormatSize = 39;

template <class Codec> void MapTextFormat(Codec& at, std::size_t offset, TextFormat& format) {
    at.Text(offset, TextFormat::kMaxFaceLength + 1, format.face);
    at.U16(offset + 32, format.size);
    at(offset + 34, format.style);
    at(offset + 35, format.color);
}

} // namespace luma
