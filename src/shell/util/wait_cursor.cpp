// The hourglass around long work.
#include "shell/util/wait_cursor.h"

#include "platform/windows/input.h"

#include <vector>

namespace luma {
namespace {

// The most recent is last, so nested waits put the cursors back in reverse order.
std::vector<platform::HCURSOR> gReplacedCursors;

} // namespace

void PushWaitCursor() {
    gReplacedCursors.push_back(platform::SetCursor(platform::LoadCursor(platform::IDC_WAIT)));
}

void PopCursor() {
    // A pop without a push leaves the cursor as it is.
    if (gReplacedCursors.empty()) return;
    platform::SetCursor(gReplacedCursors.back());
    gReplacedCursors.pop_back();
}

} // namespace luma
