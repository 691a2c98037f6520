// Splitting plain text into lines, and measuring it in a context's font.
#pragma once

#include "gfxlib/kernel/base.h"
#include "platform/base/ansi.h"
#include "qor/qorlib/fonts.h"

namespace gfx {

/// A caller's text, up to its length or a zero byte.
AnsiView CallerText(const char* text, int length);

/// The lines without their breaks, as views into `text`. There is always one.
std::vector<AnsiView> SplitLines(AnsiView text);

/// All zero when the context has none to give.
QorTextMetric MetricsOf(HDC dc);
SIZE ExtentOf(HDC dc, AnsiView text);
/// From the top of one line to that of the next.
int LineStep(HDC dc, const QorTextMetric& metrics);

struct TextBounds {
    SIZE size;
    int widestLine = 0; ///< In characters.
};

TextBounds MeasureLines(HDC dc, std::span<const AnsiView> lines);

} // namespace gfx
