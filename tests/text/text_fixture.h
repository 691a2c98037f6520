// Texts for tests, measured on the display in chart units.
#pragma once

#include "platform/graphics/graphics.h"
#include "text/model/line_layout.h"

#include <gtest/gtest.h>

namespace luma {

using platform::CreateIC, platform::HDC, platform::MM_ANISOTROPIC, platform::OwnedDC, platform::SetMapMode,
    platform::SetViewportExt, platform::SetWindowExt, platform::ToAnsi, platform::ToUtf8;

inline void MapToChartUnits(HDC dc) {
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExt(dc, 320, 320);
    SetViewportExt(dc, 96, 96);
}

/// What a chart gives its texts.
struct TextHost {
    TextHost() {
        MapToChartUnits(dc);
        fonts = CreateFontTable(dc);
    }

    std::unique_ptr<RichTextEditor> Text(std::string_view text, int width = 1000, int height = 400,
                                         TextLayoutWord layout = {TextLayout::Left, TextLayout::Top}) const {
        auto editor =
            CreateRichTextEditor(layout, &dc, &fonts, width, height, {.face = "Arial", .size = 1000, .style = {}});
        EXPECT_TRUE(SetRichText(*editor, ToAnsi(text)));
        return editor;
    }
    int WidthOf(std::string_view text) const { return GetMaxLineWidth(*Text(text, 0)); }

    OwnedDC owned{CreateIC("DISPLAY")};
    HDC dc = owned;
    std::unique_ptr<FontTable> fonts;
};

/// The characters as they were typed, a paragraph end as "\r".
inline std::string TextIn(const RichTextEditor& editor) {
    platform::AnsiString text;
    for (const TextCell& cell : editor.cells.Range(editor.cells.All())) text.push_back(char(cell.code));
    return ToUtf8(text);
}

/// The text with a bar where each line but the last ends.
inline std::string LinesOf(const RichTextEditor& editor) {
    std::string lines;
    for (const RichTextLine& line : editor.lines)
        lines +=
            ToUtf8(GetRichTextChars(editor.cells.Range(line.Cells()))) + (&line == &editor.lines.back() ? "" : "|");
    return lines;
}

} // namespace luma
