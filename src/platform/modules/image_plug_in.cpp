// Hands decoded pixels to the virtual bitmap library, which lies above this layer and is reached by its module.
#include "platform/modules/image_plug_in.h"

#include "platform/base/guarded.h"
#include "platform/system/files.h"
#include "platform/system/modules.h"
#include "qor/qorvbm.h"
#include "qor/qorvm.h"

#include <cmath>
#include <unordered_map>

namespace platform {
namespace {

// Turns a decoded image into a virtual bitmap by way of the qorvbm module, whose functions are
// looked up by name while the program runs. LoadVirtualBitmap checks the path and the module, runs
// the decoder and passes the image to MakeVirtualBitmap. That replaces colours by table places if
// the file was indexed, creates the bitmap, and sends the table, the rows and the physical size in
// that order.
constexpr int kDirectBits = 24;
constexpr double kMillimetresPerInch = 25.4;

struct BitmapLibrary {
    template <class Function> Function* Find(const char* name) const {
        return reinterpret_cast<Function*>(GetProcAddress(module, name));
    }

    // Must stay the first member: the initialisers below run in order of declaration and read it.
    HMODULE module = GetModuleHandle("qorvbm");
    decltype(VBMCREATE)* create = Find<decltype(VBMCREATE)>("VBMCREATE");
    decltype(VBMSETBANDBYTES)* setLines = Find<decltype(VBMSETBANDBYTES)>("VBMSETBANDBYTES");
    decltype(VBMSETCOLORTABLE)* setColors = Find<decltype(VBMSETCOLORTABLE)>("VBMSETCOLORTABLE");
    decltype(VBMSETDIMENSION)* setDimension = Find<decltype(VBMSETDIMENSION)>("VBMSETDIMENSION");
};

/// Replaces the pixels of an indexed image by their places in the table that it returns. Empty for direct colour.
std::vector<COLORREF> IndexPixels(DecodedImage& image) {
    if (image.bitsPixel > 8) return {};
    std::vector<COLORREF> table;
    const auto isBlackOrWhite = [](COLORREF color) { return color == kBlack || color == kWhite; };
    if (image.bitsPixel == 1 && std::ranges::all_of(image.pixels, isBlackOrWhite)) {
        // White becomes 1 and black 0, their places in the table returned next.
        for (COLORREF& pixel : image.pixels) pixel = pixel == kWhite;
        return {kBlack, kWhite};
    }
    std::unordered_map<COLORREF, DWORD> places;
    for (COLORREF& pixel : image.pixels) {
        // Places are given in order of first appearance: red, blue, red becomes 0, 1, 0.
        const auto [place, isNew] = places.try_emplace(pixel, table.size());
        if (isNew) table.push_back(pixel);
        pixel = place->second;
    }
    // A bitmap of one bit has no colours of its own.
    image.bitsPixel = image.bitsPixel <= 4 ? 4 : 8;
    // Fills the table up to 16 or 256 entries with zeros, which are black. An image may not have
    // more colours than that, or the resize would cut some off.
    table.resize(std::size_t(1) << image.bitsPixel);
    return table;
}

void PackLine(std::span<const DWORD> values, int bits, Bytes& line) {
    // The line is reused from row to row and small pixels are ORed in, so old bits have to go
    // first.
    std::ranges::fill(line, 0);
    for (std::size_t x = 0; x < values.size(); ++x) {
        const std::size_t firstBit = x * bits;
        // The leftmost pixel takes the highest bits: at 4 bits, pixel 0 is shifted by 4 and pixel
        // 1 by 0.
        if (bits < 8) line[firstBit / 8] |= BYTE(values[x] << (8 - bits - firstBit % 8));
        // Whole bytes go lowest first, which for a COLORREF is red, green, blue.
        for (int byte = 0; byte < bits / 8; ++byte) line[firstBit / 8 + byte] = BYTE(values[x] >> (8 * byte));
    }
}

DWORD PhysicalSize(const DecodedImage& image) {
    // Written as a negation so that a resolution that is not a number counts as unknown too.
    if (!(image.pixelsPerInchX > 0 && image.pixelsPerInchY > 0)) return 0;
    const auto millimetres = [](int pixels, double perInch) {
        // 300 pixels at 150 to the inch are 50.8 mm, rounded to 51. The clamp comes before the
        // rounding, so the result fits a signed 16-bit half of the long.
        return int(std::lround(std::clamp<double>(pixels * kMillimetresPerInch / perInch, 1, INT16_MAX)));
    };
    return MAKELONG(millimetres(image.width, image.pixelsPerInchX), millimetres(image.height, image.pixelsPerInchY));
}

HVBM MakeVirtualBitmap(const BitmapLibrary& library, DecodedImage image) {
    const std::vector<COLORREF> table = IndexPixels(image);
    // Read after IndexPixels, which may raise bitsPixel to 4 or 8.
    const int bits = table.empty() ? kDirectBits : image.bitsPixel;
    // Rows are padded to whole 16-bit words: 5 pixels of 24 bits need 15 bytes and get 16.
    Bytes line((image.width * bits + 15) / 16 * 2);
    const HVBM bitmap = library.create(image.width, image.height, 1, BYTE(bits), VM_MOVEABLE);
    if (!bitmap) return 0;
    if (bits > 1 && !table.empty()) library.setColors(bitmap, 0, table.size(), table.data());
    for (int y = 0; y < image.height; ++y) {
        PackLine(std::span(image.pixels).subspan(std::size_t(y) * image.width, image.width), bits, line);
        library.setLines(bitmap, y, 1, line.data(), line.size());
    }
    library.setDimension(bitmap, PhysicalSize(image));
    return bitmap;
}

} // namespace

WORD LoadVirtualBitmap(const char* path, ImageDecoder decode) noexcept {
    return Guarded([&]() -> WORD {
        const BitmapLibrary library;
        if (!path || !library.module || !FileExists(path)) return 0;
        std::optional<DecodedImage> image = decode(path);
        return image ? MakeVirtualBitmap(library, std::move(*image)) : 0;
    });
}

HMODULE RegisterImagePlugIn(const char* name, ImagePlugInEntry entry) {
    return RegisterModule(name, {{"", kImagePlugInOrdinal, reinterpret_cast<FARPROC>(entry)}});
}

} // namespace platform
