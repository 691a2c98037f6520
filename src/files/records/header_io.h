// Checking, writing and reading the header of a file. A new one is built in chart/model/file_header.h.
#pragma once

#include "chart/model/file_header.h"
#include "files/streams/stream.h"
#include "platform/base/flags.h"

#include <string_view>

namespace luma {

using platform::BYTE, platform::Flags, platform::WORD;

struct Chart;

/// What the files of QOR Stepwright start with.
inline constexpr std::string_view kSiblingSignature = "ZWK";

enum class HeaderFault : WORD { Signature = 0x01, Kind = 0x02, Version = 0x04, Major = 0x08, Minor = 0x10 };

/// No flag is set for a sound header. A chart passes for a template.
Flags<HeaderFault> CheckFileHeader(const FileHeader& header, FileKind expected);
void MarkChartHeader(Chart& chart);

[[nodiscard]] bool WriteFileHeader(StreamHandle stream, const FileHeader& header);
[[nodiscard]] std::optional<FileHeader> ReadFileHeader(StreamHandle stream);

} // namespace luma
