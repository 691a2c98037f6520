// The box that reports a failed internal check.
#include "shell/util/assertion.h"

#include "platform/windows/dialog.h"
#include "shell/util/format.h"
#include "shell/util/paths.h"

using namespace platform;

namespace luma {

bool Verify(bool condition, std::string_view expression, std::string_view file, int line) {
    if (!condition) {
        MessageBox({}, FormatText("%s\nFile %s,   Line %d", expression, GetPathTail(file), line), "Assertion Failed",
                   MB_SYSTEMMODAL);
    }
    return condition;
}

} // namespace luma
