// Cutting words out of a text, the checking loop on the real dictionary, and the user's own words.
#include "main/scratch.h"
#include "platform/base/bytes.h"
#include "platform/modules/spell_charset.h"
#include "platform/system/files.h"
#include "shell/util/settings.h"
#include "support/failing_files.h"
#include "text/spell/spell_session.h"
#include "text/spell/spelling.h"
#include "text/spell/word_walker.h"

#include <gtest/gtest.h>

using namespace platform;

namespace luma {
namespace {

using Words = std::vector<std::string>;

const SpellLanguage kEnglish{"English", 16, 128, "qorspeng.lex"};

// Each search resumes at the `next` position of the word before, so characters the walker skips
// between words never show up in the result. The end stays at the cell count, and an empty text
// gives an empty list.
Words WordsOf(std::string_view text) {
    const CellBuffer cells(MakeTextCells(ToAnsi(text), 0));
    Words words;
    for (auto word = NextSpellWord(cells, cells.All()); word; word = NextSpellWord(cells, {word->next, cells.Count()}))
        words.push_back(ToUtf8(word->text));
    return words;
}

/// Checks a list of words, answering every question alike with the first alternative.
struct Check final : SpellWordSource {
    // The whole check runs inside the constructor, so `words`, `asked` and `outcome` are final
    // once the object exists. The callback may append to `asked` because members are initialised
    // before the body runs.
    Check(SpellEngineSession& session, Words given, SpellAction action) : words(std::move(given)) {
        outcome = session.CheckSpelling(*this, [&](const SpellQuery& query) {
            asked.push_back(ToUtf8(query.word));
            return SpellDecision{action, query.alternatives.empty() ? "" : query.alternatives.front()};
        });
    }

    // `next` counts the words handed out, which makes `words[next - 1]` the current one. The flag
    // is true for the first word alone.
    std::optional<SpellWord> FetchNextWord() override {
        if (next == words.size()) return std::nullopt;
        ++next;
        return SpellWord{ToAnsi(words[next - 1]), next == 1};
    }

    // A doubled word is erased and the text goes to the word before it. With "The", "the" and
    // `next` at 2, index 1 is erased, `next` drops to 1 and index 0 is written. Texts of ten
    // characters or more report failure, which lets a test provoke a replacing error.
    bool ReplaceSpellWord(AnsiView text, bool doubled) override {
        if (doubled) words.erase(words.begin() + --next);
        words[next - 1] = ToUtf8(text);
        return text.size() < 10;
    }

    Words words, asked;
    std::size_t next = 0;
    SpellOutcome outcome;
};

class Spelling : public testing::Test {
protected:
    void SetUp() override { Restart(); }
    // Saving comes first because assigning a fresh session discards the words held in memory. What
    // is known afterwards must have come from the file at `path`.
    void Restart() {
        ASSERT_TRUE(session.SaveUserDictionary());
        session = {};
        session.OpenUserDictionary(path);
        ASSERT_TRUE(session.StartLanguage(kEnglish));
    }

    std::string path = test::ScratchPath("USER.DIC");
    SpellEngineSession session;
};

TEST(SpellWords, AreCutAtSeparatorsAndRuns) {
    // A paragraph end right after a hyphen joins the halves, while elsewhere it separates words as
    // the slash and the dash do.
    EXPECT_EQ(WordsOf("self-\revident and/or\rso—on"), (Words{"self-evident", "and", "or", "so", "on"}));
    EXPECT_EQ(WordsOf("well--known etc... wait…what (sic),"),
              (Words{"well-", "known", "etc.", "wait…", "what", "(sic),"}));
    // A run is cut after 64 characters, and the character at the cut, here "b", belongs to neither
    // word.
    EXPECT_EQ(WordsOf(std::string(64, 'a') + "bcdefg"), (Words{std::string(64, 'a'), "cdefg"}));
}

TEST_F(Spelling, CorrectionsKeepThePunctuationAndDropARepetition) {
    // "The", "the" collapses into one word, but punctuation in between prevents that: "the,",
    // "The" and "end.", "End" all stay.
    const Check check(session, {"teh,", "The", "the", "end.", "End", "1-2", "etc.", "Teh"}, SpellAction::Change);
    EXPECT_EQ(check.words, (Words{"the,", "The", "end.", "End", "1-2", "etc.", "The"}));
}

TEST_F(Spelling, StandingDecisionsHoldUntilTheLanguageChanges) {
    const Check changed(session, {"teh,", "cat", "(teh)"}, SpellAction::ChangeAll);
    EXPECT_EQ(changed.words, (Words{"the,", "cat", "(the)"}));
    EXPECT_EQ(changed.asked.size(), 1u);
    EXPECT_EQ(Check(session, {"qzx", "and", "qzx."}, SpellAction::IgnoreAll).asked, Words{"qzx"});

    // A failed start leaves the earlier language running with its decisions, so the next check
    // asks nothing. A successful start clears them, even for the same language.
    EXPECT_FALSE(session.StartLanguage({"Missing", 16, 128, "missing.lex"}));
    EXPECT_EQ(Check(session, {"qzx", "and", "teh"}, SpellAction::Ignore).asked, Words{});
    EXPECT_TRUE(session.StartLanguage(kEnglish));
    EXPECT_EQ(Check(session, {"qzx", "teh"}, SpellAction::Ignore).asked, (Words{"qzx", "teh"}));
}

TEST_F(Spelling, WordsWithNumbersMayBeSkippedAndAFailedChangeIsAnError) {
    EXPECT_EQ(Check(session, {"Qz4"}, SpellAction::Ignore).asked.size(), 1u);
    // The option takes effect on the running session, with no restart in between.
    gAppSettings.spellOptions = kSpellIgnoreNumbers;
    EXPECT_EQ(Check(session, {"Qz4"}, SpellAction::Ignore).asked.size(), 0u);
    EXPECT_EQ(Check(session, {"internationall"}, SpellAction::Change).outcome.error, SpellError::Replacing);
}

TEST_F(Spelling, AnAddedAccentedWordIsKnownAfterTwoRestarts) {
    const Check accented(session, {"naïvö,"}, SpellAction::Add);
    Restart();
    const Check plain(session, {"qzx"}, SpellAction::Add);
    // The second restart shows that words loaded from the file are written back along with the new
    // one.
    Restart();
    EXPECT_EQ(Check(session, {"naïvö", "Qzx"}, SpellAction::Ignore).asked, Words{});
    EXPECT_EQ(ToUtf8(TextOf<AnsiString>(*ReadFileContents(path))), "naïvö\r\nqzx\r\n");
}

TEST_F(Spelling, ADictionaryThatCannotBeSavedIsNotGivenUp) {
    session.OpenUserDictionary(test::ScratchPath("no such folder/USER.DIC"));
    const Check added(session, {"qzx"}, SpellAction::Add);
    // Changing dictionaries has to save the current one first. The folder is missing, so the
    // change is refused and "qzx" stays known.
    EXPECT_FALSE(session.ChangeUserDictionary(path));
    EXPECT_EQ(Check(session, {"qzx"}, SpellAction::Ignore).asked, Words{});
}

TEST_F(Spelling, AUserDictionaryThatFailsToBeSavedKeepsItsFileAndItsNewWords) {
    const Check saved(session, {"qzx"}, SpellAction::Add);
    ASSERT_TRUE(session.SaveUserDictionary());
    const Bytes old = *ReadFileContents(path);
    const Check unsaved(session, {"vqj"}, SpellAction::Add);
    // A write, a sync, a rename.
    for (int step = 1; step <= 3; ++step) {
        // The failure lasts for one pass of the loop, so the later `Restart` can save "vqj", still
        // held in memory.
        const test::FailingFileStep failing(test::ScratchPath(""), step);
        EXPECT_FALSE(session.SaveUserDictionary()) << step;
        EXPECT_EQ(ReadFileContents(path), old) << step;
    }
    EXPECT_EQ(ListFiles(test::ScratchPath("")), Words{"USER.DIC"});
    Restart();
    EXPECT_EQ(Check(session, {"qzx", "vqj"}, SpellAction::Ignore).asked, Words{});
}

TEST(SpellCharset, TranslatesBothWaysAndACodeWithoutATableGivesNothing) {
    EXPECT_EQ(TranslateChars("\xE9t\xE9", SpellDirection::FromEngine, 0), "\x82t\x82");
    EXPECT_EQ(TranslateChars("\x82", SpellDirection::ToEngine, 16), "\xE9");
    for (const int code : {1, 2, 4, 15, 17, -1}) {
        // `TranslateChars` reports a missing table, whereas `TranslateText` hands the text back
        // unchanged.
        EXPECT_EQ(TranslateChars("\xE9", SpellDirection::FromEngine, code), std::nullopt) << code;
        EXPECT_EQ(TranslateText("\xE9", SpellDirection::FromEngine, code), "\xE9") << code;
    }
}

TEST_F(Spelling, ALanguageWithoutATableChecksItsWordsAsTheyAre) {
    const Words words{"naïve", "teh", "café", "Ærø"};
    const Check translated(session, words, SpellAction::Change);
    ASSERT_TRUE(session.StartLanguage({"Plain", 2, 128, "qorspeng.lex"}));
    const Check plain(session, words, SpellAction::Change);
    EXPECT_EQ(plain.asked, translated.asked);
    EXPECT_EQ(plain.words, translated.words);
    // Guards against both runs agreeing merely because neither corrected anything.
    EXPECT_EQ(plain.words.at(1), "the");
}

TEST(UserWords, ADictionaryWhoseCharacterSetHasNoTableIsNotSaved) {
    const std::string path = test::ScratchPath("PLAIN.DIC");
    const Bytes old{'o', 'l', 'd', '\r', '\n'};
    // Known contents make any overwriting visible when the save is refused.
    ASSERT_EQ(ReplaceFileContents(path, old), FileError::None);
    UserDictionary dictionary(path, 2);
    ASSERT_TRUE(dictionary.AddUserWord(ToAnsi("qzx")));
    EXPECT_FALSE(dictionary.SaveUserDictionaryFile());
    EXPECT_EQ(ReadFileContents(path), old);
    EXPECT_EQ(ListFiles(test::ScratchPath("")), Words{"PLAIN.DIC"});
}

TEST(SpellSettings, BadLanguagesFallBack) {
    // Of three announced languages, the first has four fields instead of five and the third has no
    // entry, so only the second remains.
    WriteSetting("SpellNumLanguages", "3");
    WriteSetting("SpellLanguage1", "Four,16,128,fields.lex");
    WriteSetting("SpellLanguage2", "American,16,128,en_US.lex,none.lex");
    gAppSettings.spellCurrLanguage = 7;
    EXPECT_TRUE(StartSpelling());
    EXPECT_EQ(GetSpellLanguageNames(), Words{"American"});

    // Now only the malformed first entry counts, so a default language is written over it.
    WriteSetting("SpellNumLanguages", "1");
    EXPECT_TRUE(StartSpelling());
    EXPECT_EQ(ReadSetting("SpellLanguage1"), "English (US),16,128,qorspeng.lex,qorhyeng.lex");
    EndSpelling();
}

} // namespace
} // namespace luma
