// A small program that uses every kind of window, for the windowing tests to work.
#pragma once

#include "platform/windows/window.h"

#include <string>
#include <vector>

namespace sample {

using platform::HWND;

enum Command { kNew = 100, kOptions, kLocked, kTile, kExit, kFirstChild = 5000 };
enum Control {
    kName = 10,
    kCount,
    kBold,
    kLeft,
    kRight,
    kFruit,
    kSize,
    kUnit,
    kLevel,
    kSwatches,
    kMore,
    kExtra,
    kNotes
};

inline constexpr int kLineHeight = 20;

struct Program {
    HWND frame, client, tool;
    std::vector<HWND> documents;
    std::vector<std::string> log; ///< What the windows were told, in order.
    int scrolledLines = 0;
};

inline Program gProgram;

int Main();

} // namespace sample
