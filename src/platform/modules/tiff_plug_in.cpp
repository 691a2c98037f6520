// The TIFF plug-in, whose decoder is a module of its own.
#include "platform/modules/image_plug_in.h"

#include "platform/system/modules.h"

namespace platform {
namespace {

/// Null when the module cannot be loaded, which leaves every TIFF file unreadable.
ImageDecoder TiffDecoder() {
    static const ImageDecoder decoder = CallOwnModuleEntry<ImageDecoder>(kTiffModule, kTiffDecoderEntry);
    return decoder;
}

std::optional<DecodedImage> DecodeTiff(const std::string& path) {
    const ImageDecoder decode = TiffDecoder();
    return decode ? decode(path) : std::nullopt;
}

WORD Entry(HDC, const char* path, const WORD*) {
    return LoadVirtualBitmap(path, DecodeTiff);
}

[[maybe_unused]] const HMODULE gModule = RegisterImagePlugIn(kTiffPlugInName, Entry);

} // namespace
} // namespace platform
