// Splitting plain text into lines, and measuring it in a context's font.
#pragma once

#include "gfxlib/kernel/fonts/font_records.h"

namespace gfx {

using platform::AnsiView, platform::HDC, platform::SIZE, platform::TEXTMETRIC;

/// A caller's text, up to its length or a zero byte.
AnsiView CallerText(const char* text, int length);

/// The lines without their breaks, as views into `text`. There is always one.
std::vector<AnsiView> SplitLines(AnsiView text);

/// From the top of one line to that of the next.
int LineStep(HDC dc, const TEXTMETRIC& metrics);

struct TextBounds {
    SIZE size;
    int widestLine = 0; ///< In characters.
};

TextBounds MeasureLines(HDC dc, std::span<const AnsiView> lines);

} // namespace gfx
