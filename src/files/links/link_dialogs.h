// The Link and Launch dialogs.
#pragma once

#include "chart/model/chart_object.h"
#include "platform/base/flags.h"

namespace luma {

using platform::Flags, platform::HWND;

struct Chart;

/// In the order of the dialogs' buttons.
enum class LinkAction { Now, Set, Clear };

struct LinkDialogData {
    std::string path; ///< Comes back absolute and with an extension.
    LinkAction action = LinkAction::Now;
};

struct LaunchDialogData {
    std::string command;
    std::string directory;
    Flags<LaunchAttach> attach;
    LinkAction action = LinkAction::Now;
};

/// `chart` is the one whose shapes get the link or launch.
[[nodiscard]] bool RunLinkDialog(HWND owner, const Chart& chart, LinkDialogData& data);
[[nodiscard]] bool RunLaunchDialog(HWND owner, const Chart& chart, LaunchDialogData& data);

/// Neither is a step that can be undone, and undoing an earlier one would take the change back unseen.
void NoteLinkOrLaunchChanged(Chart& chart, const ChartObject& shape);

} // namespace luma
