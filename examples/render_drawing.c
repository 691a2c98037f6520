/* A client of all three libraries, in plain C: libqorlib writes a drawing, libqorrend renders it, and libqorvbm holds
 * the pixels. It signs on, draws and signs off twice over, and both pictures must be the same. */
#include "vbm_file.h"

#include <qor/qorlib.h>
#include <qor/qorrend.h>
#include <qor/qorvbm.h>
#include <qor/qorvm.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* The condition is evaluated exactly once and in every build, unlike that of assert, so calls with
   effects such as APPENDSYM can stand inside it. */
#define REQUIRE(condition) ((condition) ? (void)0 : (fprintf(stderr, "Failed: %s\n", #condition), exit(EXIT_FAILURE)))
/* Red is the lowest byte: PAPER, from (255, 250, 235), is 0xEBFAFF. */
#define COLOR(red, green, blue) ((QorColor)((red) | (green) << 8 | (blue) << 16))

enum { WIDTH = 720, HEIGHT = 440 };
enum { PAPER = COLOR(255, 250, 235), INK = COLOR(38, 54, 74), BLUE = COLOR(31, 111, 208), BRICK = COLOR(200, 80, 50) };
/* Numbers that tie the records of WriteSettings to the symbols of AddSymbols. Both sides must use
   the same one, or a symbol refers to an entry the drawing doesn't define. */
enum { OWN_PATTERN = 32, OWN_GRADIENT = 4, SERIF_FONT = 0, OWN_FONT = 1, FEET_AND_INCHES = 6 };

static void CheckVersions(void) {
    uint32_t (*const ask[])(char*, int) = {QORVBM_GETVERSIONSTRING, QORLIB_GETVERSIONSTRING, QORREND_GETVERSIONSTRING};
    uint32_t versions[3];
    for (int i = 0; i < 3; ++i) {
        char text[80];
        versions[i] = ask[i](text, sizeof text);
        puts(text);
    }
    /* All three must differ, so two entries of the table that reached the same function would be
       noticed. */
    REQUIRE(versions[0] != versions[1] && versions[1] != versions[2] && versions[2] != versions[0]);
}

static void WriteSettings(QorDrawing drawing) {
    const QorColor paper = PAPER;
    /* The first byte is the pattern's number, which the wall's fill names. */
    const uint8_t bricks[17] = {OWN_PATTERN, 0, 0, 0x7F, 0, 0x7F, 0, 0x7F, 0, 0, 0, 0xF7, 0, 0xF7, 0, 0xF7, 0};
    /* The number again comes first. The record counts the kinds of gradient from one lower than
       the QOR_GRADIENT_ constants. */
    const uint8_t glow[6] = {OWN_GRADIENT, QOR_GRADIENT_RADIAL - 1, 35, 35, 0, 0};
    const QorLogFont missing = {.lfFaceName = "A Face That Nobody Has"};
    /* A number byte and then the raw font structure. That puts the structure at an odd offset, so
       it is copied in with memcpy and not assigned through a pointer. */
    uint8_t font[1 + sizeof missing] = {OWN_FONT};
    memcpy(font + 1, &missing, sizeof missing);

    WRITERECORD(drawing, KVR_RECORD_BACKGROUND, &paper, sizeof paper);
    WRITERECORD(drawing, KVR_RECORD_PATTERN, bricks, sizeof bricks);
    WRITERECORD(drawing, KVR_RECORD_GRADIENT, glow, sizeof glow);
    /* sizeof counts the terminating zero, so the name is stored with it. */
    WRITERECORD(drawing, KVR_RECORD_FACE, "Liberation Serif", sizeof "Liberation Serif");
    WRITERECORD(drawing, KVR_RECORD_FONT, font, sizeof font);
}

/* Appends the symbol and locks it. Slots stay locked here until their list is freed. */
static SymbolSlot* Add(SymbolList* list, SymbolHandle symbol) {
    REQUIRE(APPENDSYM(list, symbol));
    /* The upper 16 bits of a handle name the memory block and the lower 16 the offset in it:
       0x00120040 is offset 0x40 in block 0x12. The block is moveable, so the returned pointer
       holds only while it stays locked. */
    SymbolSlot* slot = (SymbolSlot*)((char*)VmLock((QorMemory){symbol >> 16}) + (symbol & 0xFFFF));
    slot->penColor = INK;
    return slot;
}

static void AddLabel(QorDC dc, ListContext context, SymbolList* list, QorPoint at, const char* text, uint8_t font) {
    Add(list, CREATELABELSYM(dc, context, at.x, at.y, text, strlen(text), font, 200, 0, 0, 0));
}

static void AddParagraph(QorDC dc, ListContext context, SymbolList* list, SlotPoint at, const char* text) {
    const TextBlockStyle style = {.rightEdge = 1300, .font = {.face = OWN_FONT, .style = QOR_ITALIC, .height = 110}};
    const TextEditor editor = TXTBEGINEDIT((QorWindow){0}, dc, dc, 0, 0, (QorMemory){0}, VM_MOVEABLE, 0, 0, &style);
    /* The text goes in through a message, as to an edit control, though the editor was begun
       without a window. */
    TXTEDITMESSAGE(editor, TXM_APPEND, strlen(text), (intptr_t)text);
    /* ALLOCSYM sets up no particular kind of symbol, so type, origin and text are filled in by
       hand below. */
    const SymbolHandle symbol = ALLOCSYM(context);
    SymbolSlot* slot = Add(list, symbol);
    slot->type = SYM_TEXT_BLOCK;
    slot->origin = at;
    /* Ends the editor and hands the finished block to the slot. Nothing else here keeps its
       handle, and `editor` must not be used afterwards. */
    slot->text.block = TXTENDEDIT(editor, 1).value;
    /* Comes last, because the bounds follow from the type, origin and text set above. */
    REQUIRE(SETSYMBOLBOUNDS(symbol, dc));
}

/* Coordinates are units of the drawing, not pixels: the symbols reach to about 3100 across, and
   RenderDrawing fits them into the sheet. The order of adding is the order in the list. */
static void AddSymbols(QorDC dc, ListContext context, SymbolList* list) {
    SymbolSlot* wall = Add(list, CREATERECTSYM(dc, context, SYM_RECTANGLE, &(QorRect){0, 900, 1560, 1800}, 0));
    /* Kind and number share the fill byte, here pattern number 32. The gradient of the ball is
       named in the same way. */
    SETSYMBOLFILL(wall, SYM_FILL_PATTERN | OWN_PATTERN, BRICK);
    SETSYMBOLBACKGROUND(wall, 1, COLOR(255, 230, 168));

    /* The lower corners are the upper corners of the wall, so the two must be changed together. */
    const QorPoint gable[] = {{0, 900}, {780, 400}, {1560, 900}};
    SymbolSlot* roof = Add(list, CREATEPOLYGONSYM(dc, context, SYM_POLYGON, gable, 3));
    SETSYMBOLFILL(roof, SYM_FILL_SOLID, BRICK);
    SETSYMBOLPEN(dc, roof, 0, 24, 24, 0);

    SymbolSlot* ball = Add(list, CREATERECTSYM(dc, context, SYM_ELLIPSE, &(QorRect){2100, 500, 3100, 1500}, 0));
    SETSYMBOLFILL(ball, SYM_FILL_SOLID | OWN_GRADIENT, BLUE);
    SETSYMBOLBACKGROUND(ball, 1, COLOR(255, 255, 255));

    SymbolSlot* measure = Add(list, CREATELINESYM(dc, context, 0, 2000, 1560, 2000));
    /* Both end styles in one byte, one in the upper four bits and one in the lower. The line is
       1560 long, as wide as the wall. */
    SETSYMBOLENDSTYLES(dc, measure, QOR_END_SOLID_ARROW * 16 + QOR_END_SOLID_ARROW, 60);
    SETSYMBOLDIMENSIONS(dc, measure, FEET_AND_INCHES, 1);

    AddLabel(dc, context, list, (QorPoint){0, 0}, "A house and a ball", SERIF_FONT);
    AddParagraph(dc, context, list, (SlotPoint){2000, 1620},
                 "This paragraph wraps by itself, in a font that is missing.");
}

static void WriteDrawing(const char* path) {
    /* An information context is enough here: it serves to measure pens and text, and nothing is
       drawn on it. */
    const QorDC dc = CREATEIC("Display", NULL, NULL, NULL);
    const ListContext context = CREATELC(VM_MOVEABLE, 0);
    SymbolList list = {0};
    AddSymbols(dc, context, &list);

    const QorDrawing drawing = OPENDRAWING(path, QOR_OF_WRITE, 0);
    WriteSettings(drawing);
    /* Closing must report exactly 1. If saving fails, the process ends before the drawing is
       closed. */
    REQUIRE(SAVELIST(drawing, &list) && CLOSEDRAWING(drawing) == 1);
    /* The list goes before the context that its symbols were allocated from. */
    FREELIST(context, &list);
    DELETELC(context);
    DELETEDC(dc);
}

static void RenderDrawing(const char* path, QorDC dc) {
    QorImage image = LOADIMAGE(path, KVR_LINEWORK);
    QorRenderInfo info = INITRENDERINFO("Display", "Display", NULL, 0, KVR_LINEWORK);
    REQUIRE(image && info);
    /* The drawing is mapped into 660 by 380 pixels, with a margin of 30 on each side that stays
       paper. The mapping must be complete before RENDERIMAGE; the next call adds the alignment. */
    SETRENDERMAPPING(info, image, &(QorRect){30, 30, WIDTH - 30, HEIGHT - 30}, dc, KVR_MAP_WHOLE, 0, 0, KVR_LINEWORK);
    MODIFYRENDERMAPPING(info, KVR_ALIGN, KVR_CENTRE | KVR_MIDDLE, KVR_LINEWORK);
    RENDERIMAGE(image, info, 0, dc, &(QorRect){0, 0, WIDTH, HEIGHT}, KVR_LINEWORK);
    FREERENDERINFO(&info, KVR_LINEWORK);
    FREEIMAGE(&image, KVR_LINEWORK);
}

/* One whole visit to the libraries. Virtual bitmaps outlive it. */
static HVBM MakePicture(const char* drawingPath) {
    REQUIRE(INITRENDERINGLIB(1, 0));
    const HVBM blank = VBMCREATE(WIDTH, HEIGHT, 1, 24, VM_MOVEABLE);
    const QorBitmap sheet = VBMVBMTOGDI(blank);
    const QorDC dc = CREATECOMPATIBLEDC((QorDC){0});
    SELECTOBJECT(dc, sheet.value);
    WriteDrawing(drawingPath);
    RenderDrawing(drawingPath, dc);
    /* The bitmap must be out of the context before its pixels are read below. */
    DELETEDC(dc);
    VBMDELETE(blank);
    /* Has to happen while the libraries are still signed on, since it reads their bitmap. */
    const HVBM picture = VBMGDITOVBM(sheet, VM_MOVEABLE, NULL);
    FREERENDERINGLIB();
    return picture;
}

int main(int argc, char** argv) {
    if (argc != 2) return fprintf(stderr, "Usage: %s picture.bmp\n", argv[0]), EXIT_FAILURE;
    char drawingPath[FILENAME_MAX];
    snprintf(drawingPath, sizeof drawingPath, "%s.drw", argv[1]);

    CheckVersions();
    /* The first visit has signed off completely before the second begins. Anything left over from
       it would show as a difference between the pictures. */
    const HVBM first = MakePicture(drawingPath), second = MakePicture(drawingPath);
    /* Saved before the comparison, so the picture is there to look at even if a check below fails. */
    REQUIRE(SaveVbmAsBmp(second, argv[1]));
    int inked = 0;
    for (int y = 0; y < HEIGHT; ++y) {
        for (int x = 0; x < WIDTH; ++x) {
            REQUIRE(VBMGETPIXEL(first, x, y) == VBMGETPIXEL(second, x, y));
            inked += VBMGETPIXEL(second, x, y) != PAPER;
        }
    }
    /* The corner lies in the margin and must be paper. More than 31680 of the 316800 pixels must
       differ from it, or two equally blank pictures would pass. */
    REQUIRE(VBMGETPIXEL(second, 0, 0) == PAPER && inked > WIDTH * HEIGHT / 10);
    VBMDELETE(first);
    VBMDELETE(second);
    return EXIT_SUCCESS;
}
