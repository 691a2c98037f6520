// The files used most recently, kept in the settings file and listed in the File menu.
#include "shell/menus/recent_files.h"

#include "platform/windows/menu.h"
#include "shell/util/commands.h"
#include "shell/util/format.h"
#include "shell/util/settings.h"
#include "shell/util/text_utils.h"

using namespace platform;

namespace luma {
namespace {

// Keeps the list in memory, newest first, and writes all of it to the settings after each change,
// one key per slot. ReadRecentFiles has to run before the first change, or the stored list is
// overwritten. The number of slots follows from the command range, so that each has its own menu
// command.
constexpr std::size_t kRecentFileCount = Cmd::LastRecentFile - Cmd::FirstRecentFile + 1;

std::vector<std::string> gRecentFiles;

std::string KeyOf(std::size_t index) {
    // Keys count from one: index 0 is Recall1.
    return FormatText("Recall%d", index + 1);
}

void WriteRecentFiles() {
    // Unused slots are written as empty, or a removed path would come back at the next read.
    for (std::size_t index = 0; index < kRecentFileCount; ++index)
        WriteSetting(KeyOf(index), index < gRecentFiles.size() ? gRecentFiles[index] : "");
}

/// The popup ends with a separator and Exit.
int ListEnd(HMENU filePopup) {
    return GetMenuItemCount(filePopup) - 2;
}

} // namespace

void ReadRecentFiles() {
    gRecentFiles.clear();
    for (std::size_t index = 0; index < kRecentFileCount; ++index) gRecentFiles.push_back(ReadSetting(KeyOf(index)));
    // Closes the gaps that empty slots leave.
    std::erase(gRecentFiles, "");
}

const std::vector<std::string>& RecentFiles() {
    return gRecentFiles;
}

void AddRecentFile(std::string path) {
    if (gAppFlags.Has(AppFlag::QuickTour) || (!gRecentFiles.empty() && gRecentFiles.front() == path)) return;
    // Erasing first moves a known path to the front instead of listing it twice.
    std::erase(gRecentFiles, path);
    gRecentFiles.insert(gRecentFiles.begin(), std::move(path));
    if (gRecentFiles.size() > kRecentFileCount) gRecentFiles.pop_back();
    WriteRecentFiles();
}

void RemoveRecentFile(std::string path) {
    if (std::erase(gRecentFiles, path) > 0) WriteRecentFiles();
}

void UpdateRecentFileItems(HMENU filePopup) {
    bool hadList = false;
    for (int item = Cmd::FirstRecentFile; item <= Cmd::LastRecentFile; ++item) hadList |= DeleteMenu(filePopup, item);
    // With the items gone, their own separator stands just before the closing one.
    if (hadList) DeleteMenu(filePopup, ListEnd(filePopup) - 1, MF_BYPOSITION);

    if (!gRecentFiles.empty()) InsertMenu(filePopup, ListEnd(filePopup), MF_BYPOSITION, kMenuSeparator);
    for (std::size_t index = 0; index < gRecentFiles.size(); ++index) {
        // A single ampersand would turn into an access key.
        const std::string text = FormatText("&%d %s", index + 1, ReplaceAll(gRecentFiles[index], "&", "&&"));
        // The end moves down with each insertion, which keeps the order.
        InsertMenu(filePopup, ListEnd(filePopup), MF_BYPOSITION, {text, Cmd::FirstRecentFile + index});
    }
}

} // namespace luma
