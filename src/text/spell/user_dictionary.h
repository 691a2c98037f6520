// The words that the user has added: a Windows-1252 text file with one word on each line.
#pragma once

#include "platform/base/ansi.h"
#include "platform/modules/spell_charset.h"
#include "platform/modules/spell_engine.h"

namespace luma {

using platform::AnsiView, platform::UserWordsBlock, platform::kUserDictionaryCharset;

class UserDictionary {
public:
    /// `charset` is the character set of the words in the file, as the engine knows it.
    explicit UserDictionary(const std::string& path, int charset = kUserDictionaryCharset);
    UserDictionary(const UserDictionary&) = delete;
    UserDictionary& operator=(const UserDictionary&) = delete;

    const std::string& Path() const { return m_path; }
    const UserWordsBlock& Block() const { return m_block; }

    /// Reads the file, once. A file that does not exist yet is an empty dictionary.
    [[nodiscard]] bool LoadUserDictionaryWords();
    [[nodiscard]] bool AddUserWord(AnsiView word);
    /// When words were added. A failure, or a character set without a table, leaves the old file as it was.
    [[nodiscard]] bool SaveUserDictionaryFile();

private:
    bool AddToEngine(AnsiView word);

    std::string m_path;
    int m_charset;
    UserWordsBlock m_block;
    bool m_loaded = false;
    bool m_dirty = false;
};

} // namespace luma
