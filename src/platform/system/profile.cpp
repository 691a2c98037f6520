// Settings files: lines of "key=value" under "[section]" headings. Lines that mean nothing to us are kept.
#include "platform/system/profile.h"

#include "platform/base/ansi.h"
#include "platform/base/bytes.h"
#include "platform/base/lines.h"
#include "platform/base/std_string.h"
#include "platform/system/files.h"

#include <QLocale>

#include <sys/stat.h>

#include <charconv>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>

namespace platform {
namespace {

// Reads and writes settings files through two routes. Reads go from ReadValue to a shared cache of
// parsed files, which parses again whenever a file's stamp differs. Writes parse the file afresh,
// change one line, replace the whole file and then drop the cached copy. Values missing from the
// shared file's [intl] section come from the system locale.
std::string_view Trimmed(std::string_view text) {
    // With '\r' among the blanks, files with CRLF line ends parse like any other. They are written
    // back with '\n' alone.
    constexpr std::string_view kBlanks = " \t\r";
    const auto first = text.find_first_not_of(kBlanks);
    return first == text.npos ? std::string_view() : text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

bool IsQuoted(std::string_view text) {
    // The size check keeps a lone quote from counting as both the opening and the closing one.
    return text.size() >= 2 && text.front() == '"' && text.back() == '"';
}

class ProfileFile {
public:
    explicit ProfileFile(std::string path) : m_path(std::move(path)) {
        const Bytes bytes = ReadFileContents(m_path).value_or(Bytes());
        std::string section;
        // One entry per line, whether understood or not, so that Write can give the whole file
        // back. `section` carries over from the last heading; lines before the first heading have
        // an empty one.
        ForEachLine({reinterpret_cast<const char*>(bytes.data()), bytes.size()}, [&](std::string_view line) {
            const std::string_view trimmed = Trimmed(line);
            const auto equals = trimmed.find('=');
            std::string key;
            // For "[intl]" the bracket is found at 5, so 4 characters are taken from 1 on. Without
            // a closing bracket the count is huge and the rest of the line becomes the name.
            if (trimmed.starts_with('['))
                section = Trimmed(trimmed.substr(1, trimmed.find(']') - 1));
            else if (equals != trimmed.npos && !trimmed.starts_with(';'))
                key = Trimmed(trimmed.substr(0, equals));
            m_lines.push_back({section, key, std::string(trimmed)});
        });
    }

    // The first of several equal keys wins. A key with nothing after '=' gives an empty string,
    // which callers can tell from a missing key.
    std::optional<std::string> Value(std::string_view section, std::string_view key) const {
        const auto line = std::ranges::find_if(m_lines, [&](const Line& line) { return Matches(line, section, key); });
        if (line == m_lines.end()) return std::nullopt;
        // Only the first '=' separates, so a value may contain more of them.
        const auto value = Trimmed(std::string_view(line->text).substr(line->text.find('=') + 1));
        return std::string(IsQuoted(value) ? value.substr(1, value.size() - 2) : value);
    }

    // In file order and in the file's spelling; a key that occurs twice is listed twice.
    std::vector<std::string> Keys(std::string_view section) const {
        std::vector<std::string> keys;
        for (const Line& line : m_lines)
            if (!line.key.empty() && EqualsIgnoreCase(line.section, section)) keys.push_back(line.key);
        return keys;
    }

    bool Write(std::string_view section, std::string_view key, std::optional<std::string_view> value) {
        // Nothing is written when the value is already there, or when a key to be deleted does not
        // exist.
        if (Value(section, key) == value) return true;
        // A line break would turn the rest of the value into a line of its own at the next
        // reading.
        if (value && value->find('\n') != value->npos) return false;
        auto line = Find(section, key);
        // The new entry's `key` stays empty, so this object would not find it again. That does no
        // harm as long as the object is dropped after one Write, as WritePrivateProfileString
        // does.
        if (line == m_lines.end()) line = m_lines.insert(EndOfSection(section), {std::string(section)});
        if (value) {
            // Reading trims blanks and removes one pair of quotes, so values that would suffer get
            // an extra pair: "a" with its own quotes is stored as ""a"" and comes back as "a".
            const std::string quote = Trimmed(*value) != *value || IsQuoted(*value) ? "\"" : "";
            line->text = std::string(key) + '=' + quote + std::string(*value) + quote;
        } else {
            // The line is one that was found: deleting a missing key has already returned above.
            m_lines.erase(line);
        }
        std::string text;
        for (const Line& each : m_lines) text += each.text + '\n';
        return ReplaceFileContents(m_path, BytesOf(text)) == FileError::None;
    }

private:
    struct Line {
        std::string section;
        std::string key; ///< Empty for headings, comments and the like.
        std::string text;
    };
    using Lines = std::vector<Line>;

    static bool Matches(const Line& line, std::string_view section, std::string_view key) {
        return !line.key.empty() && EqualsIgnoreCase(line.key, key) && EqualsIgnoreCase(line.section, section);
    }
    Lines::iterator Find(std::string_view section, std::string_view key) {
        return std::ranges::find_if(m_lines, [&](const Line& line) { return Matches(line, section, key); });
    }

    /// Where a new key goes. Adds the section if need be.
    Lines::iterator EndOfSection(std::string_view section) {
        // Searching backwards for the last line with text puts a new key before the blank lines
        // that end a section. With "[a]", "x=1", "", "[b]", a key for a goes in at index 2.
        const auto last = std::find_if(m_lines.rbegin(), m_lines.rend(), [&](const Line& line) {
            return !line.text.empty() && EqualsIgnoreCase(line.section, section);
        });
        if (last != m_lines.rend()) return last.base();
        if (!m_lines.empty()) m_lines.emplace_back();
        m_lines.push_back({std::string(section), {}, '[' + std::string(section) + ']'});
        return m_lines.end();
    }

    std::string m_path;
    Lines m_lines;
};

// The keys are in lower case because ReadValue lowers the key it looks for.
std::map<std::string, std::string> LocaleDefaults() {
    const QLocale locale = QLocale::system();
    // The C locale names no country, so it gets fixed American formats.
    const bool plain = locale.language() == QLocale::C;
    const std::string date = plain ? "M/d/yy" : StdString(locale.dateFormat(QLocale::ShortFormat));
    const std::string time = plain ? "h:mm AP" : StdString(locale.timeFormat(QLocale::ShortFormat));
    const auto separator = [](const std::string& format, const char* fields, char fallback) {
        // The first character that is no field letter: "dd.MM.yy" gives '.'. Anything but
        // punctuation gives the fallback. The cast to BYTE matters because ispunct is undefined
        // for negative values.
        const auto at = format.find_first_not_of(fields);
        return std::string(1, at != format.npos && std::ispunct(BYTE(format[at])) ? format[at] : fallback);
    };
    const std::string decimal = StdString(locale.decimalPoint());
    // The codes follow from the formats: "M/d/yy" gives idate 0, "dd.MM.yy" 1 and "yyyy-MM-dd" 2.
    // "HH:mm" has no AM/PM mark, so itime is 1, and its two-digit hour makes itlzero 1. The list
    // separator gives way to ';' where the comma is the decimal sign.
    return {
        {"imeasure", plain || locale.measurementSystem() == QLocale::ImperialUSSystem ? "1" : "0"},
        {"sdecimal", decimal},
        {"sthousand", StdString(locale.groupSeparator())},
        {"slist", decimal == "," ? ";" : ","},
        {"idate", date.starts_with('y')   ? "2"
                  : date.starts_with('d') ? "1"
                                          : "0"},
        {"sdate", separator(date, "dMy", '/')},
        {"sshortdate", date},
        {"itime", time.find_first_of("aA") == time.npos ? "1" : "0"},
        {"stime", separator(time, "hHm", ':')},
        {"itlzero", AsciiLower(time).starts_with("hh") ? "1" : "0"},
        {"s1159", StdString(locale.amText())},
        {"s2359", StdString(locale.pmText())},
    };
}

std::string PathOf(std::string_view file) {
    return JoinPath(UserConfigFolder(), file);
}

/// What tells one state of a file from another.
struct FileStamp {
    dev_t device;
    // A file put in place by renaming has another inode, even if its size and times agree.
    ino_t inode;
    off_t size;
    std::int64_t modified; ///< Nanoseconds since the epoch.
    // The status change time, which moves even when a program sets the modification time back.
    std::int64_t changed;

    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

std::optional<FileStamp> StampOf(const std::string& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) return std::nullopt;
    const auto nanoseconds = [](const timespec& time) {
        return std::int64_t(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
    };
    return FileStamp{status.st_dev, status.st_ino, status.st_size, nanoseconds(status.st_mtim),
                     nanoseconds(status.st_ctim)};
}

/// Settings files as last parsed, kept while their stamps stay the same, since the program reads its settings one
/// value at a time. File times move in coarse steps, so a file changed just before it was read could change again
/// with the same stamp: only a file that had been left alone for a while is kept.
class ParsedProfiles {
public:
    std::shared_ptr<const ProfileFile> Get(const std::string& path) {
        // Taken before the stamp and the parse, so that a file never seems to have rested longer
        // than it had.
        const std::int64_t readAt =
            std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
                .count();
        const std::optional<FileStamp> stamp = StampOf(path);
        const std::lock_guard lock(m_mutex);
        if (const auto kept = m_files.find(path); kept != m_files.end()) {
            // Callers share the parsed file, which stays alive for them after its entry is erased.
            if (stamp && kept->second.first == *stamp) return kept->second.second;
            m_files.erase(kept);
        }
        auto parsed = std::make_shared<const ProfileFile>(path);
        // Kept only if the file had rested for over a second and its stamp is the same after
        // parsing. A file changed at 10.4 s and read at 11.2 s is not kept; read at 11.5 s, it is.
        if (stamp && std::max(stamp->modified, stamp->changed) < readAt - kSettledNanoseconds && StampOf(path) == stamp)
            m_files.try_emplace(path, *stamp, parsed);
        return parsed;
    }

    void Forget(const std::string& path) {
        const std::lock_guard lock(m_mutex);
        m_files.erase(path);
    }

private:
    static constexpr std::int64_t kSettledNanoseconds = 1'000'000'000;

    std::mutex m_mutex;
    std::map<std::string, std::pair<FileStamp, std::shared_ptr<const ProfileFile>>> m_files;
};

ParsedProfiles& Parsed() {
    static auto& parsed = *new ParsedProfiles;
    return parsed;
}

std::optional<std::string> ReadValue(std::string_view section, std::string_view key, std::string_view file) {
    auto value = Parsed().Get(PathOf(file))->Value(section, key);
    // Only a missing key falls back to the locale; one with an empty value in the file stays
    // empty.
    if (!value && file == kSharedSettingsFile && EqualsIgnoreCase(section, "intl")) {
        // Worked out once, at first need, so a later change of locale goes unnoticed.
        static const auto defaults = LocaleDefaults();
        if (const auto found = defaults.find(AsciiLower(key)); found != defaults.end()) return found->second;
    }
    return value;
}

} // namespace

std::string GetPrivateProfileString(std::string_view section, std::string_view key, std::string_view fallback,
                                    std::string_view file) {
    return ReadValue(section, key, file).value_or(std::string(fallback));
}

int GetPrivateProfileInt(std::string_view section, std::string_view key, int fallback, std::string_view file) {
    const auto value = ReadValue(section, key, file);
    // An empty value counts as missing here, whereas GetPrivateProfileString returns it as it is.
    if (!value || value->empty()) return fallback;
    int number = 0;
    // "12 mm" gives 12. Without leading digits, or when the number does not fit an int, `number`
    // stays 0, not `fallback`.
    std::from_chars(value->data(), value->data() + value->size(), number);
    return number;
}

bool WritePrivateProfileString(std::string_view section, std::string_view key, std::optional<std::string_view> value,
                               std::string_view file) {
    const std::string path = PathOf(file);
    // Parsed from disk instead of the cache, so lines that other programs have added since are
    // kept.
    const bool written = ProfileFile(path).Write(section, key, value);
    Parsed().Forget(path);
    return written;
}

std::string GetProfileString(std::string_view section, std::string_view key, std::string_view fallback) {
    return GetPrivateProfileString(section, key, fallback, kSharedSettingsFile);
}

int GetProfileInt(std::string_view section, std::string_view key, int fallback) {
    return GetPrivateProfileInt(section, key, fallback, kSharedSettingsFile);
}

bool WriteProfileString(std::string_view section, std::string_view key, std::optional<std::string_view> value) {
    return WritePrivateProfileString(section, key, value, kSharedSettingsFile);
}

std::vector<std::string> GetProfileKeys(std::string_view section) {
    // Lists only what the file holds; the locale's defaults are not among the keys.
    return Parsed().Get(PathOf(kSharedSettingsFile))->Keys(section);
}

} // namespace platform
