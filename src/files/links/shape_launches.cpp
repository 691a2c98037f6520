// Setting and running the launches of shapes.
#include "files/links/shape_launches.h"

#include "chart/model/chart.h"
#include "chart/select/selection.h"
#include "files/links/launch_line.h"
#include "files/links/link_dialogs.h"
#include "platform/system/process.h"
#include "platform/windows/dialog.h"
#include "shell/util/mdi_manager.h"
#include "shell/util/message_box.h"
#include "shell/util/resource_strings.h"
#include "shell/util/text_utils.h"
#include "strings/files_links.h"
#include "strings/shell_util.h"
#include "text/model/rich_text_editor.h"

using namespace platform;

namespace luma {
namespace {

constexpr std::size_t kMaxAttachedText = 64;

// Text of up to 63 characters is shown whole. From 64 on it is cut to 60 and three dots, so it
// never takes more than 63.
void ShowLaunchMessage(StringId message, const std::string& text) {
    constexpr int kTooLong = 64;
    constexpr int kShortened = 60;
    const std::string shown = CountChars(text) < kTooLong ? text : std::string(FirstChars(text, kShortened)) + "...";
    AppMessageBox(gFrame.window, FormatResString(message, shown), MB_OK | MB_ICONEXCLAMATION, true,
                  Str::InvalidFileName);
}

std::vector<std::string> LaunchArguments(const Chart& chart, const ChartObject& object) {
    const Shape& shape = object.shape;
    std::vector<std::string> arguments = SplitCommandLine(*shape.launchCommand);
    // The first part is the program itself, which RunShapeLaunch passes on separately as the file
    // that was found.
    arguments.erase(arguments.begin());
    if (shape.launchAttach.Has(LaunchAttach::ChartName)) arguments.push_back("/C" + chart.szPath);
    if (shape.launchAttach.Has(LaunchAttach::ShapeText)) {
        const AnsiString text = object.lpEditor ? GetRichTextChars(*object.lpEditor) : AnsiString();
        // Cut before the conversion, so the limit counts characters of the AnsiString and cannot
        // split a UTF-8 sequence. A shape without an editor still gets a bare /T.
        arguments.push_back("/T" + ToUtf8(text.substr(0, kMaxAttachedText)));
    }
    return arguments;
}

// The shape must have a launch command. A program that can't be found is reported by its name
// alone, a failed start with the whole command.
void RunShapeLaunch(const Chart& chart, const ChartObject& object) {
    const Shape& shape = object.shape;
    const std::string name = ProgramPartOf(*shape.launchCommand);
    const auto target = FindLaunchProgram(name, shape.launchDir, chart.szPath);
    if (!target) {
        ShowLaunchMessage(Str::CannotLocateProgram, name);
        return;
    }
    const auto line = BuildLaunchCommandLine(target->file, LaunchArguments(chart, object));
    if (!line || !StartProgram(line->program, line->arguments, target->folder))
        ShowLaunchMessage(Str::UnableToLaunch, *shape.launchCommand);
}

void StoreShapeLaunch(Chart& chart, ChartObject& object, const LaunchDialogData& data) {
    Shape& shape = object.shape;
    // A tuple of references: comparing it reads the shape's three fields, and assigning to it
    // writes them. For Clear, `wanted` keeps its defaults, so clearing a shape that has no launch
    // counts as no change and isn't noted.
    auto stored = std::tie(shape.launchCommand, shape.launchDir, shape.launchAttach);
    std::tuple<std::optional<std::string>, std::string, Flags<LaunchAttach>> wanted;
    if (data.action != LinkAction::Clear) wanted = {data.command, data.directory, data.attach};
    if (stored == wanted) return;
    stored = wanted;
    NoteLinkOrLaunchChanged(chart, object);
}

} // namespace

bool ShapeLaunchCommand(Chart& chart, bool runNow) {
    const SelectionList shapes = SelectedOfKind(chart, KindFilter::DefinedShape);
    if (shapes.empty()) return false;
    const Shape& first = shapes.front()->shape;
    // The dialog also opens for `runNow` when the first shape has no launch yet, unless the chart
    // is locked; then the loop below runs whatever launches the other shapes have. The first shape
    // supplies the dialog's initial values, and the answer goes to all of them.
    if (!runNow || (!first.launchCommand && !chart.header.locked)) {
        LaunchDialogData data{first.launchCommand.value_or(""), first.launchDir, first.launchAttach};
        // A cancelled dialog is still a handled command; false is kept for a selection without
        // suitable shapes.
        if (!RunLaunchDialog(gFrame.window, chart, data)) return true;
        for (ChartObject* object : shapes) StoreShapeLaunch(chart, *object, data);
        if (data.action != LinkAction::Now) return true;
    }
    for (const ChartObject* object : shapes)
        if (object->shape.launchCommand) RunShapeLaunch(chart, *object);
    return true;
}

} // namespace luma
