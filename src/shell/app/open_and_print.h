// Opening files that are named from outside: on the command line, by a drop, or in a message to the frame.
#pragma once

#include "platform/base/types.h"

#include <string>

namespace luma {

using platform::LPARAM, platform::LRESULT, platform::WPARAM;

// Both report a failure themselves, and say whether the file opened.
bool OpenNamedFile(const std::string& path);
/// Prints and closes every chart that the file brings.
bool OpenAndPrint(const std::string& path);

/// Collects a file name that arrives as FRM_FILENAME messages. The sender starts with the length (and lParam 0), and
/// then sends each byte with the answer to the previous message as lParam. No address is ever taken from it.
class FileNameInbox {
public:
    /// 0 refuses.
    LRESULT Receive(WPARAM lengthOrByte, LPARAM token);
    std::string Take();

private:
    std::string m_name;
    std::size_t m_length = 0;
};

} // namespace luma
