// The offset tables of a workspace file.
#include "files/records/workspace_io.h"

#include "files/records/header_io.h"
#include "files/streams/tagged_record.h"
#include "platform/base/bytes.h"

using namespace platform;

namespace luma {
namespace {

// Stores a workspace as a file header, one state record and one record for each chart. Write and
// Read are generic: the record type picks the Map overload, and that overload's offsets serve both
// directions. The functions for reading take one record per call, so the caller must keep to the
// stored order and use the state's count to know how many charts to ask for.
constexpr std::size_t kStateSize = 146;
constexpr std::size_t kChartSize = 133;

template <class Codec> void Map(Codec& at, WorkspaceState& state) {
    at.Text(0, kMaxWorkspacePathLength + 1, state.path);
    at.U16(129, state.chartCount);
    at(131, state.pageColor);
    at(135, state.gridColor);
    at(139, state.tickMarkColor);
    at(143, state.flags);
}

// The path takes bytes 0 to 128 and byte 129 has no field.
template <class Codec> void Map(Codec& at, WorkspaceChart& chart) {
    at.Text(0, kMaxWorkspacePathLength + 1, chart.path);
    at(130, chart.windowState);
}

// `record` is taken by value because Map needs a non-const reference.
template <class Record> bool Write(StreamHandle stream, RecordTag tag, std::size_t size, Record record) {
    Bytes bytes(size);
    RecordEncoder at(bytes);
    Map(at, record);
    return WriteTaggedRecord(stream, tag, bytes);
}

template <class Record> std::optional<Record> Read(StreamHandle stream, RecordTag tag, std::size_t size) {
    const auto bytes = ReadTaggedRecord(stream, tag, size);
    if (!bytes) return std::nullopt;
    Record record;
    RecordDecoder at(*bytes);
    Map(at, record);
    return record;
}

} // namespace

bool WriteWorkspace(StreamHandle stream, WorkspaceState state, std::span<const WorkspaceChart> charts) {
    FileHeader header;
    BuildFileHeader(header, FileKind::Workspace, {});
    header.saved = true;
    // Replaces whatever count the caller passed, so that it agrees with the chart records that
    // follow.
    state.chartCount = int(charts.size());
    return WriteFileHeader(stream, header) && Write(stream, RecordTag::WorkspaceState, kStateSize, state) &&
           std::ranges::all_of(charts, [&](const WorkspaceChart& chart) {
               return Write(stream, RecordTag::WorkspaceChart, kChartSize, chart);
           });
}

std::optional<WorkspaceState> ReadWorkspaceState(StreamHandle stream) {
    return Read<WorkspaceState>(stream, RecordTag::WorkspaceState, kStateSize);
}

std::optional<WorkspaceChart> ReadWorkspaceChart(StreamHandle stream) {
    return Read<WorkspaceChart>(stream, RecordTag::WorkspaceChart, kChartSize);
}

} // namespace luma
