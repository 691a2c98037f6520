// Changing an editor's text: typing, deleting, inserting, and whole paragraphs with their bullets.
#include "gfxlib/textctl/editor/editor.h"
#include "gfxlib/textctl/layout/paragraph_layout.h"
#include "platform/graphics/dc.h"

#include <set>

using namespace platform;

namespace gfx {
namespace {

// Changes the text by building new copies of the paragraphs concerned and handing them to
// ReplaceParagraphs, which lays them out and swaps them in. If the limits do not allow the result,
// the owner is told and the text stays as it was, so callers move the caret only after success.
// Typing, deleting and inserting share Splice, which joins the start of the first paragraph, the
// new text and the rest of the last. Bullets refer to the block's symbols by index, so replacing
// paragraphs and removing symbols must keep those indices right.
constexpr AnsiView kParagraphBreak = "\r\n", kSoftBreak = "\r\r\n";

/// The cells from `begin` to `end` as a paragraph like `whole`, beginning with the line that `begin` is in.
FlowParagraph Slice(const FlowParagraph& whole, int begin, int end, const CharacterFormat& whenEmpty) {
    FlowParagraph part{whole, {whole.cells.begin() + begin, whole.cells.begin() + end}, {}, whole.bullet, {}};
    const Line* first = &LineAt(whole, {0, begin});
    // The records of lines after `end` are copied too, as the loop runs to the last line of the
    // whole paragraph.
    for (const Line& line : std::span(first, &whole.lines.back() + 1)) part.lines.push_back({LineRecord(line)});
    // With no cell to carry a format, an empty paragraph keeps it in its mark.
    if (begin == end) part.mark = {0, whenEmpty};
    return part;
}

void Append(FlowParagraph& paragraph, std::span<const Cell> cells) {
    paragraph.cells.insert(paragraph.cells.end(), cells.begin(), cells.end());
    // Once there are cells, they carry the format and the mark has to go.
    if (!paragraph.cells.empty()) paragraph.mark.reset();
}

/// Puts text in the place of a range, and the caret behind it. Each line after the first begins a paragraph.
bool Splice(TextBlockEditor& editor, TextRange range, std::span<const AnsiString> lines,
            const CharacterFormat& format) {
    // Inserting the lines "x" and "y" between "ab" and "cd" gives the paragraphs "abx" and "ycd",
    // with the caret after the "y". No lines at all means a plain deletion, which joins the two
    // ends.
    const auto [start, end] = range;
    const FlowParagraph &head = editor.block.paragraphs[start.paragraph],
                        &tail = editor.block.paragraphs[end.paragraph];
    std::vector<FlowParagraph> paragraphs{Slice(head, 0, start.offset, format)};
    for (const AnsiString& line : lines) {
        // Compares addresses, not text, so an equal line further on still begins a paragraph.
        if (&line != &lines.front()) {
            paragraphs.push_back(Slice(head, start.offset, start.offset, format));
            paragraphs.back().bullet.reset();
        }
        for (const char character : line) paragraphs.back().cells.push_back({character, format});
        if (!line.empty()) paragraphs.back().mark.reset();
    }
    // Taken before the rest of the last paragraph is appended; afterwards Length would count that
    // too and put the caret behind it.
    const TextPosition behind{start.paragraph + int(paragraphs.size()) - 1, paragraphs.back().Length(),
                              !lines.empty() || start.atEnd};
    // Must happen before ReplaceParagraphs, which erases the paragraph that `tail` refers to.
    Append(paragraphs.back(), std::span(tail.cells).subspan(end.offset));
    if (!ReplaceParagraphs(editor, start.paragraph, end.paragraph - start.paragraph + 1, std::move(paragraphs)))
        return false;
    editor.SetCaret(behind);
    return true;
}

/// Typing then goes on in the look of what was deleted.
bool DeleteRange(TextBlockEditor& editor, TextRange range) {
    if (range.start == range.end) return true;
    // Read before the splice, since the cell that carries this format is about to go.
    const CharacterFormat deleted = editor.block.paragraphs[range.start.paragraph].FormatAt(range.start.offset, false);
    if (!Splice(editor, range, {}, deleted)) return false;
    const TextLook was = editor.context.LookOf(deleted), now = editor.CaretLook();
    FormatChange& pending = editor.pending;
    // Only what now looks different at the caret is kept, and a change already pending wins. After
    // deleting the one bold word in plain text, for example, the pending font is bold.
    if (was.font != now.font && pending.fontFields == 0) {
        pending.fontFields = kFontFields;
        pending.font = was.font;
    }
    if (was.color != now.color && !pending.color) pending.color = was.color;
    if (was.background != now.background && !pending.background) pending.background = was.background;
    return true;
}

std::vector<AnsiString> ParagraphsOf(AnsiView text) {
    // There is at least one line, even for empty text, which lets InsertText replace a selection
    // with nothing.
    std::vector<AnsiString> lines(1);
    while (!text.empty()) {
        const char character = text.front();
        // A soft break is skipped whole, so its line feed starts no paragraph: "a\r\nb\r\r\nc"
        // gives "a" and "bc". Lone carriage returns are dropped and tabs become spaces.
        text.remove_prefix(text.starts_with(kSoftBreak) ? kSoftBreak.size() : 1);
        if (character == '\n')
            lines.emplace_back();
        else if (character != '\r')
            lines.back() += character == '\t' ? ' ' : character;
    }
    return lines;
}

/// Keeps the block's middle or bottom where it was, when its anchor says so.
void HoldAnchor(TextBlockEditor& editor, int oldHeight) {
    FlowBlock& block = editor.block;
    if (block.anchor == 0 || editor.context.Has(TXT_WINDOW_WIDTH)) return;
    const int height = editor.TextHeight() - block.paragraphs.front().origin.y;
    // Growing from 40 to 60 shifts a bottom anchor by -20 and a middle one by 20 - 30 = -10. Each
    // height is halved by itself so that steps of one add up: 10 to 11 gives 0, 11 to 12 gives -1,
    // while halving the difference would give 0 each time.
    const int shift = block.anchor & SYM_ALIGN_BOTTOM ? oldHeight - height : oldHeight / 2 - height / 2;
    for (FlowParagraph& paragraph : block.paragraphs) paragraph.MoveBy({0, shift});
}

} // namespace

// Puts `paragraphs` in the place of `count` old ones from `first`; a count of 0 inserts. On
// success it may invalidate references into the block's paragraphs. When `first` is 0,
// `paragraphs` must not be empty.
bool ReplaceParagraphs(TextBlockEditor& editor, int first, int count, std::vector<FlowParagraph> paragraphs) {
    std::vector<FlowParagraph>& all = editor.block.paragraphs;
    const auto fits = [&](FlowParagraph& paragraph) {
        if (paragraph.cells.size() > kMaxRunBytes) return false;
        // The test lays out the paragraph as a side effect, and the result is what goes into the
        // block.
        LayOutParagraph(editor.context, editor.block, paragraph, first == 0 && &paragraph == &paragraphs.front());
        return FitsStream(paragraph);
    };
    // The block's top stays where it was, whatever origin the new first paragraph came with.
    if (first == 0) paragraphs.front().origin.y = all.front().origin.y;
    // The number is checked before any layout is done. A failure here leaves the block untouched,
    // since only the new paragraphs were worked on.
    if (all.size() - count + paragraphs.size() > kMaxParagraphs || !std::ranges::all_of(paragraphs, fits)) {
        editor.Notify(TXN_NOMEMORY);
        return false;
    }

    // The highest first, so that an owner who removes each as it hears of it does not renumber the rest.
    std::set<int, std::greater<>> released;
    for (const FlowParagraph& old : std::span(all).subspan(first, count))
        if (old.bullet) released.insert(old.bullet->index);
    const int oldHeight = editor.TextHeight() - all.front().origin.y;
    // Growing the vector before the erase means that running out of memory here cannot leave the
    // block without its old paragraphs.
    all.reserve(all.size() + paragraphs.size());
    all.insert(all.erase(all.begin() + first, all.begin() + first + count), std::make_move_iterator(paragraphs.begin()),
               std::make_move_iterator(paragraphs.end()));
    StackParagraphs(editor.context, editor.block, first);
    // Has to follow the stacking, because it compares the new height with the old one.
    HoldAnchor(editor, oldHeight);
    editor.textChanged = editor.touched = true;
    for (const int index : released)
        if (SymbolUses(editor.block, index) == 0) editor.Notify(TXN_SYMBOLUNUSED, index);
    return true;
}

void TypeCharacter(TextBlockEditor& editor, char character) {
    TextRange replaced = editor.Selection();
    // Overtyping takes in the next character, but not at the end of a paragraph, where that would
    // join it to the next one.
    if (editor.overtype && !editor.anchor && editor.caret.offset < editor.CaretParagraph().Length())
        ++replaced.end.offset;
    if (!DeleteRange(editor, replaced)) return;
    const AnsiString text(1, character);
    // Deleting and inserting are two steps, so that DeleteRange can leave the deleted look pending
    // for the new character. The pending change is dropped only once the character is in.
    if (Splice(editor, editor.Selection(), {&text, 1}, TypingFormat(editor))) editor.pending = {};
}

void SplitParagraph(TextBlockEditor& editor) {
    // When overtyping, this only moves to the next paragraph; in the last one it adds a new
    // paragraph at the end.
    if (editor.overtype && editor.caret.paragraph + 1 < editor.ParagraphCount())
        return editor.SetCaret({editor.caret.paragraph + 1});
    if (editor.overtype) editor.SetCaret(EndOfBlock(editor.block));
    if (!DeleteRange(editor, editor.Selection())) return;

    const int index = editor.caret.paragraph, offset = editor.caret.offset;
    const FlowParagraph& whole = editor.CaretParagraph();
    std::vector<FlowParagraph> halves{Slice(whole, 0, offset, editor.CaretFormat()),
                                      Slice(whole, offset, whole.Length(), editor.CaretFormat())};
    // Splitting before the first character puts an empty paragraph above the text. That one takes
    // the bullet of the paragraph before it, while the text keeps its own.
    if (offset == 0 && !whole.cells.empty() && index > 0)
        halves.front().bullet = editor.block.paragraphs[index - 1].bullet;
    if (ReplaceParagraphs(editor, index, 1, std::move(halves))) editor.SetCaret({index + 1});
}

void DeleteText(TextBlockEditor& editor, bool forward) {
    // When the step crosses into a neighbouring paragraph, the range spans both and its deletion
    // joins them. A selection takes precedence, whatever the direction.
    const TextPosition caret = editor.caret, other = StepCharacter(editor.block, caret, forward, false);
    DeleteRange(editor, editor.anchor ? editor.Selection()
                        : forward     ? TextRange{caret, other}
                                      : TextRange{other, caret});
}

void InsertText(TextBlockEditor& editor, AnsiView text) {
    const TextRange range = editor.Selection();
    const CharacterFormat format =
        editor.block.paragraphs[range.start.paragraph].FormatAt(range.start.offset, range.start.atEnd);
    // Empty text still replaces a selection, but with nothing selected it changes nothing.
    if (!text.empty() || editor.anchor) Splice(editor, range, ParagraphsOf(text), format);
}

AnsiString SelectedText(const TextBlockEditor& editor) {
    const TextRange range = editor.Selection();
    AnsiString text;
    for (int i = range.start.paragraph; i <= range.end.paragraph; ++i) {
        const FlowParagraph& paragraph = editor.block.paragraphs[i];
        const auto [begin, end] = range.Within(i, paragraph);
        if (!text.empty()) text += kParagraphBreak;
        for (const Line& line : paragraph.lines) {
            // Lines from the end of the range on have nothing to add.
            if (line.Begin() > 0 && line.Begin() >= end) break;
            if (!text.empty()) text += kSoftBreak;
            // Copies the overlap of line and range: cells 10 and 11 for a range of 3 to 12 and a
            // line of 10 to 20. A line before the range gives nothing.
            for (int at = std::max(begin, line.Begin()); at < std::min(end, line.End()); ++at)
                text += paragraph.cells[at].character;
        }
    }
    return text;
}

void AppendBlock(TextBlockEditor& editor, HGLOBAL handle) {
    auto other = LoadTextBlock(handle);
    if (!other) return;
    const TextLayoutContext& context = editor.context;
    other->ForEachFont([&](FontSpec& font) { font = context.Completed(font); });
    // What were defaults there are the other block's font and the context's present colours.
    const COLORREF color = GetTextColor(context.dc), background = GetBkColor(context.dc);
    FlowBlock flow = Unpack(*other);
    for (FlowParagraph& paragraph : flow.paragraphs) {
        // The index belongs to the other block's symbols and would pick a wrong one, or none,
        // here.
        paragraph.bullet.reset();
        paragraph.ForEachFormat([&](CharacterFormat& format) {
            // A format without a font falls back on its block's default, which changes with the
            // move. It is written out only where the two defaults differ.
            if (!format.font && flow.font != context.defaults.font) format.font = flow.font;
            if (!format.color && color != context.defaults.color) format.color = color;
            if (!format.background && context.opaque && background != context.defaults.background)
                format.background = background;
        });
    }
    // Starting behind the last paragraph and replacing none makes this an insertion at the end.
    ReplaceParagraphs(editor, editor.ParagraphCount(), 0, std::move(flow.paragraphs));
}

void MoveParagraphs(TextBlockEditor& editor, int target, int first, int last, bool before) {
    if (!editor.HasParagraph(target) || !editor.HasParagraph(first) || !editor.HasParagraph(last) || first > last ||
        (target >= first && target <= last))
        return;
    // Two neighbouring groups change places: [begin, middle) and [middle, end).
    const int destination = before ? target : target + 1;
    const int begin = std::min(destination, first), end = std::max(destination, last + 1);
    const int middle = destination <= first ? first : last + 1;
    // The group would land where it already is, as when it is moved behind the paragraph just
    // before it.
    if (middle == begin || middle == end) return;

    const std::vector<FlowParagraph>& all = editor.block.paragraphs;
    // Takes one paragraph beyond the groups, if there is one. When moving up, it is the one that
    // follows the moved group and gets its space in the next step.
    std::vector<FlowParagraph> touched(all.begin() + begin, all.begin() + std::min(end + 1, editor.ParagraphCount()));
    if (editor.HasParagraph(last + 1)) touched[last + 1 - begin].format.spaceBefore = all[first].format.spaceBefore;
    // Rotates the two groups only, so the extra paragraph stays last.
    std::rotate(touched.begin(), touched.begin() + (middle - begin), touched.begin() + (end - begin));
    const int count = int(touched.size());
    if (!ReplaceParagraphs(editor, begin, count, std::move(touched))) return;

    TextPosition caret = editor.caret;
    if (caret.paragraph >= begin && caret.paragraph < end)
        caret.paragraph += caret.paragraph < middle ? end - middle : begin - middle;
    editor.SetCaret(caret);
}

int SymbolUses(const FlowBlock& block, int index) {
    return int(std::ranges::count_if(block.paragraphs, [&](const FlowParagraph& paragraph) {
        return paragraph.bullet && paragraph.bullet->index == index;
    }));
}

void SetBullets(TextBlockEditor& editor, int first, int last, const std::optional<EmbeddedSymbol>& bullet) {
    // No bullet is a valid request and removes those present; an index without a symbol is
    // ignored.
    if (bullet && bullet->index >= editor.block.symbols.size()) return;
    ChangeParagraphs(editor, first, last, [&](FlowParagraph& paragraph, int) { paragraph.bullet = bullet; });
}

void RemoveSymbol(TextBlockEditor& editor, int index) {
    FlowBlock& block = editor.block;
    if (SymbolUses(block, index) > 0) return;
    block.symbols.erase(block.symbols.begin() + index);
    // Later symbols move down by one, so with symbol 2 gone a bullet that used 3 must now use 2.
    for (FlowParagraph& paragraph : block.paragraphs)
        if (paragraph.bullet && paragraph.bullet->index > index) --paragraph.bullet->index;
}

} // namespace gfx
