// Changing a symbol's pen, fill, background and font.
#include "gfxlib/kernel/fonts/font_records.h"
#include "gfxlib/symbols/draw/draw_context.h"
#include "gfxlib/symbols/geometry/bounds.h"
#include "gfxlib/symbols/geometry/placement.h"
#include "gfxlib/symbols/store/constructors.h"
#include "platform/graphics/text.h"
#include "qor/qorlib/text_blocks.h"

using namespace platform;

using namespace qor;

namespace gfx {
namespace {

// Changes the look of stored symbols and keeps their measurements in step. Pen, end styles and
// dimensions go through ChangeBorder, which takes the old border off and puts the new one on. Font
// and alignment work on a symbol's handle, treat labels and text blocks differently and then set
// the bounds again. Fill and background only store values, as they leave the bounds alone.
constexpr COLORREF kRgbBits = 0x00FFFFFF;

// The order matters: contracting has to see the old pen and ends, expanding the new ones. Without
// a context the border is not calculated again.
template <class Change> bool ChangeBorder(HDC dc, SymbolSlot* slot, Change change) {
    if (!slot || !BORDEREDTYPE(slot->type)) return false;
    CONTRACTBORDER(slot);
    change();
    if (dc) CALCULATEBORDER(dc, slot);
    EXPANDBORDER(slot);
    return true;
}

// Only the fields named in the mask are meant; the rest of the style is left at its defaults by
// the callers.
bool SetDefaults(const SymbolSlot& slot, unsigned fields, const TextBlockStyle& style) {
    return TXTSETDEFAULTS(HGLOBAL(slot.text.block), fields, fields, &style);
}

void FormatBlock(HDC dc, SymbolSlot& slot) {
    // The handle that formatting returns replaces the old one in the slot, so use the slot's
    // handle afterwards, not an earlier copy.
    slot.text.block = TXTFORMATBLOCK(dc, MeasuringDC(dc), HGLOBAL(slot.text.block), slot.text.drawFlags, nullptr).value;
}

// The corner must be taken before the change. If it was (10, 20) and the new bounds start at (4,
// 20), the slot moves by (6, 0).
void SetBoundsKeepingCorner(HDC dc, SymbolSlot& slot, POINT corner) {
    SetBounds(dc, slot);
    MoveSlot(slot, corner - Widen(slot.bounds).TopLeft());
}

} // namespace

// Reads the font index and style flags from the slot, so set both first. The stored width is the
// average measured on the realised font, not the width asked for.
void SetLabelFont(HDC dc, SymbolSlot& slot, int height, int width) {
    const std::unique_ptr<RegisteredDisplay> standIn = IsValidDC(dc) ? nullptr : std::make_unique<RegisteredDisplay>();
    const HDC format = MeasuringDC(standIn ? HDC(*standIn) : dc);
    slot.label.height = Narrow(height);
    const HFONT font =
        CREATEINDEXFONT(format, slot.label.font, -slot.label.height, width, 0, slot.flags & SYM_FONT_STYLE, 0, 0);
    {
        // The inner scope puts the old font back before the deletion below, since a font must not
        // be deleted while it is selected.
        const ScopedFont selected(format, font);
        slot.label.width = Narrow(CurrentMetrics(format).tmAveCharWidth);
    }
    if (font) DELETEFONT(font);
}

} // namespace gfx

using namespace gfx;

QorBool SETSYMBOLPEN(QorDC dc, SymbolSlot* slot, unsigned style, int width, int height, int angle) {
    return ChangeBorder(dc, slot, [&] {
        SetFlags(*slot, SYM_PEN_STYLE, int(style));
        slot->penWidth = Narrow(width);
        slot->penHeight = Narrow(height);
        slot->penAngle = Narrow(angle);
        // The second byte of the style: 0x2100 stores 0x21.
        slot->capAndJoin = HIBYTE(int(style));
    });
}

QorBool SETSYMBOLFILL(SymbolSlot* slot, uint8_t fillIndex, QorColor color) {
    if (!slot || !FILLABLETYPE(slot->type)) return false;
    slot->fill = {fillIndex, color & kRgbBits};
    return true;
}

QorBool SETSYMBOLBACKGROUND(SymbolSlot* slot, QorBool opaque, QorColor color) {
    if (!slot || slot->type == SYM_COMPOSITE) return false;
    SetFlags(*slot, SYM_OPAQUE, opaque ? SYM_OPAQUE : 0);
    slot->backColor = color & kRgbBits;
    return true;
}

QorBool SETSYMBOLENDSTYLES(QorDC dc, SymbolSlot* slot, uint8_t styles, uint8_t size) {
    return ChangeBorder(dc, slot, [&] {
        slot->endStyles = styles;
        slot->endSize = size;
    });
}

QorBool SETSYMBOLDIMENSIONS(QorDC dc, SymbolSlot* slot, uint8_t unit, int scale) {
    // The type is tested first because the change writes to the line's own fields.
    return slot && slot->type == SYM_LINE && ChangeBorder(dc, slot, [&] {
               slot->line.dimensionUnit = unit;
               slot->line.dimensionScale = Narrow(scale);
           });
}

QorBool SETSYMBOLFONT(QorDC dc, SymbolHandle symbol, uint8_t font, int height, int width, uint8_t style) {
    return WithSlot(symbol, [&](SymbolSlot& slot) {
        bool changed = true;
        if (slot.type == SYM_LABEL) {
            SetFlags(slot, SYM_FONT_STYLE, style);
            slot.label.font = font;
            SetLabelFont(dc, slot, height, width);
        } else if (DataOf(slot) == SlotData::Text) {
            UNSTRETCHSYM(symbol, dc);
            // The angle is in the mask but not in the style, so it goes back to its default.
            changed = SetDefaults(slot, TXT_FONT_FACE | TXT_FONT_SIZE | TXT_FONT_STYLE | TXT_ANGLE,
                                  {.font = {font, style, Narrow(width), Narrow(height)}});
            if (changed) FormatBlock(dc, slot);
        } else {
            return false;
        }
        SetBounds(dc, slot);
        return changed;
    });
}

QorBool SETSYMBOLALIGNMENT(QorDC dc, SymbolHandle symbol, uint8_t alignment) {
    return WithSlot(symbol, [&](SymbolSlot& slot) {
        const POINT corner = Widen(slot.bounds).TopLeft();
        if (slot.type == SYM_LABEL) {
            // A label that already has this alignment returns false and is left untouched.
            if (std::exchange(slot.label.alignment, alignment) == alignment) return false;
            SetBoundsKeepingCorner(dc, slot, corner);
            return true;
        }
        if (DataOf(slot) != SlotData::Text) return false;
        const bool changed = SetDefaults(slot, TXT_ALIGNMENT | TXT_ANCHOR, {.alignment = alignment});
        // Text on a path stops here: its block is not formatted again and its bounds stay as they
        // are.
        if (slot.type == SYM_PATH_TEXT) return changed;
        if (changed) {
            UNSTRETCHSYM(symbol, dc);
            FormatBlock(dc, slot);
            SetBoundsKeepingCorner(dc, slot, corner);
        }
        return true;
    });
}
