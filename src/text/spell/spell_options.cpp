// The Spell Checking Options dialog.
#include "platform/windows/controls.h"
#include "shell/util/message_box.h"
#include "shell/util/paths.h"
#include "shell/util/resource_strings.h"
#include "shell/util/run_dialog.h"
#include "shell/util/settings.h"
#include "strings/shell_util.h"
#include "strings/text_spell.h"
#include "text/spell/spelling.h"

using namespace platform;

namespace luma {
namespace {

// Runs the dialog that sets the language, the user dictionary and the treatment of words with
// digits. ShowOptions fills the controls from gAppSettings, and OK leads through ApplyOptions,
// which checks the typed path before it changes anything. The language and the dictionary go
// through the functions of the running session, while the option bit is written straight to the
// settings.
enum { kLanguage = 1821, kDictionary, kIgnoreNumbers };

/// What the user typed, made into the path of a dictionary that exists or can be made.
std::optional<std::string> DictionaryPath(const std::string& typed) {
    if (IsMalformedDotPath(typed)) return std::nullopt;
    // A path that does not start with '/' is taken from the user's configuration folder.
    std::string path = typed.starts_with('/') ? typed : JoinPath(UserConfigFolder(), typed);
    if (ValidatePathSyntax(path) == PathSyntax::Folder)
        path = JoinPath(path, LoadResString(Str::DefaultUserDictionary));
    const std::string extension = LoadResString(Str::UserDictionaryExtension);
    // A different extension is replaced rather than kept, and this must come before the probe,
    // which has to test the final name.
    if (!PathHasExtension(path, extension)) path = ChangePathExtension(path, extension);
    return ProbeFileCreatable(path) ? std::optional(MakeAbsolutePath(path)) : std::nullopt;
}

void ShowOptions(HWND dialog) {
    const HWND languages = GetDlgItem(dialog, kLanguage);
    for (const std::string& name : GetSpellLanguageNames()) ComboAddString(languages, name);
    if (ComboCount(languages) == 0) {
        ComboAddString(languages, LoadResString(Str::NoSpellLanguages));
        EnableWindow(languages, false);
    }
    // The setting counts from 1 and the list from 0, so setting 3 selects entry 2. The placeholder
    // added above keeps the count at 1 or more, without which the upper limit of the clamp would
    // be below the lower.
    ComboSetSelection(languages, std::clamp(gAppSettings.spellCurrLanguage - 1, 0, ComboCount(languages) - 1));
    SetDlgItemText(dialog, kDictionary, gAppSettings.spellUserDictionary);
    CheckDlgButton(dialog, kIgnoreNumbers, (gAppSettings.spellOptions & kSpellIgnoreNumbers) != 0);
}

bool ApplyOptions(HWND dialog) {
    const std::optional<std::string> path = DictionaryPath(GetDlgItemText(dialog, kDictionary));
    if (!path) {
        AppMessageBox(dialog, Str::CannotCreateUserDictionary, MB_ICONSTOP);
        SetFocus(GetDlgItem(dialog, kDictionary));
        EditSetSelection(GetDlgItem(dialog, kDictionary));
        return false;
    }
    const int language = std::max(0, ComboSelection(GetDlgItem(dialog, kLanguage)));
    // A language that cannot be started keeps the dialog open, with the dictionary and the option
    // bit still untouched.
    if (language != gAppSettings.spellCurrLanguage - 1 && !ChangeSpellLanguage(dialog, language)) return false;
    if (*path != gAppSettings.spellUserDictionary) ChangeUserDictionary(dialog, *path);
    // Only this one bit is cleared and set again, so that other bits of the options survive.
    gAppSettings.spellOptions &= ~kSpellIgnoreNumbers;
    if (IsDlgButtonChecked(dialog, kIgnoreNumbers)) gAppSettings.spellOptions |= kSpellIgnoreNumbers;
    return true;
}

LRESULT SpellOptionsDlgProc(const MSG& message) {
    if (message.message == WM_INITDIALOG) {
        ShowOptions(message.hwnd);
        return true;
    }
    // False leaves the message to the caller, and that includes Cancel.
    if (message.message != WM_COMMAND || CommandIdOf(message) != IDOK) return false;
    if (ApplyOptions(message.hwnd)) EndDialog(message.hwnd, IDOK);
    return true;
}

} // namespace

bool RunSpellOptionsDialog(HWND owner) {
    using namespace ui;
    const Dialog dialog{
        DialogId::SpellOptions, "Spell Checking Options",
        Column{
            Grid{2, {Label{"&Language:"}, Combo{kLanguage}, Label{"&User Dictionary:"}, Edit{kDictionary}.Width(300)}},
            Check{kIgnoreNumbers, "&Ignore Words With Numbers"}, Buttons{Ok, Cancel}}};
    return RunDialog(dialog, owner, SpellOptionsDlgProc) == IDOK;
}

} // namespace luma
