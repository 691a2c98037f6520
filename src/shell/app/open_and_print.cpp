// Opening files that are named from outside: on the command line, by a drop, or in a message to the frame.
#include "shell/app/open_and_print.h"

#include "files/commands/file_commands.h"
#include "shell/util/commands.h"
#include "shell/util/mdi_manager.h"

#include <climits>
#include <utility>

using namespace platform;

namespace luma {

bool OpenNamedFile(const std::string& path) {
    return !path.empty() && OpenDocumentFile(gFrame.window, path, false).Ok();
}

bool OpenAndPrint(const std::string& path) {
    const int before = CountMdiChildren();
    if (!OpenNamedFile(path)) return false;
    for (int opened = CountMdiChildren() - before; opened > 0; --opened) {
        SendCommand(Cmd::Print);
        SendCommand(Cmd::Close);
    }
    return true;
}

LRESULT FileNameInbox::Receive(WPARAM lengthOrByte, LPARAM token) {
    if (token == 0) {
        m_name.clear();
        m_length = std::clamp<WPARAM>(lengthOrByte, 0, PATH_MAX);
        return m_length > 0;
    }
    if (m_name.size() >= m_length) return 0;
    m_name += char(lengthOrByte);
    return LRESULT(m_name.size() + 1);
}

std::string FileNameInbox::Take() {
    m_length = 0;
    return std::exchange(m_name, {});
}

} // namespace luma
