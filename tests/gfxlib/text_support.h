// What the tests of text blocks share: a font whose letters are ten units wide, and ways to look into a block.
#pragma once

#include "gfxlib/textctl/store/text_block.h"
#include "qor/qorlib.h"

namespace test {

using platform::BYTE, platform::COLORREF, platform::HGLOBAL, platform::LPARAM, platform::LRESULT, platform::POINT,
    platform::PackPointer, platform::RGB, platform::ToUtf8, platform::UINT, platform::WPARAM;

inline constexpr int kLetter = 10;
inline constexpr COLORREF kRedText = RGB(255, 0, 0);

inline TextBlockStyle TypewriterStyle(int columns) {
    TextBlockStyle style{};
    style.rightEdge = std::int16_t(columns * kLetter);
    style.font = {BYTE(GETFONTINDEX({}, "Courier New")), 0, kLetter, 16};
    return style;
}

/// Sends an editor its messages.
struct Editing {
    TextEditor handle = 0;

    LRESULT operator()(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return TXTEDITMESSAGE(handle, message, wParam, lParam);
    }
    void Insert(std::string_view text) const { (*this)(TXM_INSERT, std::ssize(text), PackPointer(text.data())); }
    void Select(POINT from, POINT to) const {
        (*this)(TXM_SETCARET, from.x, from.y);
        (*this)(TXM_EXTENDSELECTION, to.x, to.y);
    }
    /// The paragraph and the offset.
    POINT Caret() const { return {int((*this)(TXM_GETCARETPARAGRAPH)), int((*this)(TXM_GETCARETINDEX))}; }
    HGLOBAL End() { return TXTENDEDIT(std::exchange(handle, 0), true); }
};

/// The text, with "|" for a line break, "\n" between paragraphs and "{code}" for any other run.
inline std::string Outline(HGLOBAL handle) {
    std::string outline;
    const auto block = gfx::LoadTextBlock(handle);
    for (const gfx::TextParagraph& paragraph : block.value().paragraphs) {
        if (&paragraph != &block->paragraphs.front()) outline += '\n';
        for (const gfx::TextRun& run : paragraph.runs) {
            const auto* text = run.As<gfx::TextRunData>();
            outline += text                                  ? ToUtf8(text->text)
                       : run.code == gfx::RunCode::LineBreak ? "|"
                                                             : "{" + std::to_string(int(run.code)) + "}";
        }
    }
    return outline;
}

} // namespace test
