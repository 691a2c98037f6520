// The editor's figures, on flowcharts of 1,999 and 199 objects that are all in view.
#include "figures.h"

#include "chart/view/chart_window.h"
#include "chart/view/zoom.h"
#include "files/commands/chart_file.h"
#include "main/scratch.h"
#include "platform/system/files.h"
#include "platform/windows/paint.h"
#include "platform/windows/scroll_bar.h"
#include "shell/util/printer.h"
#include "support/app.h"

#include <QImage>
#include <QPainter>
#include <QPdfWriter>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>

using namespace platform;

namespace bench {
namespace {

using namespace luma;
using test::App;
using test::Cell;

// Draws one flowchart through the editor, saves it at two sizes, and measures the program's start,
// plain Qt drawings and the editor's own operations on it. DrawCharts must come first, since the
// starts copy its two files and Reopen loads them before each editor measurement. The starts are
// timed at once, in child processes watched through /proc; the other figures are only registered
// here and run later, in RunAndPrintTable. Figures meet their references by name, so the names
// given to Compare must match those given to AddFigure or SetFigure exactly.
constexpr int kFullShapes = 1000, kSmallShapes = 100;
constexpr int kColumns = 40;
constexpr int kZoomPercent = 25;
// Ten times the shapes may take at most twelve times as long: work that grows in step with the
// chart passes, while work that grows with its square would take about a hundred times as long.
constexpr double kMostGrowth = 12;

/// Rows run to and fro, so that each shape has the next beside it.
Cell CellOf(int index) {
    // Index 39 falls in column 40 of row 1, and index 40 in column 40 of row 2, directly below it,
    // so the line between them stays one cell long.
    const int row = index / kColumns, column = index % kColumns;
    return {1 + (row % 2 ? kColumns - 1 - column : column), 1 + row};
}

// Goes up two levels from the running program, so the program must lie one folder below the build
// folder.
std::string BuildFolder() {
    return std::filesystem::path(ProgramPath()).parent_path().parent_path();
}

// Takes the number of shapes, not of objects. Whatever differs from kFullShapes gives the small
// chart's path, so callers pass one of the two constants.
std::string ChartPath(int shapes) {
    return JoinPath(BuildFolder(), shapes == kFullShapes ? "full.lu" : "small.lu");
}

// Draws the large chart once and saves the small one on the way, when 100 shapes and the 99 lines
// between them stand.
void DrawCharts(App& app) {
    app.NewChart(TemplateKind::Flow);
    app.Run([&] { SetChartZoom(app.View(), ZoomRequest::Percentage, kZoomPercent); });
    ObjectId previous = kNoObject;
    for (int index = 0; index < kFullShapes; ++index) {
        const ObjectId shape = app.DropShape("Process", CellOf(index));
        app.Label(shape, "Step " + std::to_string(index + 1));
        if (index > 0) app.Connect(previous, shape);
        previous = shape;
        if (index + 1 == kSmallShapes || index + 1 == kFullShapes)
            app.Run([&] { EXPECT_TRUE(SaveChart(app.View(), ChartPath(index + 1), SaveAs::Copy).Ok()); });
    }
    // 1000 shapes and 999 lines make 1999 objects. A label that became an object of its own, or a
    // line that failed to appear, would show here.
    EXPECT_EQ(app.Chart().nObjects, 2 * kFullShapes - 1);
}

void CloseChart(App& app) {
    app.Run([&] { CloseChartWindow(app.MainWindow(), app.View(), true); });
}

// Replaces the open chart with a saved one and returns the time of the load alone: closing the old
// chart and clearing the selection stay outside the clock.
double Reopen(App& app, int shapes) {
    CloseChart(app);
    double seconds = 0;
    app.Run([&] { seconds = SecondsFor([&] { EXPECT_TRUE(LoadChart(app.MainWindow(), ChartPath(shapes)).Ok()); }); });
    app.Select({});
    return seconds;
}

/// The same shapes, lines and labels, at `scale` pixels to the cell.
void DrawPlainly(QPainter& painter, double scale) {
    QFont font("Liberation Sans");
    // Ten seventy-seconds of a cell: 42 pixels at 300 to the cell, 3 pixels at 24.
    font.setPixelSize(qRound(scale * 10 / 72));
    painter.setFont(font);
    painter.setRenderHint(QPainter::Antialiasing);
    // Cells count from 1, so the middle of column 1 lies half a cell from the left edge.
    const auto centre = [&](int index) { return QPointF(CellOf(index).column - 0.5, CellOf(index).row - 0.5) * scale; };
    for (int index = 0; index < kFullShapes; ++index) {
        const QRectF box(centre(index) - QPointF(0.4, 0.25) * scale, QSizeF(0.8, 0.5) * scale);
        painter.setBrush(QColor(0xCFE4FB));
        painter.drawRect(box);
        painter.drawText(box, Qt::AlignCenter, QString("Step %1").arg(index + 1));
        if (index == 0) continue;
        // Neighbours are one cell apart, so `way` is one cell long and the line runs between 0.4
        // and 0.6 of it, which is edge to edge for boxes 0.8 wide. `side` is `way` turned by a
        // right angle and cut to a sixteenth, which makes the arrowhead an eighth of a cell long
        // and as wide.
        const QPointF way = centre(index) - centre(index - 1), tip = centre(index) - 0.4 * way,
                      side(way.y() / 16, -way.x() / 16);
        painter.setBrush(Qt::blue);
        painter.drawLine(centre(index - 1) + 0.4 * way, tip);
        painter.drawPolygon(QPolygonF({tip, tip - way / 8 + side, tip - way / 8 - side}));
    }
}

void AddReferences() {
    AddFigure("QPainter", [] {
        // At 24 pixels to the cell, 40 columns and 25 rows take 960 by 600 pixels and fit. The
        // image is made before the clock starts, so only filling and drawing count.
        QImage image(1260, 860, QImage::Format_RGB32);
        return SecondsFor([&] {
            image.fill(Qt::white);
            QPainter painter(&image);
            DrawPlainly(painter, 96 * kZoomPercent / 100.0);
        });
    });
    AddFigure("QPdfWriter", [] {
        return SecondsFor([] {
            // The writer lives inside the timed work, so opening and finishing the file count too.
            // The painter is declared after it and is therefore destroyed first, while its device
            // still exists.
            QPdfWriter writer(QString::fromStdString(test::ScratchPath("plain.pdf")));
            writer.setResolution(300);
            // A cell is an inch here, so the page is 41 by 26 inches: 40 columns and 25 rows, with
            // one inch to spare each way.
            writer.setPageSize(QPageSize(QSizeF(kColumns + 1, kFullShapes / double(kColumns) + 1), QPageSize::Inch));
            QPainter painter(&writer);
            DrawPlainly(painter, 300);
        });
    });
}

/// Drags the first shape toward a free cell and gives the time of one step, or of the drop.
double TimeDrag(App& app, bool drop) {
    // The shapes fill rows 1 to 25, so row 28 is free in both charts.
    const POINT free = app.Pixel(app.Centre(Cell{2, kFullShapes / kColumns + 3}));
    app.MouseDown(app.View(), app.Pixel(app.Centre(CellOf(0))));
    // The first move starts the drag and stops 50 pixels above the goal. It is not timed, so that
    // the step measures a drag already under way.
    app.MouseMove(app.View(), free + POINT{0, -50});
    const double step = SecondsFor([&] { app.MouseMove(app.View(), free); });
    // The button is released even when only the step is wanted, so that no drag is left open for
    // the next measurement.
    const double release = SecondsFor([&] { app.MouseUp(); });
    return drop ? release : step;
}

// One row of work: `measure` returns seconds for the chart that is open, and `limit` is the
// highest allowed ratio to the figure named `reference`. The lambdas capture nothing, as a plain
// function pointer requires.
struct EditorWork {
    const char* name;
    const char* reference;
    double limit;
    double (*measure)(App&);
};

// Loading needs the number of shapes, which it recovers from the objects: (1999 + 1) / 2 is 1000
// and (199 + 1) / 2 is 100.
const EditorWork kWork[] = {
    {"repaint", "QPainter", 3,
     [](App& app) { return SecondsFor([&] { app.Run([&] { InvalidateRect(app.View(), nullptr, true); }); }); }},
    {"drag step", "repaint", 1, [](App& app) { return TimeDrag(app, false); }},
    {"drop", "repaint", 1, [](App& app) { return TimeDrag(app, true); }},
    {"Select All", "repaint", 1, [](App& app) { return SecondsFor([&] { app.Command(Cmd::SelectAll); }); }},
    {"Undo", "repaint", 1,
     [](App& app) {
         // An untimed drop first gives Undo a change to take back.
         TimeDrag(app, true);
         return SecondsFor([&] { app.Command(Cmd::Undo); });
     }},
    {"scroll step", "repaint", 1,
     [](App& app) { return SecondsFor([&] { app.Run([&] { SendMessage(app.View(), WM_VSCROLL, SB_LINEDOWN); }); }); }},
    {"load", "repaint", 1.3, [](App& app) { return Reopen(app, (app.Chart().nObjects + 1) / 2); }},
    {"save", "repaint", 2,
     [](App& app) {
         // Saves to a file of its own, so that the charts Reopen loads stay as DrawCharts left
         // them.
         return SecondsFor([&] {
             app.Run([&] { EXPECT_TRUE(SaveChart(app.View(), test::ScratchPath("saved.lu"), SaveAs::Copy).Ok()); });
         });
     }},
    {"print to PDF", "QPdfWriter", 2, [](App& app) { return SecondsFor([&] { app.Command(Cmd::PrintButton); }); }},
};

// Reads one number from a file in the process's /proc folder: the first one for an empty label,
// otherwise the one after the word `label`. A missing file or label gives 0.
double ProcessFigure(pid_t process, const std::string& file, const std::string& label) {
    std::ifstream fields("/proc/" + std::to_string(process) + "/" + file);
    for (std::string word; !label.empty() && fields >> word && word != label;) continue;
    double value = 0;
    fields >> value;
    return value;
}

struct Start {
    std::string name;
    // The program's path comes first, since WatchStart spawns words[0] and passes the whole list
    // as its arguments.
    std::vector<std::string> words;
    int scale;
};

struct Seen {
    double processor; ///< Seconds of processor time until the program rests.
    double onScreen;  ///< Seconds until the last pause in which it was busy for more than a millisecond.
    double memory;    ///< Resident megabytes once it rests, and no sooner than two seconds after it started.
};

/// The environment of the tests' display, at another scale: a screen of the same logical size.
std::vector<std::string> EnvironmentAt(int scale) {
    const std::string screen = test::ScratchPath("screen-" + std::to_string(scale) + ".json");
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before a program reads it. At scale 2 the screen is 2560 by 2048 pixels, which is 1280 by
    // 1024 logical ones.
    std::ofstream(screen) << R"({"screens": [{"name": "test", "width": )" << 1280 * scale << R"(, "height": )"
                          << 1024 * scale
                          << R"(, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}], "windowFrameMargins": false})";
    std::vector<std::string> variables;
    // Inherited values of the two variables are left out, because with two entries of one name the
    // program might read the old one.
    for (char** variable = environ; *variable; ++variable)
        if (!std::string_view(*variable).starts_with("QT_QPA_PLATFORM=") &&
            !std::string_view(*variable).starts_with("QT_SCALE_FACTOR="))
            variables.emplace_back(*variable);
    variables.push_back("QT_QPA_PLATFORM=offscreen:configfile=" + screen);
    variables.push_back("QT_SCALE_FACTOR=" + std::to_string(scale));
    return variables;
}

// The pointers lead into `words` itself, so the strings must outlive the result and stay
// unchanged. The closing null is how posix_spawn finds the end of the list.
std::vector<char*> Pointers(std::vector<std::string>& words) {
    std::vector<char*> pointers;
    for (std::string& word : words) pointers.push_back(word.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Starts the program, samples its processor time every 10 ms until it rests, notes its memory and
// kills it.
Seen WatchStart(const Start& start) {
    using Clock = std::chrono::steady_clock;
    constexpr auto kPoll = std::chrono::milliseconds(10), kRest = std::chrono::milliseconds(400),
                   kSettle = std::chrono::milliseconds(2000);
    // A timer's tick after the work is done is not work on the screen.
    constexpr double kBusy = 1e6;
    std::vector<std::string> words = start.words, variables = EnvironmentAt(start.scale);
    const auto arguments = Pointers(words), environment = Pointers(variables);
    pid_t process = 0;
    // Taken before the spawn, so that creating the process counts as part of the start.
    const Clock::time_point began = Clock::now();
    EXPECT_EQ(posix_spawn(&process, arguments[0], nullptr, nullptr, arguments.data(), environment.data()), 0);
    double nanoseconds = 0;
    Clock::time_point lastWork = began;
    // Ends only when both hold: 400 ms without work and two seconds since the start. Work that
    // last showed at 0.5 s ends the watch at about 2 s, work at 1.8 s at about 2.2 s.
    for (Clock::time_point now = began; now - lastWork < kRest || now - began < kSettle; now = Clock::now()) {
        std::this_thread::sleep_for(kPoll);
        const double used = ProcessFigure(process, "schedstat", "");
        // The exchange stores the new total and yields the old one, so the difference is what the
        // last pause used.
        if (used - std::exchange(nanoseconds, used) > kBusy) lastWork = Clock::now();
    }
    // Must be read while the process lives. The kernel gives VmRSS in kilobytes.
    const double memory = ProcessFigure(process, "status", "VmRSS:") / 1024;
    kill(process, SIGKILL);
    // Waits for the killed process to be gone, so that it neither lingers as a zombie nor overlaps
    // the next start.
    waitpid(process, nullptr, 0);
    return {nanoseconds / 1e9, std::chrono::duration<double>(lastWork - began).count(), memory};
}

/// The starts take turns, so that a busy moment of the machine falls on all of them alike.
void AddStartFigures() {
    constexpr int kRounds = 9;
    const std::string program = JoinPath(BuildFolder(), "bin/qorluma"), full = test::ScratchPath("start.lu"),
                      small = test::ScratchPath("start-small.lu");
    // The started programs get copies, so that the files Reopen loads later stay untouched.
    std::filesystem::copy_file(ChartPath(kFullShapes), full);
    std::filesystem::copy_file(ChartPath(kSmallShapes), small);
    const std::string bare = JoinPath(BuildFolder(), "bin/bare_qt_window");
    // Each name is also the key of its samples and, with the endings added below, the name of its
    // figures.
    const Start starts[] = {{"bare Qt window", {bare}, 1},
                            {"bare Qt window at scale 2", {bare}, 2},
                            {"start", {program, "/E"}, 1},
                            {"start with the full chart", {program, full}, 1},
                            {"start with 199 objects", {program, small}, 1},
                            {"start with the full chart at scale 2", {program, full}, 2},
                            {"start with 199 objects at scale 2", {program, small}, 2}};
    std::map<std::string, std::vector<double>> samples;
    for (int round = 0; round < kRounds; ++round) {
        for (const Start& start : starts) {
            const Seen seen = WatchStart(start);
            // Times become milliseconds, the table's unit; memory is already in megabytes.
            samples[start.name].push_back(seen.processor * 1000);
            samples[start.name + ", on screen"].push_back(seen.onScreen * 1000);
            samples[start.name + ", memory (MB)"].push_back(seen.memory);
        }
    }
    for (const auto& [name, values] : samples) SetFigure(name, Median(values));
    Compare("start", "bare Qt window", 1.5);
    Compare("start with the full chart", "bare Qt window", 2);
    Compare("start with the full chart, on screen", "bare Qt window, on screen", 1.6);
    Compare("start with 199 objects, memory (MB)", "bare Qt window, memory (MB)", 1.15);
    Compare("start with the full chart, memory (MB)", "bare Qt window, memory (MB)", 1.45);
    // A start at scale 2 is held against the same start at scale 1, so only the growth through
    // scaling is limited.
    Compare("start with 199 objects at scale 2, memory (MB)", "start with 199 objects, memory (MB)", 1.15);
    Compare("start with the full chart at scale 2, memory (MB)", "start with the full chart, memory (MB)", 1.15);
    // What the display's scale alone costs a Qt window, whose picture of the frame holds four times the pixels.
    Show("bare Qt window at scale 2, memory (MB)", "bare Qt window, memory (MB)");
}

} // namespace

// `app` must live until RunAndPrintTable has returned, since the registered figures keep a
// reference to it.
void AddEditorFigures(App& app) {
    SetCurrentPrinter({"PDF", "PDF", test::ScratchPath("chart.pdf")});
    DrawCharts(app);
    AddStartFigures();
    AddReferences();
    for (const EditorWork& work : kWork) {
        for (const int shapes : {kFullShapes, kSmallShapes})
            AddFigure(work.name + std::string(shapes == kFullShapes ? "" : " at 199 objects"), [&app, &work, shapes] {
                // Each run starts from a freshly loaded chart, so what the previous run changed
                // does not carry over. `shapes` is captured by value because the loop variable is
                // gone when this runs.
                Reopen(app, shapes);
                return work.measure(app);
            });
        Compare(work.name, work.reference, work.limit);
    }
    for (const EditorWork& work : kWork) Compare(work.name, work.name + std::string(" at 199 objects"), kMostGrowth);
}

} // namespace bench
