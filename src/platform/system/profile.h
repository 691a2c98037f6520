// Settings files. Sections and keys match in any letter case; a damaged or missing file gives the defaults.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A `file` without a folder, such as "QOR.INI", lies in the user's settings folder.

std::string GetPrivateProfileString(std::string_view section, std::string_view key, std::string_view fallback,
                                    std::string_view file);
/// The leading number of the value; 0 when the value does not start with one.
int GetPrivateProfileInt(std::string_view section, std::string_view key, int fallback, std::string_view file);
/// No value deletes the key.
bool WritePrivateProfileString(std::string_view section, std::string_view key, std::optional<std::string_view> value,
                               std::string_view file);

inline constexpr std::string_view kSharedSettingsFile = "WIN.INI";

// The same for WIN.INI, the settings that all programs of the family share. What its section [intl] lacks comes from
// the locale: iMeasure, sDecimal, sThousand, sList, iDate, sDate, sShortDate, iTime, sTime, iTLZero, s1159 and s2359.

std::string GetProfileString(std::string_view section, std::string_view key, std::string_view fallback);
int GetProfileInt(std::string_view section, std::string_view key, int fallback);
bool WriteProfileString(std::string_view section, std::string_view key, std::optional<std::string_view> value);
std::vector<std::string> GetProfileKeys(std::string_view section);

} // namespace platform
