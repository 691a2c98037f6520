// Inside the layer only: the widget that a window of Qt's own should belong to.
#pragma once

#include "platform/windows/core/window_record.h"

namespace platform::win {

/// The top-level widget of the window; null when there is no such window.
inline QWidget* TopWidgetOf(HWND handle) {
    InitWindowSystem();
    const WindowRef window = Find(handle);
    return window ? window->Top().widget.data() : nullptr;
}

} // namespace platform::win
