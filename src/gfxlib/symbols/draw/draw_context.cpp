// What a device context keeps for drawing symbols, and the calls that set it.
#include "gfxlib/symbols/draw/draw_context.h"

#include "gfxlib/kernel/draw/escapes.h"
#include "gfxlib/symbols/geometry/placement.h"
#include "platform/graphics/printer.h"
#include "qor/qorlib/format.h"

using namespace platform;

using namespace qor;

namespace gfx {
namespace {

// Keeps the state for drawing symbols with the record of each device context, and gives clients
// the calls to read and change it. GetSymbolDrawContext makes that state on first use, and
// TRACK_DC drops it when the context has no users left. The simple getters and setters go through
// Get and Exchange, which take a pointer to the field and answer zero for an unregistered context.
// The two kinds of colour hook share one slot in effect: ExchangeColorHook writes both fields
// together, so at most one is set.
constexpr RECT kNoDrawArea{-INT16_MAX, -INT16_MAX, INT16_MAX, INT16_MAX};
constexpr unsigned kTextDisplayBits = 0x0E;
/// EXT_DEVICE_CAPS answers this index with a bit for each mix that the device has.
constexpr int R2_CAPS = 1;
constexpr BYTE kMixesByXor = 0x80;

// The order decides: a raster display that can clip to paths is classed by its paths, not as
// Raster. If the escape is not supported, `mixes` stays zero and the answer is Other.
DeviceClass ClassOf(const DCRecord& record) {
    if (record.caps.technology == DT_PLOTTER) return DeviceClass::Plotter;
    if (record.Has(ImageMode::DevicePaths) && QueryEscapeSupport(record.dc, CLIP_TO_PATH))
        return DeviceClass::ClipsToPaths;
    if (record.caps.technology == DT_RASDISPLAY) return DeviceClass::Raster;
    std::array<BYTE, sizeof(DWORD)> mixes{};
    if (QueryEscapeSupport(record.dc, EXT_DEVICE_CAPS)) SendEscape(record.dc, EXT_DEVICE_CAPS, {R2_CAPS}, mixes);
    return mixes[0] & kMixesByXor ? DeviceClass::Raster : DeviceClass::Other;
}

template <class Value> Value Get(HDC dc, Value SymbolDrawContext::*field) {
    const auto context = GetSymbolDrawContext(dc);
    return context ? *context.*field : Value();
}

// type_identity_t keeps `value` out of the deduction, so the field alone fixes the type and a
// plain nullptr can be passed.
template <class Value> Value Exchange(HDC dc, Value SymbolDrawContext::*field, std::type_identity_t<Value> value) {
    const auto context = GetSymbolDrawContext(dc);
    return context ? std::exchange(*context.*field, value) : Value();
}

// The result is for comparing and handing back. The two hooks take different arguments, so it must
// not be called under this type.
QorColorHook AsColorHook(QorPlainColorHook hook) {
    return reinterpret_cast<QorColorHook>(reinterpret_cast<void (*)()>(hook));
}

QorColorHook ExchangeColorHook(HDC dc, QorColorHook hook, QorPlainColorHook plainHook) {
    const QorColorHook previous = GETCOLORHOOK(dc);
    Exchange(dc, &SymbolDrawContext::colorHook, hook);
    // A plain hook that is replaced is remembered. After __SETCOLORHOOK(p), SETCOLORHOOK(h)
    // returns p in the other type; passing that value to SETCOLORHOOK later matches the remembered
    // p and installs it as a plain hook again.
    if (const QorPlainColorHook replaced = Exchange(dc, &SymbolDrawContext::plainColorHook, plainHook))
        Exchange(dc, &SymbolDrawContext::replacedPlainHook, replaced);
    return previous;
}

} // namespace

HFONT FontCache::Get(HDC dc, const IndexFont& font) {
    // The extents belong to the key, because a logical height gives another pixel size under
    // another mapping. The same font after a zoom is therefore a new entry.
    Entry wanted{font, GetWindowExt(dc), GetViewportExt(dc), {}};
    for (const Entry& entry : m_entries)
        if (entry.font && entry.key == font && entry.windowExt == wanted.windowExt &&
            entry.viewportExt == wanted.viewportExt)
            return entry.font;
    wanted.font = CREATEINDEXFONT(dc, font.index, font.height, font.width, font.expectedWidth, font.style,
                                  font.escapement, font.orientation);
    // Leaving before anything is pushed out keeps the cache whole when a font cannot be made.
    if (!wanted.font) return {};
    if (m_pushedOut) DELETEFONT(m_pushedOut);
    // Entries are replaced in turn. With fonts A to E, D takes the place of A, which moves to
    // m_pushedOut, and E deletes A and pushes out B. A font thus outlives the making of three
    // further ones and goes with the fourth.
    m_pushedOut = std::exchange(m_entries[m_next], wanted).font;
    m_next = (m_next + 1) % m_entries.size();
    return wanted.font;
}

void FontCache::Clear() {
    for (const Entry& entry : std::exchange(m_entries, {}))
        if (entry.font) DELETEFONT(entry.font);
    if (m_pushedOut) DELETEFONT(std::exchange(m_pushedOut, {}));
}

std::shared_ptr<SymbolDrawContext> GetSymbolDrawContext(HDC dc) {
    DCRecord* record = LookupDCRecord(dc);
    if (!record) return nullptr;
    if (record->symbolContext) return record->symbolContext;
    return record->symbolContext = Guarded([&] {
               auto context = std::make_shared<SymbolDrawContext>();
               context->formatDC = dc;
               context->deviceClass = ClassOf(*record);
               // The hook is what later lets TRACK_DC release this state, so it is set together
               // with making it.
               record->dcHook = TRACK_DC;
               return context;
           });
}

HFONT GetCachedIndexFont(HDC dc, const IndexFont& font) {
    const auto context = GetSymbolDrawContext(dc);
    return context ? context->fonts.Get(dc, font) : HFONT();
}

HDC MeasuringDC(HDC dc) {
    // A format context may have been deleted since it was set, hence the check before it is used
    // for measuring.
    const HDC format = GETFORMATDC(dc);
    return IsValidDC(format) ? format : dc;
}

} // namespace gfx

using namespace gfx;

QorDC GETFORMATDC(QorDC dc) {
    return Get(dc, &SymbolDrawContext::formatDC);
}

QorDC SETFORMATDC(QorDC dc, QorDC format) {
    // Null makes the context its own format context again, which is also how it starts.
    return Exchange(dc, &SymbolDrawContext::formatDC, format ? format : dc);
}

unsigned GETTEXTDISPLAYMODE(QorDC dc) {
    return Get(dc, &SymbolDrawContext::textDisplayMode);
}

unsigned SETTEXTDISPLAYMODE(QorDC dc, unsigned mode) {
    return Exchange(dc, &SymbolDrawContext::textDisplayMode, mode & kTextDisplayBits);
}

QorBool SETDRAWAREA(QorDC dc, const QorRect* area) {
    const auto context = GetSymbolDrawContext(dc);
    if (!context) return false;
    // The area is turned into pixels with the mapping of this moment, so later changes of mapping
    // do not move it. Null and the full range both remove it.
    context->drawArea = area && Widen(*area) != kNoDrawArea ? std::optional(PixelsOf(dc, Widen(*area))) : std::nullopt;
    return true;
}

QorBool GETDRAWAREA(QorDC dc, QorRect* area) {
    const auto context = GetSymbolDrawContext(dc);
    if (!context || !area) return false;
    // Without an area the full range is returned unconverted, so that giving it back to
    // SETDRAWAREA means no area again.
    RECT logical = context->drawArea.value_or(kNoDrawArea);
    if (context->drawArea) DPtoLP(dc, logical);
    *area = Narrow(RectBetween(logical.TopLeft(), logical.BottomRight()));
    return true;
}

// This is the draw hook a context starts with; true makes SlotToDraw skip the symbol. The
// comparisons are strict, so touching counts as inside: with the area ending at pixel 100, a box
// starting at 100 is drawn and one at 101 is not.
QorBool OUTSIDEDRAWAREA(SymbolHandle symbol, QorDC dc) {
    const auto context = GetSymbolDrawContext(dc);
    const SymbolSlot* slot = FindSlot(symbol);
    if (!context || !slot) return false;
    const RECT area = context->drawArea.value_or(kNoDrawArea);
    const RECT box =
        PixelsOf(dc, TurnedBounds(Moved(Widen(slot->bounds), RelativeOffset(dc)), LookupDCRecord(dc)->rotation));
    return area.right < box.left || box.right < area.left || area.bottom < box.top || box.bottom < area.top;
}

int RESETSYMCOLORS(QorDC dc) {
    if (const auto context = GetSymbolDrawContext(dc)) {
        // The keys are left as they are, so whoever reuses these objects has to test the object as
        // well as its key.
        context->brush.Reset();
        context->pen.Reset();
    }
    return 0;
}

QorBool TRACK_DC(QorDC dc, int, int users) {
    // Looked up directly, since GetSymbolDrawContext would make the very state that is to be
    // dropped. Whoever still holds the shared pointer keeps the state alive until done.
    DCRecord* record = LookupDCRecord(dc);
    if (record && users <= 0) record->symbolContext = nullptr;
    return true;
}

QorColorHook GETCOLORHOOK(QorDC dc) {
    const QorPlainColorHook plain = Get(dc, &SymbolDrawContext::plainColorHook);
    return plain ? AsColorHook(plain) : Get(dc, &SymbolDrawContext::colorHook);
}

QorColorHook SETCOLORHOOK(QorDC dc, QorColorHook hook) {
    const QorPlainColorHook plain = Get(dc, &SymbolDrawContext::replacedPlainHook);
    // Null clears both hooks, whichever branch it takes.
    return hook == AsColorHook(plain) ? ExchangeColorHook(dc, nullptr, plain) : ExchangeColorHook(dc, hook, nullptr);
}

QorColorHook __SETCOLORHOOK(QorDC dc, QorPlainColorHook hook) {
    return ExchangeColorHook(dc, nullptr, hook);
}

QorDrawHook SETDRAWHOOK(QorDC dc, QorDrawHook hook) {
    return Exchange(dc, &SymbolDrawContext::drawHook, hook);
}

QorGradientHook SETGRADIENTHOOK(QorDC dc, QorGradientHook hook) {
    return Exchange(dc, &SymbolDrawContext::gradientHook, hook);
}

QorPatternHook SETPATTERNHOOK(QorDC dc, QorPatternHook hook) {
    return Exchange(dc, &SymbolDrawContext::patternHook, hook);
}

QorDimensionHook SETDIMENSIONHOOK(QorDC dc, QorDimensionHook hook) {
    return Exchange(dc, &SymbolDrawContext::dimensionHook, hook);
}

QorColor FILTER_COLOR(QorDC dc, QorColor color) {
    const auto context = GetSymbolDrawContext(dc);
    if (context && context->colorHook) return context->colorHook(dc, color);
    return context && context->plainColorHook ? context->plainColorHook(color) : color;
}

int GETDIMENSION(QorDC dc, int x1, int y1, int x2, int y2, char* buffer, uint8_t unit, int scale) {
    const auto context = GetSymbolDrawContext(dc);
    if (!context || !buffer) return 0;
    const int length =
        context->dimensionHook ? context->dimensionHook(dc, x1, y1, x2, y2, buffer, unit, std::max(scale, 1)) : 0;
    return length != 0 ? length : LONGTOSTR(int32_t(GETDISTANCE(x1, y1, x2, y2)), buffer, 0);
}
