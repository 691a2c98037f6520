// Making bitmaps, loading artwork, and reaching a bitmap's bits.
#include "platform/graphics/bitmap.h"

#include "platform/graphics/device_context.h"
#include "platform/graphics/guards.h"
#include "platform/graphics/surface.h"
#include "platform/system/files.h"

#include <QPainter>
#include <QSvgRenderer>
#include <map>

namespace platform {
namespace {

// Rounds the row up to whole 16-bit words: 17 pixels at 1 bit give (17 + 15) / 16 * 2 = 4 bytes,
// and 3 pixels at 24 bits give 10.
int RowBytes(int width, int bitsPerPixel) {
    return (width * bitsPerPixel + 15) / 16 * 2;
}

/// Returns the number of bytes used.
int StoreBits(BitmapData& bitmap, int bitsPerPixel, ByteView bits) {
    // The loops run over stored pixels while `bits` holds logical ones, so dividing by the scale
    // repeats each source pixel over a square block. At scale 2, columns 6 and 7 both read source
    // pixel 3.
    const SIZE size = bitmap.Size();
    const std::size_t rowBytes = RowBytes(size.cx, bitsPerPixel);
    for (int row = 0; row < bitmap.image.height(); ++row) {
        const auto pixels = Row(bitmap.image, row);
        for (int column = 0; column < bitmap.image.width(); ++column) {
            const int bit = column / bitmap.scale * bitsPerPixel;
            const std::size_t at = row / bitmap.scale * rowBytes + bit / 8;
            // When `bits` runs short, the pixels it does not reach keep what they held before.
            if (at + (bitsPerPixel + 7) / 8 > bits.size()) break;
            // The shift binds tighter than `&`: column 10 at scale 1 tests mask 0x20 of the row's
            // second byte.
            if (bitsPerPixel == 1)
                pixels[column] = bits[at] & 0x80 >> bit % 8 ? kOpaqueWhite : kOpaqueBlack;
            else
                pixels[column] = qRgb(bits[at + 2], bits[at + 1], bits[at]);
        }
    }
    return int(std::min(bits.size(), rowBytes * size.cy));
}

HBITMAP NewBitmap(int width, int height, bool monochrome, int scale) {
    // An empty bitmap is one pixel, so that code which measures first need not treat nothing specially.
    if (width == 0 || height == 0) width = height = 1;
    // Widened before multiplying, so that NewImage judges the true product and not one that
    // overflowed an int.
    BitmapData bitmap{NewImage(std::int64_t(width) * scale, std::int64_t(height) * scale), scale, monochrome};
    return bitmap.image.isNull() ? HBITMAP{} : AddObject<HBITMAP>(std::move(bitmap));
}

BitmapData BitmapOf(const QImage& image) {
    // Opaque images must end up without an alpha channel, because LogicalPixels takes its short
    // way by that test.
    const auto format = image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    BitmapData bitmap{image.convertToFormat(format), std::max(1, qRound(image.devicePixelRatio()))};
    // The ratio now lives in `scale`; left on the image as well, it would make a QPainter scale
    // its coordinates a second time.
    bitmap.image.setDevicePixelRatio(1);
    return bitmap;
}

/// Artwork is decoded once; the bitmaps made from it share its pixels until they are drawn on. A large picture that no
/// bitmap shows any longer, such as the splash, is let go.
const BitmapData& Artwork(const std::string& path) {
    constexpr qsizetype kLargestKept = qsizetype(256) * 1024;
    // Held by a reference to a heap object, so that no destructor empties the map while the
    // process ends.
    static auto& loaded = *new std::map<std::string, BitmapData>;
    // A detached image is one whose pixels nothing else shares. This sweep may erase entries
    // returned by earlier calls, so a caller must not keep the reference across another call. A
    // 256 by 256 picture takes exactly 262144 bytes and is still kept.
    std::erase_if(loaded, [&](const auto& entry) {
        const QImage& image = entry.second.image;
        return entry.first != path && image.sizeInBytes() > kLargestKept && image.isDetached();
    });
    // The entry is made before the file is read, so artwork that is missing or cannot be decoded
    // stays as a null image and is not tried again.
    const auto [entry, isNew] = loaded.try_emplace(path);
    if (isNew) {
        const Bytes drawing = ReadFileContents(path).value_or(Bytes{});
        QImage image = ArtworkDrawnAhead(path, drawing, DisplayScale());
        if (image.isNull()) image = DecodeArtwork(drawing, DisplayScale());
        entry->second = BitmapOf(image);
        entry->second.monochrome = path.ends_with(".pbm");
    }
    return entry->second;
}

} // namespace

QImage NewImage(std::int64_t width, std::int64_t height) {
    constexpr std::int64_t kMaxPixels = std::int64_t(1) << 27;
    // The sides are checked before their product, which therefore fits 64 bits easily. The pixel
    // limit amounts to 512 MB at four bytes each.
    if (width <= 0 || height <= 0 || width > UINT16_MAX || height > UINT16_MAX || width * height > kMaxPixels)
        return {};
    QImage image(int(width), int(height), QImage::Format_RGB32);
    // A new QImage has uninitialised pixels. If its allocation failed it is null, which callers
    // test for.
    image.fill(kOpaqueBlack);
    return image;
}

QImage LogicalPixels(const BitmapData& bitmap) {
    if (bitmap.scale == 1 && !bitmap.image.hasAlphaChannel()) return bitmap.image;
    const SIZE size = bitmap.Size();
    // Samples the middle of each block: at scale 3, logical pixel 2 reads stored pixel 2 * 3 + 1 =
    // 7.
    const int middle = bitmap.scale / 2;
    QImage pixels = NewImage(size.cx, size.cy);
    for (int y = 0; y < pixels.height(); ++y) {
        const auto from = Row(bitmap.image, y * bitmap.scale + middle);
        const auto to = Row(pixels, y);
        for (int x = 0; x < size.cx; ++x) to[x] = Flattened(from[x * bitmap.scale + middle]);
    }
    return pixels;
}

QImage DecodeArtwork(ByteView bytes, int scale) {
    EnsureApplication();
    const QByteArray data(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    // Anything that does not begin like XML is left to Qt to recognise. Such a picture ignores
    // `scale` and keeps its own pixels.
    if (!data.trimmed().startsWith('<')) return QImage::fromData(data);
    QSvgRenderer drawing(data);
    if (!drawing.isValid()) return {};
    QImage image(drawing.defaultSize() * scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    drawing.render(&painter);
    painter.end();
    // BitmapOf turns this ratio into the bitmap's scale: a 32 by 32 drawing at scale 2 has 64 by
    // 64 pixels but still measures 32 by 32.
    image.setDevicePixelRatio(scale);
    return image;
}

HBITMAP CreateBitmap(int width, int height, int planes, int bitsPerPixel, ByteView bits) {
    // StoreBits relies on this check: at any depth but 1 it reads three colour bytes for each
    // pixel.
    if (planes != 1 || (bitsPerPixel != 1 && bitsPerPixel != 24 && bitsPerPixel != 32)) return {};
    const HBITMAP bitmap = NewBitmap(width, height, bitsPerPixel == 1, 1);
    if (bitmap && !bits.empty()) StoreBits(*FindObject(bitmap), bitsPerPixel, bits);
    return bitmap;
}

HBITMAP CreateBitmapIndirect(const BITMAP& shape, ByteView bits) {
    return CreateBitmap(shape.bmWidth, shape.bmHeight, shape.bmPlanes, shape.bmBitsPixel, bits);
}

HBITMAP CreateCompatibleBitmap(HDC handle, int width, int height) {
    const DeviceContext* dc = FindDC(handle);
    if (!dc) return {};
    const bool display = GetDeviceCaps(handle, TECHNOLOGY) == DT_RASDISPLAY;
    // A context with a canvas passes on that canvas's scale; without one, a display gives its own
    // scale and any other device 1.
    return NewBitmap(width, height, dc->monochrome, dc->canvas ? dc->canvas->Scale() : display ? DisplayScale() : 1);
}

HBITMAP CopyBitmap(HBITMAP bitmap) {
    const auto data = FindObject(bitmap);
    // QImage shares pixels until one side writes, so the copy is cheap and later drawing on either
    // leaves the other alone.
    return data ? AddObject<HBITMAP>({data->image, data->scale, data->monochrome, data->dimension}) : HBITMAP{};
}

HBITMAP MakeGrayedBitmap(HBITMAP bitmap) {
    const auto data = FindObject(bitmap);
    if (!data) return {};
    BitmapData grayed = *data;
    if (!grayed.monochrome)
        ConvertPixels(grayed.image, [](QRgb pixel) {
            // The thresholds are meant for plain colours, so the alpha is divided out first and
            // multiplied back in at the end.
            const QRgb color = qUnpremultiply(pixel);
            const int red = qRed(color), green = qGreen(color), blue = qBlue(color);
            int level = 0;
            // This test must come first, since a green of 192 would otherwise give 128. Pure red
            // becomes 128, yellow 255, and a red of 128 alone 0.
            if (red == 192 && green == 192 && blue == 192)
                level = 192;
            else if (green > 224 || (red > 224 && blue > 224))
                level = 255;
            else if (green > 56 || red > 224 || blue > 224)
                level = 128;
            return qPremultiply(qRgba(level, level, level, qAlpha(pixel)));
        });
    return AddObject<HBITMAP>(std::move(grayed));
}

HBITMAP LoadBitmap(HMODULE module, const ResourceName& name) {
    const auto path = FindResource(module, ResourceType::Bitmap, name);
    if (!path) return {};
    const BitmapData& artwork = Artwork(*path);
    // The new object shares the cached pixels, which also keeps Artwork from dropping a large
    // picture while the bitmap is in use.
    return artwork.image.isNull() ? HBITMAP{} : AddObject<HBITMAP>(artwork);
}

HBITMAP CreateBitmapFromImage(const QImage& image) {
    BitmapData bitmap = BitmapOf(image);
    return IsRectEmpty(RectAt({}, bitmap.Size())) ? HBITMAP{} : AddObject<HBITMAP>(std::move(bitmap));
}

QImage ToQImage(HBITMAP bitmap) {
    const auto data = FindObject(bitmap);
    if (!data) return {};
    QImage image = data->image;
    image.setDevicePixelRatio(data->scale);
    return image;
}

std::optional<BITMAP> GetObject(HBITMAP bitmap) {
    const auto data = FindObject(bitmap);
    if (!data) return std::nullopt;
    const SIZE size = data->Size();
    // The depth reported here is the one that GetBitmapBits writes and SetBitmapBits reads, so
    // bits can go out and back unchanged in layout.
    const int depth = data->monochrome ? 1 : 32;
    return BITMAP{size.cx, size.cy, RowBytes(size.cx, depth), 1, depth};
}

SIZE GetBitmapSize(HBITMAP bitmap) {
    const auto data = FindObject(bitmap);
    return data ? data->Size() : SIZE{};
}

Bytes GetBitmapBits(HBITMAP bitmap) {
    const auto shape = GetObject(bitmap);
    if (!shape) return {};
    const QImage image = LogicalPixels(*FindObject(bitmap));
    // Starts as zeros, so black monochrome pixels and the padding at the end of a row need no
    // writing.
    Bytes bits(std::size_t(shape->bmWidthBytes) * shape->bmHeight);
    for (int y = 0; y < shape->bmHeight; ++y) {
        BYTE* to = &bits[std::size_t(y) * shape->bmWidthBytes];
        const QRgb* from = Row(image, y).data();
        for (int x = 0; x < shape->bmWidth; ++x) {
            // In colour `to` moves on byte by byte; in monochrome it stays at the row's start and
            // is indexed, so pixel 10 sets 0x20 in byte 1.
            if (shape->bmBitsPixel != 1)
                for (const int channel : {qBlue(from[x]), qGreen(from[x]), qRed(from[x]), 0}) *to++ = BYTE(channel);
            else if (from[x] == kOpaqueWhite)
                to[x / 8] |= 0x80 >> x % 8;
        }
    }
    return bits;
}

int SetBitmapBits(HBITMAP bitmap, ByteView bits) {
    const auto data = FindObject(bitmap);
    // Colour bits are read at four bytes a pixel, even for a bitmap that was created from 24-bit
    // data.
    return data ? StoreBits(*data, data->monochrome ? 1 : 32, bits) : 0;
}

SIZE SetBitmapDimension(HBITMAP bitmap, int width, int height) {
    const auto data = FindObject(bitmap);
    return data ? std::exchange(data->dimension, {width, height}) : SIZE{};
}

SIZE GetBitmapDimension(HBITMAP bitmap) {
    const auto data = FindObject(bitmap);
    return data ? data->dimension : SIZE{};
}

MemoryDC::MemoryDC(HBITMAP bitmap) : m_dc(CreateCompatibleDC()) {
    // The bitmap remains the caller's: `m_bitmap` is not set here.
    SelectObject(m_dc, bitmap);
}

MemoryDC::MemoryDC(HDC like, int width, int height) : m_dc(CreateCompatibleDC(like)) {
    // Made to match `like` and not `m_dc`, because a new memory context is monochrome. Without
    // `like` the bitmap is true colour at the display's scale.
    m_bitmap.Reset(like ? CreateCompatibleBitmap(like, width, height)
                        : NewBitmap(width, height, false, DisplayScale()));
    SelectObject(m_dc, m_bitmap.Get());
}

MemoryDC MemoryDC::Monochrome(int width, int height) {
    OwnedBitmap bitmap(CreateBitmap(width, height, 1, 1));
    MemoryDC memory(bitmap.Get());
    // Moved in after the constructor has selected it; the handle in the context stays the same,
    // and only its owner changes.
    memory.m_bitmap = std::move(bitmap);
    return memory;
}

} // namespace platform
