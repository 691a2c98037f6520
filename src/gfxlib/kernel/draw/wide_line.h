// Outlining with a wide pen by filling the area that its tip sweeps.
#pragma once

#include "gfxlib/kernel/draw/pen.h"
#include "gfxlib/kernel/draw/transform.h"

namespace gfx {

struct PrimitiveRequest;

/// The line that the middle of the pen follows, in pixels.
struct CentreLine {
    struct Vertex {
        Vector at;
        bool smooth = false; ///< It is there only because a curve was flattened, and takes no join.
    };

    std::vector<Vertex> vertices;
    bool closed = false;

    /// Skips a point that repeats the last.
    void Add(Vector at, bool smooth = false);
};

CentreLine CentreLineOf(const DCRecord& record, const PrimitiveRequest& request);
/// For a path, whose curves are already steps of whole pixels.
CentreLine CentreLineOfFlattened(PointSpan pixels);

/// With the context's caps, joins and wide-line angle; widens its bounds. Only measures unless it is to render. False
/// when filling failed or was cancelled.
bool DrawWideLine(DCRecord& record, const CentreLine& line, const DevicePen& pen);

} // namespace gfx
