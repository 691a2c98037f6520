/* A list of symbols drawn in plain C, with the library's draw procedures as the list's visitors:  draw_list FILE.bmp
 *
 * The colours of a symbol are set in its slot, which the memory calls of libqorplatform reach. */
#include "vbm_file.h"

#include <qor/qorlib.h>
#include <qor/qorvbm.h>
#include <qor/qorvm.h>

#include <stdio.h>
#include <stdlib.h>

#define REQUIRE(condition) ((condition) ? (void)0 : (fprintf(stderr, "Failed: %s\n", #condition), exit(EXIT_FAILURE)))
#define COLOR(red, green, blue) ((QorColor)((red) | (green) << 8 | (blue) << 16))

enum { WIDTH = 320, HEIGHT = 200, ROWS = 3, COLUMNS = 4, WHITENESS = 0x00FF0062 };
enum { WHITE = COLOR(255, 255, 255), INK = COLOR(38, 54, 74) };

static const QorColor fills[COLUMNS] = {COLOR(200, 80, 50), COLOR(31, 111, 208), COLOR(60, 160, 90),
                                        COLOR(230, 180, 40)};

static SymbolSlot* Slot(SymbolHandle symbol) {
    return (SymbolSlot*)((char*)VmLock((QorMemory){symbol >> 16}) + (symbol & 0xFFFF));
}

static void Unlock(SymbolHandle symbol) {
    VmUnlock((QorMemory){symbol >> 16});
}

/* Boxes and rounds in the first row; the rows below are copies, moved down. */
static void AddShapes(QorDC dc, ListContext context, SymbolList* list) {
    for (int column = 0; column < COLUMNS; ++column) {
        const QorRect box = {(int16_t)(20 + column * 75), 20, (int16_t)(80 + column * 75), 60};
        const SymbolHandle shape = CREATERECTSYM(dc, context, column % 2 ? SYM_ELLIPSE : SYM_RECTANGLE, &box, 0);
        SymbolSlot* slot = Slot(shape);
        slot->penColor = INK;
        SETSYMBOLPEN(dc, slot, 0, 3, 3, 0);
        SETSYMBOLFILL(slot, SYM_FILL_SOLID, fills[column]);
        Unlock(shape);
        REQUIRE(APPENDSYM(list, shape));
    }
}

static SymbolList CopyMoved(ListContext context, const SymbolList* list, int dy) {
    SymbolList copy = {0};
    REQUIRE(COPYLIST(context, &copy, list) && OFFSETLIST(&copy, 0, dy));
    return copy;
}

/* Draws the first row front to back, the second in outline, the third back to front. */
static void DrawRows(QorDC dc, ListContext context) {
    SymbolList shapes = {0};
    AddShapes(dc, context, &shapes);
    SymbolList outlined = CopyMoved(context, &shapes, 60), backwards = CopyMoved(context, &shapes, 120);

    REQUIRE(EACHINORDER(DRAWSYM, shapes.first, dc.value) == 0);
    REQUIRE(EACHINORDER(OUTLINESYM, outlined.first, dc.value) == 0);
    REQUIRE(EACHINREVERSE(DRAWREVERSE, backwards.first, dc.value) == 0);

    FREELIST(context, &shapes);
    FREELIST(context, &outlined);
    FREELIST(context, &backwards);
}

int main(int argc, char** argv) {
    if (argc != 2) return fprintf(stderr, "Usage: %s picture.bmp\n", argv[0]), EXIT_FAILURE;
    REQUIRE(INITLIBRARY(4, 2));
    const HVBM blank = VBMCREATE(WIDTH, HEIGHT, 1, 24, VM_MOVEABLE);
    const QorBitmap bitmap = VBMVBMTOGDI(blank);
    const QorDC dc = CREATECOMPATIBLEDC((QorDC){0});
    SELECTOBJECT(dc, bitmap.value);
    PATBLT(dc, 0, 0, WIDTH, HEIGHT, WHITENESS);

    const ListContext context = CREATELC(VM_MOVEABLE, 0);
    DrawRows(dc, context);
    DELETELC(context);
    DELETEDC(dc);
    VBMDELETE(blank);

    const HVBM picture = VBMGDITOVBM(bitmap, VM_MOVEABLE, NULL);
    REQUIRE(SaveVbmAsBmp(picture, argv[1]));
    for (int column = 0; column < COLUMNS; ++column) {
        const int x = 50 + column * 75;
        REQUIRE(VBMGETPIXEL(picture, x, 40) == fills[column]);
        REQUIRE(VBMGETPIXEL(picture, x, 100) == WHITE);
        REQUIRE(VBMGETPIXEL(picture, x, 160) == fills[column]);
    }
    VBMDELETE(picture);
    EXITLIBRARY(0, 0);
    return EXIT_SUCCESS;
}
