// What start-up finds out, and the objects that it makes for all clients.
#pragma once

#include "gfxlib/kernel/base.h"

namespace gfx {

using platform::Bytes, platform::HFONT, platform::SIZE, platform::UINT;

/// The section [Qorlib] of WIN.INI. Its key Debug is gDebugOutput.
struct LibrarySettings {
    bool allowClipBoxGradients = false;
    bool allowXorGradients = false;
    bool blackHairlines = false;
    int debugFonts = 0;
    bool dibsToDisplay = false;
    bool dibsToMetafile = true;
    bool dibsToPrinter = true;
    bool disablePathing = false;
    bool gdiFill = true;
    bool matchTextHeight = false;
    bool oldEndCaps = false;
    bool outlineOnly = false;
    bool resetFonts = true;
    bool subGdiVectOnly = true;
    bool resetFontWidths = true;
};

inline LibrarySettings gSettings;

/// The built-in fill patterns: monochrome bits as CreateBitmap takes them. Empty while no client is signed on.
struct PatternStrip {
    SIZE size;
    Bytes bits;
};

struct LibraryState {
    int portingLayerVersion = 0; ///< 0 when there is none.
    bool shiftJis = false;
    HFONT rulerFont;
    int systemFontHeight = 0;
    PatternStrip patterns;
};

inline LibraryState gLibrary;

} // namespace gfx
