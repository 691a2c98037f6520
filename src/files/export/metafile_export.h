// A chart as a Windows metafile.
#pragma once

#include "files/streams/file_result.h"
#include "render/paint/render_flags.h"

#include <string>

namespace luma {

using platform::Bytes, platform::HDC, platform::RECT;

struct Chart;

/// What a picture shows around the objects: a quarter of an inch.
inline constexpr int kPictureMargin = 80;

/// Writes a placeable metafile of all the chart's objects.
FileResult ExportWmf(Chart& chart, const std::string& path);

/// A recording context whose window is `frame`.
HDC StartMetafile(const RECT& frame);
/// Records the objects that lie in `frame`, in plain colours; empty on failure.
Bytes RecordChartMetafile(Chart& chart, const RECT& frame, RenderFlags flags);

} // namespace luma
