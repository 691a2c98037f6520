// Answers for the Open and Save As dialogs.
#pragma once

#include "platform/windows/file_dialog.h"

namespace test {

/// From now on every file dialog gets this name typed into it and is accepted.
inline void AnswerFileDialogs(const std::string& path) {
    platform::SetFileDialogOperator([path](platform::FileDialog& dialog) {
        dialog.SetFileName(path);
        dialog.Accept();
    });
}

} // namespace test
