// The standard controls "Button", "Static", "Edit", "ListBox" and "ComboBox". They notify their parent with
// WM_COMMAND of what the user does; only an edit also reports changes made by the program (EN_CHANGE).
// Text is read and set with GetWindowText and SetWindowText.
#pragma once

#include "platform/base/types.h"
#include "platform/windows/messages.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// The room that a dialog's layout gives a control whose item names no size; call it in WM_CREATE.
void SetPreferredSize(HWND control, SIZE size);
/// From now on a button or static draws nothing itself: it gets WM_PAINT like any window, also whenever its state
/// changes. For subclasses that give a control another face.
void TakeOverPainting(HWND control);

// ---- Button

inline constexpr DWORD BS_PUSHBUTTON = 0;
inline constexpr DWORD BS_DEFPUSHBUTTON = 1;
inline constexpr DWORD BS_CHECKBOX = 2;
inline constexpr DWORD BS_AUTOCHECKBOX = 3;
inline constexpr DWORD BS_RADIOBUTTON = 4;
inline constexpr DWORD BS_3STATE = 5;
inline constexpr DWORD BS_AUTO3STATE = 6;
inline constexpr DWORD BS_GROUPBOX = 7;
inline constexpr DWORD BS_AUTORADIOBUTTON = 9;
inline constexpr DWORD BS_OWNERDRAW = 11;
inline constexpr DWORD BS_TYPEMASK = 0x0F;
inline constexpr int BN_CLICKED = 0;
inline constexpr int BN_DOUBLECLICKED = 5;
inline constexpr UINT BM_GETCHECK = WM_USER;
inline constexpr UINT BM_SETCHECK = WM_USER + 1;
inline constexpr UINT BM_GETSTATE = WM_USER + 2;
inline constexpr UINT BM_SETSTATE = WM_USER + 3;
inline constexpr int BST_UNCHECKED = 0;
inline constexpr int BST_CHECKED = 1;
inline constexpr int BST_INDETERMINATE = 2;
inline constexpr int BST_PUSHED = 4;
inline constexpr int BST_FOCUS = 8;

int ButtonCheck(HWND button);
void ButtonSetCheck(HWND button, int check);
/// The check with BST_PUSHED and BST_FOCUS.
int ButtonState(HWND button);

// ---- Static. Rectangles and frames keep what is drawn on them through GetDC.

inline constexpr DWORD SS_LEFT = 0;
inline constexpr DWORD SS_CENTER = 1;
inline constexpr DWORD SS_RIGHT = 2;
inline constexpr DWORD SS_BLACKRECT = 4;
inline constexpr DWORD SS_GRAYRECT = 5;
inline constexpr DWORD SS_WHITERECT = 6;
inline constexpr DWORD SS_BLACKFRAME = 7;
inline constexpr DWORD SS_GRAYFRAME = 8;
inline constexpr DWORD SS_WHITEFRAME = 9;
inline constexpr DWORD SS_SIMPLE = 11;
inline constexpr DWORD SS_TYPEMASK = 0x0F;
inline constexpr DWORD SS_NOPREFIX = 0x80;

// ---- Edit. Keys reach it as WM_KEYDOWN and WM_CHAR, so a subclass can filter them.

inline constexpr DWORD ES_LEFT = 0;
inline constexpr DWORD ES_CENTER = 1;
inline constexpr DWORD ES_RIGHT = 2;
inline constexpr DWORD ES_MULTILINE = 0x0004;
inline constexpr DWORD ES_AUTOHSCROLL = 0x0080;
inline constexpr DWORD ES_READONLY = 0x0800;
inline constexpr DWORD ES_WANTRETURN = 0x1000;
inline constexpr int EN_SETFOCUS = 0x0100;
inline constexpr int EN_KILLFOCUS = 0x0200;
inline constexpr int EN_CHANGE = 0x0300;

/// Limits typing and pasting, not SetWindowText. Also takes a combo box.
void EditLimitText(HWND edit, int characters);
/// Without a range it selects everything. Also takes a combo box.
void EditSetSelection(HWND edit, int start = 0, int end = -1);

// ---- ListBox. An index of -1 means no item.

inline constexpr DWORD LBS_NOTIFY = 0x0001;
inline constexpr DWORD LBS_SORT = 0x0002;
inline constexpr DWORD LBS_MULTIPLESEL = 0x0008;
inline constexpr DWORD LBS_OWNERDRAWFIXED = 0x0010;
inline constexpr DWORD LBS_HASSTRINGS = 0x0040;
inline constexpr DWORD LBS_USETABSTOPS = 0x0080;
inline constexpr DWORD LBS_EXTENDEDSEL = 0x0800;
inline constexpr int LBN_SELCHANGE = 1;
inline constexpr int LBN_DBLCLK = 2;
inline constexpr int LBN_SETFOCUS = 4;
inline constexpr int LBN_KILLFOCUS = 5;

/// Both return the new item's index. Adding keeps a sorted list sorted; inserting at -1 appends.
int ListAddString(HWND list, std::string_view text, LPARAM data = 0);
int ListInsertString(HWND list, int index, std::string_view text, LPARAM data = 0);
void ListDeleteString(HWND list, int index);
void ListReset(HWND list);
int ListCount(HWND list);
std::string ListText(HWND list, int index);
LPARAM ListItemData(HWND list, int index);
void ListSetItemData(HWND list, int index, LPARAM data);
/// The first item that equals the text, or starts with it, ignoring case.
int ListFindExact(HWND list, std::string_view text);
int ListFindPrefix(HWND list, std::string_view text);
int ListSelection(HWND list);
void ListSetSelection(HWND list, int index);
/// Multiple selection; ListSelectItem with -1 applies to all items.
bool ListIsSelected(HWND list, int index);
void ListSelectItem(HWND list, int index, bool select);
std::vector<int> ListSelectedItems(HWND list);
int ListCaretIndex(HWND list);
void ListSetCaretIndex(HWND list, int index);
int ListTopIndex(HWND list);
void ListSetTopIndex(HWND list, int index);
/// In client coordinates. An owner-drawn list keeps what is drawn on it through GetDC.
RECT ListItemRect(HWND list, int index);
int ListItemFromPoint(HWND list, POINT point);
/// Owner-drawn lists ask with WM_MEASUREITEM when they are created.
int ListItemHeight(HWND list);
void ListSetItemHeight(HWND list, int height);

// ---- ComboBox. An editable one has a child of class "Edit", filled through WM_SETTEXT when an item is chosen.
// It takes its own height, and its list fits itself to the items.

inline constexpr DWORD CBS_DROPDOWN = 2;
inline constexpr DWORD CBS_DROPDOWNLIST = 3;
inline constexpr DWORD CBS_OWNERDRAWFIXED = 0x0010;
inline constexpr DWORD CBS_AUTOHSCROLL = 0x0040;
inline constexpr DWORD CBS_SORT = 0x0100;
inline constexpr DWORD CBS_HASSTRINGS = 0x0200;
inline constexpr int CBN_SELCHANGE = 1;
inline constexpr int CBN_SETFOCUS = 3;
inline constexpr int CBN_KILLFOCUS = 4;
inline constexpr int CBN_EDITCHANGE = 5;
inline constexpr int CBN_DROPDOWN = 7;
inline constexpr int CBN_CLOSEUP = 8;
inline constexpr int kComboEditId = 1001;

int ComboAddString(HWND combo, std::string_view text, LPARAM data = 0);
int ComboInsertString(HWND combo, int index, std::string_view text, LPARAM data = 0);
void ComboReset(HWND combo);
int ComboCount(HWND combo);
std::string ComboText(HWND combo, int index);
LPARAM ComboItemData(HWND combo, int index);
int ComboFindExact(HWND combo, std::string_view text);
int ComboSelection(HWND combo);
void ComboSetSelection(HWND combo, int index);
void ComboShowDropDown(HWND combo, bool show);
bool ComboIsDropped(HWND combo);
/// Null for a drop-down list.
HWND ComboEdit(HWND combo);

} // namespace platform
