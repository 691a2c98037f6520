// What F1 is about: the prompt shown last, or the dialogs and messages that are up.
#pragma once

#include "platform/base/types.h"
#include "platform/windows/messages.h"

#include <vector>

namespace luma {

using platform::Id, platform::StringId;

struct HelpSubject {
    enum class Kind { Dialog, Message };
    Kind kind;
    int id;
};

struct HelpContextStack {
    std::vector<HelpSubject> subjects;
    StringId prompt = StringId::None; ///< Cleared by each push.
};
/// Program-wide, because F1 is one key for the whole program: the dialog runner, the message box and the status line
/// push the context that it opens, and the message loop and the help hook ask for it.
inline HelpContextStack gHelpState;

void SetHelpContext(StringId prompt);
void PushHelpSubject(HelpSubject subject);
void PushDialogHelpContext(Id dialog);
void PopHelpContext();

} // namespace luma
