// Guards for what must be undone on every path out of a scope.
#pragma once

#include <utility>

namespace platform {

/// Runs an action when the scope ends.
template <class Action> class [[nodiscard]] ScopeExit {
public:
    explicit ScopeExit(Action action) : m_action(std::move(action)) {}
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;
    ~ScopeExit() { m_action(); }

private:
    Action m_action;
};

/// Gives a variable another value until the scope ends.
template <class T> class [[nodiscard]] ScopedValue {
public:
    template <class U>
    ScopedValue(T& variable, U&& value)
        : m_variable(variable), m_old(std::exchange(variable, std::forward<U>(value))) {}
    ScopedValue(const ScopedValue&) = delete;
    ScopedValue& operator=(const ScopedValue&) = delete;
    ~ScopedValue() { m_variable = std::move(m_old); }

private:
    T& m_variable;
    T m_old;
};

} // namespace platform
