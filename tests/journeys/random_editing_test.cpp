// A user who clicks, drags and types at random must never damage a chart or leave debris on the screen.
#include "chart/dialogs/template_gallery.h"
#include "chart/edit/format_painter.h"
#include "chart/model/draw_order.h"
#include "chart/model/object_list.h"
#include "chart/tools/dispatch.h"
#include "chart/view/new_chart.h"
#include "chart/view/pane.h"
#include "files/palettes/palette_files.h"
#include "files/shapes/shape_def.h"
#include "layout/template/template.h"
#include "platform/base/rect.h"
#include "platform/windows/dialog.h"
#include "shell/util/dialog_ids.h"
#include "support/app.h"
#include "text/shape/text_edit.h"

#include <random>

using namespace platform;

namespace test {
namespace {

using namespace luma;

/// Other seeds and longer runs are for hunting: LUMADRAFT_SEED and LUMADRAFT_STEPS override every case's own, and
/// LUMADRAFT_RELOAD_EVERY spaces out the saving and reopening.
int Setting(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value ? std::atoi(value) : fallback;
}

struct Case {
    TemplateKind kind;
    int seed = 1;
    int steps = 30;
    int reloadEvery = 1;
};

class RandomEditing : public testing::TestWithParam<Case> {
protected:
    int Below(int limit) { return int(m_random() % limit); }
    template <class T> T OneOf(std::initializer_list<T> choices) { return choices.begin()[Below(int(choices.size()))]; }

    POINT AnyPixel() { return {20 + Below(520), 20 + Below(400)}; }

    /// On an object or one of its handles, when there is one in view.
    POINT LikelyPixel() {
        const std::vector<ChartObject*> objects =
            app.Chart().selection.empty() || Below(2) ? ChartObjects(app.Chart()) : app.Chart().selection;
        if (objects.empty() || Below(4) == 0) return AnyPixel();
        const ChartObject& object = *objects[Below(int(objects.size()))];
        POINT pixel = app.Pixel(app.Centre(object.nId));
        if (Below(2) && object.IsLine()) {
            const std::vector<POINT> points = app.Points(object.nId);
            pixel = app.Pixel(points[Below(int(points.size()))]);
        } else if (Below(3) == 0) {
            pixel = app.Pixel(object.rcBounds.BottomRight()) + POINT{4, 4};
        }
        return PtInRect({20, 20, 900, 800}, pixel) ? pixel : AnyPixel();
    }

    /// A custom chart asks for its palette, which the user may pick from the list or decline. Only a file brings a
    /// chart of the kind that the gallery leaves out, and it comes without a palette.
    void StartChart() {
        if (GetParam().kind == TemplateKind::HorizontalBar) {
            if (GetDialogId(app.Dialog()) == int(DialogId::Notice)) app.ClickButton(IDOK);
            app.Click(GetDlgItem(gGallery.dialog, IDCANCEL));
            app.Run([this] { CreateChartOfKind(app.MainWindow(), TemplateKind::HorizontalBar, true); });
            app.Command(Cmd::PaletteOpen);
        } else {
            app.NewChart(GetParam().kind);
        }
        if (GetDialogId(app.Dialog()) != int(DialogId::OpenPalette)) return;
        for (int down = 1 + Below(5); down > 0; --down) app.Press("Down");
        app.Press(OneOf({"Enter", "Enter", "Esc"}));
    }

    std::string Drop() {
        const ShapeDefTable* palette = GetPaletteShapeDefTable(app.ViewState().hwndChartPalette);
        if (!palette || palette->entries.empty()) return Gesture(true);
        const auto& shapes = palette->entries;
        const std::string name = ToUtf8(shapes[Below(int(shapes.size()))].name);
        app.Drag(app.ViewState().hwndChartPalette, app.PalettePixel(name), app.View(), AnyPixel());
        return "drop " + name;
    }

    std::string Gesture(bool drag) {
        const char* keys = OneOf({"", "", "", "", "Shift", "Ctrl", "Ctrl+Shift"});
        const POINT from = LikelyPixel();
        const POINT to = drag ? (Below(2) ? LikelyPixel() : AnyPixel()) : from;
        app.Hold(keys);
        app.MouseDown(app.View(), from);
        if (Below(8) == 0) app.Advance(900);
        app.MouseMove(app.View(), to + POINT{drag, drag});
        app.MouseMove(app.View(), to);
        const char* interruption = Below(6) == 0 ? OneOf({"Esc", "Ctrl+Z", "Del", "PgDown"}) : "";
        if (*interruption) app.Press(interruption);
        app.MouseUp();
        app.Hold("");
        return keys + testing::PrintToString(from) + testing::PrintToString(to) + interruption;
    }

    std::string Step() {
        using namespace Cmd;
        const int choice = Below(20);
        if (choice < 4) return Drop();
        if (choice < 13) return Gesture(choice < 10);
        if (choice < 16) {
            const char* key =
                OneOf({"Esc", "Esc", "Del", "Enter", "Ctrl+Z", "Ctrl+Z", "A", "Right", "Down", "Ctrl+Home"});
            app.Press(key);
            return key;
        }
        const Command command =
            OneOf({SelectTool,     SelectTool,    SelectTool, TextTool,        SelectAll,       ToFront,    ToBack,
                   Unsnap,         Resnap,        GridFine,   GridPlaceholder, GridPlaceholder, GridOff,    Zoom75,
                   ViewActualSize, FormatPainter, Copy,       Paste,           LineGrid,        CurvedLines});
        app.Command(command);
        return "command " + std::to_string(command);
    }

    void AnswerQuestions() {
        while (const HWND dialog = app.Dialog()) {
            app.ClickButton(GetDlgItem(dialog, IDYES) ? OneOf({IDYES, IDNO}) : IDOK);
            ASSERT_FALSE(HasFailure());
        }
    }

    void ExpectSoundChart() {
        const Chart& chart = app.Chart();
        const std::vector<ChartObject*> objects = ChartObjects(chart);
        EXPECT_EQ(int(objects.size()), chart.nObjects);
        EXPECT_EQ(ObjectsInDrawOrder(chart).size(), objects.size());
        EXPECT_EQ(chart.objectStore.size(), objects.size());
        for (const ChartObject* object : objects) {
            EXPECT_EQ(FindObjectById(chart, object->nId), object);
            EXPECT_EQ(std::ranges::count(chart.selection, object), object->IsSelected());
        }
        if (IsGestureRunning() || IsTextEditActive()) return;
        EXPECT_FALSE(GetCapture());
        EXPECT_TRUE(app.LooksClean());
    }

    void ExpectChangeCanBeUndone(const std::string& before) {
        const std::string after = app.Describe();
        if (after == before || IsGestureRunning() || IsTextEditActive()) return;
        for (const std::string* expected : {&before, &after}) {
            app.Press("Ctrl+Z");
            EXPECT_EQ(app.Describe(), *expected);
        }
    }

    App app;

private:
    std::mt19937 m_random{unsigned(Setting("LUMADRAFT_SEED", GetParam().seed) * 100 + int(GetParam().kind))};
};

TEST_P(RandomEditing, KeepsTheChartSoundAndTheScreenClean) {
    StartChart();
    ASSERT_EQ(app.Chart().descTemplate->bKind, GetParam().kind);
    std::string history;
    const int steps = Setting("LUMADRAFT_STEPS", GetParam().steps);
    // Saving and reopening costs as much as a step, so a long run may do it only now and then, and always at the end.
    const int reloadEvery = Setting("LUMADRAFT_RELOAD_EVERY", GetParam().reloadEvery);
    int step = 1;
    for (; step <= steps && !HasFailure(); ++step) {
        const std::string before = app.Describe();
        const bool settled = !IsGestureRunning() && !IsTextEditActive() && !IsFormatPainterOn();
        const std::string action = Step();
        history += action + "; ";
        SCOPED_TRACE(history);
        AnswerQuestions();
        ExpectSoundChart();
        if (settled && action.find("Ctrl+Z") == std::string::npos) ExpectChangeCanBeUndone(before);
        if ((step % reloadEvery == 0 || step == steps) && !IsGestureRunning() && !IsTextEditActive())
            EXPECT_TRUE(app.SurvivesReload());
    }
    std::cout << "Ran " << step - 1 << " steps\n";
    // Closing takes apart whatever the run built, and a leak shows when the process ends.
    app.Command(Cmd::Close);
    if (GetDlgItem(app.Dialog(), IDNO)) app.ClickButton(IDNO);
}

/// Every kind of the gallery, the custom charts on each of their grids, and the kind that only a file can bring; then
/// the runs that once found a fault.
std::vector<Case> Cases() {
    std::vector<Case> cases;
    for (int kind = 0; kind < kTemplateKindCount; ++kind)
        if (TemplateKind(kind) != TemplateKind::Custom) cases.push_back({TemplateKind(kind)});
    for (const TemplateKind grid : {TemplateKind::DrawForm, TemplateKind::Flow, TemplateKind::Comparison,
                                    TemplateKind::Block, TemplateKind::Component, TemplateKind::CircleSpoke})
        cases.push_back({CustomKind(grid)});
    // A pyramid layer's smoothed edge, scrolled back into view, came out a shade off its repaint; later in the same
    // run, a page down and back left pixels at the view's bottom edge unlike a repaint.
    cases.push_back({TemplateKind::Pyramid, 7, 250});
    // A dragged Venn set went in front of the others, and the set that took its place among the blended ones kept
    // its old outline.
    cases.push_back({TemplateKind::Venn, 11, 161});
    // Undoing a drop onto a stack moved the shape that had been on top of it before.
    cases.push_back({TemplateKind::Target, 13, 331, 10});
    // A layer moved off the pyramid's axis spread far beyond its bounds, and only its bounds were repainted.
    cases.push_back({TemplateKind::Pyramid, 101, 48, 10});
    // A shape that sizes itself to its text, typed into, became the label of a line near it and left its cell.
    cases.push_back({TemplateKind::Checklist, 102, 133, 10});
    // A form field that shrank to the text typed into it left its connector where its edge had been.
    cases.push_back({TemplateKind::DrawForm, 102, 363, 10});
    // A label dragged off its line stayed beside it until the line was next routed, which then moved it.
    cases.push_back({TemplateKind::Block, 105, 223, 10});
    // The round ends of wide curves, kept on the screen through a scroll, came out shaded otherwise than afresh.
    cases.push_back({TemplateKind::Connection, 102, 96, 10});
    // The last blended Venn set, brought to front, left the objects that had stood over the blends drawn over them.
    cases.push_back({TemplateKind::Venn, 107, 79, 10});
    // A pasted organisation line whose free end lay in a shape was attached to it by the next undo or reload.
    cases.push_back({TemplateKind::Network, 108, 55, 10});
    // The same for a free end that a moved shape had come to cover, when a later drop was undone.
    cases.push_back({TemplateKind::Network, 104, 469, 10});
    // A shape that dropped into the place of the one moved from under it left its second line where it had been.
    cases.push_back({TemplateKind::Flow, 108, 319, 10});
    // A pasted text grew by a unit the first time it was opened and left.
    cases.push_back({TemplateKind::TimeLine, 107, 463, 10});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(, RandomEditing, testing::ValuesIn(Cases()), [](const auto& info) {
    const Case& run = info.param;
    const std::string kind = IsCustomKind(run.kind) ? "CustomKind" + std::to_string(int(BaseKind(run.kind)))
                                                    : "Kind" + std::to_string(int(run.kind));
    return run.seed == 1 ? kind : kind + "Seed" + std::to_string(run.seed);
});

} // namespace
} // namespace test
