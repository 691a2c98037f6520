#include "shell/util/settings.h"

#include "platform/graphics/guards.h"
#include "platform/system/profile.h"
#include "shell/util/app_state.h"
#include "shell/util/paths.h"
#include "shell/util/resource_strings.h"
#include "shell/util/text_utils.h"
#include "strings/shell_util.h"

#include <array>

namespace luma {
namespace {

void Parse(std::string_view text, bool& value) {
    const std::string lower = AsciiLower(text);
    value = lower.starts_with("1") || lower.starts_with("true") || lower.starts_with("on");
}
void Parse(std::string_view text, int& value) {
    value = StrToSignedInt(text);
}
void Parse(std::string_view text, std::string& value) {
    value = text;
}
void Parse(std::string_view text, POINT& value) {
    const std::vector<int> numbers = ParseIntList(text, ',', 2);
    value = {numbers[0], numbers[1]};
}
template <class Flag> void Parse(std::string_view text, Flags<Flag>& value) {
    value = Flags<Flag>::FromBits(WORD(StrToSignedInt(text)));
}

std::string Show(bool value) {
    return value ? "true" : "false";
}
std::string Show(int value) {
    return FormatSignedInt(value);
}
std::string Show(const std::string& value) {
    return value;
}
std::string Show(POINT value) {
    return FormatIntList(std::array{value.x, value.y}, ',');
}
template <class Flag> std::string Show(Flags<Flag> value) {
    return FormatSignedInt(value.ToBits());
}

/// The one table behind reading and writing: key, variable, default.
void ForEachSetting(const auto& visit) {
    visit("AppMaximized", gAppMaximized, "true");
    visit("Files", gFilesSetting, "64");
    visit("LastChartDir", gLastChartDir, GetCurrentDir());
    visit("HintOff", gHintOff, "false");
    visit("ToolbarOptions", gToolbarOptions, "5");
    visit("SpellUserDictionary", gSpellUserDictionary,
          JoinPath(UserConfigFolder(), LoadResString(Str::DefaultUserDictionary)));
    visit("SpellOptions", gSpellOptions, "0");
    visit("SpellCurrLanguage", gSpellCurrLanguage, "1");
    visit("ColorPal", gColorPalFlags, "0");
    visit("ColorPalPos", gColorPalPos, "-32767,-32767");
}

void ForEachPageColor(const auto& visit) {
    visit("PageColor", gPageColor, kWhite);
    visit("GridColor", gGridColor, RGB(192, 192, 192));
    visit("TickMarkColor", gTickMarkColor, RGB(192, 192, 192));
}

bool DisplayLacksCyan() {
    const COLORREF nearest = GetNearestColor(OwnedDC(CreateIC("DISPLAY")), RGB(0, 255, 255));
    return GetRValue(nearest) == GetBValue(nearest);
}

} // namespace

std::string ReadSetting(std::string_view key, std::string_view fallback) {
    const std::string value = GetPrivateProfileString(kSettingsSection, key, {}, kSettingsFile);
    return value.empty() ? std::string(fallback) : value;
}

int ReadIntSetting(std::string_view key, int fallback) {
    return GetPrivateProfileInt(kSettingsSection, key, fallback, kSettingsFile);
}

bool WriteSetting(std::string_view key, std::string_view value) {
    return WritePrivateProfileString(kSettingsSection, key, value, kSettingsFile);
}

void ReadSettings() {
    ForEachSetting(
        [](std::string_view key, auto& value, std::string_view fallback) { Parse(ReadSetting(key, fallback), value); });
}

void ReadExtraSettings() {
    gAppFlags = {};
    gAppFlags.Set(AppFlag::FastPalettes, ReadIntSetting("FastPalettes", 0) != 0);
    gAppFlags.Set(AppFlag::Wizard, ReadIntSetting("Wizard", 0) != 0);
    gLumaSteps = ReadIntSetting("LumaSteps", 1) != 0;
    gTutorialDir = GetProfileString(kSettingsSection, "TutorPath", {});
    if (gTutorialDir == "Notutor") gTutorialDir.clear();
    gNoCyanOnDisplay = DisplayLacksCyan();
    ReadPageColors();
}

void WriteSettings() {
    ForEachSetting([](std::string_view key, const auto& value, std::string_view) { WriteSetting(key, Show(value)); });
    WriteSetting("LumaSteps", gLumaSteps ? "1" : "0");
}

void ReadPageColors() {
    ForEachPageColor([](std::string_view key, COLORREF& color, COLORREF fallback) {
        const std::string text = ReadSetting(key);
        const std::vector<int> parts = ParseIntList(text, ' ', 3);
        const bool sound = IsNumericText(text, true) && TokenizeString(text, " ").size() == parts.size();
        color = sound ? RGB(parts[0], parts[1], parts[2]) : fallback;
    });
}

void WritePageColors() {
    ForEachPageColor([](std::string_view key, COLORREF color, COLORREF) {
        WriteSetting(key, FormatText("%d %d %d", GetRValue(color), GetGValue(color), GetBValue(color)));
    });
}

} // namespace luma
