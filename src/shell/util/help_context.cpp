// What F1 is about: the prompt shown last, or the dialogs and messages that are up.
#include "shell/util/help_context.h"

using namespace platform;

namespace luma {

void SetHelpContext(StringId prompt) {
    gHelpState.prompt = prompt;
}

void PushHelpSubject(HelpSubject subject) {
    gHelpState.prompt = StringId::None;
    gHelpState.subjects.push_back(subject);
}

void PushDialogHelpContext(Id dialog) {
    PushHelpSubject({HelpSubject::Kind::Dialog, dialog.value});
}

void PopHelpContext() {
    if (!gHelpState.subjects.empty()) gHelpState.subjects.pop_back();
}

} // namespace luma
