// Finding windows by their relations.
#include "platform/base/ansi.h"
#include "platform/windows/core/window_record.h"

namespace platform {
using namespace win;

// Answers how windows relate by reading the parent, owner and child links in the window records. A
// handle without a record gives an empty handle or false. Where a list of windows is searched, its
// order decides, so the first match wins.
HWND GetParent(HWND handle) {
    const WindowRef window = Find(handle);
    if (!window) return {};
    return window->parent ? window->parent->handle : window->owner;
}

HWND GetWindow(HWND handle, UINT relation) {
    const WindowRef window = Find(handle);
    if (!window) return {};
    // The front of this list counts as the first window, so "next" is one step towards the back.
    // Stepping past either end gives an empty handle.
    const std::vector<HWND>& siblings = Siblings(*window);
    const auto self = std::ranges::find(siblings, handle);
    switch (relation) {
    case GW_HWNDFIRST: return siblings.front();
    case GW_HWNDLAST: return siblings.back();
    case GW_HWNDNEXT: return self + 1 == siblings.end() ? HWND{} : self[1];
    case GW_HWNDPREV: return self == siblings.begin() ? HWND{} : self[-1];
    case GW_OWNER: return window->owner;
    case GW_CHILD: return window->children.empty() ? HWND{} : window->children.front();
    default: return {};
    }
}

bool IsChild(HWND parent, HWND descendant) {
    const WindowRef window = Find(descendant);
    // The walk starts at the parent, so a window is not its own child.
    for (const Window* above = window ? window->parent : nullptr; above; above = above->parent)
        if (above->handle == parent) return true;
    return false;
}

// Looks at direct children only and compares the low 16 bits of the ids, so 0x10005 finds a child
// whose id is 5.
HWND GetDlgItem(HWND parent, Id id) {
    if (const WindowRef window = Find(parent))
        for (const HWND child : window->children)
            if (WORD(GetDlgCtrlID(child)) == WORD(id.value)) return child;
    return {};
}

HWND GetDesktopWindow() {
    return HWND(1);
}

// An empty class name or title matches every window. Class names are compared without regard to
// case, titles exactly.
HWND FindWindow(std::string_view className, std::string_view title) {
    for (const HWND window : ChildWindows({}))
        if ((className.empty() || EqualsIgnoreCase(className, GetClassName(window))) &&
            (title.empty() || title == Find(window)->text))
            return window;
    return {};
}

} // namespace platform
