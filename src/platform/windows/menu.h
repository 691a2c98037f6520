// Menus and accelerators. Changes show at once; a chosen item posts WM_COMMAND to the menu's window.
#pragma once

#include "platform/base/types.h"
#include "platform/windows/messages.h"

#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace platform {

inline constexpr UINT MF_BYCOMMAND = 0;
inline constexpr UINT MF_ENABLED = 0;
inline constexpr UINT MF_UNCHECKED = 0;
inline constexpr UINT MF_GRAYED = 0x0001;
inline constexpr UINT MF_CHECKED = 0x0008;
inline constexpr UINT MF_POPUP = 0x0010;
inline constexpr UINT MF_BYPOSITION = 0x0400;
inline constexpr UINT MF_SEPARATOR = 0x0800;
inline constexpr UINT MF_SYSMENU = 0x2000;
inline constexpr UINT MF_HELP = 0x4000; // a bar item that sits at the right end

/// One item, written `{"&Open...\tCtrl+O", id}`, `{"&File", {items...}}`, `{bitmap, id, MF_HELP}` or `kMenuSeparator`.
struct MenuItem {
    MenuItem() : flags(MF_SEPARATOR) {}
    MenuItem(std::string text, Id id, UINT flags = 0) : text(std::move(text)), id(id.value), flags(flags) {}
    MenuItem(std::string text, std::vector<MenuItem> items)
        : text(std::move(text)), flags(MF_POPUP), items(std::move(items)) {}
    /// The picture is copied; the bitmap stays the caller's.
    MenuItem(HBITMAP bitmap, Id id, UINT flags = 0) : id(id.value), flags(flags), bitmap(bitmap) {}

    std::string text;
    int id = 0;
    UINT flags = 0;
    HBITMAP bitmap{};
    std::vector<MenuItem> items;
};
inline const MenuItem kMenuSeparator;

HMENU CreateMenu(const std::vector<MenuItem>& items = {});
/// Destroys its submenus too.
bool DestroyMenu(HMENU menu);
bool IsMenu(HMENU menu);

HMENU GetMenu(HWND window);
bool SetMenu(HWND window, HMENU menu);
void DrawMenuBar(HWND window);
/// Restore, Move, Size, Minimize, Maximize, separator, Close, separator, Switch To (Next in an MDI child).
HMENU GetSystemMenu(HWND window);

/// While an MDI child is maximised, its system menu is position 0 of the frame's bar.
HMENU GetSubMenu(HMENU menu, int position);
int GetMenuItemCount(HMENU menu);
/// 0 for a separator, -1 for a submenu or no item.
int GetMenuItemID(HMENU menu, int position);

// `item` is a command id, looked for in submenus too, or with MF_BYPOSITION a position.
std::string GetMenuString(HMENU menu, Id item, UINT flags = MF_BYCOMMAND);
std::optional<UINT> GetMenuState(HMENU menu, Id item, UINT flags = MF_BYCOMMAND);
bool EnableMenuItem(HMENU menu, Id item, UINT flags);
bool CheckMenuItem(HMENU menu, Id item, UINT flags);
bool AppendMenu(HMENU menu, const MenuItem& added);
/// Before `item`; position -1 appends.
bool InsertMenu(HMENU menu, Id item, UINT flags, const MenuItem& added);
/// Inserts an existing menu as a submenu.
bool InsertSubMenu(HMENU menu, int position, const std::string& text, HMENU submenu);
bool ModifyMenu(HMENU menu, Id item, UINT flags, const MenuItem& replacement);
/// RemoveMenu leaves the item's submenu alive, DeleteMenu destroys it.
bool RemoveMenu(HMENU menu, Id item, UINT flags = MF_BYCOMMAND);
bool DeleteMenu(HMENU menu, Id item, UINT flags = MF_BYCOMMAND);

inline constexpr UINT FSHIFT = 0x04;
inline constexpr UINT FCONTROL = 0x08;
inline constexpr UINT FALT = 0x10;

/// `{FCONTROL, 'S', id}`: modifiers, key code, command.
struct ACCEL {
    UINT modifiers;
    int key;
    Id command;
};

/// Sends WM_COMMAND (code 1) for a matching key press. When the command is in the window's menu, its popup is
/// initialised first, and a greyed item swallows the key.
bool TranslateAccelerator(HWND window, std::span<const ACCEL> table, const MSG& message);

} // namespace platform
