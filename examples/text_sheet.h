// A text block built by an editor that has no window, drawn in several ways.
#pragma once

#include "platform/graphics/graphics.h"
#include "qor/qorlib.h"

#include <string_view>

namespace text_sheet {

using platform::BYTE, platform::COLORREF, platform::HDC, platform::HGLOBAL, platform::MM_ANISOTROPIC, platform::POINT,
    platform::PackPointer, platform::RGB, platform::SIZE, platform::SetBkMode, platform::SetMapMode,
    platform::SetViewportExt, platform::SetViewportOrg, platform::SetWindowExt, platform::TRANSPARENT,
    platform::WHITENESS, platform::WORD;

inline constexpr SIZE kSheet{900, 560};
inline constexpr COLORREF kBlue = RGB(30, 70, 140), kYellow = RGB(255, 230, 150);

inline FontSpec Font(HDC dc, const char* face, int height, unsigned style = 0) {
    return {BYTE(GETFONTINDEX(dc, face)), BYTE(style), 0, std::int16_t(height)};
}

// No window is passed and TXT_MEASURE_ONLY is set, so dc serves to measure. The length goes with
// the pointer, so the text needs no terminator. The caller gets the block by ending the editor
// with TXTENDEDIT.
inline TextEditor BeginText(HDC dc, const FontSpec& font, std::string_view text) {
    TextBlockStyle style{};
    style.rightEdge = 260;
    style.spaceAfter = 6;
    style.font = font;
    const TextEditor editor = TXTBEGINEDIT({}, dc, dc, 0, 0, {}, 0, TXT_MEASURE_ONLY, 0, &style);
    TXTEDITMESSAGE(editor, TXM_INSERT, std::ssize(text), PackPointer(text.data()));
    return editor;
}

// The caret message comes first because it fixes the end from which the second one extends.
// Paragraphs and offsets count from 0, and the last offset is exclusive: 0 to 11 takes the 11
// characters of "Text blocks".
inline void Select(TextEditor editor, int paragraph, int offset, int lastParagraph, int lastOffset) {
    TXTEDITMESSAGE(editor, TXM_SETCARET, paragraph, offset);
    TXTEDITMESSAGE(editor, TXM_EXTENDSELECTION, lastParagraph, lastOffset);
}

inline HGLOBAL MakeArticle(HDC dc, ListContext symbols) {
    const TextEditor editor = BeginText(dc, Font(dc, "Arial", 16),
                                        "Text blocks\nWords wrap at the right edge, and any of them may have a font, "
                                        "colour or background of its own.\nA symbol can be the bullet of a paragraph."
                                        "\nThe block owns it.");
    // TXT_FONT_STYLE, sent with italic below, keeps its zero face and height from replacing those
    // of the text.
    const FontSpec heading = Font(dc, "Times New Roman", 30, QOR_BOLD), italic{0, QOR_ITALIC, 0, 0};
    Select(editor, 0, 0, 0, 11);
    TXTEDITMESSAGE(editor, TXM_SETFONT, 0, PackPointer(&heading));
    TXTEDITMESSAGE(editor, TXM_SETCOLOR, 0, kBlue);
    TXTEDITMESSAGE(editor, TXM_SETALIGNMENT, SYM_ALIGN_CENTRE, 0);
    // These offsets pick "right edge" and must follow any change of the text.
    Select(editor, 1, 18, 1, 28);
    TXTEDITMESSAGE(editor, TXM_SETFONT, TXT_FONT_STYLE, PackPointer(&italic));
    TXTEDITMESSAGE(editor, TXM_SETBACKGROUND, 0, kYellow);

    const QorRect box{0, 0, 7, 7};
    const SymbolHandle dot = CREATERECTSYM(dc, symbols, SYM_ELLIPSE, &box, 0);
    // The bullet names the dot by the number that TXM_ADDSYMBOL returns, so the symbol is added
    // before TXM_SETBULLET.
    const TextBullet bullet{
        WORD(TXTEDITMESSAGE(editor, TXM_ADDSYMBOL, 0, dot)), 4, TXT_BULLET_CENTRE | TXT_BULLET_MIDDLE, {}};
    Select(editor, 2, 0, 3, 0);
    TXTEDITMESSAGE(editor, TXM_SETLEFTINDENT, 24, 0);
    TXTEDITMESSAGE(editor, TXM_SETBULLET, -1, PackPointer(&bullet));
    return TXTENDEDIT(editor, true);
}

// The block is drawn at 0, 0, and the viewport origin moves it into place. The two extents give
// the scale: at 60 per cent, a width of 260 units becomes 156 pixels.
inline bool DrawScaled(HDC dc, HDC format, HGLOBAL block, POINT at, int percent) {
    SAVEDC(dc);
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExt(dc, 100, 100);
    SetViewportExt(dc, percent, percent);
    SetViewportOrg(dc, at.x, at.y);
    const bool drawn = TXTDRAWBLOCK(dc, format, 0, 0, block, 0, nullptr);
    // RESTOREDC stands first so that the mapping is undone even when drawing failed.
    return RESTOREDC(dc, -1) && drawn;
}

inline bool DrawArticles(HDC dc, HDC format, HGLOBAL block) {
    bool drawn = DrawScaled(dc, format, block, {20, 20}, 100) && DrawScaled(dc, format, block, {300, 20}, 60) &&
                 DrawScaled(dc, format, block, {300, 150}, 20);
    SETROTATIONPOINT(dc, 20, 350, nullptr);
    // 150 is 15 degrees, about the corner where the block is drawn. The angle goes back to 0
    // whatever the result, or the stretched copy would be turned too.
    SETROTATIONANGLE(dc, 150);
    drawn = drawn && TXTDRAWBLOCK(dc, format, 20, 350, block, 0, nullptr);
    SETROTATIONANGLE(dc, 0);

    // Equal heights leave the vertical scale alone. The widths stretch by 400/260, so the copy at
    // x 480 ends near 880, inside the sheet.
    const QorRect narrow{0, 0, 260, 100}, wide{0, 0, 400, 100};
    return drawn && DrawScaled(dc, format, TXTSTRETCHBOUNDS(dc, format, block, 0, &narrow, &wide), {480, 20}, 100);
}

inline bool DrawBanner(HDC dc, HGLOBAL block) {
    constexpr QorPoint kWave[] = {{360, 420}, {480, 180}, {600, 560}, {760, 330}};
    const bool drawn = POLYBEZIER(dc, kWave, 4) &&
                       TXTDRAWBLOCK(dc, dc, 0, 0, TXTBLOCKALONGBEZIER(dc, dc, block, 0, kWave, 4, nullptr), 0, nullptr);
    // This lays out the block itself anew, so it comes after the curve has used it.
    TXTFORMATBLOCK(dc, dc, block, TXT_VERTICAL, nullptr);
    return drawn && TXTDRAWBLOCK(dc, dc, 880, 230, block, TXT_VERTICAL, nullptr);
}

/// Into any context of at least kSheet.
inline bool DrawSheet(HDC dc) {
    const HDC format = CREATECOMPATIBLEDC({});
    SetBkMode(dc, TRANSPARENT);
    const ListContext symbols = CREATELC(0, 0);
    const HGLOBAL article = MakeArticle(format, symbols);
    const HGLOBAL banner = TXTENDEDIT(BeginText(dc, Font(dc, "Arial", 24), "Letters follow a curve up and down"), true);
    const bool drawn = PATBLT(dc, 0, 0, kSheet.cx, kSheet.cy, WHITENESS) && DrawArticles(dc, format, article) &&
                       DrawBanner(dc, banner);
    // Reached after a failed drawing too. The blocks go before the list context, which freeing
    // them still needs.
    TXTFREEBLOCK(article, symbols);
    TXTFREEBLOCK(banner, symbols);
    DELETELC(symbols);
    return DELETEDC(format) && drawn;
}

} // namespace text_sheet
