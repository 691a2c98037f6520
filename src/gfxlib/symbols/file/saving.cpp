// Writing symbols as records.
#include "gfxlib/symbols/draw/dib.h"
#include "gfxlib/symbols/file/drawing_file.h"
#include "gfxlib/symbols/store/versions.h"
#include "platform/base/bytes.h"
#include "platform/graphics/metafile.h"
#include "qor/qorlib/text_blocks.h"
#include "qor/qorvm.h"

using namespace platform;

using namespace qor;

namespace gfx {
namespace {

/// The first symbol versions that know these.
constexpr int kBeziersSince = 3, kBandsSince = 3, kClippingSince = 4, kTextBlocksSince = 4, kPathTextSince = 5;
// A band's bits and its header of four words, 8184 + 8 bytes, come to 8192, the same as a metafile
// chunk.
constexpr std::size_t kLargestBand = 8184, kMetafileChunk = 8192;

// Writes a symbol as a slot record followed by the records that its slot promises: name, data,
// members, then content. What the target version does not know is first converted to simpler
// symbols. Counts and sizes in the slot must describe what is really written, because the loader
// checks its data against them and reads as many members as they say.
class SymbolWriter {
public:
    SymbolWriter(QorDrawing drawing, DrawingFile& file) : m_drawing(drawing), m_file(file) {}

    bool Write(SymbolHandle symbol) {
        const SymbolSlot* slot = FindSlot(symbol);
        if (!slot) return false;
        if (m_file.FileVersion() == 1) return WriteOld(ConvertToVersion1(*slot, OldForm::File));
        return BecomesLabels(*slot) ? WriteOld(TextBlockAsLabels(*slot, Version())) : WriteWhole(*slot);
    }

private:
    int Version() const { return m_file.symbolVersion; }

    // With symbol version 4, for example, a text block is written whole but a path text still
    // becomes labels.
    bool BecomesLabels(const SymbolSlot& slot) const {
        return (slot.type == SYM_TEXT_BLOCK && Version() < kTextBlocksSince) ||
               (slot.type == SYM_PATH_TEXT && Version() < kPathTextSince);
    }

    // Takes the slot by value, so that clearing its handles leaves the symbol in memory alone. A
    // smaller `size` writes just the front of the slot.
    bool WriteSlot(SymbolSlot slot, ByteView name, std::size_t size = sizeof(SymbolSlot)) {
        ClearHandles(slot);
        // The file has one type for both kinds of bitmap; the loader turns it into a virtual one
        // when the first bits arrive.
        if (slot.type == SYM_VIRTUAL_BITMAP) slot.type = SYM_BITMAP;
        return m_file.Write(QOR_RECORD_SYMBOL, {reinterpret_cast<const BYTE*>(&slot), size}) &&
               (name.empty() || m_file.Write(QOR_RECORD_NAME, name));
    }

    bool WritePoints(PointSpan points) {
        Bytes body;
        for (const POINT point : points) ByteWriter(body).Point(point);
        return m_file.Write(QOR_RECORD_POINTS, body);
    }

    // Asked before the slot is written, so that no slot record goes out whose points cannot follow
    // it.
    static bool FitOneRecord(PointSpan points) { return points.size() * sizeof(QorPoint) <= kLargestRecord; }

    // An empty optional is a failed conversion and fails the save; an empty list writes nothing
    // and succeeds.
    bool WriteOld(const std::optional<OldSymbols>& symbols) {
        return symbols && std::ranges::all_of(*symbols, [&](const OldSymbol& old) { return WriteOld(old); });
    }

    bool WriteOld(const OldSymbol& old) {
        // A reader of a later version takes a missing background for black.
        const bool isShort =
            m_file.FileVersion() == 1 || (old.slot.type == SYM_LABEL && !(old.slot.flags & SYM_OPAQUE));
        if (!FitOneRecord(old.points) || !WriteSlot(old.slot, old.name, isShort ? kOldSlotSize : sizeof(SymbolSlot)))
            return false;
        if (DataOf(old.slot) == SlotData::Poly) return WritePoints(old.points);
        if (DataOf(old.slot) == SlotData::Label) return m_file.Write(QOR_RECORD_LABEL_TEXT, BytesOf(old.text));
        return std::ranges::all_of(old.members, [&](const OldSymbol& member) { return WriteOld(member); });
    }

    bool WriteWhole(const SymbolSlot& slot) {
        // A shared name is left out of the file. The loader clears the flag again when it does
        // find a name record.
        const ByteView name = slot.flags & SYM_SHARED_NAME ? ByteView() : NameOf(slot);
        switch (DataOf(slot)) {
        case SlotData::Composite:
        case SlotData::Group: return WriteGroup(slot, name);
        case SlotData::Poly: return WritePoly(slot, name);
        case SlotData::Label:
            return WriteSlot(slot, name) && m_file.Write(QOR_RECORD_LABEL_TEXT, BytesOf(LabelText(slot)));
        case SlotData::Text:
            return WriteSlot(slot, name) && (slot.type != SYM_PATH_TEXT || WritePoints(CoordinatesOf(slot))) &&
                   (!slot.text.block || TXTWRITEBLOCK(m_drawing, HGLOBAL(slot.text.block)));
        case SlotData::Bitmap: return WriteBitmap(slot, name);
        case SlotData::Metafile: return WriteMetafile(slot, name);
        default: return WriteSlot(slot, name);
        }
    }

    bool WritePoly(SymbolSlot slot, ByteView name) {
        const bool flattens =
            Version() < kBeziersSince && (slot.type == SYM_POLYBEZIER || slot.type == SYM_CLOSED_POLYBEZIER);
        const Points points = flattens ? FlattenFigure(slot) : CoordinatesOf(slot);
        if (flattens) slot.type = slot.type == SYM_POLYBEZIER ? SYM_POLYLINE : SYM_POLYGON;
        // Flattening changes the number of points, and the loader rejects a points record whose
        // size differs from this count.
        slot.poly.count = Narrow(points.size());
        return FitOneRecord(points) && WriteSlot(slot, name) && WritePoints(points);
    }

    /// How many symbols are written in the place of these.
    std::optional<WORD> CountWritten(std::span<const SymbolHandle> symbols) const {
        std::size_t count = 0;
        for (const SymbolHandle symbol : symbols) {
            const SymbolSlot& slot = *FindSlot(symbol);
            // A rectangle beside a text block that turns into three labels counts as 4. A
            // conversion that fails counts as 0 here, and makes the save fail when Write reaches
            // that member.
            count += BecomesLabels(slot) ? TextBlockAsLabels(slot, Version()).value_or(OldSymbols()).size() : 1;
        }
        return count <= UINT16_MAX ? std::optional(WORD(count)) : std::nullopt;
    }

    bool WriteGroup(SymbolSlot slot, ByteView name) {
        // Collected before the count in this copy of the slot is overwritten below, because the
        // ring belongs to the original count.
        const std::vector<SymbolHandle> members = MembersOf(slot);
        const SymbolSlot* content = HasContent(slot) ? FindSlot(slot.group.content) : nullptr;
        // Content that the version does not know, or that cannot be found, is dropped by changing
        // the type. HasContent is asked again below and must then say no, or `content` would be
        // followed while null.
        if (HasContent(slot) && (Version() < kClippingSince || !content)) slot.type = SYM_CLOSED_GROUP;
        const auto count = CountWritten(members);
        MemberList(slot)->count = count.value_or(0);
        return count && WriteSlot(slot, name) &&
               std::ranges::all_of(members, [&](SymbolHandle member) { return Write(member); }) &&
               (!HasContent(slot) || WriteContent(*content));
    }

    /// There is room for one symbol only, so labels go into a composite.
    bool WriteContent(const SymbolSlot& content) {
        // Content is kept from version 4 on, where text blocks are written whole, so only a path
        // text in version 4 gets past this line.
        if (!BecomesLabels(content)) return WriteWhole(content);
        const auto labels = TextBlockAsLabels(content, Version());
        if (!labels || labels->size() > UINT16_MAX) return false;
        OldSymbol holder{.members = *labels};
        holder.slot.type = SYM_COMPOSITE;
        holder.slot.bounds = holder.slot.composite.frame = content.bounds;
        // The loader reads this many symbols as members of the composite, so it must equal the
        // number of labels.
        holder.slot.composite.members.count = WORD(labels->size());
        return WriteOld(holder);
    }

    bool WriteBitmap(SymbolSlot slot, ByteView name) {
        if (!slot.bitmap.handle) return WriteSlot(slot, name);
        const bool isVirtual = slot.type == SYM_VIRTUAL_BITMAP;
        // A GDI bitmap is converted to a temporary virtual one, which is freed on return. A
        // virtual bitmap is used directly and stays with its symbol, so it must not go into the
        // owner.
        const OwnedVbm converted(isVirtual ? 0 : VBMGDITOVBM(HBITMAP(slot.bitmap.handle), VM_MOVEABLE, nullptr));
        const HVBM bitmap = isVirtual ? HVBM(slot.bitmap.handle) : HVBM(converted);
        VbmDefinition shape;
        if (!VBMGETDEFINITION(bitmap, &shape)) return false;
        const std::size_t lineBytes = shape.vbmPlanes * shape.vbmWidthBytes;
        // The slot states the shape of the bitmap whose bits are written, which after a conversion
        // need not be what it said before. The loader creates its bitmap from these fields.
        slot.bitmap.bitsPixel = shape.vbmBitsPixel;
        slot.bitmap.planes = shape.vbmPlanes;
        if (Version() >= kBandsSince)
            return WriteSlot(slot, name) && WriteBands(bitmap, shape, lineBytes) &&
                   (!isVirtual || WriteColorTable(bitmap));
        // Before bands the whole image has to go into one record, so a larger bitmap cannot be
        // saved for such a version.
        if (lineBytes * shape.vbmHeight > kLargestRecord) return false;
        Bytes image(lineBytes * shape.vbmHeight);
        slot.bitmap.lineBytes = WORD(lineBytes);
        // The bits are fetched before anything is written, so a failed read leaves no slot record
        // behind.
        return VBMGETBYTES(bitmap, 0, image.data(), image.size()) == image.size() && WriteSlot(slot, name) &&
               m_file.Write(QOR_RECORD_BITMAP, image);
    }

    bool WriteBands(HVBM bitmap, const VbmDefinition& shape, std::size_t lineBytes) {
        // With 100 bytes per line a band takes 81 lines, so a height of 200 gives bands of 81, 81
        // and 38. A line longer than the limit would give 0 and never advance, hence at least 1.
        const int linesPerBand = std::max<int>(kLargestBand / lineBytes, 1);
        for (int first = 0; first < shape.vbmHeight; first += linesPerBand) {
            const int lines = std::min(linesPerBand, shape.vbmHeight - first);
            Bytes band;
            // The loader uses the second and fourth words, first line and line count, and passes
            // over the other two.
            ByteWriter(band).U16(0).U16(first).U16(shape.vbmWidth).U16(lines);
            const std::size_t header = band.size(), bits = lines * lineBytes;
            band.resize(header + bits);
            if (VBMGETBANDBYTES(bitmap, first, lines, &band[header], bits) != bits) return false;
            if (!m_file.Write(QOR_RECORD_BITMAP_BAND, band)) return false;
        }
        return true;
    }

    bool WriteColorTable(HVBM bitmap) {
        Bytes table;
        for (const COLORREF color : ColorTableOf(bitmap)) ByteWriter(table).U32(color);
        return table.empty() || m_file.Write(QOR_RECORD_COLOR_TABLE, table);
    }

    bool WriteMetafile(SymbolSlot slot, ByteView name) {
        const ByteView all = MetaFileBytes(HMETAFILE(slot.metafile.handle));
        // Must be set before the slot is written, since the loader wants the chunks to add up to
        // exactly this. An odd last byte is dropped: 20001 bytes give 10000 words, written as
        // chunks of 8192, 8192 and 3616 bytes.
        slot.metafile.words = DWORD(all.size() / sizeof(WORD));
        if (!WriteSlot(slot, name)) return false;
        for (ByteView rest = all.first(slot.metafile.words * sizeof(WORD)); !rest.empty();) {
            const ByteView chunk = rest.first(std::min(rest.size(), kMetafileChunk));
            if (!m_file.Write(QOR_RECORD_METAFILE_BITS, chunk)) return false;
            rest = rest.subspan(chunk.size());
        }
        return true;
    }

    QorDrawing m_drawing;
    DrawingFile& m_file;
};

} // namespace
} // namespace gfx

using namespace gfx;

QorBool SAVESYM(SymbolHandle symbol, QorDrawing drawing) {
    const auto file = FindDrawing(drawing);
    return file && Guarded([&] { return SymbolWriter(drawing, *file).Write(symbol); });
}

// Stops at the first symbol that fails. No count is written, so whoever calls LOADLIST has to know
// it from elsewhere.
QorBool SAVELIST(QorDrawing drawing, const SymbolList* list) {
    return list && FindDrawing(drawing) && Guarded([&] {
               return std::ranges::all_of(RingOf(list), [&](SymbolHandle member) { return SAVESYM(member, drawing); });
           });
}
