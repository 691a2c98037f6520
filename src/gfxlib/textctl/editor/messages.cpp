// The messages through which an owner asks about and changes an editor's text.
#include "gfxlib/textctl/editor/editor.h"

#include <cstring>
#include <numeric>
#include <utility>

using namespace platform;

using namespace qor;

namespace gfx {
namespace {

constexpr int kCaretParagraph = -1, kNone = -1;
constexpr std::size_t kMaxSymbols = 0xFFFF / 6;
constexpr std::size_t kIndentsSize = offsetof(TextParagraphFormat, spaceBefore);

/// A signed 16-bit first parameter, whether or not the caller widened it.
int ValueOf(const MSG& message) {
    return std::int16_t(message.wParam);
}

/// Writes through the second parameter, unless that is null.
template <class T> void Answer(const MSG& message, const T& value, std::size_t size = sizeof(T)) {
    if (message.lParam != 0) std::memcpy(UnpackPointer<void>(message.lParam), &value, size);
}

/// The paragraph that the first parameter names; null when there is none.
const FlowParagraph* NamedParagraph(const TextBlockEditor& editor, const MSG& message) {
    const int index = ValueOf(message) == kCaretParagraph ? editor.caret.paragraph : ValueOf(message);
    return editor.HasParagraph(index) ? &editor.block.paragraphs[index] : nullptr;
}

bool NamesSymbol(const TextBlockEditor& editor, const MSG& message) {
    return WORD(message.wParam) < editor.block.symbols.size();
}

RECT AsShown(const TextBlockEditor& editor, const RECT& box) {
    return editor.context.Has(TXT_VERTICAL) ? TurnedVertical(box) : box;
}

// ---- Questions

RECT FrameBounds(const TextBlockEditor& editor) {
    RECT bounds = kVoidRect;
    for (const FlowParagraph& paragraph : editor.block.paragraphs)
        bounds = UnionBounds(bounds, ParagraphArea(editor.context, paragraph));
    const SIZE pixel = PixelSize(editor.context.dc);
    return Inflated(AsShown(editor, bounds), 2 * pixel.cx, 2 * pixel.cy);
}

TextHit HitIn(const FlowBlock& block, const FlowParagraph& paragraph, POINT point) {
    if (point.y < block.paragraphs.front().bounds.top) return TXH_ABOVE;
    if (point.y > block.paragraphs.back().bounds.bottom) return TXH_BELOW;
    if (point.x > paragraph.bounds.right) return TXH_RIGHT;
    const ParagraphFormat& format = paragraph.format;
    const int x = point.x - paragraph.origin.x, y = point.y - paragraph.bounds.top;
    if (y >= 0 && y <= paragraph.lines.front().height && x >= std::min(format.firstIndent, format.leftIndent) &&
        x <= std::max(format.firstIndent, format.leftIndent))
        return TXH_BULLET;
    return point.x < paragraph.bounds.left || x < format.leftIndent ? TXH_LEFT : TXH_TEXT;
}

LRESULT HitTest(const FlowBlock& block, POINT point) {
    const int index = ParagraphAt(block, point.y);
    return MAKELONG(HitIn(block, block.paragraphs[index], point), index);
}

int FindBullet(const TextBlockEditor& editor, QorRect* rect) {
    for (int i = 0; rect && i < editor.ParagraphCount(); ++i) {
        const FlowParagraph& paragraph = editor.block.paragraphs[i];
        const RECT box = paragraph.bullet ? Moved(paragraph.bullet->box, paragraph.origin) : RECT();
        if (!PtInRect(box, {rect->left, rect->top})) continue;
        *rect = Narrow(box);
        return i;
    }
    return kNone;
}

bool CanRotate(const FlowBlock& block) {
    return std::ranges::none_of(block.symbols, [](SymbolHandle symbol) {
        const SymbolSlot* slot = FindSlot(symbol);
        return slot && (slot->flags & SYM_RASTER);
    });
}

std::optional<LRESULT> AskAboutCaret(TextBlockEditor& editor, const MSG& message) {
    const ParagraphFormat& format = editor.CaretParagraph().format;
    const TextParagraphFormat narrow{Narrow(format.leftIndent), Narrow(format.rightEdge), Narrow(format.firstIndent),
                                     Narrow(format.spaceBefore), Narrow(format.spaceAfter)};
    switch (message.message) {
    case TXM_GETALIGNMENT: return editor.Alignment();
    case TXM_GETLEADING: return editor.CaretLine().leading;
    case TXM_GETCOLOR: return editor.CaretLook().color;
    case TXM_GETBACKGROUND: return editor.CaretLook().background;
    case TXM_GETSPACING: return editor.CaretLook().spacing;
    case TXM_GETSPACEBEFORE: return format.spaceBefore;
    case TXM_GETSPACEAFTER: return format.spaceAfter;
    case TXM_GETCARETPARAGRAPH: return editor.caret.paragraph;
    case TXM_GETCARETINDEX: return editor.caret.offset;
    case TXM_GETCARETPOINT: return PackPoint(AsShown(editor, CaretBox(editor)).TopLeft());
    case TXM_HASSELECTION: return editor.anchor.has_value();
    case TXM_GETANCHORPARAGRAPH: return editor.anchor ? editor.anchor->paragraph : kNone;
    case TXM_GETANCHORINDEX: return editor.anchor ? editor.anchor->offset : kNone;
    case TXM_GETFONT: Answer(message, editor.CaretLook().font); return 0;
    case TXM_GETINDENTS: Answer(message, narrow, kIndentsSize); return 0;
    case TXM_GETPARAGRAPHFORMAT: Answer(message, narrow); return 0;
    default: return std::nullopt;
    }
}

std::optional<LRESULT> AskAboutParagraph(const TextBlockEditor& editor, const MSG& message) {
    const FlowParagraph* paragraph = NamedParagraph(editor, message);
    const EmbeddedSymbol* bullet = paragraph && paragraph->bullet ? &*paragraph->bullet : nullptr;
    switch (message.message) {
    case TXM_GETPARAGRAPHLENGTH:
    case TXM_GETPARAGRAPHLENGTH2: return editor.HasParagraph(ValueOf(message)) ? paragraph->Length() : 0;
    case TXM_GETTAG: return paragraph ? paragraph->tag : 0;
    case TXM_GETBULLET:
        if (bullet)
            Answer(message, TextBullet{bullet->index, Narrow(bullet->gap), bullet->placement, ForSlot(bullet->box)});
        return bullet != nullptr;
    case TXM_GETBULLETBOX:
        if (bullet) Answer(message, Narrow(Moved(bullet->box, paragraph->origin)));
        return bullet ? 1 : kNone;
    default: return std::nullopt;
    }
}

std::optional<LRESULT> AskAboutBlock(const TextBlockEditor& editor, const MSG& message) {
    const FlowBlock& block = editor.block;
    switch (message.message) {
    case TXM_RESERVED1:
    case TXM_RESERVED2: return 1;
    case TXM_GETLENGTH:
        return std::accumulate(block.paragraphs.begin(), block.paragraphs.end(), 0,
                               [](int sum, const FlowParagraph& paragraph) { return sum + paragraph.Length(); });
    case TXM_GETTOUCHED: return editor.touched;
    case TXM_GETPARAGRAPHCOUNT: return editor.ParagraphCount();
    case TXM_GETHEIGHT: return editor.TextHeight();
    case TXM_GETSYMBOLCOUNT: return block.symbols.size();
    case TXM_GETSYMBOL: return NamesSymbol(editor, message) ? block.symbols[WORD(message.wParam)] : 0;
    case TXM_GETSYMBOLUSES: return SymbolUses(block, WORD(message.wParam));
    case TXM_CANROTATE: return CanRotate(block);
    case TXM_FINDBULLET: return FindBullet(editor, UnpackPointer<QorRect>(message.lParam));
    case TXM_HITTEST: return HitTest(block, UnpackPoint(message.lParam));
    case TXM_GETBOUNDS: Answer(message, Narrow(AsShown(editor, BoundsOfParagraphs(block.paragraphs)))); return 0;
    case TXM_GETFRAMEBOUNDS: Answer(message, Narrow(FrameBounds(editor))); return 0;
    default: return std::nullopt;
    }
}

// ---- Changes

AnsiView TextOf(const MSG& message) {
    return CallerText(UnpackPointer<const char>(message.lParam), Clamp32(message.wParam));
}

void OnAppend(TextBlockEditor& editor, const MSG& message) {
    if (message.wParam == 0 && message.lParam == WORD(message.lParam))
        return AppendBlock(editor, HGLOBAL(WORD(message.lParam)));
    editor.SetCaret(EndOfBlock(editor.block));
    InsertText(editor, TextOf(message));
}

void OnSetCaret(TextBlockEditor& editor, const MSG& message, bool extend) {
    const TextPosition to{ValueOf(message), LOWORD(message.lParam), HIWORD(message.lParam) != 0};
    if (editor.HasParagraph(to.paragraph) && to <= EndOfParagraph(editor.block, to.paragraph))
        editor.SetCaret(to, extend);
}

void OnSetFont(TextBlockEditor& editor, const MSG& message) {
    const unsigned fields = message.wParam != 0 ? unsigned(message.wParam) & kFontFields : kFontFields;
    if (const auto* font = UnpackPointer<const FontSpec>(message.lParam)) ChangeFormat(editor, {fields, *font});
}

/// The caller's record has `size` bytes, which hold the fields `all`.
void OnSetParagraphFields(TextBlockEditor& editor, const MSG& message, unsigned all, std::size_t size) {
    if (message.lParam == 0) return;
    TextParagraphFormat given{};
    std::memcpy(&given, UnpackPointer<const void>(message.lParam), size);
    SetParagraphFormat(editor, message.wParam != 0 ? unsigned(message.wParam) & all : all,
                       {given.leftIndent, given.rightEdge, given.firstIndent, given.spaceBefore, given.spaceAfter});
}

void OnSetParagraphField(TextBlockEditor& editor, const MSG& message, TextStyleField field) {
    const int value = ValueOf(message);
    SetParagraphFormat(editor, field, {value, value, value, value, value});
}

DWORD OnSetTag(TextBlockEditor& editor, const MSG& message) {
    if (!editor.HasParagraph(ValueOf(message))) return 0;
    editor.Notify(TXN_TAG);
    return std::exchange(editor.block.paragraphs[ValueOf(message)].tag, DWORD(message.lParam));
}

void OnSetBullet(TextBlockEditor& editor, const MSG& message) {
    std::optional<EmbeddedSymbol> bullet;
    if (const auto* given = UnpackPointer<const TextBullet>(message.lParam))
        bullet = {given->index, given->gap, given->placement, Widen(given->box)};
    const int index = ValueOf(message);
    const TextRange range = editor.Selection();
    if (index == kCaretParagraph) SetBullets(editor, range.start.paragraph, range.end.paragraph, bullet);
    if (editor.HasParagraph(index)) SetBullets(editor, index, index, bullet);
}

WORD OnAddSymbol(TextBlockEditor& editor, SymbolHandle symbol) {
    std::vector<SymbolHandle>& symbols = editor.block.symbols;
    const auto add = [&] {
        symbols.push_back(symbol);
        return true;
    };
    if (symbols.size() < kMaxSymbols && Guarded(add)) return WORD(symbols.size() - 1);
    editor.Notify(TXN_NOMEMORY);
    return WORD(kNone);
}

void OnBeginUpdate(TextBlockEditor& editor, const MSG& message) {
    if (ValueOf(message) == kNone) editor.suspended = true;
    if (!editor.HasParagraph(ValueOf(message))) return;
    editor.heldParagraph = ValueOf(message);
    editor.layOutHeld = LOWORD(message.lParam) != 0;
    editor.textChanged = true;
}

void OnEndUpdate(TextBlockEditor& editor, const MSG& message) {
    editor.textChanged = true;
    if (ValueOf(message) == kNone) {
        editor.suspended = false;
        return;
    }
    const int held = std::exchange(editor.heldParagraph, std::nullopt).value_or(kNone);
    if (editor.layOutHeld && editor.HasParagraph(held)) LayOutAgain(editor, held, held);
}

void SetMode(TextLayoutContext& context, TextMode flag, bool on) {
    context.mode = on ? context.mode | flag : context.mode & ~flag;
}

bool SwitchLayoutMode(TextBlockEditor& editor, TextMode flag, bool on) {
    const bool was = editor.context.Has(flag);
    if (on == was || editor.context.Has(TXT_WINDOW_WIDTH)) return was;
    HideTextCaret(editor);
    ClearText(editor);
    SetMode(editor.context, flag, on);
    if (!LayOutAgain(editor, 0, editor.ParagraphCount() - 1)) SetMode(editor.context, flag, was);
    editor.textChanged = true;
    return was;
}

void Redraw(TextBlockEditor& editor) {
    HideTextCaret(editor);
    DrawEverything(editor);
    SelectCaretFormat(editor);
    ShowTextCaret(editor);
}

void SetFormat(TextBlockEditor& editor, const MSG& message) {
    switch (message.message) {
    case TXM_SETFONT: return OnSetFont(editor, message);
    case TXM_SETCOLOR: return ChangeFormat(editor, {.color = DWORD(message.lParam)});
    case TXM_SETBACKGROUND: return ChangeFormat(editor, {.background = DWORD(message.lParam)});
    case TXM_SETSPACING: return ChangeFormat(editor, {.spacing = DWORD(message.lParam)});
    case TXM_APPLYPENDING: return ApplyPendingFormats(editor);
    case TXM_MAKEDEFAULTS: return MakeLeadingFormatsDefaults(editor);
    case TXM_SETALIGNMENT: return SetAlignment(editor, message.wParam & SYM_ALIGN_HORIZONTAL);
    case TXM_SETLEADING: return SetLeading(editor, ValueOf(message));
    case TXM_SETFIRSTINDENT: return OnSetParagraphField(editor, message, TXT_FIRST_INDENT);
    case TXM_SETLEFTINDENT: return OnSetParagraphField(editor, message, TXT_LEFT_INDENT);
    case TXM_SETRIGHTEDGE: return OnSetParagraphField(editor, message, TXT_RIGHT_EDGE);
    case TXM_SETSPACEBEFORE: return OnSetParagraphField(editor, message, TXT_SPACE_BEFORE);
    case TXM_SETSPACEAFTER: return OnSetParagraphField(editor, message, TXT_SPACE_AFTER);
    case TXM_SETINDENTS: return OnSetParagraphFields(editor, message, kIndentFields, kIndentsSize);
    case TXM_SETPARAGRAPHFORMAT:
        return OnSetParagraphFields(editor, message, kParagraphFields, sizeof(TextParagraphFormat));
    case TXM_SETBULLET: return OnSetBullet(editor, message);
    }
}

LRESULT Perform(TextBlockEditor& editor, const MSG& message) {
    const POINT pair = UnpackPoint(message.lParam);
    switch (message.message) {
    case TXM_SETTAG: return OnSetTag(editor, message);
    case TXM_ADDSYMBOL: return OnAddSymbol(editor, SymbolHandle(message.lParam));
    case TXM_SETNOWRAP: return SwitchLayoutMode(editor, TXT_NO_WRAP, message.wParam != 0);
    case TXM_SETVERTICAL: return SwitchLayoutMode(editor, TXT_VERTICAL, message.wParam != 0);
    case TXM_APPEND: OnAppend(editor, message); break;
    case TXM_INSERT: InsertText(editor, TextOf(message)); break;
    case TXM_DELETE: DeleteText(editor, true); break;
    case TXM_SETCARET: OnSetCaret(editor, message, false); break;
    case TXM_EXTENDSELECTION: OnSetCaret(editor, message, true); break;
    case TXM_SETCARETPOINT: editor.SetCaret(PositionAt(editor.context, editor.block, pair)); break;
    case TXM_MOVEBEFORE: MoveParagraphs(editor, ValueOf(message), pair.x, pair.y, true); break;
    case TXM_MOVEAFTER: MoveParagraphs(editor, ValueOf(message), pair.x, pair.y, false); break;
    case TXM_SETANCHOR: editor.block.anchor = message.wParam & SYM_ALIGN_VERTICAL; break;
    case TXM_BEGINUPDATE: OnBeginUpdate(editor, message); break;
    case TXM_ENDUPDATE: OnEndUpdate(editor, message); break;
    case TXM_REDRAW: Redraw(editor); break;
    case TXM_SELECTFONT: editor.context.UseRunFont(editor.CaretFormat()); break;
    case TXM_REMOVESYMBOL:
        if (NamesSymbol(editor, message)) RemoveSymbol(editor, WORD(message.wParam));
        break;
    case TXM_SHOWFRAMES:
        SetMode(editor.context, TXT_SHOW_FRAMES, message.wParam != 0);
        editor.textChanged = true;
        break;
    default: SetFormat(editor, message);
    }
    return 0;
}

} // namespace

LRESULT HandlePrivateMessage(TextBlockEditor& editor, const MSG& message) {
    if (const auto answer = AskAboutCaret(editor, message)) return *answer;
    if (const auto answer = AskAboutParagraph(editor, message)) return *answer;
    if (const auto answer = AskAboutBlock(editor, message)) return *answer;
    return Perform(editor, message);
}

} // namespace gfx
