// Drawing laid-out text, with the widths that layout stored, so that every device places it alike.
#pragma once

#include "text/model/line_layout.h"

namespace luma {

using platform::AnsiView, platform::COLORREF, platform::HDC, platform::POINT, platform::RECT, platform::SIZE;

/// Draws the text in `rect`, which clips it. Without `direct` (printers and metafiles) the fonts go through
/// SelectFontEntry, and the caller ends its drawing with ReleaseSelectedFont.
void PaintRichText(const RichTextEditor& editor, HDC dc, const RECT& rect, COLORREF background, bool direct);

/// Draws some lines, with no background, the text's top left corner at `origin`.
void PaintRichTextLines(const RichTextEditor& editor, HDC dc, POINT origin, const RECT& clip, LineSpan lines,
                        bool direct);

} // namespace luma
