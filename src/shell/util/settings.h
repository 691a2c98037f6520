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
