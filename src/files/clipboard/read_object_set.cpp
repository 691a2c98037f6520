// Adding native object data to a chart. All of it is read and checked before the chart is touched.
#include "chart/edit/delete.h"
#include "chart/edit/undo.h"
#include "chart/gridedit/grid_refresh.h"
#include "chart/model/chart.h"
#include "chart/model/chart_shape_defs.h"
#include "chart/model/draw_order.h"
#include "chart/model/object_classes.h"
#include "chart/model/object_list.h"
#include "chart/select/handles.h"
#include "chart/select/selection.h"
#include "chart/select/tool_states.h"
#include "chart/view/chart_view.h"
#include "chart/view/mapping.h"
#include "chart/view/pane.h"
#include "files/clipboard/object_set.h"
#include "files/records/font_table_io.h"
#include "files/records/object_io.h"
#include "files/records/palette_format.h"
#include "layout/template/template_records.h"
#include "shell/util/printer.h"
#include "shell/util/wait_cursor.h"
#include "strings/files_palettes.h"
#include "strings/files_records.h"

#include <map>
#include <set>

using namespace platform;

namespace luma {
namespace {

/// Its texts point at its font table, so it stays where it is.
struct ObjectSet {
    ObjectSetHeader header;
    // Filled only when the data's grid is to replace the chart's.
    std::optional<Template> grid;
    StoredFontTable fonts;
    ShapeDefTable defs;
    std::vector<StoredObject> objects;
};

bool ReadObjects(StreamHandle stream, ObjectSet& set, FormatVersion version) {
    const int count = set.header.objectCount;
    if (count == 0) return true;
    // A negative count takes the same way out as shapes that cannot be read. A count of zero has
    // returned above, without reading further.
    auto defs = count > 0 ? LoadPaletteShapes(stream) : std::nullopt;
    if (!defs) return false;
    set.defs = std::move(*defs);
    std::set<ObjectId> ids;
    for (int i = 0; i < count; ++i) {
        // The text in an object is tied to this set's font table, which must therefore be read
        // before the objects.
        auto object = ReadStoredObject(stream, &set.fonts.table, version);
        // Ids must be unique, since RenumberPastedObjects finds objects by their old id and a
        // second one would displace the first. With five objects, order positions run from 0 to 4.
        if (!object || object->fields.dwOrderPos >= DWORD(count) || !ids.insert(object->fields.nId).second)
            return false;
        set.objects.push_back(std::move(*object));
    }
    return true;
}

bool ReadWholeSet(StreamHandle stream, const Chart& chart, const ReadObjectSetOptions& options, ObjectSet& set) {
    const auto bytes = StreamReadBytes(stream, options.oldFormat ? ObjectSetHeader::kOldSize : ObjectSetHeader::kSize);
    const auto header = bytes ? DecodeObjectSetHeader(*bytes) : std::nullopt;
    if (!header) return false;
    set.header = *header;
    if (options.takeGrid) {
        // The data is read into a copy of the chart's template, so a failure halfway leaves the
        // chart's own grid as it was.
        set.grid = *chart.descTemplate;
        if (!options.oldFormat) set.grid->abHeaderFlags |= DWORD(ChartState::Marked);
        if (!ReadTemplateGrid(stream, *set.grid)) return false;
    }
    set.fonts = ReadFontTableRecords(stream, gCurrentPrinter.name);
    // The stream has a fixed order: header, grid if wanted, fonts, shape definitions, objects.
    // Each part starts where the one before ended.
    return set.fonts.table && ReadObjects(stream, set, options.oldFormat ? FormatVersion::Old : FormatVersion::Current);
}

/// An earlier paste may have brought the same shape, and given it another variant.
std::optional<ShapeKey> MergeShapeDef(ShapeDefTable& table, ShapeDef def) {
    for (const ShapeDef& held : table.entries)
        if (ShapeKeyIdAndNameEqual(held.key, def.key) && held.key.revision == def.key.revision &&
            ShapeDefsEqual(held, def))
            return held.key;
    return AddShapeDefToTable(table, def);
}

/// Gives the shapes the keys that their definitions have in the chart. False when its table is full.
bool RebindShapeKeys(Chart& chart, ObjectSet& set) {
    for (StoredObject& object : set.objects) {
        Shape& shape = object.fields.shape;
        const ShapeDef* def = object.fields.IsDefinedShape() ? FindShapeDef(set.defs, shape.key) : nullptr;
        // An object that uses no definition, or whose definition did not come with the data, keeps
        // its key.
        if (!def) continue;
        // Two objects of the same shape share one entry: the second finds what the first has
        // added.
        const auto key = MergeShapeDef(GetChartShapeDefTable(chart), *def);
        if (!key) return false;
        shape.key = *key;
    }
    return true;
}

void RebindTexts(Chart& chart, ObjectSet& set) {
    const FontMap map =
        MergeFontTable(*chart.lpFontTable, *set.fonts.table, gCurrentPrinter.ic, set.fonts.printerChanged);
    for (StoredObject& object : set.objects) {
        for (RichTextEditor* text : {object.text.get(), object.secondText.get()}) {
            if (!text) continue;
            RemapRunFonts(*text, map);
            // The text leaves the set's font table, which goes away with the set, for the chart's.
            // Its fonts are renumbered first, and the layout comes last because it needs the
            // chart's fonts.
            text->fontSource = &chart.lpFontTable;
            RelayoutRichText(*text);
        }
    }
}

/// Every field in which an object names another.
std::vector<ObjectId*> LinksOf(ChartObject& object) {
    // The pointers lead into the object itself, so that the caller can rewrite the links in place;
    // they hold only as long as the object does.
    std::vector<ObjectId*> links{&object.idStart, &object.idEnd};
    if (object.IsLine()) links.insert(links.end(), {&object.line.startLink, &object.line.endLink});
    // In a bounded shape these four sides are object ids, not coordinates.
    RECT& dividers = object.shape.finePos;
    if (IsBoundedShape(object))
        links.insert(links.end(), {&dividers.left, &dividers.top, &dividers.right, &dividers.bottom});
    return links;
}

/// Adds the objects under new serials and ids, but not to the drawing order. Returns them rearmost first.
std::vector<ChartObject*> RenumberPastedObjects(Chart& chart, std::vector<StoredObject>& stored) {
    // New serials are handed out in turn, so sorting by the old ones keeps the objects' relative
    // order. The sort is done in place, which keeps stored[i] and added[i] the same object for the
    // second loop.
    std::ranges::stable_sort(stored, {}, [](const StoredObject& object) { return object.fields.dwSerial; });
    std::vector<ChartObject*> added;
    std::map<ObjectId, ChartObject*> byOldId;
    for (StoredObject& source : stored) {
        ChartObject& object = AllocChartObject(chart);
        source.MoveInto(object);
        // The object still bears its old id here; adding it to the chart gives it a new one, so
        // the map must be filled first.
        byOldId[object.nId] = &object;
        AddChartObject(chart, object);
        object.nUndoNumber2 = 1;
        added.push_back(&object);
    }
    for (std::size_t i = 0; i < added.size(); ++i) {
        // This needs a second pass, as a link may name an object that comes later. If old ids 7
        // and 9 became 41 and 42, a line from 7 to 9 now runs from 41 to 42. A link to an object
        // outside the set becomes kNoObject.
        for (ObjectId* link : LinksOf(*added[i])) *link = byOldId[*link] ? byOldId[*link]->nId : kNoObject;
        SetOwnerLine(*added[i], byOldId[stored[i].ownerLine]);
    }
    std::ranges::stable_sort(added, {}, &ChartObject::dwOrderPos);
    return added;
}

/// Placing chose where in the drawing order the pasted objects go; among themselves they keep the order they had.
void SortDrawOrder(Chart& chart, const std::vector<ChartObject*>& pasted) {
    for (ChartObject* object : pasted)
        if (!object->lpOrderPrev && chart.lpOrderHead != object) InsertInDrawOrderByKey(chart, *object);
    const std::set<ChartObject*> isPasted(pasted.begin(), pasted.end());
    std::vector<ChartObject*> order = ObjectsInDrawOrder(chart);
    auto next = pasted.begin();
    for (ChartObject*& place : order) {
        RemoveFromDrawOrder(chart, *place);
        // The places taken by pasted objects are kept and filled anew in the pasted order: A, P2,
        // B, P1 becomes A, P1, B, P2. Each pasted object is in the list once, so the iterator does
        // not run past the end.
        if (isPasted.contains(place)) place = *next++;
    }
    // The loop above has unlinked the whole list; this builds it again from the rearmost object
    // on.
    for (ChartObject* object : order) AppendToDrawOrder(chart, *object);
}

bool PlacePastedObjects(Chart& chart, const std::vector<ChartObject*>& pasted, const ObjectSetHeader& header,
                        const ReadObjectSetOptions& options) {
    if (options.keepPositions) {
        // The objects arrive rearmost first, so appending them in turn keeps their order and puts
        // them after those already in the chart.
        for (ChartObject* object : pasted) AppendToDrawOrder(chart, *object);
        RefreshChartAndRulers(RulerRefresh::Both);
        UpdateUsedExtent(chart);
        return true;
    }
    if (!PasteIntoGrid(GetChartWindow(chart), PasteSourceOf(header, options.sourceWindow), pasted,
                       options.areaDefaulted))
        return false;
    SortDrawOrder(chart, pasted);
    return true;
}

} // namespace

PasteSource PasteSourceOf(const ObjectSetHeader& header, HWND sourceWindow) {
    return {header.kind,
            {header.nColClasses, header.nHeadColClasses, header.nHeadCols},
            {header.nRowClasses, header.nHeadRowClasses, header.nHeadRows},
            {header.templateFlags},
            sourceWindow};
}

FileResult AddObjectSet(StreamHandle stream, HWND chartWindow, const ReadObjectSetOptions& options) {
    Chart* chart = GetWindowChart(chartWindow);
    if (!chart) return FileResult::Cancel();
    const WaitCursor wait;
    // Several calls below, such as RecordUndo and RefreshChartAndRulers, name no chart, so the
    // target is made the active one for the whole paste.
    const ScopedActiveChart active(*chart);
    ObjectSet set;
    // Damaged data, lack of room and a full definition table are all dealt with before the undo
    // step. From there on the selection, grid and objects change.
    if (!ReadWholeSet(stream, *chart, options, set)) return Str::DamagedFile;
    if (!CheckRoomForObjects(*chart, set.header.objectCount)) return FileResult::Cancel();
    if (!RebindShapeKeys(*chart, set)) return Str::TooManyShapeDefs;

    RecordUndo(UndoAction::Paste);
    SuspendSelectionHandles();
    ClearSelection(*chart);
    ClearObjectMarks(*chart);
    if (set.grid) *chart->descTemplate = std::move(*set.grid);
    // Texts are rebound while the set still holds them; the next call moves them into the chart's
    // objects.
    RebindTexts(*chart, set);
    const std::vector<ChartObject*> pasted = RenumberPastedObjects(*chart, set.objects);
    for (ChartObject* object : pasted) AddToSelection(*chart, *object, false);
    // An empty set without a grid has nothing to place and counts as done. One with a grid still
    // goes through placing, which refreshes the chart and its rulers when positions are kept.
    const bool placed = (pasted.empty() && !set.grid) || PlacePastedObjects(*chart, pasted, set.header, options);
    InvalidateChartRect(chartWindow);
    ScheduleToolStateUpdate(chartWindow);
    return placed ? FileResult() : FileResult::Cancel();
}

bool ReadObjectSet(StreamHandle stream, HWND chartWindow, const ReadObjectSetOptions& options) {
    return AddObjectSet(stream, chartWindow, options).Ok();
}

} // namespace luma
