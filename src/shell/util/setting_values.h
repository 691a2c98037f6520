// How values of each type are written in the settings file. Reading never fails: what makes no sense counts as 0.
#pragma once

#include "platform/base/flags.h"
#include "platform/base/types.h"
#include "shell/util/text_utils.h"

#include <string>
#include <string_view>

namespace luma {

using platform::Flags, platform::POINT, platform::WORD;

/// True for what starts with "1", "true" or "on", in any letter case.
void ParseSetting(std::string_view text, bool& value);
void ParseSetting(std::string_view text, int& value);
void ParseSetting(std::string_view text, std::string& value);
void ParseSetting(std::string_view text, POINT& value);
template <class Flag> void ParseSetting(std::string_view text, Flags<Flag>& value) {
    value = Flags<Flag>::FromBits(WORD(StrToSignedInt(text)));
}

std::string FormatSetting(bool value);
std::string FormatSetting(int value);
std::string FormatSetting(const std::string& value);
std::string FormatSetting(POINT value);
template <class Flag> std::string FormatSetting(Flags<Flag> value) {
    return FormatSignedInt(value.ToBits());
}

} // namespace luma
