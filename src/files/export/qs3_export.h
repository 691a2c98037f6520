// A chart in the format of the sibling product, QOR Stepwright.
#pragma once

#include "files/streams/file_result.h"

#include <string>

namespace luma {

struct Chart;

/// The chart keeps its path, lock, links and shapes; only text styles that it does not use are dropped.
FileResult ExportQs3(Chart& chart, const std::string& path);

} // namespace luma
