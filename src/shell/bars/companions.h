// The other programs of the family, which find each other through the settings file.
#pragma once

#include <string_view>

namespace luma {

struct Companion {
    std::string_view name;
    std::string_view defaultFile;
};

inline constexpr Companion kStepwright{"QOR Stepwright", "QORSTEP.EXE"};
inline constexpr Companion kTabulyst{"QOR Tabulyst", "QORTABL.EXE"};

void RegisterSelfAsComponent();
bool IsCompanionInstalled(const Companion& companion);
/// Tells the user when it cannot be started.
bool LaunchCompanion(const Companion& companion);

} // namespace luma
