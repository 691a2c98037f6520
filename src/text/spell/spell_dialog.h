// The Spelling dialog, which stays open from the first word that needs the user to the end of the check.
#pragma once

#include "shell/util/window_utils.h"
#include "text/spell/spell_session.h"

namespace luma {

using platform::HWND, platform::LRESULT, platform::MSG, platform::StringId;

class SpellDialog {
public:
    /// `palette` is the shape palette of the chart being checked, which stays disabled with the owner.
    SpellDialog(HWND owner, HWND palette, const SpellEngineSession& session)
        : m_owner(owner), m_palette(palette), m_session(session) {}
    SpellDialog(const SpellDialog&) = delete;
    SpellDialog& operator=(const SpellDialog&) = delete;
    ~SpellDialog();

    /// The dialog while it is open, else its owner.
    HWND MessageOwner() const { return m_dialog ? m_dialog : m_owner; }
    /// Shows the word and waits for the user. Nothing when the dialog cannot be opened.
    std::optional<SpellDecision> Ask(const SpellQuery& query, StringId title);

private:
    bool Open();
    void Show(const SpellQuery& query);
    SpellDecision WaitSpellAction();
    void UpdateSpellButtons() const;
    LRESULT SpellDlgProc(const MSG& message);
    bool OnCommand(int id, int code);
    void OnSuggestion(int code) const;
    void RunOptions() const;
    void FocusReplacement() const;

    HWND m_owner;
    HWND m_palette;
    const SpellEngineSession& m_session;
    HWND m_dialog;
    std::optional<ScopedDisable> m_disabled;
    SpellQuery m_query;
    std::optional<SpellDecision> m_decision;
};

} // namespace luma
