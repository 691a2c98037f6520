// Draws a symbol of every kind, and below it the same after a drawing file and some transforms:  symbols_sheet FILE.bmp
#include "picture_file.h"
#include "symbol_gallery.h"

#include <string>

using namespace gallery;

namespace {

bool Save(const SymbolList& list, const std::string& path) {
    const QorDrawing drawing = OPENDRAWING(path.c_str(), QOR_OF_CREATE, 0);
    const bool saved = SAVELIST(drawing, &list);
    return CLOSEDRAWING(drawing) == 1 && saved;
}

bool Load(SymbolList& list, ListContext context, int count, const std::string& path) {
    const QorDrawing drawing = OPENDRAWING(path.c_str(), QOR_OF_READ, 0);
    const bool loaded = LOADLIST(drawing, context, &list, count);
    return CLOSEDRAWING(drawing) == 1 && loaded;
}

/// Mirrors and turns a symbol about its own middle, and makes it a little smaller.
QorBool Tumble(SymbolHandle symbol, intptr_t context) {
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

bool DrawSheet(const std::string& path) {
    const OwnedBitmap bitmap(CreateBitmap(kColumns * kCell, 2 * kRows * kCell, 1, 32));
    const HDC dc = CREATECOMPATIBLEDC({});
    SelectObject(dc, bitmap);
    PATBLT(dc, 0, 0, kColumns * kCell, 2 * kRows * kCell, WHITENESS);
    SETGRADIENTHOOK(dc, Gradients);

    const ListContext context = CREATELC(VM_MOVEABLE, 0);
    SymbolList made = Maker{dc, context}.Everything(), loaded{};
    const bool drawn = DrawList(made, dc) && Save(made, path + ".drw") &&
                       Load(loaded, context, made.count, path + ".drw") && OFFSETLIST(&loaded, 0, kRows * kCell) &&
                       EACHINORDER(Tumble, loaded.first, dc.value) == 0 && DrawList(loaded, dc);
    FREELIST(context, &made);
    FREELIST(context, &loaded);
    DELETELC(context);
    return DELETEDC(dc) && drawn && SaveAsBmp(bitmap, path.c_str());
}

} // namespace

int main(int argc, char** argv) {
    return DrawSheetMain(argc, argv, DrawSheet);
}
