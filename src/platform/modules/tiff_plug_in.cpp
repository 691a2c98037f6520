// The TIFF plug-in, whose decoder is a module of its own.
#include "platform/modules/image_plug_in.h"

#include "platform/system/files.h"

#include <dlfcn.h>

namespace platform {
namespace {

/// Null when the module cannot be loaded, which leaves every TIFF file unreadable.
ImageDecoder TiffDecoder() {
    static const ImageDecoder decoder = []() -> ImageDecoder {
        const std::string folder = LibraryFolder();
        if (!folder.starts_with('/')) return nullptr;
        void* module = dlopen((folder + "/" + kTiffModule).c_str(), RTLD_NOW | RTLD_LOCAL);
        const auto entry = module ? reinterpret_cast<TiffDecoderEntry>(dlsym(module, kTiffDecoderEntry)) : nullptr;
        return entry ? entry() : nullptr;
    }();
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
