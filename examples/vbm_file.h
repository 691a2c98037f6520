/* Saves a true-colour virtual bitmap as a picture file, for the examples in C. */
#ifndef QOR_EXAMPLES_VBM_FILE_H
#define QOR_EXAMPLES_VBM_FILE_H

#include <qor/qorvbm.h>

#include <stdio.h>

static int SaveVbmAsBmp(HVBM picture, const char* path) {
    enum { HEADERS = 54, ONE_PLANE_32_BITS = 1 | 32 << 16 };
    const int width = (int)VBMGETBITMAPCAPS(picture, VBM_WIDTH), height = (int)VBMGETBITMAPCAPS(picture, VBM_HEIGHT);
    /* With "BM" these 52 bytes make up the 54 of HEADERS. A 2 by 3 picture gives a file size of 54
       + 24 = 78. */
    const uint32_t header[13] = {HEADERS + 4 * width * height, 0, HEADERS, 40, width, height, ONE_PLANE_32_BITS};
    FILE* file = fopen(path, "wb");
    if (!file) return 0;
    int written = fputs("BM", file) >= 0 && fwrite(header, sizeof header, 1, file);
    /* A positive height in the header means that the bottom row comes first. */
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            const QorColor color = VBMGETPIXEL(picture, x, y);
            written = written && fwrite((uint8_t[]){color >> 16, color >> 8, color, 0}, 4, 1, file);
        }
    }
    /* The file is closed even after a failed write, and a failed close counts too. */
    return fclose(file) == 0 && written;
}

#endif
