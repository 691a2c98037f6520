// Measures what a metafile really draws and fits its frame to that.
#include "render/metafile/metafile_bounds.h"

#include "platform/base/bytes.h"
#include "platform/base/rect.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/printer.h"
#include "render/metafile/metafile_records.h"
#include "render/metafile/shape_metafile.h"
#include "shell/util/settings.h"

#include <algorithm>
#include <cstdlib>

using namespace platform;

namespace luma {
namespace {

// A block that cannot be parsed yields no records, so the questions below answer as for an empty
// drawing. Each record's rdParm points into the block itself, so the records go stale once the
// block is resized.
std::vector<METARECORD> RecordsOf(ByteView metafile) {
    auto parsed = ParseMetaFile(metafile);
    return parsed ? std::move(parsed->records) : std::vector<METARECORD>{};
}

void UnionRectPoints(RECT& bounds, const RECT& corners) {
    UnionRectPoint(bounds, corners.TopLeft());
    UnionRectPoint(bounds, corners.BottomRight());
}

// Works in the metafile's own coordinates. A record too short for its arguments is passed over,
// and kinds without a case, text among them, add nothing because ReadBlitRecord refuses them.
void AddDrawnPoints(RECT& bounds, const METARECORD& record) {
    switch (record.rdFunction) {
    case META_MOVETO:
    case META_LINETO:
        if (HasFixedArguments(record)) UnionRectPoint(bounds, RecordPoint(record, 0));
        break;
    case META_POLYGON:
    case META_POLYLINE:
    case META_POLYPOLYGON:
        if (const auto polygon = ReadPolygonRecord(record))
            for (const POINT point : polygon->points) UnionRectPoint(bounds, point);
        break;
    case META_RECTANGLE:
    case META_ELLIPSE:
    case META_ROUNDRECT:
    case META_ARC:
    case META_PIE:
    case META_CHORD:
        // The box is the last four words: META_ROUNDRECT (0x061C) has 6 argument words, so its box
        // starts at word 2.
        if (HasFixedArguments(record)) UnionRectPoints(bounds, RecordBox(record, HIBYTE(record.rdFunction) - 4));
        break;
    default:
        if (const auto blit = ReadBlitRecord(record)) {
            const RECT& area = blit->target;
            // The target's right and bottom lie one past what is covered: a blit at x 10 with
            // width 5 reaches 14.
            UnionRectPoints(bounds, {area.left, area.top, area.right - 1, area.bottom - 1});
        }
    }
}

// Finds the record's place by the distance of its arguments from the start of the block, so the
// record must come from this very block. Y goes first, as RecordPoint reads it.
void RewritePoint(Bytes& metafile, const METARECORD& record, POINT point) {
    RecordEncoder encoder(
        std::span<BYTE>(metafile).subspan(record.rdParm.data() - metafile.data(), record.rdParm.size()));
    encoder(0, point.y);
    encoder(2, point.x);
}

// Keeps the sign of the extent whatever the sign of oldSize, hence the absolute value: -300 with a
// new size of 50 for an old one of 100 becomes -150.
void RescaleExtent(int* extent, int newSize, int oldSize) {
    if (!extent || *extent == 0 || oldSize == 0) return;
    const int size = std::abs(MulDiv(*extent, newSize, oldSize));
    *extent = *extent < 0 ? -size : size;
}

struct ColorSums {
    int blue = 0, green = 0, red = 0;
};

/// Each colour component added up over all the pixels of the bitmap, which is selected into the context.
ColorSums SumBitmapColors(HDC dc, HBITMAP bitmap) {
    // If the bitmap cannot be described, its size counts as zero and all sums stay 0.
    const BITMAP shape = GetObject(bitmap).value_or(BITMAP{});
    ColorSums sums;
    for (int y = 0; y < shape.bmHeight; ++y) {
        for (int x = 0; x < shape.bmWidth; ++x) {
            const COLORREF pixel = GetPixel(dc, x, y);
            sums.blue += GetBValue(pixel);
            sums.green += GetGValue(pixel);
            sums.red += GetRValue(pixel);
        }
    }
    return sums;
}

} // namespace

// Right and bottom are inclusive here: starting from kNoBounds, the point (5, 7) gives {5, 7, 5,
// 7}.
void UnionRectPoint(RECT& rect, POINT point) {
    rect = {std::min(rect.left, point.x), std::min(rect.top, point.y), std::max(rect.right, point.x),
            std::max(rect.bottom, point.y)};
}

RECT FitMetafileToDrawing(Bytes& metafile, RECT bounds, int* extentX, int* extentY) {
    std::optional<METARECORD> origin, extent;
    for (const METARECORD& record : RecordsOf(metafile)) {
        AddDrawnPoints(bounds, record);
        // The first origin counts but the last extent, and both are rewritten only after the loop,
        // when the bounds are complete.
        if (record.rdFunction == META_SETWINDOWORG && !origin) origin = record;
        if (record.rdFunction == META_SETWINDOWEXT) extent = record;
    }
    // With nothing drawn, the block and both extents stay as they were, and the caller can tell by
    // comparing the result with kNoBounds.
    if (bounds == kNoBounds) return bounds;

    // A flat drawing, such as one horizontal line, still gets an extent of 1, because the player
    // maps nothing while an extent is zero.
    const POINT size{std::max(bounds.Width(), 1), std::max(bounds.Height(), 1)};
    const POINT old = extent ? RecordPoint(*extent, 0) : size;
    // A negative extent mirrors its axis, so the origin moves to the far edge and the sign is
    // kept. With bounds from 10 to 60 and an old extent of -100, the origin becomes 60 and the
    // extent -50.
    const bool mirrorX = old.x < 1, mirrorY = old.y < 1;
    if (origin)
        RewritePoint(metafile, *origin, {mirrorX ? bounds.right : bounds.left, mirrorY ? bounds.bottom : bounds.top});
    if (extent) RewritePoint(metafile, *extent, {mirrorX ? -size.x : size.x, mirrorY ? -size.y : size.y});
    // Without a placeable header, the bytes at this offset belong to the metafile's own header and
    // must not be overwritten.
    if (GetPlaceableBox(metafile)) RecordEncoder{metafile}(kPlaceableBoxOffset, bounds);
    RescaleExtent(extentX, size.x, old.x);
    RescaleExtent(extentY, size.y, old.y);
    return bounds;
}

bool MetafileHasText(ByteView metafile) {
    return std::ranges::any_of(RecordsOf(metafile), [](const METARECORD& record) {
        const WORD function = record.rdFunction;
        return function == META_TEXTOUT || function == META_DRAWTEXT || function == META_EXTTEXTOUT;
    });
}

// A META_PATBLT counts towards hasBitmaps too, as IsBlitRecord accepts it, although it carries no
// bitmap.
MetafileTraits MetafileHasBitmaps(ByteView metafile) {
    return {std::ranges::any_of(RecordsOf(metafile), IsBlitRecord), GetPlaceableBox(metafile).has_value()};
}

POINT GetMetafileBoxSize(ByteView metafile) {
    const RECT box = GetPlaceableBox(metafile).value_or(RECT{});
    return {std::max(std::abs(box.Width()), 1), std::max(std::abs(box.Height()), 1)};
}

void AddPlaceableHeader(Bytes& metafile, POINT size) {
    constexpr int kUnitsPerInch = 1; // never read: a shape takes the size of its bounds
    if (metafile.empty() || GetPlaceableBox(metafile)) return;
    Bytes header;
    // The key takes 4 bytes and the next word 2, which puts the box at kPlaceableBoxOffset.
    ByteWriter(header).U32(kPlaceableKey).U16(0).Rect({0, 0, std::abs(size.x), std::abs(size.y)}).U16(kUnitsPerInch);
    header.resize(kPlaceableHeaderSize);
    metafile.insert(metafile.begin(), header.begin(), header.end());
}

// Plays the silhouette with red for the first fill and green for the second, then compares how
// much of each is left visible. A tie answers false.
std::optional<bool> TestFillOrder(ByteView metafile, FillOrderTest occasion) {
    constexpr int kSize = 16;
    constexpr int kTrueColor = 24;
    constexpr int kUnitsPerInch = 16000;
    if (metafile.empty() || !(ReadIntSetting("CheckFillOrder", 0) & int(occasion))) return {};

    const OwnedBitmap bitmap(CreateBitmap(kSize, kSize, 1, kTrueColor));
    const MemoryDC dc(bitmap);
    SetMapMode(dc, MM_ANISOTROPIC);
    // The fine units keep rounding small: at 96 pixels per inch the 16 pixels span about 2667
    // units, still within the player's 16-bit coordinates.
    SetWindowExt(dc, kUnitsPerInch, kUnitsPerInch);
    SetViewportExt(dc, GetDeviceCaps(dc, LOGPIXELSX), GetDeviceCaps(dc, LOGPIXELSY));
    RECT target{0, 0, kSize, kSize};
    DPtoLP(dc, target);

    const ScopedSelect firstFill(dc, CreateSolidBrush(RGB(255, 0, 0)));
    const OwnedBrush secondFill(CreateSolidBrush(RGB(0, 255, 0)));
    const ShapeAttributeBlock attributes{secondFill};
    DrawShapeMetafile(dc, metafile, kDrawSilhouette, target, {}, &attributes);

    // GetPixel takes logical coordinates, so these must be pixels again before the sums are made.
    SetMapMode(dc, MM_TEXT);
    const ColorSums sums = SumBitmapColors(dc, bitmap);
    return sums.green > sums.red;
}

} // namespace luma
