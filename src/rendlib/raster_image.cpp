// Loads a raster image through its plug-in and stretches it onto a context.
#include "rendlib/raster_image.h"

#include "platform/graphics/bitmap.h"
#include "platform/modules/image_plug_in.h"
#include "platform/system/modules.h"
#include "qor/qorlib/files.h"

using namespace platform;

using namespace qor;

namespace rend {
namespace {

// Loads a TIFF or PCX image through a plug-in into a virtual bitmap and stretches it onto a
// context. LOAD_VBM notes the size in pixels and millimetres, and DRAW_VBM turns the latter into a
// destination when a mapping is set. For the length of the transfer DRAW_VBM keeps the palette in
// gRasterPalette, where the colour and palette hooks find it and add the colours they are handed.
constexpr WORD kPlugInOptions[] = {768, 24, 0};

/// That of the render in progress: the transfer hands its hooks nothing but the context.
PaletteInfo* gRasterPalette = nullptr;

SIZE PhysicalSize(const RasterImage& image, HDC screen) {
    const auto onScreen = [screen](int pixels, int size, int resolution) {
        return pixels * GETDEVICECAPS(screen, size) / std::max(GETDEVICECAPS(screen, resolution), 1);
    };
    // A dimension stored with the bitmap wins, width in the low word and height in the high one.
    // Otherwise the screen decides: 640 pixels on a screen 320 mm and 1280 pixels wide give 160.
    const DWORD given = VBMGETDIMENSION(image.bitmap);
    const int width = given ? LOWORD(given) : onScreen(image.pixels.cx, HORZSIZE, HORZRES);
    const int height = given ? HIWORD(given) : onScreen(image.pixels.cy, VERTSIZE, VERTRES);
    return {std::max(Clamp16(width), 1), std::max(Clamp16(height), 1)};
}

RECT Destination(const RasterImage& image, const VbmDrawInfo& info, HDC dc, const RECT& target) {
    if (!info.HasMapping()) return target;
    RECT destination = RectAt({}, image.millimetres);
    SETMAPPING(dc, &info.mapping);
    LPtoDP(dc, destination);
    // The mapping serves just to convert the rectangle. It has to go again before the transfer,
    // which takes its destination in pixels.
    SETDEVICEMAPPING(dc, nullptr);
    return destination;
}

} // namespace

std::unique_ptr<RasterImage> LOAD_VBM(const char* path, unsigned type) {
    const WaitCursor wait;
    const HMODULE plugIn = LOADUTILITY(LibraryModule(), type == KVR_PCX ? kPcxPlugInName : kTiffPlugInName, nullptr,
                                       "Libraries", 0, false);
    const auto entry = reinterpret_cast<ImagePlugInEntry>(GetProcAddress(plugIn, kImagePlugInOrdinal));
    if (!entry) return nullptr;

    const HDC screen = GETDC({});
    // Releases the screen context on each way out below, the failed one included.
    const ScopeExit release([screen] { RELEASEDC({}, screen); });
    auto image = std::make_unique<RasterImage>();
    image->bitmap = entry(screen, path, kPlugInOptions);
    VbmDefinition definition;
    // Also catches a plug-in that delivered no usable bitmap; the image's destructor then disposes
    // of the handle.
    if (!VBMGETDEFINITION(image->bitmap, &definition)) return nullptr;
    image->pixels = {definition.vbmWidth, definition.vbmHeight};
    // Needs both the bitmap and `pixels`, so it comes after them.
    image->millimetres = PhysicalSize(*image, screen);
    return image;
}

void DRAW_VBM(const RasterImage& image, const VbmDrawInfo& info, PaletteInfo* palette, HDC dc, const RECT& target) {
    const VbmDrawOptions options = info.options;
    // A null palette also keeps both colour hooks out of the transfer below.
    if (!options.usePalette) palette = nullptr;
    const ScopedTarget saved(dc, target);
    const ScopedValue current(gRasterPalette, palette);
    // Selected before the transfer, because the hooks realise whatever palette the context holds.
    if (palette) UsePalette(*palette, dc);
    if (options.yield) SETYIELDMODE(dc, QOR_YIELD_MESSAGES);
    VBMSTRETCHBLT(image.bitmap, 0, {}, dc, Narrow(RectAt({}, image.pixels)),
                  Narrow(Destination(image, info, dc, target)), SRCCOPY, 0, palette ? VBM_COLOR_HOOK : nullptr, nullptr,
                  palette ? VBM_PALETTE_HOOK : nullptr, options.yield ? VBM_ABORT_PROC : nullptr);
    if (options.yield) SETYIELDMODE(dc, QOR_YIELD_NEVER);
}

} // namespace rend

using namespace rend;

QorColor VBM_COLOR_HOOK(QorDC dc, QorColor color) {
    // Without a palette the colour passes through unchanged.
    return Guarded(color, [&] { return gRasterPalette ? AdmitColor(*gRasterPalette, dc, color) : color; });
}

QorBool VBM_PALETTE_HOOK(QorDC dc, int phase, QorColor* colors, int count) {
    if (gRasterPalette && colors && count > 0)
        Guarded([&] { AdmitColors(*gRasterPalette, dc, phase, {colors, std::size_t(count)}); });
    // The result is the same whether or not the colours found room, so a full palette does not
    // show in it.
    return true;
}

QorBool VBM_ABORT_PROC(QorDC dc) {
    return DEFABORTPROC(dc, 0);
}
