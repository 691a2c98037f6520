// The shaded border with sizing handles in which a chart window sits while it is active in a container.
#pragma once

#include "platform/base/types.h"

#include <optional>

namespace luma {

using platform::HWND, platform::LRESULT, platform::MSG, platform::POINT, platform::RECT, platform::SIZE;

class OleServerObject;

bool RegisterHatchWindowClass();

/// The zoom, in per cent, at which an object of `natural` pixels takes the size that its container gives it.
int ZoomFromSize(SIZE given, SIZE natural);

/// Which edges a press on the border takes hold of; none means the whole object.
struct HatchHandle {
    int x = 0; ///< -1 the left edge, 1 the right.
    int y = 0;

    friend bool operator==(HatchHandle, HatchHandle) = default;
};
HatchHandle HitTestHatch(POINT point, const RECT& window, int borderWidth);

class HatchWindow {
public:
    explicit HatchWindow(OleServerObject& owner);
    HatchWindow(const HatchWindow&) = delete;
    HatchWindow& operator=(const HatchWindow&) = delete;

    /// Null unless it is open.
    HWND Window() const { return m_window; }
    /// Shows the chart window inside the site's window, zoomed to the position.
    void Open(HWND site, HWND chartWindow, const RECT& position, const RECT& clip);
    /// The chart window must have been taken out.
    void Close();
    /// The object keeps its size, unless this answers a drag of the border.
    void SetHatchRects(RECT position, const RECT& clip);

private:
    struct Drag {
        HatchHandle handle;
        POINT last; ///< Both in screen coordinates.
        RECT frame;
    };

    LRESULT HatchWindowProc(const MSG& message);
    RECT Margins() const;
    void OnPaint() const;
    bool OnSetCursor(HWND under) const;
    void OnButtonDown();
    void OnMouseMove();
    void OnButtonUp();
    void DrawTrackingFrame() const;

    OleServerObject& m_owner;
    int m_borderWidth;
    HWND m_window;
    HWND m_child;
    std::optional<Drag> m_drag;
    bool m_resizing = false;
};

} // namespace luma
