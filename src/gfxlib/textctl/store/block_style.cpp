// Reading and changing the format of a whole text block, without an editor.
#include "gfxlib/textctl/store/block_codec.h"
#include "qor/qorlib/fonts.h"

#include <cstring>
#include <utility>

using namespace platform;

using namespace qor;

using namespace gfx;

namespace {

/// What `action` says of the block; zero when there is none.
template <class Action> auto WithBlock(HGLOBAL handle, Action action) {
    // The action works on a decoded copy, so changes reach the stored block only when the action
    // itself calls StoreTextBlock. A handle that does not decode gives the value-initialised
    // result type, false or 0, which callers can't tell from an action that returned the same.
    return Guarded([&] {
        auto block = LoadTextBlock(handle);
        return block ? action(*block) : decltype(action(*block))();
    });
}

// Needs at least one paragraph. Indents and spaces come from the first paragraph, leading and
// horizontal alignment from its first line, the rest from the block. The alignment byte joins two
// sources: horizontal bits from the line, vertical bits from the block's anchor.
TextBlockStyle StyleOf(const TextBlock& block) {
    const TextParagraph& first = block.paragraphs.front();
    return {Narrow(first.format.leftIndent),
            Narrow(first.format.rightEdge),
            Narrow(first.format.firstIndent),
            Narrow(first.format.spaceBefore),
            Narrow(first.format.spaceAfter),
            block.font,
            Narrow(block.angle),
            Narrow(first.firstLine.leading),
            BYTE((first.firstLine.alignment & SYM_ALIGN_HORIZONTAL) | (block.anchor & SYM_ALIGN_VERTICAL)),
            block.spacing};
}

// Tests one field at a time by putting this paragraph's value into the first paragraph's format
// and looking for a difference. With left indents of 100 and 200 and all else equal, just
// TXT_LEFT_INDENT is set.
unsigned MixedFields(TextBlock& block) {
    unsigned mixed = 0;
    const ParagraphFormat& first = block.paragraphs.front().format;
    for (const TextParagraph& paragraph : block.paragraphs)
        for (const unsigned field :
             {TXT_FIRST_INDENT, TXT_LEFT_INDENT, TXT_RIGHT_EDGE, TXT_SPACE_BEFORE, TXT_SPACE_AFTER})
            if (first.With(field, paragraph.format) != first) mixed |= field;

    // Follows the font in force through the runs and carries it over from one paragraph to the
    // next. Text runs alone are compared, so a font change with no text after it does not count as
    // mixed.
    FontSpec font = block.font;
    block.ForEachRun([&](const TextRun& run) {
        if (run.code == RunCode::Font) font = *run.As<FontSpec>();
        if (run.code == RunCode::DefaultFont) font = block.font;
        if (run.code == RunCode::Text && font.face != block.font.face) mixed |= TXT_FONT_FACE;
        if (run.code == RunCode::Text && font.height != block.font.height) mixed |= TXT_FONT_SIZE;
    });
    return mixed;
}

// Serves both places where a line record lives: the paragraph's own first line, and the line-break
// runs that begin the later lines.
void ApplyToLine(LineRecord& line, unsigned fields, const TextBlockStyle& style) {
    if (fields & TXT_LEADING) line.SetLeading(style.leading);
    if (fields & TXT_ALIGNMENT) line.alignment = style.alignment & SYM_ALIGN_HORIZONTAL;
}

void ApplyToRuns(TextBlock& block, unsigned fields, unsigned colorFlags, const TextBlockStyle& style) {
    // Must start from the block's font as Apply has already changed it, since the font runs seen
    // below have been changed by then too.
    FontSpec inForce = block.font;
    const auto isRedundant = [&](TextRun& run) -> bool {
        switch (run.code) {
        // The exchange yields the font in force before this run and makes the run's font the new
        // one. If a run differed from the default only in its face, and the same face has just
        // been set on both, the two are now equal and the run is dropped.
        case RunCode::Font: return std::exchange(inForce, *run.As<FontSpec>()) == *run.As<FontSpec>();
        case RunCode::DefaultFont: return std::exchange(inForce, block.font) == block.font;
        case RunCode::Color:
        case RunCode::DefaultColor: return colorFlags & TXT_DROP_TEXT_COLORS;
        case RunCode::Background:
        case RunCode::DefaultBackground: return colorFlags & TXT_DROP_BACKGROUNDS;
        case RunCode::Spacing:
        // Spacing set for the whole block would still be overridden by runs inside the text, so
        // these go whenever the block's spacing is set.
        case RunCode::DefaultSpacing: return fields & TXT_SPACING;
        default: return false;
        }
    };
    block.ForEachRun([&](TextRun& run) {
        if (auto* line = run.As<LineRecord>()) ApplyToLine(*line, fields, style);
        // Marks the run instead of erasing it, because ForEachRun is still walking the vector. The
        // payload stays, so As still finds it in a dead run.
        if (isRedundant(run)) run.code = RunCode::Dead;
    });
}

void Apply(TextBlock& block, unsigned fields, unsigned colorFlags, const TextBlockStyle& style) {
    if (fields & TXT_ANCHOR) block.anchor = style.alignment & SYM_ALIGN_VERTICAL;
    if (fields & TXT_ANGLE) block.angle = style.angle;
    if (fields & TXT_SPACING) block.spacing = style.spacing;
    // Changes the default font and the font runs alike, and has to come before ApplyToRuns, which
    // looks for font runs that this has made pointless.
    block.ForEachFont([&](FontSpec& font) { font = FontWith(font, fields, style.font); });
    for (TextParagraph& paragraph : block.paragraphs) {
        const ParagraphFormat wanted = paragraph.format.With(fields, FormatOf(style));
        // If the new values leave no room between an indent and the right edge, the three indent
        // fields stay as they were, while the spaces before and after are still taken. With a
        // right edge of 500, a left indent of 600 is refused.
        paragraph.format = wanted.HasRoom() ? wanted : wanted.With(kIndentFields, paragraph.format);
        ApplyToLine(paragraph.firstLine, fields, style);
    }
    ApplyToRuns(block, fields, colorFlags, style);
}

/// For telling whether a block has changed.
std::vector<Bytes> Contents(const TextBlock& block) {
    // Empty stream references keep memory handles out of the comparison, so the result depends on
    // the contents alone.
    std::vector<Bytes> contents{EncodeOutline(block, std::vector<StoredRef>(block.paragraphs.size()))};
    for (const TextParagraph& paragraph : block.paragraphs) contents.push_back(EncodeRuns(paragraph.runs));
    return contents;
}

} // namespace

QorBool TXTGETDEFAULTS(QorMemory handle, TextBlockStyle* style) {
    return style && WithBlock(handle, [&](const TextBlock& block) {
               *style = StyleOf(block);
               return true;
           });
}

unsigned TXTGETSTYLE(QorMemory handle, TextBlockStyle* style) {
    return WithBlock(handle, [&](TextBlock& block) {
        const TextBlockStyle whole = StyleOf(block);
        // Stops short of `spacing`, so that member of the caller's record keeps its value, whereas
        // TXTGETDEFAULTS writes the whole record. A null `style` is allowed here and still gets
        // the mixed fields.
        if (style) std::memcpy(style, &whole, offsetof(TextBlockStyle, spacing));
        return MixedFields(block);
    });
}

QorBool TXTSETDEFAULTS(QorMemory handle, unsigned fields, unsigned colorFlags, const TextBlockStyle* style) {
    // Resetting font widths takes nothing from the style, so that field and the colour flags may
    // come without one.
    if (!style && (fields & ~TXT_RESET_FONT_WIDTHS)) return false;
    return WithBlock(handle, [&](TextBlock& block) {
        const std::vector<Bytes> before = Contents(block);
        Apply(block, fields, colorFlags, style ? *style : TextBlockStyle());
        // True means both changed and stored. A request that leaves the block as it was writes
        // nothing and gives false.
        return Contents(block) != before && StoreTextBlock(handle, block);
    });
}

QorBool TXTGETBOUNDS(QorMemory handle, unsigned mode, QorRect* bounds) {
    return bounds && WithBlock(handle, [&](const TextBlock& block) {
               // The union is made first and turned as a whole: {10, 20, 110, 50} becomes {-50,
               // 10, -20, 110}.
               const RECT all = BoundsOfParagraphs(block.paragraphs);
               *bounds = Narrow(mode & TXT_VERTICAL ? TurnedVertical(all) : all);
               return true;
           });
}

QorBool TXTBLOCKSTATS(QorMemory handle, unsigned flag) {
    return flag == 0 && WithBlock(handle, [](TextBlock& block) {
               bool found = false;
               // A paragraph's first line is no run, so paragraphs of one line each, without
               // symbols, give false.
               block.ForEachRun(
                   [&](const TextRun& run) { found |= run.code == RunCode::LineBreak || run.code == RunCode::Symbol; });
               return found;
           });
}

int TXTGETFONTUSAGE(QorMemory handle, uint8_t* used) {
    if (!used) return 0;
    return WithBlock(handle, [&](TextBlock& block) {
        int added = 0;
        block.ForEachFont([&](const FontSpec& font) {
            // The caller's table is added to and not cleared, so one table can gather the faces of
            // several blocks. The result counts just the faces that this call was the first to
            // mark.
            if (used[font.face] != 0) return;
            used[font.face] = 1;
            ++added;
        });
        return added;
    });
}

QorBool TXTREMAPFONTS(QorMemory handle, const uint8_t* map, int count) {
    if (!map) return false;
    return WithBlock(handle, [&](TextBlock& block) {
        bool stale = false;
        block.ForEachFont([&](FontSpec& font) {
            // A zero width is reason enough to store the block again, even when no face changes.
            stale |= font.width == 0;
            if (font.face < COUNTHOSTVECTORFONTS() && font.face < count && map[font.face] == font.face) return;
            // A face past the end of the map falls back to 0: with a count of 4, face 7 becomes 0
            // and face 3 becomes map[3].
            font.face = font.face < count ? map[font.face] : 0;
            stale = true;
        });
        return stale && StoreTextBlock(handle, block);
    });
}
