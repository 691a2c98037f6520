// Stops exceptions at an entry point.
#pragma once

#include <exception>

namespace platform {

/// What `action` returns, or that type's zero when it throws.
template <class Action> auto Guarded(Action action) noexcept -> decltype(action()) {
    try {
        return action();
    } catch (const std::exception&) {
        return decltype(action())();
    }
}

/// For an entry point whose failure is not zero.
template <class Result, class Action> Result Guarded(Result failure, Action action) noexcept {
    try {
        return action();
    } catch (const std::exception&) {
        return failure;
    }
}

} // namespace platform
