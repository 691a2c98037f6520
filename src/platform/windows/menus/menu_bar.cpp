// Menu bars and system menus, and the messages that tell a window what the user does in them.
#include "platform/graphics/surface.h"
#include "platform/windows/core/events.h"
#include "platform/windows/input.h"
#include "platform/windows/menus/menu_record.h"
#include "platform/windows/metrics.h"
#include "platform/windows/queue.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QPainter>
#include <QToolButton>

namespace platform {
using namespace win;

namespace {

// Shows menus as bars on top-level windows, builds system menus, and turns Qt's popup and action
// signals into menu messages. NoteMenuWindow names the receiver, gMenuWindow, and must be called
// before a menu opens. The first popup to open sends WM_ENTERMENULOOP and WM_INITMENU, every popup
// WM_INITMENUPOPUP, and LeaveMenus ends the loop once no popup is left. Bars are rebuilt from the
// entry lists by SyncMenuBar, which changes to a menu reach through SyncBarsShowing, at once or
// when the last BarSyncHold ends.
constexpr int kGlyphSize = 16;
// As the flags of WM_MENUSELECT, together with a null menu, this says that the menu has closed.
constexpr WORD kMenuClosed = 0xFFFF;

HWND gMenuWindow;
// True from the first popup's opening until LeaveMenus, so that submenus do not start the loop
// again.
bool gInMenus = false;
int gBarSyncHolds = 0;
// Menus whose bars wait for the holds to end, each listed once.
std::vector<HMENU> gHeldBarSyncs;

// Searches by action, since positions shift as entries come and go. Null once the entry or its
// menu is gone; the pointer holds only until the entries change.
const MenuEntry* EntryOf(HMENU handle, const QAction* action) {
    const Menu* menu = FindMenu(handle);
    if (!menu) return nullptr;
    const auto found = std::ranges::find(menu->entries, action, &MenuEntry::action);
    return found == menu->entries.end() ? nullptr : &*found;
}

QPixmap Glyph(int command) {
    // At a display scale of 2 this is 32 by 32 pixels, but with the ratio set below the painter
    // still works in 16 by 16 units, centred on 8, 8.
    QPixmap picture(QSize(kGlyphSize, kGlyphSize) * DisplayScale());
    picture.setDevicePixelRatio(DisplayScale());
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setPen(SystemColor(COLOR_MENUTEXT));
    PaintCaptionGlyph(painter, command, {kGlyphSize / 2, kGlyphSize / 2});
    painter.end();
    return picture;
}

QToolButton* BarButton(const MenuEntry& entry) {
    auto* button = new QToolButton;
    button->setDefaultAction(entry.action);
    button->setAutoRaise(true);
    // A click must not take the keyboard focus from the window being worked in.
    button->setFocusPolicy(Qt::NoFocus);
    if (!entry.icon.isNull()) {
        const QSize size = entry.icon.deviceIndependentSize().toSize();
        button->setIconSize(size);
        // The height is capped to fit the bar: if SM_CYMENU is 20, a picture 24 high gets 18, not
        // 26.
        button->setFixedSize(size.width() + 2, std::min(size.height() + 2, GetSystemMetrics(SM_CYMENU) - 2));
    }
    return button;
}

void SetRightHandItems(QMenuBar& bar, const std::vector<const MenuEntry*>& entries) {
    if (QWidget* old = bar.cornerWidget()) {
        old->hide();
        RetireWidget(old);
    }
    QWidget* corner = entries.empty() ? nullptr : new QWidget(&bar);
    if (corner) {
        auto* row = new QHBoxLayout(corner);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        for (const MenuEntry* entry : entries) row->addWidget(BarButton(*entry));
        // Qt keeps a widget added to a visible parent hidden until it is shown.
        corner->show();
    }
    bar.setCornerWidget(corner);
}

// Works from the window's present style at each opening. A maximised window gets Restore, while
// Move, Size and Maximize are grey. Commands that the menu lacks, such as Switch To in an MDI
// child, are passed over because EnableMenuItem just returns false.
void EnableSystemCommands(HMENU menu, HWND window) {
    const DWORD style = GetWindowStyle(window);
    const auto enable = [&](int command, bool on) { EnableMenuItem(menu, command, on ? MF_ENABLED : MF_GRAYED); };
    enable(SC_RESTORE, style & (WS_MINIMIZE | WS_MAXIMIZE));
    enable(SC_MOVE, !(style & WS_MAXIMIZE));
    enable(SC_SIZE, style & WS_THICKFRAME && !(style & (WS_MINIMIZE | WS_MAXIMIZE)));
    enable(SC_MINIMIZE, style & WS_MINIMIZEBOX && !(style & WS_MINIMIZE));
    enable(SC_MAXIMIZE, style & WS_MAXIMIZEBOX && !(style & WS_MAXIMIZE));
    enable(SC_TASKLIST, false);
}

// Deeper submenus and system menus outside the bar are not found and give 0, the same as the first
// entry.
int PositionInBar(HMENU menu) {
    const HMENU bar = GetMenu(gMenuWindow);
    for (int position = 0; position < GetMenuItemCount(bar); ++position)
        if (GetSubMenu(bar, position) == menu) return position;
    return 0;
}

void LeaveMenus() {
    // While another popup is open, as when the user moves along the bar, the flag is left alone.
    // Otherwise the exchange lets one of several deferred calls through, so the loop ends once.
    if (QApplication::activePopupWidget() || !std::exchange(gInMenus, false)) return;
    // Not setActiveAction, after which the bar would open a menu under the mere pointer and close it on the click.
    if (const WindowRef window = Find(gMenuWindow); window && window->menuBar)
        SendKeyToWidget(window->menuBar, VK_ESCAPE);
    SyncWidgetFocus();
    SendMessage(gMenuWindow, WM_MENUSELECT, 0, MAKELONG(kMenuClosed, 0));
    SendMessage(gMenuWindow, WM_EXITMENULOOP);
}

void OpenBarEntry(Window& window, const MenuEntry& entry) {
    // Must come first, because opening the popup or triggering the action uses gMenuWindow.
    NoteMenuWindow(window.handle);
    if (!entry.submenu) return entry.action->trigger();
    // setActiveAction opens the popup, and a program answering the messages may destroy the menu;
    // the QPointer then turns null.
    const QPointer<QMenu> popup = FindMenu(entry.submenu)->popup;
    window.menuBar->setActiveAction(entry.action);
    // Moves the highlight to the first item, as expected of a menu opened by key.
    if (popup && popup->isVisible()) SendKeyToWidget(popup, VK_DOWN);
}

} // namespace

void win::SyncMenuBar(Window& window) {
    // A child window has no bar, and a destroyed menu counts as none: an existing bar is then
    // emptied and hidden but kept for later use.
    Menu* menu = window.parent || !window.body ? nullptr : FindMenu(window.menu);
    if (!menu && !window.menuBar) return;
    if (!window.menuBar) {
        window.menuBar = new QMenuBar(window.widget);
        // Keeps the bar inside the window on platforms with a global menu bar, such as macOS.
        window.menuBar->setNativeMenuBar(false);
    }
    window.menuBar->clear();
    window.menuBar->setVisible(menu);
    if (!menu) return;
    // From now on InsertEntry and Erase report changes to this menu. MakeActions must follow
    // before entry.action is read below.
    menu->inBar = true;
    MakeActions(*menu);
    std::vector<const MenuEntry*> rightHand;
    // The first MF_HELP entry takes all later ones with it to the right end: with File, Help
    // (MF_HELP) and Extra, both Help and Extra go there.
    for (const MenuEntry& entry : menu->entries) {
        if (entry.flags & MF_HELP || !rightHand.empty())
            rightHand.push_back(&entry);
        else
            window.menuBar->addAction(entry.action);
    }
    SetRightHandItems(*window.menuBar, rightHand);
}

void win::SyncBarsShowing(HMENU menu) {
    if (gBarSyncHolds > 0) {
        if (std::ranges::find(gHeldBarSyncs, menu) == gHeldBarSyncs.end()) gHeldBarSyncs.push_back(menu);
        return;
    }
    // Several windows may show the same menu, so the search does not stop at the first.
    for (const HWND top : ChildWindows({}))
        if (const WindowRef window = Find(top); window->menu == menu) SyncMenuBar(*window);
}

win::BarSyncHold::BarSyncHold() {
    ++gBarSyncHolds;
}

win::BarSyncHold::~BarSyncHold() {
    if (--gBarSyncHolds > 0) return;
    // The count is 0 by now, so these calls rebuild instead of queueing again; the list is emptied
    // before they start.
    for (const HMENU menu : std::exchange(gHeldBarSyncs, {})) SyncBarsShowing(menu);
}

void win::ReleaseMenus(Window& window) {
    DestroyMenu(window.systemMenu);
    // Cleared first, so that this window does not count among the users of the menu. A menu that
    // another top-level window still shows is left alive.
    const HMENU menu = std::exchange(window.menu, {});
    if (std::ranges::none_of(ChildWindows({}), [&](HWND other) { return GetMenu(other) == menu; })) DestroyMenu(menu);
}

void win::NoteMenuWindow(HWND window) {
    gMenuWindow = window;
}

void win::OpenSystemMenu(Window& window) {
    if (window.Has(WS_MAXIMIZE) && IsMdiChild(window)) {
        // A maximised child's system menu is the first entry of the frame's bar, where
        // AddChildControls put it, and opens from there.
        const Menu* bar = FindMenu(window.Top().menu);
        if (bar && !bar->entries.empty()) OpenBarEntry(window.Top(), bar->entries.front());
    } else if (const Menu* menu = FindMenu(GetSystemMenu(window.handle))) {
        NoteMenuWindow(window.handle);
        // The left border's width serves for the top as well: with client.left 4 and a caption of
        // 20, the menu opens at 4, 23 from the window's corner.
        const POINT belowCaption{window.client.left, window.client.left + GetSystemMetrics(SM_CYCAPTION) - 1};
        menu->popup->popup(ToQt(ScreenOrigin(window) + belowCaption));
    }
}

void win::OpenMenuByKey(Window& window, char32_t mnemonic) {
    if (mnemonic == '-' && IsMdiChild(window)) return OpenSystemMenu(window);
    // Other children hand the key to their parent as SC_KEYMENU, since the bar belongs to the
    // top-level window.
    if (window.parent) return void(SendMessage(window.parent->handle, WM_SYSCOMMAND, SC_KEYMENU, mnemonic));
    if (const Menu* menu = FindMenu(window.menu))
        for (const MenuEntry& entry : menu->entries)
            if (mnemonic ? HasMnemonic(entry.text, mnemonic) : !entry.systemTarget) return OpenBarEntry(window, entry);
    MessageBeep();
}

// Puts the child's system menu in front, which moves the program's own entries up by one, and
// three buttons at the right end. The child stored as systemTarget directs their commands to it
// and lets RemoveChildControls find them again. Each insertion syncs the bar unless a BarSyncHold
// is active.
void win::AddChildControls(HMENU bar, HWND child) {
    Menu* menu = FindMenu(bar);
    if (!menu) return;
    InsertEntry(*menu, 0, {{}, 0, MF_POPUP, GetSystemMenu(child), Glyph(SC_KEYMENU), child});
    for (const int command : {SC_MINIMIZE, SC_RESTORE, SC_CLOSE})
        InsertEntry(*menu, menu->entries.size(), {{}, command, MF_HELP, {}, Glyph(command), child});
}

void win::RemoveChildControls(HMENU bar) {
    // Backwards, because a removal shifts the entries after it. RemoveMenu rather than DeleteMenu,
    // as the system menu remains the child's.
    for (int position = GetMenuItemCount(bar) - 1; position >= 0; --position)
        if (FindMenu(bar)->entries[position].systemTarget) RemoveMenu(bar, position, MF_BYPOSITION);
}

bool win::HasMnemonic(std::string_view text, char32_t character) {
    // A doubled & is a literal one and goes first: "Save && E&xit" leaves the mark before x, which
    // matches x and X. A & at the very end marks nothing.
    const QString marked = ToQt(text).remove("&&");
    const qsizetype mark = marked.indexOf('&');
    return mark >= 0 && mark + 1 < marked.size() && marked[mark + 1].toUpper().unicode() == QChar::toUpper(character);
}

void win::OnMenuOpening(HMENU handle) {
    const Menu* menu = FindMenu(handle);
    if (!menu) return;
    // Copied, because the messages sent below may lead the program to destroy the menu.
    const HWND systemMenuOf = menu->systemMenuOf;
    // Before the messages, so a program can still change the result when it gets WM_INITMENUPOPUP.
    if (systemMenuOf) EnableSystemCommands(handle, systemMenuOf);
    if (!std::exchange(gInMenus, true)) {
        SendMessage(gMenuWindow, WM_ENTERMENULOOP);
        SendMessage(gMenuWindow, WM_INITMENU, GetMenu(gMenuWindow).value);
    }
    // The second menu of the bar gives lParam 1, and the window's own system menu 0x10000. A
    // maximised child's system menu opened from the frame's bar has a high word of 0, since it
    // belongs to the child and not to gMenuWindow.
    SendMessage(gMenuWindow, WM_INITMENUPOPUP, handle.value,
                MAKELONG(PositionInBar(handle), systemMenuOf == gMenuWindow));
}

void win::OnMenuClosing() {
    // Deferred, so that when one menu closes because the next opens, LeaveMenus finds the new
    // popup and the loop goes on.
    Defer(LeaveMenus);
}

void win::OnEntryHovered(HMENU menu, const QAction* action) {
    const MenuEntry* entry = EntryOf(menu, action);
    // Pointing at a bar entry while no menu is open is not reported.
    if (!entry || !gInMenus) return;
    const UINT flags = entry->flags | (FindMenu(menu)->systemMenuOf == gMenuWindow ? MF_SYSMENU : 0);
    SendMessage(gMenuWindow, WM_MENUSELECT, entry->submenu ? entry->submenu.value : entry->id,
                MAKELONG(flags, menu.value));
}

void win::OnEntryChosen(HMENU menu, const QAction* action) {
    const MenuEntry* entry = EntryOf(menu, action);
    if (!entry || entry->submenu) return;
    // The entry's own target comes first, for a maximised child's buttons in the bar, then the
    // owner of a system menu. With neither, it is an ordinary command for gMenuWindow.
    const HWND system = entry->systemTarget ? entry->systemTarget : FindMenu(menu)->systemMenuOf;
    // Deferred, so that it follows the news that the menu has closed.
    Defer([target = system ? system : gMenuWindow, message = system ? WM_SYSCOMMAND : WM_COMMAND, id = entry->id,
           held = QGuiApplication::keyboardModifiers()] {
        // The modifiers were captured at the moment of choice, since the keys may be up by the
        // time this runs.
        NoteModifiers(held & Qt::ShiftModifier, held & Qt::ControlModifier);
        PostMessage(target, message, id);
    });
}

HMENU GetMenu(HWND handle) {
    const WindowRef window = Find(handle);
    return window ? window->menu : HMENU{};
}

bool SetMenu(HWND handle, HMENU menu) {
    const WindowRef window = Find(handle);
    if (!window || window->parent) return false;
    // The old menu is not destroyed. The new handle must be in place before the sync, which finds
    // windows by the menu they hold.
    const bool hadBar = bool(std::exchange(window->menu, menu));
    // A bar that stays and only changes its menus waits, like changes to the menus themselves, for the holds to end.
    if (hadBar && menu) {
        SyncBarsShowing(menu);
        return true;
    }
    SyncMenuBar(*window);
    // The client area changes size only when a bar appears or goes, not when one menu replaces
    // another.
    if (hadBar != bool(menu)) RecalculateFrame(handle);
    return true;
}

void DrawMenuBar(HWND handle) {
    // A repaint is enough, as changes to the entries rebuild the bar themselves.
    if (const WindowRef window = Find(handle); window && window->menuBar) window->menuBar->update();
}

HMENU GetSystemMenu(HWND handle) {
    const WindowRef window = Find(handle);
    if (!window || !window->Has(WS_SYSMENU)) return {};
    // Made on first request and then reused, so a program's changes to it last. If the menu has
    // been destroyed, a fresh one is built.
    if (IsMenu(window->systemMenu)) return window->systemMenu;
    const bool document = IsMdiChild(*window);
    window->systemMenu =
        CreateMenu({{"&Restore", SC_RESTORE},
                    {"&Move", SC_MOVE},
                    {"&Size", SC_SIZE},
                    {"Mi&nimize", SC_MINIMIZE},
                    {"Ma&ximize", SC_MAXIMIZE},
                    kMenuSeparator,
                    {document ? "&Close\tCtrl+F4" : "&Close", SC_CLOSE},
                    kMenuSeparator,
                    document ? MenuItem("Nex&t\tCtrl+F6", SC_NEXTWINDOW) : MenuItem("S&witch To...", SC_TASKLIST)});
    // Makes OnEntryChosen post WM_SYSCOMMAND to this window and OnMenuOpening update the grey
    // items.
    if (Menu* menu = FindMenu(window->systemMenu)) menu->systemMenuOf = handle;
    return window->systemMenu;
}

} // namespace platform
