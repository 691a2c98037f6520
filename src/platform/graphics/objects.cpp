// Pens, brushes, fonts and palettes, the stock objects, and selecting them.
#include "platform/graphics/device_context.h"
#include "platform/graphics/dib.h"

namespace platform {
namespace {

// Creates pens, brushes, fonts and palettes as records in a shared handle table and attaches them
// to device contexts. Creation normalises the description, and AddObject turns it into a typed
// handle. Selecting stores the looked-up data next to the handle in the context's state, so the
// context does not need the table entry afterwards. Stock objects are made on first request,
// flagged so that deleting and palette edits leave them alone, and counted here so that the leak
// count can subtract them.
int gStockObjectCount = 0;

template <class HandleType> HandleType AddStock(DataOf<HandleType> data) {
    // The flag must be set before the data moves into the table, because Delete and
    // SetPaletteEntries read it there. Call this only from a static initialiser, or each request
    // would add and count another object.
    data.stock = true;
    ++gStockObjectCount;
    return AddObject<HandleType>(std::move(data));
}

HBRUSH StockGrey(int level) {
    return AddStock<HBRUSH>({{BS_SOLID, RGB(level, level, level)}});
}

HFONT StockFace(const char* face, int em, BYTE pitchAndFamily) {
    return AddStock<HFONT>(
        {{.lfHeight = -em, .lfWeight = FW_NORMAL, .lfPitchAndFamily = pitchAndFamily, .lfFaceName = face}});
}

HBRUSH BrushFromPattern(const BitmapData& bitmap, HBITMAP handle) {
    const QImage pixels = LogicalPixels(bitmap);
    QImage pattern = NewImage(kPatternSize, kPatternSize);
    for (int y = 0; y < kPatternSize; ++y)
        for (int x = 0; x < kPatternSize; ++x)
            Row(pattern, y)[x] = Row(pixels, y % pixels.height())[x % pixels.width()];
    // The brush owns its copy of the pixels, so drawing needs no bitmap. The handle's value is
    // kept as lbHatch only so that GetObject can report it.
    return AddObject<HBRUSH>({{BS_PATTERN, 0, handle.value}, pattern, bitmap.monochrome});
}

// The member pointer lets one body serve pens, brushes, fonts and palettes. Both lookups come
// before any change, so a stale handle leaves the state as it was.
template <class HandleType> HandleType Select(HDC handle, Selection<HandleType> DcState::*slot, HandleType object) {
    DeviceContext* dc = FindDC(handle);
    if (!dc) return {};
    Selection<HandleType>& selection = dc->state.*slot;
    auto data = FindObject(object);
    if (!data) return {};
    // Recording must come before the move below, which empties the local pointer.
    if (dc->recorder) dc->recorder->Select(data);
    selection.data = std::move(data);
    return std::exchange(selection.handle, object);
}

template <class HandleType> HandleType Current(HDC handle, Selection<HandleType> DcState::*slot) {
    const DeviceContext* dc = FindDC(handle);
    return dc ? (dc->state.*slot).handle : HandleType{};
}

template <class HandleType> bool Delete(HandleType object) {
    const auto data = FindObject(object);
    // Stock handles are cached in static variables, so removing one would leave later callers a
    // stale handle. Deleting one still reports success; only a handle that is not found gives
    // false.
    if (data && !data->stock) ObjectTable().Remove(HGDIOBJ(object.value));
    return data != nullptr;
}

} // namespace

HPEN CreatePen(int style, int width, COLORREF color) {
    return CreatePenIndirect({style, {width, 0}, color});
}

HPEN CreatePenIndirect(const LOGPEN& pen) {
    PenData data{pen};
    // An unknown style, such as -1 or 7, becomes a solid pen instead of a failure, and GetObject
    // then reports PS_SOLID.
    if (pen.lopnStyle < PS_SOLID || pen.lopnStyle > PS_INSIDEFRAME) data.pen.lopnStyle = PS_SOLID;
    return AddObject<HPEN>(data);
}

HBRUSH CreateSolidBrush(COLORREF color) {
    return CreateBrushIndirect({BS_SOLID, color});
}

HBRUSH CreateHatchBrush(int hatch, COLORREF color) {
    return CreateBrushIndirect({BS_HATCHED, color, hatch});
}

HBRUSH CreatePatternBrush(HBITMAP bitmap) {
    const auto data = FindObject(bitmap);
    return data ? BrushFromPattern(*data, bitmap) : HBRUSH{};
}

HBRUSH CreateDIBPatternBrush(ByteView packedDib) {
    const auto bitmap = DecodeDib(packedDib);
    return bitmap ? BrushFromPattern(*bitmap, {}) : HBRUSH{};
}

HBRUSH CreateBrushIndirect(const LOGBRUSH& brush) {
    if (brush.lbStyle == BS_PATTERN) return CreatePatternBrush(HBITMAP(WORD(brush.lbHatch)));
    BrushData data{brush};
    // Only hatches 0 to 5 survive. BS_HATCHED with hatch 6 turns solid in the same colour, as does
    // any other style that is neither BS_NULL nor BS_PATTERN.
    const bool hatched = brush.lbStyle == BS_HATCHED && brush.lbHatch >= HS_HORIZONTAL && brush.lbHatch <= HS_DIAGCROSS;
    if (!hatched && brush.lbStyle != BS_NULL) data.brush.lbStyle = BS_SOLID;
    return AddObject<HBRUSH>(data);
}

HFONT CreateFontIndirect(const LOGFONT& font) {
    return AddObject<HFONT>({font});
}

HPALETTE CreatePalette(std::span<const PALETTEENTRY> entries) {
    return AddObject<HPALETTE>({{entries.begin(), entries.end()}});
}

HPALETTE SelectPalette(HDC dc, HPALETTE palette, bool) {
    return Select(dc, &DcState::palette, palette);
}

int RealizePalette(HDC handle) {
    if (DeviceContext* dc = FindDC(handle)) dc->Record(META_REALIZEPALETTE, {});
    return 0;
}

std::vector<PALETTEENTRY> GetPaletteEntries(HPALETTE palette) {
    const auto data = FindObject(palette);
    return data ? data->entries : std::vector<PALETTEENTRY>{};
}

int SetPaletteEntries(HPALETTE palette, int first, std::span<const PALETTEENTRY> entries) {
    const auto data = FindObject(palette);
    // A stock palette is shared by all who ask for it, so it is read-only. Rejecting a negative
    // `first` also keeps the unsigned subtraction below from wrapping.
    if (!data || data->stock || first < 0 || first >= std::ssize(data->entries)) return 0;
    // Entries past the end are ignored: 5 entries at position 14 of a 16-entry palette write 2 and
    // return 2.
    const std::size_t count = std::min(entries.size(), data->entries.size() - first);
    std::ranges::copy(entries.first(count), data->entries.begin() + first);
    return int(count);
}

int NearestEntry(std::span<const PALETTEENTRY> entries, COLORREF color) {
    // Squared RGB distance, at most 3 * 255 * 255 = 195075, so int is ample. For (200, 190, 190)
    // the entry (192, 192, 192) scores 64 + 4 + 4 = 72.
    const auto distance = [color](const PALETTEENTRY& entry) {
        const int red = entry.peRed - GetRValue(color);
        const int green = entry.peGreen - GetGValue(color);
        const int blue = entry.peBlue - GetBValue(color);
        return red * red + green * green + blue * blue;
    };
    // The first of equally near entries wins. An empty span gives 0, which is then not a valid
    // index, so callers must check for that.
    return int(std::ranges::min_element(entries, {}, distance) - entries.begin());
}

std::vector<PALETTEENTRY> GetSystemPaletteEntries(HDC handle) {
    const DeviceContext* dc = FindDC(handle);
    return dc ? dc->systemPalette : std::vector<PALETTEENTRY>{};
}

COLORREF GetNearestColor(HDC handle, COLORREF color) {
    const DeviceContext* dc = FindDC(handle);
    return dc ? FromQRgb(dc->Resolve(color)) : color & kWhite;
}

HBRUSH GetStockObject(StockBrush which) {
    // The order must follow StockBrush, whose values are the indexes: LTGRAY_BRUSH is 1 and gets
    // level 192. A negative value becomes huge in the cast and fails the range check.
    static const std::array brushes{StockGrey(255), StockGrey(192), StockGrey(128),
                                    StockGrey(64),  StockGrey(0),   AddStock<HBRUSH>({{BS_NULL}})};
    return std::size_t(which) < brushes.size() ? brushes[which] : HBRUSH{};
}

HPEN GetStockObject(StockPen which) {
    static const std::array pens{AddStock<HPEN>({{PS_SOLID, {}, kWhite}}), AddStock<HPEN>({{PS_SOLID, {}, kBlack}}),
                                 AddStock<HPEN>({{PS_NULL}})};
    // The pens are numbered from 6, so BLACK_PEN gives 1. Values below WHITE_PEN wrap to a huge
    // index and yield a null handle.
    const std::size_t index = which - WHITE_PEN;
    return index < pens.size() ? pens[index] : HPEN{};
}

HFONT GetStockObject(StockFont which) {
    static const HFONT fixed = StockFace("Courier", 13, FIXED_PITCH | FF_MODERN);
    static const HFONT small = StockFace("MS Sans Serif", 12, VARIABLE_PITCH | FF_SWISS);
    static const HFONT system = StockFace("System", 13, VARIABLE_PITCH | FF_SWISS);
    if (which == SYSTEM_FONT || which == DEVICE_DEFAULT_FONT) return system;
    // Every value not matched so far gets the fixed-pitch font, so this overload has no null
    // result.
    return which == ANSI_VAR_FONT ? small : fixed;
}

HPALETTE GetStockObject(StockPalette) {
    // Position matters, since palette colours name an entry by index: black is 0 and white is 19.
    static const HPALETTE palette = AddStock<HPALETTE>({{
        {0, 0, 0},       {128, 0, 0},     {0, 128, 0},     {128, 128, 0},   {0, 0, 128},
        {128, 0, 128},   {0, 128, 128},   {192, 192, 192}, {192, 220, 192}, {166, 202, 240},
        {255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0},     {0, 255, 0},
        {255, 255, 0},   {0, 0, 255},     {255, 0, 255},   {0, 255, 255},   {255, 255, 255},
    }});
    return palette;
}

HBITMAP StockBitmap() {
    static const HBITMAP bitmap = AddStock<HBITMAP>({NewImage(1, 1), 1, true});
    return bitmap;
}

HPEN SelectObject(HDC dc, HPEN pen) {
    return Select(dc, &DcState::pen, pen);
}

HBRUSH SelectObject(HDC dc, HBRUSH brush) {
    return Select(dc, &DcState::brush, brush);
}

HFONT SelectObject(HDC dc, HFONT font) {
    return Select(dc, &DcState::font, font);
}

HBITMAP SelectObject(HDC handle, HBITMAP bitmap) {
    DeviceContext* dc = FindDC(handle);
    auto data = FindObject(bitmap);
    // Requiring a bitmap to be selected already is what limits this to memory contexts; others get
    // a null handle and stay unchanged.
    if (!dc || !dc->state.bitmap.data || !data) return {};
    const HBITMAP previous = dc->state.bitmap.handle;
    dc->state.bitmap = {bitmap, data};
    // Storing the bitmap in the state is not enough: the context must also be redirected to draw
    // on it, which is why the shared Select is not used here.
    dc->DrawOn(std::move(data));
    return previous;
}

HPEN GetCurrentPen(HDC dc) {
    return Current(dc, &DcState::pen);
}

HBRUSH GetCurrentBrush(HDC dc) {
    return Current(dc, &DcState::brush);
}

HFONT GetCurrentFont(HDC dc) {
    return Current(dc, &DcState::font);
}

HBITMAP GetCurrentBitmap(HDC dc) {
    return Current(dc, &DcState::bitmap);
}

HPALETTE GetCurrentPalette(HDC dc) {
    return Current(dc, &DcState::palette);
}

std::optional<LOGPEN> GetObject(HPEN pen) {
    const auto data = FindObject(pen);
    return data ? std::optional(data->pen) : std::nullopt;
}

std::optional<LOGBRUSH> GetObject(HBRUSH brush) {
    const auto data = FindObject(brush);
    return data ? std::optional(data->brush) : std::nullopt;
}

std::optional<LOGFONT> GetObject(HFONT font) {
    const auto data = FindObject(font);
    return data ? std::optional(data->font) : std::nullopt;
}

bool DeleteObject(HPEN pen) {
    return Delete(pen);
}

bool DeleteObject(HBRUSH brush) {
    return Delete(brush);
}

bool DeleteObject(HFONT font) {
    return Delete(font);
}

bool DeleteObject(HBITMAP bitmap) {
    return Delete(bitmap);
}

bool DeleteObject(HPALETTE palette) {
    return Delete(palette);
}

int CountGraphicsHandles() {
    // The table and the stock count grow together, so a first request for a stock object does not
    // change the result. With 2 contexts and 10 objects, 6 of them stock, it is 6.
    return CountDCs() + int(ObjectTable().Count()) - gStockObjectCount;
}

} // namespace platform
