// The spelling session and its checking loop.
#include "text/spell/spell_session.h"

#include "platform/modules/spell_charset.h"
#include "shell/util/settings.h"
#include "text/spell/spelling.h"

using namespace platform;

namespace luma {
namespace {

// Checks words with the spelling engine and carries out what is decided about those it refuses.
// CheckSpelling fetches words from a source, and CheckWord turns the engine's status and findings
// into one reason by means of a table, in which an advice is a negative number so that it can
// share a list with the reasons. A refused word is first looked up among the standing decisions
// and only then shown to the user. Nearly all steps share m_block, which carries the language, the
// previous word and the engine's last answer from call to call.
constexpr int Advice(int number) {
    return -number;
}

/// For each status, the engine's findings in the order in which they decide: a reason refuses, an advice accepts.
struct StatusRule {
    SpellStatus status;
    std::vector<int> findings;
    SpellReason otherwise;
};

// The first finding that is set decides, so the order within a list matters. With status Accepted,
// reason 19 and advice 3 together refuse the word, because 19 comes first, but advice 3 and reason
// 21 together accept it.
const StatusRule kStatusRules[] = {
    {SpellStatus::Alternatives,
     {23, 3,  Advice(3), Advice(5), Advice(4), 19, Advice(1), Advice(2), 21, 7,  6, 9,
      8,  20, 1,         14,        5,         15, 22,        24,        11, 17, 16},
     SpellReason::NotFound},
    {SpellStatus::NoAlternatives,
     {Advice(3), Advice(5), Advice(4), Advice(2), 7, 6, 1, 14, 5, 15, 22, 17, 16},
     SpellReason::NotFound},
    {SpellStatus::Doubtful, {8, 1, 14, 5, 15}, SpellReason::None},
    {SpellStatus::Accepted, {23, 19, Advice(3), Advice(5), Advice(4), Advice(2), 21, 1, 5}, SpellReason::None},
    {SpellStatus::Exhausted,
     {Advice(3), Advice(5), Advice(4), Advice(2), 9, 1, 5, 15, 18, 2, 22, 17},
     SpellReason::NotFound}};

/// SpellReason::None for a good word; nothing when the engine fails.
std::optional<SpellReason> CheckWord(AnsiView word, SpellBlock& block) {
    const auto rule = std::ranges::find(kStatusRules, ICSPL(SpellFunction::Check, word, block), &StatusRule::status);
    // A status without a rule counts as a failure of the engine, not as a verdict on the word.
    if (rule == std::end(kStatusRules)) return std::nullopt;
    for (const int finding : rule->findings) {
        if (finding < 0 && block.advice[-finding]) return SpellReason::None;
        if (finding > 0 && block.reasons[finding]) return SpellReason(finding);
    }
    return rule->otherwise;
}

bool IsDigit(char character) {
    return character >= '0' && character <= '9';
}

} // namespace

// The new language is started in a block of its own, and the old one is ended only after that has
// succeeded. Until then nothing in the session has changed.
bool SpellEngineSession::StartLanguage(const SpellLanguage& language) {
    SpellBlock block;
    block.language = language.code;
    block.mainLexicon = language.mainLexicon;
    // The user's words are kept when the language changes, so the new block needs the same
    // pointer.
    block.userWords = m_block.userWords;
    if (ICSPL(SpellFunction::Start, {}, block) != SpellStatus::Done) return false;
    // The dialect is a bit that the lexicon must offer: dialect 4 with 3 on offer gives 4 & 3 = 0,
    // and the standard dialect is used.
    block.dialect = (language.dialect & block.dialectsOffered) != 0 ? language.dialect : kStandardDialect;

    // This must come before the move, which overwrites the block that is to be ended.
    ICSPL(SpellFunction::End, {}, m_block);
    m_block = std::move(block);
    m_ignoreAll.clear();
    m_changeAll.clear();
    return true;
}

void SpellEngineSession::UseDictionary(std::unique_ptr<UserDictionary> dictionary) {
    // These two lines belong together. The block points into the dictionary object, which is
    // destroyed when another takes its place, so the pointer has to be renewed at once.
    m_dictionary = std::move(dictionary);
    m_block.userWords = m_dictionary ? &m_dictionary->Block() : nullptr;
}

void SpellEngineSession::OpenUserDictionary(const std::string& path) {
    UseDictionary(path.empty() ? nullptr : std::make_unique<UserDictionary>(path));
}

bool SpellEngineSession::ChangeUserDictionary(const std::string& path) {
    auto dictionary = path.empty() ? nullptr : std::make_unique<UserDictionary>(path);
    // The present dictionary is saved before the new one is read, and the exchange follows only
    // when both have worked.
    if (!SaveUserDictionary() || (dictionary && !dictionary->LoadUserDictionaryWords())) return false;
    UseDictionary(std::move(dictionary));
    return true;
}

bool SpellEngineSession::SaveUserDictionary() {
    return !m_dictionary || m_dictionary->SaveUserDictionaryFile();
}

SpellOutcome SpellEngineSession::CheckSpelling(SpellWordSource& words, const SpellPrompt& ask) {
    if (!IsStarted()) return {SpellError::Engine};
    // A dictionary is opened without being read, so its words are brought in here. Later checks
    // find them loaded.
    if (m_dictionary && !m_dictionary->LoadUserDictionaryWords()) return {SpellError::UserDictionary};
    while (const auto word = words.FetchNextWord()) {
        if (!NeedsChecking(*word)) continue;
        const auto reason = CheckWord(ToEngineText(word->text), m_block);
        if (!reason) return {SpellError::Engine};
        if (reason == SpellReason::None) continue;

        const Refusal refusal = DescribeRefusal(word->text, *reason);
        auto decision = StandingDecision(refusal);
        if (!decision) decision = ask(refusal.query);
        // No decision means that the user could not be asked, which is an error. Close is the
        // user's own wish and is reported without one.
        if (!decision) return {SpellError::Interface};
        if (decision->action == SpellAction::Close) return {.closed = true};
        if (const SpellError error = Carry(*decision, refusal, words); error != SpellError::None) return {error};
    }
    return {};
}

AnsiString SpellEngineSession::ToEngineText(AnsiView text) const {
    return TranslateText(text, SpellDirection::ToEngine, m_block.language);
}

AnsiString SpellEngineSession::FromEngineText(AnsiView text) const {
    return TranslateText(text, SpellDirection::FromEngine, m_block.language);
}

bool SpellEngineSession::NeedsChecking(const SpellWord& word) {
    const bool hasLetters = std::ranges::any_of(word.text, IsCharAlpha);
    // A new text or a word without letters, such as "12", interrupts the sequence, so the next
    // word must not count as a repetition of the one before.
    if (word.startsText || !hasLetters) m_block.previousWord.clear();
    if (!hasLetters) return false;
    if ((gAppSettings.spellOptions & kSpellIgnoreNumbers) == 0 || std::ranges::none_of(word.text, IsDigit)) return true;
    // The word is skipped, but it still stands before the next one. With numbers ignored, "MP3" is
    // not checked yet becomes the previous word.
    m_block.previousWord = ToEngineText(word.text);
    return false;
}

SpellEngineSession::Refusal SpellEngineSession::DescribeRefusal(const AnsiString& word, SpellReason reason) {
    Refusal refusal{{word, reason}, FromEngineText(m_block.leading), FromEngineText(m_block.trailing)};
    // The first set of alternatives is already in the block from the check itself, so it is copied
    // before the engine is asked for more.
    do {
        for (const AnsiString& alternative : m_block.alternatives)
            refusal.query.alternatives.push_back(refusal.leading + FromEngineText(alternative) + refusal.trailing);
    } while (ICSPL(SpellFunction::NextAlternatives, {}, m_block) == SpellStatus::Accepted);
    return refusal;
}

// With "(" leading and ")," trailing, "(teh)," becomes "teh". A text that lacks the punctuation,
// as a typed replacement may, is left as it is.
AnsiString SpellEngineSession::Refusal::Bare(AnsiView text) const {
    if (text.starts_with(leading)) text.remove_prefix(leading.size());
    if (text.ends_with(trailing)) text.remove_suffix(trailing.size());
    return AnsiString(text);
}

std::optional<SpellDecision> SpellEngineSession::StandingDecision(const Refusal& refusal) const {
    const AnsiString word = refusal.Bare(refusal.query.word);
    // Ignoring is looked up first, so it wins for a word that is in both collections.
    if (m_ignoreAll.contains(word)) return SpellDecision{SpellAction::Ignore};
    const auto change = m_changeAll.find(word);
    if (change == m_changeAll.end()) return std::nullopt;
    // The stored replacement has no punctuation. If "teh" is to become "the", then "(teh)" is
    // changed to "(the)".
    return SpellDecision{SpellAction::Change, refusal.leading + change->second + refusal.trailing};
}

SpellError SpellEngineSession::Carry(const SpellDecision& decision, const Refusal& refusal, SpellWordSource& words) {
    const AnsiString word = refusal.Bare(refusal.query.word);
    switch (decision.action) {
    case SpellAction::IgnoreAll: m_ignoreAll.insert(word); return SpellError::None;
    case SpellAction::Add:
        // Adding a word also fails when no dictionary is open.
        return m_dictionary && m_dictionary->AddUserWord(word) ? SpellError::None : SpellError::UserDictionary;
    // After the pair is stored, the occurrence at hand still has to be changed, hence the fall
    // through.
    case SpellAction::ChangeAll: m_changeAll[word] = refusal.Bare(decision.replacement); [[fallthrough]];
    case SpellAction::Change:
        // The next word has to be compared with the text as it now stands, not with the word that
        // was replaced.
        m_block.previousWord = ToEngineText(decision.replacement);
        return words.ReplaceSpellWord(decision.replacement, refusal.query.IsDoubled()) ? SpellError::None
                                                                                       : SpellError::Replacing;
    default: return SpellError::None;
    }
}

} // namespace luma
