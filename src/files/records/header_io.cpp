// The header of a file.
#include "files/records/header_io.h"

#include "files/records/chart_record.h"
#include "files/streams/tagged_record.h"

using namespace platform;

namespace luma {

// Checks a file header against the expected kind, and writes or reads it as a single tagged
// record. The check collects a flag for every fault it finds instead of stopping at the first, so
// a caller can tell a wrong signature from a mere difference in version. Reading does not check,
// so a header that was read still has to pass through CheckFileHeader.
Flags<HeaderFault> CheckFileHeader(const FileHeader& header, FileKind expected) {
    // This works one way: a template where a chart is expected still sets Kind.
    const bool chartAsTemplate = header.fileKind == FileKind::Chart && expected == FileKind::Template;
    Flags<HeaderFault> faults;
    faults.Set(HeaderFault::Signature, header.signature != FileHeader::kSignature);
    faults.Set(HeaderFault::Kind, header.fileKind != expected && !chartAsTemplate);
    faults.Set(HeaderFault::Version, header.version != FormatVersion::Old && header.version != FormatVersion::Current);
    faults.Set(HeaderFault::Major, header.productMajor != kProductMajor);
    faults.Set(HeaderFault::Minor, header.productMinor != 0);
    return faults;
}

void MarkChartHeader(Chart& chart) {
    chart.header.stateFlags.Set(ChartState::Marked);
}

bool WriteFileHeader(StreamHandle stream, const FileHeader& header) {
    return WriteTaggedRecord(stream, RecordTag::FileHeader, EncodeFileHeader(header));
}

std::optional<FileHeader> ReadFileHeader(StreamHandle stream) {
    const auto record = ReadTaggedRecord(stream, RecordTag::FileHeader, FileHeader::kSize);
    return record ? std::optional(DecodeFileHeader(*record)) : std::nullopt;
}

} // namespace luma
