// Drawing bitmaps, virtual bitmaps and metafiles.
#include "gfxlib/kernel/settings.h"
#include "gfxlib/symbols/draw/attributes.h"
#include "gfxlib/symbols/draw/dib.h"
#include "gfxlib/symbols/draw/draw_context.h"
#include "gfxlib/symbols/draw/figures.h"
#include "gfxlib/symbols/geometry/bounds.h"
#include "gfxlib/symbols/geometry/placement.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/metafile.h"
#include "qor/qorlib/primitives.h"
#include "qor/qorvm.h"

using namespace platform;

using namespace qor;

namespace gfx {
namespace {

// Shows bitmaps, virtual bitmaps and metafiles in the pixels their symbol covers. DrawBitmapSymbol
// tries DrawPixels and falls back to a crossed box when that returns false. Platform bitmaps go
// through STRETCHBITMAP, or through a memory context under a software clip; virtual bitmaps go as
// DIBs where device and settings take them, and otherwise through VBMSTRETCHBLT. The target is
// worked out under the symbol's mapping, so that has to happen before the context is switched to
// pixels. Banded transfers ask the abort procedure between bands.
constexpr int kBitsPerBand = 512;
constexpr int kLinesPerBand = 4;
constexpr int kTrueColorBits = 24;

/// Here rectangles leave their far edges out, as transfers take them.
RECT WithFarEdges(const RECT& box) {
    // Pixels 0 to 9 become 0 to 10, so that the width comes out as 10.
    return {box.left, box.top, box.right + 1, box.bottom + 1};
}

// The inverse of WithFarEdges, for STRETCHBITMAP, which takes rectangles with their far edges and
// widens them again.
QorRect Inclusive(const RECT& box) {
    return Narrow(RECT{box.left, box.top, box.right - 1, box.bottom - 1});
}

/// The pixels that a picture is shown in.
RECT TargetOf(HDC dc, const SymbolSlot& slot) {
    return WithFarEdges(PixelsOf(dc, RectAt(RelativeOffset(dc), NaturalSize(slot))));
}

RECT SourceOf(const SymbolSlot& slot) {
    return WithFarEdges(Widen(slot.bitmap.source));
}

/// The context's mapping is that of pixels.
RECT VisiblePart(const DCRecord& record, const RECT& target) {
    // With CheckDevice the clip box is not asked for and the whole target counts as visible. The
    // result can be empty, which callers have to test before using its size.
    RECT visible =
        record.Has(ImageMode::CheckDevice) ? target : IntersectRect(target, WithFarEdges(GetClipBox(record.dc)));
    if (record.Has(ImageMode::SoftwareClip)) visible = IntersectRect(visible, WithFarEdges(record.clipPathBounds));
    return visible;
}

void DrawPlaceholder(const DCRecord& record, const SymbolSlot& slot) {
    const HDC dc = record.dc;
    const auto [width, height] = NaturalSize(slot);
    const ScopedSelect pen(dc, CreatePen(PS_SOLID, 0, PenColorOf(record, slot)));
    const ScopedUse brush(dc, GetStockObject(NULL_BRUSH));
    RECTANGLE(dc, 0, 0, width, height);
    // A path takes just the rectangle; the diagonals are for display.
    if (record.path) return;
    LINE(dc, 0, 0, width, height);
    LINE(dc, 0, height, width, 0);
}

// ---- Bitmaps of the platform

/// A software clip only copies, so the visible part is stretched beforehand.
void StretchThroughClip(const DCRecord& record, const RECT& target, HDC source, const RECT& from, DWORD rop) {
    const ScopedDeviceMapping pixels(record.dc);
    const RECT visible = VisiblePart(record, target);
    if (IsRectEmpty(visible)) return;
    const MemoryDC stretched(source, visible.Width(), visible.Height());
    // A new memory context starts with the default stretch mode, so the mode of the real one is
    // carried over.
    SetStretchBltMode(stretched, GetStretchBltMode(record.dc));
    // The offset shifts the visible part to the origin: with the target at 10 and the visible part
    // at 30, drawing starts at -20. The stretch is a plain copy, and `rop` is applied once, in the
    // clipped transfer.
    StretchBlt(stretched, target.left - visible.left, target.top - visible.top, target.Width(), target.Height(), source,
               from.left, from.top, from.Width(), from.Height(), SRCCOPY);
    CLIPPED_BITBLT(record.dc, visible.left, visible.top, visible.Width(), visible.Height(), stretched, 0, 0, rop);
}

void DrawPlainBitmap(const DCRecord& record, const SymbolSlot& slot) {
    const HBITMAP bitmap(slot.bitmap.handle);
    const int bits = GetObject(bitmap).value_or(BITMAP()).bmBitsPixel;
    // A coloured bitmap is left out on devices with fewer than 24 bits per pixel, 8 bits in 1
    // plane for example. DrawPixels still reports it as drawn, so no placeholder appears.
    // Monochrome ones go to any depth.
    if (bits != 1 && record.caps.bitsPixel * record.caps.planes < kTrueColorBits) return;
    const MemoryDC source(bitmap);
    // SRCAND lets the background show through wherever the bitmap is white.
    const DWORD rop = slot.flags & SYM_OPAQUE ? SRCCOPY : SRCAND;
    const RECT target = TargetOf(record.dc, slot);
    if (record.Has(ImageMode::SoftwareClip)) return StretchThroughClip(record, target, source, SourceOf(slot), rop);
    const QorRect to = Inclusive(target), from = Inclusive(SourceOf(slot));
    STRETCHBITMAP(record.dc, &to, source, &from, bits, rop);
}

// ---- Virtual bitmaps

bool TakesDibs(const DCRecord& record) {
    const bool allowed = record.Has(ImageMode::CheckDevice)        ? gSettings.dibsToMetafile
                         : record.caps.technology == DT_RASDISPLAY ? gSettings.dibsToDisplay
                                                                   : gSettings.dibsToPrinter;
    // A DIB call writes straight to the device and would pass by the software clip, which works
    // through CLIPPED_BITBLT. Either raster capability is enough here; DrawAsDib picks the one to
    // use.
    return allowed && (record.caps.rasterCaps & (RC_DIBTODEV | RC_STRETCHDIB)) &&
           !record.Has(ImageMode::SoftwareClip) && GetBkMode(record.dc) != TRANSPARENT;
}

BYTE DibDepthFor(HVBM bitmap) {
    const unsigned bits = VBMGETBITMAPCAPS(bitmap, VBM_PLANES) * VBMGETBITMAPCAPS(bitmap, VBM_BITSPIXEL);
    // Planes times bits is rounded up to a depth that DibFromVbm can write: 3 planes of 1 bit
    // become 4, while 2 or 16 bits become 24.
    return bits == 1 || bits == 8 ? BYTE(bits) : bits == 3 || bits == 4 ? 4 : kTrueColorBits;
}

/// A new bitmap of this size, in a format that DIBs have, of a part of another.
HVBM CopyForDib(HVBM bitmap, const RECT& part, SIZE size) {
    OwnedVbm copy(VBMCREATE(size.cx, size.cy, 1, DibDepthFor(bitmap), VM_MOVEABLE));
    const std::vector<COLORREF> colors = ColorTableOf(bitmap);
    VBMSETCOLORTABLE(copy, 0, colors.size(), colors.data());
    // If the stretch fails, the copy is not released and its owner deletes it.
    return StretchVbm(bitmap, part, copy, RectAt({}, size)) ? copy.Release() : 0;
}

bool SendDib(HDC dc, HVBM bitmap, const RECT& part, const RECT& visible, bool deviceStretches) {
    // When the device stretches, the copy keeps the size of the source part; otherwise it is
    // already in the final size. For a part of 100 by 50 shown at 400 by 200, that is 100 by 50
    // against 400 by 200.
    const SIZE size = deviceStretches ? part.Size() : visible.Size();
    const OwnedVbm copy(CopyForDib(bitmap, part, size));
    if (!copy) return false;
    std::vector<COLORREF> colors = ColorTableOf(copy);
    for (COLORREF& color : colors) color = FILTER_COLOR(dc, color);
    if (deviceStretches)
        return StretchDIBits(dc, visible.left, visible.top, visible.Width(), visible.Height(), 0, 0, size.cx, size.cy,
                             DibFromVbm(copy, 0, size.cy, colors));
    // Bands run from the bottom up: 10 lines go as 6 to 9, 2 to 5, then 0 to 1. An abort ends the
    // loop but still returns true, so that no other way of drawing is tried.
    for (int bottom = size.cy; bottom > 0 && CALLABORTPROC(dc); bottom -= kLinesPerBand) {
        const int lines = std::min(bottom, kLinesPerBand), top = bottom - lines;
        if (!SetDIBitsToDevice(dc, visible.left, visible.top + top, size.cx, lines, 0, 0,
                               DibFromVbm(copy, top, lines, colors)))
            return false;
    }
    return true;
}

bool DrawAsDib(const DCRecord& record, const SymbolSlot& slot, const RECT& target, const RECT& visible) {
    const RECT source = SourceOf(slot);
    // Maps a target pixel back to the source: with 200 pixels showing 50 columns, pixel 40 is
    // column 10. The caller has ruled out an empty visible part, so the target's width and height
    // are not 0 as divisors.
    const auto back = [&](POINT point) {
        return source.TopLeft() + POINT{MulDiv(point.x - target.left, source.Width(), target.Width()),
                                        MulDiv(point.y - target.top, source.Height(), target.Height())};
    };
    const RECT part = RectBetween(back(visible.TopLeft()), back(visible.BottomRight()));
    const auto send = [&](int capability) {
        return (record.caps.rasterCaps & capability) &&
               SendDib(record.dc, slot.bitmap.handle, part, visible, capability == RC_STRETCHDIB);
    };
    // Stretching by the device is tried first; if it is not offered or fails, the bitmap is
    // stretched here and sent pixel for pixel.
    return TakesDibs(record) && (send(RC_STRETCHDIB) || send(RC_DIBTODEV));
}

/// False when a placeholder must do.
bool DrawVirtualBitmap(const DCRecord& record, const SymbolSlot& slot) {
    const HDC dc = record.dc;
    const RECT target = TargetOf(dc, slot);
    const ScopedDeviceMapping pixels(dc);
    const RECT visible = VisiblePart(record, target);
    // Nothing visible counts as drawn, since false would bring up the placeholder.
    if (IsRectEmpty(visible) || DrawAsDib(record, slot, target, visible)) return true;
    if (record.Has(ImageMode::CheckDevice)) return false;
    // The hook is only tested for null here. FILTER_COLOR, passed below, calls whichever of the
    // two kinds is set, under its own type.
    const unsigned options = (GETCOLORHOOK(dc) ? VBM_HOOK_COLORS : 0) |
                             (slot.flags & SYM_OPAQUE ? 0 : VBM_TRANSPARENT) |
                             (record.Has(ImageMode::SoftwareClip) ? VBM_BLT_PROC : 0);
    VBMSTRETCHBLT(slot.bitmap.handle, 0, {}, dc, Narrow(SourceOf(slot)), Narrow(target), SRCCOPY, options, FILTER_COLOR,
                  CLIPPED_BITBLT, record.paletteHook, CALLABORTPROC);
    return true;
}

bool DrawPixels(const DCRecord& record, const SymbolSlot& slot) {
    if (!record.Has(ImageMode::Render) || record.path || !slot.bitmap.handle ||
        !(record.caps.rasterCaps & (RC_BITBLT | RC_DIBTODEV | RC_STRETCHDIB)))
        return false;
    // Transfers of monochrome bitmaps take their colour from the text colour, so this shows them
    // in the symbol's pen colour. The old colour returns at the end of the scope.
    const ScopedMode color(record.dc, SETTEXTCOLOR, PenColorOf(record, slot));
    if (slot.type == SYM_VIRTUAL_BITMAP) return DrawVirtualBitmap(record, slot);
    DrawPlainBitmap(record, slot);
    return true;
}

} // namespace

void DrawBitmapSymbol(DCRecord& record, const SymbolSlot& slot) {
    if (!DrawPixels(record, slot)) DrawPlaceholder(record, slot);
}

void DrawMetafileSymbol(DCRecord& record, const SymbolSlot& slot) {
    if (!record.Has(ImageMode::Render) || record.path) return DrawPlaceholder(record, slot);
    const HDC dc = record.dc;
    const RECT frame = Widen(slot.metafile.frame), target = PixelsOf(dc, Moved(frame, RelativeOffset(dc)));
    if (IsRectEmpty(frame) || IsRectEmpty(target)) return;
    // The mapping, the clip region and whatever the metafile's records change are undone together
    // when this goes out of scope.
    const ScopedSaveDC saved(dc);
    SETDEVICEMAPPING(dc, nullptr);
    // The clip is in pixels, so it has to be set after the switch to device mapping and before the
    // metafile's own mapping below.
    IntersectClipRect(dc, VisiblePart(record, WithFarEdges(target)));
    // Window extent is the frame's size and viewport extent the target's, so the picture is scaled
    // to fill the target on each axis separately.
    SetMapping(dc, {MM_ANISOTROPIC, {}, frame.Size(), target.TopLeft(), target.Size()});
    SetRelAbs(dc, ABSOLUTE);
    PlayMetaFile(dc, HMETAFILE(slot.metafile.handle));
}

} // namespace gfx

using namespace gfx;

QorBool STRETCHBITMAP(QorDC dc, const QorRect* target, QorDC sourceDC, const QorRect* source, int bitsPixel,
                      uint32_t rop) {
    if (!target || !source) return false;
    return Guarded([&] {
        const RECT to = WithFarEdges(Widen(*target)), from = WithFarEdges(Widen(*source));
        // The deeper the bitmap, the narrower the band: 512 columns at 1 bit, 21 at 24 bits. A
        // depth of 0 counts as 1, and a band has at least one column.
        const int columns = std::max(kBitsPerBand / std::max(bitsPixel, 1), 1);
        // Columns are computed from the left edge of the whole target, not from the previous band,
        // so rounding does not add up across bands.
        const auto sourceColumn = [&](int x) { return from.left + MulDiv(x - to.left, from.Width(), to.Width()); };
        const ScopedDeviceMapping pixels(dc);
        // An empty or reversed target makes no pass, so the division by its width is not reached.
        for (int left = to.left; left < to.right; left += columns) {
            if (!CALLABORTPROC(dc)) return false;
            // Rounding can land past the last source column. With 2 columns shown on 100 pixels,
            // pixel 84 gives 1.68, rounded to 2, and is held at 1; the width below is then raised
            // to at least 1.
            const int right = std::min(left + columns, to.right), first = std::min(sourceColumn(left), from.right - 1);
            StretchBlt(dc, left, to.top, right - left, to.Height(), sourceDC, first, from.top,
                       std::max(sourceColumn(right) - first, 1), from.Height(), rop);
        }
        return true;
    });
}
