// Finds a module's resource files and reads its string tables.
#include "platform/system/resources.h"

#include "platform/base/ansi.h"
#include "platform/base/bytes.h"
#include "platform/base/lines.h"
#include "platform/system/files.h"
#include "platform/system/modules.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <vector>

namespace platform {
namespace {

using FileIndex = std::map<std::string, std::string>;

/// A module's strings, kept for as long as the program runs: one block of text, and where each string lies in it.
class StringTable {
public:
    // Relies on the map's ascending order to leave m_entries sorted, which the binary search in
    // Find needs.
    explicit StringTable(const std::map<StringId, std::string>& strings) {
        std::size_t length = 0;
        for (const auto& [id, text] : strings) length += text.size();
        m_text.reserve(length);
        m_entries.reserve(strings.size());
        for (const auto& [id, text] : strings) {
            // Noted before the text is appended: 1 "ab" and 2 "cde" give starts 0 and 2. Offsets,
            // unlike pointers, also stay right when the table is moved into LoadString's map.
            m_entries.push_back({id, std::uint32_t(m_text.size()), std::uint32_t(text.size())});
            m_text += text;
        }
    }

    std::string Find(StringId id) const {
        const auto found = std::ranges::lower_bound(m_entries, id, {}, &Entry::id);
        return found == m_entries.end() || found->id != id ? std::string() : m_text.substr(found->start, found->size);
    }

private:
    struct Entry {
        StringId id;
        std::uint32_t start;
        std::uint32_t size;
    };
    std::string m_text;
    std::vector<Entry> m_entries; ///< By id.
};

const char* FolderName(ResourceType type) {
    // In the order of ResourceType, whose value is the index; a new type needs its folder at the
    // same place.
    constexpr const char* kNames[] = {"bitmaps", "cursors", "icons", "text", "data"};
    return kNames[int(type)];
}

/// The files of one folder by resource key: those written by hand, and those that the build generates.
FileIndex IndexFolder(const std::string& folder) {
    FileIndex index;
    // emplace leaves an existing key alone, so a file under "resources" wins over a generated one
    // of the same key.
    for (const char* root : {"resources", "generated"}) {
        const std::string path = JoinPath(JoinPath(ShippedDataFolder(), root), folder);
        // The key ends at the first '-' or '.': "12-arrow.png" becomes "12" and "logo.svg" becomes
        // "LOGO".
        for (const std::string& name : ListFiles(path))
            index.emplace(AsciiUpper(name.substr(0, name.find_first_of("-."))), JoinPath(path, name));
    }
    return index;
}

char Unescaped(char letter) {
    switch (letter) {
    case 'n': return '\n';
    case 'r': return '\r';
    case 't': return '\t';
    case '0': return '\0';
    // Covers the escaped quote and backslash, which stand for themselves.
    default: return letter;
    }
}

/// The text up to the closing quote, or up to the last character where there is none. "\xNN" is the character of that
/// code, not a byte.
std::string Unquoted(std::string_view rest) {
    std::string text;
    // Stopping one short of the end means that a backslash found before `end` has a character
    // after it to read.
    const std::size_t end = rest.empty() ? 0 : rest.size() - 1;
    for (std::size_t i = 0; i < end && rest[i] != '"'; ++i) {
        const auto special = [](char letter) { return letter == '"' || letter == '\\'; };
        const std::size_t plain = std::find_if(rest.begin() + i, rest.begin() + end, special) - rest.begin();
        text.append(rest.substr(i, plain - i));
        if (plain == end || rest[plain] == '"') break;
        // `i` now stands on the letter after the backslash, and the loop's own step moves past it.
        // In a\x41b" it goes from 'x' at 2 to the last digit at 4, then on to 'b', giving "aAb".
        i = plain + 1;
        if (rest[i] == 'x' && i + 2 < rest.size()) {
            BYTE code = 0;
            std::from_chars(&rest[i + 1], &rest[i + 1] + 2, code, 16);
            text += ToUtf8(AnsiString(1, char(code)));
            i += 2;
        } else {
            text += Unescaped(rest[i]);
        }
    }
    return text;
}

StringTable ReadStrings(const std::string& module) {
    std::map<StringId, std::string> strings;
    // Files are read in the order of their keys, so an id in a later file replaces the same id
    // from an earlier one.
    for (const auto& [key, path] : IndexFolder(JoinPath(module, "strings")))
        ReadStringTable(TextOf(ReadFileContents(path).value_or(Bytes())), strings);
    return StringTable(strings);
}

std::optional<Bytes> LoadResource(HMODULE module, ResourceType type, const ResourceName& name) {
    const auto path = FindResource(module, type, name);
    return path ? ReadFileContents(*path) : std::nullopt;
}

} // namespace

void ReadStringTable(std::string_view text, std::map<StringId, std::string>& strings) {
    ForEachLine(text, [&](std::string_view line) {
        // Lines that do not start with a positive number, such as blank ones, give 0 or less and
        // are skipped. atoi needs a terminated string, hence the copy.
        const int id = std::atoi(std::string(line).c_str());
        const auto quote = line.find('"');
        if (id > 0 && quote != line.npos) strings[StringId(id)] = Unquoted(line.substr(quote + 1));
    });
}

std::optional<std::string> FindResource(HMODULE module, ResourceType type, const ResourceName& name) {
    static std::map<std::string, FileIndex> folders;
    const std::string folder = JoinPath(GetModuleName(module), FolderName(type));
    const auto [index, isNew] = folders.try_emplace(folder);
    // Each folder is listed once, at the first request, and even an empty result is kept. Files
    // added later are not found until the program restarts.
    if (isNew) index->second = IndexFolder(folder);
    const auto found = index->second.find(AsciiUpper(name.key));
    if (found == index->second.end()) return std::nullopt;
    return found->second;
}

std::optional<Bytes> LoadResourceData(HMODULE module, const ResourceName& name) {
    return LoadResource(module, ResourceType::Data, name);
}

std::optional<std::string> LoadResourceText(HMODULE module, const ResourceName& name) {
    const auto bytes = LoadResource(module, ResourceType::Text, name);
    if (!bytes) return std::nullopt;
    return TextOf(*bytes);
}

std::string LoadString(HMODULE module, StringId id) {
    static std::map<HMODULE, StringTable> tables;
    auto table = tables.find(module);
    // A module's tables are read at its first string. One without strings gets an empty table, so
    // its files are not searched for again.
    if (table == tables.end()) table = tables.emplace(module, ReadStrings(GetModuleName(module))).first;
    return table->second.Find(id);
}

} // namespace platform
