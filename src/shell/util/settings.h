// The program's settings: read at start, written at exit.
#pragma once

#include "platform/base/flags.h"
#include "platform/base/types.h"

#include <string>
#include <string_view>

namespace luma {

using platform::COLORREF, platform::Flags, platform::POINT, platform::RGB, platform::WORD, platform::kWhite;

inline constexpr std::string_view kSettingsFile = "QOR.INI";
inline constexpr std::string_view kSettingsSection = "Lumadraft";

/// A coordinate that stands for "no position stored".
inline constexpr int kNoPosition = -32767;

enum class ToolbarOption : WORD { ColorButtons = 1, LargeButtons = 2, Tooltips = 4 };
enum class ColorPalFlag : WORD { Shown = 1, Unfolded = 2 };

/// The program-wide flag word: Wizard and FastPalettes come from the settings, the others are states.
enum class AppFlag : WORD {
    NoRepaint = 0x0001, ///< Charts and toolbars are not repainted while a workspace's charts load.
    LoadingWorkspace = 0x0002,
    ClosingAll = 0x0004,
    QuickTour = 0x0008,
    FastPalettes = 0x0010,
    Wizard = 0x0020,
    SlideShow = 0x0200,
};
inline Flags<AppFlag> gAppFlags;

inline bool gAppMaximized = true;
inline int gFilesSetting = 64;
inline std::string gLastChartDir;
inline bool gHintOff = false;
inline Flags<ToolbarOption> gToolbarOptions{ToolbarOption::ColorButtons, ToolbarOption::Tooltips};
inline std::string gSpellUserDictionary;
inline int gSpellOptions = 0;      ///< Bit 0: ignore words with numbers.
inline int gSpellCurrLanguage = 1; ///< Counted from 1.
inline Flags<ColorPalFlag> gColorPalFlags;
inline POINT gColorPalPos{kNoPosition, kNoPosition};
inline bool gLumaSteps = true;   ///< The cue cards are open, and follow the active chart.
inline std::string gTutorialDir; ///< "TutorPath"; empty for the shipped tours.

// What new charts start with.
inline COLORREF gPageColor = kWhite;
inline COLORREF gGridColor = RGB(192, 192, 192);
inline COLORREF gTickMarkColor = RGB(192, 192, 192);

/// Grid colours must be checked against the page colour, because the display cannot show cyan.
inline bool gNoCyanOnDisplay = false;

void ReadSettings();
/// The keys that are read but not written back, and what follows from the display and the locale.
void ReadExtraSettings();
void WriteSettings();
void ReadPageColors();
void WritePageColors();

// Single keys of the program's section.
std::string ReadSetting(std::string_view key, std::string_view fallback = {});
int ReadIntSetting(std::string_view key, int fallback);
bool WriteSetting(std::string_view key, std::string_view value);

} // namespace luma
