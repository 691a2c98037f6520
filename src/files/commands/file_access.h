// What the commands that open and save files have in common.
#pragma once

#include "chart/model/file_header.h"
#include "files/streams/file_result.h"
#include "files/streams/stream.h"
#include "platform/windows/file_dialog.h"
#include "shell/util/dialog_ids.h"

namespace luma {

using platform::ByteView, platform::FileFilter, platform::HWND, platform::OPENFILENAME, platform::StringId;

inline constexpr const char* kChartExtension = ".lu";
inline constexpr const char* kTemplateExtension = ".lut";
inline constexpr const char* kWorkspaceExtension = ".luw";

/// Writes the file safely; a failure leaves what was there.
FileResult StoreFile(const std::string& path, ByteView bytes);

/// "Cannot open file", naming the path.
FileResult CannotOpen(const std::string& path);
/// Why StreamOpen has just failed for this path.
FileResult StreamOpenFailure(const std::string& path);
/// Reads the header and says what is wrong with it for a file of that kind.
FileResult CheckStoredHeader(StreamHandle stream, const std::string& path, FileKind kind);
/// The same for a file about to be loaded: one from an unknown version is reported here, and cancelled.
FileResult AcceptFileHeader(HWND owner, StreamHandle stream, const std::string& path, FileKind kind);

/// Shows the message of a failure; true when there was none and nothing was cancelled.
bool ReportFileResult(HWND owner, FileResult result);

/// The filters of a string of the program.
std::vector<FileFilter> LoadFilterString(StringId id);
/// Both keep the program's other windows waiting, and make `helpTopic` the subject of the Help button.
[[nodiscard]] bool RunOpenDialog(OPENFILENAME& request, DialogId helpTopic);
[[nodiscard]] bool RunSaveDialog(OPENFILENAME& request, DialogId helpTopic);
/// Makes the file's folder the one in which the next dialog starts.
void RememberChartFolder(const std::string& path);

/// A folder of the shipped files, whatever the letter case of its name.
std::string ShippedFolder(StringId name);

} // namespace luma
