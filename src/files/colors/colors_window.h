// The floating Colors window, and which part of the selection its colour goes to.
#pragma once

#include "platform/base/flags.h"
#include "platform/base/types.h"

#include <array>

namespace luma {

using platform::COLORREF, platform::Flags, platform::HWND, platform::SIZE, platform::WORD;

enum class ColorTarget { None = -1, Fill1 = 0, Fill2 = 1, Line = 2, Text = 3 };

/// What a colour is applied to.
enum class ColorKind : WORD { Fill1 = 0x01, Fill2 = 0x02, Border = 0x04, Text = 0x08, Fourth = 0x10, Line = 0x80 };
using ColorKinds = Flags<ColorKind>;

/// The selection's colours, by ColorTarget.
struct ColorTargetSet {
    struct Entry {
        COLORREF color = 0;
        bool common = false;  ///< The whole selection has this one colour.
        bool applies = false; ///< Something selected has such a colour.
    };

    std::array<Entry, 4> entries{};

    Entry& operator[](ColorTarget target) { return entries.at(std::size_t(target)); }
    const Entry& operator[](ColorTarget target) const { return entries.at(std::size_t(target)); }
};

/// The Colors window, from its creation at start-up until the frame is destroyed.
inline HWND gColorsDlg;

inline ColorTarget gColorTarget = ColorTarget::None;
inline ColorKinds gColorTargetKind;

/// Creates the hidden window and keeps it in gColorsDlg. A click on a colour goes to the frame as a command.
HWND CreateColorsWindow(HWND frame);
SIZE GetColorsWindowSize(bool unfolded);
/// The colour of the marked cell; white when there is none.
COLORREF GetCurrentBarColor();

/// Chooses the first target that `kinds` names, or none.
void SetColorTarget(ColorKinds kinds);
void ShowTargetColor();
ColorTargetSet& GetCurrentColorRecord();
/// When no target is chosen, the first that applies becomes it.
void SetCurrentColorRecord(const ColorTargetSet& colors);

void SetPageColorFromColorBar();
void SetGridColorFromColorBar();
void ApplyPageColorsToAllCharts(COLORREF page, COLORREF grid, COLORREF tickMarks);

} // namespace luma
