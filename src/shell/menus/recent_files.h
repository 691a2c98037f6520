// The files used most recently, kept in the settings file and listed in the File menu.
#pragma once

#include "platform/base/types.h"

#include <string>
#include <vector>

namespace luma {

using platform::HMENU;

void ReadRecentFiles();
/// The most recent first.
const std::vector<std::string>& RecentFiles();
/// Does nothing during a Quick Tour.
void AddRecentFile(std::string path);
void RemoveRecentFile(std::string path);

/// Renews the list above the popup's last separator.
void UpdateRecentFileItems(HMENU filePopup);

} // namespace luma
