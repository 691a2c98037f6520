// Fills a new chart from statements, through the calls that the program's own tools make.
#include "chart_builder.h"

#include "chart/gridedit/divider_lines.h"
#include "chart/gridedit/grid_refresh.h"
#include "chart/gridedit/grid_selection.h"
#include "chart/placement/cell_placement.h"
#include "chart/placement/resnap.h"
#include "chart/placement/stacking.h"
#include "chart/select/handles.h"
#include "chart/select/selection.h"
#include "chart/tools/line_tool.h"
#include "chart/tools/mouse_state.h"
#include "chart/tools/new_shape.h"
#include "chart/view/chart_view.h"
#include "files/palettes/palette_files.h"
#include "layout/connectors/connection_points.h"
#include "layout/connectors/line_geometry.h"
#include "layout/connectors/line_labels.h"
#include "layout/template/ring_geometry.h"
#include "layout/template/snap_sides.h"
#include "looks.h"
#include "platform/base/rect.h"
#include "shell/controls/icon_grid.h"
#include "shell/util/geometry.h"
#include "text/edit/rich_text.h"
#include "text/shape/text_area.h"
#include "text/shape/text_edit.h"

using namespace platform;

namespace luma::tools {
namespace {

// A line that meets the top or bottom of a shape runs vertically there, and one that meets the
// left or right runs horizontally.
bool IsVerticalSide(ConnectionSide side) {
    return side == ConnectionSide::Top || side == ConnectionSide::Bottom;
}

/// What the direction of a user's drag would have decided.
ConnectorRouteKind Oriented(ConnectorRouteKind kind, const LineToolState& tool) {
    // Kinds without the automatic bit already fix their directions and pass through unchanged.
    // Otherwise the bit is replaced by one flag for each end that runs vertically: from Bottom to
    // Left gives StartsVertically without EndsVertically.
    if (!(kind & Route::AutoOrientBit)) return kind;
    // An end that is not on an edge has no direction of its own. It counts as vertical when the
    // two end points stand exactly above each other.
    const bool upright = tool.start.x == tool.end.x;
    const auto isVertical = [&](ConnectionSide side) { return IsEdgeSide(side) ? IsVerticalSide(side) : upright; };
    return (kind & ~Route::AutoOrientBit) | (isVertical(tool.startSide) ? Route::StartsVertically : 0) |
           (isVertical(tool.endSide) ? Route::EndsVertically : 0);
}

// Leading points equal to the first are skipped, since a segment of no length would put the label
// on the line's end. If the points all coincide, that one point is the answer. The line must have
// at least one point.
POINT MiddleOfFirstSegment(const ChartObject& line) {
    const std::vector<POINT> points = GetLinePoints(line, CurveDetail::ControlPoints);
    const auto next = std::ranges::find_if(points, [&](POINT point) { return point != points.front(); });
    return RectCenter(RectBetween(points.front(), next == points.end() ? points.front() : *next));
}

} // namespace

void ChartBuilder::Run(Statement statement) {
    using Action = std::function<void(ChartBuilder&, const Statement&)>;
    // The table is built once, on the first call. Member functions and lambdas fit the same type
    // because std::function passes the builder as the object of a member function. The lambdas
    // exist to supply the axis.
    static const std::map<std::string, Action> kActions{
        {"origin", &ChartBuilder::SetOrigin},
        {"columns", [](ChartBuilder& self, const Statement& sizes) { self.SetCellSizes(Axis::X, sizes); }},
        {"rows", [](ChartBuilder& self, const Statement& sizes) { self.SetCellSizes(Axis::Y, sizes); }},
        {"placeholders", &ChartBuilder::SetPlaceholders},
        {"shape", &ChartBuilder::AddShape},
        {"text", &ChartBuilder::AddText},
        {"title", &ChartBuilder::AddTitle},
        {"line", &ChartBuilder::AddLine},
        {"dividers", &ChartBuilder::AddDividers},
    };
    if (statement.verb == "with") {
        // The new set replaces the former one as a whole, so a "with" without options clears the
        // usual options.
        m_usual = statement.options;
        return;
    }
    // Inserting into a map leaves existing keys alone, so the statement's own options win: after
    // "with pt=9", a text with pt=12 keeps 12.
    statement.options.values.insert(m_usual.values.begin(), m_usual.values.end());
    // An unknown verb throws here, and the caller reports it with the statement.
    kActions.at(statement.verb)(*this, statement);
}

void ChartBuilder::Finish() {
    DeselectAll(m_view);
    ClearGridSelection(m_view);
    UpdateUsedExtent(m_chart);
}

// ---- The grid

void ChartBuilder::SetOrigin(const Statement& statement) {
    Template& grid = *m_chart.descTemplate;
    const POINT origin = ParsePoint(statement.figures.at(0)).value();
    // The bounds move by the difference from the old origin, so the cells keep their sizes: with
    // the origin going from 100 to 150, bounds of 100 and 300 become 150 and 350. The origin must
    // be overwritten after these loops, or the difference would be zero.
    for (int& x : grid.lpxBounds) x += origin.x - grid.xOrigin;
    for (int& y : grid.lpyBounds) y += origin.y - grid.yOrigin;
    grid.xOrigin = origin.x;
    grid.yOrigin = origin.y;
    RefreshChartAndRulers(RulerRefresh::Both);
}

// Sizes before the "*" are used once and those after it repeat until the bounds run out. From a
// first bound of 0, "200 * 100 150" gives 200, 300, 450, 550, 700 and so on. The first bound is
// not changed.
void ChartBuilder::SetCellSizes(Axis axis, const Statement& statement) {
    Template& grid = *m_chart.descTemplate;
    const std::vector<std::string>& sizes = statement.figures;
    const auto repeat = std::ranges::find(sizes, "*");
    // The distance is 0 when there is no "*" and 1 when nothing follows it. Past this check,
    // repeat + 1 is a real size, which the loop relies on.
    if (sizes.end() - repeat < 2) throw std::invalid_argument("the sizes to repeat are missing");

    std::vector<int>& bounds = grid.Bounds(axis);
    auto size = sizes.begin();
    for (std::size_t i = 1; i < bounds.size(); ++i, ++size) {
        if (size == repeat || size == sizes.end()) size = repeat + 1;
        // Bounds that would pass the grid's limit stop at it, so the cells beyond have no extent.
        bounds[i] = std::min(bounds[i - 1] + std::stoi(*size), kGridLimit);
    }
    // Both steps work from the finished bounds, so they have to follow the loop.
    if (grid.IsRadial()) grid.KeepRingsRound(axis);
    if (grid.IsList()) BuildRingPointTable(grid);
    RefreshChartAndRulers(RulerRefresh::Both);
}

void ChartBuilder::SetPlaceholders(const Statement& statement) {
    m_chart.descTemplate->nPlaceholders = std::stoi(statement.figures.at(0));
}

// ---- Shapes

void ChartBuilder::AddShape(const Statement& statement) {
    const Options& options = statement.options;
    const std::string& place = statement.figures.at(0);
    // LoadPaletteModel is not told which shape is wanted, so the choice has to be made in the
    // palette beforehand.
    ChoosePaletteShape(statement.texts.at(0));
    ChartObject model;
    if (!LoadPaletteModel(m_chart, model)) throw std::invalid_argument("the chart has too many different shapes");
    // The corner is provisional, because PutAtPoint or PutInCells moves the model. The size
    // matters here; without the option it stays that of the palette's shape.
    model.rcBounds = RectAt({}, options.Size("size").value_or(model.rcBounds.Size()));
    // Options come before placement because "date" changes the snap type, which the placement
    // reads.
    ApplyShapeOptions(options, model.shape);
    if (const std::optional<POINT> point = ParsePoint(place))
        PutAtPoint(model, *point, options.Has("floating"));
    else
        PutInCells(model, ParseCells(place));

    ChartObject& shape = Create(model);
    // The key is the place exactly as written, and a line must repeat it to find the shape: "2,3"
    // and "2,3-2,3" are different keys although they name the same cell. A later shape with the
    // same place takes over the entry.
    m_shapes[place] = &shape;
    // The first text names the palette's shape and the second is its content. Without a second, an
    // edit that creation may have opened is closed before the next statement.
    if (statement.texts.size() < 2) return void(EndActiveTextEdit());
    // A bullet has opened a text beside itself.
    if (RichTextEditor* beside = GetTextEditEditor()) {
        if (!InsertRichText(*beside, 0, ToAnsi(statement.texts[1]))) throw std::invalid_argument("too long a text");
        EndActiveTextEdit();
    } else {
        WriteText(m_chart, shape, statement.texts[1], options);
    }
}

void ChartBuilder::ChoosePaletteShape(const std::string& name) {
    const HWND palette = GetChartPalette(m_chart);
    const std::vector<ShapeDef>& shapes = GetPaletteShapeDefTable(palette)->entries;
    // The name is converted first, since the definitions hold their names in that form and the
    // comparison is exact.
    const auto shape = std::ranges::find(shapes, ToAnsi(name), &ShapeDef::name);
    if (shape == shapes.end()) throw std::invalid_argument("the palette has no such shape");
    SelectIconGridItem(palette, IconKey::Value(shape->key.id));
}

/// A time bar reaches across its cells, and a bar or an arrow stands at the bottom of them.
void ChartBuilder::PutInCells(ChartObject& model, const RECT& cells) {
    const SnapType snap = model.shape.wSnapType;
    const RECT room = GetCellSpanBounds(m_view, cells);
    RECT& bounds = model.rcBounds;
    // Centring gives both directions a default, which the next two lines override where the snap
    // type asks for it. Centring later would undo them.
    CentreModelOn(model, RectCenter(room));
    // The width is taken from the cells, while the height and the vertical centre stay as they
    // were.
    if (BothSidesAre(snap, Axis::X, SideMode::Position)) bounds = {room.left, bounds.top, room.right, bounds.bottom};
    // The shape slides without changing its height: if the cells end at 400 and the shape at 350,
    // it moves down by 50.
    if (snap.bottom == SideMode::GridLine) OffsetRect(bounds, 0, room.bottom - bounds.bottom);

    // RespanShape and PlaceShapeInCell receive no cells of their own, so the span has to be in the
    // model before they run.
    model.shape.rcCells = cells;
    if (HasPositionedSide(snap)) RespanShape(m_view, model);
    PlaceShapeInCell(m_view, model);
}

void ChartBuilder::PutAtPoint(ChartObject& model, POINT point, bool floating) {
    // The point is the middle of the shape, not its corner. Unless the shape floats, snapping may
    // then move it off that point.
    CentreModelOn(model, point);
    if (floating)
        model.shape.wSnapType.SetAllSides(SideMode::Floating);
    else
        SnapModelToGrid(m_chart, model, point);
}

ChartObject& ChartBuilder::Create(const ChartObject& model) {
    ChartObject* object = CreateShapeFromTemplate(m_chart, model, {.sized = true, .dropped = true});
    if (!object) throw std::invalid_argument("the chart refuses it");
    return *object;
}

// ---- Free text

void ChartBuilder::AddText(const Statement& statement) {
    // A place that does not start with "@" gives no point, and value() then throws, so free text
    // cannot be placed by cells.
    CreateText(ParsePoint(statement.figures.at(0)).value(), statement.texts.at(0), statement.options);
}

void ChartBuilder::AddTitle(const Statement& statement) {
    constexpr POINT kTitle{80, 40}, kSubtitle{80, 136};
    // The "-" fills the place of the verb, and just the options are kept. The statement's own
    // options are not passed on, so neither they nor a preceding "with" change the look of a
    // title.
    CreateText(kTitle, statement.texts.at(0), ParseStatement("- align=top-left pt=18 bold color=1B4A85").options);
    if (statement.texts.size() > 1)
        CreateText(kSubtitle, statement.texts[1], ParseStatement("- align=top-left color=46546A").options);
}

/// The text is aligned on the point: centred, unless the options say otherwise.
void ChartBuilder::CreateText(POINT point, const std::string& text, const Options& options) {
    ChartObject model;
    model.bFlags = ObjectFlag::Floating;
    model.wDrawOrderKey = kTextLayer;
    // The object starts without a size, because the size of the text is not known until it has
    // been written.
    model.rcBounds = RectAt(point, {});
    ChartObject& object = Create(model);
    // This precedes WriteText, which picks a text colour from the object when no colour is given.
    object.shape.style.fill1 = kWhite;

    Options aligned = options;
    // A given alignment stays, because emplace does not replace an existing key.
    aligned.values.emplace("align", "centre");
    WriteText(m_chart, object, text, aligned);
    // The frame takes the size that the editor reached with the text in it, and is then aligned on
    // a rectangle of no size at the point. Centred text therefore surrounds the point, and
    // top-left text starts there.
    RECT frame = RectAt({}, object.lpEditor->frame.Size());
    AlignRectToAnchor(object.lpEditor->layout, RectAt(point, {}), frame);
    object.rcBounds = BoundsAroundText(frame);
    SetObjectTextRect(object, frame);
    // Attaching waits until the bounds and the text rectangle are final.
    AttachTextToLine(m_chart, object, false);
}

// ---- Lines

void ChartBuilder::AddLine(const Statement& statement) {
    const Options& options = statement.options;
    // These settings stay in the chart, so a pen or line end given for one line also holds for
    // later lines that do not name their own.
    ApplyLineOptions(options, m_chart.settings);
    // Both shapes must have been added earlier, under the same place text; otherwise the lookup
    // throws.
    ChartObject* from = m_shapes.at(statement.figures.at(0));
    ChartObject* to = m_shapes.at(statement.figures.at(1));

    // The tool's state is filled in as a finished drag would leave it, since FinishLineTool is
    // handed the view and the target but not the route. The order counts: the sides give the end
    // points, and Oriented reads both.
    LineToolState& tool = GestureOf(m_view).lineTool;
    tool.startObject = from;
    tool.target = to;
    tool.startSide = SideOption(options, "from");
    tool.endSide = SideOption(options, "to");
    tool.start = GetConnectionPoint(*from, tool.startSide);
    tool.end = GetConnectionPoint(*to, tool.endSide);
    tool.points = {tool.start, tool.end};
    tool.decidedKind = Oriented(RouteOption(options).value_or(m_chart.settings.connectorKind), tool);
    tool.storedRoute = tool.decidedKind & Route::StoredBit;
    if (!FinishLineTool(m_view, to, true)) throw std::invalid_argument("the chart refuses it");

    if (statement.texts.empty()) return;
    // The new line is taken from the head of the chart's object list, so this must run before
    // anything else is created. The label has a fixed look and ignores the line's options.
    CreateText(MiddleOfFirstSegment(*m_chart.lpObjects), statement.texts[0], ParseStatement("- pt=9 opaque").options);
}

void ChartBuilder::AddDividers(const Statement& statement) {
    using Ruling = void (*)(HWND);
    ApplyLineOptions(statement.options, m_chart.settings);
    // The kind is required: without it value() throws below, and an unknown kind throws in the
    // lookup.
    const std::optional<Ruling> rule = statement.options.Choice<Ruling>(
        "kind",
        {{"grid", AddLineGrid}, {"rows", AddHorizontalDividers}, {"frame", AddLineFrame}, {"comb", AddLineComb}});
    ClearGridSelection(m_view);
    // The divider commands receive just the window, so the cells reach them through this global
    // selection. It is set after clearing, which would otherwise wipe it out.
    gGridSelection = {.area = ParseCells(statement.figures.at(0)), .fromDrag = true};
    rule.value()(m_view);
}

} // namespace luma::tools
