// The Open and Save As dialogs.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/types.h"

namespace platform {

inline constexpr DWORD OFN_READONLY = 0x1, OFN_OVERWRITEPROMPT = 0x2, OFN_HIDEREADONLY = 0x4, OFN_NOCHANGEDIR = 0x8,
                       OFN_SHOWHELP = 0x10, OFN_ALLOWMULTISELECT = 0x200, OFN_PATHMUSTEXIST = 0x800,
                       OFN_FILEMUSTEXIST = 0x1000;

struct FileFilter {
    std::string description; ///< "Chart (*.lu)"
    std::string patterns;    ///< "*.lu", or several with ';' between. Case does not matter.
};

/// Splits "Chart (*.lu)|*.lu|Template (*.lut)|*.lut||".
std::vector<FileFilter> ParseFileFilters(std::string_view text);

/// The dialog while it is open, as a hook sees it. Changes made here do not call the hook again.
class FileDialog {
public:
    virtual std::string Title() const = 0;
    virtual std::string FileName() const = 0;
    virtual void SetFileName(std::string_view name) = 0;
    /// Counted from 1.
    virtual int FilterIndex() const = 0;
    virtual void SetFilterIndex(int index) = 0;
    virtual void SetFileNameLabel(std::string_view label) = 0;
    virtual void Accept() = 0;
    virtual void Cancel() = 0;

protected:
    ~FileDialog() = default;
};

enum class FileDialogEvent { Opened, NameChanged, FilterChanged, Help, Deactivated };
using FileDialogHook = std::function<void(FileDialog& dialog, FileDialogEvent event)>;

struct OPENFILENAME {
    HWND owner{}; ///< The dialog is centred on it.
    std::string title{};
    std::vector<FileFilter> filters{};
    int filterIndex = 1; ///< In and out; counted from 1.
    std::string initialDir{};
    /// Without the dot. When set, a name typed without an extension gets that of the chosen filter, or else this one.
    std::string defaultExtension{};
    DWORD flags = 0; ///< OFN_READONLY is in and out: the Read Only box of an Open dialog.
    FileDialogHook hook{};
    std::string file{};               ///< In: the name to suggest. Out: the full path of the (first) file chosen.
    std::vector<std::string> files{}; ///< Out: the full paths of all files chosen.
};

/// False when cancelled. The Help button and F1 give FileDialogEvent::Help. Unless OFN_NOCHANGEDIR is set, the folder
/// chosen becomes the current one.
[[nodiscard]] bool GetOpenFileName(OPENFILENAME& request);
[[nodiscard]] bool GetSaveFileName(OPENFILENAME& request);

/// For tests: while set, it is called in place of the user as soon as a file dialog has opened. Changes made through
/// it do call the hook. It must end by accepting or cancelling.
void SetFileDialogOperator(std::function<void(FileDialog& dialog)> operate);

} // namespace platform
