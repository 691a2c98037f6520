// Symbols between the five symbol versions.
#include "gfxlib/symbols/store/versions.h"

#include "gfxlib/kernel/draw/path.h"
#include "gfxlib/kernel/settings.h"
#include "gfxlib/symbols/draw/figures.h"
#include "gfxlib/symbols/geometry/bounds.h"
#include "gfxlib/symbols/geometry/placement.h"
#include "gfxlib/symbols/store/list_context.h"
#include "platform/base/scope_exit.h"
#include "qor/qorlib/fonts.h"
#include "qor/qorlib/placed_text.h"
#include "qor/qorlib/primitives.h"
#include "qor/qorlib/text_blocks.h"
#include "qor/qorvm.h"

#include <cstring>

using namespace platform;

using namespace qor;

namespace gfx {
namespace {

/// Version 1 keeps the index of one of these in the upper bits of its flags.
constexpr std::array kOldPenWidths{0, 15, 30, 48, 60, 120, 19, 38, 57, 76, 94};
constexpr int kWidthClassShift = 3;
constexpr int kOldCornerSize = 120;
constexpr int kOldArcIndex = 5, kOldCurveIndex = 4;
constexpr int kOldUnitsPerInch = 480;
constexpr int kLastWithoutBorders = 3, kLastWithOldText = 4;

// Walks down from the last entry to the first one that is not wider than the pen. The table is not
// sorted, so this order decides the outcome: width 40 passes 94, 76 and 57 and stops at 38, class
// 7, while width 16 goes all the way down to 15, class 1. Anything below 15 ends at class 0.
int WidthClassOf(int width) {
    int widthClass = kOldPenWidths.size() - 1;
    while (widthClass > 0 && kOldPenWidths[widthClass] > width) --widthClass;
    return widthClass;
}

// Zeroes everything from kOldSlotSize to the end of the slot. Going up, this clears what version 1
// has no values for; going down, it empties what version 1 cannot hold.
void DropNewFields(SymbolSlot& slot) {
    std::memset(reinterpret_cast<BYTE*>(&slot) + kOldSlotSize, 0, sizeof slot - kOldSlotSize);
}

void SetEvenBorder(SymbolSlot& slot, int border) {
    slot.border = ForSlot(RECT{border, border, border, border});
}

/// `shown` is the size at which the box that the stretch belongs to is drawn.
POINT Stretched(POINT point, SIZE shown, SlotPoint stretch) {
    // A side of no length is taken as one unit long, in the divisor too.
    const auto scale = [](int value, int size, int extra) {
        // The stretch is the natural size less the shown one. With 200 shown and a stretch of 50,
        // the natural side is 250 and a value of 100 becomes 100 * 200 / 250 = 80. The product is
        // taken in 64 bits and the result clamped to 16.
        const int side = std::max(size, 1);
        return Clamp16(std::int64_t(value) * side / std::max(side + extra, 1));
    };
    return {scale(point.x, shown.cx, stretch.x), scale(point.y, shown.cy, stretch.y)};
}

/// Gives a composite whose origin is its reference point the frame and bounds of its members.
void RebuildComposite(SymbolSlot& slot, const Extent& members, SIZE shown) {
    // Cleared even when there are no members, in which case frame, stretch and bounds stay as they
    // were. A caller that wants flags must set them afterwards.
    slot.flags = 0;
    if (IsVoid(members.inner)) return;
    const RECT &inner = members.inner, &outer = members.outer;
    // Uses the stretch that the slot came with, so it must be worked out before the stretch is
    // replaced below.
    const RECT frame = RectBetween(Stretched(inner.TopLeft(), shown, slot.stretch),
                                   Stretched(inner.BottomRight(), shown, slot.stretch));
    const POINT origin = Widen(slot.origin);
    slot.composite.frame = ForSlot(frame);
    // Natural size less shown size again, now measured on the members: an inner width of 250 in a
    // frame of 200 gives 50.
    slot.stretch = ForSlot(POINT{inner.Width() - frame.Width(), inner.Height() - frame.Height()});
    // The margin between the inner and the outer box is added to the frame unscaled. If the
    // members reach 5 units beyond their geometry on the left, the bounds reach 5 beyond the frame
    // there, however much it is stretched.
    slot.bounds = ForSlot(Moved(RectBetween(frame.TopLeft() + outer.TopLeft() - inner.TopLeft(),
                                            frame.BottomRight() + outer.BottomRight() - inner.BottomRight()),
                                origin));
}

// ---- Upward

void UpgradeOldFigure(SymbolSlot& slot) {
    // Must be read before the flags are rewritten below. A class beyond the table's eleven entries
    // gives a pen of width 0.
    const std::size_t widthClass = slot.flags >> kWidthClassShift;
    slot.penWidth = Narrow(widthClass < kOldPenWidths.size() ? kOldPenWidths[widthClass] : 0);
    // Half the pen, rounded up: a width of 15 gives a border of 8.
    SetEvenBorder(slot, (slot.penWidth + 1) / 2);
    // The bounds are first brought down to the bare geometry by taking the border off each side.
    // EXPANDBORDER then gets a slot whose border is set and whose bounds are free of the pen.
    QorRect geometry = Narrow(Widen(slot.bounds));
    SHRINKRECT(&geometry, slot.border.left);
    slot.bounds = ForSlot(Widen(geometry));
    EXPANDBORDER(&slot);
    // Keeps the style bits and drops the width class, which penWidth now carries.
    slot.flags = (slot.flags & SYM_PEN_STYLE) | SYM_OPAQUE;
    if (slot.type == SYM_ROUND_RECT) slot.shape.corner = kOldCornerSize;
    // Keeps the end point and zeroes the rest of the line's data, so dimensionUnit is 0 and
    // IsDimensionLine answers false.
    if (slot.type == SYM_LINE) slot.line = {.end = slot.line.end};
}

// Expects the members of a composite to be in the present form already, because their extent is
// measured here. The new fields are zeroed first, so each branch fills in just those that it
// needs.
void UpgradeFromVersion1(SymbolSlot& slot) {
    DropNewFields(slot);
    if (DataOf(slot) == SlotData::Label) {
        // Copied out first, since the assignment below rewrites the same storage in the present
        // layout.
        const SlotLabel old = slot.label;
        slot.type = SYM_LABEL;
        slot.flags &= SYM_FONT_STYLE;
        slot.label = {old.text, old.font, old.length, old.height, old.width, 0, {}, 0, 0};
    } else if (slot.type == SYM_COMPOSITE) {
        const Extent members = ExtentOf(MembersOf(slot));
        RebuildComposite(slot, members, Widen(slot.bounds).Size());
        // Follows RebuildComposite because that clears the flags. Of the members' flags,
        // SYM_RASTER alone is passed up.
        slot.flags = members.flags & SYM_RASTER;
    } else if (BORDEREDTYPE(slot.type)) {
        UpgradeOldFigure(slot);
    } else {
        slot.flags = SYM_OPAQUE | (IsPicture(slot) ? SYM_RASTER : 0);
    }
    // The background is chosen to differ from the colour that dominates: the fill where there is
    // one, else the pen. A shape filled with white gets a black background whatever its pen; an
    // unfilled one with a black pen gets a white one.
    const bool filled = FILLABLETYPE(slot.type) && slot.fill.index != 0;
    slot.backColor = (filled ? slot.fill.color : slot.penColor) == kWhite ? kBlack : kWhite;
}

void UpgradeBorder(SymbolSlot& slot) {
    // A dimension line counts as having ends even when endStyles is 0. For other types the styles
    // count only if the type cannot be filled.
    const bool hasEnds = IsDimensionLine(slot) || (!FILLABLETYPE(slot.type) && slot.endStyles != 0);
    slot.penHeight = slot.penAngle = slot.capAndJoin = 0;
    // Ends widen the border by their full size: a pen of 15 with ends of 40 gives 7 + 40 = 47.
    // Types without borders get 0, which keeps GeometryBox equal to their bounds.
    SetEvenBorder(slot, BORDEREDTYPE(slot.type) ? slot.penWidth / 2 + (hasEnds ? slot.endSize : 0) : 0);
}

void UpgradeTextBlock(SymbolSlot& slot) {
    const HGLOBAL block(slot.text.block);
    const TextBlockStyle unused{};
    if (gSettings.resetFonts || gSettings.resetFontWidths)
        TXTSETDEFAULTS(block, TXT_RESET_FONT_WIDTHS, TXT_RESET_FONT_WIDTHS, &unused);
    if (!TXTBLOCKSTATS(block, 0)) slot.text.drawFlags |= TXT_NO_WRAP;
}

// ---- Downward

/// The points of a figure as it would be drawn on the bench.
Points TraceFigure(const Workbench& bench, const SymbolSlot& slot) {
    // These settings are overwritten before the figure is placed and traced, so the trace does not
    // depend on what the record held. The placement lasts until the points have been collected.
    DCRecord& record = bench.Record();
    record.imageMode = ImageMode::IgnoreAspect;
    record.arcIndex = kOldArcIndex;
    record.curveIndex = kOldCurveIndex;
    const ScopedPlacement placed(record, slot);
    return TraceGeometry(record, slot);
}

// The listed types keep their own data as long as nothing turns them. Of the rest, a type without
// data follows the same rule, other bordered types become points even when upright, and unbordered
// ones such as composites are converted in other ways.
bool MustBecomePoints(const SymbolSlot& slot, bool rotated) {
    switch (slot.type) {
    case SYM_ARC:
    case SYM_REVERSE_ARC:
    case SYM_PIE:
    case SYM_ELLIPSE:
    case SYM_RECTANGLE:
    case SYM_POLYGON:
    case SYM_POLYLINE: return rotated;
    default: return DataOf(slot) == SlotData::None ? rotated : BORDEREDTYPE(slot.type) && slot.type != SYM_OLD_LABEL;
    }
}

/// A text block while it is drawn into labels.
struct LabelSink {
    OldSymbols symbols;
    int symbolVersion = 1;
};
// Set while AppendLabels draws a text, because SAVE_SINGLE_STRING is called back with no argument
// that could carry the sink. Null at other times, and the callback then answers false.
LabelSink* gLabelSink = nullptr;

/// Converts symbols that lie in composites which are turned, all told, by one angle. Version 1 turns only labels, so
/// the angle goes into the coordinates of everything else.
class Version1Converter {
public:
    Version1Converter(HDC dc, OldForm form, int angle) : m_dc(dc), m_form(form), m_turn{angle} {}

    // Adds to the result only when the whole symbol could be converted. A text block in the File
    // form goes its own way and may add several labels or none.
    bool Append(const SymbolSlot& source, OldSymbols& result) const {
        if (DataOf(source) == SlotData::Text && m_form == OldForm::File) return AppendLabels(source, 1, result);
        OldSymbol old{source};
        // The copied slot still holds the handles of the source, which keeps owning what they
        // name. Everything that is needed from them is therefore read through `source`.
        ClearHandles(old.slot);
        if (!(source.flags & SYM_SHARED_NAME)) std::ranges::copy(NameOf(source), std::back_inserter(old.name));
        SetFlags(old.slot, SYM_SHARED_NAME, 0);
        // Must come before ConvertData, which places points relative to the new origin and gives a
        // label the angle that is zeroed here.
        FoldPlace(old.slot);
        if (!ConvertData(source, old)) return false;
        // Asks for the type of the source, as the conversion may have changed that of the copy.
        if (BORDEREDTYPE(source.type) && source.type != SYM_OLD_LABEL) CodePenWidth(old.slot);
        // Last, so that the steps above can still use the fields beyond the size of version 1;
        // CodePenWidth reads penWidth.
        DropNewFields(old.slot);
        result.push_back(std::move(old));
        return true;
    }

    bool AppendLabels(const SymbolSlot& source, int symbolVersion, OldSymbols& result) const;

private:
    void FoldPlace(SymbolSlot& slot) const {
        // Measured before the origin changes, because a composite's box is its frame moved by the
        // origin.
        const RECT box = GeometryBox(slot);
        POINT offset = Widen(slot.dataOffset);
        if (DataOf(slot) == SlotData::Label)
            offset += RotatePoint(Widen(std::exchange(slot.label.position, {})), {slot.angle});
        // The offset is stretched first, then added to the origin, and the sum is turned by the
        // angle of the surrounding composites. The slot's own angle is left to ConvertData.
        slot.origin = ForSlot(RotatePoint(Widen(slot.origin) + Stretched(offset, box.Size(), slot.stretch), m_turn));
        slot.bounds = ForSlot(TurnedBounds(box, m_turn));
        slot.angle = 0;
    }

    bool ConvertData(const SymbolSlot& source, OldSymbol& old) const {
        if (MustBecomePoints(source, source.angle != 0 || m_turn.angle != 0)) return TurnIntoPoints(source, old);
        switch (DataOf(source)) {
        case SlotData::Composite: return ConvertMembers(source, old);
        case SlotData::Label: ConvertLabel(source, old); break;
        // Reached in the Copy form only. The block is passed on, not duplicated, so it still
        // belongs to the source and must not be freed through the old symbol.
        case SlotData::Text: old.textBlock = HGLOBAL(source.text.block); [[fallthrough]];
        case SlotData::Poly: old.points = CoordinatesOf(source); break;
        default: break;
        }
        // An upright reverse arc becomes a plain arc with start and end exchanged. A turned one
        // has already become points above.
        if (source.type == SYM_REVERSE_ARC) {
            old.slot.type = SYM_ARC;
            std::swap(old.slot.arc.start, old.slot.arc.end);
        }
        return true;
    }

    bool TurnIntoPoints(const SymbolSlot& source, OldSymbol& old) const {
        Points points = TraceFigure(Workbench(m_dc), source);
        // Two points are the least that make a line, and the count has to fit the slot's signed 16
        // bits. Failure here makes the whole conversion fail, including that of any composite
        // around the figure.
        if (points.size() < 2 || points.size() > INT16_MAX) return false;
        RotatePoints(points, m_turn);
        SymbolSlot& slot = old.slot;
        const SymbolFill fill = FILLABLETYPE(source.type) ? source.fill : SymbolFill{};
        // The old type's data must go before the line or polygon is written over it. The points
        // are taken as drawn, so no stretch is left to apply.
        std::ranges::fill(slot.data, 0);
        slot.stretch = {};
        slot.bounds = ForSlot(BoundsOf(points));
        if (points.size() == 2) {
            slot.type = SYM_LINE;
            slot.origin = ForSlot(points[0]);
            // The end is counted from the origin, which is the first point: (10, 10) and (40, 30)
            // give an end of (30, 20).
            slot.line.end = ForSlot(points[1] - points[0]);
            return true;
        }
        slot.type = FILLABLETYPE(source.type) ? SYM_POLYGON : SYM_POLYLINE;
        slot.poly = {fill, 0, Narrow(points.size())};
        // Counted from the origin that FoldPlace has set, not from the first point.
        for (const POINT point : points) old.points.push_back(point - Widen(slot.origin));
        return true;
    }

    void ConvertLabel(const SymbolSlot& source, OldSymbol& old) const {
        SymbolSlot& slot = old.slot;
        old.text = LabelText(source);
        // FoldPlace has cleared the angle; the label gets back its own plus that of the composites
        // around it.
        slot.angle = Narrow(ADDANGLES(source.angle, m_turn.angle));
        if (slot.label.font >= COUNTHOSTFONTS()) slot.type = SYM_OLD_LABEL;
        if (source.angle != 0) return;
        // An upright label has its alignment turned into a shift of the origin, so the alignment
        // can be reset without moving the text. The shift turns with the surrounding composites.
        const POINT shift = AlignmentShift(slot.label.alignment, Widen(source.bounds).Size());
        slot.origin = ForSlot(Widen(slot.origin) + RotatePoint(shift, m_turn));
        slot.label.alignment = 0;
    }

    bool ConvertMembers(const SymbolSlot& source, OldSymbol& old) const {
        // Members are turned by the composite's own angle as well, because the composite's angle
        // has been reset to 0.
        const Version1Converter inside(m_dc, m_form, ADDANGLES(m_turn.angle, source.angle));
        for (const SymbolHandle member : MembersOf(source)) {
            const SymbolSlot& slot = *FindSlot(member);
            if (m_form == OldForm::Copy && DataOf(slot) == SlotData::Bitmap) continue;
            if (!inside.Append(slot, old.members)) return false;
        }
        Extent members;
        // Inner and outer box are the same here, so the composite's bounds become its frame moved
        // to the origin, with no extra margin.
        for (const OldSymbol& member : old.members) members.Add({Widen(member.slot.bounds), Widen(member.slot.bounds)});
        RebuildComposite(old.slot, members, GeometryBox(source).Size());
        // Counted from the converted members, which may be fewer or more than the source's:
        // bitmaps can drop out and one text can become many labels. A count too large for a WORD
        // is refused by the next line.
        old.slot.composite.members.count = WORD(old.members.size());
        return old.members.size() <= UINT16_MAX;
    }

    static void CodePenWidth(SymbolSlot& slot) {
        // The width is rounded to a table entry, and the bounds grow by that entry instead of the
        // real width. A pen of 40 is stored as class 7, bits 7 << 3 = 56, and the bounds grow by
        // 38 on each side.
        const int widthClass = WidthClassOf(slot.penWidth), width = kOldPenWidths[widthClass];
        slot.flags = BYTE((slot.flags & SYM_PEN_STYLE) | widthClass << kWidthClassShift);
        slot.bounds = ForSlot(Inflated(Widen(slot.bounds), width, width));
    }

    HDC m_dc;
    OldForm m_form;
    Rotation m_turn;
};

bool Version1Converter::AppendLabels(const SymbolSlot& source, int symbolVersion, OldSymbols& result) const {
    // The stretch is taken out of a copy, so that saving leaves the caller's symbol as it is.
    const ListContext scratch = CREATELC(VM_MOVEABLE, 1);
    // Declared before freeCopy so that it runs after it: the copy is freed while its list context
    // still exists.
    const ScopeExit deleteScratch([&] { DELETELC(scratch); });
    SymbolList copies{};
    const ScopeExit freeCopy([&] { FREELIST(scratch, &copies); });
    const SymbolHandle copy = APPENDSYM(&copies, CopySlot(scratch, source));
    if (!copy || (IsStretched(source) && !UNSTRETCHSYM(copy, m_dc))) return false;

    const SymbolSlot& slot = *FindSlot(copy);
    LabelSink sink{{}, symbolVersion};
    // Restores the previous sink at the end of the scope, which matters when a text holds a symbol
    // that holds a text itself.
    const ScopedValue collecting(gLabelSink, &sink);
    DCRecord& record = *LookupDCRecord(m_dc);
    // The turn of the surrounding composites has to be in the record before the symbol's own
    // placement is applied. Both are undone on every way out.
    const ScopedValue turned(record.rotation, m_turn);
    const ScopedPlacement placed(record, slot);
    // LabelForString reads the background colour back from the context.
    const ScopedMode background(m_dc, SetBkColor, slot.backColor);
    const ScopedMode transparent(m_dc, SetBkMode, TRANSPARENT);
    if (slot.text.block && !DrawTextBlock(m_dc, slot, slot.text.drawFlags, SAVE_SINGLE_STRING)) return false;
    // Labels reach the result only after the whole text was drawn, so a failure half way leaves it
    // untouched. A text without a block succeeds with no labels.
    std::ranges::move(sink.symbols, std::back_inserter(result));
    return true;
}

/// Gives a display the units in which version 1 measures its text.
void UseOldUnits(HDC dc) {
    const SIZE pixels{GetDeviceCaps(dc, HORZRES), GetDeviceCaps(dc, VERTRES)};
    // At 96 pixels an inch, a display 1920 pixels wide is 1920 * 480 / 96 = 9600 units wide.
    const SIZE units{MulDiv(pixels.cx, kOldUnitsPerInch, GetDeviceCaps(dc, LOGPIXELSX)),
                     MulDiv(pixels.cy, kOldUnitsPerInch, GetDeviceCaps(dc, LOGPIXELSY))};
    // Extents must fit in 16 bits. 40000 units need one halving, and the pixels are halved as
    // often, so the scale stays the same but for rounding.
    int halvings = 0;
    while (std::max(units.cx, units.cy) >> halvings > INT16_MAX) ++halvings;
    SetMapping(dc, {MM_ISOTROPIC,
                    {},
                    {units.cx >> halvings, units.cy >> halvings},
                    {},
                    {pixels.cx >> halvings, pixels.cy >> halvings}});
    LookupDCRecord(dc)->fontMapping = QOR_FONT_UNFITTED;
    SETBORDERMAPPING(dc, true);
}

// The display lives until the conversion is over, as the converter keeps its context. When the
// conversion fails, whatever was collected so far is dropped.
template <class Convert> std::optional<OldSymbols> OnOldDisplay(OldForm form, Convert convert) {
    const RegisteredDisplay display;
    OldSymbols result;
    UseOldUnits(display);
    return convert(Version1Converter(display, form, 0), result) ? std::optional(std::move(result)) : std::nullopt;
}

OldSymbol LabelForString(HDC dc, POINT at, AnsiView text, bool opaque, const FontSpec& font, int angle) {
    DCRecord& record = *LookupDCRecord(dc);
    const Rotation turn = record.rotation;
    // The string is measured without rotation; the turn saved above is then applied to its origin,
    // box and angle by hand.
    const ScopedValue upright(record.rotation, Rotation());
    const POINT extent = UnpackPoint(GETTEXTEXTENT(dc, text.data(), int(text.size())));
    OldSymbol label{.text = AnsiString(text)};
    SymbolSlot& slot = label.slot;
    slot.type = SYM_LABEL;
    slot.flags = BYTE((font.style & SYM_FONT_STYLE) | (opaque ? SYM_OPAQUE : 0));
    slot.origin = ForSlot(RotatePoint(at, turn));
    slot.bounds = ForSlot(TurnedBounds(RectAt(at, {extent.x, extent.y}), turn));
    slot.angle = Narrow(ADDANGLES(angle, turn.angle));
    slot.penColor = GetTextColor(dc);
    slot.backColor = GetBkColor(dc);
    slot.label = {.font = font.face, .length = Narrow(text.size()), .height = font.height, .width = font.width};
    return label;
}

/// A symbol in a text takes the form of version 1 too, and is then brought up to that of the drawing.
bool AppendEmbedded(HDC dc, const SymbolSlot& embedded, LabelSink& sink) {
    // Marks where this symbol's conversions begin. Strings collected earlier are in the present
    // form already and must not be upgraded again.
    const std::size_t first = sink.symbols.size();
    if (!Version1Converter(dc, OldForm::File, 0).Append(embedded, sink.symbols)) return false;
    const auto upgrade = [](const auto& self, OldSymbol& old) -> void {
        for (OldSymbol& member : old.members) self(self, member);
        // Composites are left out because the upgrade looks their members up by handle, and an
        // OldSymbol holds them in a vector instead.
        if (old.slot.type != SYM_COMPOSITE) UpgradeFromVersion1(old.slot);
    };
    if (sink.symbolVersion > 1)
        for (OldSymbol& old : std::span(sink.symbols).subspan(first)) upgrade(upgrade, old);
    return true;
}

} // namespace

// One branch at most runs, so a slot is not led through the versions in between. Version 1 goes
// straight to the present form, 2 and 3 get borders, 4 changes text blocks alone, and later ones
// stay as they are.
void UpgradeSymbol(SymbolSlot& slot, int version) {
    if (version <= 1)
        UpgradeFromVersion1(slot);
    else if (version <= kLastWithoutBorders)
        UpgradeBorder(slot);
    else if (version == kLastWithOldText && slot.type == SYM_TEXT_BLOCK && slot.text.block)
        UpgradeTextBlock(slot);
}

std::optional<OldSymbols> ConvertToVersion1(const SymbolSlot& slot, OldForm form) {
    return OnOldDisplay(form, [&](const auto& converter, OldSymbols& out) { return converter.Append(slot, out); });
}

std::optional<OldSymbols> TextBlockAsLabels(const SymbolSlot& slot, int symbolVersion) {
    return OnOldDisplay(OldForm::File, [&](const auto& converter, OldSymbols& out) {
        return converter.AppendLabels(slot, symbolVersion, out);
    });
}

Points FlattenFigure(const SymbolSlot& slot) {
    SymbolSlot natural = AtReferencePoint(slot);
    // Cleared in the copy, so the points come out unturned and the caller's slot is not changed.
    natural.angle = 0;
    return TraceFigure(Workbench({}), natural);
}

} // namespace gfx

using namespace gfx;

QorBool SAVE_SINGLE_STRING(QorDC dc, int x, int y, const char* text, int length, QorBool opaque, const FontSpec* font,
                           int angle) {
    // An empty string prints nothing and counts as saved. The length is not looked at when `text`
    // is null, since the call then stands for a symbol.
    if (text && length <= 0) return true;
    if (!gLabelSink || !LookupDCRecord(dc)) return false;
    return Guarded([&] {
        if (!text) {
            // With no text, the font argument carries the handle of a symbol embedded in the text.
            // A handle that names no living symbol is skipped with success, so that the remaining
            // text is still saved.
            const SymbolSlot* embedded = FindSlot(SymbolHandle(reinterpret_cast<std::uintptr_t>(font)));
            return !embedded || AppendEmbedded(dc, *embedded, *gLabelSink);
        }
        if (!font) return false;
        gLabelSink->symbols.push_back(LabelForString(dc, {x, y}, AnsiView(text, length), opaque, *font, angle));
        return true;
    });
}
