// A dialog with all four of the library's controls. Its pictures are in resources/controls_gallery.
#pragma once

#include "platform/system/modules.h"
#include "platform/windows/dialog.h"
#include "qor/qorlib.h"

namespace gallery {

using platform::CreateWindow, platform::DWORD, platform::DefWindowProc, platform::GetDlgItem, platform::HWND,
    platform::MAKELONG, platform::RegisterClass, platform::RegisterModule, platform::SendMessage, platform::WS_BORDER,
    platform::WS_OVERLAPPEDWINDOW, platform::WS_TABSTOP, platform::WS_VISIBLE, platform::WS_VSCROLL;
namespace ui = platform::ui;

// Describes a dialog with a ruler, a palette, two picture buttons and a path, and sets up the
// controls that need more than their styles. CreateOwner comes first, because the dialog needs its
// window as owner and the buttons look for their pictures through it. Layout gives each control
// its id, and Initialise finds the controls by those ids, so it can run only once the dialog has
// created them, as on WM_INITDIALOG. The ids start just above QOR_ID_WITH_SHADOW and must stay
// distinct.
enum ControlId { kMetafileButton = QOR_ID_WITH_SHADOW + 1, kBitmapButton, kSwatches, kRuler, kPath };

/// Buttons find their pictures in the module of their owner.
inline HWND CreateOwner() {
    RegisterClass({.name = "Gallery", .proc = DefWindowProc, .module = RegisterModule("controls_gallery")});
    // The first "Gallery" names the class registered above, so the two must agree.
    return CreateWindow({"Gallery", "Gallery", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 800, 600});
}

inline ui::Dialog Layout() {
    using namespace ui;
    // Both buttons share these styles; the one added to each below says whether its name stands
    // for a metafile or a bitmap.
    constexpr DWORD kButton = WS_TABSTOP | PBS_INVERTPRESSED;
    return {1, "Controls",
            Column{Custom{kRuler, QORLIB_RULER}.Size(400, 26),
                   Row{Custom{kSwatches, QORLIB_PALETTE, "", WS_BORDER | WS_VSCROLL | WS_TABSTOP}.Size(260, 120),
                       Custom{kMetafileButton, QORLIB_BUTTON, "DIAMOND", kButton | PBS_METAFILE}.Size(48, 48),
                       Custom{kBitmapButton, QORLIB_BUTTON, "TARGET", kButton | PBS_BITMAP}.Size(48, 48)}
                       .Spacing(16),
                   Custom{kPath, QORLIB_PATH, "/home/ada/Charts/2024/", WS_BORDER}.Size(400, 20), Buttons{Ok}}
                .Spacing(14)};
}

inline void Initialise(HWND dialog) {
    SETDEFAULTPALETTE(GetDlgItem(dialog, kSwatches), QOR_GRAYS);
    // The grid's two numbers travel in one value, 5 in the low word and 3 in the high one.
    SendMessage(GetDlgItem(dialog, kSwatches), PLM_SETGRID, 0, MAKELONG(5, 3));
    SendMessage(GetDlgItem(dialog, kSwatches), PLM_SETSEL, 3);
    // The first entry names std::pair so that the type of the list can be deduced; the others then
    // need only braces.
    for (const auto& [message, value] : {std::pair{RLM_SETHORIZONTAL, 1},
                                         {RLM_SETRAISED, 1},
                                         {RLM_SETUNIT, 80},
                                         {RLM_SETLABELSTEP, 1},
                                         {RLM_SETSUBDIVISIONS, 8},
                                         {RLM_SETBLOCK, 800},
                                         {RLM_SETLENGTH, 360}})
        SendMessage(GetDlgItem(dialog, kRuler), message, value);
    // Comes last, when the controls exist and have their settings.
    CREATESHADOWS(dialog);
}

} // namespace gallery
