/* The types that the three graphics libraries share. All the headers in this folder serve both C and C++.
 *
 * Unless it says otherwise, a call that fails returns zero and leaves the caller's objects as they were. No exception
 * leaves a call. The libraries are for one thread. */
#ifndef QOR_TYPES_H
#define QOR_TYPES_H

#include <stdint.h>

#ifdef __cplusplus
#define QOR_BEGIN_C extern "C" {
#define QOR_END_C }
#else
#define QOR_BEGIN_C
#define QOR_END_C
#endif

/* Handles. Their value is 0 for "none". Where the platform layer's headers are at hand they are its own types, which
 * have the same layout. */
#if defined(__cplusplus) && __has_include("platform/base/types.h")
#include "platform/base/types.h"
#define QOR_HANDLE(Name, PlatformType) typedef platform::PlatformType Name
#ifdef __clang__
#pragma clang diagnostic ignored "-Wreturn-type-c-linkage"
#endif
#else
#define QOR_HANDLE(Name, PlatformType)                                                                                 \
    typedef struct Name {                                                                                              \
        uint16_t value;                                                                                                \
    } Name
#endif

QOR_HANDLE(QorDC, HDC);
QOR_HANDLE(QorWindow, HWND);
QOR_HANDLE(QorModule, HMODULE);
QOR_HANDLE(QorMemory, HGLOBAL);
QOR_HANDLE(QorBitmap, HBITMAP);
QOR_HANDLE(QorBrush, HBRUSH);
QOR_HANDLE(QorPen, HPEN);
QOR_HANDLE(QorFont, HFONT);
QOR_HANDLE(QorPalette, HPALETTE);
QOR_HANDLE(QorMetafile, HMETAFILE);

typedef int QorBool;

/* Red in the low byte, then green and blue. */
typedef uint32_t QorColor;

typedef struct QorPoint {
    int16_t x, y;
} QorPoint;

typedef struct QorSize {
    int16_t cx, cy;
} QorSize;

typedef struct QorRect {
    int16_t left, top, right, bottom;
} QorRect;

#endif
