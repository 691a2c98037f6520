// Save, Save As and Save Template.
#include "chart/model/chart.h"
#include "chart/view/chart_view.h"
#include "chart/view/pane.h"
#include "files/commands/chart_file.h"
#include "files/commands/file_access.h"
#include "files/commands/file_commands.h"
#include "files/export/metafile_export.h"
#include "files/export/qs3_export.h"
#include "files/ole/ole_server.h"
#include "platform/windows/window.h"
#include "shell/util/paths.h"
#include "shell/util/resource_strings.h"
#include "shell/util/settings.h"
#include "strings/files_commands.h"
#include "strings/files_records.h"

using namespace platform;

namespace luma {
namespace {

// Decides where a chart goes and in which format, then hands it to the native writer or to one of
// the two exporters. SaveChartCommand either takes the chart's own path or asks through
// AskSaveTarget, whose dialog hook ties the name's extension to the listed type. Both that command
// and SaveChartToPath end in SaveToTarget, which branches on SaveType and afterwards updates the
// window title and the OLE side. Templates have a dialog of their own that goes straight to
// SaveChart.
constexpr const char* kSiblingExtension = ".qs3";
constexpr const char* kMetafileExtension = ".wmf";

enum class SaveType { Chart, Sibling, Template, Metafile };

struct SaveTarget {
    std::string path;
    // The default matters: targets built from a path alone, as for a plain save, are written as
    // charts whatever their extension.
    SaveType type = SaveType::Chart;
};

std::optional<SaveType> TypeOfExtension(std::string_view path) {
    if (PathHasExtension(path, kChartExtension)) return SaveType::Chart;
    if (PathHasExtension(path, kSiblingExtension)) return SaveType::Sibling;
    if (PathHasExtension(path, kTemplateExtension)) return SaveType::Template;
    if (PathHasExtension(path, kMetafileExtension)) return SaveType::Metafile;
    return std::nullopt;
}

/// Counted from 1.
std::optional<int> FindFilterByExtension(const std::vector<FileFilter>& filters, std::string_view name) {
    for (int i = 0; i < std::ssize(filters); ++i)
        if (PathHasExtension(name, GetPathExtension(filters[i].patterns))) return i + 1;
    return std::nullopt;
}

const std::string& PatternOf(const std::vector<FileFilter>& filters, int index) {
    // A dialog index outside the list is pulled to its nearest end, so 0 gives the first filter.
    // The list must not be empty, because clamp needs an upper bound of at least 1.
    return filters[std::clamp(index, 1, int(filters.size())) - 1].patterns;
}

/// Keeps the name's extension and the chosen type in step.
void SaveAsDialogHook(const std::vector<FileFilter>& filters, FileDialog& dialog, FileDialogEvent event) {
    const std::string name = dialog.FileName();
    if (name.empty()) return;
    if (event == FileDialogEvent::FilterChanged) {
        // A known extension is replaced but an unknown one counts as part of the name. On a switch
        // to the .qs3 filter, "plan.wmf" becomes "plan.qs3" and "plan.v2" becomes "plan.v2.qs3".
        const std::string stem = TypeOfExtension(name) ? ChangePathExtension(name, "") : name;
        dialog.SetFileName(stem + "." + GetPathExtension(PatternOf(filters, dialog.FilterIndex())));
    }
    if (event == FileDialogEvent::NameChanged)
        if (const auto index = FindFilterByExtension(filters, name)) dialog.SetFilterIndex(*index);
}

StringId SaveFilterFor(const Chart& chart, bool chartOnly) {
    if (chartOnly) return Str::SaveChartOnlyFilter;
    const TemplateKind kind = chart.header.chartKind;
    return kind == TemplateKind::Pyramid || kind == TemplateKind::Venn ? Str::SaveWithoutSiblingFilter
                                                                       : Str::SaveFilter;
}

std::optional<SaveTarget> AskSaveTarget(HWND owner, const Chart& chart, bool chartOnly) {
    const std::vector<FileFilter> filters = LoadFilterString(SaveFilterFor(chart, chartOnly));
    // A chart that has no folder yet, or that belongs to a tour, starts the dialog in the last
    // used chart folder instead.
    const bool hasOwnFolder = !IsBareFileName(chart.szPath) && !chart.fTourChart;
    OPENFILENAME request{
        .owner = owner,
        .title = LoadResString(Str::SaveFileTitle),
        .filters = filters,
        .initialDir = hasOwnFolder ? GetPathDirectory(chart.szPath, true) : gAppSettings.lastChartDir,
        .defaultExtension = "lu",
        .hook = [&](FileDialog& dialog, FileDialogEvent event) { SaveAsDialogHook(filters, dialog, event); },
        .file = AppendDefaultExtension(GetPathTail(chart.szPath), FileKind::Chart),
    };
    if (!RunSaveDialog(request, DialogId::SaveAs)) return std::nullopt;
    RememberChartFolder(request.file);
    // The filter's type serves as a fallback for names whose extension is not one of the four
    // known ones.
    const SaveType listed = TypeOfExtension(PatternOf(filters, request.filterIndex)).value_or(SaveType::Chart);
    // An extension typed by the user wins over the listed filter, except with chartOnly, which
    // forces a chart.
    return SaveTarget{request.file, chartOnly ? SaveType::Chart : TypeOfExtension(request.file).value_or(listed)};
}

FileResult SaveToTarget(Chart& chart, const SaveTarget& target, bool asCopy) {
    // A read-only chart may go to a new file but may not replace an existing one. The test stands
    // ahead of the switch so that it covers exports and templates too.
    if (chart.header.readOnly && FileExists(target.path)) return Str::OpenedReadOnly;
    const HWND view = GetChartWindow(chart);
    switch (target.type) {
    case SaveType::Sibling: return ExportQs3(chart, target.path);
    case SaveType::Metafile: return ExportWmf(chart, target.path);
    case SaveType::Template: return SaveChart(view, target.path, SaveAs::Template);
    // Only charts go on past the switch. The other types return from it, so an export or template
    // leaves the title and moniker as they were.
    case SaveType::Chart: break;
    }
    const FileResult result = SaveChart(view, target.path, asCopy ? SaveAs::Copy : SaveAs::Chart);
    if (!result.Ok()) return result;
    if (IsChartEmbedded(chart)) {
        SetDocumentFileMoniker(chart, target.path);
        NotifyOleChartSaved(chart);
    } else if (!asCopy) {
        SetWindowText(view, GetPathTail(chart.szPath));
        SetDocumentFileMoniker(chart, chart.szPath);
    }
    return result;
}

} // namespace

bool SaveChartCommand(HWND owner, HWND chartWindow, bool saveAs, bool chartOnly) {
    Chart* chart = GetWindowChart(chartWindow);
    // No chart counts as success, which lets SaveAllCharts carry on past such a window.
    if (!chart) return true;
    const bool embedded = IsChartEmbedded(*chart);
    // A plain save of an embedded chart writes no file here; the OLE side is told instead.
    if (embedded && !saveAs) {
        NotifyOleChartSaved(*chart);
        return true;
    }
    const bool needsName = saveAs || !chart->header.saved || chart->header.readOnly;
    const auto target = needsName ? AskSaveTarget(owner, *chart, chartOnly) : SaveTarget{chart->szPath};
    // A container may have closed the chart while the dialog was up.
    if (!target || GetWindowChart(chartWindow) != chart) return false;
    // Embedded and tour charts are saved as copies. For a tour chart this leaves the window title
    // and moniker alone.
    return ReportFileResult(owner, SaveToTarget(*chart, *target, embedded || chart->fTourChart));
}

FileResult SaveChartToPath(Chart& chart, const std::string& path, bool asCopy) {
    // The type stays Chart even for a path ending in .wmf, and the read-only test still applies.
    return SaveToTarget(chart, {path}, asCopy);
}

bool SaveTemplateCommand(HWND owner) {
    if (!alpchartActive) return false;
    const HWND view = GetChartWindow(*alpchartActive);
    OPENFILENAME request{.owner = owner,
                         .title = LoadResString(Str::SaveTemplateTitle),
                         .filters = LoadFilterString(Str::SaveTemplateFilter),
                         .initialDir = GetTemplatePath(),
                         .defaultExtension = "lut",
                         .flags = OFN_NOCHANGEDIR,
                         .file = AppendDefaultExtension(alpchartActive->szKindName, FileKind::Template)};
    // Cancelling gives false just as a failed save does, and nothing is written in that case.
    return RunSaveDialog(request, DialogId::SaveTemplate) &&
           ReportFileResult(owner, SaveChart(view, request.file, SaveAs::Template));
}

} // namespace luma
