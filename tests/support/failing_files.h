// Replacing files that fails at a chosen step, as a full disk or a failing device would.
#pragma once

#include "platform/system/file_steps.h"
#include "platform/system/files.h"

#include <cerrno>
#include <filesystem>

namespace test {

/// While it lives, the nth step of replacing a file in `folder` fails: a write as on a full disk, a sync or a rename as
/// on a failing device. Steps for files elsewhere are not counted.
class FailingFileStep {
public:
    FailingFileStep(const std::string& folder, int nth) : m_nth(nth) {
        platform::SetFileStepHook([this, folder, nth](platform::FileStep step, const std::string& target) {
            std::error_code error;
            if (!std::filesystem::equivalent(std::filesystem::path(target).parent_path(), folder, error) ||
                ++m_steps != nth)
                return 0;
            return step == platform::FileStep::Write ? ENOSPC : EIO;
        });
    }
    FailingFileStep(const FailingFileStep&) = delete;
    FailingFileStep& operator=(const FailingFileStep&) = delete;
    ~FailingFileStep() { platform::SetFileStepHook({}); }

    /// Whether a step failed.
    bool Failed() const { return m_steps >= m_nth; }

private:
    int m_nth;
    int m_steps = 0;
};

} // namespace test
