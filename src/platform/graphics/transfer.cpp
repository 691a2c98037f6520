// Block transfers between contexts, and from bitmaps and DIBs.
#include "platform/graphics/bitmap.h"
#include "platform/graphics/device_context.h"
#include "platform/graphics/dib.h"
#include "platform/graphics/surface.h"

namespace platform {
namespace {

/// A rectangle as transfers give it: its extents may be negative.
struct Extent {
    int x;
    int y;
    int width;
    int height;
};

/// An extent in device pixels, in order, with the ways that it ran backwards.
struct Placed {
    RECT rect;
    bool backwardsX;
    bool backwardsY;
};

// Maps both corners and not the size, so blocks that share an edge in logical units share it in
// pixels too. Where the mapping leaves numbers alone, x 10 with width -4 gives corners 10 and 6:
// the rectangle runs from 6 to 10 and backwardsX is set.
Placed Place(const Mapping& mapping, const Extent& extent) {
    const POINT from = mapping.ToDevice(POINT{extent.x, extent.y});
    // The sums are made in 64 bits and clamped, because a corner near the end of the int range
    // plus its extent would overflow.
    const POINT to = mapping.ToDevice(
        POINT{Clamp32(std::int64_t(extent.x) + extent.width), Clamp32(std::int64_t(extent.y) + extent.height)});
    return {RectBetween(from, to), to.x < from.x, to.y < from.y};
}

Extent ExtentOf(const RECT& rect) {
    return {rect.left, rect.top, rect.Width(), rect.Height()};
}

/// Shrinks a monochrome picture so that no pixel of the colour `survivor` is lost.
void ShrinkKeeping(Picture& picture, SIZE size, QRgb survivor) {
    const QRect area = picture.area;
    // An axis that the target enlarges keeps its size here; the canvas stretches it later.
    const int width = std::min(size.cx, area.width());
    const int height = std::min(size.cy, area.height());
    // Past this test the area lies inside the image, which the direct indexing of rows and columns
    // below relies on.
    if (QSize(width, height) == area.size() || !picture.image.rect().contains(area)) return;
    QImage shrunk = NewImage(width, height);
    // Inverting the colour clears its alpha as well, and the OR makes the pixel opaque again.
    shrunk.fill(~survivor | kOpaqueBlack);
    // The counters have 64 bits because y * height and x * width are multiplied before they are
    // divided.
    for (std::int64_t y = 0; y < area.height(); ++y) {
        const auto from = Row(std::as_const(picture.image), area.y() + int(y)).subspan(area.x());
        // Several source rows or columns fall on one of the result. From 10 columns to 4, columns
        // 0 to 2 go to 0, 3 and 4 to 1, 5 to 7 to 2, and 8 and 9 to 3; one survivor among them is
        // enough to set the pixel.
        const auto to = Row(shrunk, int(y * height / area.height()));
        for (std::int64_t x = 0; x < area.width(); ++x)
            if (from[x] == survivor) to[x * width / area.width()] = survivor;
    }
    picture.image = shrunk;
    picture.area = shrunk.rect();
}

void Transfer(const DeviceContext& dc, const Placed& target, Picture picture, DWORD rop) {
    const RasterOp op = RasterOp::FromCode(rop);
    // The brush is looked up only if the operation needs it. Otherwise an empty Paint stands in,
    // so that a missing paint below means a brush that can't be used.
    const auto paint = op.UsesPattern() ? dc.PaintOf(*dc.state.brush.data, true) : Paint{};
    if (!dc.canvas || !paint || IsRectEmpty(target.rect) || picture.area.isEmpty()) return;
    // Unequal flags mean one mirroring; a source and a target that both run backwards cancel out.
    picture.mirrorX = picture.mirrorX != target.backwardsX;
    picture.mirrorY = picture.mirrorY != target.backwardsY;
    dc.canvas->Transfer(target.rect, picture, *paint, op, dc.state.clip);
}

// The target is recorded as the caller gave it, in logical units and with its signs. The source's
// mirroring has no place in the record, whose source rectangle is the whole picture, so it is
// worked into the pixels. Call it before Transfer adds the target's own mirroring.
void RecordPicture(const DeviceContext& dc, const Extent& target, const Picture& picture, bool monochrome, DWORD rop) {
    if (!dc.recorder) return;
    const QImage pixels = OnWhite(picture.image.mirrored(picture.mirrorX, picture.mirrorY));
    dc.recorder->AddStretchedDib(rop, RectAt({target.x, target.y}, {target.width, target.height}),
                                 FromQRect(pixels.rect()), EncodeDib(pixels, monochrome ? 1 : 24));
}

/// Shows pixels that have colours of their own, whatever the context's are.
void ShowPixels(const DeviceContext& dc, const Placed& target, Picture picture, DWORD rop) {
    if (dc.monochrome) {
        // Flattened first, so that a translucent pixel is judged by the colour it shows on white.
        picture.image = OnWhite(picture.image);
        ConvertPixels(picture.image, BlackOrWhite);
    }
    Transfer(dc, target, std::move(picture), rop);
}

// From monochrome to colour, white becomes the target's background colour and the rest its text
// colour: with red text on yellow, black turns red and white turns yellow. The other way, the
// source's background colour becomes white and everything else black. Contexts of the same kind
// leave the pixels alone.
void ConvertBetween(const DeviceContext& source, const DeviceContext& target, QImage& image) {
    if (source.monochrome && !target.monochrome) {
        const QRgb zeros = target.Resolve(target.state.textColor);
        const QRgb ones = target.Resolve(target.state.bkColor);
        ConvertPixels(image, [=](QRgb pixel) { return pixel == kOpaqueWhite ? ones : zeros; });
    } else if (!source.monochrome && target.monochrome) {
        const QRgb key = source.Resolve(source.state.bkColor);
        ConvertPixels(image, [=](QRgb pixel) { return Flattened(pixel) == key ? kOpaqueWhite : kOpaqueBlack; });
    }
}

bool Blit(HDC targetHandle, const Extent& to, HDC sourceHandle, const Extent& from, DWORD rop, bool stretches) {
    // Without a source in the operation the source handle isn't looked at, so it may be null.
    if (!RasterOp::FromCode(rop).UsesSource()) return PatBlt(targetHandle, to.x, to.y, to.width, to.height, rop);
    const DeviceContext* target = FindDC(targetHandle);
    const DeviceContext* source = FindDC(sourceHandle);
    // The target may lack a canvas, since a recording context still takes the picture; the source
    // must have one to be read.
    if (!target || !source || !source->canvas) return false;

    const Placed placed = Place(target->state.mapping, to);
    Placed origin = Place(source->state.mapping, from);
    // Rounding must not turn a plain copy into a stretch.
    const bool sameSize = std::abs(origin.rect.Width() - placed.rect.Width()) <= 1 &&
                          std::abs(origin.rect.Height() - placed.rect.Height()) <= 1;
    // At 1.5 pixels to the unit, 5 units may cover 7 or 8 pixels, depending on where they begin.
    // The source then takes the target's size.
    if (!stretches && sameSize) origin.rect = RectAt(origin.rect.TopLeft(), placed.rect.Size());
    auto picture = source->canvas->Read(origin.rect);
    // A source rectangle that yields no picture leaves the target as it was and counts as success.
    if (!picture) return true;
    picture->mirrorX = origin.backwardsX;
    picture->mirrorY = origin.backwardsY;

    const int mode = target->state.stretchMode;
    // This has to come before ConvertBetween, since it looks for pure black or white, which the
    // conversion may replace by the target's colours.
    if (source->monochrome && target->canvas && mode != COLORONCOLOR && !IsRectEmpty(placed.rect))
        ShrinkKeeping(*picture, placed.rect.Size(), mode == BLACKONWHITE ? kOpaqueBlack : kOpaqueWhite);
    ConvertBetween(*source, *target, picture->image);
    // With black text on white, the conversion of a monochrome source keeps its two colours, so
    // one bit per pixel can record them. Other colours need 24.
    const bool plainColors = target->state.textColor == kBlack && target->state.bkColor == kWhite;
    RecordPicture(*target, to, *picture, source->monochrome && plainColors, rop);
    Transfer(*target, placed, std::move(*picture), rop);
    return true;
}

/// Faded grey, for disabled controls.
QImage Greyed(const QImage& image) {
    constexpr int kOpacityPercent = 40;
    QImage greyed = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    ConvertPixels(greyed, [](QRgb pixel) {
        // The format is premultiplied, so the colour is scaled by the same share as the alpha.
        // Opaque white becomes grey 102 with alpha 102, from 255 * 40 / 100.
        const int grey = qGray(pixel) * kOpacityPercent / 100;
        return qRgba(grey, grey, grey, qAlpha(pixel) * kOpacityPercent / 100);
    });
    return greyed;
}

/// `from` is measured upwards from the bottom of the DIB.
bool ShowDib(const DeviceContext& dc, const Placed& target, const Extent& from, ByteView dib, DWORD rop) {
    // Without a canvas or a visible target there is nothing to show, and the cost of decoding is
    // saved. The callers have recorded the DIB by then.
    if (!dc.canvas || !dc.Visible().intersects(ToQRect(target.rect))) return true;
    const auto bitmap = DecodeDib(dib);
    if (!bitmap) return false;
    // An empty mapping only puts the corners in order, as the source is already in pixels.
    const Placed source = Place({}, from);
    // Turns the upward measure into rows from the top: in a DIB 100 high, y 10 with height 20 ends
    // at 30, so the area starts at row 70.
    const QRect area(source.rect.left, bitmap->image.height() - source.rect.bottom, source.rect.Width(),
                     source.rect.Height());
    ShowPixels(dc, target, {bitmap->image, area, source.backwardsX, source.backwardsY}, rop);
    return true;
}

} // namespace

bool PatBlt(HDC handle, int x, int y, int width, int height, DWORD rop) {
    const DeviceContext* dc = FindDC(handle);
    const RasterOp op = RasterOp::FromCode(rop);
    if (!dc || op.UsesSource()) return false;
    // The parameters go in last first, as metafile records hold them, and in logical units.
    if (dc->recorder) dc->recorder->AddWithLong(META_PATBLT, rop, {height, width, y, x});
    const auto paint = op.UsesPattern() ? dc->PaintOf(*dc->state.brush.data, true) : Paint{};
    const RECT block = Place(dc->state.mapping, {x, y, width, height}).rect;
    if (dc->canvas && paint) dc->canvas->Fill({&block, 1}, *paint, op, dc->state.clip);
    return true;
}

// The two sizes are equal in logical units only. If the contexts' mappings differ by more than
// rounding, the picture is still stretched.
bool BitBlt(HDC dc, int x, int y, int width, int height, HDC source, int sourceX, int sourceY, DWORD rop) {
    return Blit(dc, {x, y, width, height}, source, {sourceX, sourceY, width, height}, rop, false);
}

bool StretchBlt(HDC dc, int x, int y, int width, int height, HDC source, int sourceX, int sourceY, int sourceWidth,
                int sourceHeight, DWORD rop) {
    return Blit(dc, {x, y, width, height}, source, {sourceX, sourceY, sourceWidth, sourceHeight}, rop, true);
}

bool ScrollDC(HDC handle, int dx, int dy, const RECT* scroll, const RECT* clip, RECT* uncovered) {
    const DeviceContext* dc = FindDC(handle);
    if (!dc || !dc->canvas) return false;
    const Mapping& mapping = dc->state.mapping;
    // Mapped as a size, so that the mapping's origin doesn't enter into the distance.
    const SIZE by = mapping.ToDevice(SIZE{dx, dy});
    QRegion allowed = dc->Visible();
    if (clip) allowed &= ToQRect(mapping.ToDevice(*clip));
    const QRegion source = scroll ? allowed & ToQRect(mapping.ToDevice(*scroll)) : allowed;
    // Only pixels that come from the source and land inside the allowed region are moved. With 100
    // allowed columns and a shift of 10, these are columns 10 to 99, and 0 to 9 are left stale.
    const QRegion target = source.translated(by.cx, by.cy) & allowed;

    const RECT bounds = FromQRect(target.boundingRect());
    // One rectangle is read and written back for the whole region; the region itself, passed as
    // the clip, keeps the pixels between its parts untouched.
    if (const auto picture = dc->canvas->Read(Moved(bounds, {-by.cx, -by.cy})))
        dc->canvas->Transfer(bounds, *picture, {}, RasterOp::FromCode(SRCCOPY), target);

    // Everything the scroll concerns: where the pixels were and where they should arrive. What the
    // copy didn't fill of it must be painted anew.
    const QRegion wanted =
        scroll ? source | (allowed & ToQRect(Moved(mapping.ToDevice(*scroll), {by.cx, by.cy}))) : allowed;
    const QRegion stale = wanted - target;
    if (uncovered) {
        *uncovered = FromQRect(stale.boundingRect());
        DPtoLP(handle, *uncovered);
    }
    return true;
}

bool DrawBitmap(HDC dc, int x, int y, HBITMAP bitmap, BitmapLook look) {
    const SIZE size = GetBitmapSize(bitmap);
    return DrawBitmap(dc, RectAt({x, y}, size), bitmap, RectAt({}, size), look);
}

bool DrawBitmap(HDC handle, const RECT& target, HBITMAP bitmap, const RECT& cell, BitmapLook look) {
    const DeviceContext* dc = FindDC(handle);
    const auto data = FindObject(bitmap);
    if (!dc || !data) return false;
    // A cell that reaches past the bitmap is cut to it, and what is left still fills the whole
    // target.
    const QRect part = ToQRect(IntersectRect(cell, RectAt({}, data->Size())));
    const Placed placed = Place(dc->state.mapping, ExtentOf(target));
    if (part.isEmpty() || IsRectEmpty(placed.rect)) return true;

    // Cells are counted in the bitmap's units, and its image has scale pixels to each: at scale 2,
    // a 16 by 16 cell at (16, 0) is copied as 32 by 32 pixels from (32, 0).
    QImage image = data->image.copy({part.topLeft() * data->scale, part.size() * data->scale});
    if (look == BitmapLook::Greyed) image = Greyed(image);
    // Recorded before the reduction below, so the record keeps the full resolution.
    RecordPicture(*dc, ExtentOf(target), {image, image.rect()}, false, SRCCOPY);
    if (!dc->canvas) return true;
    const QSize pixels = ToQRect(placed.rect).size() * dc->canvas->Scale();
    // Smoothed here only when both sides shrink; in other cases the canvas does the stretching.
    if (pixels.width() < image.width() && pixels.height() < image.height())
        image = image.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    ShowPixels(*dc, placed, {image, image.rect()}, SRCCOPY);
    return true;
}

bool StretchDIBits(HDC handle, int x, int y, int width, int height, int sourceX, int sourceY, int sourceWidth,
                   int sourceHeight, ByteView dib, DWORD rop) {
    const DeviceContext* dc = FindDC(handle);
    // The layout is checked before anything is recorded, so a DIB that can't be read leaves no
    // record behind.
    if (!dc || !ReadDibLayout(dib)) return false;
    if (dc->recorder)
        dc->recorder->AddStretchedDib(rop, RectAt({x, y}, {width, height}),
                                      RectAt({sourceX, sourceY}, {sourceWidth, sourceHeight}), dib);
    return ShowDib(*dc, Place(dc->state.mapping, {x, y, width, height}), {sourceX, sourceY, sourceWidth, sourceHeight},
                   dib, rop);
}

bool SetDIBitsToDevice(HDC handle, int x, int y, int width, int height, int sourceX, int sourceY, ByteView dib) {
    const DeviceContext* dc = FindDC(handle);
    const auto layout = ReadDibLayout(dib);
    if (!dc || !layout) return false;
    if (dc->recorder)
        dc->recorder->Add(META_SETDIBTODEV, {0, layout->height, 0, sourceY, sourceX, height, width, y, x}, dib);
    // Only the corner goes through the mapping. Width and height are device pixels already, hence
    // the empty mapping for the block.
    const POINT at = dc->state.mapping.ToDevice(POINT{x, y});
    return ShowDib(*dc, Place({}, {at.x, at.y, width, height}), {sourceX, sourceY, width, height}, dib, SRCCOPY);
}

} // namespace platform
