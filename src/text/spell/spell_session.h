// The spelling engine with the user's dictionary and standing decisions, and the loop that checks word after word.
#pragma once

#include "text/spell/spell_languages.h"
#include "text/spell/user_dictionary.h"

#include <functional>
#include <map>

namespace luma {

using platform::AnsiString, platform::AnsiView, platform::SpellBlock, platform::SpellReason;

enum class SpellError { None, Engine, Interface, Replacing, UserDictionary };

enum class SpellAction { Ignore = 1, Change = 2, IgnoreAll = 3, ChangeAll = 4, Add = 6, Close = 7 };

struct SpellWord {
    AnsiString text;
    bool startsText = false; ///< The word before it belongs to another text.
};

/// Where the words come from.
class SpellWordSource {
public:
    virtual std::optional<SpellWord> FetchNextWord() = 0;
    /// The word fetched last; when it is `doubled`, together with the one before it.
    [[nodiscard]] virtual bool ReplaceSpellWord(AnsiView text, bool doubled) = 0;

protected:
    ~SpellWordSource() = default;
};

struct SpellQuery {
    AnsiString word;
    SpellReason reason = SpellReason::None;
    std::vector<AnsiString> alternatives{}; ///< With the word's punctuation.

    bool IsDoubled() const { return reason == SpellReason::Doubled; }
};

struct SpellDecision {
    SpellAction action = SpellAction::Close;
    AnsiString replacement{};
};

/// Asks the user about a word; nothing when that cannot be done.
using SpellPrompt = std::function<std::optional<SpellDecision>(const SpellQuery& query)>;

struct SpellOutcome {
    SpellError error = SpellError::None;
    bool closed = false; ///< The user ended the check.
};

/// The language and the dictionary may be changed while CheckSpelling waits for the user.
class SpellEngineSession {
public:
    bool IsStarted() const { return m_block.lexicon != nullptr; }
    /// Forgets what is to be ignored or changed everywhere. A failure leaves the old language in use.
    [[nodiscard]] bool StartLanguage(const SpellLanguage& language);

    const UserDictionary* GetUserDictionary() const { return m_dictionary.get(); }
    /// Takes up a dictionary without reading it yet; an empty path means none.
    void OpenUserDictionary(const std::string& path);
    /// False, keeping the present one, when that cannot be saved or the new one cannot be read.
    [[nodiscard]] bool ChangeUserDictionary(const std::string& path);
    [[nodiscard]] bool SaveUserDictionary();

    SpellOutcome CheckSpelling(SpellWordSource& words, const SpellPrompt& ask);

private:
    /// A refused word. The standing decisions are about its core, whatever punctuation is around that.
    struct Refusal {
        SpellQuery query;
        AnsiString leading;
        AnsiString trailing;

        AnsiString Bare(AnsiView text) const;
    };

    AnsiString ToEngineText(AnsiView text) const;
    AnsiString FromEngineText(AnsiView text) const;
    bool NeedsChecking(const SpellWord& word);
    Refusal DescribeRefusal(const AnsiString& word, SpellReason reason);
    std::optional<SpellDecision> StandingDecision(const Refusal& refusal) const;
    SpellError Carry(const SpellDecision& decision, const Refusal& refusal, SpellWordSource& words);
    void UseDictionary(std::unique_ptr<UserDictionary> dictionary);

    SpellBlock m_block;
    std::unique_ptr<UserDictionary> m_dictionary;
    std::set<AnsiString> m_ignoreAll;
    std::map<AnsiString, AnsiString> m_changeAll;
};

} // namespace luma
