// The words that the user has added.
#include "text/spell/user_dictionary.h"

#include "platform/base/bytes.h"
#include "platform/modules/spell_charset.h"
#include "platform/system/files.h"

#include <utility>

using namespace platform;

namespace luma {

// Keeps the user's words in the engine's own list and copies them from and to a text file.
// Construction only opens an empty list; LoadUserDictionaryWords fills it, and
// SaveUserDictionaryFile writes the whole list back once a word has been added. Words are
// translated between the file's character set and the engine's on the way.
UserDictionary::UserDictionary(const std::string& path, int charset) : m_path(AbsolutePath(path)), m_charset(charset) {
    IPUSR(UserWordsOperation::Open, {}, m_block);
}

bool UserDictionary::AddToEngine(AnsiView word) {
    const AnsiString translated = TranslateText(word, SpellDirection::ToEngine, m_charset);
    return IPUSR(UserWordsOperation::Add, translated, m_block) == UserWordsStatus::Done;
}

bool UserDictionary::LoadUserDictionaryWords() {
    if (m_loaded) return true;
    const auto contents = FileExists(m_path) ? ReadFileContents(m_path) : Bytes();
    if (!contents) return false;
    AnsiString line;
    for (const BYTE byte : *contents) {
        // For "cat\r\ndog", "cat" is added at the line feed and "dog" after the loop, as the last
        // line needs no line end.
        if (byte == '\n' && !AddToEngine(std::exchange(line, {}))) return false;
        if (byte != '\n' && byte != '\r') line.push_back(char(byte));
    }
    return m_loaded = AddToEngine(line);
}

bool UserDictionary::AddUserWord(AnsiView word) {
    // The file must be read before a word is added, because saving replaces it with the engine's
    // list and would drop words not yet loaded.
    if (!LoadUserDictionaryWords() || !AddToEngine(word)) return false;
    return m_dirty = true;
}

bool UserDictionary::SaveUserDictionaryFile() {
    if (!m_dirty) return true;
    AnsiString text;
    bool translated = true;
    IPUSR(UserWordsOperation::StartListing, {}, m_block);
    while (translated && IPUSR(UserWordsOperation::NextWord, {}, m_block) == UserWordsStatus::Done) {
        const auto word = TranslateChars(m_block.word, SpellDirection::FromEngine, m_charset);
        if (word) text += *word + "\r\n";
        translated = word.has_value();
    }
    IPUSR(UserWordsOperation::EndListing, {}, m_block);
    // A word that cannot be translated prevents the write altogether. After either failure the
    // flag stays set, so the next save tries again.
    m_dirty = !translated || ReplaceFileContents(m_path, BytesOf(text)) != FileError::None;
    return !m_dirty;
}

} // namespace luma
