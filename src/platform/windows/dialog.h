// Running dialogs and message boxes, and reaching their controls by id.
#pragma once

#include "platform/windows/dialog_layout.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

/// Returns non-zero for a message that it handled, which is then the message's result. For WM_INITDIALOG non-zero
/// asks for the focus to go to the first control; return 0 after setting it yourself.
using DLGPROC = std::function<LRESULT(const MSG&)>;

/// Runs a dialog, centred on its owner and with the owner disabled, until EndDialog. -1 when it cannot be created.
int DialogBox(const ui::Dialog& dialog, HWND owner, DLGPROC proc, LPARAM param = 0);
void EndDialog(HWND dialog, int result);
/// A modeless dialog: pass messages through IsDialogMessage, and end it with DestroyWindow.
HWND CreateDialog(const ui::Dialog& dialog, HWND owner, DLGPROC proc, LPARAM param = 0);
/// Handles a message for any window with controls (Tab, arrows, mnemonics, Enter, Escape) and dispatches it.
/// False when the message is for another window.
bool IsDialogMessage(HWND dialog, const MSG& message);
/// The id that the dialog was declared with; 0 for other windows.
int GetDialogId(HWND dialog);

/// Chooses the command that Enter sends.
void SetDefaultButton(HWND dialog, Id id);
HWND GetNextDlgTabItem(HWND dialog, HWND control, bool previous);

std::string GetDlgItemText(HWND dialog, Id id);
void SetDlgItemText(HWND dialog, Id id, std::string_view text);
/// Nothing unless the text is a whole number, blanks aside.
std::optional<int> GetDlgItemInt(HWND dialog, Id id);
void SetDlgItemInt(HWND dialog, Id id, int value);
/// BST_UNCHECKED, BST_CHECKED or BST_INDETERMINATE.
int IsDlgButtonChecked(HWND dialog, Id id);
void CheckDlgButton(HWND dialog, Id id, int check);
void CheckRadioButton(HWND dialog, Id first, Id last, Id checked);
void EnableDlgItem(HWND dialog, Id id, bool enable);
void ShowDlgItem(HWND dialog, Id id, bool show);

inline constexpr UINT MB_OK = 0;
inline constexpr UINT MB_OKCANCEL = 1;
inline constexpr UINT MB_ABORTRETRYIGNORE = 2;
inline constexpr UINT MB_YESNOCANCEL = 3;
inline constexpr UINT MB_YESNO = 4;
inline constexpr UINT MB_RETRYCANCEL = 5;
inline constexpr UINT MB_TYPEMASK = 0x0F;
inline constexpr UINT MB_ICONSTOP = 0x10;
inline constexpr UINT MB_ICONHAND = MB_ICONSTOP;
inline constexpr UINT MB_ICONQUESTION = 0x20;
inline constexpr UINT MB_ICONEXCLAMATION = 0x30;
inline constexpr UINT MB_ICONINFORMATION = 0x40;
inline constexpr UINT MB_ICONASTERISK = MB_ICONINFORMATION;
inline constexpr UINT MB_ICONMASK = 0xF0;
inline constexpr UINT MB_DEFBUTTON1 = 0;
inline constexpr UINT MB_DEFBUTTON2 = 0x100;
inline constexpr UINT MB_DEFBUTTON3 = 0x200;
inline constexpr UINT MB_DEFMASK = 0xF00;
inline constexpr UINT MB_SYSTEMMODAL = 0x1000;
inline constexpr UINT MB_TASKMODAL = 0x2000;

/// A message box is a dialog with this id, whose text is this control.
inline constexpr int kMessageBoxDialogId = 0xFFF0;
inline constexpr int kMessageBoxTextId = 0xFFF1;

/// Returns the id of the button pressed.
int MessageBox(HWND owner, std::string_view text, std::string_view caption, UINT type = MB_OK);

} // namespace platform
