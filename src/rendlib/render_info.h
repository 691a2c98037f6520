// How a picture is to be rendered, and the dialogs in which the user chooses.
#pragma once

#include "qor/qorlib/mapping.h"
#include "qor/qorlib/symbol_drawing.h"
#include "qor/qorlib/symbols.h"
#include "rendlib/base.h"

namespace rend {

using platform::HDC, platform::MM_ANISOTROPIC, platform::MM_TEXT;

struct RenderInfo {
    /// Takes the context over.
    explicit RenderInfo(HDC reference) : referenceDC(reference) {}

    bool HasMapping() const { return mapping.mode >= MM_TEXT && mapping.mode <= MM_ANISOTROPIC; }

    LibraryDC referenceDC; ///< The device that the picture is formatted for.
    QorMapping mapping{};
};

struct DrawOptions {
    /// Visits each symbol with the context's handle.
    SymbolVisitor drawProc = DRAWSYM;
    bool background = true;
    bool usePalette = true;
    bool yield = false;
    bool showText = true;
    unsigned fontMapping = 0;
    int arcIndex = 8;
    int curveIndex = 6;
    int gradientStep = 4;
};

struct DrawInfo : RenderInfo {
    using RenderInfo::RenderInfo;

    DrawOptions options;
    unsigned alignment = KVR_LEFT | KVR_TOP;
    bool reverseOrder = false; ///< Front to back, each symbol hiding those that follow.
};

struct VbmDrawOptions {
    bool usePalette = true;
    bool yield = false;
};

struct VbmDrawInfo : RenderInfo {
    using RenderInfo::RenderInfo;

    VbmDrawOptions options;
};

/// True after Ok, which alone changes the options. While a dialog of the same kind is open they only beep.
bool KVR_DRAW_INFO_DLG(DrawOptions& options);
bool VBM_DRAW_INFO_DLG(VbmDrawOptions& options);

} // namespace rend
