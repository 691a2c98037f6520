// Setting and following the links of shapes.
#include "files/links/shape_links.h"

#include "chart/model/chart.h"
#include "chart/select/handles.h"
#include "chart/select/selection.h"
#include "chart/tools/mouse_state.h"
#include "chart/view/chart_view.h"
#include "chart/view/chart_window.h"
#include "chart/view/new_chart.h"
#include "chart/view/pane.h"
#include "chart/view/window_list.h"
#include "files/commands/chart_file.h"
#include "files/commands/file_access.h"
#include "files/commands/file_commands.h"
#include "files/links/link_dialogs.h"
#include "files/links/link_paths.h"
#include "files/links/shape_launches.h"
#include "files/ole/ole_server.h"
#include "platform/windows/dialog.h"
#include "platform/windows/input.h"
#include "shell/menus/recent_files.h"
#include "shell/util/mdi_manager.h"
#include "shell/util/message_box.h"
#include "shell/util/resource_strings.h"
#include "shell/util/run_dialog.h"
#include "shell/util/settings.h"
#include "strings/files_links.h"
#include "strings/files_records.h"

using namespace platform;

namespace luma {
namespace {

/// Whether that changed the link. No path clears it.
bool SetShapeLink(const Chart& chart, Shape& shape, const std::optional<std::string>& path) {
    // Holds copies, since the next two lines overwrite the fields. The lengths count too: the same
    // path can get another base once the chart's own path has changed.
    const auto before = std::tuple(shape.linkPath, shape.linkPrefixLength, shape.linkTailLength);
    shape.linkPath = path;
    ComputeLinkBase(chart.szPath, shape);
    return before != std::tie(shape.linkPath, shape.linkPrefixLength, shape.linkTailLength);
}

void ChangeShapeLink(Chart& chart, ChartObject& object, const std::optional<std::string>& path) {
    if (SetShapeLink(chart, object.shape, path)) NoteLinkOrLaunchChanged(chart, object);
}

// Starts one past the number of open charts, so with two open the first name tried ends in 3.
// Names are compared with open charts only, not with files on disk.
std::string MakeUniqueLinkPath() {
    for (std::size_t number = OpenCharts().size() + 1;; ++number) {
        const std::string name = LoadResString(Str::UntitledLink) + std::to_string(number) + kChartExtension;
        std::string path = JoinPath(gAppSettings.lastChartDir, name);
        if (!FindOpenChart(path)) return path;
    }
}

/// Nothing when there is no such chart, neither open nor on disk.
std::optional<FileResult> OpenChartByPath(const std::string& link) {
    const std::string path = AppendDefaultExtension(link, FileKind::Chart);
    // Looked up before the test for room, so that a chart that is already open can be shown even
    // when no further one fits.
    if (const Chart* open = FindOpenChart(path)) {
        ShowChartWindow(*open);
        return FileResult();
    }
    if (!FileExists(path)) return std::nullopt;
    if (!HasRoomForChart()) return Str::TooManyOpenCharts;
    const FileResult result = LoadChart(gFrame.window, path);
    if (result.Ok()) {
        AddRecentFile(path);
        // Relies on LoadChart having made the loaded chart the active one.
        SetDocumentFileMoniker(*alpchartActive, path);
    }
    return result == Str::DamagedFile ? CannotOpen(path) : result;
}

// The chart gets its window first and its file second. If saving fails, the window is closed
// again, so no chart without a file stays behind, and the caller gets CannotCreateFile whatever
// the cause was.
FileResult CreateLinkedChart(const Chart& source, const std::string& path) {
    if (!HasRoomForChart()) return Str::TooManyOpenCharts;
    const Chart* created = NewChartWindow(source.header.chartKind, path, GetChartWindow(source), false);
    if (!created) return Str::NotEnoughMemory;
    if (SaveChart(GetChartWindow(*created), path).Ok()) return {};
    CloseChartWindow(gFrame.window, GetChartWindow(*created), true);
    return Str::CannotCreateFile;
}

void FinishFollowing(FileResult result) {
    UpdateFileMenuForEmbedding(alpchartActive);
    gModal.userControl = true;
    ReportFileResult(gFrame.window, result);
}

/// False when the target is nowhere to be found. A target that has moved becomes the shape's link.
bool FollowShapeLink(const Chart& chart, Shape& shape) {
    for (const std::string& path : LinkCandidates(chart.szPath, shape, gAppSettings.lastChartDir)) {
        // A target that is gone may have had the same name as the chart itself.
        const auto result = IsSameFile(path, chart.szPath) ? std::nullopt : OpenChartByPath(path);
        if (!result) continue;
        // Only a target that did open is stored. A relative link is replaced as well, because its
        // candidate is the absolute path. This calls SetShapeLink directly, so
        // NoteLinkOrLaunchChanged isn't told.
        if (result->Ok() && path != shape.linkPath) SetShapeLink(chart, shape, path);
        FinishFollowing(*result);
        return true;
    }
    return false;
}

void EditLinks(Chart& chart, const SelectionList& shapes) {
    const std::optional<std::string>& present = shapes.front()->shape.linkPath;
    // Several shapes may have different links, so the present one is offered only for a single
    // shape; otherwise the dialog starts with a new, unused name.
    LinkDialogData data{shapes.size() == 1 && present ? *present : MakeUniqueLinkPath()};
    if (!RunLinkDialog(gFrame.window, chart, data)) return;
    const auto path = data.action == LinkAction::Clear ? std::nullopt : std::optional(data.path);
    if (path) RememberChartFolder(*path);
    for (ChartObject* object : shapes) ChangeShapeLink(chart, *object, path);
    // Set and Clear end here. Only Now goes on, and for it `path` always has a value.
    if (data.action != LinkAction::Now) return;
    const auto opened = OpenChartByPath(*path);
    // A target that doesn't exist yet is created, while one that exists but fails to open has its
    // error reported and is not overwritten.
    FinishFollowing(opened ? *opened : CreateLinkedChart(chart, *path));
}

} // namespace

bool ActivateShapeLinkOrLaunch(HWND view, UINT keyFlags) {
    // Uses the object noted by the view's mouse gesture, not the selection.
    ChartObject* object = GestureOf(view).hitObject;
    if (!object || !object->IsDefinedShape()) return false;
    const bool hasLink = !object->shape.linkPath.value_or("").empty();
    const bool hasLaunch = !object->shape.launchCommand.value_or("").empty();
    if (!hasLink && !hasLaunch) return false;
    // Both commands act on the selection, and a click with Ctrl has selected nothing.
    if (!object->IsSelected()) SelectObjectByClick(view, *object, ClickSelect::Replace);
    if (IsActiveChartInPlace())
        ShowMessageById(view, Str::NoLinksInPlace);
    else if (hasLaunch && (!hasLink || (keyFlags & MK_CONTROL)))
        ShapeLaunchCommand(*GetWindowChart(view), true);
    else
        ShapeLinkCommand(*GetWindowChart(view), true);
    return true;
}

bool ShapeLinkCommand(Chart& chart, bool followNow) {
    const SelectionList shapes = SelectedOfKind(chart, KindFilter::DefinedShape);
    if (shapes.empty()) return false;
    ChartObject& target = *shapes.front();
    // Only the first shape's link is followed, however many are selected, whereas EditLinks
    // changes them all.
    if (followNow && target.shape.linkPath) {
        if (FollowShapeLink(chart, target.shape)) return true;
        // Yes falls through to the dialog to choose another target, No removes the link from this
        // shape, and Cancel leaves it as it is.
        const int answer = AppMessageBox(gFrame.window, FormatResString(Str::RelinkQuestion, *target.shape.linkPath),
                                         MB_YESNOCANCEL | MB_ICONEXCLAMATION, true, Str::RelinkQuestion);
        if (answer == IDNO) ChangeShapeLink(chart, target, std::nullopt);
        if (answer != IDYES) return true;
    }
    EditLinks(chart, shapes);
    return true;
}

} // namespace luma
