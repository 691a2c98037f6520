// The module that decodes TIFF files, the first image of each, through libtiff.
#include "platform/modules/image_plug_in.h"

#include <tiffio.h>

#include <memory>

namespace platform {
namespace {

// Decodes a TIFF image into COLORREF pixels on white paper. DecodeTiff opens the file, checks its
// size before it allocates the pixels, and lets libtiff convert them to RGBA. It then blends them
// with white and, where the file stores columns as rows, turns the image.
constexpr double kCentimetresPerInch = 2.54;
constexpr tmsize_t kLargestAllocation = tmsize_t(1) << 29;

using TiffFile = std::unique_ptr<TIFF, decltype(&TIFFClose)>;

/// Keeps libtiff's complaints off the client's error stream.
TiffFile OpenQuietly(const std::string& path) {
    const std::unique_ptr<TIFFOpenOptions, decltype(&TIFFOpenOptionsFree)> options(TIFFOpenOptionsAlloc(),
                                                                                   TIFFOpenOptionsFree);
    // Returning 1 tells libtiff that the message is dealt with, so it does not go on to the global
    // handler.
    const auto ignore = [](TIFF*, void*, const char*, const char*, va_list) { return 1; };
    TIFFOpenOptionsSetErrorHandlerExtR(options.get(), ignore, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options.get(), ignore, nullptr);
    TIFFOpenOptionsSetMaxSingleMemAlloc(options.get(), kLargestAllocation);
    // The "m" turns off memory mapping. When the open fails the pointer is null, and TIFFClose is
    // not called.
    return {TIFFOpenExt(path.c_str(), "rm", options.get()), TIFFClose};
}

template <class Value> Value Field(const TiffFile& file, ttag_t tag) {
    Value value{};
    // libtiff writes through an untyped pointer, so Value must be the tag's own type: WORD, DWORD
    // or float. Zero is left when the tag is absent and has no default.
    TIFFGetFieldDefaulted(file.get(), tag, &value);
    return value;
}

double PixelsPerInch(const TiffFile& file, ttag_t tag) {
    const WORD unit = Field<WORD>(file, TIFFTAG_RESOLUTIONUNIT);
    if (unit == RESUNIT_NONE) return 0;
    // 100 dots per centimetre become 254 per inch.
    return Field<float>(file, tag) * (unit == RESUNIT_CENTIMETER ? kCentimetresPerInch : 1);
}

/// libtiff has multiplied the colour by its opacity already.
COLORREF OnWhite(DWORD pixel) {
    // What the pixel does not cover is filled with white: a channel of 64 at opacity 128 becomes
    // 64 + 127 = 191, and a clear pixel becomes 255.
    const auto channel = [paper = 255 - TIFFGetA(pixel)](DWORD value) { return int(std::min(value + paper, 255U)); };
    return RGB(channel(TIFFGetR(pixel)), channel(TIFFGetG(pixel)), channel(TIFFGetB(pixel)));
}

void Transpose(DecodedImage& image) {
    std::vector<COLORREF> turned(image.pixels.size());
    // In an image 3 wide and 2 high, pixel 4 is at column 1, row 1 and moves to 1 * 2 + 1 = 3. The
    // loop needs the old width and height, so they are swapped after it.
    for (std::size_t i = 0; i < turned.size(); ++i)
        turned[i % image.width * image.height + i / image.width] = image.pixels[i];
    image.pixels = std::move(turned);
    std::swap(image.width, image.height);
    std::swap(image.pixelsPerInchX, image.pixelsPerInchY);
}

/// libtiff only mirrors. For a file whose rows are columns, this is the corner to ask of it before transposing.
int CornerToRead(int orientation) {
    // These two need one mirroring before the transposition. In a RIGHTTOP file the first row is
    // the right edge, so the rows must be reversed; asking for the bottom right corner does that.
    return orientation == ORIENTATION_RIGHTTOP || orientation == ORIENTATION_LEFTBOT ? ORIENTATION_BOTRIGHT
                                                                                     : ORIENTATION_TOPLEFT;
}

std::optional<DecodedImage> DecodeTiff(const std::string& path) {
    const TiffFile file = OpenQuietly(path);
    if (!file) return std::nullopt;
    const DWORD width = Field<DWORD>(file, TIFFTAG_IMAGEWIDTH), height = Field<DWORD>(file, TIFFTAG_IMAGELENGTH);
    if (!IsUsableImageSize(width, height)) return std::nullopt;
    DecodedImage image{
        .width = int(width),
        .height = int(height),
        .pixels = std::vector<COLORREF>(std::size_t(width) * height),
        .bitsPixel =
            Field<WORD>(file, TIFFTAG_BITSPERSAMPLE) * std::min<int>(Field<WORD>(file, TIFFTAG_SAMPLESPERPIXEL), 4),
        .pixelsPerInchX = PixelsPerInch(file, TIFFTAG_XRESOLUTION),
        .pixelsPerInchY = PixelsPerInch(file, TIFFTAG_YRESOLUTION),
    };
    const int orientation = Field<WORD>(file, TIFFTAG_ORIENTATION);
    constexpr int kStopOnError = 1;
    // Stopping at the first error refuses a damaged file instead of giving part of an image.
    if (!TIFFReadRGBAImageOriented(file.get(), width, height, image.pixels.data(), CornerToRead(orientation),
                                   kStopOnError))
        return std::nullopt;
    std::ranges::transform(image.pixels, image.pixels.begin(), OnWhite);
    // From ORIENTATION_LEFTTOP up, the file's rows are the columns of the picture. The size and
    // both resolutions are still the file's until Transpose swaps them.
    if (orientation >= ORIENTATION_LEFTTOP) Transpose(image);
    return image;
}

} // namespace
} // namespace platform

extern "C" __attribute__((visibility("default"))) platform::ImageDecoder QorTiffDecoder() {
    return platform::DecodeTiff;
}
