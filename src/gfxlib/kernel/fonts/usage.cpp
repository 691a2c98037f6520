// Which font indexes a list of symbols uses.
#include "gfxlib/symbols/store/slot.h"
#include "qor/qorlib/fonts.h"
#include "qor/qorlib/text_blocks.h"

#include <utility>

using namespace platform;

using namespace gfx;

namespace {

// Marks the fonts that a ring of symbols uses in a table with one byte per font index, and counts
// those newly marked. GETFONTUSAGE walks the ring and MarkFonts decides by symbol type; a
// composite goes back into GETFONTUSAGE with the same table, so nested symbols share the marks.
int MarkFonts(const SymbolSlot& slot, uint8_t* used) {
    switch (slot.type) {
    case SYM_COMPOSITE: return GETFONTUSAGE(&slot.composite.members, used);
    case SYM_TEXT_BLOCK:
    case SYM_PATH_TEXT: return TXTGETFONTUSAGE(HGLOBAL(slot.text.block), used);
    // The old mark decides the count: a second label in font 3 finds 1 there and adds nothing.
    case SYM_LABEL: return std::exchange(used[slot.label.font], 1) == 0;
    default: return 0;
    }
}

} // namespace

int GETFONTUSAGE(const SymbolList* list, uint8_t* used) {
    if (!list || !used) return 0;
    return Guarded([&] {
        int count = 0;
        for (const SymbolHandle symbol : RingFrom(list->first))
            if (const SymbolSlot* slot = FindSlot(symbol)) count += MarkFonts(*slot, used);
        return count;
    });
}
