// The run-length packing of files and drawings.
#pragma once

#include "gfxlib/kernel/base.h"

namespace gfx {

using platform::BYTE, platform::ByteView, platform::Bytes;

/// Is followed by a count and a value. Every other byte stands for itself.
inline constexpr BYTE kRunMark = 0xFF;

Bytes PackRuns(ByteView data);

} // namespace gfx
