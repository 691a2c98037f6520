// The spelling engine's two entry points, on Hunspell.
#include "platform/modules/spell_engine.h"

#include "platform/modules/spell_charset.h"
#include "platform/modules/spelling_module.h"
#include "platform/system/files.h"
#include "platform/system/modules.h"

#include <utility>

namespace platform {
namespace {

/// The module that holds Hunspell, loaded when first needed; null when it cannot be, and then no word is known.
const SpellingProcs* Spelling() {
    // Tried once per process: a failure is remembered as well, and later calls get the same null.
    static const SpellingProcs* const procs = CallOwnModuleEntry<const SpellingProcs*>(kSpellingModule, kSpellingEntry);
    return procs;
}

} // namespace

/// A Hunspell dictionary that takes and gives Windows-1252.
class SpellLexicon {
public:
    // Only notes the stem. Dictionary opens the files when a word is first looked up, so creating
    // a lexicon costs little.
    explicit SpellLexicon(std::string stem) : m_stem(std::move(stem)) {}
    ~SpellLexicon() {
        // A dictionary can only have come from the module, so Spelling is not null here.
        if (m_dictionary) Spelling()->close(m_dictionary);
    }
    // The destructor closes the raw pointer, and a copy would close it a second time.
    SpellLexicon(const SpellLexicon&) = delete;
    SpellLexicon& operator=(const SpellLexicon&) = delete;

    bool Knows(AnsiView word) { return Dictionary() && Spelling()->knows(*Dictionary(), Encode(word)); }

    std::vector<AnsiString> Suggest(AnsiView word) {
        std::vector<AnsiString> suggestions;
        if (!Dictionary()) return suggestions;
        for (const std::string& text : Spelling()->suggest(*Dictionary(), Encode(word))) {
            const AnsiString suggestion = IsUtf8() ? ToAnsi(text) : AnsiString(text.begin(), text.end());
            // A question mark is the usual substitute for a character that Windows-1252 lacks, so
            // a suggestion with one is dropped. Callers may rely on getting no empty suggestion:
            // SuggestInCase takes the first character of each.
            if (!suggestion.empty() && suggestion.find('?') == AnsiString::npos) suggestions.push_back(suggestion);
        }
        return suggestions;
    }

private:
    SpellingDictionary* Dictionary() {
        // Opens the dictionary once and keeps it. When the module is missing this stays null,
        // which Knows and Suggest test before they use the module.
        if (!m_dictionary && Spelling()) m_dictionary = Spelling()->open(m_stem + ".aff", m_stem + ".dic");
        return m_dictionary;
    }

    /// The other dictionaries of the languages that Windows-1252 can write are in Latin-1 or close to it.
    bool IsUtf8() { return Dictionary() && Spelling()->encoding(*Dictionary()) == "UTF-8"; }
    std::string Encode(AnsiView word) { return IsUtf8() ? ToUtf8(word) : std::string(word.begin(), word.end()); }

    std::string m_stem;
    SpellingDictionary* m_dictionary = nullptr;
};

namespace {

constexpr std::size_t kMaxAlternatives = 20;
constexpr std::size_t kMaxAlternativeBytes = 240;
constexpr const char* kSystemFolders[] = {"/usr/share/hunspell", "/usr/local/share/hunspell", "/usr/share/myspell"};

// The three parts joined give the whole word again. The core starts and ends with a letter or
// digit but may have punctuation inside.
struct WordParts {
    AnsiString leading;
    AnsiString core;
    AnsiString trailing;
};

WordParts SplitWord(AnsiView engineWord, int charset) {
    const AnsiString word = TranslateText(engineWord, SpellDirection::FromEngine, charset);
    const auto first = std::ranges::find_if(word, IsCharAlphaNumeric);
    // The search from the back stops at `first`, so the parts cannot overlap. "(don't)." splits
    // into "(", "don't" and ")."; a word of punctuation alone becomes all leading, with an empty
    // core.
    const auto last = std::find_if(word.rbegin(), std::make_reverse_iterator(first), IsCharAlphaNumeric).base();
    return {{word.begin(), first}, {first, last}, {last, word.end()}};
}

AnsiString Converted(AnsiString word, char (*convert)(char)) {
    std::ranges::transform(word, word.begin(), convert);
    return word;
}

/// A word that was added in lower case is also good with a capital, and any is good all in capitals.
bool IsUserWord(const SpellBlock& block, const AnsiString& word) {
    if (!block.userWords) return false;
    // Needs a word that is not empty; Check has dealt with an empty core before it asks.
    const AnsiString uncapitalised = AnsiLower(word.front()) + word.substr(1);
    const auto holds = [&block](const AnsiString& form) {
        return block.userWords->words.contains(TranslateText(form, SpellDirection::ToEngine, kUserDictionaryCharset));
    };
    const AnsiString lower = Converted(word, AnsiLower);
    // "Paris" matches an added "Paris" or "paris". "PARIS" also matches both, through the second
    // line. An added "NASA" does not make "Nasa" good.
    return holds(word) || holds(uncapitalised) ||
           (word == Converted(word, AnsiUpper) && (holds(lower) || holds(word.front() + lower.substr(1))));
}

SpellStatus Start(SpellBlock& block) {
    const std::string_view path = block.mainLexicon;
    const std::string stem =
        EqualsIgnoreCase(PathFileName(path), "qorspeng.lex") ? "en_US" : std::string(PathStem(path));
    // The folder of the given path comes first, so a dictionary there is preferred to one of the
    // system's.
    std::vector<std::string> folders{ParentPath(path)};
    folders.insert(folders.end(), std::begin(kSystemFolders), std::end(kSystemFolders));
    for (const std::string& folder : folders) {
        const std::string files = JoinPath(folder, stem);
        // Both files must be in the same folder; a folder with only one of them is passed over.
        if (!FileExists(files + ".aff") || !FileExists(files + ".dic")) continue;
        block.lexicon = std::make_shared<SpellLexicon>(files);
        block.dialectsOffered = kStandardDialect;
        return SpellStatus::Done;
    }
    return SpellStatus::Failed;
}

SpellStatus Refuse(SpellBlock& block, const std::vector<AnsiString>& alternatives) {
    std::size_t bytes = 0;
    for (const AnsiString& alternative : alternatives) {
        // Each alternative costs its length and one byte more. Words of 15 letters cost 16, so 15
        // of them fill the 240 bytes exactly and the 16th ends the list. Shorter ones after it are
        // not tried.
        bytes += alternative.size() + 1;
        if (block.alternatives.size() == kMaxAlternatives || bytes > kMaxAlternativeBytes) break;
        block.alternatives.push_back(TranslateText(alternative, SpellDirection::ToEngine, block.language));
    }
    return block.alternatives.empty() ? SpellStatus::NoAlternatives : SpellStatus::Alternatives;
}

/// Hunspell's ideas for a word that merely starts a sentence are better when it sees the word in lower case.
std::vector<AnsiString> SuggestInCase(SpellLexicon& lexicon, const AnsiString& word) {
    const AnsiString lower = Converted(word, AnsiLower);
    // Only a word with a capital first letter and no other goes on: "Teh" is looked up as "teh",
    // and "the" comes back as "The". "teh" and "USA" are looked up as they are.
    if (word == lower || word.substr(1) != lower.substr(1)) return lexicon.Suggest(word);
    std::vector<AnsiString> suggestions;
    for (AnsiString suggestion : lexicon.Suggest(lower)) {
        suggestion.front() = AnsiUpper(suggestion.front());
        // Suggestions that differed only in the first letter's case are now equal. The first is
        // kept, so Hunspell's order stays.
        if (std::ranges::count(suggestions, suggestion) == 0) suggestions.push_back(suggestion);
    }
    return suggestions;
}

SpellStatus Check(AnsiView engineWord, SpellBlock& block) {
    const WordParts word = SplitWord(engineWord, block.language);
    // The previous word is replaced on each check, whatever the outcome, and is kept as the engine
    // wrote it, with its punctuation.
    const WordParts previous = SplitWord(std::exchange(block.previousWord, AnsiString(engineWord)), block.language);
    // Punctuation between the two words means no repetition: "the, the" is fine, while "The the"
    // is doubled because case is ignored.
    const bool doubled = previous.trailing.empty() && word.leading.empty() &&
                         Converted(word.core, AnsiLower) == Converted(previous.core, AnsiLower);
    // For a doubled word the one alternative is the previous core, so the punctuation that opened
    // the previous word goes with it.
    block.leading = TranslateText(doubled ? previous.leading : word.leading, SpellDirection::ToEngine, block.language);
    block.trailing = TranslateText(word.trailing, SpellDirection::ToEngine, block.language);
    if (word.core.empty()) return SpellStatus::Accepted;
    if (doubled) {
        block.reasons.set(std::size_t(SpellReason::Doubled));
        return Refuse(block, {previous.core});
    }

    SpellLexicon& lexicon = *block.lexicon;
    // SplitWord has moved the full stop into `trailing`. It is put back for this lookup because a
    // dictionary may list "etc." only with its stop.
    const bool isAbbreviation = word.trailing.starts_with('.') && lexicon.Knows(word.core + '.');
    if (isAbbreviation || IsUserWord(block, word.core) || lexicon.Knows(word.core)) return SpellStatus::Accepted;
    return Refuse(block, SuggestInCase(lexicon, word.core));
}

} // namespace

SpellStatus ICSPL(SpellFunction function, AnsiView word, SpellBlock& block) {
    // The answers of the last call go first. Refuse only appends, and its limit of twenty counts
    // what is already in the list.
    block.reasons.reset();
    block.advice.reset();
    block.alternatives.clear();
    switch (function) {
    case SpellFunction::Start: return Start(block);
    // The dictionary is closed when the last block that shares this lexicon lets go of it.
    case SpellFunction::End: block.lexicon.reset(); return SpellStatus::Done;
    case SpellFunction::Check: return block.lexicon ? Check(word, block) : SpellStatus::Failed;
    // Check has already given all the alternatives there will be.
    case SpellFunction::NextAlternatives: return SpellStatus::Exhausted;
    }
    return SpellStatus::Failed;
}

UserWordsStatus IPUSR(UserWordsOperation operation, AnsiView word, UserWordsBlock& block) {
    if (!block.open && operation != UserWordsOperation::Open) return UserWordsStatus::NotOpen;
    switch (operation) {
    case UserWordsOperation::Open:
    case UserWordsOperation::Close:
        block.words.clear();
        block.open = operation == UserWordsOperation::Open;
        // Clearing the set leaves an iterator into it invalid, so `next` is set again afterwards.
        // At the end, it makes NextWord answer EndOfList until StartListing.
        block.next = block.words.end();
        break;
    case UserWordsOperation::Add:
        // A word without letters or digits adds nothing and still answers Done. The core is in
        // Windows-1252 after the split, so it is translated back before it is stored.
        if (const AnsiString core = SplitWord(word, kUserDictionaryCharset).core; !core.empty())
            block.words.insert(TranslateText(core, SpellDirection::ToEngine, kUserDictionaryCharset));
        break;
    case UserWordsOperation::StartListing: block.next = block.words.begin(); break;
    case UserWordsOperation::EndListing: block.next = block.words.end(); break;
    case UserWordsOperation::NextWord:
        if (block.next == block.words.end()) return UserWordsStatus::EndOfList;
        // The words come in the order of the set, by their codes in the engine's character set.
        // Adding a word during a listing leaves `next` valid.
        block.word = *block.next++;
        break;
    }
    return UserWordsStatus::Done;
}

} // namespace platform
