// The module that checks words against Hunspell's dictionaries.
#include "platform/modules/spelling_module.h"

#include <hunspell.hxx>

namespace platform {

// Wraps a Hunspell object behind a table of plain functions, so that callers need neither its
// header nor its library. Open creates the dictionary that the other functions take, and the
// caller owns it until it passes it to Close.
struct SpellingDictionary {
    SpellingDictionary(const std::string& affixes, const std::string& words) : engine(affixes.c_str(), words.c_str()) {}

    Hunspell engine;
};

namespace {

SpellingDictionary* Open(const std::string& affixes, const std::string& words) {
    return new SpellingDictionary(affixes, words);
}

void Close(SpellingDictionary* dictionary) {
    delete dictionary;
}

bool Knows(SpellingDictionary& dictionary, const std::string& word) {
    return dictionary.engine.spell(word);
}

std::vector<std::string> Suggest(SpellingDictionary& dictionary, const std::string& word) {
    return dictionary.engine.suggest(word);
}

std::string Encoding(SpellingDictionary& dictionary) {
    return dictionary.engine.get_dict_encoding();
}

// Filled by position, so the order must match the members of SpellingProcs.
constexpr SpellingProcs kProcs{Open, Close, Knows, Suggest, Encoding};

} // namespace
} // namespace platform

// C linkage keeps the exported name unmangled, so that it can be looked up as kSpellingEntry.
extern "C" __attribute__((visibility("default"))) const platform::SpellingProcs* QorSpellingProcs() {
    return &platform::kProcs;
}
