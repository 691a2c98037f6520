// The direction rule of every shadow and extrusion.
#pragma once

#include "shell/util/base.h"

namespace luma {

/// `direction` is an extrusion's code, or a shadow's less 4: lower right, lower left, upper right, upper left.
constexpr POINT GetEffectOffset(int direction, int depth) {
    switch (direction) {
    case 0:
    case 1: return {depth, depth};
    case 2: return {-depth, depth};
    case 3: return {depth, -depth};
    case 4: return {-depth, -depth};
    default: return {};
    }
}

} // namespace luma
