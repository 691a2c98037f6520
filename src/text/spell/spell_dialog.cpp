// The Spelling dialog.
#include "text/spell/spell_dialog.h"

#include "files/colors/colors_window.h"
#include "files/ole/ole_server.h"
#include "platform/windows/queue.h"
#include "shell/util/mdi_manager.h"
#include "shell/util/message_box.h"
#include "shell/util/resource_strings.h"
#include "shell/util/run_dialog.h"
#include "strings/text_spell.h"
#include "text/spell/spelling.h"

using namespace platform;

namespace luma {
namespace {

// Shows one spelling question at a time and waits for the user's decision. Ask opens the window on
// first use, fills it from the query and runs a message loop until OnCommand stores a decision.
// The window then stays for the next query, until the destructor takes it down. To Windows it is
// modeless; disabling the other windows and setting gModal.inDialog make it act as a modal one.
// kTakeWord belongs to no control: it is the command posted when the unknown word is clicked.
enum Control {
    kUnknownWord = 1809,
    kReplacement = 1810,
    kSuggestions = 1811,
    kIgnore = 1812,
    kIgnoreAll = 1813,
    kChange = 1814,
    kChangeAll = 1815,
    kAdd = 1816,
    kInfo = 1817,
    kClose = 1818,
    kOptions = 1819,
    kTakeWord = 1824,
};

constexpr int kMaxReplacementLength = 63;

// The commands that end the wait. Escape arrives as IDCANCEL and counts as Close. Info and Options
// are not here, because they leave the question open.
constexpr std::pair<int, SpellAction> kActionButtons[] = {
    {kIgnore, SpellAction::Ignore}, {kIgnoreAll, SpellAction::IgnoreAll},
    {kChange, SpellAction::Change}, {kChangeAll, SpellAction::ChangeAll},
    {kAdd, SpellAction::Add},       {kClose, SpellAction::Close},
    {IDCANCEL, SpellAction::Close}};

/// By reason, from 1. Those that have no text leave the Info button disabled.
constexpr WORD kReasonMessages[kLastSpellReason] = {25176, 25177, 25178, 25179, 25180, 25181, 25182, 25183, 25193,
                                                    25194, 25184, 25185, 25187, 25188, 25189, 25195, 25196, 25197,
                                                    25199, 25200, 25201, 25204, 25202, 25203, 25186};

StringId MessageOfReason(SpellReason reason) {
    const int number = int(reason);
    // Reason 1 is entry 0, 25176, and reason 9 is 25193. The ids do not run in order, so they
    // cannot be computed from the number. A reason outside the table gets the general text.
    return number >= 1 && number <= kLastSpellReason ? StringId(kReasonMessages[number - 1]) : Str::SpellNotFound;
}

ui::Dialog SpellingDialog() {
    using namespace ui;
    const Item fields = Column{Label{"Not in dictionary:"}, Edit{kUnknownWord, ES_READONLY}.WithoutStyle(WS_TABSTOP),
                               Label{"Change &To:"},        Edit{kReplacement},
                               Label{"Suggestio&ns:"},      List{kSuggestions}.Size(240, 120).Stretch()};
    const Item buttons = ButtonColumn{Button{kIgnore, "&Ignore"}.Default(),
                                      Button{kIgnoreAll, "I&gnore All"},
                                      Button{kChange, "&Change"},
                                      Button{kChangeAll, "Change A&ll"},
                                      Button{kAdd, "&Add"},
                                      Button{kInfo, "In&fo"},
                                      Button{kOptions, "&Options..."},
                                      Button{kClose, "Clo&se"}};
    // Created hidden, so that Open can centre it before it appears.
    return {.id = DialogId::Spelling, .title = "Spelling", .content = Row{fields.Stretch(), buttons}, .visible = false};
}

LRESULT UnknownWordProc(const MSG& message, const WNDPROC& next) {
    if (message.message != WM_LBUTTONDOWN && message.message != WM_LBUTTONDBLCLK) return next(message);
    // The click is not passed on, so the field does not take the focus. Posting lets the mouse
    // message return before the dialog copies the word.
    PostMessage(GetParent(message.hwnd), WM_COMMAND, kTakeWord);
    return 0;
}

} // namespace

SpellDialog::~SpellDialog() {
    // A dialog that never opened has disabled nothing and has nothing to undo.
    if (!m_dialog) return;
    // The other windows are enabled before the dialog goes; with its owner still disabled, Windows
    // would activate some other window instead.
    m_disabled.reset();
    DestroyWindow(m_dialog);
    EndModalCheckPendingClose(true);
}

std::optional<SpellDecision> SpellDialog::Ask(const SpellQuery& query, StringId title) {
    // An empty result means that the window could not be created, which differs from a decision to
    // close.
    if (!m_dialog && !Open()) return std::nullopt;
    SetWindowText(m_dialog, LoadResString(title));
    ShowWindow(m_dialog, SW_SHOW);
    Show(query);
    return WaitSpellAction();
}

bool SpellDialog::Open() {
    m_dialog = CreateDialog(SpellingDialog(), m_owner, [this](const MSG& message) { return SpellDlgProc(message); });
    if (!m_dialog) return false;
    CenterOnParent(m_dialog);
    StripSystemMenu(m_dialog);
    SubclassWindow(GetDlgItem(m_dialog, kUnknownWord), UnknownWordProc);
    EditLimitText(GetDlgItem(m_dialog, kReplacement), kMaxReplacementLength);
    ShowWindow(m_dialog, SW_SHOW);
    // Nothing may change the chart under the check.
    m_disabled.emplace(std::initializer_list<HWND>{gFrame.window, m_owner, gColorsDlg, m_palette});
    gModal.inDialog = true;
    return true;
}

void SpellDialog::Show(const SpellQuery& query) {
    // Stored first, because setting the replacement text below raises EN_CHANGE, and
    // UpdateSpellButtons then reads m_query.
    m_query = query;
    const std::string word = ToUtf8(query.word);
    // A doubled word is shown as the pair, such as "the the". A replacement of a single "the"
    // therefore differs from it and counts as a change.
    SetDlgItemText(m_dialog, kUnknownWord, query.IsDoubled() ? word + ' ' + word : word);

    const HWND list = GetDlgItem(m_dialog, kSuggestions);
    ListReset(list);
    for (const AnsiString& alternative : query.alternatives) ListAddString(list, ToUtf8(alternative));
    // The note is an ordinary list entry. Disabling the list and the test in OnSuggestion keep it
    // from being taken as a suggestion.
    if (query.alternatives.empty()) ListAddString(list, LoadResString(Str::NoSuggestions));
    EnableWindow(list, !query.alternatives.empty());

    SetDlgItemText(m_dialog, kReplacement, query.alternatives.empty() ? "" : ToUtf8(query.alternatives.front()));
    UpdateSpellButtons();
    FocusReplacement();
}

SpellDecision SpellDialog::WaitSpellAction() {
    // Drops the answer to the previous query, which would otherwise end the loop at once.
    m_decision.reset();
    while (!m_decision && !gModal.closeRequested) {
        MSG message;
        if (!GetMessage(message)) {
            // This loop has consumed WM_QUIT, so it is posted again for the loop outside. This way
            // out, like a close request, yields Close unless a decision was made.
            PostQuitMessage(int(message.wParam));
            break;
        }
        // Handles Tab, Enter, Escape and the buttons' access keys; what it has handled must not be
        // dispatched again.
        if (IsDialogMessage(m_dialog, message)) continue;
        TranslateMessage(message);
        DispatchMessage(message);
    }
    return m_decision.value_or(SpellDecision{SpellAction::Close});
}

void SpellDialog::UpdateSpellButtons() const {
    const std::string replacement = GetDlgItemText(m_dialog, kReplacement);
    const bool canChange = !replacement.empty() && replacement != GetDlgItemText(m_dialog, kUnknownWord);
    EnableDlgItem(m_dialog, kChange, canChange);
    EnableDlgItem(m_dialog, kChangeAll, canChange);
    // Adding needs a user dictionary, and a doubled word is not an unknown one.
    EnableDlgItem(m_dialog, kAdd, m_session.GetUserDictionary() && !m_query.IsDoubled());
    EnableDlgItem(m_dialog, kInfo, !LoadResString(MessageOfReason(m_query.reason)).empty());
    // Enter changes the word when there is something to change, and otherwise ignores it.
    SetDefaultButton(m_dialog, canChange ? kChange : kIgnore);
}

void SpellDialog::FocusReplacement() const {
    const HWND edit = GetDlgItem(m_dialog, kReplacement);
    SetFocus(edit);
    EditSetSelection(edit);
}

LRESULT SpellDialog::SpellDlgProc(const MSG& message) {
    // Commands sent during CreateDialog arrive while m_dialog is still null and are left
    // unhandled.
    return message.message == WM_COMMAND && m_dialog && OnCommand(CommandIdOf(message), CommandCodeOf(message));
}

bool SpellDialog::OnCommand(int id, int code) {
    // Each action carries the replacement text along, even one that does not change the word. The
    // notification code is not looked at, so a posted kChange works like the button.
    for (const auto& [button, action] : kActionButtons)
        if (id == button) m_decision = SpellDecision{action, ToAnsi(GetDlgItemText(m_dialog, kReplacement))};
    switch (id) {
    case kUnknownWord:
        // Focus that reaches the read-only field is handed on to the replacement.
        if (code == EN_SETFOCUS) FocusReplacement();
        break;
    case kReplacement:
        if (code == EN_CHANGE) UpdateSpellButtons();
        break;
    case kTakeWord:
        SetDlgItemText(m_dialog, kReplacement, GetDlgItemText(m_dialog, kUnknownWord));
        FocusReplacement();
        break;
    case kSuggestions: OnSuggestion(code); break;
    case kOptions: RunOptions(); break;
    case kInfo:
        const StringId reason = MessageOfReason(m_query.reason);
        AppMessageBox(m_dialog, LoadResString(reason), MB_ICONINFORMATION | MB_TASKMODAL, false, reason);
        break;
    }
    return true;
}

void SpellDialog::OnSuggestion(int code) const {
    const HWND list = GetDlgItem(m_dialog, kSuggestions);
    if (m_query.alternatives.empty() || ListSelection(list) < 0) return;
    if (code == LBN_SELCHANGE) SetDlgItemText(m_dialog, kReplacement, ListText(list, ListSelection(list)));
    // Posted, so that the list's notification has returned before the decision is made.
    if (code == LBN_DBLCLK) PostMessage(m_dialog, WM_COMMAND, kChange);
}

void SpellDialog::RunOptions() const {
    ShowWindow(m_dialog, SW_HIDE);
    RunSpellOptionsDialog(m_owner);
    ShowWindow(m_dialog, SW_SHOW);
    // The options may have changed the user dictionary, on which the Add button depends.
    UpdateSpellButtons();
    FocusReplacement();
}

} // namespace luma
