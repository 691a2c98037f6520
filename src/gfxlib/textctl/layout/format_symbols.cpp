// Laying the text of symbols out anew, for another device or other fonts.
#include "gfxlib/kernel/dc/mapping.h"
#include "gfxlib/kernel/settings.h"
#include "gfxlib/symbols/draw/draw_context.h"
#include "gfxlib/textctl/store/text_block.h"

using namespace platform;

using namespace qor;

using namespace gfx;

namespace {

struct FaceMap {
    const uint8_t* faces = nullptr; ///< Null keeps them all.
    int count = 0;

    // With the faces {2, 5}, face 1 becomes 5, and face 3, which is beyond the map, becomes 0.
    BYTE operator()(BYTE face) const { return !faces ? face : face < count ? faces[face] : 0; }
};

/// The mapping from the symbol's natural size to the one that it is shown at.
SavedMapping StretchOf(HDC dc, const SymbolSlot& slot) {
    const RECT shown = Widen(slot.bounds);
    const QorRect to = Narrow(shown);
    // Shares its top left corner with `to`. Shown from 10 to 110 with a stretch of 20, the symbol
    // is naturally 10 to 130, so 120 units go into 100.
    const QorRect from = Narrow({shown.left, shown.top, shown.right + slot.stretch.x, shown.bottom + slot.stretch.y});
    // Puts the mapping back on leaving; the stretched one is read before that happens.
    const ScopedMapping restore(dc, GetMapping(dc));
    SETTRANSFORMDC(dc, &from, &to);
    return GetMapping(dc);
}

bool FormatText(HDC dc, SymbolHandle symbol, SymbolSlot& slot, FaceMap map) {
    const HGLOBAL block(slot.text.block);
    // If the faces can't be exchanged, the text is not laid out at all.
    if (map.faces && !TXTREMAPFONTS(block, map.faces, map.count)) return false;
    std::optional<SavedMapping> stretch;
    // Taken now because it depends on the bounds from before the new layout.
    if (IsStretched(slot)) stretch = StretchOf(dc, slot);

    const std::span<QorPoint> path = StoredPoints(slot);
    if (slot.type == SYM_PATH_TEXT)
        TXTBLOCKALONGBEZIER(dc, MeasuringDC(dc), block, slot.text.drawFlags, path.data(), int(path.size()), nullptr);
    else
        TXTFORMATBLOCK(dc, MeasuringDC(dc), block, slot.text.drawFlags, nullptr);
    // The old corner, kept to see below how far the new bounds have moved.
    const POINT corner = Widen(slot.bounds).TopLeft();
    SETSYMBOLBOUNDS(symbol, dc);
    if (!stretch) return true;

    const POINT moved = Widen(slot.bounds).TopLeft() - corner;
    // Moving both origins alike keeps the scale and makes the new corner the fixed point, as the
    // old corner was. If the corner goes from (10, 10) to (10, 6), both origins move by (0, -4).
    stretch->windowOrg += moved;
    stretch->viewportOrg += moved;
    const ScopedMapping mapping(dc, *stretch);
    STRETCHSYM(symbol, dc);
    return true;
}

/// A label whose face this system lacks takes the first face, unless a map says which.
bool FormatLabel(HDC dc, SymbolHandle symbol, const SymbolSlot& slot, FaceMap map) {
    const SlotLabel& label = slot.label;
    const bool known = label.font < COUNTHOSTVECTORFONTS();
    // Nothing to do if the face stays and the label already has an extent. One with void bounds is
    // set again even in the same face, to get its bounds.
    if (known && map(label.font) == label.font && !IsVoid(Widen(slot.bounds))) return false;
    const BYTE face = known || map.faces ? map(label.font) : 0;
    SETSYMBOLFONT(dc, symbol, face, label.height, label.width, slot.flags & SYM_FONT_STYLE);
    return true;
}

bool FormatComposite(HDC dc, SymbolHandle symbol, const SymbolSlot& slot, FaceMap map) {
    // Goes down into the members, which may be composites themselves. The composite's own bounds
    // are renewed only if a member changed.
    return FORMATLIST(dc, &slot.composite.members, map.faces, map.count, nullptr, nullptr) &&
           SETSYMBOLBOUNDS(symbol, dc);
}

/// Upright text keeps its old length, but takes the height of its new font.
RECT FrameToFit(const SymbolSlot& slot, const RECT& old) {
    if (slot.type == SYM_COMPOSITE || slot.angle % kQuarterTurn != 0 || gSettings.matchTextHeight) return old;
    const RECT now = Widen(slot.bounds);
    // From 100 by 20, text that now measures 90 by 24 gets a frame of 100 by 24. At a quarter turn
    // the length lies vertically, so the kept and the new sides change roles.
    return slot.angle % kHalfTurn == 0 ? RECT{old.left, now.top, old.right, now.bottom}
                                       : RECT{now.left, old.top, now.right, old.bottom};
}

bool Format(HDC dc, SymbolHandle symbol, SymbolSlot& slot, FaceMap map) {
    // Wrapped text and text on a path are laid out anew within their own shape, so they skip the
    // fitting below.
    if (slot.type == SYM_PATH_TEXT || (slot.type == SYM_TEXT_BLOCK && !(slot.text.drawFlags & TXT_NO_WRAP)))
        return FormatText(dc, symbol, slot, map);

    // Has to be read before formatting, which changes the slot's bounds.
    const RECT old = Widen(slot.bounds);
    const bool formatted = (slot.type == SYM_COMPOSITE && FormatComposite(dc, symbol, slot, map)) ||
                           (slot.type == SYM_LABEL && FormatLabel(dc, symbol, slot, map)) ||
                           (slot.type == SYM_TEXT_BLOCK && FormatText(dc, symbol, slot, map));
    // Void bounds give no size to fit, so such a symbol keeps the size it has just got.
    if (formatted && !IsVoid(old)) {
        const QorRect frame = Narrow(FrameToFit(slot, old));
        STRETCHSYMBOLTOFIT(dc, symbol, &frame);
    }
    return formatted;
}

} // namespace

QorBool FORMATSYM(QorDC dc, SymbolHandle symbol, const uint8_t* map, int count) {
    SymbolSlot* slot = FindSlot(symbol);
    return slot && Guarded([&] { return Format(dc, symbol, *slot, {map, count}); });
}

QorBool FORMATLIST(QorDC dc, const SymbolList* list, const uint8_t* map, int count, QorRect* inner, QorRect* outer) {
    return list && Guarded([&] {
               bool any = false;
               for (const SymbolHandle symbol : RingFrom(list->first)) {
                   // Unlike `||`, this goes on to format every symbol after the first success.
                   any |= FORMATSYM(dc, symbol, map, count) != 0;
                   // Follows the formatting so that the new bounds are joined, and includes
                   // symbols that did not change.
                   UNIONSYM(symbol, inner, outer);
               }
               return any;
           });
}
