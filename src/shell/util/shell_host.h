// The few things that dialogs, messages and controls need from the floors above. The application supplies them.
#pragma once

#include "platform/base/types.h"

namespace luma {

using platform::HWND;

/// As it stands, it describes a program without charts.
class ShellHost {
public:
    virtual ~ShellHost() = default;

    virtual HWND ActiveChartView() const { return {}; }
    /// The active chart's shape palette; when it has none and `orAnyVisible` is set, that of another chart.
    virtual HWND ShapePaletteWindow(bool /*orAnyVisible*/) const { return {}; }
    /// The floating Colors window, which a modal dialog disables.
    virtual HWND ColorsWindow() const { return {}; }
    /// The container's frame window while a chart is active in place.
    virtual HWND InPlaceContainer() const { return {}; }

    virtual void SuspendPrompts() {}
    virtual void ResumePrompts() {}

    virtual void BeginShapeDrag(HWND /*palette*/, int /*value*/) {}
    virtual void EndShapeDrag() {}
};

ShellHost& Host();
/// Null puts the plain one back.
void SetHost(ShellHost* host);

} // namespace luma
