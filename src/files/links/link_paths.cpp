// The arithmetic of relative links.
#include "files/links/link_paths.h"

#include "platform/system/files.h"
#include "shell/util/paths.h"

using namespace platform;

namespace luma {
namespace {

// Applies the two lengths that ComputeLinkBase noted to the chart's present path. If /a/x/c was
// linked to /a/y/d, the prefix is 3 and the tail is 3; once the chart is at /b/x/c, the base is
// /b/ and y/d is looked for below it. A prefix of 0 means that no base was noted.
std::optional<std::string> RebasedLink(const std::string& chartPath, const Shape& shape) {
    const std::string& link = *shape.linkPath;
    if (shape.linkPrefixLength == 0 || shape.linkPrefixLength >= link.size() ||
        shape.linkTailLength >= chartPath.size())
        return std::nullopt;
    const std::string base = chartPath.substr(0, chartPath.size() - shape.linkTailLength);
    std::string rest = link.substr(shape.linkPrefixLength);
    if (!IsAbsolutePath(link)) std::ranges::replace(rest, '\\', '/');
    // The tail is a fixed count, so after a rename to a longer or shorter name the cut can fall
    // inside a name. Only a base that ends at a slash is searched.
    return base.ends_with('/') ? FindFileIgnoringCase(base, rest) : std::nullopt;
}

/// The link's own path as this system reads it: a relative one from the folder of the chart's file, and none that
/// another system's drive letter begins.
std::optional<std::string> OwnLinkPath(const std::string& chartPath, const std::string& link) {
    if (IsAbsolutePath(link)) return link;
    if (!IsAbsolutePath(chartPath) || (link.size() > 1 && link[1] == ':')) return std::nullopt;
    std::string relative = link;
    std::ranges::replace(relative, '\\', '/');
    return AbsolutePath(JoinPath(GetPathDirectory(chartPath, true), relative));
}

} // namespace

bool IsAbsolutePath(std::string_view path) {
    return path.starts_with('/');
}

// A backslash is an ordinary character in an absolute path: /a\b gives a\b, while a\b gives b.
// Without a separator, npos + 1 wraps to 0 and the whole text is kept.
std::string StoredFileName(std::string_view path) {
    return std::string(path.substr(path.find_last_of(IsAbsolutePath(path) ? "/" : "/\\") + 1));
}

void ComputeLinkBase(const std::string& chartPath, Shape& shape) {
    shape.linkPrefixLength = shape.linkTailLength = 0;
    if (!IsAbsolutePath(chartPath) || !shape.linkPath) return;
    const auto common = std::size_t(std::ranges::mismatch(chartPath, *shape.linkPath).in1 - chartPath.begin());
    // Steps back to the last shared slash, so that /a/plan1 and /a/plan2 share /a/ and not
    // /a/plan.
    const std::size_t prefix = chartPath.substr(0, common).rfind('/') + 1;
    const std::size_t tail = chartPath.size() - prefix;
    // Each length has to fit in a byte. Past 255 both stay at the zeros set above, which
    // RebasedLink takes as no base.
    if (prefix > UINT8_MAX || tail > UINT8_MAX) return;
    shape.linkPrefixLength = BYTE(prefix);
    shape.linkTailLength = BYTE(tail);
}

// The shape must have a link. The same place may come up twice, and an absolute link is listed
// without a look at the disk, so the caller has to test each path.
std::vector<std::string> LinkCandidates(const std::string& chartPath, const Shape& shape,
                                        const std::string& lastFolder) {
    std::vector<std::string> paths;
    const std::string name = StoredFileName(*shape.linkPath);
    const bool chartHasFile = IsAbsolutePath(chartPath);
    const auto add = [&](const std::optional<std::string>& path) {
        if (path) paths.push_back(*path);
    };
    add(OwnLinkPath(chartPath, *shape.linkPath));
    if (chartHasFile) add(RebasedLink(chartPath, shape));
    add(FindFileIgnoringCase(lastFolder, name));
    if (chartHasFile) add(FindFileIgnoringCase(GetPathDirectory(chartPath, true), name));
    return paths;
}

} // namespace luma
