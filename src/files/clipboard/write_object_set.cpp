// Writing the selection as native object data.
#include "chart/model/chart.h"
#include "chart/model/chart_shape_defs.h"
#include "chart/model/draw_order.h"
#include "chart/model/object_classes.h"
#include "chart/model/object_list.h"
#include "chart/select/marks.h"
#include "chart/view/chart_view.h"
#include "chart/view/pane.h"
#include "files/clipboard/object_set.h"
#include "files/records/font_table_io.h"
#include "files/records/object_io.h"
#include "files/records/palette_format.h"
#include "layout/template/template_records.h"
#include "platform/base/scope_exit.h"
#include "shell/util/printer.h"

using namespace platform;

namespace luma {
namespace {

// True when a side is held to a grid line or the shape is centred on the grid in either direction;
// lines and other objects that are not shapes never count.
bool SnapsToCells(const ChartObject& object) {
    if (!object.IsShape()) return false;
    const SnapType snap = object.shape.wSnapType;
    return snap.AnySideIs(SideMode::GridLine) || snap.left == SideMode::CentreOnGrid ||
           snap.top == SideMode::CentreOnGrid;
}

// Relies on the marks that WriteObjectSet has set, as the bounds come from the marked objects and
// not from the group. Without bounds, as for an empty selection, the rectangle is all zeros.
ObjectSetHeader DescribeGroup(const Chart& chart, std::span<ChartObject* const> group) {
    const Template& grid = *chart.descTemplate;
    return {.bounds = GetMarkedObjectsBounds(GetChartWindow(chart)).value_or(RECT{}),
            .objectCount = int(group.size()),
            .kind = grid.bKind,
            .nColClasses = grid.nColClasses(),
            .nRowClasses = grid.nRowClasses(),
            .nHeadColClasses = grid.nHeadColClasses,
            .nHeadRowClasses = grid.nHeadRowClasses,
            .nHeadCols = grid.nHeadCols,
            .nHeadRows = grid.nHeadRows,
            .templateFlags = grid.dwFlags.bits,
            .hasLines = std::ranges::any_of(group, &ChartObject::IsLine),
            .nothingSnaps = std::ranges::none_of(group, [](auto* object) { return SnapsToCells(*object); }),
            .paneOrigins = {chart.ptViewOrigin, chart.ptCornerOrigin, chart.ptColHeadOrigin, chart.ptRowHeadOrigin},
            .scrollPosition = {chart.nScrollX, chart.nScrollY}};
}

// Collects each definition once, in order of first use: three objects sharing one key add one
// entry. Objects without a definition are passed over.
ShapeDefTable DefinitionsOf(const Chart& chart, std::span<ChartObject* const> group) {
    ShapeDefTable table;
    for (const ChartObject* object : group)
        if (const ShapeDef* def = FindShapeDef(chart, *object); def && !FindShapeDef(table, def->key))
            table.entries.push_back(*def);
    return table;
}

/// The first marked object along a chain of attached lines, passing over only lines newer than `newerThan`.
ObjectId FirstCopied(const Chart& chart, ObjectId id, ObjectId Line::*next, std::optional<DWORD> newerThan = {}) {
    // The limit on steps ends the walk if the links form a circle; the result is then kNoObject.
    for (int steps = 0; steps < ObjectIdTable::kMaxObjects; ++steps) {
        const ChartObject* object = FindObjectById(chart, id);
        // The mark is tested before the age, so a marked object is returned however old it is.
        if (object && object->bMark) return id;
        // With newerThan 10, an unmarked line of serial 12 is passed over, but one of serial 8
        // ends the walk without a result, as does a missing object or one that is not a line.
        if (!object || !object->IsLine() || (newerThan && object->dwSerial <= *newerThan)) break;
        id = object->line.*next;
    }
    return kNoObject;
}

/// Writes the object with links that lead only to other objects of the group.
bool WriteCopiedObject(StreamHandle stream, const Chart& chart, ChartObject& object) {
    // Dividers and free lines are written with their ids untouched.
    if (IsDividerOrFreeLine(object)) return WriteObjectRecord(stream, object);
    Line& line = object.line;
    // The scoped values replace the ids just while the record is written and put them back on
    // return, so the chart keeps its own links. The start is followed through endLink and the end
    // through startLink.
    const ScopedValue start(object.idStart, FirstCopied(chart, object.idStart, &Line::endLink, object.dwSerial));
    const ScopedValue end(object.idEnd, FirstCopied(chart, object.idEnd, &Line::startLink, object.dwSerial));
    if (!object.IsLine()) return WriteObjectRecord(stream, object);
    // These links follow their own direction and have no age limit, so older unmarked lines are
    // passed over as well.
    const ScopedValue startLink(line.startLink, FirstCopied(chart, line.startLink, &Line::startLink));
    const ScopedValue endLink(line.endLink, FirstCopied(chart, line.endLink, &Line::endLink));
    return WriteObjectRecord(stream, object);
}

} // namespace

bool WriteObjectSet(StreamHandle stream, Chart& chart) {
    // Marks are what the bounds and FirstCopied go by, so leftovers from earlier use must go
    // before the selection is marked.
    ClearObjectMarks(chart);
    MarkSelectedObjects(chart);
    // Runs on each return below, including those after a failed write.
    const ScopeExit unmark([&] { ClearObjectMarks(chart); });

    std::vector<ChartObject*> group = ObjectsInDrawOrder(chart);
    std::erase_if(group, [](const ChartObject* object) { return !object->bMark; });
    // Renumbers the group from 0 without gaps: objects at places 3, 7 and 9 get 0, 1 and 2. It
    // must happen while the group is still in draw order, because the sort by serial below loses
    // that order.
    for (std::size_t i = 0; i < group.size(); ++i) group[i]->dwOrderPos = DWORD(i);

    // The order of the calls is the order of the data in the stream, and the first failure stops
    // the rest.
    if (!StreamWrite(stream, EncodeObjectSetHeader(DescribeGroup(chart, group))) ||
        !WriteTemplateGrid(stream, *chart.descTemplate) ||
        !WriteFontTableRecords(stream, *chart.lpFontTable, gCurrentPrinter.name))
        return false;
    // An empty selection still succeeds, with just the header, the grid and the fonts written.
    if (group.empty()) return true;
    if (!WriteClipboardShapeDefs(stream, DefinitionsOf(chart, group).entries)) return false;
    std::ranges::sort(group, {}, &ChartObject::dwSerial);
    // Stops at the first record that fails, which makes the whole result false.
    return std::ranges::all_of(group, [&](ChartObject* object) { return WriteCopiedObject(stream, chart, *object); });
}

} // namespace luma
