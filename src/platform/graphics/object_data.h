// Inside the layer only: what stands behind the handles of drawing objects.
#pragma once

#include "platform/base/handle_table.h"
#include "platform/graphics/objects.h"

#include <QImage>
#include <QRegion>
#include <variant>

namespace platform {

class Typeface;

inline constexpr QRgb kOpaqueBlack = 0xFF000000;
inline constexpr QRgb kOpaqueWhite = 0xFFFFFFFF;
inline constexpr int kPatternSize = 8;

struct PenData {
    LOGPEN pen;
    bool stock = false;
};

struct BrushData {
    LOGBRUSH brush;
    QImage pattern{}; ///< kPatternSize square, for BS_PATTERN.
    bool monochrome = false;
    bool stock = false;
};

struct FontData {
    LOGFONT font;
    mutable const Typeface* face = nullptr; ///< Found when it is first needed.
    bool stock = false;                     ///< A stock font keeps its size on the device under any mapping.
};

struct PaletteData {
    std::vector<PALETTEENTRY> entries;
    bool stock = false;
};

/// Every bitmap has 32-bit pixels; those of a monochrome one are all black or white.
struct BitmapData {
    QImage image;
    int scale = 1;
    bool monochrome = false;
    SIZE dimension{};
    bool stock = false;

    SIZE Size() const { return {image.width() / scale, image.height() / scale}; }
};

template <class HandleType> struct ObjectTraits;
// clang-format off
template <> struct ObjectTraits<HPEN> { using Data = PenData; };
template <> struct ObjectTraits<HBRUSH> { using Data = BrushData; };
template <> struct ObjectTraits<HFONT> { using Data = FontData; };
template <> struct ObjectTraits<HPALETTE> { using Data = PaletteData; };
template <> struct ObjectTraits<HBITMAP> { using Data = BitmapData; };
// clang-format on
template <class HandleType> using DataOf = typename ObjectTraits<HandleType>::Data;
/// Shared between the table and the contexts that have the object selected.
template <class HandleType> using SharedData = std::shared_ptr<DataOf<HandleType>>;

using HGDIOBJ = Handle<struct ObjectTag>;
using AnyObject =
    std::variant<SharedData<HPEN>, SharedData<HBRUSH>, SharedData<HFONT>, SharedData<HPALETTE>, SharedData<HBITMAP>>;

/// All kinds share one table, so that the value of a handle tells its kind.
inline HandleTable<HGDIOBJ, AnyObject>& ObjectTable() {
    // Never destroyed, so that static owners may delete their objects at exit.
    static auto& table = *new HandleTable<HGDIOBJ, AnyObject>;
    return table;
}

template <class HandleType> HandleType AddObject(DataOf<HandleType> data) {
    auto shared = std::make_shared<DataOf<HandleType>>(std::move(data));
    return HandleType(ObjectTable().Add(std::make_unique<AnyObject>(std::move(shared))).value);
}

template <class HandleType> SharedData<HandleType> FindObject(HandleType handle) {
    const auto* shared = std::get_if<SharedData<HandleType>>(ObjectTable().Find(HGDIOBJ(handle.value)));
    return shared ? *shared : nullptr;
}

/// The 1 x 1 bitmap that a memory context starts with.
HBITMAP StockBitmap();

inline QRect ToQRect(const RECT& rect) {
    return {rect.left, rect.top, rect.Width(), rect.Height()};
}

inline RECT FromQRect(const QRect& rect) {
    return {rect.x(), rect.y(), rect.x() + rect.width(), rect.y() + rect.height()};
}

inline QRgb ToQRgb(COLORREF color) {
    return qRgb(GetRValue(color), GetGValue(color), GetBValue(color));
}

inline COLORREF FromQRgb(QRgb pixel) {
    return RGB(qRed(pixel), qGreen(pixel), qBlue(pixel));
}

inline QRgb BlackOrWhite(QRgb pixel) {
    return qRed(pixel) + qGreen(pixel) + qBlue(pixel) > 3 * 255 / 2 ? kOpaqueWhite : kOpaqueBlack;
}

/// A premultiplied pixel laid over an opaque one.
inline QRgb Over(QRgb top, QRgb bottom) {
    const int rest = 255 - qAlpha(top);
    if (rest == 0) return top;
    return qRgb(qRed(top) + qRed(bottom) * rest / 255, qGreen(top) + qGreen(bottom) * rest / 255,
                qBlue(top) + qBlue(bottom) * rest / 255);
}

/// How a pixel of artwork reads where transparency has no meaning.
inline QRgb Flattened(QRgb pixel) {
    return Over(pixel, qRgb(192, 192, 192));
}

/// The pixels of a row of a 32-bit image.
inline std::span<QRgb> Row(QImage& image, int y) {
    return {reinterpret_cast<QRgb*>(image.scanLine(y)), std::size_t(image.width())};
}

inline std::span<const QRgb> Row(const QImage& image, int y) {
    return {reinterpret_cast<const QRgb*>(image.constScanLine(y)), std::size_t(image.width())};
}

template <class Convert> void ConvertPixels(QImage& image, Convert convert) {
    for (int y = 0; y < image.height(); ++y)
        for (QRgb& pixel : Row(image, y)) pixel = convert(pixel);
}

/// A black image; null when the size is not positive or is absurd.
QImage NewImage(std::int64_t width, std::int64_t height);
/// One opaque pixel for each logical pixel of the bitmap.
QImage LogicalPixels(const BitmapData& bitmap);
int RegionKind(const QRegion& region);
int NearestEntry(std::span<const PALETTEENTRY> entries, COLORREF color);

} // namespace platform
