// What the library keeps for each registered device context, and the registry of those.
#pragma once

#include "gfxlib/kernel/geometry/curves.h"
#include "platform/base/scope_exit.h"
#include "qor/qorlib/contexts.h"

#include <memory>
#include <utility>

namespace gfx {

using platform::BYTE, platform::Bytes, platform::COLORREF, platform::Flags, platform::HDC, platform::HFONT,
    platform::Handle, platform::POINT, platform::RECT, platform::SIZE, platform::WORD;

enum class ImageMode : WORD {
    Render = QOR_IMAGE_RENDER,
    DeviceUnits = QOR_IMAGE_DEVICE_UNITS,
    BorderMapping = QOR_IMAGE_BORDER_MAPPING,
    PolyMode = QOR_IMAGE_POLY_MODE,
    SoftwareClip = QOR_IMAGE_SOFTWARE_CLIP,
    IgnoreAspect = QOR_IMAGE_IGNORE_ASPECT,
    Transform = QOR_IMAGE_TRANSFORM,
    DevicePaths = QOR_IMAGE_DEVICE_PATHS,
    PlainFigures = QOR_IMAGE_PLAIN_FIGURES,
    LineCaps = QOR_IMAGE_LINE_CAPS,
    CheckDevice = QOR_IMAGE_CHECK_DEVICE,
    Banding = QOR_IMAGE_BANDING,
    DeviceClip = QOR_IMAGE_DEVICE_CLIP,
};

/// GetDeviceCaps, asked once.
struct DeviceCaps {
    int technology = 0, horzSize = 0, vertSize = 0, horzRes = 0, vertRes = 0;
    int bitsPixel = 0, planes = 0, numColors = 0;
    int curveCaps = 0, lineCaps = 0, polygonalCaps = 0, textCaps = 0, clipCaps = 0, rasterCaps = 0;
    int aspectX = 0, aspectY = 0, aspectXY = 0, logPixelsX = 0, logPixelsY = 0;
    int sizePalette = 0, numReserved = 0, colorRes = 0;
};

/// QorImageStats, always in pixels.
struct ImageStats {
    RECT bounds;
    POINT start;
    POINT end;
    int startAngle = 0;
    int endAngle = 0;
};

enum class GradientKind : WORD { None, Linear, Radial, Square };

struct GradientState {
    GradientKind kind = GradientKind::None;
    int angle = 0;
    int centreX = 0; ///< Per cent.
    int centreY = 0;
    COLORREF startColor = 0;
    COLORREF endColor = 0;
};

struct Path;
struct SymbolDrawContext;
using HCLIP = Handle<struct ClipInstanceTag>;

/// What SAVEDC saves.
struct DCAttributes {
    Rotation rotation; ///< In logical units, so its aspect stays 1:1.
    Flags<ImageMode> imageMode{ImageMode::Render, ImageMode::PlainFigures};
    int arcIndex = kDefaultArcIndex;
    int curveIndex = kDefaultCurveIndex;
    BYTE fillFlags = 0;

    int wideLineCap = QOR_CAP_ROUND;
    int wideLineJoin = QOR_JOIN_ROUND;
    int wideLineAngle = 0;
    int wideLineHeight = 0;
    int wideMitreLimit = 0;
    BYTE endStyles = 0;
    SIZE endSize;
    SIZE borderWindowExt;
    SIZE borderViewportExt;

    GradientState gradient;
    int gradientStep = 0; ///< 0 stands for the default.
    int colorPrimarySteps = 0;

    BYTE fontMapping = 0;
    int extraLeading = 0;
    SIZE fontSpacing;
    COLORREF textColor = 0;
    POINT brushOrigin;

    ImageStats stats;
    std::shared_ptr<Path> path; ///< Null unless one is open.

    QorAbortProc abortProc = DEFABORTPROC;
    QorFillHook fillHook = nullptr;
    QorPaletteHook paletteHook = nullptr;
};

struct DCRecord : DCAttributes {
    struct Saved {
        int level = 0;
        DCAttributes attributes;
    };

    HDC dc;
    DeviceCaps caps;
    int useCount = 0;
    BYTE yieldMode = 0;
    QorDcHook dcHook = nullptr;
    Bytes clientBlock;
    std::shared_ptr<SymbolDrawContext> symbolContext; ///< Made when symbols first need it.
    HCLIP clipInstance;                               ///< Deleted with the record.
    RECT clipPathBounds;
    HFONT outlineFontSelection; ///< Null unless the rasteriser draws the selected font.
    std::vector<Saved> saveStack;

    bool Has(Flags<ImageMode> modes) const { return imageMode.Has(modes); }
    bool HasGradient() const { return gradient.kind != GradientKind::None; }
    SIZE Aspect() const { return {std::max(caps.aspectX, 1), std::max(caps.aspectY, 1)}; }
};

/// Null when the context is not registered. A record stays where it is until its context leaves the registry.
DCRecord* LookupDCRecord(HDC dc);
/// Finds or adds the record and counts one more user. Null for a stale handle.
DCRecord* RegisterDCRecord(HDC dc, bool useDefaults);
/// Counts one user less, and removes the record with the last. False when there is none.
bool ReleaseDCRecord(HDC dc);
void RemoveDCRecord(HDC dc);

/// Keeps a record's memory, though not its registration, for as long as a caller's procedure may run and delete it.
std::shared_ptr<DCRecord> HoldDCRecord(HDC dc);

/// Tells the context's hook, if it has one. False when that refuses.
bool RaiseDCEvent(const DCRecord& record, QorDcEvent event, int users);

} // namespace gfx
