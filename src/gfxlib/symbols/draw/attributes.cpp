// A symbol's pen, brush and background, and the brushes behind fill indexes.
#include "gfxlib/symbols/draw/attributes.h"

#include "gfxlib/kernel/settings.h"
#include "gfxlib/symbols/draw/draw_context.h"
#include "platform/graphics/bitmap.h"

using namespace platform;

namespace gfx {
namespace {

// Turns a symbol's stored pen, fill and background into GDI objects and keeps them selected for
// one scope. ScopedAttributes sets the background first, then the pen and the brush, because the
// brush code reads the background colour back from the context. For rendered output, pens and
// brushes come from a one-entry cache in the symbol draw context; otherwise the scope owns them.
// CREATEINDEXBRUSH sorts a fill index into null, solid, hatch or pattern, and patterns come from
// the built-in strip, the pattern hook or a plain substitute.
constexpr int kPatternsPerRow = 8;
// The cap is in the low three bits and the join in the three bits from bit 4: 0x21 gives cap 1 and
// join 2.
constexpr int kCapBits = 0x07, kJoinShift = 4;

bool HasTwoColors(const DCRecord& record) {
    // GDI reports -1 colours for deep colour devices, so a negative count must not pass as few.
    return record.caps.numColors >= 0 && record.caps.numColors <= 2;
}

std::optional<int> HatchLikePattern(unsigned number) {
    const auto among = [&](std::initializer_list<unsigned> numbers) { return std::ranges::count(numbers, number); };
    if (among({0, 1, 9, 19})) return HS_BDIAGONAL;
    if (among({3, 10})) return HS_VERTICAL;
    if (among({4, 5, 20, 21})) return HS_CROSS;
    if (among({7})) return HS_HORIZONTAL;
    if (among({22, 23, 24, 25, 26, 27, 28, 29})) return HS_DIAGCROSS;
    return std::nullopt;
}

// A blit from a monochrome bitmap takes the target's text colour for 0 bits and its background
// colour for 1 bits, so both are set on the cell before BitBlt.
HBRUSH BrushOfCell(HDC dc, HBITMAP source, POINT corner, COLORREF color, COLORREF background) {
    const MemoryDC cell(dc, kPatternSize, kPatternSize);
    SetTextColor(cell, color);
    SetBkColor(cell, background);
    BitBlt(cell, 0, 0, kPatternSize, kPatternSize, MemoryDC(source), corner.x, corner.y, SRCCOPY);
    return CreatePatternBrush(cell.Bitmap());
}

HBRUSH CreateBrushOfPattern(HDC dc, unsigned number, COLORREF color, COLORREF background) {
    const auto context = GetSymbolDrawContext(dc);
    if (context && (GetDeviceCaps(dc, RASTERCAPS) & RC_BITBLT)) {
        const PatternStrip& strip = gLibrary.patterns;
        if (number < kBuiltInPatterns && !strip.bits.empty()) {
            // Cells lie eight to a row: number 10 is column 2 of row 1, so its corner is (16, 8).
            const POINT corner{int(number) % kPatternsPerRow * kPatternSize,
                               int(number) / kPatternsPerRow * kPatternSize};
            return BrushOfCell(dc, OwnedBitmap(CreateBitmap(strip.size.cx, strip.size.cy, 1, 1, strip.bits)), corner,
                               color, background);
        }
        // The hook is asked for numbers from 32 on, and for lower ones too while the strip is
        // empty. Its bitmap is only read here, from its top left cell, and is not deleted.
        if (const HBITMAP own = context->patternHook ? context->patternHook(dc, number) : HBITMAP())
            return BrushOfCell(dc, own, {}, color, background);
    }
    // A plotter gets the nearest hatch, so number 4 becomes a cross; numbers without one, such as
    // 2, and other devices end with a solid brush.
    const auto hatch = GetDeviceCaps(dc, TECHNOLOGY) == DT_PLOTTER ? HatchLikePattern(number) : std::nullopt;
    return hatch ? CreateHatchBrush(*hatch, color) : CreateSolidBrush(color);
}

HBRUSH CachedBrush(HDC dc, SymbolDrawContext& context, BYTE fillIndex, COLORREF color) {
    const SymbolDrawContext::BrushKey key{fillIndex, color, GetBkColor(dc)};
    // The key cannot show whether the hook would now return another bitmap, so a hook pattern is
    // made anew at each call.
    const bool fromHook =
        (fillIndex & SYM_FILL_KIND) == SYM_FILL_PATTERN && (fillIndex & SYM_FILL_NUMBER) >= kBuiltInPatterns;
    if (!context.brush || context.brushKey != key || fromHook) {
        context.brush.Reset(CREATEINDEXBRUSH(dc, fillIndex, color));
        context.brushKey = key;
    }
    return context.brush;
}

HPEN CachedPen(SymbolDrawContext& context, const SymbolDrawContext::PenKey& key) {
    if (!context.pen || context.penKey != key) {
        context.pen.Reset(CreatePen(key.style, key.width, key.color));
        context.penKey = key;
    }
    return context.pen;
}

COLORREF BackColorOf(HDC dc, const SymbolSlot& slot, Tools tools) {
    if (tools != Tools::Pen && FILLABLETYPE(slot.type)) {
        const COLORREF color = FILTER_COLOR(dc, slot.backColor);
        // Only plain RGB values are matched to the device; larger ones carry flags in the high
        // byte and pass unchanged.
        return color <= kWhite ? GetNearestColor(dc, color) : color;
    }
    const bool isText = slot.type == SYM_LABEL || DataOf(slot) == SlotData::Text;
    // Text that is not opaque gets the complement of its pen colour, so black text has white
    // behind it. The mask clears the high byte that the complement sets.
    return isText && !(slot.flags & SYM_OPAQUE) ? ~slot.penColor & kWhite : FILTER_COLOR(dc, slot.backColor);
}

/// Only what is really drawn goes through the context's cache.
std::shared_ptr<SymbolDrawContext> CacheOf(const DCRecord& record) {
    return record.Has(ImageMode::Render) ? GetSymbolDrawContext(record.dc) : nullptr;
}

} // namespace

ScopedAttributes::ScopedAttributes(DCRecord& record, const SymbolSlot& slot, Tools tools)
    : m_record(record), m_previousShape{record.endStyles,     record.endSize,     record.wideLineHeight,
                                        record.wideLineAngle, record.wideLineCap, record.wideLineJoin},
      m_backMode(record.dc, SetBkMode, slot.flags & SYM_OPAQUE ? OPAQUE : TRANSPARENT),
      m_backColor(record.dc, SetBkColor, BackColorOf(record.dc, slot, tools)) {
    // A bordered symbol whose pen is not wanted gets the null pen, since the context's earlier pen
    // would otherwise draw its outline. The brush below follows the same rule.
    if (tools != Tools::Brush && HasPen(slot))
        SelectPen(slot);
    else if (BORDEREDTYPE(slot.type))
        m_pen.emplace(record.dc, GetStockObject(NULL_PEN));
    if (tools != Tools::Pen && HasFill(slot))
        SelectBrush(slot);
    else if (FILLABLETYPE(slot.type))
        m_brush.emplace(record.dc, GetStockObject(NULL_BRUSH));
}

// The modes and selections are undone by the members after this body, in reverse order of
// declaration. The selections are declared after the owned pen and brush, so they end before those
// are released.
ScopedAttributes::~ScopedAttributes() {
    SetPenShape(m_previousShape);
}

void ScopedAttributes::SetPenShape(const PenShape& shape) {
    m_record.endStyles = shape.endStyles;
    m_record.endSize = shape.endSize;
    m_record.wideLineHeight = shape.height;
    m_record.wideLineAngle = shape.angle;
    m_record.wideLineCap = shape.cap;
    m_record.wideLineJoin = shape.join;
}

void ScopedAttributes::SelectPen(const SymbolSlot& slot) {
    const SymbolDrawContext::PenKey key{slot.flags & SYM_PEN_STYLE, slot.penWidth, PenColorOf(m_record, slot)};
    const auto cache = CacheOf(m_record);
    if (!cache) m_ownPen.Reset(CreatePen(key.style, key.width, key.color));
    m_pen.emplace(m_record.dc, cache ? CachedPen(*cache, key) : m_ownPen.Get());

    PenShape shape = m_previousShape;
    if (slot.endStyles != 0) shape.endStyles = slot.endStyles;
    // Ends are one and a half times the stored size, rounded down: 5 gives 7. A size of 0 keeps
    // the record's earlier one.
    if (const int size = slot.endSize * 3 / 2; slot.endStyles != 0 && size > 0) shape.endSize = {size, size};
    // A hairline keeps the earlier height, angle, cap and join. A wide pen replaces them but takes
    // over the ends just worked out, so this must come after them.
    if (slot.penWidth != 0)
        shape = {shape.endStyles,
                 shape.endSize,
                 slot.penHeight,
                 slot.penAngle,
                 slot.capAndJoin & kCapBits,
                 (slot.capAndJoin >> kJoinShift) & kCapBits};
    SetPenShape(shape);
}

void ScopedAttributes::SelectBrush(const SymbolSlot& slot) {
    const HDC dc = m_record.dc;
    const COLORREF color = FILTER_COLOR(dc, slot.fill.color);
    const auto cache = CacheOf(m_record);
    if (!cache) m_ownBrush.Reset(CREATEINDEXBRUSH(dc, slot.fill.index, color));
    m_brush.emplace(dc, cache ? CachedBrush(dc, *cache, slot.fill.index, color) : m_ownBrush.Get());
    // GDI paints a monochrome pattern brush in the context's text and background colours, so on a
    // two-colour device the fill colour must be the text colour too.
    if (m_record.caps.numColors == 2) m_textColor.emplace(dc, SETTEXTCOLOR, color);
}

COLORREF PenColorOf(const DCRecord& record, const SymbolSlot& slot) {
    // Colours that the device would show as white are left alone, so white hairlines do not turn
    // black. The colour hook still sees the result.
    const bool blackens = slot.penWidth == 0 && gSettings.blackHairlines && HasTwoColors(record) &&
                          (record.caps.rasterCaps & RC_PALETTE) && GetNearestColor(record.dc, slot.penColor) != kWhite;
    return FILTER_COLOR(record.dc, blackens ? kBlack : COLORREF(slot.penColor));
}

} // namespace gfx

using namespace gfx;

QorBrush CREATEINDEXBRUSH(QorDC dc, uint8_t fillIndex, QorColor color) {
    return Guarded([&] {
        const int kind = fillIndex & SYM_FILL_KIND, number = fillIndex & SYM_FILL_NUMBER;
        if (kind == SYM_FILL_NONE) return GetStockObject(NULL_BRUSH);
        // A pattern in the background's own colour would show nothing, so it becomes solid and the
        // hook is not asked. The number bits of a solid index are ignored here; GradientOf reads
        // them as a gradient number.
        if (kind == SYM_FILL_SOLID || color == GetBkColor(dc)) return CreateSolidBrush(color);
        return kind == SYM_FILL_HATCH ? CreateHatchBrush(number, color)
                                      : CreateBrushOfPattern(dc, number, color, GetBkColor(dc));
    });
}

QorBitmap CREATEPATTERNBITMAP(QorDC dc, unsigned number, int width, int height) {
    return Guarded([&] {
        // Without a draw context the bitmap is returned unpainted.
        OwnedBitmap bitmap(CreateBitmap(width, height, 1, 1));
        if (bitmap && GetSymbolDrawContext(dc)) {
            const MemoryDC target(bitmap);
            const ScopedSelect brush(target, CreateBrushOfPattern(dc, number & SYM_FILL_NUMBER, kBlack, kWhite));
            PatBlt(target, 0, 0, width, height, PATCOPY);
        }
        return bitmap.Release();
    });
}
