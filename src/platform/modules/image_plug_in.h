// What the plug-ins that turn an image file into a virtual bitmap have in common.
#pragma once

#include "platform/base/types.h"
#include "platform/graphics/bitmap.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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

/// Whether an image of this size can be held and drawn. Its pixels are decoded to 32 bits, however few the file's are.
constexpr bool IsUsableImageSize(std::int64_t width, std::int64_t height) {
    constexpr int kLongestSide = 0x3FFE;
    return std::min(width, height) > 0 && std::max(width, height) <= kLongestSide &&
           width * height <= kLargestDecodedPixels;
}

using ImageDecoder = std::optional<DecodedImage> (*)(const std::string& path);

/// TIFF files are decoded by a module of their own, loaded when the first one is met, so that a program that meets
/// none loads neither libtiff nor the libraries below it. The module lies in the same folder as this library, and its
/// entry, exported under `kTiffDecoderEntry`, gives the decoder.
inline constexpr char kTiffModule[] = "libqortiff.so";
inline constexpr char kTiffDecoderEntry[] = "QorTiffDecoder";
using TiffDecoderEntry = ImageDecoder (*)();

/// The body of a plug-in's entry. The bitmap is indexed when the file is.
WORD LoadVirtualBitmap(const char* path, ImageDecoder decode) noexcept;
HMODULE RegisterImagePlugIn(const char* name, ImagePlugInEntry entry);

} // namespace platform
