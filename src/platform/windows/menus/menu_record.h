// Inside the layer only: the record behind a menu handle, and the bars that show menus.
#pragma once

#include "platform/windows/core/window_record.h"
#include "platform/windows/menu.h"

#include <QAction>
#include <QMenu>

namespace platform::win {

struct MenuEntry {
    std::string text;
    int id = 0;
    UINT flags = 0;
    HMENU submenu;
    QPixmap icon;
    HWND systemTarget;         ///< Set in what a maximised MDI child adds to its frame's bar.
    QAction* action = nullptr; ///< Owned by the menu's popup; none until the menu first opens or shows in a bar.
};

struct Menu {
    ~Menu() { RetireWidget(popup); }

    HMENU handle;
    std::vector<MenuEntry> entries;
    QMenu* popup = nullptr;
    HWND systemMenuOf;
    bool inBar = false;
    bool hasActions = false; ///< Whether the popup holds an action for each entry.
};

// ---- menu.cpp

Menu* FindMenu(HMENU handle);
std::size_t CountMenus();
void InsertEntry(Menu& menu, std::size_t position, MenuEntry entry);
/// Gives each entry its action in the popup, as the menu first opens or shows in a bar: most menus are never opened.
void MakeActions(Menu& menu);
/// The popups that lead to a command, outermost first, each with its position in the one before.
std::optional<std::vector<std::pair<HMENU, int>>> PathToCommand(HMENU menu, int id);

// ---- menu_bar.cpp

void SyncMenuBar(Window& window);
void SyncBarsShowing(HMENU menu);

/// Rebuilds the bars only once, when the last hold ends, for a run of changes to the menus that they show.
class BarSyncHold {
public:
    BarSyncHold();
    ~BarSyncHold();
    BarSyncHold(const BarSyncHold&) = delete;
    BarSyncHold& operator=(const BarSyncHold&) = delete;
};
void ReleaseMenus(Window& window);
/// The window that is told about the menus opened from now on.
void NoteMenuWindow(HWND window);
void OpenSystemMenu(Window& window);
/// Opens the bar's menu with that mnemonic; with none, the first.
void OpenMenuByKey(Window& window, char32_t mnemonic);
void AddChildControls(HMENU bar, HWND child);
void RemoveChildControls(HMENU bar);
/// Whether the text's `&` marks that character, in either case.
bool HasMnemonic(std::string_view text, char32_t character);

// What the user does in a menu.
void OnMenuOpening(HMENU menu);
void OnMenuClosing();
void OnEntryHovered(HMENU menu, const QAction* action);
void OnEntryChosen(HMENU menu, const QAction* action);

} // namespace platform::win
