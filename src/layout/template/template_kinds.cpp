// The grid that each kind of chart starts with.
#include <algorithm>

#include "layout/template/ring_geometry.h"
#include "layout/template/template.h"

using namespace platform;

namespace luma {
namespace {

using enum BoundaryStyle;
using enum TemplateFlag;

// Builds the starting grid of a chart from constants held per kind. SetupOf picks a builder by
// base kind, TemplateOf turns the resulting KindSetup into a Template with its flags packed by
// FlagsOf, and AllocTemplate then enters the cell classes, fills the boundaries and, for a list
// kind, builds the ring points. That order matters, because the vectors must have their sizes
// before they are filled. Some kinds share a builder, a helper or a constant, so a change to one
// of these reaches all its users.
struct Origin {
    int start;
    int min;
    int max;
};
constexpr Origin kLeftMargin{80, 0, 960};
constexpr Origin kTopMargin{80, 0, 1280};
constexpr Origin kLowTopMargin{160, 0, 1280};
constexpr Origin kCentreX{960, 320, 6400};
constexpr Origin kCentreY{640, 320, 6400};

constexpr int kRadiusSteps = 10000;
constexpr int kAngleSteps = 3600;
/// A snap step so long that shapes never move along the axis.
constexpr int kNeverSteps = 1000;

// Builders name these fields in designated initialisers, which C++ requires in declaration order,
// so the fields cannot be reordered on their own.
struct AxisSetup {
    std::vector<AxisClass> classes;
    // Counts boundaries, not cells: the 2 of Pyramid are the two edges of a single column.
    int bounds = 100;
    int fine = 4;
    // With alternating Cell and Gap classes, a step of 2 takes a shape from one Cell to the next
    // without a stop in the Gap.
    int snapStep = 1;
    // Counts the classes at the front of the list that belong to headings, while headCells counts
    // the heading cells themselves. They can differ: the rows of Table have one heading class for
    // two heading cells.
    int headClasses = 0;
    int headCells = 0;
    // When empty, TemplateOf uses kLeftMargin for columns and kTopMargin for rows.
    std::optional<Origin> origin{};
    AxisStyle style = AxisStyle::Linear;
};

// The two class numbers are indices into the class lists of the axes. A pair that no CellSetup
// names keeps a value-initialised CellClass, without the TakesShapes flag that AllocTemplate adds
// to the named ones.
struct CellSetup {
    int columnClass;
    int rowClass;
    WORD snap;
    Flags<CellFlag> more{}; ///< besides taking shapes
};

// Several builders fill this by position, so a new field belongs at the end, with a default.
struct KindSetup {
    AxisSetup columns;
    AxisSetup rows;
    std::vector<CellSetup> cells;
    Flags<TemplateFlag> flags;
    GridEdit defaultEdit = GridEdit::Row;
    bool drawsConnectors = false;
    ListMode list = ListMode::None;
    int placeholders = 0;
};

// Snap words of the cell classes: one octal digit each for the left, top, right and bottom side.
constexpr WORD kFill = 01111;
constexpr WORD kCentre = 03333;
// Reads as left 1, top 3, right 1, bottom 3: the sides with kFill's digit fill the cell and the
// others are centred. The leading 0 makes the literal octal; without it the digits would no longer
// line up with the sides.
constexpr WORD kFillWidth = 01313;
constexpr WORD kTimeBar = 02323;
constexpr WORD kBar = 03231;
constexpr WORD kStanding = 03031;
// This is kBar turned on its side: the 1 moves from the bottom to the left and the 2 from the top
// to the right.
constexpr WORD kLyingBar = 01323;
// The four octal digits take the low 12 bits, up to 0xFFF, so 0x1000 adds a bit without changing a
// side.
constexpr WORD kMark = 0x1000 | kCentre;

constexpr Flags<TemplateFlag> kEditLines{EditColumns, EditRows, RulerButton};
constexpr Flags<TemplateFlag> kEditAll = kEditLines | Flags<TemplateFlag>{EditSpaceAlongRow, EditSpaceAlongColumn};
constexpr Flags<TemplateFlag> kTable = kEditLines | Flags<TemplateFlag>{AreaAsOneRect, HeadingPanes, DeleteSpaceByArea};
constexpr CellFlag kHeading = CellFlag::Heading;
constexpr CellFlag kUnmarked = CellFlag::Unmarked;

/// One marked cell, and the three unmarked ones that part it from its neighbours.
std::vector<CellSetup> CellsWithOpenGaps(WORD snap) {
    // The indices go up to 1, so both axes of the kind need at least two classes.
    return {{0, 0, snap}, {1, 0, snap, kUnmarked}, {0, 1, snap, kUnmarked}, {1, 1, snap, kUnmarked}};
}

// Only the crossing of two Cell classes is listed, so the gaps take no shapes.
KindSetup Block() {
    const AxisSetup axis{.classes = {{Cell, 320, 80, 1600}, {Gap, 80, 0, 320}}, .fine = 12, .snapStep = 2};
    return {axis, axis, {{0, 0, kFill}}, kEditAll | SelectsRelated};
}

// Serves Comparison and TimeLine. Both heading rows share row class 0, and the corner {0, 0} is a
// heading that stays unmarked. The three int parameters are easy to swap unnoticed: Comparison
// passes a width of 240, then 200 column and 400 row boundaries.
KindSetup Table(int columnWidth, int columnBounds, int rowBounds, WORD bodySnap, Flags<TemplateFlag> flags) {
    return {{.classes = {{Cell, 480, 80, 1600}, {Cell, columnWidth, 80, 960}},
             .bounds = columnBounds,
             .headClasses = 1,
             .headCells = 1},
            {.classes = {{Cell, 80, 40, 640}, {Cell, 80, 40, 640}},
             .bounds = rowBounds,
             .fine = 2,
             .headClasses = 1,
             .headCells = 2},
            {{0, 0, kFill, {kHeading, kUnmarked}}, {1, 0, kFill, kHeading}, {0, 1, kFill, kHeading}, {1, 1, bodySnap}},
            flags};
}

// The first three row classes are the heading and the last three make up one item, so a row step
// of 3 moves a shape by a whole item. In column class 2 the cells of row classes 3 and 4 merge
// with each other, so their MergesDown and MergesUp flags must change together.
KindSetup Checklist() {
    return {{.classes = {{None, 80, 20, 320}, {None, 30, 20, 160}, {Cell, 480, 320, 1280}, {Gap, 80, 40, 320}},
             .bounds = 200,
             .snapStep = 4},
            {.classes = {{Cell, 90, 40, 320},
                         {None, 0, 0, 0},
                         {Gap, 40, 20, 320},
                         {None, 80, 20, 160},
                         {Cell, 0, 0, 1280},
                         {Gap, 40, 20, 320}},
             .bounds = 399,
             .snapStep = 3,
             .headClasses = 3,
             .headCells = 3},
            {{2, 0, kFill, kHeading},
             {0, 3, kMark},
             {2, 3, kFill, {kHeading, CellFlag::MergesDown}},
             {2, 4, kFill, CellFlag::MergesUp}},
            kEditLines | EditSpaceAlongColumn | DeleteSpaceByArea,
            GridEdit::SpaceAlongColumn};
}

KindSetup Org() {
    // The outer braces are the AxisSetup and the next pair is its class list, so everything else
    // keeps its default, such as 100 boundaries.
    return {.columns = {{{None, 200, 40, 1600}, {Cell, 200, 40, 1600}}},
            .rows = {{{Cell, 160, 40, 1600}, {Cell, 160, 40, 1600}}},
            .cells = CellsWithOpenGaps(kCentre),
            .flags = kEditAll | PairColumns | SelectsRelated | MarkEveryRow,
            .defaultEdit = GridEdit::SpaceAlongRow,
            .drawsConnectors = true};
}

KindSetup Squares(bool drawsConnectors) {
    const AxisSetup axis{.classes = {{Cell, 320, 40, 1600}}, .bounds = 200, .fine = 8};
    return {
        .columns = axis, .rows = axis, .cells = {{0, 0, kFill}}, .flags = kEditAll, .drawsConnectors = drawsConnectors};
}

// A round axis has a single class, so the only cell class of such a kind is {0, 0}.
AxisSetup RoundAxis(AxisStyle style, AxisClass cellClass, int bounds, int fine, Origin origin) {
    return {.classes = {cellClass}, .bounds = bounds, .fine = fine, .origin = origin, .style = style};
}

// Columns run along the radius and rows along the angle, hence the different fine steps. Without
// EditRows in the flags, the default edit has to be Column.
KindSetup Target() {
    return {RoundAxis(AxisStyle::Radial, {Cell, 160, 80, 1600}, 25, kRadiusSteps, kCentreX),
            RoundAxis(AxisStyle::Radial, {None, 160, 80, 1600}, 25, kAngleSteps, kCentreY),
            {{0, 0, kFill}},
            {EditColumns, SelectsRelated, RulerButton},
            GridEdit::Column};
}

// Four boundaries make three rows, one for each class: the bars, a gap and the headings below. The
// long row step keeps a shape in its row.
KindSetup Bar() {
    return {{.classes = {{Cell, 160, 80, 640}}, .bounds = 50},
            {.classes = {{Cell, 640, 320, 2560}, {Gap, 80, 40, 640}, {Cell, 160, 80, 640}},
             .bounds = 4,
             .fine = 20,
             .snapStep = kNeverSteps,
             .origin = kLowTopMargin},
            {{0, 0, kBar}, {0, 2, kFill, kHeading}},
            {EditColumns, RulerButton, DeleteSpaceByArea},
            GridEdit::Column};
}

KindSetup Tree() {
    return {.columns = {.classes = {{Cell, 360, 40, 1600}, {Gap, 160, 40, 1600}}, .snapStep = 2},
            .rows = {{{None, 80, 40, 1600}, {Cell, 80, 40, 1600}}},
            .cells = {{0, 0, kCentre}, {0, 1, kCentre, kUnmarked}},
            .flags = kEditAll | PairRows | SelectsRelated,
            .defaultEdit = GridEdit::SpaceAlongColumn,
            .drawsConnectors = true};
}

KindSetup Component() {
    return {.columns = {{{None, 240, 40, 1600}, {Cell, 160, 40, 1600}}},
            .rows = {{{None, 160, 40, 1600}, {Cell, 160, 40, 1600}}},
            .cells = CellsWithOpenGaps(kCentre),
            .flags = kEditAll | PairColumns | PairRows | SelectsRelated,
            .drawsConnectors = true};
}

// Unlike in Tree, the Gap columns take shapes too, because CellsWithOpenGaps names all four pairs
// of classes.
KindSetup Connection() {
    return {{{{Cell, 420, 40, 1600}, {Gap, 240, 40, 1600}}},
            {{{None, 80, 40, 1600}, {Cell, 80, 40, 1600}}},
            CellsWithOpenGaps(kFillWidth),
            kEditAll | PairRows | DeleteSpaceByArea,
            GridEdit::SpaceAlongColumn};
}

KindSetup Cascade() {
    return {.columns = {{{Cell, 240, 40, 1600}}},
            .rows = {{{Cell, 160, 40, 1600}}},
            .cells = {{0, 0, kCentre}},
            .flags = kEditLines | PairColumns | PairRows | SelectsRelated,
            .drawsConnectors = true};
}

// The width of the single column is an angle, not a length: IsUsable accepts a distance between
// its two boundaries only below a right angle.
KindSetup Pyramid() {
    return {{.classes = {{Cell, 300, 100, 700}}, .bounds = 2, .origin = kCentreX, .style = AxisStyle::Pyramid},
            {.classes = {{Cell, 160, 40, 640}, {Gap, 20, 0, 320}}, .snapStep = 2},
            {{0, 0, kFill}},
            {EditRows, RulerButton, DeleteSpaceByArea}};
}

// The row step of 4 spans the whole class pattern, so a shape that moves down lands in the same
// row class again.
KindSetup Direction() {
    return {{.classes = {{Cell, 320, 80, 640}, {Gap, 80, 40, 640}}, .snapStep = 2},
            {.classes = {{Cell, 320, 80, 640}, {Gap, 80, 40, 320}, {Cell, 160, 80, 640}, {Gap, 80, 40, 640}},
             .snapStep = 4,
             .origin = kLowTopMargin},
            {{0, 0, kStanding}, {0, 2, kFill, kHeading}},
            kEditAll | DeleteSpaceByArea};
}

// Five boundaries make four columns, one for each class, of which the first two are the heading
// and its gap. Both origins start at 0 but keep the upper limit of the usual margins.
KindSetup HorizontalBar() {
    return {{.classes = {{Cell, 320, 160, 640}, {Gap, 80, 40, 640}, {Cell, 640, 320, 1920}, {Gap, 80, 40, 640}},
             .bounds = 5,
             .fine = 10,
             .snapStep = kNeverSteps,
             .headClasses = 2,
             .headCells = 2,
             .origin = Origin{0, 0, kLeftMargin.max}},
            {.classes = {{Cell, 160, 80, 640}}, .bounds = 50, .origin = Origin{0, 0, kTopMargin.max}},
            {{0, 0, kFill, kHeading}, {2, 0, kLyingBar}},
            {EditRows, RulerButton, DeleteSpaceByArea}};
}

// Netmap and CircleSpoke differ only in the list mode. Two boundaries leave one cell on each axis,
// and the six placeholders supply the places on the ring.
KindSetup Ring(ListMode list) {
    const AxisClass radius{Cell, 426, 160, 1600};
    return {.columns = RoundAxis(AxisStyle::PlaceholderRing, radius, 2, kRadiusSteps, kCentreX),
            .rows = RoundAxis(AxisStyle::PlaceholderRing, radius, 2, kAngleSteps, kCentreY),
            .cells = {{0, 0, kCentre}},
            .flags = {},
            .list = list,
            .placeholders = 6};
}

KindSetup Venn() {
    return {.columns = RoundAxis(AxisStyle::PlaceholderRing, {Cell, 600, 100, 4000}, 2, kRadiusSteps, kCentreX),
            .rows = RoundAxis(AxisStyle::PlaceholderRing, {Cell, 433, 100, 4000}, 2, kAngleSteps, kCentreY),
            .cells = {{0, 0, kFill}},
            .flags = SelectsRelated,
            .list = ListMode::Venn,
            .placeholders = 3};
}

KindSetup DrawForm() {
    return {{.classes = {{Cell, 80, 40, 1600}}, .bounds = 200, .fine = 2, .origin = Origin{110, 0, kLeftMargin.max}},
            {.classes = {{Cell, 80, 40, 1600}}, .bounds = 200, .fine = 2, .origin = Origin{120, 0, kTopMargin.max}},
            {{0, 0, kFill}},
            kEditLines | AreaAsOneRect | SelectsRelated};
}

// Kinds with the same BaseKind get the same grid. A kind without a case here yields nullopt, which
// AllocTemplate turns into a null pointer.
std::optional<KindSetup> SetupOf(TemplateKind kind) {
    switch (BaseKind(kind)) {
    case TemplateKind::Block: return Block();
    case TemplateKind::Comparison: return Table(240, 200, 400, kMark, kTable);
    case TemplateKind::Checklist: return Checklist();
    case TemplateKind::TimeLine: return Table(160, 100, 100, kTimeBar, kTable | SelectsRelated);
    case TemplateKind::Org: return Org();
    case TemplateKind::Flow:
    case TemplateKind::Network: return Squares(true);
    case TemplateKind::Target: return Target();
    case TemplateKind::Bar: return Bar();
    case TemplateKind::Tree: return Tree();
    case TemplateKind::Component: return Component();
    case TemplateKind::Connection: return Connection();
    case TemplateKind::Cascade: return Cascade();
    case TemplateKind::Pyramid: return Pyramid();
    case TemplateKind::Direction: return Direction();
    case TemplateKind::Freestyle: return Squares(false);
    case TemplateKind::HorizontalBar: return HorizontalBar();
    case TemplateKind::Netmap: return Ring(ListMode::Netmap);
    case TemplateKind::CircleSpoke: return Ring(ListMode::CircleSpoke);
    case TemplateKind::Venn: return Venn();
    case TemplateKind::DrawForm: return DrawForm();
    default: return std::nullopt;
    }
}

// The setup's own flags form the starting bits, and the setters then add the styles and modes to
// the same object. Shapes can be placed in every kind; connectors are an addition.
TemplateFlags FlagsOf(const KindSetup& setup) {
    TemplateFlags flags{setup.flags.ToBits()};
    flags.SetColumnStyle(setup.columns.style);
    flags.SetRowStyle(setup.rows.style);
    flags.SetListMode(setup.list);
    flags.SetPlacementMode(setup.drawsConnectors ? kPlaceShapes | kDrawConnectors : kPlaceShapes);
    flags.SetDefaultEdit(setup.defaultEdit);
    return flags;
}

// Every boundary starts out at the origin, so the vectors have their full length but no cell has
// any width until FillDefaultBounds has run. The kind and the cell classes are also left to
// AllocTemplate.
Template TemplateOf(const KindSetup& setup) {
    const AxisSetup& x = setup.columns;
    const AxisSetup& y = setup.rows;
    const Origin left = x.origin.value_or(kLeftMargin);
    const Origin top = y.origin.value_or(kTopMargin);
    return {.dwFlags = FlagsOf(setup),
            .colClasses = x.classes,
            .rowClasses = y.classes,
            .nHeadColClasses = x.headClasses,
            .nHeadRowClasses = y.headClasses,
            .lpCellClasses = std::vector<CellClass>(x.classes.size() * y.classes.size()),
            .nColSnapStep = x.snapStep,
            .nRowSnapStep = y.snapStep,
            .nColFine = x.fine,
            .nRowFine = y.fine,
            .xOrigin = left.start,
            .xOriginMin = left.min,
            .xOriginMax = left.max,
            .yOrigin = top.start,
            .yOriginMin = top.min,
            .yOriginMax = top.max,
            .nHeadCols = x.headCells,
            .nHeadRows = y.headCells,
            .lpxBounds = std::vector<int>(x.bounds, left.start),
            .lpyBounds = std::vector<int>(y.bounds, top.start),
            .nPlaceholders = setup.placeholders};
}

} // namespace

std::unique_ptr<Template> AllocTemplate(TemplateKind kind) {
    const std::optional<KindSetup> setup = SetupOf(kind);
    if (!setup) return nullptr;

    auto tmpl = std::make_unique<Template>(TemplateOf(*setup));
    // Stores the kind that was asked for, not the base kind that chose the setup, so that variants
    // stay distinct.
    tmpl->bKind = kind;
    // Cell classes lie row by row. In Checklist, with four column classes, the pair {2, 4} is
    // entry 2 + 4 * 4 = 18 of 24.
    for (const CellSetup& cell : setup->cells)
        tmpl->lpCellClasses[cell.columnClass + cell.rowClass * tmpl->nColClasses()] = {
            SnapType::FromWord(cell.snap), cell.more | CellFlag::TakesShapes};
    // Filling starts at boundary 1 because boundary 0 already holds the origin.
    for (const Axis axis : kBothAxes) tmpl->FillDefaultBounds(axis, 1);
    if (tmpl->IsList()) BuildRingPointTable(*tmpl);
    return tmpl;
}

} // namespace luma
