// make_samples SOURCE OUTPUT [PICTURES]: runs the program off the screen and has it build the charts and workspaces
// that SOURCE describes. With PICTURES it also leaves a bitmap of each chart in that folder, for proofreading.
#include "chart/model/chart_setup.h"
#include "chart/model/object_list.h"
#include "chart/view/chart_view.h"
#include "chart/view/chart_window.h"
#include "chart/view/mapping.h"
#include "chart/view/new_chart.h"
#include "chart_builder.h"
#include "files/ole/ole_server.h"
#include "files/records/chart_io.h"
#include "files/records/workspace_io.h"
#include "platform/graphics/graphics.h"
#include "platform/system/files.h"
#include "platform/windows/window.h"
#include "render/paint/chart_painter.h"
#include "shell/app/startup.h"
#include "shell/util/idle_tasks.h"
#include "shell/util/mdi_manager.h"
#include "shell/util/printer.h"
#include "shell/util/run_dialog.h"
#include "shell/util/settings.h"
#include "start_program.h"
#include "table_file.h"

#include <iostream>
#include <unistd.h>

using namespace platform;

namespace luma::tools {
namespace {

/// The samples are built as a user would build them.
void StartBuilding() {
    StartProgram();
    gModal.userControl = true;
    gAppSettings.lumaSteps = false;
}

// The name must match the program's own name for the kind exactly, including case.
TemplateKind KindNamed(const std::string& name) {
    for (int kind = 0; kind < kTemplateKindCount; ++kind)
        if (LoadChartKindName(TemplateKind(kind)) == name) return TemplateKind(kind);
    throw std::invalid_argument("there is no such kind of chart");
}

// Empty contents stand for an encoder that failed, and end in the same error as a failed write.
void Store(const std::string& folder, const std::string& name, const std::optional<Bytes>& contents) {
    MakeFolder(folder);
    if (!contents || ReplaceFileContents(JoinPath(folder, name), *contents) != FileError::None)
        throw std::runtime_error("cannot write " + name);
}

/// As a packed DIB, which most viewers open.
Bytes PictureOf(Chart& chart) {
    constexpr int kPixelsPerInch = 96, kTrueColor = 24;
    // The extent covers the objects themselves, so a margin is added at the right and bottom for
    // effects that reach beyond them.
    const POINT extent = GetChartObjectsExtent(chart) + POINT{kReachOfEffects, kReachOfEffects};
    // An extent of kUnitsPerInch becomes 96 pixels.
    const SIZE size{MulDiv(extent.x, kPixelsPerInch, kUnitsPerInch), MulDiv(extent.y, kPixelsPerInch, kUnitsPerInch)};
    const Owned<HBITMAP> bitmap(CreateBitmap(size.cx, size.cy, 1, kTrueColor));
    const HDC dc = CreateCompatibleDC({});
    SelectObject(dc, bitmap.Get());
    // A new bitmap has no defined contents, so it is whitened first. This happens before the
    // mapping is set because the size is in pixels here, whereas the drawing below uses chart
    // units.
    PatBlt(dc, 0, 0, size.cx, size.cy, WHITENESS);
    SetChartMapping(dc, kActualSizeExtent, kActualSizeExtent);
    DrawChartPage(chart, chart.settings, dc, {0, 0, extent.x, extent.y}, kRenderForScreen);
    // The bitmap must no longer be selected into a device context when its bits are read, so this
    // comes before GetDIBits.
    DeleteDC(dc);
    return GetDIBits(bitmap.Get(), kTrueColor);
}

/// Files refer to each other by bare names, so that they work wherever they are installed.
class SampleMaker {
public:
    SampleMaker(std::string output, std::string pictures)
        : m_output(std::move(output)), m_pictures(std::move(pictures)) {}

    // Statements are routed by verb: "workspace" and "chart" first complete whatever is open, and
    // the rest go to the builder of the open chart. With no chart open, value() throws.
    void Run(const Statement& statement) {
        if (statement.verb == "workspace") {
            // The previous workspace is stored under m_workspace, so the new name may not be
            // assigned until this is done.
            FinishWorkspace();
            m_workspace = statement.texts.at(0);
        } else if (statement.verb == "chart") {
            FinishChart();
            StartChart(statement.texts.at(0), KindNamed(statement.options.Word("kind")));
        } else {
            m_builder.value().Run(statement);
        }
    }

    void FinishWorkspace() {
        FinishChart();
        // This is the normal case at the first "workspace" statement, when there is nothing to
        // store yet.
        if (m_charts.empty()) return;
        const WorkspaceState state{.path = m_workspace,
                                   .flags = {WorkspaceFlag::LoadWithoutRepaint, WorkspaceFlag::PaletteShown}};
        const ScopedStream stream(StreamOpenMemory());
        // The exchange hands over the list and leaves an empty one, so the next workspace does not
        // inherit these charts.
        if (!WriteWorkspace(stream, state, std::exchange(m_charts, {}))) throw std::runtime_error("no workspace");
        const ByteView bytes = StreamBytes(stream);
        Store(m_output, m_workspace, Bytes(bytes.begin(), bytes.end()));
    }

private:
    void StartChart(const std::string& name, TemplateKind kind) {
        Chart* chart = NewChartWindow(kind, name, {}, true);
        // The palette is checked too, because shapes are chosen from it.
        if (!chart || !GetChartPalette(*chart)) throw std::invalid_argument("the chart or its palette does not open");
        m_builder.emplace(*chart);
        // The open chart is the last in this list for as long as m_builder has a value;
        // FinishChart takes its name from there.
        m_charts.push_back({name, ChartWindowState::Maximized});
    }

    void FinishChart() {
        // Calling this with no chart open does nothing, so callers need not check.
        if (!m_builder) return;
        // Clearing the selection comes first, so that neither the picture nor the file is made
        // with something selected.
        m_builder->Finish();
        // The builder holds a reference to the chart and pointers to its shapes, so it goes before
        // the chart is closed.
        m_builder.reset();
        Chart& chart = *alpchartActive;
        const std::string& name = m_charts.back().path;
        if (!m_pictures.empty()) Store(m_pictures, name + ".dib", PictureOf(chart));
        // The user's screen is not ours.
        chart.rcWindow = {};
        chart.ptPalettePos.x = Chart::kPaletteNotPlaced;
        // The chart is encoded while its window is still open, as closing comes next.
        Store(m_output, name, EncodeChartFile(chart, FileKind::Chart, name, gCurrentPrinter.name));
        CloseChartWindow(gFrame.window, GetChartWindow(chart), true);
    }

    std::string m_output;
    std::string m_pictures;
    std::string m_workspace;
    std::vector<WorkspaceChart> m_charts;
    std::optional<ChartBuilder> m_builder;
};

void MakeSamples(const std::string& source, SampleMaker maker) {
    for (const std::string& entry : ReadEntries(source)) {
        try {
            maker.Run(ParseStatement(entry));
        } catch (const std::exception& error) {
            // The statement is put in front of the message, since errors such as a failed lookup
            // say nothing about where they arose.
            throw std::runtime_error(entry + ": " + error.what());
        }
    }
    // No statement follows the last workspace to complete it, so it is stored here.
    maker.FinishWorkspace();
}

} // namespace
} // namespace luma::tools

int main(int argc, char** argv) try {
    using namespace luma::tools;
    if (argc != 3 && argc != 4) throw std::runtime_error("usage: make_samples SOURCE OUTPUT [PICTURES]");
    // The program changes its current folder.
    const auto path = [&](int index) { return index < argc ? platform::AbsolutePath(argv[index]) : std::string(); };
    const std::string source = path(1);
    SampleMaker maker(path(2), path(3));
    // The alarm is set before the program starts, so that a message box during startup is covered
    // too. Its signal ends the process by default.
    alarm(kPatienceSeconds);
    StartBuilding();
    MakeSamples(source, std::move(maker));
    luma::ExitInstance();
} catch (const std::exception& error) {
    std::cerr << "make_samples: " << error.what() << '\n';
    return EXIT_FAILURE;
}
