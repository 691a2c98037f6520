// Window messages, their parameter codes and the records that some of them point to.
#pragma once

#include "platform/base/types.h"

#include <string>
#include <type_traits>

namespace platform {

inline constexpr UINT WM_NULL = 0x0000;
inline constexpr UINT WM_CREATE = 0x0001; // lParam: CREATESTRUCT; answer -1 to refuse
inline constexpr UINT WM_DESTROY = 0x0002;
inline constexpr UINT WM_MOVE = 0x0003;
inline constexpr UINT WM_SIZE = 0x0005;
inline constexpr UINT WM_ACTIVATE = 0x0006; // wParam: WA_; lParam: the other window (low word)
inline constexpr UINT WM_SETFOCUS = 0x0007;
inline constexpr UINT WM_KILLFOCUS = 0x0008;
inline constexpr UINT WM_ENABLE = 0x000A;
inline constexpr UINT WM_SETREDRAW = 0x000B;
inline constexpr UINT WM_SETTEXT = 0x000C; // lParam: const std::string
inline constexpr UINT WM_GETTEXT = 0x000D; // lParam: the std::string to fill
inline constexpr UINT WM_PAINT = 0x000F;
inline constexpr UINT WM_CLOSE = 0x0010;
inline constexpr UINT WM_QUERYENDSESSION = 0x0011;
inline constexpr UINT WM_QUIT = 0x0012;
inline constexpr UINT WM_ERASEBKGND = 0x0014;
inline constexpr UINT WM_SYSCOLORCHANGE = 0x0015;
inline constexpr UINT WM_SHOWWINDOW = 0x0018;
inline constexpr UINT WM_CTLCOLOR = 0x0019;
inline constexpr UINT WM_WININICHANGE = 0x001A;
inline constexpr UINT WM_DEVMODECHANGE = 0x001B;
inline constexpr UINT WM_ACTIVATEAPP = 0x001C;
inline constexpr UINT WM_FONTCHANGE = 0x001D;
inline constexpr UINT WM_CANCELMODE = 0x001F;
inline constexpr UINT WM_SETCURSOR = 0x0020;     // wParam: window; lParam: hit code, mouse message
inline constexpr UINT WM_MOUSEACTIVATE = 0x0021; // wParam: top-level window; lParam: hit code, mouse message
inline constexpr UINT WM_CHILDACTIVATE = 0x0022;
inline constexpr UINT WM_DRAWITEM = 0x002B;    // lParam: DRAWITEMSTRUCT
inline constexpr UINT WM_MEASUREITEM = 0x002C; // lParam: MEASUREITEMSTRUCT
inline constexpr UINT WM_DELETEITEM = 0x002D;
inline constexpr UINT WM_VKEYTOITEM = 0x002E;
inline constexpr UINT WM_CHARTOITEM = 0x002F;
inline constexpr UINT WM_SETFONT = 0x0030;
inline constexpr UINT WM_GETFONT = 0x0031;
inline constexpr UINT WM_COMPAREITEM = 0x0039;
inline constexpr UINT WM_WINDOWPOSCHANGING = 0x0046; // lParam: WINDOWPOS
inline constexpr UINT WM_WINDOWPOSCHANGED = 0x0047;  // lParam: WINDOWPOS
inline constexpr UINT WM_NCCREATE = 0x0081;
inline constexpr UINT WM_NCDESTROY = 0x0082;
inline constexpr UINT WM_NCCALCSIZE = 0x0083; // lParam: the window's RECT, to be shrunk to the client area
inline constexpr UINT WM_NCHITTEST = 0x0084;
inline constexpr UINT WM_NCPAINT = 0x0085;
inline constexpr UINT WM_GETDLGCODE = 0x0087;
inline constexpr UINT WM_NCMOUSEMOVE = 0x00A0;
inline constexpr UINT WM_NCLBUTTONDOWN = 0x00A1;
inline constexpr UINT WM_NCLBUTTONUP = 0x00A2;
inline constexpr UINT WM_NCLBUTTONDBLCLK = 0x00A3;
inline constexpr UINT WM_NCRBUTTONDOWN = 0x00A4;
inline constexpr UINT WM_NCRBUTTONUP = 0x00A5;
inline constexpr UINT WM_NCRBUTTONDBLCLK = 0x00A6;
inline constexpr UINT WM_KEYDOWN = 0x0100;
inline constexpr UINT WM_KEYUP = 0x0101;
inline constexpr UINT WM_CHAR = 0x0102; // wParam: the character in Windows-1252
inline constexpr UINT WM_SYSKEYDOWN = 0x0104;
inline constexpr UINT WM_SYSKEYUP = 0x0105;
inline constexpr UINT WM_SYSCHAR = 0x0106;
inline constexpr UINT WM_KEYFIRST = WM_KEYDOWN;
inline constexpr UINT WM_KEYLAST = 0x0108;
inline constexpr UINT WM_INITDIALOG = 0x0110;
inline constexpr UINT WM_COMMAND = 0x0111; // wParam: id; lParam: control, notification code
inline constexpr UINT WM_SYSCOMMAND = 0x0112;
inline constexpr UINT WM_TIMER = 0x0113;
inline constexpr UINT WM_HSCROLL = 0x0114; // wParam: SB_; lParam: position, control
inline constexpr UINT WM_VSCROLL = 0x0115;
inline constexpr UINT WM_INITMENU = 0x0116;
inline constexpr UINT WM_INITMENUPOPUP = 0x0117; // wParam: menu; lParam: position, is a system menu
inline constexpr UINT WM_MENUSELECT = 0x011F;    // wParam: id or submenu; lParam: MF_ flags, menu
inline constexpr UINT WM_ENTERIDLE = 0x0121;
inline constexpr UINT WM_MOUSEMOVE = 0x0200;
inline constexpr UINT WM_LBUTTONDOWN = 0x0201;
inline constexpr UINT WM_LBUTTONUP = 0x0202;
inline constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
inline constexpr UINT WM_RBUTTONDOWN = 0x0204;
inline constexpr UINT WM_RBUTTONUP = 0x0205;
inline constexpr UINT WM_RBUTTONDBLCLK = 0x0206;
inline constexpr UINT WM_MOUSEFIRST = WM_MOUSEMOVE;
inline constexpr UINT WM_MOUSELAST = 0x0209;
// wParam: MK_ flags, and 120 per notch in the signed high word. Left to the default procedure, it scrolls the nearest
// window that has a scroll bar, or has a child with one.
inline constexpr UINT WM_MOUSEWHEEL = 0x020A;
inline constexpr UINT WM_ENTERMENULOOP = 0x0211;
inline constexpr UINT WM_EXITMENULOOP = 0x0212;
inline constexpr UINT WM_MDIACTIVATE = 0x0222; // wParam: gaining; lParam: window activated, window deactivated
inline constexpr UINT WM_DROPFILES = 0x0233;
inline constexpr UINT WM_CUT = 0x0300;
inline constexpr UINT WM_COPY = 0x0301;
inline constexpr UINT WM_PASTE = 0x0302;
inline constexpr UINT WM_CLEAR = 0x0303;
inline constexpr UINT WM_UNDO = 0x0304;
inline constexpr UINT WM_RENDERFORMAT = 0x0305;
inline constexpr UINT WM_RENDERALLFORMATS = 0x0306;
inline constexpr UINT WM_DESTROYCLIPBOARD = 0x0307;
inline constexpr UINT WM_QUERYNEWPALETTE = 0x030F;
inline constexpr UINT WM_PALETTECHANGED = 0x0311;
inline constexpr UINT WM_USER = 0x0400;

// WM_SIZE
inline constexpr int SIZE_RESTORED = 0;
inline constexpr int SIZE_MINIMIZED = 1;
inline constexpr int SIZE_MAXIMIZED = 2;

// WM_ACTIVATE
inline constexpr int WA_INACTIVE = 0;
inline constexpr int WA_ACTIVE = 1;
inline constexpr int WA_CLICKACTIVE = 2;

// Answers to WM_MOUSEACTIVATE
inline constexpr int MA_ACTIVATE = 1;
inline constexpr int MA_ACTIVATEANDEAT = 2;
inline constexpr int MA_NOACTIVATE = 3;
inline constexpr int MA_NOACTIVATEANDEAT = 4;

// Answers to WM_NCHITTEST
inline constexpr int HTTRANSPARENT = -1;
inline constexpr int HTNOWHERE = 0;
inline constexpr int HTCLIENT = 1;
inline constexpr int HTCAPTION = 2;
inline constexpr int HTSYSMENU = 3;
inline constexpr int HTMENU = 5;
inline constexpr int HTHSCROLL = 6;
inline constexpr int HTVSCROLL = 7;
inline constexpr int HTMINBUTTON = 8;
inline constexpr int HTMAXBUTTON = 9;
inline constexpr int HTLEFT = 10;
inline constexpr int HTRIGHT = 11;
inline constexpr int HTTOP = 12;
inline constexpr int HTTOPLEFT = 13;
inline constexpr int HTTOPRIGHT = 14;
inline constexpr int HTBOTTOM = 15;
inline constexpr int HTBOTTOMLEFT = 16;
inline constexpr int HTBOTTOMRIGHT = 17;
inline constexpr int HTBORDER = 18;
inline constexpr int HTCLOSE = 20;

// WM_SYSCOMMAND
inline constexpr int SC_SIZE = 0xF000;
inline constexpr int SC_MOVE = 0xF010;
inline constexpr int SC_MINIMIZE = 0xF020;
inline constexpr int SC_MAXIMIZE = 0xF030;
inline constexpr int SC_NEXTWINDOW = 0xF040;
inline constexpr int SC_PREVWINDOW = 0xF050;
inline constexpr int SC_CLOSE = 0xF060;
inline constexpr int SC_KEYMENU = 0xF100;
inline constexpr int SC_RESTORE = 0xF120;
inline constexpr int SC_TASKLIST = 0xF130;

// Answers to WM_GETDLGCODE
inline constexpr int DLGC_WANTARROWS = 0x0001;
inline constexpr int DLGC_WANTTAB = 0x0002;
inline constexpr int DLGC_WANTALLKEYS = 0x0004;
inline constexpr int DLGC_HASSETSEL = 0x0008;
inline constexpr int DLGC_DEFPUSHBUTTON = 0x0010;
inline constexpr int DLGC_UNDEFPUSHBUTTON = 0x0020;
inline constexpr int DLGC_RADIOBUTTON = 0x0040;
inline constexpr int DLGC_WANTCHARS = 0x0080;
inline constexpr int DLGC_STATIC = 0x0100;
inline constexpr int DLGC_BUTTON = 0x2000;

// Owner drawing
inline constexpr UINT ODT_LISTBOX = 2;
inline constexpr UINT ODT_COMBOBOX = 3;
inline constexpr UINT ODT_BUTTON = 4;
inline constexpr UINT ODA_DRAWENTIRE = 1;
inline constexpr UINT ODA_SELECT = 2;
inline constexpr UINT ODA_FOCUS = 4;
inline constexpr UINT ODS_SELECTED = 0x01;
inline constexpr UINT ODS_GRAYED = 0x02;
inline constexpr UINT ODS_DISABLED = 0x04;
inline constexpr UINT ODS_CHECKED = 0x08;
inline constexpr UINT ODS_FOCUS = 0x10;

struct CREATESTRUCT {
    void* lpCreateParams = nullptr;
    HWND hwndParent{};
    DWORD style = 0;
    std::string lpszName;
};

struct WINDOWPOS {
    HWND hwnd{};
    HWND hwndInsertAfter{};
    int x = 0, y = 0, cx = 0, cy = 0;
    UINT flags = 0;
};

struct DRAWITEMSTRUCT {
    UINT CtlType = 0;
    int CtlID = 0;
    int itemID = 0;
    UINT itemAction = 0;
    UINT itemState = 0;
    HWND hwndItem{};
    HDC hDC{};
    RECT rcItem{};
    LPARAM itemData = 0;
};

struct MEASUREITEMSTRUCT {
    UINT CtlType = 0;
    int CtlID = 0;
    int itemID = 0;
    int itemWidth = 0;
    int itemHeight = 0;
    LPARAM itemData = 0;
};

/// The number of a control, command, timer or dialog: any integer or enumerator converts to it.
struct Id {
    template <class T>
    requires std::is_integral_v<T> || std::is_enum_v<T>
    constexpr Id(T id) : value(static_cast<int>(id)) {}
    int value;
};

/// The record that a message's lParam points to.
template <class T> T& MessageRecord(const MSG& message) {
    return *UnpackPointer<T>(message.lParam);
}

/// The signed point in the lParam of a mouse message, WM_MOVE or WM_NCHITTEST.
constexpr POINT MessagePoint(const MSG& message) {
    return UnpackPoint(message.lParam);
}

/// The window in the low word of a parameter; `window.value` goes the other way.
constexpr HWND WindowParam(std::intptr_t parameter) {
    return HWND(LOWORD(parameter));
}

/// The parts of WM_COMMAND. The control is null for a menu (code 0) or an accelerator (code 1).
constexpr int CommandIdOf(const MSG& message) {
    return LOWORD(message.wParam);
}
constexpr int CommandCodeOf(const MSG& message) {
    return HIWORD(message.lParam);
}
constexpr HWND CommandControlOf(const MSG& message) {
    return WindowParam(message.lParam);
}
constexpr LPARAM CommandParam(HWND control, int code) {
    return MAKELONG(control.value, code);
}

} // namespace platform
