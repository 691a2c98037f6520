// Atoms: short texts behind 16-bit numbers. They last as long as the process.
#pragma once

#include "platform/base/types.h"

#include <string>
#include <string_view>

namespace platform {

/// The same text always gives the same atom.
WORD GlobalAddAtom(std::string_view text);
std::string GlobalGetAtomName(WORD atom);

} // namespace platform
