// Running modal dialogs so that the whole program waits for them.
#include "shell/util/run_dialog.h"

#include "platform/base/scope_exit.h"
#include "shell/util/commands.h"
#include "shell/util/mdi_manager.h"
#include "shell/util/messages.h"
#include "shell/util/modal_scope.h"
#include "shell/util/shell_host.h"

using namespace platform;

namespace luma {
namespace {

bool IsOpenPaletteDialog(HelpSubject subject) {
    return subject.kind == HelpSubject::Kind::Dialog && subject.id == int(DialogId::OpenPalette);
}

LRESULT HandleStandardButtons(const MSG& message) {
    if (message.message != WM_COMMAND) return false;
    if (CommandIdOf(message) == IDCANCEL) {
        EndDialog(message.hwnd, 0);
    } else if (CommandIdOf(message) == IDHELP) {
        SendMessage(gFrame.window, FRM_CONTEXTHELP);
    } else {
        return false;
    }
    return true;
}

} // namespace

ModalScope::ModalScope(HelpSubject subject, HWND owner)
    : m_disabled{gFrame.window, owner, Host().ColorsWindow(), Host().ShapePaletteWindow(IsOpenPaletteDialog(subject))} {
    Host().SuspendPrompts();
    PushHelpSubject(subject);
}

ModalScope::~ModalScope() {
    PopHelpContext();
    Host().ResumePrompts();
}

bool HonourCloseRequest() {
    if (!std::exchange(gModal.closeRequested, false)) return false;
    PostCommand(Cmd::Close);
    gModal.userControl = true;
    return true;
}

LRESULT CloseOnOk(const MSG& message) {
    const bool ok = message.message == WM_COMMAND && CommandIdOf(message) == IDOK;
    if (ok) EndDialog(message.hwnd, IDOK);
    return ok || message.message == WM_INITDIALOG;
}

int RunDialog(const ui::Dialog& dialog, HWND owner, DLGPROC proc, LPARAM param) {
    if (const HWND container = Host().InPlaceContainer()) owner = container;
    const ModalScope modal({HelpSubject::Kind::Dialog, dialog.id.value}, {});
    const ScopedValue dialogUp(gModal.dialogUp, true);
    const ScopedValue inDialog(gModal.inDialog, true);
    const auto withStandardButtons = [&proc](const MSG& message) {
        const LRESULT result = proc(message);
        return result != 0 ? result : HandleStandardButtons(message);
    };
    const int result = DialogBox(dialog, owner, withStandardButtons, param);
    return HonourCloseRequest() ? 0 : result;
}

} // namespace luma
