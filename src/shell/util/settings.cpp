// The program's settings: read at start, written at exit.
#include "shell/util/settings.h"

#include "platform/graphics/guards.h"
#include "platform/system/profile.h"
#include "shell/util/paths.h"
#include "shell/util/resource_strings.h"
#include "shell/util/setting_values.h"
#include "shell/util/text_utils.h"
#include "strings/shell_util.h"

using namespace platform;

namespace luma {
namespace {

/// The one table behind reading and writing: key, variable, default.
void ForEachSetting(const auto& visit) {
    visit("AppMaximized", gAppSettings.appMaximized, "true");
    visit("Files", gAppSettings.files, "64");
    visit("LastChartDir", gAppSettings.lastChartDir, GetCurrentDir());
    visit("HintOff", gAppSettings.hintOff, "false");
    visit("ToolbarOptions", gAppSettings.toolbarOptions, "5");
    visit("SpellUserDictionary", gAppSettings.spellUserDictionary,
          JoinPath(UserConfigFolder(), LoadResString(Str::DefaultUserDictionary)));
    visit("SpellOptions", gAppSettings.spellOptions, "0");
    visit("SpellCurrLanguage", gAppSettings.spellCurrLanguage, "1");
    visit("ColorPal", gAppSettings.colorPalFlags, "0");
    visit("ColorPalPos", gAppSettings.colorPalPos, "-32767,-32767");
}

void ForEachPageColor(const auto& visit) {
    visit("PageColor", gAppSettings.pageColor, kWhite);
    visit("GridColor", gAppSettings.gridColor, RGB(192, 192, 192));
    visit("TickMarkColor", gAppSettings.tickMarkColor, RGB(192, 192, 192));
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
    ForEachSetting([](std::string_view key, auto& value, std::string_view fallback) {
        ParseSetting(ReadSetting(key, fallback), value);
    });
}

void ReadExtraSettings() {
    gAppFlags = {};
    gAppFlags.Set(AppFlag::FastPalettes, ReadIntSetting("FastPalettes", 0) != 0);
    gAppFlags.Set(AppFlag::Wizard, ReadIntSetting("Wizard", 0) != 0);
    gAppSettings.lumaSteps = ReadIntSetting("LumaSteps", 1) != 0;
    gAppSettings.tutorialDir = GetProfileString(kSettingsSection, "TutorPath", {});
    if (gAppSettings.tutorialDir == "Notutor") gAppSettings.tutorialDir.clear();
    gAppSettings.noCyanOnDisplay = DisplayLacksCyan();
    ReadPageColors();
}

void WriteSettings() {
    ForEachSetting(
        [](std::string_view key, const auto& value, std::string_view) { WriteSetting(key, FormatSetting(value)); });
    WriteSetting("LumaSteps", gAppSettings.lumaSteps ? "1" : "0");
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
