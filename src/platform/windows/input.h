// Keyboard and mouse state, mouse capture, cursors and the caret.
#pragma once

#include "platform/base/types.h"
#include "platform/system/resources.h"
#include "platform/windows/messages.h"

namespace platform {

// Key codes. Letters and digits are their upper-case ASCII codes.
inline constexpr int VK_LBUTTON = 0x01;
inline constexpr int VK_RBUTTON = 0x02;
inline constexpr int VK_BACK = 0x08;
inline constexpr int VK_TAB = 0x09;
inline constexpr int VK_RETURN = 0x0D;
inline constexpr int VK_SHIFT = 0x10;
inline constexpr int VK_CONTROL = 0x11;
inline constexpr int VK_MENU = 0x12;
inline constexpr int VK_PAUSE = 0x13;
inline constexpr int VK_CAPITAL = 0x14;
inline constexpr int VK_ESCAPE = 0x1B;
inline constexpr int VK_SPACE = 0x20;
inline constexpr int VK_PRIOR = 0x21;
inline constexpr int VK_NEXT = 0x22;
inline constexpr int VK_END = 0x23;
inline constexpr int VK_HOME = 0x24;
inline constexpr int VK_LEFT = 0x25;
inline constexpr int VK_UP = 0x26;
inline constexpr int VK_RIGHT = 0x27;
inline constexpr int VK_DOWN = 0x28;
inline constexpr int VK_INSERT = 0x2D;
inline constexpr int VK_DELETE = 0x2E;
inline constexpr int VK_MULTIPLY = 0x6A;
inline constexpr int VK_ADD = 0x6B;
inline constexpr int VK_SUBTRACT = 0x6D;
inline constexpr int VK_DIVIDE = 0x6F;
inline constexpr int VK_F1 = 0x70;
inline constexpr int VK_F2 = 0x71;
inline constexpr int VK_F3 = 0x72;
inline constexpr int VK_F4 = 0x73;
inline constexpr int VK_F5 = 0x74;
inline constexpr int VK_F6 = 0x75;
inline constexpr int VK_F7 = 0x76;
inline constexpr int VK_F8 = 0x77;
inline constexpr int VK_F9 = 0x78;
inline constexpr int VK_F10 = 0x79;
inline constexpr int VK_F11 = 0x7A;
inline constexpr int VK_F12 = 0x7B;
inline constexpr int VK_SCROLL = 0x91;
inline constexpr int VK_OEM_MINUS = 0xBD;
inline constexpr int VK_OTHER = 0xDF; // any other key that types a character

// wParam of mouse messages
inline constexpr UINT MK_LBUTTON = 0x01;
inline constexpr UINT MK_RBUTTON = 0x02;
inline constexpr UINT MK_SHIFT = 0x04;
inline constexpr UINT MK_CONTROL = 0x08;

// lParam of key messages
inline constexpr LPARAM kKeyWithAlt = 1 << 29;
inline constexpr LPARAM kKeyWasDown = 1 << 30;

/// Negative while the key or button is down, as of the last input message fetched.
int GetKeyState(int key);
inline bool IsKeyDown(int key) {
    return GetKeyState(key) < 0;
}
/// For Scroll Lock and the function keys, which may have gone down or up while another window had the keyboard.
bool IsKeyDownNow(int key);
UINT GetDoubleClickTime();

/// Without a capture, mouse messages go to the window under the pointer, also while a button is held.
HWND SetCapture(HWND window);
void ReleaseCapture();
HWND GetCapture();

POINT GetCursorPos();
void SetCursorPos(POINT point);

enum class StockCursor { Arrow, IBeam, Wait, Cross, UpArrow, Size, SizeNWSE, SizeNESW, SizeWE, SizeNS, No };
inline constexpr StockCursor IDC_ARROW = StockCursor::Arrow;
inline constexpr StockCursor IDC_IBEAM = StockCursor::IBeam;
inline constexpr StockCursor IDC_WAIT = StockCursor::Wait;
inline constexpr StockCursor IDC_CROSS = StockCursor::Cross;
inline constexpr StockCursor IDC_UPARROW = StockCursor::UpArrow;
inline constexpr StockCursor IDC_SIZE = StockCursor::Size;
inline constexpr StockCursor IDC_SIZENWSE = StockCursor::SizeNWSE;
inline constexpr StockCursor IDC_SIZENESW = StockCursor::SizeNESW;
inline constexpr StockCursor IDC_SIZEWE = StockCursor::SizeWE;
inline constexpr StockCursor IDC_SIZENS = StockCursor::SizeNS;
inline constexpr StockCursor IDC_NO = StockCursor::No;

/// Cursors and icons are shared and live as long as the program: loading one again gives the same handle.
/// Null when the resource does not exist.
HCURSOR LoadCursor(StockCursor cursor);
HCURSOR LoadCursor(HMODULE module, const ResourceName& name);
HICON LoadIcon(HMODULE module, const ResourceName& name);
/// Returns the previous cursor. The next mouse move over a class with a cursor shows that one again.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();

/// The one caret: a blinking inverted block, created hidden. Hiding nests.
void CreateCaret(HWND window, int width, int height);
void DestroyCaret();
void ShowCaret(HWND window);
void HideCaret(HWND window);
void SetCaretPos(int x, int y);
POINT GetCaretPos();
UINT GetCaretBlinkTime();

} // namespace platform
