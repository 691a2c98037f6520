// Metafiles: recording drawing calls as WMF bytes, and playing them.
//
// A metafile's handle is also the handle of the global memory block that holds its bytes. Whatever is played is checked
// first: damage ends the play with a false result.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <variant>
#include <vector>

#include "platform/base/types.h"
#include "platform/graphics/bitmap.h"

namespace platform {

inline constexpr WORD META_EOF = 0x0000, META_SAVEDC = 0x001E, META_REALIZEPALETTE = 0x0035,
                      META_SETPALENTRIES = 0x0037, META_CREATEPALETTE = 0x00F7, META_CREATEBRUSH = 0x00F8,
                      META_SETBKMODE = 0x0102, META_SETMAPMODE = 0x0103, META_SETROP2 = 0x0104, META_SETRELABS = 0x0105,
                      META_SETPOLYFILLMODE = 0x0106, META_SETSTRETCHBLTMODE = 0x0107, META_SETTEXTCHAREXTRA = 0x0108,
                      META_RESTOREDC = 0x0127, META_INVERTREGION = 0x012A, META_PAINTREGION = 0x012B,
                      META_SELECTCLIPREGION = 0x012C, META_SELECTOBJECT = 0x012D, META_SETTEXTALIGN = 0x012E,
                      META_RESIZEPALETTE = 0x0139, META_DIBCREATEPATTERNBRUSH = 0x0142, META_DELETEOBJECT = 0x01F0,
                      META_CREATEPATTERNBRUSH = 0x01F9, META_SETBKCOLOR = 0x0201, META_SETTEXTCOLOR = 0x0209,
                      META_SETTEXTJUSTIFICATION = 0x020A, META_SETWINDOWORG = 0x020B, META_SETWINDOWEXT = 0x020C,
                      META_SETVIEWPORTORG = 0x020D, META_SETVIEWPORTEXT = 0x020E, META_OFFSETWINDOWORG = 0x020F,
                      META_OFFSETVIEWPORTORG = 0x0211, META_LINETO = 0x0213, META_MOVETO = 0x0214,
                      META_OFFSETCLIPRGN = 0x0220, META_FILLREGION = 0x0228, META_SETMAPPERFLAGS = 0x0231,
                      META_SELECTPALETTE = 0x0234, META_CREATEPENINDIRECT = 0x02FA, META_CREATEFONTINDIRECT = 0x02FB,
                      META_CREATEBRUSHINDIRECT = 0x02FC, META_CREATEBITMAPINDIRECT = 0x02FD, META_POLYGON = 0x0324,
                      META_POLYLINE = 0x0325, META_SCALEWINDOWEXT = 0x0410, META_SCALEVIEWPORTEXT = 0x0412,
                      META_EXCLUDECLIPRECT = 0x0415, META_INTERSECTCLIPRECT = 0x0416, META_ELLIPSE = 0x0418,
                      META_FLOODFILL = 0x0419, META_RECTANGLE = 0x041B, META_SETPIXEL = 0x041F,
                      META_FRAMEREGION = 0x0429, META_ANIMATEPALETTE = 0x0436, META_TEXTOUT = 0x0521,
                      META_POLYPOLYGON = 0x0538, META_EXTFLOODFILL = 0x0548, META_ROUNDRECT = 0x061C,
                      META_PATBLT = 0x061D, META_ESCAPE = 0x0626, META_DRAWTEXT = 0x062F, META_CREATEBITMAP = 0x06FE,
                      META_CREATEREGION = 0x06FF, META_ARC = 0x0817, META_PIE = 0x081A, META_CHORD = 0x0830,
                      META_BITBLT = 0x0922, META_DIBBITBLT = 0x0940, META_EXTTEXTOUT = 0x0A32, META_STRETCHBLT = 0x0B23,
                      META_DIBSTRETCHBLT = 0x0B41, META_SETDIBTODEV = 0x0D33, META_STRETCHDIB = 0x0F43;

inline constexpr std::size_t kMetaHeaderSize = 18;
inline constexpr std::size_t kPlaceableHeaderSize = 22;
inline constexpr DWORD kPlaceableKey = 0x9AC6CDD7;

// ---- Recording

/// A context that records in memory. Its TECHNOLOGY is DT_METAFILE; other questions are answered as by the display.
[[nodiscard]] HDC CreateMetaFile();
/// Deletes the context and returns what it recorded.
[[nodiscard]] HMETAFILE CloseMetaFile(HDC dc);
[[nodiscard]] Bytes CloseMetaFileToBytes(HDC dc);

// ---- Handles

bool DeleteMetaFile(HMETAFILE metafile);
[[nodiscard]] HMETAFILE CopyMetaFile(HMETAFILE metafile);
/// Null when the bytes do not start with a metafile header.
[[nodiscard]] HMETAFILE CreateMetaFileFromBytes(ByteView bytes);
/// Valid until the metafile is deleted; empty for a stale handle.
ByteView MetaFileBytes(HMETAFILE metafile);
/// The same block under its other type. SetMetaFileBits gives null when the block holds no metafile.
HGLOBAL GetMetaFileBits(HMETAFILE metafile);
HMETAFILE SetMetaFileBits(HGLOBAL block);

// ---- Reading and playing. Bytes may start with a placeable header, which is skipped.

struct METARECORD {
    WORD rdFunction = META_EOF;
    ByteView rdParm;

    std::size_t WordCount() const { return rdParm.size() / 2; }
    /// Parameters by their index in 16-bit words; 0 beyond the record's end.
    int Signed(std::size_t index) const;
    WORD Unsigned(std::size_t index) const;
    DWORD Long(std::size_t index) const;
    ByteView BytesFrom(std::size_t index) const;
};

struct ParsedMetaFile {
    int objectCount = 0;
    std::vector<METARECORD> records; ///< Views into the bytes, without the end record.
    bool damaged = false;            ///< A record that did not fit ended the list early.
};

/// Nothing when there is no sound header.
std::optional<ParsedMetaFile> ParseMetaFile(ByteView bytes);

/// One slot of a playing metafile's objects. A create record takes the first free slot; an object that is not made
/// here (a region, a bitmap) still takes its slot.
struct UnmadeObject {};
using MetaObject = std::variant<std::monostate, UnmadeObject, HPEN, HBRUSH, HFONT, HPALETTE>;
using HANDLETABLE = std::vector<MetaObject>;

/// What is left of what one play may decode of bitmaps and patterns in runs (TakeDibPixels), and whether a bitmap or
/// pattern has been passed over, for it or because the pattern could not be made.
struct RunPixels {
    std::int64_t left = kLargestDecodedPixels;
    bool passedOver = false;
};

/// Plays under the context's mapping. Selected objects are put back; modes and mapping stay as the records left them.
/// One play decodes no more pixels of bitmaps and patterns in runs than one bitmap may have, as a few bytes of runs
/// claim a bitmap at that bound and a metafile may hold many: a bitmap beyond them is passed over, a pattern not made,
/// and so is a sound one stored plain that is larger than any bitmap is decoded to (IsDecodableDib). A pattern brush
/// whose bitmap is unsound is not made either, and keeps its slot. False when a damaged record ended the play, and when
/// the whole of it has played but a bitmap or pattern was passed over.
bool PlayMetaFile(HDC dc, HMETAFILE metafile);
bool PlayMetaFile(HDC dc, ByteView bytes);
/// False for a damaged record; an unknown one is skipped. A bitmap or pattern in runs takes its pixels of `pixels`, the
/// play's budget, and one beyond it, or one too large to be decoded at all, is passed over with a true result, as is a
/// pattern brush that cannot be made; the first form gives the record a budget of its own.
bool PlayMetaFileRecord(HDC dc, HANDLETABLE& objects, const METARECORD& record);
bool PlayMetaFileRecord(HDC dc, HANDLETABLE& objects, const METARECORD& record, RunPixels& pixels);

/// Calls `visit` for each record until it returns false, then deletes the objects left in the table.
using MetaRecordVisitor = std::function<bool(HANDLETABLE& objects, const METARECORD& record)>;
bool EnumMetaFile(HDC dc, ByteView bytes, const MetaRecordVisitor& visit);

/// A metafile with the size that it should be shown at, as the clipboard carries it.
struct MetafilePicture {
    int mm = 8;   ///< The mapping mode; MM_ANISOTROPIC unless said otherwise.
    int xExt = 0; ///< In hundredths of a millimetre for the two scalable modes, else in the mode's units.
    int yExt = 0;
    Bytes bytes{};
};

/// Plays a picture so that it fills the logical rectangle, and leaves the context as it was. False as PlayMetaFile.
bool PlayMetafilePicture(HDC dc, const MetafilePicture& picture, const RECT& target);

} // namespace platform
