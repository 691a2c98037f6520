// Reading symbols from records, none of which is trusted.
#include "gfxlib/kernel/settings.h"
#include "gfxlib/symbols/file/drawing_file.h"
#include "gfxlib/symbols/store/list_context.h"
#include "gfxlib/symbols/store/versions.h"
#include "platform/base/bytes.h"
#include "platform/base/scope_exit.h"
#include "platform/graphics/metafile.h"
#include "qor/qorlib/text_blocks.h"

#include <cstdio>
#include <cstring>

using namespace platform;

using namespace qor;

namespace gfx {
namespace {

constexpr int kDeepestNesting = 100;
constexpr int kVersionWithoutBorders = 3, kVersionWithOldText = 4;
constexpr BYTE kMissingBits = 0xFF;

/// Kept here, not passed down, because a text block loads its symbols through LOADSYM.
int gNesting = 0;

/// The pending record 7, without the handles that it was stored with.
std::optional<SymbolSlot> ReadSlot(DrawingFile& file) {
    const auto body = file.Read();
    if (!body || body->size() < kOldSlotSize || body->size() > sizeof(SymbolSlot) || body->front() > SYM_METAFILE)
        return std::nullopt;
    SymbolSlot slot{};
    std::memcpy(&slot, body->data(), body->size());
    ClearHandles(slot);
    return slot;
}

bool IsDataRecord(BYTE type) {
    static constexpr BYTE kTypes[] = {QOR_RECORD_NAME,        QOR_RECORD_POINTS,         QOR_RECORD_LABEL_TEXT,
                                      QOR_RECORD_BITMAP,      QOR_RECORD_TEXT_BLOCK,     QOR_RECORD_BITMAP_BAND,
                                      QOR_RECORD_COLOR_TABLE, QOR_RECORD_TEXT_EXTENSION, QOR_RECORD_METAFILE_BITS};
    return std::ranges::count(kTypes, type) != 0;
}

/// A record of some lines of a bitmap.
struct Band {
    unsigned first = 0;
    unsigned lines = 0;
    ByteView bits;
};

std::optional<Band> ReadBand(ByteView body) {
    ByteReader reader(body);
    reader.U16();
    Band band;
    band.first = reader.U16();
    reader.U16();
    band.lines = reader.U16();
    band.bits = reader.Take(reader.Remaining());
    return reader.Ok() ? std::optional(band) : std::nullopt;
}

/// Gives a slot what the records behind its own hold.
class SymbolReader {
public:
    SymbolReader(QorDrawing drawing, DrawingFile& file, ListContext context, SymbolSlot& slot)
        : m_drawing(drawing), m_file(file), m_context(context), m_flags(GETLCGLOBALFLAGS(context)), m_slot(slot) {}

    bool Read() {
        const SymbolList* members = MemberList(m_slot);
        const int memberCount = members ? std::exchange(*MemberList(m_slot), {}).count : 0;
        while (IsDataRecord(m_file.Next().type))
            if (!ReadDataRecord(m_file.Next().type)) return false;
        if (m_file.Next().type == QOR_RECORD_ERROR || !FinishData()) return false;
        if (members && !LOADLIST(m_drawing, m_context, MemberList(m_slot), memberCount)) return false;
        if (HasContent(m_slot) && !(m_slot.group.content = LOADSYM(m_drawing, m_context))) return false;
        UpgradeSymbol(m_slot, m_file.symbolVersion);
        if (gSettings.resetFontWidths) UpgradeSymbol(m_slot, kVersionWithOldText);
        if (m_name.empty()) return true;
        SetFlags(m_slot, SYM_SHARED_NAME, 0);
        return (m_slot.name = NewBlock(m_name, m_flags));
    }

private:
    bool ReadDataRecord(BYTE type) {
        if (type == QOR_RECORD_TEXT_BLOCK)
            return DataOf(m_slot) == SlotData::Text && !m_slot.text.block &&
                   (m_slot.text.block = TXTREADBLOCK(m_drawing, m_flags, m_context).value);
        auto body = m_file.Read();
        if (!body) return false;
        switch (type) {
        case QOR_RECORD_NAME:
            m_name = std::move(*body);
            m_name.push_back(0);
            return true;
        case QOR_RECORD_POINTS: return TakePoints(*body);
        case QOR_RECORD_LABEL_TEXT: return TakeText(*body);
        case QOR_RECORD_BITMAP: return TakeImage(std::move(*body));
        case QOR_RECORD_BITMAP_BAND: return TakeBand(*body);
        case QOR_RECORD_METAFILE_BITS:
            ByteWriter(m_metafile).Append(*body);
            return m_slot.type == SYM_METAFILE && m_metafile.size() <= MetafileSize();
        default: return TakeColorTable(*body);
        }
    }

    std::optional<int> PointCount() const {
        if (m_slot.type == SYM_PATH_TEXT) return int(m_slot.text.pathCount);
        return DataOf(m_slot) == SlotData::Poly ? std::optional(int(m_slot.poly.count)) : std::nullopt;
    }

    std::size_t MetafileSize() const { return m_slot.metafile.words * sizeof(WORD); }

    bool TakePoints(ByteView body) {
        if (!PointCount() || !StoredPoints(m_slot).empty() || body.size() != *PointCount() * sizeof(QorPoint))
            return false;
        const WORD block = NewBlock(body, m_flags);
        if (m_slot.type == SYM_PATH_TEXT)
            m_slot.text.path = block;
        else
            m_slot.poly.points = block;
        return true;
    }

    bool TakeText(ByteView body) {
        SlotLabel& label = m_slot.label;
        if (DataOf(m_slot) != SlotData::Label || label.text) return false;
        if (label.width == 0) label.width = Narrow(label.height * 4 / 7);
        return body.empty() ||
               (label.length >= 0 && int(body.size()) >= label.length && (label.text = NewBlock(body, m_flags)));
    }

    /// The symbol's virtual bitmap, which is made the first time.
    HVBM Bitmap() {
        SlotBitmap& bitmap = m_slot.bitmap;
        if (DataOf(m_slot) != SlotData::Bitmap || bitmap.planes > UINT8_MAX || bitmap.bitsPixel > UINT8_MAX) return 0;
        m_slot.type = SYM_VIRTUAL_BITMAP;
        if (!bitmap.handle)
            bitmap.handle =
                VBMCREATE(bitmap.width, bitmap.height, BYTE(bitmap.planes), BYTE(bitmap.bitsPixel), m_flags);
        return bitmap.handle;
    }

    /// Of one line over all its planes.
    std::int64_t LineBytes() const {
        const SlotBitmap& bitmap = m_slot.bitmap;
        return std::int64_t(bitmap.bitsPixel * bitmap.width + 15) / 16 * 2 * bitmap.planes;
    }

    /// What a band stores of the bitmap: nothing unless it lies within it and brings all the lines it names.
    std::int64_t StoredBy(const Band& band) const {
        const std::int64_t bytes = std::int64_t(band.lines) * LineBytes();
        return band.first + band.lines <= m_slot.bitmap.height && std::int64_t(band.bits.size()) >= bytes ? bytes : 0;
    }

    /// What the bands after the record just read will store of the bitmap. They are read ahead, and read again after.
    std::int64_t StoredAhead() {
        const std::int32_t back = m_file.Tell();
        std::int64_t stored = 0;
        for (BYTE type; IsDataRecord(type = m_file.Next().type) && type != QOR_RECORD_TEXT_BLOCK;) {
            const auto body = m_file.Read();
            const auto band = body && type == QOR_RECORD_BITMAP_BAND ? ReadBand(*body) : std::nullopt;
            if (!body) break;
            if (band) stored += StoredBy(*band);
        }
        m_file.Seek(back, SEEK_SET);
        return stored;
    }

    /// Whether the symbol's bitmap is too large for what the drawing may still hold, when the record just read brings
    /// `bringing` bytes of it. Its records are then passed over, and the symbol is read without a bitmap, as one that
    /// is drawn in its place. A bitmap that is taken counts the whole of its size at its first record, and each of its
    /// records gives back the bytes it stores (`Credit`), so that only what a bitmap claims beyond the bytes in the
    /// file counts in the end: a drawing may hold any number of bitmaps that come whole, each as large as it may be,
    /// and a few bytes claim no more than the budget.
    bool IsRefused(std::int64_t bringing) {
        const SlotBitmap& bitmap = m_slot.bitmap;
        if (m_refused || bitmap.handle || DataOf(m_slot) != SlotData::Bitmap || bitmap.planes > UINT8_MAX ||
            bitmap.bitsPixel > UINT8_MAX)
            return m_refused;
        const std::int64_t bytes = LineBytes() * bitmap.height, beyond = bytes - bringing;
        m_refused = beyond > m_file.bitmapBytesLeft && beyond - StoredAhead() > m_file.bitmapBytesLeft;
        if (m_refused) {
            m_slot.type = SYM_VIRTUAL_BITMAP;
        } else {
            m_file.bitmapBytesLeft -= bytes;
            m_owed = bytes;
        }
        return m_refused;
    }

    /// Gives back what a record stored of the bitmap, but never more than the bitmap took: a band may bring more bytes
    /// than its lines hold, or the same lines again.
    void Credit(std::size_t stored) {
        const std::int64_t bytes = std::min(std::int64_t(stored), m_owed);
        m_owed -= bytes;
        m_file.bitmapBytesLeft += bytes;
    }

    bool TakeImage(Bytes image) {
        if (IsRefused(std::int64_t(image.size()))) return true;
        if (!Bitmap()) return false;
        const std::size_t brought = image.size();
        const bool odd = m_slot.bitmap.lineBytes % 2 != 0;
        m_slot.bitmap.lineBytes += odd;
        const std::size_t stated = std::size_t(m_slot.bitmap.lineBytes) * m_slot.bitmap.height;
        if (image.size() > stated) return false;
        const std::size_t room = VBMGETBITMAPCAPS(Bitmap(), VBM_LINEBYTES) * std::size_t(m_slot.bitmap.height);
        image.resize(std::min(odd ? stated : image.size(), room), kMissingBits);
        const std::size_t stored = VBMSETBYTES(Bitmap(), 0, image.data(), image.size());
        Credit(std::min(stored, brought));
        return stored == image.size();
    }

    bool TakeBand(ByteView body) {
        const auto band = ReadBand(body);
        if (!band) return false;
        if (IsRefused(StoredBy(*band))) return true;
        if (!Bitmap() || band->first + band->lines > m_slot.bitmap.height) return false;
        const unsigned stored =
            VBMSETBANDBYTES(Bitmap(), band->first, band->lines, band->bits.data(), band->bits.size());
        Credit(stored);
        return stored != 0;
    }

    bool TakeColorTable(ByteView body) {
        if (m_refused) return true;
        if (m_slot.type != SYM_VIRTUAL_BITMAP || !m_slot.bitmap.handle) return false;
        std::vector<COLORREF> colors;
        for (ByteReader table(body); table.Remaining() >= sizeof(COLORREF);) colors.push_back(table.U32());
        VBMSETCOLORTABLE(m_slot.bitmap.handle, 0, colors.size(), colors.data());
        return true;
    }

    bool FinishData() {
        if (DataOf(m_slot) == SlotData::Label && !m_slot.label.text) m_slot.label.length = 0;
        if (!m_metafile.empty())
            return m_metafile.size() == MetafileSize() &&
                   (m_slot.metafile.handle = CreateMetaFileFromBytes(m_metafile).value);
        return PointCount().value_or(0) == int(StoredPoints(m_slot).size());
    }

    QorDrawing m_drawing;
    DrawingFile& m_file;
    ListContext m_context;
    unsigned m_flags;
    SymbolSlot& m_slot;
    Bytes m_name;
    Bytes m_metafile;
    bool m_refused = false;
    /// Of what the bitmap took of the drawing's budget, what its records have not given back.
    std::int64_t m_owed = 0;
};

/// A slot shorter than ours is of a drawing of the third version, unless it is one of the labels that stand for a
/// text block, which have the short slot of the first version in a drawing of any version.
bool SaysVersionWithoutBorders(const SymbolSlot& slot, std::size_t size) {
    return size < sizeof(SymbolSlot) && !(slot.type == SYM_LABEL && size == kOldSlotSize);
}

bool IsWorthKeeping(const SymbolSlot& slot) {
    return !IsVoid(Widen(slot.bounds)) && !(slot.type == SYM_LABEL && LabelText(slot).empty());
}

/// Passes over the pending record. Gives the number of symbols that it says are to follow.
std::optional<int> SkipCounting(DrawingFile& file) {
    const DrawingFile::Header header = file.Next();
    if (header.type == QOR_RECORD_ERROR || header.type == QOR_RECORD_END) return std::nullopt;
    if (header.type == QOR_RECORD_SYMBOL) {
        auto slot = ReadSlot(file);
        if (!slot) return std::nullopt;
        return (MemberList(*slot) ? MemberList(*slot)->count : 0) + HasContent(*slot);
    }
    const auto body = file.Read();
    if (!body || (header.type == QOR_RECORD_EMBEDDED_COUNT && body->size() != sizeof(WORD))) return std::nullopt;
    return header.type == QOR_RECORD_EMBEDDED_COUNT ? LoadLittleEndian<WORD>(*body, 0) : 0;
}

bool SkipSymbols(DrawingFile& file, std::int64_t count) {
    bool inText = false;
    const auto belongsToLast = [&](BYTE type) {
        return IsDataRecord(type) || type == QOR_RECORD_TEXT_RUNS || (inText && type == QOR_RECORD_EMBEDDED_COUNT);
    };
    for (BYTE type = file.Next().type; count > 0 || belongsToLast(type); type = file.Next().type) {
        const auto following = SkipCounting(file);
        if (!following) return false;
        count += *following - (type == QOR_RECORD_SYMBOL);
        inText = type == QOR_RECORD_TEXT_BLOCK || (inText && type != QOR_RECORD_SYMBOL);
    }
    return file.Seek(file.Tell(), SEEK_SET);
}

} // namespace
} // namespace gfx

using namespace gfx;

SymbolHandle LOADSYM(QorDrawing drawing, ListContext context) {
    const auto file = FindDrawing(drawing);
    if (!file || gNesting >= kDeepestNesting) return 0;
    const ScopedValue deeper(gNesting, gNesting + 1);
    return Guarded([&]() -> SymbolHandle {
        NewSymbol symbol(context);
        if (!symbol || file->Next(QOR_RECORD_SYMBOL).type != QOR_RECORD_SYMBOL) return 0;
        const std::size_t size = file->Next().size;
        const auto slot = ReadSlot(*file);
        if (slot && file->symbolVersion == kVersionWithOldText && SaysVersionWithoutBorders(*slot, size))
            file->symbolVersion = kVersionWithoutBorders;
        return slot && SymbolReader(drawing, *file, context, symbol.Slot() = *slot).Read() ? symbol.Release() : 0;
    });
}

QorBool LOADLIST(QorDrawing drawing, ListContext context, SymbolList* list, int count) {
    if (!list) return false;
    for (; count > 0; --count) {
        const SymbolHandle symbol = LOADSYM(drawing, context);
        if (!symbol) return false;
        if (IsWorthKeeping(*FindSlot(symbol)))
            APPENDSYM(list, symbol);
        else
            FREESYM(symbol, context);
    }
    return true;
}

QorBool SKIPSYMBOLS(QorDrawing drawing, int count) {
    const auto file = FindDrawing(drawing);
    return file && (count <= 0 || Guarded([&] { return SkipSymbols(*file, count); }));
}
