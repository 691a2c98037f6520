// The framing that all of the program's formats share: a tag byte, a length and the data. See docs/file-formats.md.
#pragma once

#include "files/streams/stream.h"

#include <functional>

namespace luma {

using platform::BYTE, platform::ByteView, platform::Bytes;

enum class RecordTag : BYTE {
    FileHeader = 0,
    ChartSettings = 1,
    ChartDocument = 2,
    Object = 5,
    LinePoint = 7,
    WorkspaceState = 8,
    WorkspaceChart = 17,
    PaletteLayout = 32,
    PaletteTitle = 33,
    ShapeDefTable = 35,
    ShapeDef = 36,
    MetafileSize = 38,
    MetafileShort = 39,
    ConnectPoint = 41,
    FontTableHeaderSize = 45,
    FontTableHeader = 46,
    FontEntrySize = 47,
    FontEntry = 48,
    TextEditorSize = 49,
    TextEditor = 50,
    TextStylesSize = 51,
    TextStyles = 52,
    TextCellsSize = 53,
    TextCells = 54,
    Link = 56,
    LaunchCommand = 57,
    PrinterIdentity = 59,
    LaunchDirectory = 60,
    MetafileLong = 74,
    TemplateFirst = 80, ///< The template's layout is records 80 to 85.
    TemplateLast = 85,
};

inline constexpr std::size_t kMaxRecordLength = 0xFFFF;

/// While set, it is called before each record is read and after each object is painted. False asks painting to stop.
inline std::function<bool()> gRecordYieldProc;

/// False unless the whole record was written; data longer than kMaxRecordLength is refused.
[[nodiscard]] bool WriteTaggedRecord(StreamHandle stream, RecordTag tag, ByteView data);
/// The form with a 32-bit length.
[[nodiscard]] bool WriteTaggedRecordLong(StreamHandle stream, RecordTag tag, ByteView data);

/// The data of the next record. Nothing when it has another tag (which stays consumed), is longer than a `maxLength`
/// other than 0, or is cut short.
[[nodiscard]] std::optional<Bytes> ReadTaggedRecord(StreamHandle stream, RecordTag tag, std::size_t maxLength = 0);
[[nodiscard]] std::optional<Bytes> ReadTaggedRecordLong(StreamHandle stream, RecordTag tag, std::size_t maxLength = 0);
/// As ReadTaggedRecord, but into the front of `buffer`, which the data must fit: the length of the data.
[[nodiscard]] std::optional<std::size_t> ReadTaggedRecordInto(StreamHandle stream, RecordTag tag,
                                                              std::span<BYTE> buffer);
/// Passes over records with other tags. An `exactLength` other than 0 must be the wanted record's.
[[nodiscard]] std::optional<Bytes> ReadTaggedRecordSkipping(StreamHandle stream, RecordTag tag,
                                                            std::size_t exactLength = 0);
/// A pair of records, of which the first holds the length of the second.
[[nodiscard]] bool WriteAnnouncedRecord(StreamHandle stream, RecordTag sizeTag, RecordTag tag, ByteView data);
[[nodiscard]] std::optional<Bytes> ReadAnnouncedRecord(StreamHandle stream, RecordTag sizeTag, RecordTag tag);

/// The next record's tag, leaving the stream where it is; nothing at the end.
std::optional<RecordTag> PeekRecordTag(StreamHandle stream);

} // namespace luma
