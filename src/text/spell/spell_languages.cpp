// The languages that can be checked.
#include "text/spell/spell_languages.h"

#include "shell/util/paths.h"
#include "shell/util/resource_strings.h"
#include "shell/util/settings.h"
#include "shell/util/text_utils.h"
#include "strings/text_spell.h"

using namespace platform;

namespace luma {
namespace {

// Turns the numbered language entries of the settings into the table of languages that can be
// checked. LoadSpellConfig reads a count and then one entry for each number, and
// ParseSpellLanguage splits an entry at its commas. When no entry can be parsed, a default one is
// written back to the settings and used.
constexpr char kCountKey[] = "SpellNumLanguages";
constexpr char kFolderKey[] = "SpellDictionaryPath";
constexpr int kMaxLanguages = 256;

std::string LanguageKey(int number) {
    return "SpellLanguage" + std::to_string(number);
}

int CodeOf(std::string_view field) {
    // Three characters at most are read after trimming, so "12345" gives 123.
    constexpr std::size_t kDigits = 3;
    return StrToSignedInt(TrimSpaces(field).substr(0, kDigits));
}

} // namespace

std::optional<SpellLanguage> ParseSpellLanguage(std::string_view text) {
    constexpr std::size_t kFields = 5;
    constexpr int kMaxNameLength = 62;
    const std::vector<std::string> fields = TokenizeString(text, ",");
    if (fields.size() < kFields) return std::nullopt;
    return SpellLanguage{std::string(FirstChars(fields[0], kMaxNameLength)), CodeOf(fields[1]), CodeOf(fields[2]),
                         std::string(TrimSpaces(fields[3]))};
}

std::vector<SpellLanguage> LoadSpellConfig() {
    std::vector<SpellLanguage> languages;
    // A zero or negative count skips the loop. Entries that cannot be parsed are passed over, so a
    // place in the table may differ from the number in the key.
    const int count = std::min(ReadIntSetting(kCountKey, 0), kMaxLanguages);
    for (int number = 1; number <= count; ++number)
        if (const auto language = ParseSpellLanguage(ReadSetting(LanguageKey(number)))) languages.push_back(*language);

    std::string folder = ReadSetting(kFolderKey);
    if (languages.empty() || !DirectoryExists(folder)) folder = ProgramDir();
    if (languages.empty()) {
        const std::string standard = LoadResString(Str::DefaultSpellLanguage);
        WriteSetting(kCountKey, "1");
        WriteSetting(kFolderKey, folder);
        WriteSetting(LanguageKey(1), standard);
        languages.push_back(ParseSpellLanguage(standard).value_or(SpellLanguage{}));
    }
    // The folder is joined only after the default has been written, so the settings keep the bare
    // file name.
    for (SpellLanguage& language : languages) language.mainLexicon = JoinPath(folder, language.mainLexicon);
    return languages;
}

} // namespace luma
