// The hourglass around long work.
#pragma once

namespace luma {

void PushWaitCursor();
void PopCursor();

class [[nodiscard]] WaitCursor {
public:
    WaitCursor() { PushWaitCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
    ~WaitCursor() { PopCursor(); }
};

} // namespace luma
