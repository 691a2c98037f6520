// Context help, the Help menu and the cue cards.
#pragma once

#include "shell/util/commands.h"
#include "shell/util/help_context.h"

namespace luma {

using platform::MSG;

/// Makes F1 work inside menus, dialogs and message boxes.
void InstallHelpHook();
void RemoveHelpHook();
/// Turns a press of F1 into the frame's FRM_CONTEXTHELP, and says whether it did.
bool TranslateF1Key(MSG& message);

/// Opens the topic of the prompt, dialog, message or tool that is current.
void ShowContextHelp();
void DoHelpCommand(Command command);
/// For the commands from Cmd::FirstKindHelp on.
void ShowChartKindHelp(Command command);

bool AreCueCardsOpen();
void CloseCueCards();

} // namespace luma
