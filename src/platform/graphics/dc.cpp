// Making and ending device contexts, their capabilities and their modes.
#include "platform/base/ansi.h"
#include "platform/graphics/device_context.h"
#include "platform/graphics/raster_canvas.h"
#include "platform/graphics/text.h"

#include <QGuiApplication>
#include <QScreen>
#include <map>

namespace platform {
namespace {

// The one table that owns every context made in this file; handles resolve to contexts through it.
// It is allocated with new and never deleted, so destructors of other statics can still look up or
// delete contexts while the program exits.
HandleTable<HDC, DeviceContext>& Contexts() {
    static auto& table = *new HandleTable<HDC, DeviceContext>;
    return table;
}

// Keys are lower-cased on registration and again on lookup, so driver names match whatever their
// ASCII case. Kept alive to the end of the process like the table above.
std::map<std::string, DriverFactory>& DriverFactories() {
    static auto& factories = *new std::map<std::string, DriverFactory>;
    return factories;
}

std::unique_ptr<DeviceContext> NewDisplayContext() {
    // All display contexts share this single driver object. CreateCompatibleDC relies on that: it
    // compares driver pointers to tell whether a model context is a plain display one.
    static const auto& display = *new std::shared_ptr(std::make_shared<DeviceDriver>());
    auto dc = std::make_unique<DeviceContext>();
    dc->driver = display;
    return dc;
}

// Takes ownership of the driver. A null driver, as from a factory that declines, gives a null
// context, which AddDC turns into a null handle.
std::unique_ptr<DeviceContext> NewDriverContext(std::unique_ptr<DeviceDriver> driver, bool forOutput) {
    if (!driver) return nullptr;
    auto dc = std::make_unique<DeviceContext>();
    // DrawOn overwrites `monochrome` with the bitmap's own flag, so it has to run before the
    // capability test below, which can only add to that flag.
    if (const auto target = FindObject(driver->Target()); target && forOutput) dc->DrawOn(target);
    if (driver->Records() && forOutput) dc->recorder = std::make_unique<MetafileRecorder>();
    // Only one bit in one plane gives a product of 1; 32 bits in one plane give 32 and leave the
    // flag as it was.
    dc->monochrome = dc->monochrome || driver->Capability(BITSPIXEL) * driver->Capability(PLANES) == 1;
    dc->systemPalette = driver->SystemPalette();
    // Moved last, because the lines above still ask the driver for its target, capabilities and
    // palette.
    dc->driver = std::move(driver);
    return dc;
}

// The order decides who wins: "DISPLAY" is matched first, so a factory registered under that name
// is not reached, then the registered drivers. Any other name is ignored and the device is looked
// for among the printers. `forOutput` makes no difference to a display context.
HDC Open(std::string_view driver, std::string_view device, std::string_view port, const DEVMODE* mode, bool forOutput) {
    if (EqualsIgnoreCase(driver, "DISPLAY")) return AddDC(NewDisplayContext());
    if (const auto found = DriverFactories().find(AsciiLower(driver)); found != DriverFactories().end())
        return AddDC(NewDriverContext(found->second(device, port, mode), forOutput));
    return AddDC(OpenPrinter(device, port, mode, forOutput));
}

/// A mode that metafiles have no record for.
template <class Value> Value Set(HDC handle, Value DcState::*field, Value value) {
    DeviceContext* dc = FindDC(handle);
    return dc ? std::exchange(dc->state.*field, value) : Value{};
}

// The range is checked before recording, so a refused value reaches neither the metafile nor the
// state. Valid modes start at 1, which leaves 0 free to mean failure: a background mode of 3
// exceeds OPAQUE (2) and returns 0.
int SetMode(HDC handle, int DcState::*field, WORD function, int value, int highest) {
    const DeviceContext* dc = FindDC(handle);
    if (!dc || value < 1 || value > highest) return 0;
    dc->Record(function, {value});
    return Set(handle, field, value);
}

// A colour does not fit the 16-bit parameters that Record takes, so it goes to the recorder as a
// long, and the test for a recorder that Record would make is made here.
COLORREF SetColor(HDC handle, COLORREF DcState::*field, WORD function, COLORREF color) {
    if (const DeviceContext* dc = FindDC(handle); dc && dc->recorder) dc->recorder->AddWithLong(function, color, {});
    return Set(handle, field, color);
}

template <class Value> Value Get(HDC handle, Value DcState::*field) {
    const DeviceContext* dc = FindDC(handle);
    return dc ? dc->state.*field : Value{};
}

} // namespace

DeviceContext* FindDC(HDC dc) {
    return Contexts().Find(dc);
}

HDC AddDC(std::unique_ptr<DeviceContext> dc) {
    return dc ? Contexts().Add(std::move(dc)) : HDC{};
}

int CountDCs() {
    return int(Contexts().Count());
}

void DeviceContext::DrawOn(std::shared_ptr<BitmapData> bitmap) {
    // Read before the next line moves the pointer away.
    monochrome = bitmap->monochrome;
    canvas = MakeBitmapCanvas(std::move(bitmap));
}

HDC CreateDC(std::string_view driver, std::string_view device, std::string_view port, const DEVMODE* mode) {
    return Open(driver, device, port, mode, true);
}

// Without output, a registered driver's context gets neither a canvas on the driver's target nor a
// recorder.
HDC CreateIC(std::string_view driver, std::string_view device, std::string_view port, const DEVMODE* mode) {
    return Open(driver, device, port, mode, false);
}

HDC CreateCompatibleDC(HDC like) {
    /// Has another device's capabilities, but none of its escapes.
    class MemoryDriver final : public DeviceDriver {
    public:
        explicit MemoryDriver(std::shared_ptr<DeviceDriver> model) : m_model(std::move(model)) {}
        int Capability(int index) const override { return m_model->Capability(index); }

    private:
        std::shared_ptr<DeviceDriver> m_model;
    };

    const DeviceContext* model = FindDC(like);
    // A null handle asks for the display, but a handle that no longer resolves is an error and
    // yields no context.
    if (like && !model) return {};
    auto dc = NewDisplayContext();
    // A boundless model or one on the shared display driver keeps the display driver. Otherwise
    // the wrapper holds a share of the model's driver, so capabilities still answer after the
    // model is deleted.
    if (model && !model->boundless && model->driver != dc->driver)
        dc->driver = std::make_shared<MemoryDriver>(model->driver);
    // The bitmap goes into the state as well as to the canvas, because RestoreDC compares the
    // state's bitmap to decide whether the canvas must change.
    dc->state.bitmap = Selected(StockBitmap());
    dc->DrawOn(dc->state.bitmap.data);
    return AddDC(std::move(dc));
}

HDC CreateSurfaceDC(std::shared_ptr<Surface> surface) {
    const HDC dc = AddDC(NewDisplayContext());
    SetDCSurface(dc, std::move(surface));
    return dc;
}

void SetDCSurface(HDC handle, std::shared_ptr<Surface> surface) {
    // A null surface detaches the canvas; the context and its state stay valid.
    if (DeviceContext* dc = FindDC(handle)) dc->canvas = surface ? MakeSurfaceCanvas(std::move(surface)) : nullptr;
}

bool DeleteDC(HDC dc) {
    return Contexts().Remove(dc) != nullptr;
}

bool IsValidDC(HDC dc) {
    return FindDC(dc) != nullptr;
}

int SaveDC(HDC handle) {
    DeviceContext* dc = FindDC(handle);
    if (!dc) return 0;
    dc->Record(META_SAVEDC, {});
    // Copies the state only: canvas, recorder and collected path are not saved. The first save
    // returns 1.
    dc->saved.push_back(dc->state);
    return int(dc->saved.size());
}

bool RestoreDC(HDC handle, int level) {
    DeviceContext* dc = FindDC(handle);
    if (!dc) return false;
    const int depth = int(dc->saved.size());
    // With three saves, -1 becomes 3 and -3 becomes 1, while -4 becomes 0 and is refused below, as
    // is a level of 0.
    if (level < 0) level += depth + 1;
    if (level < 1 || level > depth) return false;
    // One level at a time is the form that every reader of metafiles knows.
    for (int i = level; i <= depth; ++i) dc->Record(META_RESTOREDC, {-1});
    DcState& wanted = dc->saved[level - 1];
    // The canvas is not part of the state, so a different bitmap needs a new one.
    if (wanted.bitmap.data != dc->state.bitmap.data) dc->DrawOn(wanted.bitmap.data);
    // `wanted` refers into `saved`, so it must be moved out before the resize destroys it.
    // Restoring level 2 of 3 leaves one save.
    dc->state = std::move(wanted);
    dc->saved.resize(level - 1);
    return true;
}

void RegisterDeviceDriver(std::string_view name, DriverFactory factory) {
    // An empty factory unregisters the name.
    if (factory)
        DriverFactories()[AsciiLower(name)] = std::move(factory);
    else
        DriverFactories().erase(AsciiLower(name));
}

DeviceDriver* GetDeviceDriver(HDC handle) {
    const DeviceContext* dc = FindDC(handle);
    return dc ? dc->driver.get() : nullptr;
}

int RasterCapability(int index, SIZE pixels, int dpi) {
    constexpr int kTenthMillimetresPerInch = 254;
    switch (index) {
    case DRIVERVERSION: return 0x030A;
    case TECHNOLOGY: return DT_RASDISPLAY;
    // Millimetres, through tenths of them: 1920 pixels at 96 dpi give 1920 * 254 / 960 = 508.
    case HORZSIZE: return MulDiv(pixels.cx, kTenthMillimetresPerInch, dpi * 10);
    case VERTSIZE: return MulDiv(pixels.cy, kTenthMillimetresPerInch, dpi * 10);
    case HORZRES: return pixels.cx;
    case VERTRES: return pixels.cy;
    case BITSPIXEL: return 32;
    case PLANES: return 1;
    case COLORRES: return 24;
    case NUMBRUSHES:
    case NUMPENS:
    case NUMCOLORS: return -1;
    case CURVECAPS:
        return CC_CIRCLES | CC_PIE | CC_CHORD | CC_ELLIPSES | CC_WIDE | CC_STYLED | CC_INTERIORS | CC_ROUNDRECT;
    case LINECAPS: return LC_POLYLINE | LC_WIDE | LC_STYLED | LC_INTERIORS;
    case POLYGONALCAPS:
        return PC_POLYGON | PC_RECTANGLE | PC_WINDPOLYGON | PC_SCANLINE | PC_WIDE | PC_STYLED | PC_INTERIORS;
    case TEXTCAPS:
        return TC_OP_CHARACTER | TC_OP_STROKE | TC_CP_STROKE | TC_CR_ANY | TC_SF_X_YINDEP | TC_SA_CONTIN | TC_IA_ABLE |
               TC_UA_ABLE | TC_SO_ABLE | TC_VA_ABLE;
    case CLIPCAPS: return 1;
    case RASTERCAPS:
        return RC_BITBLT | RC_BITMAP64 | RC_DI_BITMAP | RC_DIBTODEV | RC_BIGFONT | RC_STRETCHBLT | RC_FLOODFILL |
               RC_STRETCHDIB;
    case ASPECTX:
    case ASPECTY: return 100;
    // The diagonal of the two aspects above: 100 times the square root of 2, cut to a whole
    // number.
    case ASPECTXY: return 141;
    case LOGPIXELSX:
    case LOGPIXELSY: return dpi;
    default: return 0;
    }
}

int DeviceDriver::Capability(int index) const {
    SIZE pixels;
    // Only the sizes and resolutions, indexes 4 to 10, depend on the screen, so other queries
    // don't need the application started.
    if (index >= HORZSIZE && index <= VERTRES) {
        EnsureApplication();
        if (const QScreen* screen = QGuiApplication::primaryScreen()) pixels = FromQRect(screen->geometry()).Size();
    }
    return RasterCapability(index, pixels, kDisplayDpi);
}

int GetDeviceCaps(HDC handle, int index) {
    const DeviceContext* dc = FindDC(handle);
    if (!dc) return 0;
    // A boundless context differs only in its technology; the rest comes from its driver, which
    // must therefore be set.
    return dc->boundless && index == TECHNOLOGY ? DT_METAFILE : dc->driver->Capability(index);
}

COLORREF SetBkColor(HDC dc, COLORREF color) {
    return SetColor(dc, &DcState::bkColor, META_SETBKCOLOR, color);
}

COLORREF GetBkColor(HDC dc) {
    return Get(dc, &DcState::bkColor);
}

COLORREF SetTextColor(HDC dc, COLORREF color) {
    return SetColor(dc, &DcState::textColor, META_SETTEXTCOLOR, color);
}

COLORREF GetTextColor(HDC dc) {
    return Get(dc, &DcState::textColor);
}

int SetBkMode(HDC dc, int mode) {
    return SetMode(dc, &DcState::bkMode, META_SETBKMODE, mode, OPAQUE);
}

int GetBkMode(HDC dc) {
    return Get(dc, &DcState::bkMode);
}

int SetROP2(HDC dc, int mix) {
    return SetMode(dc, &DcState::mix, META_SETROP2, mix, R2_WHITE);
}

int GetROP2(HDC dc) {
    return Get(dc, &DcState::mix);
}

int SetPolyFillMode(HDC dc, int mode) {
    return SetMode(dc, &DcState::fillMode, META_SETPOLYFILLMODE, mode, WINDING);
}

int GetPolyFillMode(HDC dc) {
    return Get(dc, &DcState::fillMode);
}

int SetStretchBltMode(HDC dc, int mode) {
    return SetMode(dc, &DcState::stretchMode, META_SETSTRETCHBLTMODE, mode, COLORONCOLOR);
}

int GetStretchBltMode(HDC dc) {
    return Get(dc, &DcState::stretchMode);
}

int SetRelAbs(HDC dc, int mode) {
    // Not recorded, and checked here because Set accepts any value.
    return mode == ABSOLUTE || mode == RELATIVE ? Set(dc, &DcState::relAbs, mode) : 0;
}

int GetRelAbs(HDC dc) {
    return Get(dc, &DcState::relAbs);
}

POINT SetBrushOrg(HDC dc, int x, int y) {
    return Set(dc, &DcState::brushOrg, {Clamp16(x), Clamp16(y)});
}

POINT GetBrushOrg(HDC dc) {
    return Get(dc, &DcState::brushOrg);
}

bool SetSmoothing(HDC dc, bool on) {
    return Set(dc, &DcState::smooth, on);
}

UINT SetTextAlign(HDC handle, UINT alignment) {
    if (const DeviceContext* dc = FindDC(handle)) dc->Record(META_SETTEXTALIGN, {int(alignment)});
    return Set(handle, &DcState::textAlign, alignment);
}

UINT GetTextAlign(HDC dc) {
    return Get(dc, &DcState::textAlign);
}

int SetTextCharacterExtra(HDC handle, int extra) {
    // The recorder is given the value as passed, while the state keeps the result of Clamp16.
    if (const DeviceContext* dc = FindDC(handle)) dc->Record(META_SETTEXTCHAREXTRA, {extra});
    return Set(handle, &DcState::characterExtra, Clamp16(extra));
}

int GetTextCharacterExtra(HDC dc) {
    return Get(dc, &DcState::characterExtra);
}

bool SetTextJustification(HDC handle, int extra, int breakCount) {
    DeviceContext* dc = FindDC(handle);
    if (!dc) return false;
    // The record stores the count before the extra, the reverse of this function's arguments.
    dc->Record(META_SETTEXTJUSTIFICATION, {breakCount, extra});
    dc->state.breakExtra = Clamp16(extra);
    dc->state.breakCount = Clamp16(breakCount);
    return true;
}

} // namespace platform
