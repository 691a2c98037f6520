// Asks a type manager, when one is loaded, which faces it can draw.
#pragma once

#include <string>

namespace luma {

/// Looks for a running type manager and binds to it. It is never loaded by us.
bool BindAtm();

/// False unless BindAtm found a type manager that has this face.
bool CallAtmFontAvailable(const std::string& face, int weight, bool italic, bool underline, bool strikeOut);

} // namespace luma
