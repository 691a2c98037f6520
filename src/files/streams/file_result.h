// How a file operation ended.
#pragma once

#include "platform/base/types.h"

namespace luma {

using platform::StringId;

/// Done (`{}`), cancelled by the user, or failed with a message for the caller to show (`return Str::...`).
class [[nodiscard]] FileResult {
public:
    constexpr FileResult() = default;
    constexpr FileResult(StringId message) : m_message(message) {}
    static constexpr FileResult Cancel() {
        FileResult result;
        result.m_cancelled = true;
        return result;
    }

    constexpr bool Ok() const { return !Cancelled() && !Failed(); }
    constexpr bool Cancelled() const { return m_cancelled; }
    constexpr bool Failed() const { return m_message != StringId::None; }
    /// StringId::None unless it failed.
    constexpr StringId Message() const { return m_message; }

    friend constexpr bool operator==(FileResult, FileResult) = default;

private:
    StringId m_message = StringId::None;
    bool m_cancelled = false;
};

} // namespace luma
