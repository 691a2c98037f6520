// Metafile contexts and handles, and walking through a metafile's records.
#include "platform/graphics/metafile.h"

#include "platform/base/bytes.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/device_context.h"
#include "platform/graphics/guards.h"
#include "platform/system/memory.h"

namespace platform {
namespace {

// A 32-bit size and a 16-bit function number. The size counts 16-bit words and includes this
// header.
constexpr std::size_t kRecordHeaderSize = 6;

ByteView WithoutPlaceableHeader(ByteView bytes) {
    // The length is tested first, so the key is only read from input long enough to hold it.
    const bool placeable = bytes.size() >= kPlaceableHeaderSize && LoadLittleEndian<DWORD>(bytes, 0) == kPlaceableKey;
    return placeable ? bytes.subspan(kPlaceableHeaderSize) : bytes;
}

bool HasHeader(ByteView bytes) {
    ByteReader header(WithoutPlaceableHeader(bytes));
    if (header.Remaining() < kMetaHeaderSize) return false;
    constexpr int kOnDisk = 2;
    const int type = header.U16();
    // The header states its own length in 16-bit words, hence the halving.
    return type <= kOnDisk && header.U16() == kMetaHeaderSize / 2;
}

/// Keeps a metafile's saves and restores to itself, and puts the context's objects back when the play is over. Holds
/// what is left of what the play may decode of bitmaps and patterns in runs, and whether it has passed one over.
class PlayScope {
public:
    // Selecting the current objects again changes nothing, but makes the guards remember them.
    // Depth() reads m_dc, so m_dc must stay declared ahead of m_depth.
    explicit PlayScope(HDC dc)
        : m_dc(dc), m_pen(dc, GetCurrentPen(dc)), m_brush(dc, GetCurrentBrush(dc)), m_font(dc, GetCurrentFont(dc)),
          m_palette(GetCurrentPalette(dc)), m_depth(Depth()) {}

    ~PlayScope() {
        // Drops the saves the play left open, starting from its first. This runs before the
        // members are destroyed, so the guards select the old pen, brush and font after the
        // restore, which could otherwise replace them.
        RestoreDC(m_dc, m_depth + 1);
        if (GetCurrentPalette(m_dc) != m_palette) SelectPalette(m_dc, m_palette);
    }

    bool Play(HANDLETABLE& objects, const METARECORD& record) {
        if (record.rdFunction != META_RESTOREDC) return PlayMetaFileRecord(m_dc, objects, record, m_pixels);
        // Negative levels count back from the latest save, positive ones from the start of the
        // play. With 2 saves before the play and 4 now, -1 means level 4 and 1 means level 3.
        const int level = record.Signed(0) + (record.Signed(0) < 0 ? Depth() + 1 : m_depth);
        // A level at or below the starting depth belongs to the caller; the record is skipped and
        // the play goes on.
        if (level > m_depth) RestoreDC(m_dc, level);
        return true;
    }

    bool PassedOver() const { return m_pixels.passedOver; }

private:
    int Depth() const {
        const DeviceContext* dc = FindDC(m_dc);
        return dc ? int(dc->saved.size()) : 0;
    }

    HDC m_dc;
    ScopedUse<HPEN> m_pen;
    ScopedUse<HBRUSH> m_brush;
    ScopedUse<HFONT> m_font;
    HPALETTE m_palette;
    int m_depth;
    RunPixels m_pixels;
};

} // namespace

int METARECORD::Signed(std::size_t index) const {
    return std::int16_t(Unsigned(index));
}

WORD METARECORD::Unsigned(std::size_t index) const {
    return LoadLittleEndian<WORD>(rdParm, 2 * index);
}

// The index counts 16-bit words here too, so a value behind one word parameter is at index 1.
DWORD METARECORD::Long(std::size_t index) const {
    return LoadLittleEndian<DWORD>(rdParm, 2 * index);
}

// An index past the end gives an empty view.
ByteView METARECORD::BytesFrom(std::size_t index) const {
    return rdParm.subspan(std::min(2 * index, rdParm.size()));
}

HDC CreateMetaFile() {
    auto dc = std::make_unique<DeviceContext>();
    // Draw and SetMapMode use the driver without testing for null, so a context that only records
    // needs one as well.
    dc->driver = std::make_shared<DeviceDriver>();
    dc->recorder = std::make_unique<MetafileRecorder>();
    dc->boundless = true;
    return AddDC(std::move(dc));
}

Bytes RecordedMetaFile(HDC handle) {
    const DeviceContext* dc = FindDC(handle);
    return dc && dc->recorder ? dc->recorder->Finish() : Bytes{};
}

Bytes CloseMetaFileToBytes(HDC dc) {
    Bytes bytes = RecordedMetaFile(dc);
    // Without a recording the context is left alone, so passing an ordinary one does not delete
    // it.
    if (!bytes.empty()) DeleteDC(dc);
    return bytes;
}

HMETAFILE CloseMetaFile(HDC dc) {
    return CreateMetaFileFromBytes(CloseMetaFileToBytes(dc));
}

bool DeleteMetaFile(HMETAFILE metafile) {
    return metafile && GlobalFree(GetMetaFileBits(metafile));
}

HMETAFILE CopyMetaFile(HMETAFILE metafile) {
    return CreateMetaFileFromBytes(MetaFileBytes(metafile));
}

HMETAFILE CreateMetaFileFromBytes(ByteView bytes) {
    return HasHeader(bytes) ? SetMetaFileBits(GlobalAlloc(bytes)) : HMETAFILE{};
}

ByteView MetaFileBytes(HMETAFILE metafile) {
    return GlobalBytes(GetMetaFileBits(metafile));
}

// A metafile handle is its memory block under another type. Both names stand for one block, which
// must be freed only once.
HGLOBAL GetMetaFileBits(HMETAFILE metafile) {
    return HGLOBAL(metafile.value);
}

// A block that is refused is not freed; it remains the caller's.
HMETAFILE SetMetaFileBits(HGLOBAL block) {
    return HasHeader(GlobalBytes(block)) ? HMETAFILE(block.value) : HMETAFILE{};
}

// Only a bad header gives no result. Damage further on keeps the records read so far and sets a
// flag. The records are views into the bytes, which must outlive them.
std::optional<ParsedMetaFile> ParseMetaFile(ByteView bytes) {
    if (!HasHeader(bytes)) return std::nullopt;
    constexpr std::size_t kSizeOffset = 6;
    constexpr std::size_t kObjectCountOffset = 10;
    bytes = WithoutPlaceableHeader(bytes);
    const std::size_t declared = std::size_t(LoadLittleEndian<DWORD>(bytes, kSizeOffset)) * 2;
    if (declared < kMetaHeaderSize) return std::nullopt;

    ParsedMetaFile parsed;
    parsed.objectCount = LoadLittleEndian<WORD>(bytes, kObjectCountOffset);
    // Bytes beyond the declared size are not read as records.
    ByteReader reader(bytes.first(std::min(declared, bytes.size())).subspan(kMetaHeaderSize));
    while (reader.Remaining() > 0) {
        const std::size_t size = std::size_t(reader.U32()) * 2;
        const WORD function = reader.U16();
        if (reader.Ok() && function == META_EOF) return parsed;
        // A size of 5 words leaves 10 - 6 = 4 bytes of parameters. One below 3 words wraps round
        // to a huge count, which the check below catches.
        const ByteView parameters = reader.Take(size - kRecordHeaderSize);
        if (!reader.Ok()) break;
        parsed.records.push_back({function, parameters});
    }
    // Running out of records without META_EOF is no damage if the last one was whole and the
    // declared size was there.
    parsed.damaged = !reader.Ok() || declared > bytes.size();
    return parsed;
}

bool EnumMetaFile(HDC dc, ByteView bytes, const MetaRecordVisitor& visit) {
    const auto parsed = ParseMetaFile(bytes);
    if (!parsed || (dc && !IsValidDC(dc))) return false;
    HANDLETABLE objects(parsed->objectCount);
    bool complete = false;
    {
        // Ends before the objects are deleted, so a context passed in has its own objects selected
        // again by then.
        const PlayScope scope(dc);
        complete =
            std::ranges::all_of(parsed->records, [&](const METARECORD& record) { return visit(objects, record); });
    }
    for (MetaObject& object : objects) DeleteMetaObject(object);
    // A damaged file is still walked as far as it can be read, but the result is false.
    return complete && !parsed->damaged;
}

bool PlayMetaFile(HDC dc, ByteView bytes) {
    if (!IsValidDC(dc)) return false;
    PlayScope scope(dc);
    // No context is passed on: the scope above already guards it and must also handle the
    // restores.
    const bool played = EnumMetaFile(
        {}, bytes, [&scope](HANDLETABLE& objects, const METARECORD& record) { return scope.Play(objects, record); });
    return played && !scope.PassedOver();
}

bool PlayMetaFile(HDC dc, HMETAFILE metafile) {
    return PlayMetaFile(dc, MetaFileBytes(metafile));
}

bool PlayMetafilePicture(HDC handle, const MetafilePicture& picture, const RECT& target) {
    RECT frame = target;
    // Taken in device pixels before the mapping changes below. A negative width or height is
    // allowed and mirrors the picture.
    if (!LPtoDP(handle, frame) || frame.Width() == 0 || frame.Height() == 0) return false;
    const ScopedSaveDC saved(handle);
    // Must come before the extents, which the fixed modes would ignore.
    SetMapMode(handle, MM_ANISOTROPIC);
    SetViewportOrg(handle, frame.left, frame.top);
    SetViewportExt(handle, frame.Width(), frame.Height());
    SetWindowOrg(handle, 0, 0);
    // A scalable picture sets its own window; in the other modes the extents are its size, with y mostly upwards.
    const bool upwards = picture.mm > MM_TEXT && picture.mm < MM_ISOTROPIC;
    SetWindowExt(handle, picture.xExt, upwards ? Clamp32(-std::int64_t(picture.yExt)) : picture.yExt);

    // Created after the save above, so that save counts as the caller's and no record can restore
    // past it.
    PlayScope scope(handle);
    const bool played = EnumMetaFile({}, picture.bytes, [&scope](HANDLETABLE& objects, const METARECORD& record) {
        const WORD function = record.rdFunction;
        // Skipped records count as played, so the walk continues. Window records still run, since
        // they choose the logical area shown within the frame.
        const bool wouldLeaveFrame =
            function == META_SETMAPMODE || function == META_SETVIEWPORTORG || function == META_SETVIEWPORTEXT;
        return wouldLeaveFrame || scope.Play(objects, record);
    });
    return played && !scope.PassedOver();
}

} // namespace platform
