// An operation that a chart holds while something is dragged into it from outside.
#pragma once

#include "platform/base/types.h"

namespace luma {

using platform::HWND, platform::POINT;

struct Chart;

class MouseOp {
public:
    explicit MouseOp(Chart& chart) : m_chart(chart) {}
    virtual ~MouseOp() = default;
    MouseOp(const MouseOp&) = delete;
    MouseOp& operator=(const MouseOp&) = delete;

    /// The pointer moved with the left button down. True when the move was consumed.
    virtual bool TrackMouseOp(HWND /*view*/, POINT /*chartPoint*/, POINT /*panePoint*/) { return true; }
    /// The left button was released. True when the release was consumed.
    virtual bool Drop(HWND view, POINT chartPoint, POINT panePoint) = 0;
    /// Whether the operation was set up completely.
    virtual bool IsValid() const = 0;

protected:
    Chart& m_chart;
};

} // namespace luma
