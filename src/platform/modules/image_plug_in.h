// What the plug-ins that turn an image file into a virtual bitmap have in common.
#pragma once

#include "platform/base/types.h"

#include <optional>
#include <string>

namespace platform {

inline constexpr char kTiffPlugInName[] = "QORTIFF.DLL", kPcxPlugInName[] = "QORPCX.DLL";
inline constexpr int kImagePlugInOrdinal = 105;

/// Returns a new virtual bitmap, whose dimension is its size in millimetres if the file gives one, or 0.
using ImagePlugInEntry = WORD (*)(HDC screen, const char* path, const WORD* options);

struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> pixels{}; ///< In rows from the top.
    int bitsPixel = 0;              ///< In the file.
    double pixelsPerInchX = 0;      ///< 0 when unknown.
    double pixelsPerInchY = 0;
};

/// Whether an image of this size can be held and drawn.
bool IsUsableImageSize(std::int64_t width, std::int64_t height);

using ImageDecoder = std::optional<DecodedImage> (*)(const std::string& path);

/// The body of a plug-in's entry. The bitmap is indexed when the file is.
WORD LoadVirtualBitmap(const char* path, ImageDecoder decode) noexcept;
HMODULE RegisterImagePlugIn(const char* name, ImagePlugInEntry entry);

} // namespace platform
