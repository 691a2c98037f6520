// Hunspell's dictionaries, reached through a module of its own, loaded when a word is first checked, so that a
// program that checks none loads neither the module nor Hunspell.
#pragma once

#include <string>
#include <vector>

namespace platform {

struct SpellingDictionary;

/// The module's entry, which the module exports under `kSpellingEntry`. Words are in the dictionary's encoding.
struct SpellingProcs {
    /// Never null; a dictionary whose files cannot be read knows no word.
    SpellingDictionary* (*open)(const std::string& affixes, const std::string& words);
    void (*close)(SpellingDictionary* dictionary);
    bool (*knows)(SpellingDictionary& dictionary, const std::string& word);
    std::vector<std::string> (*suggest)(SpellingDictionary& dictionary, const std::string& word);
    std::string (*encoding)(SpellingDictionary& dictionary);
};

/// The module lies in the same folder as this library.
inline constexpr char kSpellingModule[] = "libqorspelling.so";
inline constexpr char kSpellingEntry[] = "QorSpellingProcs";

} // namespace platform
