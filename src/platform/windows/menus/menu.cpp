// Menus as lists of entries, each mirrored by an action in a Qt menu once the menu is first shown.
#include "platform/base/handle_table.h"
#include "platform/graphics/surface.h"
#include "platform/windows/input.h"
#include "platform/windows/menus/menu_record.h"

namespace platform {
using namespace win;

namespace {

// Keeps menus as records of entries in a handle table and mirrors the entries as actions in a Qt
// popup. Until MakeActions runs for a menu, the entry list is all there is; afterwards insertions,
// removals and flag changes update list and popup together. Public calls find their entry through
// Locate, then work through InsertEntry, Erase or SetFlag, and the first two also rebuild the bars
// of a menu marked inBar. Qt's signals carry the menu's handle back to the On... functions, which
// send the window its messages.
auto& gMenus = *new HandleTable<HMENU, Menu>;

// Holds an index, not a pointer to the entry, so ModifyMenu can still use it after erasing. The
// bool test covers the menu alone: InsertMenu builds one whose position may lie past the end, and
// Entry() must not be called on that.
struct Location {
    Menu* menu = nullptr;
    std::size_t position = 0;

    explicit operator bool() const { return menu; }
    MenuEntry& Entry() const { return menu->entries[position]; }
};

// By position, a negative item becomes a huge size_t and fails the bounds check. By command, the
// search goes depth first and the first match wins; popups and separators never match, so looking
// for id 0 does not find them.
Location Locate(HMENU handle, int item, UINT flags) {
    Menu* menu = FindMenu(handle);
    if (!menu) return {};
    if (flags & MF_BYPOSITION)
        return std::size_t(item) < menu->entries.size() ? Location{menu, std::size_t(item)} : Location{};
    for (std::size_t position = 0; position < menu->entries.size(); ++position) {
        const MenuEntry& entry = menu->entries[position];
        // What a maximised child adds to the bar is skipped with its submenu, so a command id
        // cannot hit the child's Close or Restore.
        if (entry.systemTarget) continue;
        if (!(entry.flags & (MF_POPUP | MF_SEPARATOR)) && entry.id == item) return {menu, position};
        if (const Location inner = Locate(entry.submenu, item, flags)) return inner;
    }
    return {};
}

void SyncAction(const MenuEntry& entry) {
    if (!entry.action) return;
    QAction& action = *entry.action;
    action.setText(ToQt(entry.text));
    action.setIcon(entry.icon);
    action.setSeparator(entry.flags & MF_SEPARATOR);
    action.setEnabled(!(entry.flags & MF_GRAYED));
    // Checkable only while checked: Qt toggles a checkable action on a click, and so cannot put a
    // mark on an unchecked entry.
    action.setCheckable(entry.flags & MF_CHECKED);
    action.setChecked(entry.flags & MF_CHECKED);
}

MenuEntry EntryFor(const MenuItem& item) {
    MenuEntry entry{item.text, item.id, item.flags & ~MF_BYPOSITION};
    // CreateMenu appends the items through EntryFor again, so nested lists become a whole tree of
    // menus, which is destroyed with this entry's menu.
    if (item.flags & MF_POPUP) entry.submenu = CreateMenu(item.items);
    if (item.bitmap) entry.icon = QPixmap::fromImage(ToQImage(item.bitmap));
    return entry;
}

// The connections capture the handle and the action, not the menu or the entry: entries move when
// the vector changes, and the menu may be destroyed before a signal comes.
void MakeAction(const Menu& menu, MenuEntry& entry) {
    QAction* action = entry.action = new QAction(menu.popup);
    SyncAction(entry);
    if (const Menu* submenu = FindMenu(entry.submenu)) action->setMenu(submenu->popup);
    QObject::connect(action, &QAction::hovered, [handle = menu.handle, action] { OnEntryHovered(handle, action); });
    // Qt has already toggled a checkable action when this runs. A checked entry arrives unchecked
    // and is checked again here; an unchecked one is not checkable and stays as it is.
    QObject::connect(action, &QAction::triggered, [handle = menu.handle, action] {
        action->setChecked(action->isCheckable()); // Only the program moves check marks.
        OnEntryChosen(handle, action);
    });
}

/// Returns the entry's submenu.
HMENU Erase(const Location& location) {
    // A copy, because the action and submenu are needed after the vector has dropped the entry.
    // The submenu is left alive: RemoveMenu leaves it so, while DeleteMenu and ModifyMenu pass it
    // to DestroyMenu.
    const MenuEntry entry = location.Entry();
    location.menu->entries.erase(location.menu->entries.begin() + std::ptrdiff_t(location.position));
    if (entry.action) location.menu->popup->removeAction(entry.action);
    if (location.menu->inBar) SyncBarsShowing(location.menu->handle);
    // Deleted later, since a program may remove an entry while handling WM_MENUSELECT, which is
    // sent from inside this action's own hovered signal.
    if (entry.action) entry.action->deleteLater();
    return entry.submenu;
}

// `flags` says both how to find the entry and the new state; a missing bit clears the flag, as
// MF_ENABLED and MF_UNCHECKED are 0. Checking a greyed entry with 0x0408 (MF_BYPOSITION |
// MF_CHECKED) turns its 0x0001 into 0x0009.
bool SetFlag(HMENU menu, int item, UINT flags, UINT flag) {
    const Location location = Locate(menu, item, flags);
    if (!location) return false;
    location.Entry().flags = (location.Entry().flags & ~flag) | (flags & flag);
    SyncAction(location.Entry());
    return true;
}

// The modifiers must be exactly those held: with Ctrl and Shift down `held` is 0x0C, which does
// not match an entry that asks for FCONTROL (0x08).
bool Matches(const ACCEL& accelerator, const MSG& message) {
    const UINT held =
        (IsKeyDown(VK_SHIFT) ? FSHIFT : 0) | (IsKeyDown(VK_CONTROL) ? FCONTROL : 0) | (IsKeyDown(VK_MENU) ? FALT : 0);
    return accelerator.key == message.wParam && accelerator.modifiers == held;
}

} // namespace

Menu* win::FindMenu(HMENU handle) {
    return gMenus.Find(handle);
}

std::size_t win::CountMenus() {
    return gMenus.Count();
}

void win::InsertEntry(Menu& menu, std::size_t position, MenuEntry entry) {
    // Positions past the end append, and so does -1 once cast to size_t.
    position = std::min(position, menu.entries.size());
    if (menu.hasActions) {
        MakeAction(menu, entry);
        // Done before the vector changes, while `position` still names the entry that will follow
        // the new one. A null action appends.
        menu.popup->insertAction(position < menu.entries.size() ? menu.entries[position].action : nullptr,
                                 entry.action);
    }
    menu.entries.insert(menu.entries.begin() + std::ptrdiff_t(position), std::move(entry));
    if (menu.inBar) SyncBarsShowing(menu.handle);
}

void win::MakeActions(Menu& menu) {
    // Marked before the loop, so a second call adds no duplicates.
    if (std::exchange(menu.hasActions, true)) return;
    for (MenuEntry& entry : menu.entries) {
        MakeAction(menu, entry);
        menu.popup->addAction(entry.action);
    }
}

std::optional<std::vector<std::pair<HMENU, int>>> win::PathToCommand(HMENU menu, int id) {
    const Location location = Locate(menu, id, MF_BYCOMMAND);
    if (!location) return std::nullopt;
    std::vector<std::pair<HMENU, int>> path;
    // Walks down from `menu`, at each level taking the first submenu that holds the id. A command
    // in Recent at position 4 of File, itself at 0 in the bar, gives {File, 0}, {Recent, 4}; one
    // directly in `menu` gives an empty path. The inner search has no bound of its own and relies
    // on Locate having found the id.
    while (menu != location.menu->handle) {
        int position = 0;
        while (!Locate(GetSubMenu(menu, position), id, MF_BYCOMMAND)) ++position;
        menu = GetSubMenu(menu, position);
        path.emplace_back(menu, position);
    }
    return path;
}

HMENU CreateMenu(const std::vector<MenuItem>& items) {
    InitWindowSystem();
    const HMENU handle = gMenus.Add(std::make_unique<Menu>());
    Menu* menu = FindMenu(handle);
    if (!menu) return {};
    menu->handle = handle;
    menu->popup = new QMenu;
    menu->popup->setAttribute(Qt::WA_NoMouseReplay); // The click that closes a menu does nothing else.
    QObject::connect(menu->popup, &QMenu::aboutToShow, [handle] {
        // Actions come first, so that changes a program makes in answer to WM_INITMENUPOPUP reach
        // the popup about to show.
        if (Menu* opening = FindMenu(handle)) MakeActions(*opening);
        OnMenuOpening(handle);
    });
    QObject::connect(menu->popup, &QMenu::aboutToHide, OnMenuClosing);
    for (const MenuItem& item : items) AppendMenu(handle, item);
    return handle;
}

bool DestroyMenu(HMENU handle) {
    // Out of the table first: the bars synced next no longer find the menu and hide. The record
    // itself lives until the return, when its destructor retires the popup.
    const std::unique_ptr<Menu> menu = gMenus.Remove(handle);
    if (!menu) return false;
    if (menu->inBar) SyncBarsShowing(handle);
    // The system menu that a maximised child lends to the bar belongs to the child's window and is
    // spared.
    for (const MenuEntry& entry : menu->entries)
        if (!entry.systemTarget) DestroyMenu(entry.submenu);
    return true;
}

bool IsMenu(HMENU menu) {
    return FindMenu(menu);
}

HMENU GetSubMenu(HMENU menu, int position) {
    const Location location = Locate(menu, position, MF_BYPOSITION);
    return location ? location.Entry().submenu : HMENU{};
}

int GetMenuItemCount(HMENU handle) {
    const Menu* menu = FindMenu(handle);
    return menu ? int(menu->entries.size()) : -1;
}

int GetMenuItemID(HMENU menu, int position) {
    const Location location = Locate(menu, position, MF_BYPOSITION);
    return location && !location.Entry().submenu ? location.Entry().id : -1;
}

std::string GetMenuString(HMENU menu, Id item, UINT flags) {
    const Location location = Locate(menu, item.value, flags);
    return location ? location.Entry().text : std::string();
}

std::optional<UINT> GetMenuState(HMENU menu, Id item, UINT flags) {
    const Location location = Locate(menu, item.value, flags);
    // An empty optional means no such entry, whereas 0 is the state of a plain enabled, unchecked
    // one.
    return location ? std::optional(location.Entry().flags) : std::nullopt;
}

bool EnableMenuItem(HMENU menu, Id item, UINT flags) {
    return SetFlag(menu, item.value, flags, MF_GRAYED);
}

bool CheckMenuItem(HMENU menu, Id item, UINT flags) {
    return SetFlag(menu, item.value, flags, MF_CHECKED);
}

bool AppendMenu(HMENU menu, const MenuItem& added) {
    return InsertMenu(menu, -1, MF_BYPOSITION, added);
}

bool InsertMenu(HMENU menu, Id item, UINT flags, const MenuItem& added) {
    // Locate would refuse a position at or past the end, which here means append: with three
    // entries, both 3 and -1 add a fourth. An unknown command id fails before EntryFor creates any
    // submenu.
    const Location location =
        flags & MF_BYPOSITION ? Location{FindMenu(menu), std::size_t(item.value)} : Locate(menu, item.value, flags);
    if (location) InsertEntry(*location.menu, location.position, EntryFor(added));
    return bool(location);
}

bool InsertSubMenu(HMENU handle, int position, const std::string& text, HMENU submenu) {
    Menu* menu = FindMenu(handle);
    // A menu inside itself would make Locate recurse without end. Once inserted, the submenu is
    // destroyed along with this menu.
    if (!menu || !IsMenu(submenu) || submenu == handle) return false;
    InsertEntry(*menu, std::size_t(position), {text, 0, MF_POPUP, submenu});
    return true;
}

bool ModifyMenu(HMENU menu, Id item, UINT flags, const MenuItem& replacement) {
    const Location location = Locate(menu, item.value, flags);
    if (!location) return false;
    // The old submenu goes too. If the last entry was erased, the position now equals the size and
    // the replacement is appended. A menu in a bar is synced twice, by Erase and by InsertEntry,
    // unless a BarSyncHold is active.
    DestroyMenu(Erase(location));
    MenuEntry entry = EntryFor(replacement);
    entry.flags |= flags & (MF_GRAYED | MF_CHECKED);
    InsertEntry(*location.menu, location.position, std::move(entry));
    return true;
}

bool RemoveMenu(HMENU menu, Id item, UINT flags) {
    const Location location = Locate(menu, item.value, flags);
    if (location) Erase(location);
    return bool(location);
}

bool DeleteMenu(HMENU menu, Id item, UINT flags) {
    const Location location = Locate(menu, item.value, flags);
    if (location) DestroyMenu(Erase(location));
    return bool(location);
}

bool TranslateAccelerator(HWND window, std::span<const ACCEL> table, const MSG& message) {
    if ((message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN) || !IsWindowEnabled(window)) return false;
    const auto found = std::ranges::find_if(table, [&](const ACCEL& entry) { return Matches(entry, message); });
    if (found == table.end()) return false;
    const int id = found->command.value;
    if (const auto path = PathToCommand(GetMenu(window), id)) {
        if (GetCapture()) return true; // Not in the middle of a drag.
        // Gives the program its chance to grey or enable the command, as if the popups had been
        // opened; hence the state is read only after these messages.
        for (const auto& [popup, position] : *path) SendMessage(window, WM_INITMENUPOPUP, popup.value, position);
        if (GetMenuState(GetMenu(window), id).value_or(0) & MF_GRAYED) return true;
    }
    // Also reached by commands that are not in the menu at all. Sent, not posted, so the command
    // has been handled on return; the lParam is 0x10000, a null control with code 1.
    SendMessage(window, WM_COMMAND, id, CommandParam({}, 1));
    return true;
}

} // namespace platform
