/* One picture, in plain C through libqorvbm: stretched, shrunk, dithered into black and white, drawn transparently over
 * stripes, and back from a device bitmap unchanged:  bitmaps_sheet FILE.bmp */
#include "vbm_file.h"

#include <qor/qorlib.h>
#include <qor/qorvbm.h>
#include <qor/qorvm.h>

#include <stdio.h>
#include <stdlib.h>

/* Builds a small picture, puts it through the library's conversions and draws the results side by
   side on a striped sheet, which it saves as a BMP file. Drawing goes to a device bitmap made from
   the sheet, so the result has to be converted back before it can be checked and saved. REQUIRE
   ends the program at the first condition that fails; it evaluates its condition in every build,
   unlike assert, so calls that do the work may stand inside it. */
#define REQUIRE(condition) ((condition) ? (void)0 : (fprintf(stderr, "Failed: %s\n", #condition), exit(EXIT_FAILURE)))
/* Red is the lowest byte: COLOR(250, 200, 60) is 0x3CC8FA. */
#define COLOR(red, green, blue) ((QorColor)((red) | (green) << 8 | (blue) << 16))

enum { WIDTH = 80, HEIGHT = 60, SHEET_WIDTH = 620, SHEET_HEIGHT = 150, SOURCE_COPY = 0x00CC0020 };
enum { WHITE = COLOR(255, 255, 255), STRIPE = COLOR(250, 200, 60) };

/* A shaded disc on white, which a device takes as its background. */
static HVBM MakePicture(void) {
    const HVBM picture = VBMCREATE(WIDTH, HEIGHT, 1, 24, VM_MOVEABLE);
    for (int y = 0; y < HEIGHT; ++y) {
        for (int x = 0; x < WIDTH; ++x) {
            /* The radius of 28 stays below half the height, so the edges and corners remain white,
               which the transparent drawing needs. Inside the disc the channels stay within a
               byte: at most 3 * 79 = 237 and 4 * 59 = 236. */
            const int dx = x - WIDTH / 2, dy = y - HEIGHT / 2, inside = dx * dx + dy * dy < 28 * 28;
            VBMSETPIXEL(picture, x, y, inside ? COLOR(3 * x, 4 * y, 255 - 3 * x) : WHITE);
        }
    }
    return picture;
}

static void Draw(HVBM picture, QorDC dc, int x, int y, int width, int height, unsigned flags) {
    /* The source's size is read from the bitmap, so the same function draws the 80 by 60 picture
       and the 160 by 120 dithered one whole. */
    const QorRect from = {0, 0, (int16_t)VBMGETBITMAPCAPS(picture, VBM_WIDTH),
                          (int16_t)VBMGETBITMAPCAPS(picture, VBM_HEIGHT)};
    const QorRect to = {x, y, x + width, y + height};
    REQUIRE(VBMSTRETCHBLT(picture, 0, (QorDC){0}, dc, from, to, SOURCE_COPY, flags, NULL, NULL, NULL, NULL));
}

/* Going from 24 bits to 1 at twice the size leaves each pixel of the picture four dots. The caller
   deletes the result. */
static HVBM Dithered(HVBM picture) {
    const HVBM mono = VBMCREATE(2 * WIDTH, 2 * HEIGHT, 1, 1, VM_MOVEABLE);
    REQUIRE(VBMSTRETCHBLT(picture, mono, (QorDC){0}, (QorDC){0}, (QorRect){0, 0, WIDTH, HEIGHT},
                          (QorRect){0, 0, 2 * WIDTH, 2 * HEIGHT}, SOURCE_COPY, 0, NULL, NULL, NULL, NULL));
    return mono;
}

/* The picture, through a device bitmap and back. */
static HVBM RoundTrip(HVBM picture) {
    const QorBitmap bitmap = VBMVBMTOGDI(picture);
    const HVBM back = VBMGDITOVBM(bitmap, VM_MOVEABLE, NULL);
    /* A single differing pixel ends the program, so what is returned equals the picture in every
       pixel. */
    for (int y = 0; y < HEIGHT; ++y)
        for (int x = 0; x < WIDTH; ++x) REQUIRE(VBMGETPIXEL(back, x, y) == VBMGETPIXEL(picture, x, y));
    return back;
}

static HVBM Striped(void) {
    const HVBM sheet = VBMCREATE(SHEET_WIDTH, SHEET_HEIGHT, 1, 24, VM_MOVEABLE);
    /* Stripes begin right of x = 440 and are ten pixels wide: 450 to 459 is coloured, 460 to 469
       white. */
    for (int y = 0; y < SHEET_HEIGHT; ++y)
        for (int x = 0; x < SHEET_WIDTH; ++x) VBMSETPIXEL(sheet, x, y, x >= 440 && x / 10 % 2 ? STRIPE : WHITE);
    return sheet;
}

int main(int argc, char** argv) {
    if (argc != 2) return fprintf(stderr, "Usage: %s picture.bmp\n", argv[0]), EXIT_FAILURE;
    REQUIRE(INITLIBRARY(4, 2));
    const HVBM picture = MakePicture(), mono = Dithered(picture), back = RoundTrip(picture), blank = Striped();
    /* A bitmap of its own: what is drawn on it does not appear in `blank`. */
    const QorBitmap bitmap = VBMVBMTOGDI(blank);
    const QorDC dc = CREATECOMPATIBLEDC((QorDC){0});
    SELECTOBJECT(dc, bitmap.value);
    Draw(picture, dc, 10, 15, 2 * WIDTH, 2 * HEIGHT, 0);
    Draw(picture, dc, 180, 15, WIDTH / 2, HEIGHT / 2, 0);
    Draw(back, dc, 180, 75, WIDTH, HEIGHT, 0);
    /* Already twice the size, so it is drawn without scaling and its dots stay as the dithering
       set them. */
    Draw(mono, dc, 270, 15, 2 * WIDTH, 2 * HEIGHT, 0);
    Draw(picture, dc, 450, 15, 2 * WIDTH, 2 * HEIGHT, VBM_TRANSPARENT);
    DELETEDC(dc);

    const HVBM sheet = VBMGDITOVBM(bitmap, VM_MOVEABLE, NULL);
    /* (450, 15) is the top left corner of the transparent picture, which is white there, and lies
       on a stripe. Finding the stripe's colour shows that the white was left out. */
    REQUIRE(VBMGETPIXEL(sheet, 450, 15) == STRIPE && SaveVbmAsBmp(sheet, argv[1]));
    const HVBM all[] = {picture, mono, back, blank, sheet};
    /* The library's bitmaps are deleted before the library itself is closed. */
    for (int i = 0; i < 5; ++i) VBMDELETE(all[i]);
    EXITLIBRARY(0, 0);
    return EXIT_SUCCESS;
}
