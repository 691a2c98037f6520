// One figure on its way to a device, and the steps that it may take.
#pragma once

#include "gfxlib/kernel/draw/pen.h"

namespace gfx {

using platform::HDC, platform::POINT, platform::RECT, platform::SIZE;

struct PrimitiveRequest {
    Opcode opcode = Opcode::Polyline;
    // In logical units, before rotation.
    Points points{};
    RECT box{};
    POINT start{}; ///< On the rays between which an arc runs.
    POINT end{};
    SIZE corner{};

    // The dispatcher fills these in.
    DevicePen pen{};
    Points outline{}; ///< In pixels. That of a closed figure ends on its first point.

    /// Where an arc starts and ends on its ellipse.
    int AngleAt(POINT onRay) const;
};

/// Draws, measures or records the figure, with its line ends. False for a context that is not registered.
bool DrawPrimitive(HDC dc, PrimitiveRequest request);

/// The figure as one polygon in pixels.
Points BuildOutline(const DCRecord& record, const PrimitiveRequest& request);
/// Notes the figure's bounds, ends and directions in the context's statistics.
void RecordStatistics(DCRecord& record, const PrimitiveRequest& request);

// ---- The three routes

bool DeviceRouteAllowed(const DCRecord& record, const PrimitiveRequest& request);
bool DrawByDevice(const DCRecord& record, const PrimitiveRequest& request);
/// Whether the device can do the context's clipping and this pen, in a path or out of one.
bool DeviceCanStroke(const DCRecord& record, const DevicePen& pen);
/// Tells the device what it is to clip to, if it is to draw; and that this is over.
void SendClipBox(const DCRecord& record);
void ResetClipBox(const DCRecord& record);

bool PlainRouteAllowed(const DCRecord& record, const PrimitiveRequest& request);
bool DrawByPlatform(const DCRecord& record, const PrimitiveRequest& request);

/// In software: the outline filled and stroked, and swept by the wide-line renderer when the pen is wide.
bool OutputOutline(DCRecord& record, const PrimitiveRequest& request);

/// Decorates the ends that the context's statistics give.
void DrawLineEnds(DCRecord& record);

} // namespace gfx
