// Drawing symbols: from a handle to the primitives.
#include "gfxlib/symbols/draw/figures.h"

#include "gfxlib/kernel/draw/path.h"
#include "gfxlib/symbols/draw/attributes.h"
#include "gfxlib/symbols/draw/draw_context.h"
#include "gfxlib/symbols/geometry/bounds.h"
#include "gfxlib/symbols/geometry/placement.h"
#include "qor/qorlib/primitives.h"

using namespace platform;

using namespace qor;

namespace gfx {
namespace {

// Takes a symbol from its handle to primitives on a device context. DrawSymbol copies the slot,
// places the context at it and lets Render choose between members, a clipped group, a gradient,
// and pen and brush. Plain symbols end in DrawGeometry, which opens a path where needed, and
// DrawFigure, which picks the primitive by the kind of data. False means stop: it travels back
// through the callers, and members after the one that returned it are not drawn. Reverse order
// turns the member list round and draws borders before fills.
bool DrawMembers(HDC dc, const SymbolSlot& slot, DrawOrder order) {
    std::vector<SymbolHandle> members = MembersOf(slot);
    if (order == DrawOrder::Reverse) std::ranges::reverse(members);
    return std::ranges::all_of(members, [&](SymbolHandle member) { return DrawSymbol(member, dc, order); });
}

void DrawArc(HDC dc, const SymbolSlot& slot) {
    const SlotArc& arc = slot.arc;
    const auto draw = slot.type == SYM_ARC     ? ARC
                      : slot.type == SYM_PIE   ? PIE
                      : slot.type == SYM_CHORD ? CHORDARC
                                               : REVERSEARC;
    draw(dc, arc.box.left, arc.box.top, arc.box.right, arc.box.bottom, arc.start.x, arc.start.y, arc.end.x, arc.end.y);
}

void DrawBox(HDC dc, const SymbolSlot& slot) {
    const auto [left, top, right, bottom] = Widen(slot.shape.box);
    if (slot.type == SYM_ROUND_RECT)
        ROUNDRECT(dc, left, top, right, bottom, slot.shape.corner, slot.shape.corner);
    else
        (slot.type == SYM_ELLIPSE ? ELLIPSE : RECTANGLE)(dc, left, top, right, bottom);
}

// The return type is deduced, so the primitives listed here must share one signature. Lines and
// open polygons arrive at the default.
auto PrimitiveThrough(BYTE type) {
    switch (type) {
    case SYM_POLYGON: return POLYGON;
    case SYM_CURVE:
    case SYM_PARABOLA: return CURVE;
    case SYM_CLOSED_CURVE:
    case SYM_CLOSED_PARABOLA: return CLOSEDCURVE;
    case SYM_POLYBEZIER: return POLYBEZIER;
    case SYM_CLOSED_POLYBEZIER: return CLOSEDPOLYBEZIER;
    default: return POLYLINE;
    }
}

void DrawThroughPoints(HDC dc, const SymbolSlot& slot) {
    std::vector<QorPoint> points;
    for (const POINT point : CoordinatesOf(slot)) points.push_back(Narrow(point));
    // An empty list is left out here, so no primitive is called with a count of 0.
    if (!points.empty()) PrimitiveThrough(slot.type)(dc, points.data(), int(points.size()));
}

bool DrawFigure(DCRecord& record, const SymbolSlot& slot) {
    const HDC dc = record.dc;
    switch (DataOf(slot)) {
    case SlotData::Arc: DrawArc(dc, slot); break;
    case SlotData::Box: DrawBox(dc, slot); break;
    case SlotData::Line:
        // When DrawDimensionLine declines it has drawn nothing, and the case falls through to a
        // plain line.
        if (IsDimensionLine(slot) && DrawDimensionLine(record, slot)) break;
        [[fallthrough]];
    case SlotData::Poly:
    case SlotData::Parabola: DrawThroughPoints(dc, slot); break;
    case SlotData::Label:
        if (slot.type == SYM_LABEL) DrawLabel(record, slot);
        break;
    case SlotData::Text: {
        const auto context = GetSymbolDrawContext(dc);
        // `outlining` is set while OUTLINESYM runs, and reaches the text through this flag.
        DrawTextBlock(dc, slot, slot.text.drawFlags | (context && context->outlining ? TXT_OUTLINE_SYMBOLS : 0));
        break;
    }
    case SlotData::Bitmap: DrawBitmapSymbol(record, slot); break;
    case SlotData::Metafile: DrawMetafileSymbol(record, slot); break;
    case SlotData::Composite:
    case SlotData::Group: return DrawMembers(dc, slot, DrawOrder::Forward);
    case SlotData::None: break;
    }
    return true;
}

// The tools hold for this scope only: the attributes go when the function returns, so two calls in
// a row can use the pen and then the brush.
bool DrawWith(DCRecord& record, const SymbolSlot& slot, Tools tools) {
    const ScopedAttributes attributes(record, slot, tools);
    return DrawGeometry(record, slot);
}

bool Render(DCRecord& record, const SymbolSlot& slot, DrawOrder order) {
    if (slot.type == SYM_COMPOSITE) return DrawMembers(record.dc, slot, order);
    // Without Render mode the symbol's own attributes are not applied, and neither groups nor
    // gradients get special treatment.
    if (!record.Has(ImageMode::Render)) return DrawGeometry(record, slot);
    if (HasContent(slot)) return DrawClippedGroup(record, slot, order);
    if (const auto drawn = DrawWithGradient(record, slot)) return *drawn;
    // Forward, one call fills and strokes at once, with the border on top. In reverse the topmost
    // part goes first, so a bordered symbol with a pen wider than 0 needs two passes: pen, then
    // brush.
    if (order == DrawOrder::Forward || slot.penWidth == 0 || !BORDEREDTYPE(slot.type))
        return DrawWith(record, slot, Tools::Both);
    return StrokeSymbol(record, slot) && FillSymbol(record, slot);
}

/// A copy of the slot, since a client's hooks may free the symbol while it is drawn. Nothing when it is to be skipped.
std::optional<SymbolSlot> SlotToDraw(SymbolHandle symbol, HDC dc) {
    const auto context = GetSymbolDrawContext(dc);
    if (!context || !FindSlot(symbol) || (context->drawHook && context->drawHook(symbol, dc))) return std::nullopt;
    // Looked up a second time because the hook may have freed the symbol, which would leave an
    // earlier pointer dangling.
    const SymbolSlot* slot = FindSlot(symbol);
    return slot ? std::optional(*slot) : std::nullopt;
}

bool Outline(SymbolHandle symbol, DCRecord& record) {
    auto slot = SlotToDraw(symbol, record.dc);
    // The abort procedure is asked even for a skipped symbol, so a long run of skipped ones can
    // still be stopped.
    if (!slot) return CALLABORTPROC(record.dc);
    const ScopedPlacement placed(record, *slot);
    if (slot->type == SYM_COMPOSITE)
        return std::ranges::all_of(MembersOf(*slot), [&](SymbolHandle member) { return Outline(member, record); });
    // The slot is a copy, so clearing the unit here leaves the stored symbol as it was.
    if (slot->type == SYM_LINE) slot->line.dimensionUnit = 0;
    if (IsPicture(*slot))
        RECTANGLE(record.dc, 0, 0, NaturalSize(*slot).cx, NaturalSize(*slot).cy);
    else
        DrawGeometry(record, *slot);
    return CALLABORTPROC(record.dc);
}

} // namespace

bool DrawSymbol(SymbolHandle symbol, HDC dc, DrawOrder order) {
    const auto record = HoldDCRecord(dc);
    // Nothing to draw is no reason to stop, so a missing context or symbol answers true.
    if (!record || !FindSlot(symbol)) return true;
    // While a path is being collected only geometry counts: the draw hook, the attributes, the
    // fill mode and the abort procedure are all passed over.
    if (record->path) {
        const SymbolSlot slot = *FindSlot(symbol);
        const ScopedPlacement placed(*record, slot);
        DrawGeometry(*record, slot);
        return true;
    }
    if (const auto slot = SlotToDraw(symbol, dc)) {
        // Empty for symbols that cannot be filled, whose drawing leaves the fill mode untouched.
        // It is declared outside the `if` so that the mode lasts until Render is done.
        std::optional<ScopedMode<int>> fillMode;
        if (FILLABLETYPE(slot->type))
            fillMode.emplace(dc, SetPolyFillMode, slot->flags & SYM_WINDING ? WINDING : ALTERNATE);
        const ScopedPlacement placed(*record, *slot);
        if (!Render(*record, *slot, order)) return false;
    }
    return CALLABORTPROC(dc);
}

bool DrawGeometry(DCRecord& record, const SymbolSlot& slot) {
    const bool closed = FILLABLETYPE(slot.type);
    // A group needs a path so that its members, drawn through DrawSymbol, merge into one shape. A
    // closed symbol gets a nested one only when a path is already open, to enter it as a figure of
    // its own.
    if (DataOf(slot) != SlotData::Group && !(closed && record.path)) return DrawFigure(record, slot);
    BEGINPATH(record.dc, closed ? QOR_PATH_FIGURE : 0);
    const ScopeExit end([&] { ENDPATH(record.dc); });
    return DrawFigure(record, slot);
}

Points TraceGeometry(DCRecord& record, const SymbolSlot& slot) {
    // Setting the mode to itself changes nothing yet; it is there to restore the mode after the
    // Clear below.
    const ScopedValue mode(record.imageMode, record.imageMode);
    const ScopedValue noEnds(record.endStyles, 0);
    const ScopedUse noPen(record.dc, GetStockObject(NULL_PEN));
    record.imageMode.Clear({ImageMode::Render, ImageMode::PolyMode, ImageMode::SoftwareClip, ImageMode::Transform,
                            ImageMode::DevicePaths});
    BEGINPATH(record.dc, 0);
    // Destroyed before the scoped values above, so the path ends while the null pen and the
    // reduced modes still hold. The points are read before that, with the path still open.
    const ScopeExit end([&] { ENDPATH(record.dc); });
    DrawGeometry(record, slot);
    Points points;
    for (const Points& figure : PathToPolygonSet(record)) points.insert(points.end(), figure.begin(), figure.end());
    return points;
}

// A symbol without a pen counts as done, so that Render goes on to the fill.
bool StrokeSymbol(DCRecord& record, const SymbolSlot& slot) {
    return !HasPen(slot) || DrawWith(record, slot, Tools::Pen);
}

bool FillSymbol(DCRecord& record, const SymbolSlot& slot) {
    return !HasFill(slot) || DrawWith(record, slot, Tools::Brush);
}

} // namespace gfx

using namespace gfx;

namespace {

/// A visitor's argument that is no handle stands for no context.
HDC ContextOf(intptr_t value) {
    // Handles have 16 bits. Without the range check 0x12345 would be cut to 0x2345, which may be
    // another context's handle.
    return value > 0 && value <= 0xFFFF ? HDC(WORD(value)) : HDC();
}

} // namespace

QorBool DRAWSYM(SymbolHandle symbol, intptr_t value) {
    return Guarded([&] { return DrawSymbol(symbol, ContextOf(value), DrawOrder::Forward); });
}

QorBool DRAWREVERSE(SymbolHandle symbol, intptr_t value) {
    return Guarded([&] { return DrawSymbol(symbol, ContextOf(value), DrawOrder::Reverse); });
}

QorBool OUTLINESYM(SymbolHandle symbol, intptr_t value) {
    const HDC dc = ContextOf(value);
    const auto context = GetSymbolDrawContext(dc);
    if (!context) return true;
    // `context` shares ownership, so the flag can still be put back if a client's hook makes the
    // record drop its state.
    const ScopedValue outlining(context->outlining, true);
    // The held record is a temporary that lives until Outline has returned.
    return Guarded([&] { return Outline(symbol, *HoldDCRecord(dc)); });
}
