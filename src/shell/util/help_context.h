// What F1 is about: the prompt shown last, or the dialogs and messages that are up.
#pragma once

#include "platform/windows/messages.h"
#include "shell/util/base.h"

#include <vector>

namespace luma {

struct HelpSubject {
    enum class Kind { Dialog, Message };
    Kind kind;
    int id;
};

struct HelpContextStack {
    std::vector<HelpSubject> subjects;
    StringId prompt = StringId::None; ///< Cleared by each push.
};
inline HelpContextStack gHelpState;

void SetHelpContext(StringId prompt);
void PushHelpSubject(HelpSubject subject);
void PushDialogHelpContext(Id dialog);
void PushMessageHelpContext(StringId message);
void PopHelpContext();

} // namespace luma
