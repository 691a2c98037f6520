// Importing a metafile: the records that draw.
#include "gfxlib/symbols/draw/dib.h"
#include "gfxlib/symbols/geometry/placement.h"
#include "gfxlib/symbols/metafile/importer.h"
#include "gfxlib/symbols/store/constructors.h"
#include "platform/base/bytes.h"
#include "platform/graphics/graphics.h"
#include "qor/qorvm.h"

using namespace platform;

using namespace qor;

namespace gfx {
namespace {

// Makes symbols from the drawing records of a metafile. ImportFigure chooses by the function of
// the record; whatever it does not name goes to ImportBitmap, which passes over functions that
// have no row in kTransfers. Points are mapped to pixels through the importer's context, so its
// mapping, current position, alignment and colours at the time of the record shape the result.
// Finished symbols go through Add, which appends them and gives them fill, pen and background.
// False is returned for a record that is too short or cannot be read.
constexpr int kCornerDivisor = 8;
constexpr unsigned kMitredJoin = QOR_JOIN_MITRE << 12;
constexpr LOGPEN kNoPen{PS_NULL};

/// Where the parameters of a transfer stand, in words.
struct TransferLayout {
    WORD function;
    // Each is the index of the first word of its item. In the rows that copy without scaling,
    // `sourceSize` and `size` are the same place.
    std::size_t sourceSize, source, size, target, bitmap;
    bool isDib;
    bool countsFromBottom;
};

constexpr TransferLayout kTransfers[] = {
    {META_BITBLT, 4, 2, 4, 6, 8, false, false},      {META_DIBBITBLT, 4, 2, 4, 6, 8, true, false},
    {META_STRETCHBLT, 2, 4, 6, 8, 10, false, false}, {META_DIBSTRETCHBLT, 2, 4, 6, 8, 10, true, false},
    {META_SETDIBTODEV, 5, 3, 5, 7, 9, true, true},   {META_STRETCHDIB, 3, 5, 7, 9, 11, true, true}};

/// The high byte of a function is the number of its fixed parameters.
bool HasFixedParameters(const METARECORD& record) {
    // META_LINETO, for example, is 0x0213 and needs two words.
    return record.WordCount() >= HIBYTE(record.rdFunction);
}

std::optional<Points> ReadPoints(ByteReader& in, int count) {
    // This is checked before the vector is made, so that a count larger than the record reserves
    // no memory. The test for a negative count must come first, as the product is unsigned.
    if (count < 0 || in.Remaining() < count * sizeof(QorPoint)) return std::nullopt;
    Points points(count);
    for (POINT& point : points) point = in.Point();
    return points;
}

BYTE AlignmentOf(UINT align) {
    // The flags share bits: TA_CENTER is 6 and TA_RIGHT 2, TA_BASELINE is 24 and TA_BOTTOM 8. So
    // the whole field is masked and compared; a plain bit test would take centred text for
    // right-aligned too.
    const UINT across = align & TA_CENTER, down = align & TA_BASELINE;
    return (across == TA_CENTER ? SYM_ALIGN_CENTRE : 0) | (across == TA_RIGHT ? SYM_ALIGN_RIGHT : 0) |
           (down == TA_BASELINE ? SYM_ALIGN_MIDDLE : 0) | (down == TA_BOTTOM ? SYM_ALIGN_BOTTOM : 0);
}

HBITMAP ReadPlainBitmap(ByteView bytes) {
    ByteReader in(bytes);
    in.U16();
    const int width = in.I16(), height = in.I16();
    // The stored line length is passed over; the check below works it out from width and depth.
    in.U16();
    const int planes = in.U8(), bits = in.U8();
    if (width <= 0 || height <= 0 || in.Remaining() < std::size_t(BitmapLineBytes(width, bits)) * height) return {};
    return CreateBitmap(width, height, planes, bits, in.Take(in.Remaining()));
}

/// The part of a bitmap as a raster operation leaves it on white, in the context's colours.
HVBM CombineOnWhite(HDC dc, HBITMAP bitmap, const RECT& part, DWORD rop) {
    const MemoryDC result(OwnedDC(CreateIC("DISPLAY")), part.Width(), part.Height());
    // GDI paints a monochrome bitmap in the text and background colours of the target, so these
    // have to be set before the transfer.
    SetTextColor(result, GetTextColor(dc));
    SetBkColor(result, GetBkColor(dc));
    PatBlt(result, 0, 0, part.Width(), part.Height(), WHITENESS);
    BitBlt(result, 0, 0, part.Width(), part.Height(), MemoryDC(bitmap), part.left, part.top, rop);
    return VBMGDITOVBM(result.Bitmap(), VM_MOVEABLE, nullptr);
}

} // namespace

POINT MetafileImporter::Pixel(POINT point) const {
    LPtoDP(m_dc, point);
    // The way through 16 bits leaves a value that a symbol can store.
    return Widen(Narrow(point));
}

bool MetafileImporter::ImportFigure(const METARECORD& record) {
    switch (const WORD function = record.rdFunction) {
    case META_POLYGON:
    case META_POLYLINE:
    case META_POLYPOLYGON: return ImportPolygons(record);
    case META_TEXTOUT:
    case META_EXTTEXTOUT: return ImportText(record);
    case META_LINETO: {
        const POINT to = PointAt(record, 0);
        // MoveTo returns the former position, which starts the line, and also moves the context on
        // for the next record. Both points are still logical; MakePolygon maps them.
        Add(MakePolygon(SYM_POLYLINE, {MoveTo(m_dc, to), to}));
        break;
    }
    case META_ELLIPSE: AddBox(SYM_ELLIPSE, PixelBoxAt(record, 0)); break;
    case META_RECTANGLE: AddBox(SYM_RECTANGLE, PixelBoxAt(record, 0)); break;
    case META_ROUNDRECT:
        // The width of the corner ellipse is mapped to pixels and divided: 40 pixels give a corner
        // of 5. A mirrored mapping makes it negative, hence the absolute value.
        AddBox(SYM_ROUND_RECT, PixelBoxAt(record, 2),
               std::abs(LogicalSizeToDevice(m_dc, {record.Signed(1), 0}).cx) / kCornerDivisor);
        break;
    case META_PATBLT: {
        const POINT corner = PointAt(record, 4);
        // The extent is added before the mapping, as it is in logical units, and it may be
        // negative, so the corners are sorted.
        AddSolidBox(RectBetween(Pixel(corner), Pixel(corner + PointAt(record, 2))), m_tools.brush.fill);
        break;
    }
    case META_SETPIXEL: AddSolidBox(RectAt(Pixel(PointAt(record, 2)), {}), {SYM_FILL_SOLID, record.Long(0)}); break;
    case META_ARC:
    case META_PIE:
    case META_CHORD: {
        const QorRect box = Narrow(PixelBoxAt(record, 4));
        // Metafile records hold the parameters last to first: the end point stands at 0, the start
        // at 2 and the box at 4.
        const POINT start = Pixel(PointAt(record, 2)), end = Pixel(PointAt(record, 0));
        const BYTE type = function == META_ARC ? SYM_ARC : function == META_PIE ? SYM_PIE : SYM_CHORD;
        Add(CREATEARCSYM(m_dc, m_context, type, &box, start.x, start.y, end.x, end.y));
        break;
    }
    default: return ImportBitmap(record);
    }
    return HasFixedParameters(record);
}

void MetafileImporter::AddBox(BYTE type, RECT box, int corner) {
    // GDI leaves out the right and bottom edges of a rectangle, so one from 0 to 10 is stored as 0
    // to 9.
    if (type == SYM_RECTANGLE) box = {box.left, box.top, box.right - 1, box.bottom - 1};
    const QorRect narrow = Narrow(box);
    Add(CREATERECTSYM(m_dc, m_context, type, &narrow, corner));
}

void MetafileImporter::AddSolidBox(const RECT& box, SymbolFill fill) {
    const QorRect narrow = Narrow(box);
    Add(CREATERECTSYM(m_dc, m_context, SYM_RECTANGLE, &narrow, 0), fill, kNoPen);
}

SymbolHandle MetafileImporter::MakePolygon(BYTE type, Points points) const {
    LPtoDP(m_dc, points);
    std::vector<QorPoint> narrow(points.size());
    NarrowPoints(points, narrow.data());
    return CREATEPOLYGONSYM(m_dc, m_context, type, narrow.data(), int(narrow.size()));
}

bool MetafileImporter::ImportPolygons(const METARECORD& record) {
    const bool several = record.rdFunction == META_POLYPOLYGON;
    ByteReader in(record.rdParm);
    // A poly-polygon holds its number of polygons, then the counts of points for them, and only
    // then the points.
    std::vector<int> counts(several ? in.U16() : 1);
    for (int& count : counts) count = in.I16();
    SymbolList polygons{};
    // Frees the polygons made so far when a later one cannot be read, or when no group comes
    // about.
    const ScopeExit freeUnused([&] { FREELIST(m_context, &polygons); });
    for (const int count : counts) {
        const auto points = ReadPoints(in, count);
        if (!points || !in.Ok()) return false;
        const SymbolHandle polygon =
            MakePolygon(record.rdFunction == META_POLYLINE ? SYM_POLYLINE : SYM_POLYGON, *points);
        if (several)
            APPENDSYM(&polygons, polygon);
        else
            Add(polygon);
    }
    if (const SymbolHandle group =
            polygons.first ? CREATECOMPOSITESYM(m_dc, m_context, SYM_CLOSED_GROUP, 0, &polygons) : 0) {
        // The group has taken over the polygons, so the list is emptied to keep the guard from
        // freeing them.
        polygons = {};
        Add(group);
    }
    return true;
}

bool MetafileImporter::ImportText(const METARECORD& record) {
    const bool extended = record.rdFunction == META_EXTTEXTOUT;
    ByteReader in(record.rdParm);
    // Y comes before x in the record. META_EXTTEXTOUT has the position in front of the text, the
    // plain form behind it.
    POINT yx = extended ? in.Point() : POINT();
    const std::size_t count = in.U16();
    // The rectangle is there only when one of these options is set; otherwise the text follows at
    // once.
    if (extended && (in.U16() & (ETO_OPAQUE | ETO_CLIPPED))) in.Rect();
    const auto text = TextOf<AnsiString>(in.Take(count));
    if (!extended) {
        // Text is padded to whole words: after 5 characters one more byte is skipped to reach the
        // position.
        in.Take(count % sizeof(WORD));
        yx = in.Point();
    }
    if (!in.Ok() || text.empty()) return in.Ok();

    const UINT align = GetTextAlign(m_dc);
    // With TA_UPDATECP the text starts at the context's current position, and the point in the
    // record is not used.
    const POINT at = Pixel(align & TA_UPDATECP ? GetCurrentPosition(m_dc) : POINT{yx.y, yx.x});
    const Font& font = m_tools.font;
    const SymbolHandle label = CREATELABELSYM(m_dc, m_context, at.x, at.y, text.data(), text.size(), font.index,
                                              font.height, font.width, font.style, AlignmentOf(align));
    if (font.escapement != 0) {
        // ROTATESYM takes its rotation from a context's record. The bench supplies a record in
        // pixels, which suits `at`, and undoes the change afterwards.
        const Workbench bench(m_dc);
        bench.Record().rotation = {ADDANGLES(font.escapement, 0), at};
        ROTATESYM(label, bench.Dc());
    }
    Add(label);
    return true;
}

bool MetafileImporter::ImportBitmap(const METARECORD& record) {
    const auto layout = std::ranges::find(kTransfers, record.rdFunction, &TransferLayout::function);
    // A transfer that needs no source has one more word in the place of its bitmap.
    if (layout == std::end(kTransfers) || record.WordCount() == layout->bitmap + 1) return true;
    const ByteView bytes = record.BytesFrom(layout->bitmap);
    const OwnedBitmap plain(layout->isDib ? HBITMAP() : ReadPlainBitmap(bytes));
    const auto dib = layout->isDib ? ReadDibLayout(bytes) : std::nullopt;
    if (!plain && !dib) return false;

    const SIZE size = dib ? SIZE{dib->width, dib->height} : GetBitmapSize(plain);
    const POINT from = PointAt(record, layout->source), span = PointAt(record, layout->sourceSize);
    RECT part = RectBetween(from, from + span);
    // In a height of 100, the rows 0 to 30 from the bottom are the rows 70 to 100 from the top.
    if (layout->countsFromBottom) part = {part.left, size.cy - part.bottom, part.right, size.cy - part.top};
    part = IntersectRect(part, RectAt({}, size));
    const POINT corner = PointAt(record, layout->target), start = Pixel(corner), extent = PointAt(record, layout->size);
    // The extent of META_SETDIBTODEV is added as pixels; for the others the far corner is mapped
    // as well.
    const POINT end = layout->function == META_SETDIBTODEV ? start + extent : Pixel(corner + extent);
    const RECT target = RectBetween(start, end);
    // Nothing to show is not an error, so the import goes on. The pixel allowance is asked last,
    // when the DIB is known to be needed.
    if (IsRectEmpty(part) || IsRectEmpty(target) || (dib && !TakeDibPixels(*dib, m_pixelsLeft))) return true;

    // A DIB is taken whole and its part chosen through the source rectangle below; a plain bitmap
    // has already been cut to the part.
    OwnedVbm bitmap(dib ? VbmFromDib(bytes, size) : CombineOnWhite(m_dc, plain, part, record.Long(0)));
    const SymbolHandle symbol = CREATEVBMSYMFROMVBM({}, m_context, 0, 0, bitmap);
    if (!symbol) return true;
    // Until a symbol holds the bitmap, `bitmap` frees it on return.
    std::ignore = bitmap.Release();
    if (dib) FindSlot(symbol)->bitmap.source = ForSlot(RECT{part.left, part.top, part.right - 1, part.bottom - 1});
    const QorRect box = Narrow(RECT{target.left, target.top, target.right - 1, target.bottom - 1});
    // STRETCHSYMBOLTOFIT works from the stored bounds, so these must first match the new source
    // rectangle.
    SETSYMBOLBOUNDS(symbol, {});
    STRETCHSYMBOLTOFIT(m_dc, symbol, &box);
    // The fitted box is sorted and has lost its direction. The symbol is mirrored when just one of
    // target and source runs backwards; when both do, they cancel out.
    if ((end.x < start.x) != (span.x < 0)) FLIPSYM(symbol, box.left, box.right, true);
    if ((end.y < start.y) != (span.y < 0)) FLIPSYM(symbol, box.top, box.bottom, false);
    Add(symbol);
    return true;
}

void MetafileImporter::Add(SymbolHandle symbol, SymbolFill fill, const LOGPEN& pen) {
    SymbolSlot* slot = FindSlot(APPENDSYM(&m_symbols, symbol));
    // There is no slot when the symbol could not be made, and the record then adds nothing.
    if (!slot) return;
    const int width = pen.lopnWidth.x;
    if (SETSYMBOLFILL(slot, fill.index, fill.color) && GetPolyFillMode(m_dc) == WINDING) slot->flags |= SYM_WINDING;
    SETSYMBOLPEN(m_dc, slot, pen.lopnStyle | (slot->type == SYM_RECTANGLE && width != 0 ? kMitredJoin : 0), width,
                 width, 0);
    SETSYMBOLBACKGROUND(slot, GetBkMode(m_dc) != TRANSPARENT, GetBkColor(m_dc));
    // Types without a border are drawn in the text colour, so the pen's colour does not apply to
    // them.
    slot->penColor = BORDEREDTYPE(slot->type) ? pen.lopnColor : GetTextColor(m_dc);
}

} // namespace gfx
