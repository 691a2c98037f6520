// How a text sits in its frame.
#include "text/model/text_layout.h"

#include "platform/base/rect.h"
#include "shell/controls/align_squares.h"

#include <array>

using namespace platform;

namespace luma {
namespace {

constexpr std::array kColumns{TextLayout::Left, TextLayout::Center, TextLayout::Right};
constexpr std::array kRows{TextLayout::Top, TextLayout::Middle, TextLayout::Bottom};

/// Which of the three is the only one set.
std::optional<int> AlignmentAmong(TextLayoutWord layout, const std::array<TextLayout, 3>& choices) {
    const TextLayoutWord chosen = layout & TextLayoutWord{choices[0], choices[1], choices[2]};
    for (int index = 0; index < 3; ++index)
        if (chosen == choices[index]) return index;
    return std::nullopt;
}

/// Where a span of `length` starts when it is put at the start, middle or end of the anchor's span.
int AlignedStart(int alignment, int anchorStart, int anchorLength, int length) {
    if (alignment == 0) return anchorStart;
    return anchorStart + (alignment == 1 ? anchorLength / 2 - length / 2 : anchorLength - length);
}

} // namespace

TextLayoutWord AlignmentFromIndex(int index) {
    return TextLayoutWord::FromBits(AlignIndexToCode(index));
}

int AlignmentToIndex(TextLayoutWord layout) {
    const auto row = AlignmentAmong(layout, kRows);
    return (row ? *row * 3 : kNoAlignment) + AlignmentAmong(layout, kColumns).value_or(0);
}

void AlignRectToAnchor(TextLayoutWord layout, const RECT& anchor, RECT& rect) {
    POINT corner = rect.TopLeft();
    if (const auto column = AlignmentAmong(layout, kColumns))
        corner.x = AlignedStart(*column, anchor.left, anchor.Width(), rect.Width());
    if (const auto row = AlignmentAmong(layout, kRows))
        corner.y = AlignedStart(*row, anchor.top, anchor.Height(), rect.Height());
    rect = RectAt(corner, rect.Size());
}

} // namespace luma
