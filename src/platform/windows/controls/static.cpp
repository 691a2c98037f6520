// "Static": a label, or a rectangle or frame that keeps what is drawn on it.
#include "platform/graphics/drawing.h"
#include "platform/windows/controls/control.h"
#include "platform/windows/metrics.h"
#include "platform/windows/paint.h"

#include <QLabel>

namespace platform::win {
namespace {

class Label final : public QLabel {
    // A layout offers the width of the whole cell, also to a label that may not be so wide.
    int heightForWidth(int width) const override { return QLabel::heightForWidth(std::min(width, maximumWidth())); }
};

DWORD TypeOf(const Window& window) {
    return window.style & SS_TYPEMASK;
}

bool IsBox(const Window& window) {
    return TypeOf(window) >= SS_BLACKRECT && TypeOf(window) <= SS_WHITEFRAME;
}

void ShowText(Window& window) {
    if (auto* label = WidgetOf<QLabel>(window.handle)) label->setText(ToQt(window.text).remove('\r'));
    if (window.laidOut) RefitDialog(*window.parent, false);
}

void Create(Window& window) {
    if (IsBox(window) || !window.parent) return;
    auto* label = new Label;
    AdoptControl(window, label);
    label->setTextFormat(Qt::PlainText);
    if (!window.Has(SS_NOPREFIX)) label->setBuddy(label); // Only a label with a buddy underlines its mnemonic.
    const DWORD type = TypeOf(window);
    label->setAlignment(Qt::AlignVCenter | (type == SS_CENTER  ? Qt::AlignHCenter
                                            : type == SS_RIGHT ? Qt::AlignRight
                                                               : Qt::AlignLeft));
    ShowText(window);
}

void PaintBox(const Window& window) {
    constexpr int kShades[] = {COLOR_WINDOWFRAME, COLOR_BTNSHADOW, COLOR_WINDOW};
    const ScopedPaint paint(window.handle);
    if (!IsBox(window)) return;
    const HBRUSH brush = GetSysColorBrush(kShades[(TypeOf(window) - SS_BLACKRECT) % std::size(kShades)]);
    if (TypeOf(window) < SS_BLACKFRAME)
        FillRect(paint, GetClientRect(window.handle), brush);
    else
        FrameRect(paint, GetClientRect(window.handle), brush);
}

} // namespace

LRESULT StaticProc(const MSG& message) {
    const WindowRef window = Find(message.hwnd);
    if (!window) return 0;
    switch (message.message) {
    case WM_NCCREATE: Create(*window); return true;
    case WM_NCHITTEST: return window->parent ? HTTRANSPARENT : HTCLIENT;
    case WM_GETDLGCODE: return DLGC_STATIC;
    case WM_PAINT: PaintBox(*window); return 0;
    case WM_SETTEXT:
    case WM_SETFONT:
        DefControlProc(message);
        ShowText(*window);
        return true;
    default: return DefControlProc(message);
    }
}

} // namespace platform::win
