// The driver on the real program, with settings of its own and verbs for working on charts.
#include "support/app.h"

#include "chart/dialogs/template_gallery.h"
#include "chart/model/active_chart.h"
#include "chart/model/draw_order.h"
#include "chart/model/object_list.h"
#include "chart/placement/cell_placement.h"
#include "chart/tools/tool_mode.h"
#include "chart/view/chart_window.h"
#include "chart/view/mapping.h"
#include "chart/view/pane.h"
#include "chart/view/tool_choice.h"
#include "files/commands/chart_file.h"
#include "files/export/metafile_export.h"
#include "files/palettes/palette_files.h"
#include "files/shapes/shape_def.h"
#include "layout/connectors/line_geometry.h"
#include "main/scratch.h"
#include "platform/base/rect.h"
#include "platform/windows/dialog.h"
#include "shell/app/win_main.h"
#include "shell/controls/icon_grid.h"
#include "shell/util/dialog_ids.h"
#include "shell/util/geometry.h"
#include "shell/util/text_utils.h"
#include "text/model/rich_text_editor.h"
#include "text/text_fixture.h"

#include <sstream>
#include <stdexcept>

using namespace platform;

namespace test {

using namespace luma;

// Runs WinMain under the Driver and adds verbs that speak of cells, shapes and object ids. A
// gesture finds its object or cell in chart units, Pixel turns that into a pixel of the active
// chart's view, and the Driver does the mouse work there. Lookups go through Chart and Object,
// which throw when nothing is found, so a test stops with a reason instead of following a null
// pointer. Describe puts the chart into text, on which SurvivesReload builds its comparison.
App::App(std::vector<std::string> arguments, int displayScale)
    : Driver([arguments] { return WinMain(arguments); }, displayScale) {}

App::~App() {
    const char* folder = std::getenv("LUMADRAFT_TEST_SHOTS");
    // Once the program has exited there is no screen left to picture.
    if (!folder || HasExited()) return;
    const std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
    // Names of parameterized tests contain slashes, which would be taken for folders.
    Screenshot(std::string(folder) + "/" + ReplaceAll(test, "/", "-") + ".png");
}

void App::NewChart(TemplateKind kind) {
    // A notice that is still open is answered first, so that the gallery can be reached.
    if (GetDialogId(Dialog()) == int(DialogId::Notice)) ClickButton(IDOK);
    if (!gGallery.dialog) Command(Cmd::New);
    // The gallery has one button for all custom kinds; the base kind is picked afterwards in the
    // dialog that follows, where the buttons are numbered in the same way.
    const HWND button =
        GetDlgItem(gGallery.dialog, kGalleryFirstChart + int(IsCustomKind(kind) ? TemplateKind::Custom : kind));
    if (!button) throw std::runtime_error("the gallery does not offer that kind");
    Click(button);
    Click(GetDlgItem(gGallery.dialog, IDOK));
    if (IsCustomKind(kind)) ClickButton(kGalleryFirstChart + int(BaseKind(kind)));
}

Chart& App::Chart() const {
    if (!alpchartActive) throw std::runtime_error("no chart is active");
    return *alpchartActive;
}

ChartView& App::ViewState() const {
    ChartView* view = FindChartView(Chart());
    if (!view) throw std::runtime_error("the active chart has no window");
    return *view;
}

POINT App::Pixel(POINT point) const {
    // The mapping is made anew at each call, so a pixel kept from before a change of the view may
    // no longer fit.
    return PaneMapping(View()).ToDevice(point);
}

RECT App::CellRect(Cell cell) const {
    // Turns a cell that counts from 1 into a span of edges that count from 0: column 2, row 3
    // becomes {1, 2, 2, 3}.
    return GetCellSpanBounds(View(), {cell.column - 1, cell.row - 1, cell.column, cell.row});
}

POINT App::Centre(Cell cell) const {
    return RectCenter(CellRect(cell));
}

POINT App::Centre(ObjectId id) const {
    if (!Object(id).IsLine()) return RectCenter(Bounds(id));
    const std::vector<POINT> points = Points(id);
    // The middle of a bent line's bounds may lie off the line, where a click would miss it, so the
    // middle of its central segment is used: with four points, the one between the second and the
    // third. The line must have at least two points.
    return RectCenter(RectBetween(points[points.size() / 2 - 1], points[points.size() / 2]));
}

POINT App::PalettePixel(std::string_view shape) const {
    const HWND palette = ViewState().hwndChartPalette;
    std::string names;
    if (const ShapeDefTable* table = GetPaletteShapeDefTable(palette)) {
        for (const ShapeDef& def : table->entries) {
            // Names are gathered on the way so that the exception can list what the palette
            // offers.
            names += " \"" + ToUtf8(def.name) + '"';
            if (ToUtf8(def.name) != shape) continue;
            return RectCenter(GetIconCellRect(*GetIconGrid(palette), FindIconGridValue(palette, def.key.id)));
        }
    }
    throw std::runtime_error("the palette only has" + names);
}

ObjectId App::CreatedSince(DWORD serial) const {
    for (const ChartObject* object : ChartObjects(Chart())) {
        // The counter holds the serial that the next object will get, so an exact match finds the
        // first object made after it was read. Callers must read it before their gesture.
        if (object->dwSerial == serial) return object->nId;
    }
    return kNoObject;
}

ObjectId App::DropShape(std::string_view shape, POINT point) {
    const DWORD serial = Chart().dwNextSerial;
    Drag(ViewState().hwndChartPalette, PalettePixel(shape), View(), Pixel(point));
    return CreatedSince(serial);
}

ObjectId App::Connect(ObjectId from, ObjectId to) {
    const DWORD serial = Chart().dwNextSerial;
    // Only the mode is set here; which kind of line the tool draws stays as it was.
    if (gToolChoice.mode != ToolMode::Draw) Run([this] { SetToolMode(View(), ToolMode::Draw); });
    Drag(View(), Pixel(Centre(from)), Pixel(Centre(to)));
    return CreatedSince(serial);
}

void App::TakePointer() {
    if (gToolChoice.mode != ToolMode::Pointer) Command(Cmd::SelectTool);
}

void App::Select(std::initializer_list<ObjectId> ids) {
    TakePointer();
    const RECT area = GetChartClientArea(View());
    // A click near the corner clears the selection, provided that no object lies there. With no
    // ids, that is all Select does.
    Click(View(), area.TopLeft() + POINT{3, 3});
    for (const ObjectId id : ids) {
        Click(View(), Pixel(Centre(id)));
        // Pressed only after the first click, so that the first object is selected alone and the
        // later ones are added to it.
        Hold("Shift");
    }
    Hold("");
}

void App::DragPoint(POINT from, POINT to) {
    TakePointer();
    Drag(View(), Pixel(from), Pixel(to));
}

void App::ClickPoint(POINT point) {
    TakePointer();
    Click(View(), Pixel(point));
}

void App::Label(ObjectId id, std::string_view text) {
    // A selection is kept only if it is exactly this object; if others are selected too, it is
    // made anew.
    if (Selection() != std::vector{id}) Select({id});
    Type(text);
    Press("Esc");
}

ChartObject& App::Object(ObjectId id) const {
    if (ChartObject* object = FindObjectById(Chart(), id)) return *object;
    throw std::runtime_error("the chart has no object " + std::to_string(id));
}

std::vector<POINT> App::Points(ObjectId line) const {
    return GetLinePoints(Object(line), CurveDetail::ControlPoints);
}

std::string App::Text(ObjectId id) const {
    const RichTextEditor* editor = Object(id).lpEditor.get();
    // An object without an editor reads as empty text, so Describe does not tell it from one whose
    // editor is empty.
    return editor ? TextIn(*editor) : std::string();
}

std::vector<ObjectId> App::Selection() const {
    std::vector<ObjectId> ids;
    for (const ChartObject* object : Chart().selection) ids.push_back(object->nId);
    // Sorted by id, so that comparisons do not depend on the order in which objects were selected.
    std::ranges::sort(ids);
    return ids;
}

std::string App::Describe() const {
    using testing::PrintToString;
    std::ostringstream out;
    const auto describe = [&out](const Stroke& stroke) {
        out << " stroke " << stroke.color << '/' << int(stroke.style) << '/' << stroke.width;
    };
    // Draw order makes a change in stacking show up as a different text. Properties that are not
    // printed here can differ unnoticed.
    for (const ChartObject* object : ObjectsInDrawOrder(Chart())) {
        out << object->nId;
        if (object->IsLine()) {
            const Line& line = object->line;
            out << " line " << object->idStart << "->" << object->idEnd << PrintToString(Points(object->nId))
                << " ends " << int(line.firstEnd.shape) << '/' << int(line.lastEnd.shape) << " effect "
                << int(line.bEffect.ToByte());
            describe(line.stroke);
        } else {
            const Shape& shape = object->shape;
            out << " shape " << shape.key.id << PrintToString(object->rcBounds) << " \"" << Text(object->nId) << "\" #"
                << ToUtf8(shape.szShapeNumber) << " snap " << shape.wSnapType.ToWord() << " depth " << shape.bDepth
                << " fill " << shape.style.fill1 << '/' << int(shape.style.pattern) << " effect "
                << int(shape.style.bEffect.ToByte());
            describe(shape.style.border);
        }
        out << '\n';
    }
    return out.str();
}

testing::AssertionResult App::SurvivesReload() {
    const std::string before = Describe();
    const std::string path = ScratchPath("reloaded.lu");
    // Asks for the active chart at each call, so the same lambda records the original first and
    // the reloaded chart later.
    const auto drawing = [this] {
        return RecordChartMetafile(Chart(), {0, 0, kChartExtent, kChartExtent}, kRenderForScreen);
    };
    bool drawnAlike = false;
    // Stays as it is when saving or opening fails, so the comparison fails and the message tells
    // why.
    std::string after = "(not saved, or not opened)";
    Run([&] {
        const Bytes drawn = drawing();
        // Loading makes the copy the active chart. Describe, the second drawing and the closing
        // below therefore all work on the copy, and the original stays open.
        if (!SaveChart(View(), path, SaveAs::Copy).Ok() || !LoadChart(MainWindow(), path).Ok()) return;
        after = Describe();
        drawnAlike = drawing() == drawn;
        CloseChartWindow(MainWindow(), View(), true);
    });
    // The drawings catch differences in properties that Describe does not print.
    if (after == before && !drawnAlike) return testing::AssertionFailure() << "the reloaded chart is drawn differently";
    if (after == before) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "saved:\n" << before << "reloaded:\n" << after;
}

} // namespace test
