// Bitmaps and pens that the whole program shares. None of them is the caller's to delete.
#pragma once

#include "platform/base/types.h"
#include "platform/system/resources.h"

namespace luma {

using platform::COLORREF, platform::HBITMAP, platform::HPEN, platform::ResourceName, platform::kBlack;

/// A bitmap of the program, loaded on first use; null when there is none. (LoadCursor shares cursors likewise.)
HBITMAP SharedBitmap(const ResourceName& name);

inline constexpr int kFillPatternCount = 32;
/// The picture of a fill pattern, counted from 1.
HBITMAP FillPatternBitmap(int pattern);

/// What follows the system colours.
struct SysColorArtwork {
    HPEN pageBreakPen; ///< Dotted black.
    COLORREF windowTextColor = kBlack;
};
/// Program-wide, because made once for every chart at start, and again when the system colours change.
inline SysColorArtwork gSysColorArtwork;

/// Makes the shared pens, again after the system colours have changed.
void UpdateSysColorPens();
void FreeSharedArtwork();

} // namespace luma
