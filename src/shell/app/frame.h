// The program's main window.
#pragma once

#include "platform/base/types.h"

namespace luma {

using platform::HWND;

inline constexpr char kFrameClass[] = "KVR:LUMA2";
inline constexpr int kProgramIcon = 3200;

bool RegisterFrameClass();
/// Makes the frame, hidden, with its bars, and keeps it in gFrame.window.
HWND CreateMainWindow();

} // namespace luma
