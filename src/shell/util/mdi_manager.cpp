// The kinds of child window in the frame, and the menu bar that goes with each.
#include "shell/util/mdi_manager.h"

#include "platform/windows/mdi.h"
#include "platform/windows/menu.h"
#include "platform/windows/paint.h"

#include <map>

using namespace platform;

namespace luma {
namespace {

// Keeps one row per registered child type, found by window class name, and swaps the frame's menu
// bar as children come and go. CreateMdiClient must come first, since registration fails without a
// client. Each child then reports its activation through TrackMdiActivation, which records it as
// the last active one of its type and installs that type's menu. The frame's own menu returns when
// the last child goes.
struct ChildTypeRow {
    std::string className;
    HMENU menu;
    int windowPopupPosition = 0;
    // Not cleared when the window is destroyed, so GetActiveChild checks it with IsWindow before
    // returning it.
    HWND lastActive{};
};

struct MdiManager {
    HWND frame;
    HWND client;
    HMENU frameMenu;
    std::map<ChildType, ChildTypeRow> types;
};

MdiManager gMdi;

// Null both for no type and for a type that was never registered, so callers need a single test.
ChildTypeRow* RowOf(std::optional<ChildType> type) {
    const auto row = type ? gMdi.types.find(*type) : gMdi.types.end();
    return row == gMdi.types.end() ? nullptr : &row->second;
}

void InstallMenu(HMENU menu, HMENU windowPopup) {
    // The bar is left alone when it already shows this menu, so moving between children of one
    // type does not redraw it.
    if (!menu || menu == GetMenu(gMdi.frame)) return;
    MdiSetMenu(gMdi.client, menu, windowPopup);
    DrawMenuBar(gMdi.frame);
}

void InstallMenuOf(const ChildTypeRow& row) {
    InstallMenu(row.menu, GetSubMenu(row.menu, row.windowPopupPosition));
}

} // namespace

HWND CreateMdiClient(HWND frame, int firstChildId) {
    // Takes the frame's menu now, before a child type's menu can replace it.
    gMdi = {frame, CreateMdiClientWindow(frame, GetClientRect(frame), {}, firstChildId), GetMenu(frame), {}};
    ShowWindow(gMdi.client, SW_SHOW);
    return gFrame.mdiClient = gMdi.client;
}

void DestroyMdiManager() {
    // The frame gets its own menu back first, so that the loop below does not destroy a menu still
    // on the bar.
    InstallMenu(gMdi.frameMenu, {});
    for (const auto& entry : gMdi.types) DestroyMenu(entry.second.menu);
    gMdi = {};
    gFrame.mdiClient = {};
}

bool RegisterChildType(ChildType type, std::string className, HMENU menu, int windowPopupPosition) {
    if (!gMdi.client || type == ChildType::Any) return false;
    gMdi.types[type] = {std::move(className), menu, windowPopupPosition};
    return true;
}

HMENU SetChildTypeMenu(ChildType type, HMENU menu) {
    ChildTypeRow* row = RowOf(type);
    if (!row || !menu) return {};
    const HMENU old = std::exchange(row->menu, menu);
    // A menu that is not on the bar needs no redraw; the new one appears at the next activation.
    if (GetMenu(gMdi.frame) == old) InstallMenuOf(*row);
    return old;
}

HWND MdiCreateChild(const WindowSpec& spec, int showCommand) {
    const HWND child = gMdi.client ? MdiCreate(gMdi.client, spec) : HWND{};
    if (child) ShowWindow(child, showCommand);
    return child;
}

bool MdiDestroyChild(HWND child) {
    if (!ChildTypeOfWindow(child)) return false;
    MdiDestroy(gMdi.client, child);
    if (CountMdiChildren(ChildType::Any) == 0) InstallMenu(gMdi.frameMenu, {});
    return true;
}

bool MdiActivateChild(HWND child) {
    if (!ChildTypeOfWindow(child)) return false;
    MdiActivate(gMdi.client, child);
    return true;
}

void MdiSetChildMaximized(HWND child, bool maximized) {
    if (ChildTypeOfWindow(child)) (maximized ? MdiMaximize : MdiRestore)(gMdi.client, child);
}

void ArrangeChildren(Arrangement arrangement) {
    switch (arrangement) {
    case Arrangement::Tile: return MdiTile(gMdi.client);
    case Arrangement::Cascade: return MdiCascade(gMdi.client);
    case Arrangement::Icons: return MdiIconArrange(gMdi.client);
    }
}

HWND GetActiveChild(ChildType type) {
    if (type == ChildType::Any) return gMdi.client ? MdiGetActive(gMdi.client) : HWND{};
    const ChildTypeRow* row = RowOf(type);
    return row && IsWindow(row->lastActive) ? row->lastActive : HWND{};
}

std::vector<HWND> MdiChildren(ChildType type) {
    if (!gMdi.client) return {};
    std::vector<HWND> children = ChildWindows(gMdi.client);
    std::erase_if(children, [type](HWND child) {
        // Windows of unregistered classes are dropped even when Any is asked for.
        const auto own = ChildTypeOfWindow(child);
        return !own || (type != ChildType::Any && own != type);
    });
    return children;
}

int CountMdiChildren(ChildType type) {
    return int(MdiChildren(type).size());
}

std::optional<ChildType> ChildTypeOfWindow(HWND window) {
    const std::string className = GetClassName(window);
    for (const auto& [type, row] : gMdi.types)
        if (row.className == className) return type;
    return std::nullopt;
}

bool IsActiveChildMaximized() {
    return IsZoomed(GetActiveChild(ChildType::Any));
}

void TrackMdiActivation(bool activating, HWND child) {
    ChildTypeRow* row = RowOf(ChildTypeOfWindow(child));
    if (activating && row) {
        row->lastActive = child;
        InstallMenuOf(*row);
    } else if (!activating && CountMdiChildren(ChildType::Any) <= 1) {
        // The child losing activation still counts, so 1 means that no other is left. With 2 or
        // more, the menu stays until the next child's activation installs its own.
        InstallMenu(gMdi.frameMenu, {});
    }
}

} // namespace luma
