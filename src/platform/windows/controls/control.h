// Inside the layer only: what the standard controls have in common.
#pragma once

#include "platform/windows/controls.h"
#include "platform/windows/core/events.h"

class QLineEdit;

namespace platform::win {

void RegisterControlClasses();

LRESULT ButtonProc(const MSG& message);
LRESULT StaticProc(const MSG& message);
LRESULT EditProc(const MSG& message);
LRESULT ListBoxProc(const MSG& message);
LRESULT ComboBoxProc(const MSG& message);
LRESULT ScrollBarProc(const MSG& message);

/// The default procedure of a control: keeps its widget's font and enabling in step.
LRESULT DefControlProc(const MSG& message);
/// Makes the widget the control's own; for WM_NCCREATE.
void AdoptControl(Window& window, QWidget* widget);
/// Hands a mouse message to the widget, holding the capture from press to release. False for other messages.
bool ForwardMouse(const MSG& message);
void Notify(HWND control, int code);
/// Asks the parent for the height of an owner-drawn item; `height` is the answer if it has none.
int MeasureItem(HWND control, UINT type, int height);
void DrawItem(DRAWITEMSTRUCT item);
/// The order of sorted lists.
bool SortsBefore(const QString& a, const QString& b);

/// The control's widget, or null when it is no such control.
template <class Widget> Widget* WidgetOf(HWND control) {
    const WindowRef window = Find(control);
    return window ? dynamic_cast<Widget*>(window->widget.data()) : nullptr;
}

bool IsRadioButton(HWND control);
/// The controls from the WS_GROUP at or before this one up to the next.
std::vector<HWND> GroupOf(HWND control);
/// Does what a click by the user does.
void ClickButton(HWND button);

} // namespace platform::win
