// The languages that can be checked, as the settings file lists them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace luma {

struct SpellLanguage {
    std::string name;
    int code = 0;
    int dialect = 0;
    std::string mainLexicon; ///< A file name in the settings, a path in the table.
};

/// "name,code,dialect,main lexicon,hyphenation lexicon"; the last must be there, but is not used.
std::optional<SpellLanguage> ParseSpellLanguage(std::string_view text);
/// Never empty: settings without a valid language are given the default one.
std::vector<SpellLanguage> LoadSpellConfig();

} // namespace luma
