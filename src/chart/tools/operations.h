// The state of each kind of drag, which the mouse state of a chart view holds. Private to this folder.
#pragma once

#include "chart/model/line_route.h"
#include "chart/model/object_ref.h"
#include "chart/select/handles.h"
#include "chart/tools/grid_move.h"
#include "chart/tools/resize_tracking.h"

#include <array>
#include <optional>
#include <vector>

namespace luma {

using platform::POINT, platform::RECT;

/// Moving one object, or the selection with it, or a handle of a divider group. In chart coordinates.
struct ObjectMove {
    enum class Origin { Press, DragIn, Placement };

    Origin origin = Origin::Press;
    DragSnapper snapper{};
    RECT bounds{};  ///< Of what moves, at the press.
    RECT start{};   ///< The feedback while the pointer is where it was pressed.
    RECT rect{};    ///< The feedback now.
    POINT target{}; ///< Where the reference edge would land.
    int count = 1;
    bool centreOnPointer = false;
    bool snapsCentre = false; ///< A shape from a palette: the pointer stands for its centre.
    bool onLine = false;
    DragFixed fixed = DragFixed::No;
    std::optional<RECT> confinement{}; ///< For the next move only.
    int handle = kHitNothing;          ///< Of a divider group.
};

/// Moving several objects, or one shape that others depend on, as a plain rectangle.
struct GroupMove {
    DragSnapper snapper;
    RECT bounds;
    bool relatedPending = true; ///< The hit shape may still bring its related objects along.
};

/// Dragging a handle of an object or of the group frame.
struct HandleResize {
    FrameTracker tracker{};
    RECT oldBounds{};
    POINT grab{};                        ///< From the pointer at the press to the point that it moves.
    POINT lag{};                         ///< From the frame to where the view shows it.
    std::array<DragSnapMode, 2> modes{}; ///< By Axis.
    GridPos gridPos{};
    bool proportional = false;
    bool moved = false;
    bool group = false; ///< The frame of a whole selection, which the grid bounds.
};

/// A rubber band or an area to zoom to.
struct BandDrag {
    POINT anchor;      ///< In the view's coordinates.
    POINT chartAnchor; ///< The chart point under it.
    POINT corner;
};

/// Dragging an end of a connector, or the middle of a curved one.
struct ConnectorDrag {
    enum class Part { Start, End, Middle };

    Part part = Part::End;
    POINT press;
};

/// Dragging a point of a polyline, an anchor or handle of a drawn curve, or a corner of a right-angle connector.
struct PointEdit {
    /// A curve's points come as anchor, handle, handle, anchor and so on.
    static constexpr int kSegment = 3;

    std::vector<POINT> before{};
    std::vector<POINT> points{};
    int moved = 0;
    bool curve = false;
    bool closed = false;
    POINT press{};
    ObjectRef target{}; ///< The shape that a dragged end would attach to.
    ConnectionSide side = ConnectionSide::Centre;

    int Last() const { return int(points.size()) - 1; }
    bool MovesEnd() const { return !closed && (moved == 0 || moved == Last()); }
    bool MovesHandle() const { return curve && moved % kSegment != 0; }
    int Anchor() const { return moved % kSegment == 1 ? moved - 1 : moved + 1; }
    /// The handle on the other side of the moved handle's anchor, if there is one.
    std::optional<int> Partner() const {
        const int partner = 2 * Anchor() - moved;
        return partner >= 0 && partner <= Last() ? std::optional(partner) : std::nullopt;
    }
};

/// A press of the drawing tool that places a shape from a picker, or cycles the shape pressed on.
struct DrawToolPress {
    POINT pickerPress{};
    ObjectRef shapeToCycle;
};

} // namespace luma
