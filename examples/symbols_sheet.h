// A symbol of every kind, and below it the same after a drawing file and some transforms.
#pragma once

#include "symbol_gallery.h"

#include <string>

namespace gallery {

using platform::HDC, platform::SIZE, platform::WHITENESS, platform::WORD;

inline bool Save(const SymbolList& list, const std::string& path) {
    const QorDrawing drawing = OPENDRAWING(path.c_str(), QOR_OF_CREATE, 0);
    const bool saved = SAVELIST(drawing, &list);
    return CLOSEDRAWING(drawing) == 1 && saved;
}

inline bool Load(SymbolList& list, ListContext context, int count, const std::string& path) {
    const QorDrawing drawing = OPENDRAWING(path.c_str(), QOR_OF_READ, 0);
    const bool loaded = LOADLIST(drawing, context, &list, count);
    return CLOSEDRAWING(drawing) == 1 && loaded;
}

/// Mirrors and turns a symbol about its own middle, and makes it a little smaller.
inline QorBool Tumble(SymbolHandle symbol, intptr_t context) {
    const HDC dc{WORD(context)};
    QorRect bounds;
    GETSYMBOLBOUNDS(symbol, &bounds);
    FLIPSYM(symbol, bounds.left, bounds.right, true);
    SETROTATIONPOINT(dc, (bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2, nullptr);
    SETROTATIONANGLE(dc, 300);
    ROTATESYM(symbol, dc);
    SETROTATIONANGLE(dc, 0);
    GETSYMBOLBOUNDS(symbol, &bounds);
    SHRINKRECT(&bounds, 2);
    return STRETCHSYMBOLTOFIT(dc, symbol, &bounds);
}

inline constexpr SIZE kSheet{kColumns * kCell, 2 * kRows* kCell};

/// Into any context of at least kSheet. The symbols go through the drawing file `drawing` on their way.
inline bool DrawSheet(HDC dc, const std::string& drawing) {
    PATBLT(dc, 0, 0, kSheet.cx, kSheet.cy, WHITENESS);
    SETGRADIENTHOOK(dc, Gradients);

    const ListContext context = CREATELC(VM_MOVEABLE, 0);
    SymbolList made = Maker{dc, context}.Everything(), loaded{};
    const bool drawn = DrawList(made, dc) && Save(made, drawing) && Load(loaded, context, made.count, drawing) &&
                       OFFSETLIST(&loaded, 0, kRows * kCell) && EACHINORDER(Tumble, loaded.first, dc.value) == 0 &&
                       DrawList(loaded, dc);
    FREELIST(context, &made);
    FREELIST(context, &loaded);
    DELETELC(context);
    return drawn;
}

} // namespace gallery
