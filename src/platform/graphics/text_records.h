// The stored form of a font and of its metrics, as charts keep them and as the graphics library's callers lay them out.
#pragma once

#include "platform/base/ansi.h"
#include "platform/base/bytes.h"
#include "platform/graphics/text.h"

#include <cstddef>

namespace platform {

inline constexpr std::size_t kLogFontRecordSize = 50;
inline constexpr std::size_t kTextMetricRecordSize = 31;

/// The face is Windows-1252 in the record, in a field of LF_FACESIZE bytes.
template <class Codec> void MapLogFont(Codec& at, std::size_t base, LOGFONT& font) {
    at(base + 0, font.lfHeight);
    at(base + 2, font.lfWidth);
    at(base + 4, font.lfEscapement);
    at(base + 6, font.lfOrientation);
    at(base + 8, font.lfWeight);
    at.U8(base + 10, font.lfItalic);
    at.U8(base + 11, font.lfUnderline);
    at.U8(base + 12, font.lfStrikeOut);
    at(base + 13, font.lfCharSet);
    at(base + 14, font.lfOutPrecision);
    at(base + 15, font.lfClipPrecision);
    at(base + 16, font.lfQuality);
    at(base + 17, font.lfPitchAndFamily);
    AnsiString face = ToAnsi(font.lfFaceName);
    at.Text(base + 18, LF_FACESIZE, face);
    font.lfFaceName = ToUtf8(face);
}

template <class Codec> void MapTextMetric(Codec& at, std::size_t base, TEXTMETRIC& metrics) {
    at(base + 0, metrics.tmHeight);
    at(base + 2, metrics.tmAscent);
    at(base + 4, metrics.tmDescent);
    at(base + 6, metrics.tmInternalLeading);
    at(base + 8, metrics.tmExternalLeading);
    at(base + 10, metrics.tmAveCharWidth);
    at(base + 12, metrics.tmMaxCharWidth);
    at(base + 14, metrics.tmWeight);
    at.U8(base + 16, metrics.tmItalic);
    at.U8(base + 17, metrics.tmUnderlined);
    at.U8(base + 18, metrics.tmStruckOut);
    at(base + 19, metrics.tmFirstChar);
    at(base + 20, metrics.tmLastChar);
    at(base + 21, metrics.tmDefaultChar);
    at(base + 22, metrics.tmBreakChar);
    at(base + 23, metrics.tmPitchAndFamily);
    at(base + 24, metrics.tmCharSet);
    at(base + 25, metrics.tmOverhang);
    at(base + 27, metrics.tmDigitizedAspectX);
    at(base + 29, metrics.tmDigitizedAspectY);
}

} // namespace platform
