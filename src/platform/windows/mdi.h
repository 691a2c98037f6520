// Several documents in one frame: the "mdiclient" window and its children.
#pragma once

#include "platform/windows/window.h"

namespace platform {

/// Creates the frame's client. `windowMenu` lists the children as commands from `firstChildId` up, which
/// DefFrameProc handles.
HWND CreateMdiClientWindow(HWND frame, const RECT& place, HMENU windowMenu, int firstChildId);

/// Creates, shows and activates a child; a parent or id given is ignored. It opens maximised with WS_MAXIMIZE
/// or when the active child is maximised.
HWND MdiCreate(HWND client, const WindowSpec& spec);
void MdiDestroy(HWND client, HWND child);
/// The old child gets WM_MDIACTIVATE before the new one.
void MdiActivate(HWND client, HWND child);
HWND MdiGetActive(HWND client);
void MdiNext(HWND client, bool backwards = false);
void MdiMaximize(HWND client, HWND child);
void MdiRestore(HWND client, HWND child);
void MdiTile(HWND client);
void MdiCascade(HWND client);
void MdiIconArrange(HWND client);
/// Gives the frame another menu bar and Window popup; returns the previous bar.
HMENU MdiSetMenu(HWND client, HMENU frameMenu, HMENU windowMenu);

LRESULT DefFrameProc(const MSG& message, HWND client);
LRESULT DefMDIChildProc(const MSG& message);
/// Ctrl+F4 closes the active child; Ctrl+F6 and Ctrl+Tab go to the next, with Shift to the previous.
bool TranslateMDISysAccel(HWND client, const MSG& message);

} // namespace platform
