// The installed outline fonts, and the rasteriser that draws them.
#pragma once

#include "gfxlib/kernel/dc/dc_record.h"
#include "gfxlib/kernel/fonts/font_records.h"
#include "platform/modules/rasteriser.h"

namespace gfx {

using platform::AnsiView, platform::HDC, platform::LOGFONT, platform::OutlineFaceRecord, platform::OutlineFontInstance,
    platform::RasteriserEntries;

struct OutlineFace : OutlineFaceRecord {
    std::string file;
    int indexInFile = 0;
    std::string module; ///< The name of a module that is known, or the path of a library.
};

void BuildOutlineFaces();
/// Also releases the rasteriser and forgets every font that it has made.
void ReleaseOutlineFaces();
const std::vector<OutlineFace>& OutlineFaces();

/// The face that differs least in name, slant and weight. There must be faces.
const OutlineFace& ClosestFace(AnsiView name, int weight, bool italic);
const OutlineFace& DefaultFace();

/// All null until a face has been loaded.
const RasteriserEntries& Rasteriser();
bool IsFaceLoaded(const OutlineFace& face);
/// Binds the rasteriser if need be, and makes room among the faces that it holds.
std::optional<OutlineFontInstance> LoadFace(HDC dc, const OutlineFace& face, const LOGFONT& request);

/// A font that SELECTFONT has had the rasteriser make.
struct RealisedFont {
    const OutlineFace* face = nullptr;
    OutlineFontInstance instance;
    int useCount = 0;
    bool deleted = false; ///< By its client, while it was in use.
};

/// Null unless the context has an outline font selected.
const RealisedFont* OutlineFontOf(HDC dc);
void ClearFontCache();

} // namespace gfx
