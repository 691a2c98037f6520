// A user who clicks, drags and types at random must never damage a chart or leave debris on the screen.
#include "chart/edit/format_painter.h"
#include "chart/model/draw_order.h"
#include "chart/model/object_list.h"
#include "chart/tools/dispatch.h"
#include "chart/view/pane.h"
#include "files/palettes/palette_files.h"
#include "files/shapes/shape_def.h"
#include "platform/windows/dialog.h"
#include "support/app.h"
#include "text/shape/text_edit.h"

#include <random>

namespace test {
namespace {

using namespace luma;

/// Other seeds and longer runs are for hunting: LUMADRAFT_SEED and LUMADRAFT_STEPS.
int Setting(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value ? std::atoi(value) : fallback;
}

class RandomEditing : public testing::TestWithParam<TemplateKind> {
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

    std::string Drop() {
        const auto& shapes = GetPaletteShapeDefTable(app.Chart().hwndChartPalette)->entries;
        const std::string name = ToUtf8(shapes[Below(int(shapes.size()))].name);
        app.Drag(app.Chart().hwndChartPalette, app.PalettePixel(name), app.View(), AnyPixel());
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
    std::mt19937 m_random{unsigned(Setting("LUMADRAFT_SEED", 1) * 100 + int(GetParam()))};
};

TEST_P(RandomEditing, KeepsTheChartSoundAndTheScreenClean) {
    app.NewChart(GetParam());
    std::string history;
    for (int step = Setting("LUMADRAFT_STEPS", 30); step > 0 && !HasFailure(); --step) {
        const std::string before = app.Describe();
        const bool settled = !IsGestureRunning() && !IsTextEditActive() && !IsFormatPainterOn();
        const std::string action = Step();
        history += action + "; ";
        SCOPED_TRACE(history);
        AnswerQuestions();
        ExpectSoundChart();
        if (settled && action.find("Ctrl+Z") == std::string::npos) ExpectChangeCanBeUndone(before);
    }
}

INSTANTIATE_TEST_SUITE_P(, RandomEditing,
                         testing::Values(TemplateKind::Flow, TemplateKind::Org, TemplateKind::Block,
                                         TemplateKind::TimeLine, TemplateKind::Checklist, TemplateKind::Pyramid,
                                         TemplateKind::Target, TemplateKind::CircleSpoke, TemplateKind::Freestyle,
                                         TemplateKind::DrawForm),
                         [](const auto& info) { return "Kind" + std::to_string(int(info.param)); });

} // namespace
} // namespace test
