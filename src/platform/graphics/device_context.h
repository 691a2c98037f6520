// Inside the layer only: what stands behind the handle of a device context.
//
// A drawing call is first handed, in logical coordinates, to the context's recorder, and then, in device pixels, to
// its canvas. A context may have either, both or neither; its driver answers for capabilities and escapes.
#pragma once

#include "platform/graphics/canvas.h"
#include "platform/graphics/dc.h"
#include "platform/graphics/driver.h"
#include "platform/graphics/metafile_recorder.h"

namespace platform {

inline constexpr int kDisplayDpi = 96;
/// Device coordinates are held within this, so that sums and differences of them cannot overflow.
inline constexpr int kDeviceLimit = 1 << 26;

struct Mapping {
    int mode = MM_TEXT;
    POINT windowOrg;
    POINT viewportOrg;
    SIZE windowExt{1, 1};
    SIZE viewportExt{1, 1};

    POINT ToDevice(POINT point) const;
    POINT ToLogical(POINT point) const;
    /// The corners are put in order.
    RECT ToDevice(const RECT& rect) const;
    /// A distance, keeping its sign.
    SIZE ToDevice(SIZE size) const;
    /// Device pixels to the logical unit, without sign.
    double ScaleX() const;
    double ScaleY() const;
};

template <class HandleType> struct Selection {
    HandleType handle;
    SharedData<HandleType> data;
};

template <class HandleType> Selection<HandleType> Selected(HandleType handle) {
    return {handle, FindObject(handle)};
}

/// All that SaveDC saves.
struct DcState {
    Mapping mapping;
    Clip clip;
    Selection<HPEN> pen = Selected(GetStockObject(BLACK_PEN));
    Selection<HBRUSH> brush = Selected(GetStockObject(WHITE_BRUSH));
    Selection<HFONT> font = Selected(GetStockObject(SYSTEM_FONT));
    Selection<HPALETTE> palette = Selected(GetStockObject(DEFAULT_PALETTE));
    Selection<HBITMAP> bitmap; ///< Only a memory context has one.
    COLORREF textColor = kBlack;
    COLORREF bkColor = kWhite;
    int bkMode = OPAQUE;
    int mix = R2_COPYPEN;
    int fillMode = ALTERNATE;
    int stretchMode = BLACKONWHITE;
    int relAbs = ABSOLUTE;
    POINT brushOrg;
    POINT position;
    bool smooth = false;
    UINT textAlign = 0;
    int characterExtra = 0;
    int breakExtra = 0;
    int breakCount = 0;
};

/// The figures collected between the escapes BEGIN_PATH and END_PATH.
struct DevicePath {
    int depth = 0;
    std::vector<std::vector<POINT>> contours;
    std::vector<Clip> savedClips;
};

struct DeviceContext {
    DcState state;
    std::vector<DcState> saved;
    std::shared_ptr<DeviceDriver> driver;
    std::shared_ptr<Canvas> canvas;
    std::unique_ptr<MetafileRecorder> recorder;
    bool monochrome = false;
    bool boundless = false; ///< A plain metafile has no edges.
    std::vector<PALETTEENTRY> systemPalette;
    DevicePath path;

    void DrawOn(std::shared_ptr<BitmapData> bitmap);
    /// Adds a record of 16-bit parameters, given in their stored order, if the context records.
    void Record(WORD function, std::initializer_list<int> parameters) const {
        if (recorder) recorder->Add(function, parameters);
    }
    /// What may be drawn on, the context's own clipping included.
    QRegion Visible() const;

    /// The colour that the device shows.
    QRgb Resolve(COLORREF color) const;
    /// Nothing for a null brush. Unless `opaque` is set, hatches follow the background mode.
    std::optional<Paint> PaintOf(const BrushData& brush, bool opaque = false) const;
    /// The selected pen and brush, and the modes that go with them.
    Ink CurrentInk() const;
    void Draw(Figure figure);
};

DeviceContext* FindDC(HDC dc);
HDC AddDC(std::unique_ptr<DeviceContext> dc);
int CountDCs();

/// What the capabilities of any true-colour raster device are, given its size.
int RasterCapability(int index, SIZE pixels, int dpi);
/// Null when there is no such printer.
std::unique_ptr<DeviceContext> OpenPrinter(std::string_view device, std::string_view port, const DEVMODE* mode,
                                           bool forOutput);

} // namespace platform
