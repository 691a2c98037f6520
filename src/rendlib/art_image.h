// A vector drawing in memory, and loading it.
#pragma once

#include "qor/qorlib/symbols.h"
#include "rendlib/base.h"

#include <array>
#include <memory>

namespace rend {

using platform::BYTE, platform::COLORREF, platform::OwnedBitmap, platform::RECT, platform::SIZE, platform::kBlack;

struct ArtImage {
    static constexpr int kDefaultUnitsPerInch = 480;
    static constexpr std::size_t kFillCount = 64, kFontCount = 256;
    /// The start of a GradientParams.
    using Gradient = std::array<BYTE, 5>;

    ArtImage();
    ArtImage(const ArtImage&) = delete;
    ArtImage& operator=(const ArtImage&) = delete;
    ~ArtImage();

    ListContext context;
    SymbolList symbols{};
    RECT bounds;

    COLORREF background = kBlack;
    int unitsPerInch = kDefaultUnitsPerInch; ///< Always positive. Per centimetre when `metric`.
    bool metric = false;
    SIZE page;
    bool halfArea = false; ///< The pages reach only half as far.

    std::vector<QorLogFont> fontDefinitions; ///< Of the faces that the host lacks, whose indexes follow the host's.
    std::array<OwnedBitmap, kFillCount> patterns;
    /// Number 0 is unused. The first three start as linear, linear turned by 90 degrees, and radial.
    std::array<Gradient, kFillCount> gradients{{{}, {0, 100, 100, 0, 0}, {0, 100, 100, 0x84, 0x03}, {1, 50, 50, 0, 0}}};
};

/// Both are null unless the drawing holds a symbol.
std::unique_ptr<ArtImage> LOAD_KVR_ART(const char* path);
std::unique_ptr<ArtImage> LOAD_KVR_ART_MEMORY(const DrawingIoProcs& procs);

} // namespace rend
