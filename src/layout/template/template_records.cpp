// Writes and reads the headings, boundaries and placeholder ring of a template.
#include "layout/template/template_records.h"

#include <algorithm>

#include "files/streams/tagged_record.h"
#include "layout/template/ring_geometry.h"
#include "platform/base/bytes.h"

using namespace platform;

namespace luma {
namespace {

// Stores the adjustable part of a template as tagged records of 16-bit words and reads it back in
// the same order. ReadTemplateGrid works on a copy: ReadRecords fills it, IsUsable checks it, and
// only then are rows, origins and ring points brought into line and the caller's template
// replaced. The tag numbers, from 80 to 85, are part of the stored format, so a new tag belongs at
// the end.
enum class GridTag : BYTE { HeadColumns = 80, HeadRows, ColumnBounds, RowBounds, Placeholders, RingRotation };

/// Files without this header flag have no record of the ring's rotation.
constexpr DWORD kHasRingRotation = 1;
// Angles are in tenths of a degree.
constexpr int kRightAngle = 900;

// I16 clamps each value to a signed word, so 40000 would come back as 32767.
bool WriteWords(StreamHandle stream, GridTag tag, std::span<const int> values) {
    Bytes data;
    ByteWriter writer(data);
    for (const int value : values) writer.I16(value);
    return WriteTaggedRecord(stream, RecordTag(tag), data);
}

bool WriteWord(StreamHandle stream, GridTag tag, int value) {
    return WriteWords(stream, tag, {&value, 1});
}

/// A short record leaves the remaining values as they are.
bool ReadWords(StreamHandle stream, GridTag tag, std::span<int> values) {
    // The size limit must match the span, because first() below may not ask for more values than
    // the span has.
    const std::optional<Bytes> data = ReadTaggedRecord(stream, RecordTag(tag), values.size() * sizeof(WORD));
    if (!data) return false;
    ByteReader reader(*data);
    // An odd last byte is dropped: 5 bytes yield two values.
    for (int& value : values.first(data->size() / sizeof(WORD))) value = reader.I16();
    return true;
}

bool ReadWord(StreamHandle stream, GridTag tag, int& value) {
    return ReadWords(stream, tag, {&value, 1});
}

// A failure part way leaves the earlier values already overwritten, which is why the caller passes
// a copy.
bool ReadRecords(StreamHandle stream, Template& tmpl) {
    if (!ReadWord(stream, GridTag::HeadColumns, tmpl.nHeadCols) ||
        !ReadWord(stream, GridTag::HeadRows, tmpl.nHeadRows) ||
        !ReadWords(stream, GridTag::ColumnBounds, tmpl.lpxBounds) ||
        !ReadWords(stream, GridTag::RowBounds, tmpl.lpyBounds))
        return false;
    if (!tmpl.IsList()) return true;
    if (!ReadWord(stream, GridTag::Placeholders, tmpl.nPlaceholders)) return false;
    // Without the flag, the rotation keeps the value that the template already had.
    return !(tmpl.abHeaderFlags & kHasRingRotation) || ReadWord(stream, GridTag::RingRotation, tmpl.nRingRotation);
}

bool InRange(int value, int first, int last) {
    return value >= first && value <= last;
}

bool IsUsable(const Template& tmpl) {
    for (const Axis axis : kBothAxes) {
        const GridAxis along = tmpl.Along(axis);
        // A kind without heading classes can have no heading cells, so only 0 passes.
        if (!InRange(along.nHead, 0, along.nHeadClasses > 0 ? along.CellCount() : 0)) return false;
    }
    if (tmpl.IsPyramid()) return InRange(tmpl.X(1) - tmpl.X(0), 1, kRightAngle - 1);
    return !tmpl.IsList() || (InRange(tmpl.nPlaceholders, kMinPlaceholders, kMaxPlaceholders) &&
                              InRange(tmpl.nRingRotation, 0, kRingTurn - 1));
}

} // namespace

bool WriteTemplateGrid(StreamHandle stream, const Template& tmpl) {
    return WriteWord(stream, GridTag::HeadColumns, tmpl.nHeadCols) &&
           WriteWord(stream, GridTag::HeadRows, tmpl.nHeadRows) &&
           WriteWords(stream, GridTag::ColumnBounds, tmpl.lpxBounds) &&
           WriteWords(stream, GridTag::RowBounds, tmpl.lpyBounds) &&
           (!tmpl.IsList() || (WriteWord(stream, GridTag::Placeholders, tmpl.nPlaceholders) &&
                               WriteWord(stream, GridTag::RingRotation, tmpl.nRingRotation)));
}

bool ReadTemplateGrid(StreamHandle stream, Template& tmpl) {
    Template read = tmpl;
    // Makes room for a longer list before reading. The added boundaries get defaults because a
    // short record would leave them untouched.
    if (BaseKind(tmpl.bKind) == TemplateKind::Checklist) {
        read.lpyBounds.resize(kChecklistRowBounds);
        read.FillDefaultBounds(Axis::Y, tmpl.nRowBounds());
    }
    if (!ReadRecords(stream, read) || !IsUsable(read)) return false;

    // Compares the exact kind, not the base kind. All others return to the row count of `tmpl`,
    // which is still unchanged here.
    if (tmpl.bKind == TemplateKind::Checklist)
        read.FitChecklistRows();
    else
        read.lpyBounds.resize(tmpl.nRowBounds());
    read.xOrigin = read.X(0);
    // The apex of an inverted pyramid is not the place that it returns to when it is turned upright.
    if (!read.IsPyramid() || read.Y(1) >= read.Y(0)) read.yOrigin = read.Y(0);
    // The ring points are derived, not stored, so they are rebuilt from the values just read.
    if (read.IsList()) BuildRingPointTable(read);
    tmpl = std::move(read);
    return true;
}

} // namespace luma
