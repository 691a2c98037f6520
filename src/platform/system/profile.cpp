// Settings files: lines of "key=value" under "[section]" headings. Lines that mean nothing to us are kept.
#include "platform/system/profile.h"

#include "platform/base/ansi.h"
#include "platform/base/bytes.h"
#include "platform/system/files.h"

#include <QLocale>

#include <charconv>
#include <map>
#include <sstream>

namespace platform {
namespace {

std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r";
    const auto first = text.find_first_not_of(kBlanks);
    return first == text.npos ? std::string_view() : text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

bool IsQuoted(std::string_view text) {
    return text.size() >= 2 && text.front() == '"' && text.back() == '"';
}

class ProfileFile {
public:
    explicit ProfileFile(std::string_view file) : m_path(JoinPath(UserConfigFolder(), file)) {
        const Bytes bytes = ReadFileContents(m_path).value_or(Bytes());
        std::istringstream text(std::string(bytes.begin(), bytes.end()));
        std::string section;
        for (std::string line; std::getline(text, line);) {
            const std::string_view trimmed = Trimmed(line);
            const auto equals = trimmed.find('=');
            std::string key;
            if (trimmed.starts_with('['))
                section = Trimmed(trimmed.substr(1, trimmed.find(']') - 1));
            else if (equals != trimmed.npos && !trimmed.starts_with(';'))
                key = Trimmed(trimmed.substr(0, equals));
            m_lines.push_back({section, key, std::string(trimmed)});
        }
    }

    std::optional<std::string> Value(std::string_view section, std::string_view key) {
        const auto line = Find(section, key);
        if (line == m_lines.end()) return std::nullopt;
        const auto value = Trimmed(std::string_view(line->text).substr(line->text.find('=') + 1));
        return std::string(IsQuoted(value) ? value.substr(1, value.size() - 2) : value);
    }

    std::vector<std::string> Keys(std::string_view section) const {
        std::vector<std::string> keys;
        for (const Line& line : m_lines)
            if (!line.key.empty() && EqualsIgnoreCase(line.section, section)) keys.push_back(line.key);
        return keys;
    }

    bool Write(std::string_view section, std::string_view key, std::optional<std::string_view> value) {
        if (Value(section, key) == value) return true;
        if (value && value->find('\n') != value->npos) return false;
        auto line = Find(section, key);
        if (line == m_lines.end()) line = m_lines.insert(EndOfSection(section), {std::string(section)});
        if (value) {
            const std::string quote = Trimmed(*value) != *value || IsQuoted(*value) ? "\"" : "";
            line->text = std::string(key) + '=' + quote + std::string(*value) + quote;
        } else {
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

    Lines::iterator Find(std::string_view section, std::string_view key) {
        return std::ranges::find_if(m_lines, [&](const Line& line) {
            return !line.key.empty() && EqualsIgnoreCase(line.key, key) && EqualsIgnoreCase(line.section, section);
        });
    }

    /// Where a new key goes. Adds the section if need be.
    Lines::iterator EndOfSection(std::string_view section) {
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

std::map<std::string, std::string> LocaleDefaults() {
    const QLocale locale = QLocale::system();
    const bool plain = locale.language() == QLocale::C;
    const std::string date = plain ? "M/d/yy" : locale.dateFormat(QLocale::ShortFormat).toStdString();
    const std::string time = plain ? "h:mm AP" : locale.timeFormat(QLocale::ShortFormat).toStdString();
    const auto separator = [](const std::string& format, const char* fields, char fallback) {
        const auto at = format.find_first_not_of(fields);
        return std::string(1, at != format.npos && std::ispunct(BYTE(format[at])) ? format[at] : fallback);
    };
    const std::string decimal = locale.decimalPoint().toStdString();
    return {
        {"imeasure", plain || locale.measurementSystem() == QLocale::ImperialUSSystem ? "1" : "0"},
        {"sdecimal", decimal},
        {"sthousand", locale.groupSeparator().toStdString()},
        {"slist", decimal == "," ? ";" : ","},
        {"idate", date.starts_with('y')   ? "2"
                  : date.starts_with('d') ? "1"
                                          : "0"},
        {"sdate", separator(date, "dMy", '/')},
        {"sshortdate", date},
        {"itime", time.find_first_of("aA") == time.npos ? "1" : "0"},
        {"stime", separator(time, "hHm", ':')},
        {"itlzero", AsciiLower(time).starts_with("hh") ? "1" : "0"},
        {"s1159", locale.amText().toStdString()},
        {"s2359", locale.pmText().toStdString()},
    };
}

std::optional<std::string> ReadValue(std::string_view section, std::string_view key, std::string_view file) {
    auto value = ProfileFile(file).Value(section, key);
    if (!value && file == kSharedSettingsFile && EqualsIgnoreCase(section, "intl")) {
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
    if (!value || value->empty()) return fallback;
    int number = 0;
    std::from_chars(value->data(), value->data() + value->size(), number);
    return number;
}

bool WritePrivateProfileString(std::string_view section, std::string_view key, std::optional<std::string_view> value,
                               std::string_view file) {
    return ProfileFile(file).Write(section, key, value);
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
    return ProfileFile(kSharedSettingsFile).Keys(section);
}

} // namespace platform
