// How a text sits in its frame: alignment, growth and the behaviour of its edit window.
#pragma once

#include "platform/base/flags.h"
#include "platform/base/types.h"

namespace luma {

using platform::DWORD, platform::Flags, platform::RECT;

enum class TextLayout : DWORD {
    Left = 0x1,
    Center = 0x2,
    Right = 0x4,
    Top = 0x10,
    Middle = 0x20,
    Bottom = 0x40,
    Scrollable = 0x200,      ///< The view may scroll to keep the caret visible.
    AutoWidth = 0x400,       ///< No word wrap: the frame grows to the widest line.
    AutoHeight = 0x800,      ///< The frame grows to the text's height.
    DottedFrame = 0x2000,    ///< The edit window has a dotted outline.
    Framed = 0x4000,         ///< Set and stored together with DottedFrame.
    RewrapOnResize = 0x8000, ///< The text follows the size of its edit window.
    Opaque = 0x10000,        ///< The text is drawn on its background colour.
    EnterEndsEdit = 0x20000, ///< Enter and Down end the editing; Ctrl+Enter starts a paragraph.
    Captioned = 0x80000000,  ///< The edit window has a caption and a sizing frame.
};

using TextLayoutWord = Flags<TextLayout>;

inline constexpr TextLayoutWord kTextAlignmentBits{TextLayout::Left, TextLayout::Center, TextLayout::Right,
                                                   TextLayout::Top,  TextLayout::Middle, TextLayout::Bottom};
inline constexpr TextLayoutWord kTextAutoSizeBits{TextLayout::AutoWidth, TextLayout::AutoHeight};

/// Alignment indexes count the cells of a 3 x 3 box row by row.
inline constexpr int kCenteredAlignment = 4;
inline constexpr int kNoAlignment = 100;

/// The alignment bits of an index from 0 to 8; none for any other.
TextLayoutWord AlignmentFromIndex(int index);
/// kNoAlignment or more when the layout has no vertical alignment.
int AlignmentToIndex(TextLayoutWord layout);

constexpr bool IsTextOpaque(TextLayoutWord layout) {
    return layout.Has(TextLayout::Opaque);
}

/// Moves `rect` so that it shares with `anchor` the edges or centres that the alignment names.
void AlignRectToAnchor(TextLayoutWord layout, const RECT& anchor, RECT& rect);

} // namespace luma
