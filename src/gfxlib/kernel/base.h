// What every file of the graphics library starts from.
#pragma once

#include "platform/base/flags.h"
#include "platform/base/rect.h"
#include "vbm/boundary.h"

namespace gfx {

using platform::HMODULE;

inline constexpr unsigned kMajorVersion = 4, kMinorVersion = 2;

/// The owner of the library's strings and bitmaps.
HMODULE LibraryModule();

} // namespace gfx
