// The dialog that tells how far printing has come, and lets the user cancel it.
#pragma once

#include "shell/util/window_utils.h"

#include <optional>
#include <string>

namespace luma {

using platform::HWND;

/// While it exists, the dialog is all of the program that takes input.
class PrintStatus {
public:
    explicit PrintStatus(const std::string& printer);
    PrintStatus(const PrintStatus&) = delete;
    PrintStatus& operator=(const PrintStatus&) = delete;
    ~PrintStatus();

    void ShowChart(const std::string& name) const;
    void ShowPrintPageCount(int page, int pageCount) const;

    /// Handles the waiting messages; false once the job has been cancelled.
    bool Proceed();
    void Cancel() { m_cancelled = true; }
    bool Cancelled() const { return m_cancelled; }

private:
    HWND m_dialog;
    std::optional<ScopedDisable> m_disabled;
    bool m_cancelled = false;
};

} // namespace luma
