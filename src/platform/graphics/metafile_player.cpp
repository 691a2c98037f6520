// Playing one record of a metafile. Nothing in a record is believed until it has been checked against its length.
#include "platform/base/bytes.h"
#include "platform/base/rect.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/metafile_recorder.h"
#include "platform/graphics/printer.h"

namespace platform {
namespace {

/// Reads a record's parameters in their stored order, which is mostly the reverse of the call's.
class Parameters : public ByteReader {
public:
    using ByteReader::ByteReader;

    // The value read first is y, so it goes into a variable before x is read. The words 20, 10
    // give the point (10, 20).
    POINT YX() {
        const int y = I16();
        return {I16(), y};
    }
    SIZE HeightWidth() {
        const POINT size = YX();
        return {size.x, size.y};
    }
    // The far corner is stored first: the words 40, 30, 20, 10 give left 10, top 20, right 30 and
    // bottom 40.
    RECT Box() {
        const POINT far = YX();
        const POINT near = YX();
        return {near.x, near.y, far.x, far.y};
    }
    /// Height, width, y and x.
    RECT Extent() {
        // The size is read in a statement of its own because C++ leaves the order in which
        // arguments are evaluated open, and the size comes before the position in the record.
        const SIZE size = HeightWidth();
        return RectAt(YX(), size);
    }
    std::vector<POINT> Points(std::size_t count) {
        // All the bytes are taken before the vector is made, so a count that claims more points
        // than the record holds gives an empty list and not a large allocation.
        ByteReader coordinates(Take(count * 4));
        std::vector<POINT> points(Ok() ? count : 0);
        for (POINT& point : points) point = coordinates.Point();
        return points;
    }
    /// A string that is padded to a whole word.
    AnsiView Text(std::size_t length) {
        const ByteView bytes = Take(length);
        // The padding byte is skipped only if there is one, so an odd string that ends its record
        // unpadded is still read. The view that is returned points into the record's own bytes.
        if (length % 2 != 0 && Remaining() > 0) U8();
        return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
    }
    ByteView Rest() { return Take(Remaining()); }
};

LOGFONT ReadFont(Parameters& in) {
    // The reads stand in a braced list, which is evaluated from left to right: five words, then
    // eight single bytes, 18 bytes in all. Parentheses would not promise that order.
    LOGFONT font{in.I16(),     in.I16(), in.I16(), in.I16(), in.I16(), in.U8() != 0, in.U8() != 0,
                 in.U8() != 0, in.U8(),  in.U8(),  in.U8(),  in.U8(),  in.U8()};
    // The name may be shorter than LF_FACESIZE in the record. Taking no more than what remains
    // keeps a short name from counting as damage.
    font.lfFaceName = ToUtf8(TextOf<AnsiString>(in.Take(std::min<std::size_t>(in.Remaining(), LF_FACESIZE))));
    return font;
}

std::vector<PALETTEENTRY> ReadEntries(Parameters& in) {
    ByteReader bytes(in.Take(in.U16() * std::size_t(4)));
    // The number of entries follows from the bytes that were really taken, not from the stored
    // count.
    std::vector<PALETTEENTRY> entries(bytes.Remaining() / 4);
    for (PALETTEENTRY& entry : entries) entry = {bytes.U8(), bytes.U8(), bytes.U8(), bytes.U8()};
    return entries;
}

/// The device-dependent bitmap of the oldest records; `gap` bytes lie between its header and its bits.
OwnedBitmap ReadBitmap(Parameters& in, std::size_t gap) {
    in.U16(); // Type.
    const BITMAP shape{in.I16(), in.I16(), in.I16(), in.U8(), in.U8()};
    in.Take(gap);
    const ByteView bits = in.Rest();
    // The product is worked out in 64 bits, as two 16-bit sides and a depth can exceed 32. A
    // monochrome bitmap of 16 x 16 needs 16 * 16 * 1 / 8 = 32 bytes. With fewer the result is a
    // null bitmap.
    const bool fits = std::int64_t(shape.bmWidth) * shape.bmHeight * shape.bmBitsPixel / 8 <= std::ssize(bits);
    return OwnedBitmap(fits ? CreateBitmapIndirect(shape, bits) : HBITMAP{});
}

/// Whether the play may decode the DIB: not a sound one that is larger than any bitmap may be decoded to, nor one in
/// runs beyond what is left of the play's budget. One that it may not is remembered as passed over; an unsound one is
/// left to its record.
bool MayDecode(ByteView dib, RunPixels& pixels) {
    const auto layout = ReadDibLayout(dib);
    // The budget is asked last, so a bitmap that is too large to be decoded at all is refused
    // without a call to TakeDibPixels. A DIB with no readable layout gives true, which leaves it
    // to the call that uses it to fail.
    if (!layout || (IsDecodableDib(*layout) && TakeDibPixels(*layout, pixels.left))) return true;
    pixels.passedOver = true;
    return false;
}

/// A pattern brush that cannot be made from the record's bitmap keeps its slot, so that the objects after it keep their
/// numbers, and is remembered as passed over.
MetaObject PatternBrush(HBRUSH brush, RunPixels& pixels) {
    if (brush) return brush;
    pixels.passedOver = true;
    return UnmadeObject{};
}

/// Nothing when the record creates no object.
std::optional<MetaObject> Create(WORD function, Parameters& in, RunPixels& pixels) {
    constexpr std::size_t kPatternGap = 22;
    switch (function) {
    // Only the low four bits of the stored style are kept.
    case META_CREATEPENINDIRECT: return CreatePenIndirect({in.U16() & 0xF, in.Point(), in.U32()});
    case META_CREATEBRUSHINDIRECT: {
        // The hatch is optional: a record that ends after the colour gives 0 and is not damaged.
        LOGBRUSH brush{in.U16(), in.U32(), in.Remaining() > 0 ? in.U16() : 0};
        if (brush.lbStyle == BS_PATTERN) brush.lbStyle = BS_SOLID; // A stored handle means nothing here.
        return CreateBrushIndirect(brush);
    }
    case META_CREATEBRUSH: return CreateSolidBrush(in.U32());
    case META_DIBCREATEPATTERNBRUSH: {
        // These four bytes are the two words that MetafileRecorder writes before the DIB, a brush
        // style and a 0. Neither is needed to make the brush.
        in.U32();
        const ByteView dib = in.Rest();
        if (!MayDecode(dib, pixels)) return UnmadeObject{};
        return PatternBrush(CreateDIBPatternBrush(dib), pixels);
    }
    case META_CREATEPATTERNBRUSH: return PatternBrush(CreatePatternBrush(ReadBitmap(in, kPatternGap)), pixels);
    case META_CREATEFONTINDIRECT: return CreateFontIndirect(ReadFont(in));
    case META_CREATEPALETTE: in.U16(); return CreatePalette(ReadEntries(in));
    case META_CREATEBITMAP:
    case META_CREATEBITMAPINDIRECT:
    case META_CREATEREGION: return UnmadeObject{};
    // No value sends PlayMetaFileRecord on to the records that draw or select.
    default: return std::nullopt;
    }
}

bool Store(HANDLETABLE& objects, MetaObject object) {
    // Index 0 is the monostate, a free slot. An UnmadeObject has another index and so has a null
    // handle, so both keep their slot taken and the numbers of later objects stay right.
    const auto slot = std::ranges::find_if(objects, [](const MetaObject& held) { return held.index() == 0; });
    if (slot != objects.end()) {
        *slot = object;
        return true;
    }
    // Some writers count their objects wrongly.
    constexpr std::size_t kMaxObjects = 4096;
    if (objects.size() >= kMaxObjects) {
        // The table will not own the object, so it is deleted here before the play is told to
        // stop.
        DeleteMetaObject(object);
        return false;
    }
    objects.push_back(object);
    return true;
}

// The kind that the slot holds decides the call, not whether the record was META_SELECTOBJECT or
// META_SELECTPALETTE. A free slot or an unmade object matches none of the four and leaves the
// context alone.
void Select(HDC dc, const MetaObject& object) {
    if (const auto* pen = std::get_if<HPEN>(&object)) SelectObject(dc, *pen);
    if (const auto* brush = std::get_if<HBRUSH>(&object)) SelectObject(dc, *brush);
    if (const auto* font = std::get_if<HFONT>(&object)) SelectObject(dc, *font);
    if (const auto* palette = std::get_if<HPALETTE>(&object)) SelectPalette(dc, *palette);
}

/// The records that are a fixed number of words, by what they call.
struct PlainRecord {
    WORD function;
    // The fewest parameter words that the record may have. It is checked before `play` runs, so
    // the functions below read without looking at Ok().
    std::size_t words;
    void (*play)(HDC dc, Parameters& in);
};

template <auto Call> void PlayWord(HDC dc, Parameters& in) {
    Call(dc, in.I16());
}

template <auto Call> void PlayColor(HDC dc, Parameters& in) {
    Call(dc, in.U32());
}

// The signature is written out, where `auto` could not choose between overloads of a name. Results
// are dropped: a call that fails is not a damaged record.
template <class Result, Result (*Call)(HDC, int, int)> void PlayPair(HDC dc, Parameters& in) {
    const POINT pair = in.YX();
    Call(dc, pair.x, pair.y);
}

template <class Result, Result (*Call)(HDC, const RECT&)> void PlayBox(HDC dc, Parameters& in) {
    Call(dc, in.Box());
}

// Box serves only to turn four words round: stored as 4, 3, 2, 1 they are passed as 1, 2, 3, 4.
template <auto Call> void PlayScale(HDC dc, Parameters& in) {
    const RECT factors = in.Box();
    Call(dc, factors.left, factors.top, factors.right, factors.bottom);
}

// Stored as the end point, the start point and then the box, the reverse of the call. Both points
// are read in statements of their own, which leaves one read among the arguments.
template <auto Call> void PlayArc(HDC dc, Parameters& in) {
    const POINT end = in.YX();
    const POINT start = in.YX();
    Call(dc, in.Box(), start, end);
}

template <auto Call> void PlayColorAt(HDC dc, Parameters& in) {
    const COLORREF color = in.U32();
    const POINT at = in.YX();
    Call(dc, at.x, at.y, color);
}

void PlayRoundRect(HDC dc, Parameters& in) {
    const SIZE corner = in.HeightWidth();
    RoundRect(dc, in.Box(), corner);
}

void PlayPatBlt(HDC dc, Parameters& in) {
    const DWORD rop = in.U32();
    const RECT area = in.Extent();
    PatBlt(dc, area.left, area.top, area.Width(), area.Height(), rop);
}

// Each word count must cover what its function reads, because a record found here returns true
// with no later check of the reader. Words beyond the count are ignored. The order of the rows
// does not matter, as the table is searched from the start.
constexpr PlainRecord kPlainRecords[] = {
    {META_SAVEDC, 0, [](HDC dc, Parameters&) { SaveDC(dc); }},
    {META_RESTOREDC, 1, PlayWord<RestoreDC>},
    {META_REALIZEPALETTE, 0, [](HDC dc, Parameters&) { RealizePalette(dc); }},
    {META_SETBKMODE, 1, PlayWord<SetBkMode>},
    {META_SETMAPMODE, 1, PlayWord<SetMapMode>},
    {META_SETROP2, 1, PlayWord<SetROP2>},
    {META_SETPOLYFILLMODE, 1, PlayWord<SetPolyFillMode>},
    {META_SETSTRETCHBLTMODE, 1, PlayWord<SetStretchBltMode>},
    {META_SETTEXTCHAREXTRA, 1, PlayWord<SetTextCharacterExtra>},
    {META_SETTEXTALIGN, 1, PlayWord<SetTextAlign>},
    {META_SETBKCOLOR, 2, PlayColor<SetBkColor>},
    {META_SETTEXTCOLOR, 2, PlayColor<SetTextColor>},
    {META_SETTEXTJUSTIFICATION, 2, PlayPair<bool, SetTextJustification>},
    {META_SETWINDOWORG, 2, PlayPair<POINT, SetWindowOrg>},
    {META_SETWINDOWEXT, 2, PlayPair<SIZE, SetWindowExt>},
    {META_SETVIEWPORTORG, 2, PlayPair<POINT, SetViewportOrg>},
    {META_SETVIEWPORTEXT, 2, PlayPair<SIZE, SetViewportExt>},
    {META_OFFSETWINDOWORG, 2, PlayPair<POINT, OffsetWindowOrg>},
    {META_OFFSETVIEWPORTORG, 2, PlayPair<POINT, OffsetViewportOrg>},
    {META_SCALEWINDOWEXT, 4, PlayScale<ScaleWindowExt>},
    {META_SCALEVIEWPORTEXT, 4, PlayScale<ScaleViewportExt>},
    {META_OFFSETCLIPRGN, 2, PlayPair<int, OffsetClipRgn>},
    {META_EXCLUDECLIPRECT, 4, PlayBox<int, ExcludeClipRect>},
    {META_INTERSECTCLIPRECT, 4, PlayBox<int, IntersectClipRect>},
    {META_MOVETO, 2, PlayPair<POINT, MoveTo>},
    {META_LINETO, 2, PlayPair<bool, LineTo>},
    {META_RECTANGLE, 4, PlayBox<bool, Rectangle>},
    {META_ELLIPSE, 4, PlayBox<bool, Ellipse>},
    {META_ROUNDRECT, 6, PlayRoundRect},
    {META_ARC, 8, PlayArc<Arc>},
    {META_CHORD, 8, PlayArc<Chord>},
    {META_PIE, 8, PlayArc<Pie>},
    {META_SETPIXEL, 4, PlayColorAt<SetPixel>},
    {META_FLOODFILL, 4, PlayColorAt<FloodFill>},
    {META_PATBLT, 6, PlayPatBlt},
};

void PlayPolyPolygon(HDC dc, Parameters& in) {
    std::vector<int> counts(in.U16());
    std::size_t total = 0;
    // Each count is stored and added to the total in one step. All counts come before the first
    // point, so counts of 3 and 4 are followed by 7 points in one run.
    for (int& count : counts) total += count = in.U16();
    const std::vector<POINT> points = in.Points(total);
    // Nothing is drawn from a record that was too short. The caller then returns the same Ok() and
    // so reports the damage.
    if (in.Ok()) PolyPolygon(dc, points, counts);
}

void PlayTextOut(HDC dc, Parameters& in) {
    // Here the string comes before its position. Its padding must be skipped for the position to
    // be found: a text of 3 characters takes 4 bytes.
    const AnsiView text = in.Text(in.U16());
    const POINT at = in.YX();
    if (in.Ok()) TextOut(dc, at.x, at.y, text);
}

void PlayExtTextOut(HDC dc, Parameters& in) {
    const POINT at = in.YX();
    const std::size_t length = in.U16();
    const UINT options = in.U16() & (ETO_OPAQUE | ETO_CLIPPED);
    // The record holds a rectangle only when one of the two options is set. Reading it without
    // them would eat the start of the text.
    const RECT rect = options != 0 ? in.Rect() : RECT{};
    const AnsiView text = in.Text(length);
    // Advances are optional and count only when there is one for every character. A text of 5
    // takes 6 bytes with its padding, and then needs 10 more; with fewer the list stays empty.
    std::vector<int> advances(in.Remaining() >= 2 * length ? length : 0);
    for (int& advance : advances) advance = in.I16();
    if (in.Ok()) ExtTextOut(dc, at.x, at.y, options, options != 0 ? &rect : nullptr, text, advances);
}

/// The four kinds of transfer whose source is measured from the top of a bitmap in the record.
bool PlayBlt(HDC dc, const METARECORD& record, RunPixels& pixels) {
    const WORD function = record.rdFunction;
    const bool stretches = function == META_STRETCHBLT || function == META_DIBSTRETCHBLT;
    // The high byte of these function numbers is the word count of the form without a bitmap.
    // META_BITBLT is 0x0922, so 9 words mean no bitmap (2 for the operation, 2 for the source, 1
    // unused, 4 for the target) and more than 9 mean that one follows.
    const bool hasBitmap = record.WordCount() > HIBYTE(function);
    Parameters in(record.rdParm);
    const DWORD rop = in.U32();
    RECT from = stretches ? in.Extent() : RectAt(in.YX(), {});
    // The unused word exists only in the form without a bitmap, and lies between source and
    // target.
    if (!hasBitmap) in.U16();
    const RECT to = in.Extent();
    // The plain transfers store no source size. Giving the source the target's size lets one
    // StretchBlt serve all four kinds.
    if (!stretches) from = RectAt(from.TopLeft(), to.Size());
    // This must come before any drawing, since up to here the numbers may come from a record that
    // was too short.
    if (!in.Ok()) return false;
    if (!hasBitmap) {
        PatBlt(dc, to.left, to.top, to.Width(), to.Height(), rop);
        return true;
    }
    const bool isDib = function == META_DIBBITBLT || function == META_DIBSTRETCHBLT;
    const ByteView dib = isDib ? in.Rest() : ByteView{};
    if (isDib && !MayDecode(dib, pixels)) return true;
    const OwnedBitmap bitmap = isDib ? OwnedBitmap(CreateDIBitmap(dib)) : ReadBitmap(in, 0);
    // A bitmap that could not be made gives false before the transfer is tried, which ends the
    // play as damage does. One that was passed over has already returned true above.
    return bitmap && StretchBlt(dc, to.left, to.top, to.Width(), to.Height(), MemoryDC(bitmap.Get()), from.left,
                                from.top, from.Width(), from.Height(), rop);
}

bool PlayStretchDib(HDC dc, Parameters& in, RunPixels& pixels) {
    const DWORD rop = in.U32();
    in.U16(); // Colour usage.
    const RECT from = in.Extent();
    const RECT to = in.Extent();
    const ByteView dib = in.Rest();
    // A DIB that was passed over counts as played. Otherwise the result of the call decides, not
    // the state of the reader.
    return !MayDecode(dib, pixels) || StretchDIBits(dc, to.left, to.top, to.Width(), to.Height(), from.left, from.top,
                                                    from.Width(), from.Height(), dib, rop);
}

bool PlayDibToDevice(HDC dc, Parameters& in, RunPixels& pixels) {
    in.Take(6); // Colour usage, and the band of scan lines.
    const POINT from = in.YX();
    const RECT to = in.Extent();
    const ByteView dib = in.Rest();
    return !MayDecode(dib, pixels) ||
           SetDIBitsToDevice(dc, to.left, to.top, to.Width(), to.Height(), from.x, from.y, dib);
}

/// Only comments are passed on: a picture has no business steering a print job.
void PlayEscape(HDC dc, Parameters& in) {
    if (in.U16() != MFCOMMENT) return;
    const std::size_t length = in.U16();
    // A length that claims more than the record holds is cut to what is there, so such a comment
    // is passed on and is not damage.
    Escape(dc, MFCOMMENT, in.Take(std::min(length, in.Remaining())));
}

} // namespace

void DeleteMetaObject(MetaObject& object) {
    const auto remove = [](auto held) {
        // The test at compile time drops the call for the kinds that DeleteObject does not take,
        // so one lambda can visit the whole variant.
        if constexpr (requires { DeleteObject(held); }) DeleteObject(held);
    };
    // The exchange leaves the slot free, so the next Store can use it again.
    std::visit(remove, std::exchange(object, {}));
}

bool PlayMetaFileRecord(HDC dc, HANDLETABLE& objects, const METARECORD& record) {
    RunPixels pixels;
    return PlayMetaFileRecord(dc, objects, record, pixels);
}

bool PlayMetaFileRecord(HDC dc, HANDLETABLE& objects, const METARECORD& record, RunPixels& pixels) {
    Parameters in(record.rdParm);
    const auto* plain = std::ranges::find(kPlainRecords, record.rdFunction, &PlainRecord::function);
    if (plain != std::end(kPlainRecords)) {
        if (record.WordCount() < plain->words) return false;
        plain->play(dc, in);
        return true;
    }
    // Store comes before the check of the reader, so an object made from a short record still has
    // a place in the table and is deleted with it. The false result follows after that.
    if (const auto object = Create(record.rdFunction, in, pixels)) return Store(objects, *object) && in.Ok();

    switch (record.rdFunction) {
    case META_SELECTOBJECT:
    case META_SELECTPALETTE:
    case META_DELETEOBJECT: {
        const std::size_t slot = in.U16();
        // A number beyond the table is damage, while a free slot within it is accepted and does
        // nothing.
        if (!in.Ok() || slot >= objects.size()) return false;
        record.rdFunction == META_DELETEOBJECT ? DeleteMetaObject(objects[slot]) : Select(dc, objects[slot]);
        break;
    }
    // If the points do not fit, the list is empty, and the Ok() at the end of the function gives
    // false.
    case META_POLYGON: Polygon(dc, in.Points(in.U16())); break;
    case META_POLYLINE: Polyline(dc, in.Points(in.U16())); break;
    case META_POLYPOLYGON: PlayPolyPolygon(dc, in); break;
    case META_TEXTOUT: PlayTextOut(dc, in); break;
    case META_EXTTEXTOUT: PlayExtTextOut(dc, in); break;
    case META_ESCAPE: PlayEscape(dc, in); break;
    case META_BITBLT:
    case META_STRETCHBLT:
    case META_DIBBITBLT:
    case META_DIBSTRETCHBLT: return PlayBlt(dc, record, pixels);
    case META_STRETCHDIB: return PlayStretchDib(dc, in, pixels);
    case META_SETDIBTODEV: return PlayDibToDevice(dc, in, pixels);
    default: break;
    }
    return in.Ok();
}

} // namespace platform
