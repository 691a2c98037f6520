// The one look, whatever the desktop's theme: style, colours, font and metrics.
#include "platform/graphics/objects.h"
#include "platform/windows/core/window_record.h"
#include "platform/windows/metrics.h"

#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>

namespace platform {
using namespace win;

namespace {

// Answers Win32 colour, brush and metric queries from fixed tables and gives Qt the same values,
// so that widgets Qt paints match what is drawn through device contexts. GetSysColor is the source
// for the system colours: SystemColor converts its result for Qt, and the palette, the group box
// frame and the cached brushes are built from it. ApplyLook installs style, palette and font on
// the application. The scroll bar width serves both the style and GetSystemMetrics, so a layout
// computed from the metric fits the real bars.
constexpr int kScrollBarWidth = 16;
constexpr int kGroupTitleGap = 4;
constexpr int kFontPixels = 12;
constexpr COLORREF kFace = RGB(192, 192, 192);
constexpr COLORREF kShadow = RGB(128, 128, 128);
constexpr COLORREF kAccent = RGB(44, 88, 150);

class Style final : public QProxyStyle {
public:
    Style() : QProxyStyle("Fusion") {}

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        return metric == PM_ScrollBarExtent ? kScrollBarWidth : QProxyStyle::pixelMetric(metric, option, widget);
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element != PE_FrameGroupBox) return QProxyStyle::drawPrimitive(element, option, painter, widget);
        // Fusion's own frame is lost on our grey.
        const QRect frame = option->rect.adjusted(0, option->fontMetrics.height() + kGroupTitleGap, 0, 0);
        // Taking away the rectangle shrunk by one pixel leaves a ring one pixel wide, filled as
        // plain rectangles without touching the painter's pen or brush.
        for (const QRect& side : QRegion(frame) - frame.adjusted(1, 1, -1, -1))
            painter->fillRect(side, SystemColor(COLOR_BTNFACE).darker(125));
    }

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override {
        switch (hint) {
        case SH_ComboBox_Popup:
        case SH_MenuBar_AltKeyNavigation:
        case SH_ItemView_ActivateItemOnSingleClick:
        case SH_DialogButtonBox_ButtonsHaveIcons:
        case SH_EtchDisabledText: return false;
        default: return QProxyStyle::styleHint(hint, option, widget, data);
        }
    }
};

QPalette Palette() {
    const QColor face = SystemColor(COLOR_BTNFACE);
    // The constructor takes the button colour first and the window colour second, and derives the
    // other roles from them. Buttons come out at about 215 against the face's 192.
    QPalette palette(face.lighter(112), face);
    palette.setColor(QPalette::Base, SystemColor(COLOR_WINDOW));
    palette.setColor(QPalette::Highlight, SystemColor(COLOR_HIGHLIGHT));
    palette.setColor(QPalette::HighlightedText, SystemColor(COLOR_HIGHLIGHTTEXT));
    // Must follow the general Base above, since setColor without a group sets every group and
    // would overwrite this one.
    palette.setColor(QPalette::Disabled, QPalette::Base, face);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(role, SystemColor(COLOR_WINDOWTEXT));
        palette.setColor(QPalette::Disabled, role, SystemColor(COLOR_GRAYTEXT));
    }
    return palette;
}

} // namespace

void win::ApplyLook() {
    // The application takes ownership of the style.
    QApplication::setStyle(new Style);
    QApplication::setPalette(Palette());
    QFont font("Liberation Sans");
    font.setPixelSize(kFontPixels);
    QApplication::setFont(font);
}

QColor win::SystemColor(int index) {
    const COLORREF color = GetSysColor(index);
    // Goes channel by channel because a COLORREF holds red in its lowest byte, where a QRgb holds
    // blue: the accent is 0x96582C here.
    return {GetRValue(color), GetGValue(color), GetBValue(color)};
}

COLORREF GetSysColor(int index) {
    switch (index) {
    case COLOR_WINDOW:
    case COLOR_MENU:
    case COLOR_CAPTIONTEXT:
    case COLOR_HIGHLIGHTTEXT:
    case COLOR_BTNHIGHLIGHT: return kWhite;
    case COLOR_BTNFACE:
    case COLOR_SCROLLBAR:
    case COLOR_ACTIVEBORDER:
    case COLOR_INACTIVEBORDER: return kFace;
    case COLOR_BTNSHADOW:
    case COLOR_GRAYTEXT: return kShadow;
    case COLOR_BACKGROUND:
    case COLOR_APPWORKSPACE: return RGB(122, 128, 138);
    case COLOR_ACTIVECAPTION:
    case COLOR_HIGHLIGHT: return kAccent;
    case COLOR_INACTIVECAPTION: return RGB(172, 178, 188);
    // COLOR_WINDOWTEXT, which the palette uses, ends here too.
    default: return kBlack;
    }
}

HBRUSH GetSysColorBrush(int index) {
    // All are made at once, so that a later first use does not look like a leak.
    static const auto brushes = [] {
        std::array<HBRUSH, COLOR_BTNHIGHLIGHT + 1> made;
        // The counter runs in step with the array, so each brush sits at its own colour's index.
        for (int color = 0; HBRUSH & brush : made) brush = CreateSolidBrush(GetSysColor(color++));
        return made;
    }();
    // The cast turns a negative index into a huge one, so a single comparison rejects both ends.
    return std::size_t(index) < brushes.size() ? brushes[index] : HBRUSH{};
}

int GetSystemMetrics(int index) {
    switch (index) {
    case SM_CXSCREEN: return ScreenRect().right;
    case SM_CYSCREEN: return ScreenRect().bottom;
    case SM_CXVSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYHSCROLL: return kScrollBarWidth;
    // MDI cascading and icon sizes build on this and the frame width below.
    case SM_CYCAPTION: return 20;
    case SM_CYMENU: return 21;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXFRAME:
    case SM_CYFRAME:
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK: return 4;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CXMIN: return 102;
    case SM_CYMIN: return 27;
    default: return 0;
    }
}

void MessageBeep(UINT) {
    InitWindowSystem();
    QApplication::beep();
}

} // namespace platform
