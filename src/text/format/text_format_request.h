// Formats of which only some fields count: what a range of text has in common, or what is to be changed in it.
#pragma once

#include "text/model/rich_text_editor.h"

namespace luma {

using platform::BYTE, platform::Flags;

enum class FormatField : BYTE {
    Face = 0x01,
    Size = 0x02,
    Bold = 0x04,
    Italic = 0x08,
    Underline = 0x10,
    Strikeout = 0x20,
    Color = 0x40,
};

inline constexpr auto kAllFormatFields = Flags<FormatField>::FromBits(0x7F);

struct TextFormatRequest {
    TextFormat format;
    Flags<FormatField> mask;
};

/// Narrows `common` to what the cells of the range share with it. The first cell met starts it.
void GetRangeTextFormat(const RichTextEditor& editor, TextRange range, std::optional<TextFormatRequest>& common);
/// Of the selection, or else of what is typed next.
TextFormatRequest GatherEditorFormat(const RichTextEditor& editor);
/// The format with the request's fields in place of its own.
TextFormat ApplyRequest(TextFormat format, const TextFormatRequest& request);
/// The index of the style that the request makes of another.
int ApplyRequestToStyle(RichTextEditor& editor, int style, const TextFormatRequest& request);
/// Restyles the cells as one change that can be undone. The text has to be laid out afterwards.
void ApplyRequestToRange(RichTextEditor& editor, TextRange range, const TextFormatRequest& request);

} // namespace luma
