// What is painted inside a symbol's outline: gradients, and the content of clipped and tiled groups.
#include "gfxlib/kernel/gradient/band_fills.h"
#include "gfxlib/kernel/gradient/gradient_colors.h"
#include "gfxlib/kernel/settings.h"
#include "gfxlib/symbols/draw/attributes.h"
#include "gfxlib/symbols/draw/draw_context.h"
#include "gfxlib/symbols/draw/figures.h"
#include "gfxlib/symbols/geometry/bounds.h"
#include "gfxlib/symbols/geometry/placement.h"
#include "qor/qorlib/primitives.h"

using namespace platform;

using namespace qor;

namespace gfx {
namespace {

// Paints the inside of a symbol with a gradient, or with a group's content drawn once or as tiles.
// DrawWithGradient returns no value when there is no gradient, so that the caller can tell this
// from a failed drawing. Gradient bands reach beyond the outline, so PaintRuns usually sets a clip
// path around each run of members, paints inside it and strokes the run outside that clip. A false
// result from a step ends the drawing.
constexpr BYTE kGradientKindBits = 0x03;

DeviceClass ClassOf(const DCRecord& record) {
    const auto context = GetSymbolDrawContext(record.dc);
    return context ? context->deviceClass : DeviceClass::Other;
}

// ---- Runs

/// Members that make one clip path. Without any, it is the symbol's own geometry.
using ClipRun = std::vector<SymbolHandle>;

// Rectangles that merely touch count as overlapping: a right edge of 10 meets a left edge of 10.
bool Overlap(const RECT& a, const RECT& b) {
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

/// A device that clips by itself takes only so long a path, so it is given closed members that lie apart one by one.
std::vector<ClipRun> RunsOf(const DCRecord& record, const SymbolSlot& slot) {
    // One empty run stands for the symbol's own geometry, whereas a group without members gives no
    // runs and so paints nothing, successfully.
    if (DataOf(slot) != SlotData::Group) return {ClipRun()};
    const std::vector<SymbolHandle> members = MembersOf(slot);
    std::vector<ClipRun> runs;
    for (auto start = members.begin(), last = start; start != members.end(); start = ++last) {
        RECT bounds = Widen(FindSlot(*start)->bounds);
        // On other devices this starts true, so the first pass takes all members into a single
        // run.
        bool joined = ClassOf(record) != DeviceClass::ClipsToPaths;
        for (auto next = start + 1; next != members.end(); ++next) {
            const SymbolSlot& member = *FindSlot(*next);
            // Once a later member is not fillable, it and everything after it join the run.
            joined = joined || !FILLABLETYPE(member.type);
            if (!joined && !Overlap(bounds, Widen(member.bounds))) continue;
            // A run is an unbroken stretch of the member list, so members skipped on the way to an
            // overlapping one come in too. If only the first and third overlap, the run holds all
            // three.
            last = next;
            bounds = UnionBounds(bounds, Widen(member.bounds));
        }
        runs.emplace_back(start, last + 1);
    }
    return runs;
}

/// Confines drawing to a run for a scope.
class ScopedRunClip {
public:
    ScopedRunClip(DCRecord& record, const SymbolSlot& slot, const ClipRun& run) : m_dc(record.dc) {
        if (!BEGINCLIPPATH(m_dc, &m_save)) return;
        // The path is closed however the drawing below ends, and only this result decides whether
        // the clip counts as made. If the path could not be begun, m_made stays false.
        const ScopeExit end([&] { m_made = ENDCLIPPATH(m_dc, &m_save); });
        if (run.empty()) DrawGeometry(record, slot);
        for (const SymbolHandle member : run) DRAWSYM(member, m_dc);
    }
    ScopedRunClip(const ScopedRunClip&) = delete;
    ScopedRunClip& operator=(const ScopedRunClip&) = delete;
    ~ScopedRunClip() { DELETECLIPPATH(m_dc, &m_save); }

    explicit operator bool() const { return m_made; }

private:
    HDC m_dc;
    // Zeroed because the destructor hands it to DELETECLIPPATH even when BEGINCLIPPATH failed.
    QorClipSave m_save{};
    bool m_made = false;
};

bool StrokeRun(DCRecord& record, const SymbolSlot& slot, const ClipRun& run) {
    // A group with a pen has its members drawn in one path, under the group's pen. Everything else
    // goes to StrokeSymbol.
    if (run.empty() || !HasPen(slot)) return StrokeSymbol(record, slot);
    const ScopedAttributes pen(record, slot, Tools::Pen);
    BEGINPATH(record.dc, QOR_PATH_FIGURE);
    // Declared after the pen, so the path ends while the group's pen is still selected.
    const ScopeExit end([&] { ENDPATH(record.dc); });
    return std::ranges::all_of(
        run, [&](SymbolHandle member) { return DRAWSYM(member, record.dc) && CALLABORTPROC(record.dc); });
}

/// Runs `paint` inside each run, and strokes the run.
template <class Paint> bool PaintRuns(DCRecord& record, const SymbolSlot& slot, DrawOrder order, Paint paint) {
    const auto paintInside = [&](const ClipRun& run) {
        // The clip lives only as long as this lambda runs, so the stroke is not cut off at the
        // outline it follows.
        const ScopedRunClip clip(record, slot, run);
        return clip && paint(run);
    };
    return std::ranges::all_of(RunsOf(record, slot), [&](const ClipRun& run) {
        // Going forward, the stroke comes last and lies over the paint; in the other order it is
        // drawn first.
        return order == DrawOrder::Forward ? paintInside(run) && StrokeRun(record, slot, run)
                                           : StrokeRun(record, slot, run) && paintInside(run);
    });
}

// ---- Gradients

void ChooseMethod(const DCRecord& record, const SymbolSlot& slot, GradientParams& gradient) {
    // At most one method is chosen, and the first that fits wins. If none is, DrawWithGradient
    // fills bands inside clip paths.
    const bool direct = !record.Has({ImageMode::CheckDevice, ImageMode::SoftwareClip});
    const bool plain = direct && !record.Has(ImageMode::DevicePaths), display = record.caps.technology == DT_RASDISPLAY;
    // Both the symbol's rotation and, for kind 0, the gradient's own angle must be whole quarter
    // turns. Only then does a rectangle coincide with its bounding box and need no clip path.
    const bool upright = record.rotation.angle % kQuarterTurn == 0 &&
                         ((gradient.kindBits & kGradientKindBits) != 0 || gradient.angle % kQuarterTurn == 0);
    if (gSettings.allowClipBoxGradients && plain && slot.type == SYM_RECTANGLE && upright)
        gradient.clipBoxMethod = true;
    else if (gSettings.allowXorGradients && plain && !display && ClassOf(record) == DeviceClass::Raster)
        gradient.xorMethod = true;
    else if (direct && (display || !(record.caps.polygonalCaps & PC_POLYGON)))
        gradient.contextMethod = true;
}

std::optional<GradientParams> GradientOf(const DCRecord& record, const SymbolSlot& slot) {
    if (!FILLABLETYPE(slot.type) || (slot.fill.index & SYM_FILL_KIND) != SYM_FILL_SOLID) return std::nullopt;
    const unsigned number = slot.fill.index & SYM_FILL_NUMBER;
    const auto context = GetSymbolDrawContext(record.dc);
    GradientParams given{};
    // Number 0 is a plain solid fill, and equal colours would give no visible gradient. The hook
    // comes last, so it is called only when all else allows a gradient.
    if (number == 0 || !context || context->deviceClass == DeviceClass::Plotter || slot.backColor == slot.fill.color ||
        !context->gradientHook || !context->gradientHook(record.dc, number, &given))
        return std::nullopt;
    // Only the description is taken from the hook, with the centre limited to the whole area. The
    // method flags it may have set are dropped, since ChooseMethod decides those.
    return GradientParams{.kindBits = given.kindBits,
                          .centreX = std::min<BYTE>(given.centreX, kWholeArea),
                          .centreY = std::min<BYTE>(given.centreY, kWholeArea),
                          .angle = given.angle,
                          .startColor = FILTER_COLOR(record.dc, slot.backColor),
                          .endColor = FILTER_COLOR(record.dc, slot.fill.color)};
}

/// Covers an outline, given in pixels, and some of what lies around it.
bool FillBands(HDC dc, const GradientParams& gradient, Points outline) {
    // The outline is a copy, so the conversion below leaves the caller's pixels intact for the
    // next call.
    if (outline.empty()) return true;
    const ScopedAbsolute absolute(dc);
    const ScopedMode fillMode(dc, SetPolyFillMode, ALTERNATE);
    const ScopedMode backMode(dc, SetBkMode, OPAQUE);
    const ScopedMode mix(dc, SetROP2, gradient.xorMethod ? R2_XORPEN : GetROP2(dc));
    const ScopedDeviceMapping pixels(dc);
    std::ignore = SetAspectMapping(dc);
    // The new mapping must be in place first, so that the points are in the units in which the
    // bands are drawn.
    DPtoLP(dc, outline);
    if ((gradient.kindBits & kGradientKindBits) == 0) return FillRotatedGradient(dc, gradient, outline);
    const bool boxed = gradient.clipBoxMethod || gradient.xorMethod;
    return FillRadialGradient(dc, gradient, outline, boxed ? std::optional(BoundsOf(outline)) : std::nullopt);
}

bool DrawWithContextGradient(DCRecord& record, const SymbolSlot& slot, const GradientParams& gradient) {
    // The context counts kinds from 1, so kind bits 0 to 3 become 1 to 4.
    const QorGradient state{WORD((gradient.kindBits & kGradientKindBits) + 1),
                            gradient.angle,
                            gradient.centreX,
                            gradient.centreY,
                            gradient.startColor,
                            gradient.endColor};
    QorGradient previous;
    if (!SETGRADIENTFILL(record.dc, &state, &previous)) return true;
    const ScopeExit restore([&] { SETGRADIENTFILL(record.dc, &previous, nullptr); });
    // A fillable symbol gets the null brush here, as the context's gradient does the filling. The
    // attributes end before the earlier gradient is put back.
    const ScopedAttributes pen(record, slot, Tools::Pen);
    return DrawGeometry(record, slot);
}

// ---- Content

/// The part of `area` that can be seen; both are as the context's rotation finds them.
RECT VisiblePart(const DCRecord& record, const RECT& area) {
    // A metafile is played elsewhere later, so the present clip box says nothing about what will
    // be seen.
    if (record.Has(ImageMode::CheckDevice) || record.caps.technology == DT_METAFILE) return area;
    const RECT clip = GetClipBox(record.dc);
    // The clip box is turned back by the rotation so that it can be compared with the area, and
    // one unit is added on each side for rounding.
    const RECT seen =
        TurnedBounds(RectBetween(clip.TopLeft(), clip.BottomRight()), {-record.rotation.angle, record.rotation.centre});
    return IntersectRect(area, Inflated(seen, 1, 1));
}

/// The content's bounds, unless they are plainly false: a damaged drawing could have a large figure drawn at every
/// pixel.
RECT TileOf(HDC dc, const SymbolSlot& content) {
    const RECT stated = Widen(content.bounds);
    if (IsStretched(content) || IsPicture(content)) return stated;
    // Measuring writes to the slot, so it is done on a copy.
    SymbolSlot measured = content;
    SetBounds(dc, measured);
    const RECT real = Widen(measured.bounds);
    // The measured size wins only when clearly more than double: for a stated width of 10, 21
    // halves to 10 and changes nothing, while 22 halves to 11 and does.
    return real.Width() / 2 > stated.Width() || real.Height() / 2 > stated.Height() ? real : stated;
}

bool DrawTiles(DCRecord& record, SymbolHandle content, const RECT& covered, DrawOrder order) {
    const SymbolSlot* slot = FindSlot(content);
    if (!slot || IsVoid(Widen(slot->bounds))) return true;
    const POINT at = RelativeOffset(record.dc);
    const RECT tile = Moved(TileOf(record.dc, *slot), at), area = VisiblePart(record, Moved(covered, at));
    // A step of at least 1 keeps the loops moving and the remainder below defined.
    const int width = std::max(tile.Width(), 1), height = std::max(tile.Height(), 1);
    const auto lastAtOrBefore = [](int edge, int start, int step) {
        // The remainder in C++ keeps the sign of the dividend, so it is made positive first. For
        // edge -3, start 10 and step 8 it goes from -5 to 3, giving -6, which is 10 less two
        // steps.
        return edge - ((edge - start) % step + step) % step;
    };
    // Rows and columns are counted from the content's own place, not from the run's, so the tiles
    // of neighbouring runs line up.
    for (int y = lastAtOrBefore(area.top, tile.top, height); y < area.bottom; y += height) {
        for (int x = lastAtOrBefore(area.left, tile.left, width); x < area.right; x += width) {
            // The content is drawn at its own coordinates, so the origin moves by the distance
            // from its tile to this one, which is nothing for the tile at its own place.
            const ScopedOrigin moved(record.dc, at + POINT{x, y} - tile.TopLeft());
            if (!DrawSymbol(content, record.dc, order)) return false;
        }
    }
    return true;
}

void FillBox(DCRecord& record, const SymbolSlot& slot, const RECT& box) {
    // The brush alone is chosen, so a bordered symbol's box gets no outline of its own.
    const ScopedAttributes brush(record, slot, Tools::Brush);
    RECTANGLE(record.dc, box.left, box.top, box.right, box.bottom);
}

} // namespace

std::optional<bool> DrawWithGradient(DCRecord& record, const SymbolSlot& slot) {
    auto gradient = GradientOf(record, slot);
    if (!gradient) return std::nullopt;
    ChooseMethod(record, slot, *gradient);
    if (gradient->contextMethod) return DrawWithContextGradient(record, slot, *gradient);

    const Points outline = TraceGeometry(record, slot);
    const auto fill = [&] { return FillBands(record.dc, *gradient, outline); };
    if (gradient->clipBoxMethod) return fill() && StrokeSymbol(record, slot);
    if (gradient->xorMethod)
        return fill() && RestoreFillState(record.dc, [&] { DrawGeometry(record, slot); }) && fill() &&
               StrokeSymbol(record, slot);
    // Each run is filled with the bands of the whole outline, so the gradient continues across the
    // members rather than starting again in each.
    return PaintRuns(record, slot, DrawOrder::Forward, [&](const ClipRun&) { return fill(); });
}

bool DrawClippedGroup(DCRecord& record, const SymbolSlot& slot, DrawOrder order) {
    const auto gradient = GradientOf(record, slot);
    const Points outline = gradient ? TraceGeometry(record, slot) : Points();
    // A device that clips to paths gets a plain fill as a box inside each run's clip; the others
    // fill the whole group at once, outside PaintRuns.
    const bool fillsWhole = !gradient && ClassOf(record) != DeviceClass::ClipsToPaths;
    const auto paint = [&](const ClipRun& run) {
        const RECT covered = ExtentOf(run).outer;
        if (gradient && !FillBands(record.dc, *gradient, outline)) return false;
        if (!gradient && !fillsWhole && HasFill(slot)) FillBox(record, slot, covered);
        return slot.type == SYM_TILED_GROUP ? DrawTiles(record, slot.group.content, covered, order)
                                            : DrawSymbol(slot.group.content, record.dc, order);
    };
    // The whole fill lies beneath the content, so it comes first going forward and last in the
    // other order.
    if (order == DrawOrder::Forward)
        return (!fillsWhole || FillSymbol(record, slot)) && PaintRuns(record, slot, order, paint);
    return PaintRuns(record, slot, order, paint) && (!fillsWhole || FillSymbol(record, slot));
}

} // namespace gfx
