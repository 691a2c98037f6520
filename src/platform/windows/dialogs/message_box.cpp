// Message boxes: ordinary dialogs, so that hooks, keys and modality are the same as everywhere.
#include "platform/graphics/surface.h"
#include "platform/windows/dialogs/dialog_record.h"
#include "platform/windows/metrics.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>

namespace platform {
using namespace win;

namespace {

// Declares a message box as a dialog and runs it through DialogBox with a hook for two messages.
// The type selects the buttons, and Contents arranges icon, text and buttons. When the dialog
// opens, the hook draws the icon and sets the default button and focus; on a command it ends the
// dialog with the answer. The order of the button list matters: the default is picked by position,
// and Escape looks at the last button.
constexpr int kIconId = 0xFFF2;
constexpr int kIconSize = 32;
constexpr int kWidestText = 400;

std::vector<ui::Item> ButtonsOf(UINT type) {
    using ui::Button;
    const Button yes{IDYES, "&Yes"}, no{IDNO, "&No"}, retry{IDRETRY, "&Retry"};
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {ui::Ok, ui::Cancel};
    case MB_ABORTRETRYIGNORE: return {Button{IDABORT, "&Abort"}, retry, Button{IDIGNORE, "&Ignore"}};
    case MB_YESNOCANCEL: return {yes, no, ui::Cancel};
    case MB_YESNO: return {yes, no};
    case MB_RETRYCANCEL: return {retry, ui::Cancel};
    // Any other type gets OK, so the list is never empty; MessageBox and WayOut rely on that.
    default: return {ui::Ok};
    }
}

std::pair<QColor, QString> SignOf(UINT type) {
    switch (type & MB_ICONMASK) {
    case MB_ICONSTOP: return {QColor(196, 43, 43), "×"};
    case MB_ICONQUESTION: return {SystemColor(COLOR_HIGHLIGHT), "?"};
    case MB_ICONEXCLAMATION: return {QColor(214, 130, 0), "!"};
    default: return {SystemColor(COLOR_HIGHLIGHT), "i"};
    }
}

/// Qt's own signs are bitmaps, which blur on a scaled display.
QPixmap PictureOf(UINT type) {
    const auto [color, sign] = SignOf(type);
    const QRect box(0, 0, kIconSize, kIconSize);
    // Made in device pixels but painted in logical ones: at a scale of 1.5 the picture has 48
    // pixels a side, while `box` stays 32.
    QPixmap picture(box.size() * DisplayScale());
    picture.setDevicePixelRatio(DisplayScale());
    picture.fill(Qt::transparent);
    QFont font = QApplication::font();
    font.setBold(true);
    font.setPixelSize(kIconSize * 2 / 3);

    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawEllipse(box);
    painter.setPen(Qt::white);
    painter.setFont(font);
    painter.drawText(box, Qt::AlignCenter, sign);
    painter.end();
    return picture;
}

ui::Item Contents(std::string_view text, UINT type, const std::vector<ui::Item>& buttons) {
    using namespace ui;
    // This is the width of the longest line. At 250 the label gets 0 and does not wrap; at 900 it
    // gets 400 and wraps.
    const int width = QFontMetrics(QApplication::font()).size(0, ToQt(text)).width();
    std::vector<Item> message{
        Label{kMessageBoxTextId, std::string(text), SS_NOPREFIX}.Width(width > kWidestText ? kWidestText : 0)};
    if (type & MB_ICONMASK) message.insert(message.begin(), Label{kIconId, ""}.Size(kIconSize, kIconSize));
    return Column{Row(message).Spacing(14), Buttons(buttons)}.Spacing(12);
}

/// What Escape and the close box answer; 0 when the user has to choose.
int WayOut(const std::vector<ui::Item>& buttons) {
    // Yes and No give IDNO. Abort, Retry and Ignore end in IDIGNORE and give 0.
    return buttons.size() == 1 || buttons.back().id == IDCANCEL || buttons.back().id == IDNO ? buttons.back().id : 0;
}

} // namespace

int MessageBox(HWND owner, std::string_view text, std::string_view caption, UINT type) {
    InitWindowSystem();
    const std::vector<ui::Item> buttons = ButtonsOf(type);
    // The quotient is a position counted from 0, held to the last button: asking for the third of
    // two gives the second.
    const int suggested = buttons[std::min<std::size_t>((type & MB_DEFMASK) / MB_DEFBUTTON2, buttons.size() - 1)].id;
    const ui::Dialog box{.id = kMessageBoxDialogId,
                         .title = std::string(caption),
                         .content = Contents(text, type, buttons),
                         .margin = 14};
    return DialogBox(box, owner, [&](const MSG& message) {
        if (message.message == WM_INITDIALOG) {
            if (auto* icon = WidgetOf<QLabel>(GetDlgItem(message.hwnd, kIconId))) icon->setPixmap(PictureOf(type));
            SetDefaultButton(message.hwnd, suggested);
            SetFocus(GetDlgItem(message.hwnd, suggested));
        } else if (message.message == WM_COMMAND) {
            // Escape sends IDCANCEL even when there is no Cancel button, so it is translated here;
            // on 0 the box stays open.
            const int answer = CommandIdOf(message) == IDCANCEL ? WayOut(buttons) : CommandIdOf(message);
            if (answer) EndDialog(message.hwnd, answer);
        }
        return 0;
    });
}

} // namespace platform
