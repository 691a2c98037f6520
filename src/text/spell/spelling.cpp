// The program's one spelling session, and the Spelling command.
#include "text/spell/spelling.h"

#include "chart/edit/undo.h"
#include "chart/model/chart.h"
#include "chart/view/chart_view.h"
#include "platform/base/scope_exit.h"
#include "shell/util/dialog_ids.h"
#include "shell/util/help_context.h"
#include "shell/util/mdi_manager.h"
#include "shell/util/message_box.h"
#include "shell/util/resource_strings.h"
#include "shell/util/settings.h"
#include "strings/text_spell.h"
#include "text/shape/text_edit.h"
#include "text/spell/spell_dialog.h"
#include "text/spell/word_walker.h"

using namespace platform;

namespace luma {
namespace {

// Owns the language table and the session, and connects them with the settings, the charts and the
// messages to the user. StartSpelling must run before the other functions can do their work, and
// EndSpelling saves the added words and releases both objects. RunSpellCheck joins a walker over
// the chart, a dialog and the session for one check. The changing functions update gAppSettings
// only after the session has accepted the change.
std::vector<SpellLanguage> gSpellLanguages;
std::unique_ptr<SpellEngineSession> gSpellSession;

StringId MessageOfError(SpellError error) {
    switch (error) {
    case SpellError::Engine: return Str::SpellDictionaryError;
    case SpellError::UserDictionary: return Str::SpellUserDictionaryError;
    default: return Str::SpellError;
    }
}

void SaveUserDictionaryOrSay(HWND owner) {
    if (!gSpellSession->SaveUserDictionary()) AppMessageBox(owner, Str::UserDictionaryNotSaved, MB_ICONSTOP);
}

void NoteUserDictionary() {
    const UserDictionary* dictionary = gSpellSession->GetUserDictionary();
    // The path is taken back from the dictionary, which has made it absolute, so that later
    // comparisons with the setting use the same form.
    gAppSettings.spellUserDictionary = dictionary ? dictionary->Path() : std::string();
}

int Tell(HWND owner, StringId message, UINT type) {
    return AppMessageBox(owner, LoadResString(message), type, false, message);
}

void CheckChart(Chart& chart) {
    SpellWalker walker(chart);
    // One dialog serves both passes and the closing messages, so it is created outside the prompt.
    SpellDialog dialog(gSpellOwner ? gSpellOwner : gFrame.window, GetChartPalette(chart), *gSpellSession);
    const SpellPrompt ask = [&](const SpellQuery& query) {
        // The title is found by adding the scope to the first title, so the title strings must be
        // in the order of SpellScope. The scope is read at each question, because it changes for
        // the second pass.
        return dialog.Ask(query, Str::SpellTitleChart + int(walker.Scope()));
    };

    SpellOutcome outcome = gSpellSession->CheckSpelling(walker, ask);
    // The rest of the chart is offered only after a partial check that ran to its end. Answering
    // No finishes without the completion message.
    if (outcome.error == SpellError::None && !outcome.closed && walker.Scope() != SpellScope::EntireChart) {
        if (Tell(dialog.MessageOwner(), Str::SpellCheckRemainder, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
        walker.TakeRemainingObjects();
        outcome = gSpellSession->CheckSpelling(walker, ask);
    }
    if (outcome.error != SpellError::None)
        AppMessageBox(dialog.MessageOwner(), MessageOfError(outcome.error), MB_ICONSTOP);
    else if (!outcome.closed)
        Tell(dialog.MessageOwner(), Str::SpellCompleted, MB_ICONINFORMATION);
}

} // namespace

bool StartSpelling() {
    gSpellLanguages = LoadSpellConfig();
    // The setting counts from 1. The table is never empty, so 1 can always be used in place of a
    // number out of range.
    if (gAppSettings.spellCurrLanguage < 1 || gAppSettings.spellCurrLanguage > std::ssize(gSpellLanguages))
        gAppSettings.spellCurrLanguage = 1;
    gSpellSession = std::make_unique<SpellEngineSession>();
    // The dictionary is opened first, because StartLanguage passes its words on to the engine in
    // the new block.
    gSpellSession->OpenUserDictionary(gAppSettings.spellUserDictionary);
    NoteUserDictionary();
    return gSpellSession->StartLanguage(gSpellLanguages[gAppSettings.spellCurrLanguage - 1]);
}

void EndSpelling() {
    // The session may be null when spelling was never started. Saving has to precede the reset,
    // which destroys the dictionary.
    if (gSpellSession) SaveUserDictionaryOrSay(gFrame.window);
    gSpellSession.reset();
    gSpellLanguages.clear();
}

bool IsSpellingAvailable() {
    return gSpellSession && gSpellSession->IsStarted();
}

void RunSpellCheck(Chart& chart) {
    if (!IsSpellingAvailable() || chart.header.locked) return;
    // The undo step is recorded before the walker can replace the first word.
    RecordUndo(UndoAction::Spelling);
    PushDialogHelpContext(DialogId::Spelling);
    const ScopeExit popHelp(PopHelpContext);
    CheckChart(chart);
    FocusTextEditWindow();
}

std::vector<std::string> GetSpellLanguageNames() {
    std::vector<std::string> names;
    for (const SpellLanguage& language : gSpellLanguages) names.push_back(language.name);
    return names;
}

bool ChangeSpellLanguage(HWND owner, int index) {
    // The cast turns a negative index into a very large one, so this single test refuses both
    // ends.
    if (!gSpellSession || std::size_t(index) >= gSpellLanguages.size()) return false;
    // The current language is started again when the session is not running, so choosing it once
    // more retries a failed start.
    if (index + 1 == gAppSettings.spellCurrLanguage && gSpellSession->IsStarted()) return true;
    // A failed save is reported but does not stop the change of language, since the dictionary
    // stays in the session.
    SaveUserDictionaryOrSay(owner);
    if (!gSpellSession->StartLanguage(gSpellLanguages[index])) {
        AppMessageBox(owner, Str::SpellLanguageFailed, MB_ICONSTOP);
        return false;
    }
    gAppSettings.spellCurrLanguage = index + 1;
    return true;
}

bool ChangeUserDictionary(HWND owner, const std::string& path) {
    if (!gSpellSession) return false;
    if (path == gAppSettings.spellUserDictionary) return true;
    if (!gSpellSession->ChangeUserDictionary(path)) {
        AppMessageBox(owner, Str::UserDictionaryNotSaved, MB_ICONSTOP);
        return false;
    }
    NoteUserDictionary();
    return true;
}

} // namespace luma
