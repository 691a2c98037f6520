// The library's Debug setting, which start-up reads.
#pragma once

namespace gfx {

inline bool gDebugOutput = false;

} // namespace gfx
