// What a dialog and a message box both do to the rest of the program while they are up.
#pragma once

#include "shell/util/help_context.h"
#include "shell/util/window_utils.h"

namespace luma {

using platform::HWND;

/// Disables the frame, the floating windows and `owner`, switches the prompts off and gives F1 its subject.
class [[nodiscard]] ModalScope {
public:
    ModalScope(HelpSubject subject, HWND owner);
    ~ModalScope();

private:
    ScopedDisable m_disabled;
};

/// When a container asked to close the chart meanwhile, has the chart closed and answers true.
bool HonourCloseRequest();

} // namespace luma
