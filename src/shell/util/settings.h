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
/// Program-wide, because the flag word is the one state that the shell, the charts, the files and the OLE server all
/// test and set: whether charts repaint, whether a workspace loads or all charts close, and the Quick Tour.
inline Flags<AppFlag> gAppFlags;

/// What the settings file holds for the whole program, with what follows from the display.
struct AppSettings {
    bool appMaximized = true;
    int files = 64;
    std::string lastChartDir;
    bool hintOff = false;
    Flags<ToolbarOption> toolbarOptions{ToolbarOption::ColorButtons, ToolbarOption::Tooltips};
    std::string spellUserDictionary;
    int spellOptions = 0;      ///< Bit 0: ignore words with numbers.
    int spellCurrLanguage = 1; ///< Counted from 1.
    Flags<ColorPalFlag> colorPalFlags;
    POINT colorPalPos{kNoPosition, kNoPosition};
    bool lumaSteps = true;   ///< The cue cards are open, and follow the active chart.
    std::string tutorialDir; ///< "TutorPath"; empty for the shipped tours.

    // What new charts start with.
    COLORREF pageColor = kWhite;
    COLORREF gridColor = RGB(192, 192, 192);
    COLORREF tickMarkColor = RGB(192, 192, 192);

    /// Grid colours must be checked against the page colour, because the display cannot show cyan.
    bool noCyanOnDisplay = false;
};
/// Program-wide, because the settings file belongs to the program and not to a chart: one routine reads it at start,
/// another writes it at exit, and the frame, the toolbars, the palettes and spelling keep their choices in it.
inline AppSettings gAppSettings;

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
