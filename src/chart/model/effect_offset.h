// The direction rule of every shadow and extrusion.
#pragma once

#include "files/shapes/attributes.h"

namespace luma {

using platform::POINT;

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

/// Of an extrusion or a shadow; zero for any other effect.
constexpr POINT GetEffectOffset(Effect effect, int depth) {
    constexpr int kDirections = 4;
    if (effect.IsShadow()) return GetEffectOffset(int(effect.code) - kDirections, depth);
    return effect.IsExtrusion() ? GetEffectOffset(int(effect.code), depth) : POINT{};
}

} // namespace luma
