// What the user has asked to be printed, and the Print dialog that asks.
#pragma once

#include "render/metafile/color_mode.h"

namespace luma {

using platform::HWND, platform::SIZE;

enum class PrintRange { CurrentChart, AllCharts, SelectedObjects };
enum class PrintScaling { None, Percent, FitToPages };

struct PrintJobState {
    int copies = 1;
    bool toFile = false;
    PrintRange range = PrintRange::CurrentChart;
    PrintScaling scaling = PrintScaling::None;
    int percent = 100;
    SIZE fitPages{1, 1};
    ColorMode colorMode = ColorMode::Color;
};

/// Changes the job only when the user chooses OK.
bool RunPrintDialog(HWND owner, PrintJobState& job);

} // namespace luma
