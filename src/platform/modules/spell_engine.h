// The spelling engine, QORSPELL, on Hunspell. All words are in the engine's character set (spell_charset.h).
#pragma once

#include "platform/base/ansi.h"

#include <bitset>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace platform {

// ---- IPUSR: the words that the user has added

enum class UserWordsOperation { Open = 0, Add = 2, Close = 4, StartListing = 5, EndListing = 6, NextWord = 7 };
enum class UserWordsStatus { Done, EndOfList, NotOpen };

struct UserWordsBlock {
    AnsiString word; ///< What NextWord gives.

    // The engine's own.
    bool open = false;
    std::set<AnsiString> words;
    std::set<AnsiString>::const_iterator next;
};

/// Add takes the punctuation off both ends of `word`.
UserWordsStatus IPUSR(UserWordsOperation operation, AnsiView word, UserWordsBlock& block);

// ---- ICSPL: checking

enum class SpellFunction { Start = 1, End = 2, Check = 3, NextAlternatives = 100 };

enum class SpellStatus {
    Done = 0,
    Alternatives = 2,   ///< The word is refused, and there are alternatives.
    NoAlternatives = 3, ///< The word is refused.
    Doubtful = 4,
    Failed = 8,
    Accepted = 10, ///< After NextAlternatives: more may come.
    Exhausted = 11,
};

/// Why a word is refused. The engine's interface has more reasons, up to kLastSpellReason, than this engine finds.
enum class SpellReason { None = 0, Doubled = 1, OneLetter = 12, NotFound = 127 };
inline constexpr int kLastSpellReason = 25;
inline constexpr int kLastSpellAdvice = 6;

inline constexpr int kStandardDialect = 128;

class SpellLexicon;

struct SpellBlock {
    // Given by the caller.
    int language = 0;
    /// "qorspeng.lex" stands for en_US, any other name for the Hunspell dictionary of its stem, looked for in the
    /// path's folder and then in the system's.
    std::string mainLexicon;
    int dialect = kStandardDialect;
    const UserWordsBlock* userWords = nullptr;
    /// Follows the words checked; empty it where a repetition would mean nothing.
    AnsiString previousWord;

    // Answers.
    int dialectsOffered = 0;
    std::bitset<kLastSpellReason + 1> reasons;
    std::bitset<kLastSpellAdvice + 1> advice;
    /// The punctuation around the word, which each alternative is to be given too.
    AnsiString leading;
    AnsiString trailing;
    std::vector<AnsiString> alternatives;

    std::shared_ptr<SpellLexicon> lexicon; ///< The engine's own. Its files are read at the first check.
};

SpellStatus ICSPL(SpellFunction function, AnsiView word, SpellBlock& block);

} // namespace platform
