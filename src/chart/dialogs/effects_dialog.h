// The Effects dialog: shadows, 3-D and plaques, with a preview of the selected shape or line.
#pragma once

#include "files/shapes/attributes.h"

#include <optional>

namespace luma {

using platform::HWND;

struct EffectChoice {
    Effect effect;
    int depth = 0;
    bool includesLines = false;
};

bool RegisterEffectsPreviewClass();
/// For the selection of the active chart. Nothing when the user cancels.
std::optional<EffectChoice> RunEffectsDialog(HWND owner);

} // namespace luma
