// Plays a shape's metafile record by record, mapping every coordinate from its frame into the target rectangle.
#include "platform/base/bytes.h"
#include "platform/base/rect.h"
#include "platform/graphics/bitmap.h"
#include "render/metafile/dib.h"
#include "render/metafile/metafile_records.h"
#include "render/metafile/player_objects.h"
#include "render/metafile/shape_metafile.h"

#include <cstdlib>

using namespace platform;

namespace luma {
namespace {

/// The metafile's own window, and the rectangle onto which it is mapped.
struct Frame {
    RECT target;
    // The point of the metafile's window that lands on the target's top left corner.
    POINT origin{};
    POINT extent{}; ///< While it is zero, nothing is mapped.

    // Also guards the divisions in Scale against a zero extent.
    bool Maps() const { return extent.x != 0 && extent.y != 0; }

    // For lengths, which have no origin: with an extent of 1000 on a target 200 wide, 250 becomes
    // 50. A negative extent flips the sign, so callers that need a plain width take the absolute
    // value.
    POINT Scale(POINT size) const {
        if (!Maps()) return size;
        return {Clamp16(MulDiv(size.x, target.Width(), extent.x)), Clamp16(MulDiv(size.y, target.Height(), extent.y))};
    }
    // With an origin of 100, an extent of 1000 and a target from 10 to 210, x 600 becomes 500 *
    // 200 / 1000 + 10 = 110.
    POINT Map(POINT point) const { return Maps() ? Scale(point - origin) + target.TopLeft() : point; }
    // The corners are mapped one by one and not sorted, so a mirrored window gives a box whose
    // right lies left of its left.
    RECT Map(const RECT& box) const {
        const POINT near = Map(box.TopLeft()), far = Map(box.BottomRight());
        return {near.x, near.y, far.x, far.y};
    }
};

// A view into the record, not a copy.
AnsiView TextOfRecord(ByteView bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

LOGFONT ReadFontRecord(const METARECORD& record) {
    ByteReader in(record.rdParm);
    // The fields are read in stored order, which holds because a braced list is evaluated from
    // left to right; the same reads as function arguments could come in any order.
    LOGFONT font{in.I16(),     in.I16(), in.I16(), in.I16(), in.I16(), in.U8() != 0, in.U8() != 0,
                 in.U8() != 0, in.U8(),  in.U8(),  in.U8(),  in.U8(),  in.U8()};
    // A record may end before the full LF_FACESIZE, so only what remains is taken for the name.
    font.lfFaceName = ToUtf8(TextOf<AnsiString>(in.Take(std::min<size_t>(in.Remaining(), LF_FACESIZE))));
    return font;
}

/// The device-dependent bitmap that the oldest transfer records carry.
OwnedBitmap ReadDeviceBitmap(ByteView bytes) {
    ByteReader in(bytes);
    in.U16(); // type
    const BITMAP shape{in.I16(), in.I16(), in.I16(), in.U8(), in.U8()};
    // Computed in 64 bits, because two 16-bit sides times the depth can exceed 32 bits.
    const std::int64_t bits = std::int64_t(shape.bmWidth) * shape.bmHeight * shape.bmBitsPixel;
    // The bytes for the claimed pixels must be there: 16 x 16 at 24 bits needs 768. A zero or
    // negative size gives no bitmap, which PlayBlit reports as damage.
    if (!in.Ok() || bits <= 0 || size_t(bits / 8) > in.Remaining()) return {};
    return OwnedBitmap(CreateBitmapIndirect(shape, in.Take(in.Remaining())));
}

/// Each Play function answers false for a record that is damaged.
class ShapePlayer {
public:
    // Copies the frame, which window records then change, but only refers to the object table,
    // which must outlive the player.
    ShapePlayer(HDC dc, ShapeDrawFlags flags, const Frame& frame, std::optional<POINT> apex, PlayerObjects& objects)
        : m_dc(dc), m_flags(flags), m_frame(frame), m_apex(apex), m_objects(objects) {}
    ShapePlayer(const ShapePlayer&) = delete;
    ShapePlayer& operator=(const ShapePlayer&) = delete;
    // Justification is not part of DrawingState, so the object table does not restore it.
    ~ShapePlayer() {
        if (m_justified) SetTextJustification(m_dc, 0, 0);
    }

    bool Play(const METARECORD& record);

private:
    bool PlayFrame(const METARECORD& record);
    bool PlayMode(const METARECORD& record);
    bool PlayObject(const METARECORD& record);
    bool PlayLine(const METARECORD& record);
    bool PlayPolygon(const METARECORD& record);
    bool PlayFigure(const METARECORD& record);
    bool PlayText(const METARECORD& record);
    bool PlayBlit(const METARECORD& record);
    bool PlayDibToDevice(const METARECORD& record);
    bool Forward(const METARECORD& record);
    void TaperPointsToApex(std::span<POINT> points) const;

    bool Has(ShapeDrawFlags flags) const { return m_flags.Has(flags); }
    bool Collecting() const { return Has(ShapeDrawFlag::Collect); }

    HDC m_dc;
    ShapeDrawFlags m_flags;
    Frame m_frame;
    std::optional<POINT> m_apex;
    PlayerObjects& m_objects;
    // In metafile coordinates, so each line maps its start with the frame in force when it is
    // drawn.
    POINT m_current{};
    bool m_justified = false;
    /// Of the pixels that one play decodes of bitmaps and patterns in runs: a few bytes of runs claim a bitmap at that
    /// bound, and a shape's metafile may hold many. A bitmap beyond them is left out, and a pattern is not made.
    std::int64_t m_runPixelsLeft = kLargestDecodedPixels;
};

// True lets the play go on, also for records that are ignored on purpose; false ends it as
// BadRecord. Fixed-length kinds are checked here, so PlayFrame, PlayLine and PlayFigure rely on
// their words being present.
bool ShapePlayer::Play(const METARECORD& record) {
    // clang-format off
    switch (record.rdFunction) {
    case META_SETWINDOWORG: case META_SETWINDOWEXT: case META_SCALEWINDOWEXT:
        return HasFixedArguments(record) && PlayFrame(record);
    case META_SETBKCOLOR: case META_SETBKMODE: case META_SETROP2: case META_SETPOLYFILLMODE: case META_SETMAPPERFLAGS:
    case META_SETTEXTALIGN: case META_SETTEXTCHAREXTRA: case META_SETTEXTJUSTIFICATION: case META_SETTEXTCOLOR:
    case META_SETSTRETCHBLTMODE: case META_REALIZEPALETTE: case META_ANIMATEPALETTE: case META_SETPALENTRIES:
    case META_RESIZEPALETTE: case META_SAVEDC: case META_RESTOREDC:
        return PlayMode(record);
    case META_CREATEPENINDIRECT: case META_CREATEBRUSHINDIRECT: case META_CREATEBRUSH: case META_CREATEPATTERNBRUSH:
    case META_DIBCREATEPATTERNBRUSH: case META_CREATEFONTINDIRECT: case META_CREATEPALETTE: case META_CREATEBITMAP:
    case META_CREATEBITMAPINDIRECT: case META_CREATEREGION: case META_SELECTOBJECT: case META_SELECTPALETTE:
    case META_DELETEOBJECT:
        return PlayObject(record);
    case META_MOVETO: case META_LINETO:
        return HasFixedArguments(record) && PlayLine(record);
    case META_POLYGON: case META_POLYLINE: case META_POLYPOLYGON:
        return PlayPolygon(record);
    case META_RECTANGLE: case META_ROUNDRECT: case META_ELLIPSE: case META_ARC: case META_CHORD: case META_PIE:
    case META_FLOODFILL: case META_SETPIXEL:
        return HasFixedArguments(record) && PlayFigure(record);
    case META_TEXTOUT: case META_EXTTEXTOUT: case META_DRAWTEXT:
        // Skipped text is not examined, so a damaged text record does not stop a play without
        // text. The same holds for bitmaps below.
        return Has(ShapeDrawFlag::NoText) || Collecting() || PlayText(record);
    case META_PATBLT: case META_BITBLT: case META_STRETCHBLT: case META_DIBBITBLT: case META_DIBSTRETCHBLT:
    case META_STRETCHDIB:
        return Has(ShapeDrawFlag::NoBitmaps) || Collecting() || PlayBlit(record);
    case META_SETDIBTODEV:
        return Has(ShapeDrawFlag::NoBitmaps) || Collecting() || PlayDibToDevice(record);
    // The frame alone decides the mapping, and a shape is never clipped.
    case META_SETVIEWPORTORG: case META_SETVIEWPORTEXT: case META_SCALEVIEWPORTEXT: case META_OFFSETWINDOWORG:
    case META_OFFSETVIEWPORTORG: case META_SETMAPMODE: case META_SETRELABS: case META_ESCAPE:
    case META_SELECTCLIPREGION: case META_OFFSETCLIPRGN: case META_EXCLUDECLIPRECT: case META_INTERSECTCLIPRECT:
    case META_FILLREGION: case META_FRAMEREGION: case META_INVERTREGION: case META_PAINTREGION:
        return true;
    default:
        return false;
    }
    // clang-format on
}

// Plays into the context with an empty handle table, so it suits only records that set a mode and
// neither create nor name an object.
bool ShapePlayer::Forward(const METARECORD& record) {
    HANDLETABLE none;
    return PlayMetaFileRecord(m_dc, none, record);
}

// Affects only the records that follow, as each is mapped at the moment it is played.
bool ShapePlayer::PlayFrame(const METARECORD& record) {
    if (record.rdFunction == META_SETWINDOWORG) {
        m_frame.origin = RecordPoint(record, 0);
    } else if (record.rdFunction == META_SETWINDOWEXT) {
        m_frame.extent = RecordPoint(record, 0);
    } else {
        // The words are y denominator, y numerator, x denominator, x numerator: an x extent of
        // 1000 with 3 over 2 becomes 1500. Multiplying in 64 bits before dividing keeps the
        // fraction from being lost or overflowing.
        const POINT numerator{record.Signed(3), record.Signed(1)}, denominator{record.Signed(2), record.Signed(0)};
        if (denominator.x == 0 || denominator.y == 0) return false;
        m_frame.extent = {Clamp16(std::int64_t(m_frame.extent.x) * numerator.x / denominator.x),
                          Clamp16(std::int64_t(m_frame.extent.y) * numerator.y / denominator.y)};
    }
    return true;
}

bool ShapePlayer::PlayMode(const METARECORD& record) {
    switch (record.rdFunction) {
    // Saved in the object table and not by the context itself, so the frame is left out: a restore
    // does not bring back an earlier window.
    case META_SAVEDC: m_objects.Save(); return true;
    case META_RESTOREDC: m_objects.Restore(); return true;
    // Passed on under every flag, as the fill mode decides which area a silhouette covers.
    case META_SETPOLYFILLMODE:
    case META_SETMAPPERFLAGS: return Forward(record);
    case META_SETTEXTJUSTIFICATION: m_justified = !Has(ShapeDrawFlag::NoText); [[fallthrough]];
    case META_SETTEXTALIGN:
    case META_SETTEXTCHAREXTRA: return Has(ShapeDrawFlag::NoText) || Forward(record);
    // Held back only when no text is drawn; a play that merely substitutes pen and brush still
    // needs the colour for its text.
    case META_SETTEXTCOLOR:
        return m_flags.HasAll({ShapeDrawFlag::Substitute, ShapeDrawFlag::NoText}) || Forward(record);
    case META_SETSTRETCHBLTMODE:
        // The recorded mode is replaced by the one PlayBlit uses.
        if (!Has(ShapeDrawFlag::NoBitmaps)) SetStretchBltMode(m_dc, COLORONCOLOR);
        return true;
    // Background, mix mode and palette changes would disturb the substituted drawing, so the
    // context's own settings stay.
    default: return Has(ShapeDrawFlag::Substitute) || Forward(record);
    }
}

// Each creating record takes a slot, even for a bitmap or region that is never made; otherwise
// later select and delete records would hit the wrong object.
bool ShapePlayer::PlayObject(const METARECORD& record) {
    switch (record.rdFunction) {
    case META_CREATEPENINDIRECT: {
        // A width of 0 is GDI's one-pixel pen. When scaled, the width follows the horizontal scale
        // alone, and the absolute value undoes a mirrored frame.
        const int width = Has(ShapeDrawFlag::ScalePens) ? std::abs(m_frame.Scale({record.Signed(1), 0}).x) : 0;
        return m_objects.AddPen({record.Unsigned(0), {width, 0}, record.Long(3)});
    }
    case META_CREATEBRUSHINDIRECT:
        return m_objects.AddBrush({record.Unsigned(0), record.Long(1), record.Unsigned(3)}, true);
    case META_CREATEBRUSH: return m_objects.AddBrush({BS_SOLID, record.Long(0)}, false);
    case META_CREATEPATTERNBRUSH: return m_objects.AddPatternBrush(record);
    case META_DIBCREATEPATTERNBRUSH: {
        constexpr std::size_t kDib = 2;
        // A pattern beyond the pixel allowance still takes its slot and its number, and the play
        // goes on.
        return m_objects.AddPatternBrush(record, TakeDibPixels(record.BytesFrom(kDib), m_runPixelsLeft));
    }
    case META_CREATEFONTINDIRECT: {
        LOGFONT font = ReadFontRecord(record);
        // A font of no height only holds its place in the table.
        if (Has(ShapeDrawFlag::NoText) || font.lfHeight == 0) return m_objects.AddPlaceholder();
        // Scaling keeps the sign of the height in an unmirrored frame; GDI reads a negative height
        // as that of the characters and not of the cell.
        const POINT size = m_frame.Scale({font.lfWidth, font.lfHeight});
        font.lfWidth = size.x;
        font.lfHeight = size.y;
        return m_objects.AddFont(font);
    }
    case META_CREATEPALETTE: return m_objects.AddPalette(record);
    case META_SELECTPALETTE:
    case META_SELECTOBJECT: return m_objects.Select(record.Unsigned(0));
    case META_DELETEOBJECT: return m_objects.Delete(record.Unsigned(0));
    default: return m_objects.AddPlaceholder();
    }
}

/// A layer has its full width at the edge farthest from the apex, and narrows in proportion towards the apex's
/// height. It narrows about its own centre, which is the apex's on the pyramid: a layer moved off the pyramid keeps
/// to its bounds, as its outline did while it was dragged.
void ShapePlayer::TaperPointsToApex(std::span<POINT> points) const {
    if (!Has(ShapeDrawFlag::Taper) || !m_apex) return;
    const RECT& layer = m_frame.target;
    const POINT apex{layer.left + layer.Width() / 2, m_apex->y};
    // The edge farthest from the apex, where the layer keeps its full width.
    const int base = Has(ShapeDrawFlag::ApexBelow) ? layer.top : layer.bottom;
    // Either case would divide by zero below.
    if (layer.Width() == 0 || base == apex.y) return;
    for (POINT& point : points) {
        // For a layer from (0, 100) to (200, 200) with the apex at y 0, a point (200, 100) has a
        // half width of 100 * 100 / 200 = 50 and moves to x 150; (200, 200) stays where it is.
        const std::int64_t halfWidth = std::int64_t(point.y - apex.y) * (layer.right - apex.x) / (base - apex.y);
        point.x = Clamp16(apex.x + 2 * (point.x - apex.x) * halfWidth / layer.Width());
    }
}

bool ShapePlayer::PlayLine(const METARECORD& record) {
    // The position moves on even when only an outline is collected, so the next line starts at the
    // right point.
    const POINT from = std::exchange(m_current, RecordPoint(record, 0));
    POINT segment[] = {m_frame.Map(from), m_frame.Map(m_current)};
    if (record.rdFunction == META_MOVETO) {
        MoveTo(m_dc, segment[1]);
        return true;
    }
    TaperPointsToApex(segment);
    // Only end points are gathered: a move to A followed by lines to B, C and A gives B, C, A,
    // with no point twice.
    if (Collecting())
        gOutlinePoints.push_back(segment[1]);
    else
        Polyline(m_dc, segment);
    return true;
}

bool ShapePlayer::PlayPolygon(const METARECORD& record) {
    auto polygon = ReadPolygonRecord(record);
    if (!polygon) return false;
    std::vector<POINT>& points = polygon->points;
    for (POINT& point : points) point = m_frame.Map(point);
    // Polylines and poly-polygons keep their shape; only single polygons and lines follow the
    // taper.
    if (record.rdFunction == META_POLYGON) TaperPointsToApex(points);

    if (record.rdFunction == META_POLYPOLYGON) {
        // The outline is one run of points that cannot show where one polygon ends, so a
        // poly-polygon adds nothing to it.
        if (!Collecting()) PolyPolygon(m_dc, points, polygon->counts);
    } else if (Collecting()) {
        gOutlinePoints.insert(gOutlinePoints.end(), points.begin(), points.end());
    } else if (record.rdFunction == META_POLYGON) {
        Polygon(m_dc, points);
    } else {
        Polyline(m_dc, points);
    }
    return true;
}

bool ShapePlayer::PlayFigure(const METARECORD& record) {
    const auto point = [&](size_t index) { return m_frame.Map(RecordPoint(record, index)); };
    // The box is the first argument of the call, and so the last of the record.
    const RECT box = m_frame.Map(RecordBox(record, HIBYTE(record.rdFunction) - 4));
    // Drawn as a polygon, the outline passes through the mapped corners themselves, whereas GDI's
    // Rectangle stops one unit short at the right and bottom.
    if (record.rdFunction == META_RECTANGLE) {
        const POINT corners[] = {box.TopLeft(), {box.right, box.top}, box.BottomRight(), {box.left, box.bottom}};
        if (Collecting())
            gOutlinePoints.insert(gOutlinePoints.end(), std::begin(corners), std::end(corners));
        else
            Polygon(m_dc, corners);
    }
    // Curved figures leave nothing in the outline, and the context must stay untouched while
    // collecting.
    if (Collecting()) return true;

    // The recorded corner size is not used: a box of 90 by 60 gets corners of 20. The absolute
    // values allow for a mirrored box.
    const int corner = std::min(std::abs(box.Width()), std::abs(box.Height())) / 3;
    switch (record.rdFunction) {
    case META_ROUNDRECT: RoundRect(m_dc, box, {corner, corner}); break;
    case META_ELLIPSE: Ellipse(m_dc, box); break;
    // Arguments are stored last to first, so the end point is at word 0 and the start point at
    // word 2.
    case META_ARC: Arc(m_dc, box, point(2), point(0)); break;
    case META_CHORD: Chord(m_dc, box, point(2), point(0)); break;
    case META_PIE: Pie(m_dc, box, point(2), point(0)); break;
    // The colour fills words 0 and 1, with the point behind it. The box above means nothing for
    // this kind and the next, and is not used.
    case META_FLOODFILL: FloodFill(m_dc, point(2).x, point(2).y, record.Long(0)); break;
    case META_SETPIXEL: SetPixel(m_dc, point(2).x, point(2).y, record.Long(0)); break;
    }
    return true;
}

// Each form reads all its fields in stored order and draws only if the reader did not run out, so
// a short record draws nothing and ends the play.
bool ShapePlayer::PlayText(const METARECORD& record) {
    ByteReader in(record.rdParm);
    const auto readPoint = [&] {
        // Y is stored first and must be read before x.
        const int y = in.I16();
        return m_frame.Map(POINT{in.I16(), y});
    };
    if (record.rdFunction == META_TEXTOUT) {
        const size_t length = in.U16();
        const AnsiView text = TextOfRecord(in.Take(length));
        // Text of odd length is padded to a whole word: 5 characters are followed by 1 spare byte,
        // and the position comes after it.
        in.Take(length % 2);
        const POINT at = readPoint();
        if (in.Ok()) TextOut(m_dc, at.x, at.y, text);
    } else if (record.rdFunction == META_EXTTEXTOUT) {
        const POINT at = readPoint();
        const size_t length = in.U16();
        const UINT options = in.U16() & (ETO_OPAQUE | ETO_CLIPPED);
        // The rectangle is present in the record only when one of these options is set; reading it
        // regardless would take the text for coordinates.
        const RECT box = options ? m_frame.Map(in.Rect()) : RECT{};
        const AnsiView text = TextOfRecord(in.Take(length));
        if (in.Ok()) ExtTextOut(m_dc, at.x, at.y, options, options ? &box : nullptr, text);
    } else {
        const UINT format = in.U16();
        const size_t length = in.U16();
        const RECT box = m_frame.Map(in.Rect());
        const AnsiView text = TextOfRecord(in.Take(length));
        if (in.Ok()) DrawText(m_dc, text, box, format);
    }
    return in.Ok();
}

bool ShapePlayer::PlayBlit(const METARECORD& record) {
    const auto blit = ReadBlitRecord(record);
    if (!blit) return false;
    const POINT at = m_frame.Map(blit->target.TopLeft());
    // Scaled and not mapped, as the origin must not be taken off a size.
    const POINT size = m_frame.Scale({blit->target.Width(), blit->target.Height()});
    const RECT& source = blit->source;

    // In a silhouette a bitmap becomes a filled rectangle in the context's pen and brush. A
    // META_PATBLT goes on to PatBlt, which uses that brush anyway.
    if (record.rdFunction != META_PATBLT && Has(ShapeDrawFlag::Substitute)) {
        Rectangle(m_dc, RectAt(at, {size.x, size.y}));
    } else if (blit->bitmap.empty()) {
        PatBlt(m_dc, at.x, at.y, size.x, size.y, blit->rop);
    } else if (record.rdFunction == META_BITBLT || record.rdFunction == META_STRETCHBLT) {
        const OwnedBitmap bitmap = ReadDeviceBitmap(blit->bitmap);
        if (!bitmap) return false;
        SetStretchBltMode(m_dc, COLORONCOLOR);
        StretchBlt(m_dc, at.x, at.y, size.x, size.y, MemoryDC(bitmap), source.left, source.top, source.Width(),
                   source.Height(), blit->rop);
    } else {
        if (!ReadDibLayout(blit->bitmap)) return false;
        // An unreadable layout above is damage and ends the play; a bitmap beyond the pixel
        // allowance is merely left out.
        if (!TakeDibPixels(blit->bitmap, m_runPixelsLeft)) return true;
        SetStretchBltMode(m_dc, COLORONCOLOR);
        StretchDIBits(m_dc, at.x, at.y, size.x, size.y, source.left, source.top, source.Width(), source.Height(),
                      blit->bitmap, blit->rop);
    }
    return true;
}

bool ShapePlayer::PlayDibToDevice(const METARECORD& record) {
    constexpr size_t kSource = 3, kSize = 5, kTarget = 7, kDib = 9;
    const ByteView dib = record.BytesFrom(kDib);
    if (!ReadDibLayout(dib)) return false;
    if (!TakeDibPixels(dib, m_runPixelsLeft)) return true;
    const POINT source = RecordPoint(record, kSource), size = RecordPoint(record, kSize);
    const POINT at = m_frame.Map(RecordPoint(record, kTarget));
    // Only the position is mapped: the size goes through as recorded, since this call copies pixel
    // for pixel without stretching.
    SetDIBitsToDevice(m_dc, at.x, at.y, size.x, size.y, source.x, source.y, dib);
    return true;
}

} // namespace

PlayResult DrawShapeMetafile(HDC dc, ByteView metafile, ShapeDrawFlags flags, const RECT& target,
                             std::optional<POINT> apex, const ShapeAttributeBlock* attributes) {
    // Done before the early returns, so a failed or empty play does not leave the outline of the
    // one before.
    gOutlinePoints.clear();
    if (metafile.empty()) return PlayResult::NoMetafile;
    const auto parsed = ParseMetaFile(metafile);
    if (!parsed) return PlayResult::BadRecord;

    // The placeable box supplies the first window. Without it the extent is zero, and coordinates
    // pass through unmapped until a window extent record arrives.
    const RECT box = GetPlaceableBox(metafile).value_or(RECT{});
    // Declared before the player, which refers to it, so it is destroyed last and restores the
    // context after the player has reset justification.
    PlayerObjects objects(dc, parsed->objectCount, flags, attributes);
    ShapePlayer player(dc, flags, {target, box.TopLeft(), {box.Width(), box.Height()}}, apex, objects);
    for (const METARECORD& record : parsed->records) {
        // What earlier records have drawn stays on the context.
        if (!player.Play(record)) return PlayResult::BadRecord;
        if (objects.FirstFillIsOver()) return PlayResult::Played;
    }
    // A damaged metafile can still yield records; these are all played before the damage is
    // reported.
    return parsed->damaged ? PlayResult::BadRecord : PlayResult::Played;
}

} // namespace luma
