// The kinds of child window in the frame, and the menu bar that goes with each.
#pragma once

#include "platform/base/types.h"
#include "platform/windows/window.h"

#include <optional>
#include <string>
#include <vector>

namespace luma {

using platform::HMENU, platform::HWND, platform::WindowSpec;

/// The frame and its MDI client.
struct FrameWindows {
    /// The frame, from its creation to its destruction. A slide show stands in for it while help is asked for there.
    HWND window;
    /// From CreateMdiClient to DestroyMdiManager.
    HWND mdiClient;
};
/// Program-wide, because the program has one frame: every chart window is a child of its MDI client, and every
/// dialog, message and command that belongs to no chart is owned by the frame or sent to it.
inline FrameWindows gFrame;

enum class ChildType { Any = -1, Chart = 0 };
enum class Arrangement { Tile, Cascade, Icons };

HWND CreateMdiClient(HWND frame, int firstChildId);
void DestroyMdiManager();
/// The manager owns `menu` from now on.
bool RegisterChildType(ChildType type, std::string className, HMENU menu, int windowPopupPosition);
/// Returns the old menu, which is the caller's to destroy; null when nothing was replaced.
HMENU SetChildTypeMenu(ChildType type, HMENU menu);

HWND MdiCreateChild(const WindowSpec& spec, int showCommand);
/// False unless it is a child of a registered type.
bool MdiDestroyChild(HWND child);
bool MdiActivateChild(HWND child);
void MdiSetChildMaximized(HWND child, bool maximized);
void ArrangeChildren(Arrangement arrangement);

/// With Any, the active child; else the child of that type that was active last.
HWND GetActiveChild(ChildType type = ChildType::Chart);
/// Front to back, so the active one comes first.
std::vector<HWND> MdiChildren(ChildType type = ChildType::Chart);
int CountMdiChildren(ChildType type = ChildType::Chart);
std::optional<ChildType> ChildTypeOfWindow(HWND window);
bool IsActiveChildMaximized();

/// A child calls this on WM_MDIACTIVATE.
void TrackMdiActivation(bool activating, HWND child);

} // namespace luma
