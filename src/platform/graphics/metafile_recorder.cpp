// Drawing calls as metafile records.
#include "platform/graphics/metafile_recorder.h"

#include "platform/base/bytes.h"
#include "platform/graphics/dib.h"
#include "platform/graphics/text.h"

namespace platform {
namespace {

// A record's size takes two words and its function one. The end record is nothing more than this.
constexpr DWORD kRecordHeaderWords = 3;

} // namespace

void MetafileRecorder::Add(WORD function, std::initializer_list<int> parameters, ByteView tail) {
    // The size is in words and includes the header: two parameters and a tail of 3 bytes give 3 +
    // 2 + 2 = 7. The zero byte below makes up the odd tail, so m_records keeps an even length.
    const DWORD words = DWORD(kRecordHeaderWords + parameters.size() + (tail.size() + 1) / 2);
    ByteWriter writer(m_records);
    writer.U32(words).U16(function);
    for (const int parameter : parameters) writer.I16(parameter);
    writer.Append(tail);
    if (tail.size() % 2 != 0) writer.U8(0);
    m_longestRecord = std::max(m_longestRecord, words);
}

// Add takes only 16-bit parameters, so the long value and the words after it are packed into one
// tail.
void MetafileRecorder::AddWithLong(WORD function, DWORD first, std::initializer_list<int> parameters, ByteView tail) {
    Bytes body;
    ByteWriter writer(body);
    writer.U32(first);
    for (const int parameter : parameters) writer.I16(parameter);
    writer.Append(tail);
    Add(function, {}, body);
}

void MetafileRecorder::AddPoints(WORD function, std::span<const POINT> points) {
    // The cut keeps the count within a signed word, and the count written below is taken after it,
    // so it agrees with the points.
    points = points.first(std::min<std::size_t>(points.size(), INT16_MAX));
    Bytes body;
    for (const POINT point : points) ByteWriter(body).Point(point);
    Add(function, {int(points.size())}, body);
}

void MetafileRecorder::AddPolyPolygon(std::span<const POINT> points, std::span<const int> counts) {
    Bytes body;
    for (const int count : counts) ByteWriter(body).U16(count);
    for (const POINT point : points) ByteWriter(body).Point(point);
    Add(META_POLYPOLYGON, {int(counts.size())}, body);
}

void MetafileRecorder::AddText(POINT at, UINT options, const RECT* rect, AnsiView text, std::span<const int> advances) {
    text = text.substr(0, INT16_MAX);
    // Without a rectangle the options must go too, since PlayExtTextOut expects one in the record
    // whenever either is set.
    options = rect ? options & (ETO_OPAQUE | ETO_CLIPPED) : 0;
    Bytes body;
    ByteWriter writer(body);
    if (options != 0) writer.Rect(*rect);
    writer.Append(BytesOf(text));
    // The padding is added here because advances may follow the text; Add would pad only the end
    // of the whole body.
    if (text.size() % 2 != 0) writer.U8(0);
    // Too few advances are left out altogether and surplus ones are cut, as the player takes
    // either one for each character or none.
    if (advances.size() >= text.size())
        for (const int advance : advances.first(text.size())) writer.I16(advance);
    Add(META_EXTTEXTOUT, {at.y, at.x, int(text.size()), int(options)}, body);
}

void MetafileRecorder::AddStretchedDib(DWORD rop, const RECT& target, const RECT& source, ByteView dib) {
    constexpr int kRgbColors = 0;
    AddWithLong(META_STRETCHDIB, rop,
                {kRgbColors, source.Height(), source.Width(), source.top, source.left, target.Height(), target.Width(),
                 target.top, target.left},
                dib);
}

int MetafileRecorder::SlotOf(const std::shared_ptr<const void>& object, const std::function<void()>& create) {
    // Slots of objects that are gone are released before the search, each with a delete record, so
    // that the player's table frees the same slots and a new object can use them.
    for (std::size_t slot = 0; slot < m_slots.size(); ++slot) {
        if (!m_slots[slot] || !m_slots[slot]->expired()) continue;
        Add(META_DELETEOBJECT, {int(slot)});
        m_slots[slot].reset();
    }
    auto slot = std::ranges::find_if(m_slots, [&](const auto& held) { return held && held->lock() == object; });
    if (slot == m_slots.end()) {
        // It has to be the first free slot, because the player's Store also picks the first one
        // and records carry only the number. With slots 0 and 2 taken, both sides choose 1.
        slot = std::ranges::find_if(m_slots, [](const auto& held) { return !held; });
        if (slot == m_slots.end()) slot = m_slots.emplace(slot);
        *slot = object;
        create();
    }
    return int(slot - m_slots.begin());
}

void MetafileRecorder::Select(const std::shared_ptr<PenData>& data) {
    const auto create = [&] {
        Bytes body;
        ByteWriter(body).U16(data->pen.lopnStyle).Point(data->pen.lopnWidth).U32(data->pen.lopnColor);
        Add(META_CREATEPENINDIRECT, {}, body);
    };
    // SlotOf runs before Add writes anything, so a create record comes ahead of the record that
    // selects its object.
    Add(META_SELECTOBJECT, {SlotOf(data, create)});
}

void MetafileRecorder::Select(const std::shared_ptr<BrushData>& data) {
    const auto create = [&] {
        // A pattern is stored as a DIB, with 1 bit for each pixel if it is monochrome and 24
        // otherwise.
        if (data->brush.lbStyle == BS_PATTERN)
            return Add(META_DIBCREATEPATTERNBRUSH, {data->monochrome ? BS_PATTERN : BS_DIBPATTERN, 0},
                       EncodeDib(data->pattern, data->monochrome ? 1 : 24));
        Bytes body;
        ByteWriter(body).U16(data->brush.lbStyle).U32(data->brush.lbColor).U16(data->brush.lbHatch);
        Add(META_CREATEBRUSHINDIRECT, {}, body);
    };
    Add(META_SELECTOBJECT, {SlotOf(data, create)});
}

void MetafileRecorder::Select(const std::shared_ptr<FontData>& data) {
    const auto create = [&] {
        const LOGFONT& font = data->font;
        // These eight bytes follow the five words passed to Add, in the order in which ReadFont
        // takes them.
        Bytes body{font.lfItalic,       font.lfUnderline,     font.lfStrikeOut, font.lfCharSet,
                   font.lfOutPrecision, font.lfClipPrecision, font.lfQuality,   font.lfPitchAndFamily};
        // Cutting one short of LF_FACESIZE leaves room for at least one zero when the name is
        // filled up to its fixed length.
        AnsiString name = ToAnsi(font.lfFaceName).substr(0, LF_FACESIZE - 1);
        name.resize(LF_FACESIZE);
        ByteWriter(body).Append(BytesOf(name));
        Add(META_CREATEFONTINDIRECT,
            {font.lfHeight, font.lfWidth, font.lfEscapement, font.lfOrientation, font.lfWeight}, body);
    };
    Add(META_SELECTOBJECT, {SlotOf(data, create)});
}

void MetafileRecorder::Select(const std::shared_ptr<PaletteData>& data) {
    const auto create = [&] {
        constexpr int kPaletteVersion = 0x300;
        Bytes body;
        for (const PALETTEENTRY& entry : data->entries)
            body.insert(body.end(), {entry.peRed, entry.peGreen, entry.peBlue, entry.peFlags});
        Add(META_CREATEPALETTE, {kPaletteVersion, int(data->entries.size())}, body);
    };
    Add(META_SELECTPALETTE, {SlotOf(data, create)});
}

Bytes MetafileRecorder::Finish() const {
    constexpr int kInMemory = 1;
    constexpr int kVersion = 0x300;
    // The total counts the header, the records and the end record. With nothing recorded it is 18
    // / 2 + 3 = 12 words.
    const DWORD words = DWORD((kMetaHeaderSize + m_records.size()) / 2 + kRecordHeaderWords);
    Bytes bytes;
    ByteWriter writer(bytes);
    // The object count is the size of m_slots, which never shrinks, so it is the largest number of
    // slots in use at once.
    writer.U16(kInMemory)
        .U16(kMetaHeaderSize / 2)
        .U16(kVersion)
        .U32(words)
        .U16(int(m_slots.size()))
        .U32(m_longestRecord)
        .U16(0);
    writer.Append(m_records).U32(kRecordHeaderWords).U16(META_EOF);
    return bytes;
}

} // namespace platform
