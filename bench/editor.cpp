// The editor's figures, on flowcharts of 1,999 and 199 objects that are all in view.
#include "figures.h"

#include "chart/view/chart_window.h"
#include "chart/view/zoom.h"
#include "files/commands/chart_file.h"
#include "main/scratch.h"
#include "platform/system/files.h"
#include "platform/windows/paint.h"
#include "platform/windows/scroll_bar.h"
#include "render/print/printer.h"
#include "support/app.h"

#include <QImage>
#include <QPainter>
#include <QPdfWriter>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace bench {
namespace {

using namespace luma;
using test::App;
using test::Cell;

constexpr int kFullShapes = 1000, kSmallShapes = 100;
constexpr int kColumns = 40;
constexpr int kZoomPercent = 25;
constexpr double kMostGrowth = 12;

/// Rows run to and fro, so that each shape has the next beside it.
Cell CellOf(int index) {
    const int row = index / kColumns, column = index % kColumns;
    return {1 + (row % 2 ? kColumns - 1 - column : column), 1 + row};
}

std::string BuildFolder() {
    return std::filesystem::path(ProgramPath()).parent_path().parent_path();
}

std::string ChartPath(int shapes) {
    return JoinPath(BuildFolder(), shapes == kFullShapes ? "full.lu" : "small.lu");
}

void DrawCharts(App& app) {
    app.NewChart(TemplateKind::Flow);
    app.Run([] { SetChartZoom(ZoomRequest::Percentage, kZoomPercent); });
    ObjectId previous = kNoObject;
    for (int index = 0; index < kFullShapes; ++index) {
        const ObjectId shape = app.DropShape("Process", CellOf(index));
        app.Label(shape, "Step " + std::to_string(index + 1));
        if (index > 0) app.Connect(previous, shape);
        previous = shape;
        if (index + 1 == kSmallShapes || index + 1 == kFullShapes)
            app.Run([&] { EXPECT_TRUE(SaveChart(app.View(), ChartPath(index + 1), SaveAs::Copy).Ok()); });
    }
    EXPECT_EQ(app.Chart().nObjects, 2 * kFullShapes - 1);
}

void CloseChart(App& app) {
    app.Run([&] { CloseChartWindow(app.MainWindow(), app.View(), true); });
}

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
    font.setPixelSize(qRound(scale * 10 / 72));
    painter.setFont(font);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto centre = [&](int index) { return QPointF(CellOf(index).column - 0.5, CellOf(index).row - 0.5) * scale; };
    for (int index = 0; index < kFullShapes; ++index) {
        const QRectF box(centre(index) - QPointF(0.4, 0.25) * scale, QSizeF(0.8, 0.5) * scale);
        painter.setBrush(QColor(0xCFE4FB));
        painter.drawRect(box);
        painter.drawText(box, Qt::AlignCenter, QString("Step %1").arg(index + 1));
        if (index == 0) continue;
        const QPointF way = centre(index) - centre(index - 1), tip = centre(index) - 0.4 * way,
                      side(way.y() / 16, -way.x() / 16);
        painter.setBrush(Qt::blue);
        painter.drawLine(centre(index - 1) + 0.4 * way, tip);
        painter.drawPolygon(QPolygonF({tip, tip - way / 8 + side, tip - way / 8 - side}));
    }
}

void AddReferences() {
    AddFigure("QPainter", [] {
        QImage image(1260, 860, QImage::Format_RGB32);
        return SecondsFor([&] {
            image.fill(Qt::white);
            QPainter painter(&image);
            DrawPlainly(painter, 96 * kZoomPercent / 100.0);
        });
    });
    AddFigure("QPdfWriter", [] {
        return SecondsFor([] {
            QPdfWriter writer(QString::fromStdString(test::ScratchPath("plain.pdf")));
            writer.setResolution(300);
            writer.setPageSize(QPageSize(QSizeF(kColumns + 1, kFullShapes / double(kColumns) + 1), QPageSize::Inch));
            QPainter painter(&writer);
            DrawPlainly(painter, 300);
        });
    });
}

/// Drags the first shape toward a free cell and gives the time of one step, or of the drop.
double TimeDrag(App& app, bool drop) {
    const POINT free = app.Pixel(app.Centre(Cell{2, kFullShapes / kColumns + 3}));
    app.MouseDown(app.View(), app.Pixel(app.Centre(CellOf(0))));
    app.MouseMove(app.View(), free + POINT{0, -50});
    const double step = SecondsFor([&] { app.MouseMove(app.View(), free); });
    const double release = SecondsFor([&] { app.MouseUp(); });
    return drop ? release : step;
}

struct EditorWork {
    const char* name;
    const char* reference;
    double limit;
    double (*measure)(App&);
};

const EditorWork kWork[] = {
    {"repaint", "QPainter", 3,
     [](App& app) { return SecondsFor([&] { app.Run([&] { InvalidateRect(app.View(), nullptr, true); }); }); }},
    {"drag step", "repaint", 1, [](App& app) { return TimeDrag(app, false); }},
    {"drop", "repaint", 1, [](App& app) { return TimeDrag(app, true); }},
    {"Select All", "repaint", 1, [](App& app) { return SecondsFor([&] { app.Command(Cmd::SelectAll); }); }},
    {"Undo", "repaint", 1,
     [](App& app) {
         TimeDrag(app, true);
         return SecondsFor([&] { app.Command(Cmd::Undo); });
     }},
    {"scroll step", "repaint", 1,
     [](App& app) { return SecondsFor([&] { app.Run([&] { SendMessage(app.View(), WM_VSCROLL, SB_LINEDOWN); }); }); }},
    {"load", "repaint", 2, [](App& app) { return Reopen(app, (app.Chart().nObjects + 1) / 2); }},
    {"save", "repaint", 2,
     [](App& app) {
         return SecondsFor([&] {
             app.Run([&] { EXPECT_TRUE(SaveChart(app.View(), test::ScratchPath("saved.lu"), SaveAs::Copy).Ok()); });
         });
     }},
    {"print to PDF", "QPdfWriter", 2, [](App& app) { return SecondsFor([&] { app.Command(Cmd::PrintButton); }); }},
};

double ProcessFigure(pid_t process, const std::string& file, const std::string& label) {
    std::ifstream fields("/proc/" + std::to_string(process) + "/" + file);
    for (std::string word; !label.empty() && fields >> word && word != label;) continue;
    double value = 0;
    fields >> value;
    return value;
}

/// The processor time that a program takes until it rests, and its memory by then.
double TimeStart(const std::string& name, std::vector<std::string> words) {
    std::vector<char*> arguments;
    for (std::string& word : words) arguments.push_back(word.data());
    arguments.push_back(nullptr);
    pid_t process = 0;
    EXPECT_EQ(posix_spawn(&process, arguments[0], nullptr, nullptr, arguments.data(), environ), 0);
    double nanoseconds = 0;
    for (double before = -1; nanoseconds != before;) {
        usleep(200'000);
        before = std::exchange(nanoseconds, ProcessFigure(process, "schedstat", ""));
    }
    SetFigure(name + ", memory (MB)", ProcessFigure(process, "status", "VmHWM:") / 1024);
    kill(process, SIGKILL);
    waitpid(process, nullptr, 0);
    return nanoseconds / 1e9;
}

void AddStartFigures() {
    const std::string program = JoinPath(BuildFolder(), "bin/qorluma"), copy = test::ScratchPath("start.lu");
    std::filesystem::copy_file(ChartPath(kFullShapes), copy);
    const std::pair<const char*, std::vector<std::string>> starts[] = {
        {"bare Qt window", {JoinPath(BuildFolder(), "bin/bare_qt_window")}},
        {"start", {program, "/E"}},
        {"start with the full chart", {program, copy}}};
    for (const auto& start : starts) AddFigure(start.first, [start] { return TimeStart(start.first, start.second); });
    Compare("start", "bare Qt window", 1.5);
    Compare("start with the full chart", "bare Qt window", 2);
    Compare("start with the full chart, memory (MB)", "bare Qt window, memory (MB)", 1.75);
}

} // namespace

void AddEditorFigures(App& app) {
    SetCurrentPrinter({"PDF", "PDF", test::ScratchPath("chart.pdf")});
    DrawCharts(app);
    AddStartFigures();
    AddReferences();
    for (const EditorWork& work : kWork) {
        for (const int shapes : {kFullShapes, kSmallShapes})
            AddFigure(work.name + std::string(shapes == kFullShapes ? "" : " at 199 objects"), [&app, &work, shapes] {
                Reopen(app, shapes);
                return work.measure(app);
            });
        Compare(work.name, work.reference, work.limit);
    }
    for (const EditorWork& work : kWork) Compare(work.name, work.name + std::string(" at 199 objects"), kMostGrowth);
}

} // namespace bench
