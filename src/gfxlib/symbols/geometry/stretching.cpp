// Scaling and stretching symbols, and taking their geometry through a mapping.
#include "gfxlib/symbols/draw/draw_context.h"
#include "gfxlib/symbols/geometry/bounds.h"
#include "gfxlib/symbols/geometry/placement.h"
#include "gfxlib/symbols/geometry/transforms.h"
#include "gfxlib/symbols/store/constructors.h"
#include "qor/qorlib/text_blocks.h"

#include <cmath>
#include <numbers>

using namespace platform;

using namespace qor;

namespace gfx {
namespace {

// Changes the size of symbols by composing affine maps, which come from a ratio n/d, from two
// rectangles or from the mapping of a context. Stretch applies a map to the slot's box alone;
// Transform rewrites coordinates, fonts, text and children, then folds origin, offset and stretch
// together and measures again. Where a type cannot stay stretched, Stretch goes on to Unstretch,
// which is Transform with the identity. The exports at the end find the slot, build the map and
// walk lists through TransformMembers.
constexpr int kLeastLabelHeight = 5, kLeastLabelWidth = 4;
/// The window extent of a mapping that stands for a scale which is no simple fraction.
constexpr int kScaleUnit = 1024;

/// A mapping of the plane. It keeps fractions, so that a symbol deep inside stretched composites is rounded only once.
struct Affine {
    // The defaults make the identity, which is what empty braces stand for in a call of Transform.
    double xx = 1, xy = 0, yx = 0, yy = 1, dx = 0, dy = 0;

    static Affine Move(POINT by) { return {.dx = double(by.x), .dy = double(by.y)}; }
    // Neither side of `from` may be 0, or the factors become infinite. MappingBetween and
    // PlacementOf see to this with AtLeastOne, and SCALESYM refuses a d of 0.
    static Affine Scale(SIZE from, SIZE to) { return {.xx = double(to.cx) / from.cx, .yy = double(to.cy) / from.cy}; }
    // Takes (1, 0) to (cos, -sin), so where y grows downward a positive angle turns
    // counter-clockwise.
    static Affine Turn(int angle) {
        const double radians = angle * std::numbers::pi / kHalfTurn, cos = std::cos(radians), sin = std::sin(radians);
        return {cos, sin, -sin, cos};
    }
    static Affine Of(const SavedMapping& map) {
        // Read from right to left. With a window origin of 10, a viewport origin of 5 and extents
        // of 100 to 200, the coordinate 20 becomes (20 - 10) * 2 + 5 = 25.
        return Move(map.viewportOrg) * Scale(map.windowExt, map.viewportExt) * Move(-map.windowOrg);
    }

    Affine WithoutMove() const { return {xx, xy, yx, yy}; }
    POINT operator()(POINT p) const {
        // The clamp comes before the conversion, so that a huge value cannot overflow the int.
        const auto rounded = [](double value) { return int(std::lround(std::clamp<double>(value, -1e6, 1e6))); };
        return {rounded(xx * p.x + xy * p.y + dx), rounded(yx * p.x + yy * p.y + dy)};
    }
    /// First `b`, then `a`.
    friend Affine operator*(const Affine& a, const Affine& b) {
        return {a.xx * b.xx + a.xy * b.yx, a.xx * b.xy + a.xy * b.yy,        a.yx * b.xx + a.yy * b.yx,
                a.yx * b.xy + a.yy * b.yy, a.xx * b.dx + a.xy * b.dy + a.dx, a.yx * b.dx + a.yy * b.dy + a.dy};
    }
};

SIZE AtLeastOne(SIZE size) {
    return {std::max(size.cx, 1), std::max(size.cy, 1)};
}

SavedMapping MappingBetween(const RECT& from, const RECT& to) {
    return {MM_ANISOTROPIC, from.TopLeft(), AtLeastOne(from.Size()), to.TopLeft(), AtLeastOne(to.Size())};
}

/// From a symbol's own coordinates to those that its origin is given in.
Affine PlacementOf(const SymbolSlot& slot) {
    // The turn is about the reference point and therefore comes first; only then is the symbol
    // moved to its origin and data offset.
    if (!IsStretched(slot)) return Affine::Move(Widen(slot.origin) + Widen(slot.dataOffset)) * Affine::Turn(slot.angle);
    const RECT box = GeometryBox(slot);
    // After the turn, the points are counted from the corner of the natural box, scaled from the
    // natural size to the shown one and moved to the corner of the shown box.
    return Affine::Move(box.TopLeft()) * Affine::Scale(AtLeastOne(NaturalSize(slot)), AtLeastOne(box.Size())) *
           Affine::Move(NaturalReference(slot)) * Affine::Turn(slot.angle);
}

void StretchBox(SymbolSlot& slot, const Affine& map) {
    RECT box = GeometryBox(slot);
    if (IsVoid(box)) return;
    // A line may be flat in one direction and has to stay so. Other symbols get sides of at least
    // 1, so that there is something to enlarge.
    if (slot.type != SYM_LINE) box = RectAt(box.TopLeft(), AtLeastOne(box.Size()));
    const RECT mapped = RectBetween(map(box.TopLeft()), map(box.BottomRight()));
    const POINT origin = IsPicture(slot) ? mapped.TopLeft() : map(Widen(slot.origin));
    // The shown size plus the stretch stays constant: when a width of 100 becomes 150, the stretch
    // falls by 50. The natural size can so be found again later.
    slot.stretch = ForSlot(Widen(slot.stretch) + POINT{box.Width() - mapped.Width(), box.Height() - mapped.Height()});
    SetGeometryBox(slot, origin, mapped);
}

/// How much longer the two axes become.
std::pair<double, double> ScalesOf(const Affine& map) {
    // These are the lengths of the images of (1, 0) and (0, 1), so a turn or a mirroring in the
    // map does not affect them.
    return {std::hypot(map.xx, map.yx), std::hypot(map.xy, map.yy)};
}

int Scaled(int value, double scale) {
    // The sign is dropped: -12 at a scale of 1.5 gives 18. The cap keeps the result within 16
    // bits.
    return int(std::lround(std::min<double>(std::abs(value) * scale, INT16_MAX)));
}

void TransformText(HDC dc, SymbolSlot& slot, const Affine& map) {
    const auto [across, down] = ScalesOf(map);
    if (slot.type == SYM_LABEL) {
        // A width of 0 is passed on as 0 and not raised to the least width. Others are: 6 at a
        // scale of 0.5 gives 3, which becomes 4.
        const int width = slot.label.width ? std::max(Scaled(slot.label.width, across), kLeastLabelWidth) : 0;
        // A transform measures in the context's pixels.
        const Workbench bench(dc);
        SetLabelFont(bench.Dc(), slot, std::max(Scaled(slot.label.height, down), kLeastLabelHeight), width);
    } else if (DataOf(slot) == SlotData::Text && slot.text.block) {
        const Workbench bench(dc);
        // A scale of 1.5 becomes a viewport extent of 1536 over the window extent of 1024.
        const SIZE scale = AtLeastOne({Scaled(kScaleUnit, across), Scaled(kScaleUnit, down)});
        // The bench leaves its context in relative mode, which this lifts for the text block.
        const ScopedAbsolute absolute(bench.Dc());
        const ScopedMapping scaled(bench.Dc(), {MM_ANISOTROPIC, {}, {kScaleUnit, kScaleUnit}, {}, scale});
        TXTUNSTRETCHBLOCK(bench.Dc(), MeasuringDC(bench.Dc()), HGLOBAL(slot.text.block), slot.text.drawFlags);
    }
}

/// The symbol keeps its angle: what `outer` and its stretch do is put into its own coordinates.
void Transform(HDC dc, SymbolSlot& slot, const Affine& outer) {
    // These have no coordinates to rewrite, so the map can only go into their box and stretch.
    if (IsPicture(slot) || DataOf(slot) == SlotData::None) return StretchBox(slot, outer);
    // The slot's angle is part of `placed`, and as the slot keeps it, it is taken out again here.
    // With an identity for `outer` and no stretch the two turns cancel, and `own` is the identity.
    const Affine placed = outer * PlacementOf(slot), own = Affine::Turn(-slot.angle) * placed.WithoutMove();
    MapCoordinates(slot, own);
    TransformText(dc, slot, own);
    if (slot.type == SYM_ROUND_RECT) {
        const auto [across, down] = ScalesOf(own);
        // There is one corner value for both axes, so it follows the smaller scale: 10 under
        // scales of 3 and 1.5 becomes 15.
        slot.shape.corner = Narrow(Scaled(slot.shape.corner, std::min(across, down)));
    }
    // Children lie in this symbol's coordinates, so they get `own` and not `outer`. They are
    // finished before SetBounds measures the parent.
    for (const SymbolHandle child : ChildrenOf(slot)) Transform(dc, *FindSlot(child), own);
    slot.origin = ForSlot(placed({}));
    // Both are already contained in `placed`; left in place, they would count a second time.
    slot.stretch = slot.dataOffset = {};
    SetBounds(dc, slot);
}

/// What cannot be drawn under a stretch.
bool NeedsNaturalSize(const SymbolSlot& slot) {
    // A stretch runs along the axes of the surroundings, which are aslant to those of a turned
    // symbol. At angle 0 these types can keep it.
    static constexpr BYTE kOnlyUnturned[] = {SYM_ARC,          SYM_ELLIPSE,     SYM_LABEL,    SYM_PIE,
                                             SYM_ROUND_RECT,   SYM_CHORD,       SYM_CURVE,    SYM_CLOSED_PARABOLA,
                                             SYM_CLOSED_CURVE, SYM_REVERSE_ARC, SYM_PARABOLA, SYM_TEXT_BLOCK};
    return IsDimensionLine(slot) || HasContent(slot) ||
           (slot.angle != 0 && std::ranges::count(kOnlyUnturned, slot.type));
}

bool Stretch(HDC dc, SymbolSlot& slot, const Affine& map) {
    StretchBox(slot, map);
    // The box has to be stretched first, since Unstretch works from the stretch that is recorded
    // there.
    if (NeedsNaturalSize(slot)) Unstretch(dc, slot);
    return true;
}

int ScaleValue(int value, int d, int n) {
    // Half of d is added to round: 7 with d = 2 and n = 3 gives (21 + 1) / 2 = 11. The product is
    // taken in 64 bits because it may not fit an int.
    return Clamp16((std::int64_t(value) * n + d / 2) / d);
}

void ScalePen(HDC dc, SymbolSlot& slot, int d, int n) {
    // The contraction belongs to the old pen and the expansion to the new one, so the sizes may
    // change only between the two.
    CONTRACTBORDER(&slot);
    slot.endSize = BYTE(std::clamp(ScaleValue(slot.endSize, d, n), 0, UINT8_MAX));
    slot.penWidth = Narrow(ScaleValue(slot.penWidth, d, n));
    slot.penHeight = Narrow(ScaleValue(slot.penHeight, d, n));
    CALCULATEBORDER(dc, &slot);
    EXPANDBORDER(&slot);
}

/// Whether a label was among what was scaled.
bool Scale(HDC dc, SymbolSlot& slot, int d, int n) {
    // The scale is about (0, 0), so a symbol away from it also moves.
    const Affine map = Affine::Scale({d, d}, {n, n});
    if (slot.type != SYM_COMPOSITE) {
        ScalePen(dc, slot, d, n);
        Stretch(dc, slot, map);
        return slot.type == SYM_LABEL;
    }
    // Below, only the members and the origin are scaled, so a stretch of the composite itself must
    // first go into the members.
    if (IsStretched(slot)) Unstretch(dc, slot);
    bool hasLabel = false;
    // `|=` does not stop at the first label, so the remaining members are scaled too.
    for (const SymbolHandle member : MembersOf(slot)) hasLabel |= Scale(dc, *FindSlot(member), d, n);
    slot.origin = ForSlot(map(Widen(slot.origin) + Widen(std::exchange(slot.dataOffset, {}))));
    SetBounds(dc, slot);
    return hasLabel;
}

/// The context's mapping, as it is seen from within its rotation and its current position.
Affine MappingOf(HDC dc) {
    const DCRecord* record = LookupDCRecord(dc);
    const Rotation rotation = record ? record->rotation : Rotation();
    const Affine plain = Affine::Of(GetMapping(dc));
    // With a rotation, a point is taken relative to the centre, turned, mapped, turned back and
    // put where the mapping takes the centre. Under an even scale the two turns cancel.
    const Affine map = rotation.angle == 0
                           ? plain
                           : Affine::Move(plain(rotation.centre)) * Affine::Turn(-rotation.angle) *
                                 plain.WithoutMove() * Affine::Turn(rotation.angle) * Affine::Move(-rotation.centre);
    return GetRelAbs(dc) == RELATIVE ? map.WithoutMove() : map;
}

} // namespace

void Unstretch(HDC dc, SymbolSlot& slot) {
    Transform(dc, slot, {});
}

} // namespace gfx

using namespace gfx;

void SCALEVALUES(int d, int n, int16_t* values, int count) {
    if (!values || d == 0 || count <= 0) return;
    for (int16_t& value : std::span(values, count)) value = Narrow(ScaleValue(value, d, n));
}

// True means that a label was scaled, not that the call succeeded. False may also mean a zero
// factor or no slot.
QorBool SCALESYM(QorDC dc, SymbolHandle symbol, int d, int n) {
    return d != 0 && n != 0 && WithSlot(symbol, [&](SymbolSlot& slot) { return Scale(dc, slot, d, n); });
}

QorBool SCALELIST(QorDC dc, SymbolList* list, int d, int n, QorRect* inner, QorRect* outer) {
    bool hasLabel = false;
    TransformMembers(list, inner, outer, [&](SymbolHandle member) { hasLabel |= SCALESYM(dc, member, d, n); });
    return hasLabel;
}

QorBool STRETCHSYM(SymbolHandle symbol, QorDC dc) {
    return IsValidDC(dc) &&
           WithSlot(symbol, [&](SymbolSlot& slot) { return Stretch(dc, slot, Affine::Of(GetMapping(dc))); });
}

QorBool STRETCHLIST(QorDC dc, SymbolList* list, QorRect* inner, QorRect* outer) {
    return dc && TransformMembers(list, inner, outer, [&](SymbolHandle member) { STRETCHSYM(member, dc); });
}

QorBool STRETCHSYMBOLTOFIT(QorDC dc, SymbolHandle symbol, const QorRect* target) {
    if (!target) return false;
    return WithSlot(symbol, [&](SymbolSlot& slot) {
        const RECT from = GeometryBox(slot), bounds = Widen(slot.bounds), room = Widen(*target);
        // The margins between bounds and geometry are kept. Geometry from 10 to 90 in bounds from
        // 5 to 95, fitted to 0 to 200, goes to 5 to 195.
        RECT to{room.left + from.left - bounds.left, room.top + from.top - bounds.top,
                room.right + from.right - bounds.right, room.bottom + from.bottom - bounds.bottom};
        if (slot.flags & SYM_KEEP_SHAPE) {
            // The longer wanted side sets the scale: 40 by 20 with 100 by 80 wanted becomes 100 by
            // 50.
            const int longest = std::max({from.Width(), from.Height(), 1}), wanted = std::max(to.Width(), to.Height());
            to = RectAt(to.TopLeft(), {MulDiv(wanted, from.Width(), longest), MulDiv(wanted, from.Height(), longest)});
        }
        return Stretch(dc, slot, Affine::Of(MappingBetween(from, to)));
    });
}

QorBool TRANSFORMSYM(SymbolHandle symbol, QorDC dc) {
    return IsValidDC(dc) && WithSlot(symbol, [&](SymbolSlot& slot) {
               Transform(dc, slot, MappingOf(dc));
               return true;
           });
}

QorBool TRANSFORMLIST(QorDC dc, SymbolList* list, QorRect* inner, QorRect* outer) {
    return dc && TransformMembers(list, inner, outer, [&](SymbolHandle member) { TRANSFORMSYM(member, dc); });
}

QorBool UNSTRETCHSYM(SymbolHandle symbol, QorDC dc) {
    return WithSlot(symbol, [&](SymbolSlot& slot) {
        Unstretch(dc, slot);
        return true;
    });
}

QorDC SETTRANSFORMDC(QorDC dc, const QorRect* from, const QorRect* to) {
    if (from && to)
        SetMapping(dc, MappingBetween(Widen(*from), Widen(*to)));
    else
        SETDEVICEMAPPING(dc, nullptr);
    return dc;
}

QorDC CREATETRANSFORMDC(const QorRect* from, const QorRect* to) {
    // The new context passes to the caller, who has to delete it.
    return SETTRANSFORMDC(CREATEIC("DISPLAY", nullptr, nullptr, nullptr), from, to);
}
