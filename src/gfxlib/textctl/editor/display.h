// What an editor has put on the screen, and bringing that up to date.
#pragma once

#include "gfxlib/textctl/layout/layout_context.h"

namespace gfx {

using platform::AnsiString, platform::HDC, platform::POINT, platform::RECT, platform::SIZE;

struct TextBlockEditor;

/// One thing that is shown, in the block's coordinates.
struct DisplayItem {
    enum class Kind { Shade, Frame, Text, Symbol };

    Kind kind = Kind::Shade;
    RECT box; ///< For text the whole band of the line, with any gap in front.
    TextLook look{};
    POINT at{}; ///< Of the text or symbol.
    AnsiString text{};
    SymbolHandle symbol = 0;

    bool operator==(const DisplayItem&) const = default;
};

struct Display {
    std::vector<DisplayItem> items;
    std::vector<RECT> highlight;   ///< What is inverted, in logical units.
    std::optional<SIZE> caretSize; ///< While there is a caret.
    bool caretShown = false;
};

/// Takes the caret and the selection's highlight off the screen.
void HideTextCaret(TextBlockEditor& editor);
/// Shows both while the editor has the focus, and destroys the caret when it has not.
void ShowTextCaret(TextBlockEditor& editor);
/// Takes the text as it is now for what is on the screen.
void AssumeShown(TextBlockEditor& editor);
/// These three want the caret hidden. The first draws only what differs from the screen.
void DrawChanges(TextBlockEditor& editor);
void DrawEverything(TextBlockEditor& editor);
void ClearText(TextBlockEditor& editor);
/// Leaves the caret's font, spacing and colours in the context.
void SelectCaretFormat(TextBlockEditor& editor);

/// In the block, with no width unless in overtype mode.
RECT CaretBox(TextBlockEditor& editor);
/// The owner's client area in logical units.
RECT VisibleArea(const TextBlockEditor& editor);
/// In logical units; at least one each way.
SIZE PixelSize(HDC dc);

} // namespace gfx
