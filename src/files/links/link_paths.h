// Finding a linked chart again after its folder has moved. Stored paths may have either kind of slash.
#pragma once

#include "chart/model/chart_object.h"

#include <string>
#include <vector>

namespace luma {

bool IsAbsolutePath(std::string_view path);
std::string StoredFileName(std::string_view path);

/// Notes in the shape how much of its link's path is shared with the chart's own.
void ComputeLinkBase(const std::string& chartPath, Shape& shape);
/// The link's own path, then the other places to look for its target, the most likely first. A relative link is read
/// against the folder of the chart's file, never against the current folder.
std::vector<std::string> LinkCandidates(const std::string& chartPath, const Shape& shape,
                                        const std::string& lastFolder);

} // namespace luma
