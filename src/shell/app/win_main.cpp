// The program's one message loop.
#include "shell/app/win_main.h"

#include "chart/dialogs/template_gallery.h"
#include "files/colors/colors_window.h"
#include "files/colors/program_palette.h"
#include "files/ole/ole_server.h"
#include "platform/base/scope_exit.h"
#include "platform/windows/dialog.h"
#include "platform/windows/input.h"
#include "platform/windows/mdi.h"
#include "platform/windows/queue.h"
#include "shell/app/palette_refresh.h"
#include "shell/app/startup.h"
#include "shell/bars/prompt_ids.h"
#include "shell/bars/toolbars.h"
#include "shell/controls/tooltips.h"
#include "shell/help/help.h"
#include "shell/menus/menus.h"
#include "shell/util/idle_tasks.h"
#include "shell/util/mdi_manager.h"
#include "shell/util/message_box.h"
#include "shell/util/resource_strings.h"
#include "strings/shell_app.h"
#include "strings/shell_util.h"
#include "text/format/text_toolbar.h"

#include <cstdio>
#include <cstdlib>
#include <new>

using namespace platform;

namespace luma {
namespace {

/// The gallery cannot destroy itself while it handles the click that chose a chart, so the loop does it.
void FinishGallery() {
    // Runs after each handled message, and does nothing while there is no gallery or it is still
    // open.
    if (!gGallery.dialog || gGallery.open) return;
    // The handle is emptied before the window goes, so messages sent during its destruction find
    // no gallery, and the next pass through the loop does not end it twice.
    DestroyWindow(std::exchange(gGallery.dialog, {}));
    if (gGallery.choice != kGalleryNoChoice) CreateChartFromGallery(gFrame.window, gGallery.choice);
}

/// These keys edit the text, although they are also accelerators.
bool IsKeyForTextEditor(const MSG& message) {
    if (message.message != WM_KEYDOWN && message.message != WM_KEYUP) return false;
    // A message for no window must not match when there is no editor either.
    if (!message.hwnd || message.hwnd != GetActiveTextEditorWindow()) return false;
    const WPARAM key = message.wParam;
    // The range covers the four arrow keys, whose codes are consecutive. Shift+Delete is left to
    // the accelerators.
    return (key >= VK_LEFT && key <= VK_DOWN) || key == VK_ADD || key == VK_SUBTRACT ||
           (key == VK_DELETE && !IsKeyDown(VK_SHIFT));
}

bool TranslateAccelerators(const MSG& message) {
    if (IsKeyForTextEditor(message)) return false;
    // In place, our own table is asked first and the container gets what is left. In our own
    // frame, the MDI keys such as Ctrl+F6 go before the table.
    if (IsActiveChartInPlace())
        return TranslateAccelerator(gFrame.window, InPlaceAccelerators(), message) || OleTranslateAccelerator(message);
    return TranslateMDISysAccel(gFrame.mdiClient, message) ||
           TranslateAccelerator(gFrame.window, FrameAccelerators(), message);
}

bool TakenByModelessWindow(const MSG& message) {
    // Null handles are skipped. IsDialogMessage dispatches what it accepts, so a message taken
    // here must not be dispatched again.
    const HWND windows[] = {gGallery.dialog, gColorsDlg, gTextBar.Window(), gMainToolBar.Window()};
    return std::ranges::any_of(windows, [&](HWND window) { return window && IsDialogMessage(window, message); });
}

void HandleMessage(MSG message) {
    if (message.message == WM_QUERYNEWPALETTE) return void(RealizeAppPalette(message.hwnd));
    NotePainting(message);
    if (message.message == WM_LBUTTONDOWN || message.message == WM_RBUTTONDOWN) HideTooltip();
    // The gallery's child controls count too, since the focus is usually on one of them.
    const bool inGallery =
        gGallery.dialog && (message.hwnd == gGallery.dialog || IsChild(gGallery.dialog, message.hwnd));
    if (TranslateF1Key(message) && inGallery) SetHelpContext(PromptOfButton(Cmd::GalleryButton));
    // Dialog keys go before accelerators, so Tab or Enter in one of these windows does not set off
    // a command.
    if (TakenByModelessWindow(message) || TranslateAccelerators(message)) return;
    TranslateMessage(message);
    DispatchMessage(message);
}

/// The box has a loop of its own; a failure that comes out of it is only written down.
void ReportFailure(const std::exception& failure) noexcept {
    // Written first, so that a trace remains even if the box cannot be shown.
    std::fprintf(stderr, "qorluma: %s\n", failure.what());
    try {
        // Out of memory gets a fixed message, because putting a text together would need more
        // memory.
        if (dynamic_cast<const std::bad_alloc*>(&failure))
            ShowMessageById(gFrame.window, Str::LowResources);
        else
            AppMessageBox(gFrame.window, FormatResString(Str::ActionFailed, failure.what()), MB_OK | MB_ICONSTOP, true,
                          Str::ActionFailed);
    } catch (const std::exception& again) {
        std::fprintf(stderr, "qorluma: %s\n", again.what());
    }
}

/// A failure in a background task or between two messages must not cost the user the open charts.
int RunMessageLoop() {
    for (MSG message;;) {
        // The try is inside the loop, so after a report the next message is fetched as usual.
        try {
            // False means WM_QUIT, whose wParam is the exit code.
            if (!GetMessageWithIdle(message)) return int(message.wParam);
            HandleMessage(message);
            FinishGallery();
        } catch (const std::exception& failure) {
            ReportFailure(failure);
        }
    }
}

} // namespace

int WinMain(const std::vector<std::string>& arguments) {
    InitWindowSystem();
    CreateIdleTaskTable();
    // Declared ahead of the steps that can fail, so a failed start is cleared up as well;
    // ExitInstance must therefore cope with a half-finished start. The task table goes last, as it
    // was made first.
    const ScopeExit end([] {
        ExitInstance();
        DestroyIdleTaskTable();
    });

    std::vector<std::string> ownArguments = arguments;
    int showCommand = SW_SHOWNORMAL;
    // Gets a copy of the arguments and the show command to change, and so must run before the line
    // is parsed and the frame is made.
    InitOleServer(ownArguments, showCommand);
    const CommandLine line = ParseCommandLine(ownArguments);
    // The second step is not tried when the first fails.
    if (!InitApplication() || !InitInstance(showCommand)) return EXIT_FAILURE;
    OpenFirstDocument(line);
    return RunMessageLoop();
}

} // namespace luma
