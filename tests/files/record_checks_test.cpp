// What the readers of chart files refuse, mend or work out again in what they read, each on both sides of its limit.
// The records are assembled by hand from their tables.
#include "chart/model/chart.h"
#include "chart/model/draw_order.h"
#include "chart/model/object_list.h"
#include "files/records/chart_io.h"
#include "files/records/chart_record.h"
#include "files/records/font_table_io.h"
#include "files/records/header_io.h"
#include "files/records/object_io.h"
#include "files/records/object_record.h"
#include "platform/base/bytes.h"
#include "support/chart_fixtures.h"
#include "text/model/font_table.h"
#include "text/model/rich_text_editor.h"

#include <gtest/gtest.h>

using namespace platform;

namespace luma {
namespace {

using namespace ::test;

const PrinterName kPrinter{"Office Laser", "PCL5", ""};

StreamHandle Reading(const StoredBytes& bytes) {
    return StreamOpenMemory(Bytes(bytes.begin(), bytes.end()));
}

StoredBytes Header(FileKind kind) {
    return RecordBytes(29, {{0, Chars("VH*")},
                            {13, U8('1')},
                            {14, U8(20)},
                            {15, U8(2)},
                            {17, U8(BYTE(kind))},
                            {25, U32(0x01)}}); // the grid's records are complete
}

/// A Venn chart without objects: its grid has no headings, two boundaries each way and three placeholders.
StoredBytes ChartFile(const StoredBytes& settings, const StoredBytes& document, FileKind kind = FileKind::Chart) {
    return Joined({Framed(RecordTag::FileHeader, Header(kind)), Framed(RecordTag::ChartSettings, settings),
                   Framed(RecordTag::ChartDocument, document), Framed(RecordTag(80), I16(0)),
                   Framed(RecordTag(81), I16(0)), Framed(RecordTag(82), Words(1000, 1900)),
                   Framed(RecordTag(83), Words(200, 1100)), Framed(RecordTag(84), I16(3)),
                   Framed(RecordTag(85), I16(0)), FontTableRecords(kPrinter.device, kPrinter.driver),
                   Framed(RecordTag::ShapeDefTable, RecordBytes(22, {}))});
}

StoredBytes Document(int zoomX, int zoomY) {
    return RecordBytes(299, {{129, Chars("VENN", 14)}, {209, Words(zoomX, zoomY)}});
}

std::unique_ptr<Chart> Read(const StoredBytes& file, FileKind kind = FileKind::Chart) {
    return ReadChart(ScopedStream(Reading(file)), kind, kPrinter).chart;
}

TEST(ChartFileChecks, AZoomWithoutAnExtentIsActualSize) {
    const StoredBytes settings = RecordBytes(1825, {});
    const struct {
        int x, y, expectedX, expectedY;
    } zooms[] = {
        {480, 481, 480, 481}, {1, 2, 1, 2},        {0, 480, 320, 320},
        {480, 0, 320, 320},   {-1, 480, 320, 320}, {480, -1, 320, 320},
    };
    for (const auto& zoom : zooms) {
        const auto chart = Read(ChartFile(settings, Document(zoom.x, zoom.y)));
        ASSERT_TRUE(chart) << zoom.x << ", " << zoom.y;
        EXPECT_EQ(std::pair(chart->nZoomExtX, chart->nZoomExtY), std::pair(zoom.expectedX, zoom.expectedY))
            << zoom.x << ", " << zoom.y;
    }
}

TEST(ChartFileChecks, PageCountsAreWorkedOutAgainFromThePage) {
    // A 3000 by 2000 page with margins of 100 left, 300 top, 200 right and 50 bottom prints 2700 by 1650 units:
    // 32000 / 2700 = 11 pages across and 32000 / 1650 = 19 down, whatever the file says.
    const StoredBytes settings =
        RecordBytes(1825, {{297, Words(100, 300, 200, 50, 3000, 2000)}, {325, Words(1, 2, 3, 4)}});
    const auto chart = Read(ChartFile(settings, Document(320, 320)));
    ASSERT_TRUE(chart);
    const ChartSettings& read = chart->settings;
    EXPECT_EQ((RECT{read.nPrintCx, read.nPrintCy, read.nPagesAcross, read.nPagesDown}), (RECT{2700, 1650, 11, 19}));
}

TEST(ChartFileChecks, TheDefaultTextStyleMustBeInTheTable) {
    // The table holds one entry.
    for (const auto& [index, readable] : {std::pair(0, true), {1, false}, {-1, false}}) {
        const StoredBytes settings = RecordBytes(1825, {{269, I16(index)}});
        EXPECT_EQ(Read(ChartFile(settings, Document(320, 320))) != nullptr, readable) << index;
    }
}

TEST(ChartFileChecks, AChartPassesForATemplateButNotTheOtherWayRound) {
    const StoredBytes settings = RecordBytes(1825, {});
    EXPECT_TRUE(Read(ChartFile(settings, Document(320, 320)), FileKind::Template));
    EXPECT_FALSE(Read(ChartFile(settings, Document(320, 320), FileKind::Template), FileKind::Chart));
    EXPECT_FALSE(Read(ChartFile(settings, Document(320, 320), FileKind::Workspace), FileKind::Chart));
}

TEST(FileHeaderChecks, EachFaultHasItsOwnBit) {
    const auto check = [](std::size_t offset, BYTE value, FileKind expected = FileKind::Chart) {
        StoredBytes header = Header(FileKind::Chart);
        header.at(offset) = value;
        return CheckFileHeader(DecodeFileHeader(header), expected);
    };
    using enum HeaderFault;
    const struct {
        std::size_t offset;
        BYTE value;
        FileKind expected;
        Flags<HeaderFault> faults;
    } cases[] = {
        {13, '1', FileKind::Chart, {}},
        {13, '0', FileKind::Chart, {}},
        {13, '2', FileKind::Chart, Version},
        {13, '/', FileKind::Chart, Version},
        {0, 'W', FileKind::Chart, Signature},
        {2, '#', FileKind::Chart, Signature},
        {3, '!', FileKind::Chart, Signature},
        {15, 1, FileKind::Chart, Major},
        {15, 3, FileKind::Chart, Major},
        {16, 1, FileKind::Chart, Minor},
        {17, BYTE(FileKind::Chart), FileKind::Template, {}},
        {17, BYTE(FileKind::Template), FileKind::Chart, Kind},
        {17, BYTE(FileKind::Template), FileKind::Template, {}},
        {17, BYTE(FileKind::Workspace), FileKind::Chart, Kind},
        {17, BYTE(FileKind::Chart), FileKind::Workspace, Kind},
    };
    for (const auto& each : cases)
        EXPECT_EQ(check(each.offset, each.value, each.expected), each.faults)
            << "byte " << each.offset << " = " << int(each.value) << ", expecting kind " << int(each.expected);
}

TEST(TextStyleChecks, AnotherPrinterIsOneWithAnotherNameOrAStoredValue) {
    // The identity holds the device at 0, the driver at 33, both of 33 bytes, and a value at 66 that is always 0.
    const struct {
        std::string_view device, driver;
        std::size_t changed; // a byte of the identity set to 1, or none
        bool differs;
    } cases[] = {
        {"Office Laser", "PCL5", 0, false},  {"OFFICE LASER", "pcl5", 0, false}, {"Office Jet", "PCL5", 0, true},
        {"Office Laser", "PCL6", 0, true},   {"Office Laser", "PCL5", 66, true}, {"Office Laser", "PCL5", 69, true},
        {"Office Laser", "PCL5", 32, false}, // the end of the device's field, past its zero
    };
    for (const auto& each : cases) {
        StoredBytes file = FontTableRecords(each.device, each.driver);
        if (each.changed) file.at(3 + each.changed) = 1;
        const StoredFontTable read = ReadFontTableRecords(ScopedStream(Reading(file)), kPrinter);
        ASSERT_TRUE(read.table);
        EXPECT_EQ(read.printerChanged, each.differs) << each.device << " " << each.driver << " " << each.changed;
    }
}

/// A text without a definition; `changes` go over its fields.
StoredBytes TextObject(int id, int orderPosition,
                       std::initializer_list<std::pair<std::size_t, StoredBytes>> changes = {}) {
    StoredBytes record = RecordBytes(245, {{19, I16(id)}, {21, U32(orderPosition)}, {139, Words(0, 0, 1, 1)}});
    for (const auto& [offset, bytes] : changes) std::ranges::copy(bytes, record.begin() + std::ptrdiff_t(offset));
    return Joined({Framed(RecordTag::Object, record), TextRecords()});
}

/// A line of `count` points, of which `stored` follow as records.
StoredBytes LineObject(int id, int orderPosition, int count, int stored) {
    const StoredBytes record = RecordBytes(
        245, {{0, U8(1)}, {19, I16(id)}, {21, U32(orderPosition)}, {87, Words(7, 8)}, {91, I16(count)}, {119, U8(1)}});
    StoredBytes line = Framed(RecordTag::Object, record);
    for (int i = 0; i < stored; ++i) line = Joined({line, Framed(RecordTag::LinePoint, Words(10 * i + 1, 10 * i + 2))});
    return line;
}

struct ReadObjects {
    Chart chart;
    FileResult result;

    ReadObjects(const StoredBytes& records, int count) {
        const ScopedStream stream(Reading(records));
        result = ReadChartObjects(stream, chart, count);
    }
};

TEST(ObjectChecks, CountsIdsAndDrawingPositionsMustFitTheChart) {
    const struct {
        const char* what;
        StoredBytes records;
        int count;
        bool ok;
    } cases[] = {
        {"no objects", {}, 0, true},
        {"a negative count", {}, -1, false},
        {"more than the ids", {}, 2000, false},
        {"the last position", Joined({TextObject(0, 0), TextObject(1, 1)}), 2, true},
        {"a position past the last", Joined({TextObject(0, 0), TextObject(1, 2)}), 2, false},
        {"the last id", TextObject(1998, 0), 1, true},
        {"the id past it", TextObject(1999, 0), 1, false},
        {"no id", TextObject(-1, 0), 1, false},
        {"an id twice", Joined({TextObject(3, 0), TextObject(3, 1)}), 2, false},
        {"fewer objects than counted", TextObject(0, 0), 2, false},
    };
    for (const auto& each : cases) {
        const ReadObjects read(each.records, each.count);
        EXPECT_EQ(read.result.Ok(), each.ok) << each.what;
        if (each.ok) EXPECT_EQ(read.chart.nObjects, each.count) << each.what;
    }

    // Ids 0, 5 and 9 leave the next slot at 10; the order is that of the stored positions, not of the records.
    const ReadObjects read(Joined({TextObject(5, 2), TextObject(0, 0), TextObject(9, 1)}), 3);
    ASSERT_TRUE(read.result.Ok());
    EXPECT_EQ(read.chart.idTable.nIdSlots, 10);
    std::vector<int> order;
    for (const ChartObject* object : ObjectsInDrawOrder(read.chart)) order.push_back(object->nId);
    EXPECT_EQ(order, (std::vector{0, 9, 5}));
}

TEST(ObjectChecks, AnObjectReadAloneMustHaveAnIdThatCanBeHandedOut) {
    // Ids 0 to 1998 are handed out; 1999 and the negatives are refused.
    for (const auto& [id, ok] : {std::pair{0, true}, {1998, true}, {1999, false}, {-1, false}}) {
        const ScopedStream stream(Reading(TextObject(id, 0)));
        const std::unique_ptr<FontTable> noFonts;
        EXPECT_EQ(ReadStoredObject(stream, &noFonts).has_value(), ok) << id;
    }
}

TEST(ObjectChecks, AnEmptyCellSpanBecomesTheFirstCell) {
    const struct {
        StoredBytes cells;
        RECT expected;
    } cases[] = {
        {Words(2, 3, 3, 4), {2, 3, 3, 4}},     {Words(2, 3, 2, 5), {0, 0, 1, 1}}, // no width
        {Words(2, 3, 4, 3), {0, 0, 1, 1}},                                        // no height
        {Words(3, 3, 2, 5), {0, 0, 1, 1}},                                        // turned over
        {Words(7, 9, 0, -20), {7, 9, 0, -20}}, // a pyramid's layer keeps its apex there
    };
    for (const auto& each : cases) {
        const ReadObjects read(TextObject(0, 0, {{139, each.cells}}), 1);
        ASSERT_TRUE(read.result.Ok());
        EXPECT_EQ(FindObjectById(read.chart, 0)->shape.rcCells, each.expected);
    }
}

TEST(ObjectChecks, OnlyATextNamesTheLineThatItLabels) {
    // Field 222 holds the line's id plus 1: 0 is none, and 1999 the last id there can be.
    const struct {
        int definition;
        DWORD stored;
        ObjectId line;
    } cases[] = {
        {0, 0, kNoObject},          {0, 1, 0},         {0, 1999, 1998}, {0, 2000, kNoObject},
        {0, 0xFFFFFFFF, kNoObject}, {7, 5, kNoObject},
    };
    for (const auto& each : cases) {
        const StoredBytes object = TextObject(0, 0, {{118, U16(each.definition)}, {222, U32(each.stored)}});
        const ScopedStream stream(Reading(object));
        const std::unique_ptr<FontTable> noFonts;
        EXPECT_EQ(ReadStoredObject(stream, &noFonts).value().ownerLine, each.line) << each.stored;
    }
    // In a chart the id must name a line: text 1 labels line 4, text 2 names text 1 and labels nothing.
    const ReadObjects read(
        Joined({LineObject(4, 0, 0, 0), TextObject(1, 1, {{222, U32(5)}}), TextObject(2, 2, {{222, U32(2)}})}), 3);
    ASSERT_TRUE(read.result.Ok());
    EXPECT_EQ(FindObjectById(read.chart, 1)->shape.lpOwnerLine, FindObjectById(read.chart, 4));
    EXPECT_EQ(FindObjectById(read.chart, 2)->shape.lpOwnerLine, nullptr);
}

TEST(ObjectChecks, ASecondTextFollowsOnlyWhenBothItsFieldsSayIt) {
    // The pointer at 67 and the word at 71: only with both set do the records of a second text follow.
    const struct {
        DWORD pointer;
        int present;
        bool second;
    } cases[] = {{0, 0, false}, {1, 0, false}, {0, 1, false}, {1, 1, true}};
    for (const auto& each : cases) {
        const StoredBytes object = TextObject(0, 0, {{67, U32(each.pointer)}, {71, U16(each.present)}});
        const StoredBytes file = each.second ? Joined({object, TextRecords()}) : object;
        const ScopedStream stream(Reading(Joined({file, TextObject(1, 1)})));
        const std::unique_ptr<FontTable> noFonts;
        const auto read = ReadStoredObject(stream, &noFonts);
        ASSERT_TRUE(read) << each.pointer << " " << each.present;
        EXPECT_EQ(read->secondText != nullptr, each.second) << each.pointer << " " << each.present;
        EXPECT_EQ(ReadStoredObject(stream, &noFonts).value().fields.nId, 1) << "the next object is read in step";
    }
}

TEST(ObjectChecks, OnlyABlockShapesHandleWordIsNeverStored) {
    // Classes 0x20 and 0x21 keep a memory handle in the word at 116, which is written as 0; other shapes keep
    // whatever lies there.
    for (const auto& [shapeClass, stored] :
         {std::pair(0x20, 0), {0x21, 0}, {0x00, 0x1234}, {0x01, 0x1234}, {0x22, 0x1234}}) {
        const StoredBytes record = RecordBytes(245, {{97, U8(shapeClass)}, {116, U16(0x1234)}});
        ObjectFields fields;
        (void)DecodeObject(record, fields);
        ChartObject object;
        object.Fields() = fields;
        const Bytes written = EncodeObject(object);
        EXPECT_EQ(LoadLittleEndian<WORD>(written, 116), stored) << shapeClass;
    }
}

TEST(ObjectChecks, AnOldLineAlreadyInTheNewLayoutKeepsItsGridPositions) {
    const StoredBytes oldLine = RecordBytes(245, {
                                                     {0, U8(1)},                      // kind: line
                                                     {67, Words(7, 8, 0x100, 0x200)}, // grid position of the start
                                                     {119, U8(0x01)},                 // the current layout
                                                     {128, Words(2, 3)},              // what the old layout had here
                                                     {166, U32(0x00123456)},          // not yet a band outline
                                                 });
    ObjectFields line;
    (void)DecodeObject(oldLine, line, FormatVersion::Old);
    EXPECT_EQ(line.line.gridStart, (GridPos{7, 8, 0x100, 0x200}));
    EXPECT_EQ(line.line.bandOutline, kBlack);
    ObjectFields current;
    (void)DecodeObject(oldLine, current, FormatVersion::Current);
    EXPECT_EQ(current.line.bandOutline, 0x00123456U);
}

TEST(ObjectChecks, ObjectsMissingFromTheDrawingOrderAreWrittenInFront) {
    Chart chart;
    std::array<ChartObject*, 4> objects;
    for (ChartObject*& object : objects) {
        object = &AllocChartObject(chart);
        object->bKind = ObjectKind::Line;
        AddChartObject(chart, *object);
    }
    AppendToDrawOrder(chart, *objects[2]);
    AppendToDrawOrder(chart, *objects[0]);
    const ScopedStream stream(StreamOpenMemory());
    ASSERT_TRUE(WriteChartObjects(stream, chart));
    // The order gives 2 and 0 their places; 1 and 3 follow in the order in which they are written, oldest first.
    EXPECT_EQ(
        std::tuple(objects[2]->dwOrderPos, objects[0]->dwOrderPos, objects[1]->dwOrderPos, objects[3]->dwOrderPos),
        std::tuple(0U, 1U, 2U, 3U));
}

TEST(TextStyleChecks, TheDefaultStyleAloneKeepsItsEntry) {
    // Five entries told apart by their sizes; no text uses any, so only the default style's entry stays, and a
    // default style outside the table is taken as the nearest entry.
    for (const auto& [index, kept] : {std::pair(3, 400), {0, 100}, {4, 500}, {7, 500}, {-2, 100}}) {
        Chart chart;
        chart.lpFontTable = std::make_unique<FontTable>();
        for (int size = 100; size <= 500; size += 100) chart.lpFontTable->entries.push_back({.format = {.size = size}});
        chart.settings.labelFontIndex = index;
        CompactChartFontTable(chart);
        ASSERT_EQ(chart.lpFontTable->entries.size(), 1U) << index;
        EXPECT_EQ(chart.lpFontTable->entries[0].format.size, kept) << index;
        EXPECT_EQ(chart.settings.labelFontIndex, 0) << index;
    }
}

TEST(ObjectChecks, AnEffectKeepsItsDepthUnlessItHasNone) {
    for (const auto& [depth, expected] : {std::pair(0, 20), {1, 1}, {-1, -1}}) {
        const ReadObjects read(TextObject(0, 0, {{94, U8(6)}, {95, I16(depth)}}), 1);
        ASSERT_TRUE(read.result.Ok());
        EXPECT_EQ(FindObjectById(read.chart, 0)->shape.style.nEffectDepth, expected) << depth;
    }
}

TEST(ObjectChecks, ALineWithoutItsPointsKeepsItsCountAndTheReadGoesOn) {
    const struct {
        const char* what;
        int count, stored;
        bool ok;
        std::vector<POINT> points;
        POINT end;
    } cases[] = {
        {"all points", 3, 3, true, {{1, 2}, {11, 12}, {21, 22}}, {21, 22}},
        {"no points", 3, 0, true, {}, {7, 8}},
        {"some points", 3, 1, true, {}, {7, 8}},
        {"no count", 0, 0, true, {}, {7, 8}},
        {"a negative count", -1, 0, false, {}, {}},
    };
    for (const auto& each : cases) {
        const ReadObjects read(Joined({LineObject(0, 0, each.count, each.stored), TextObject(1, 1)}), 2);
        ASSERT_EQ(read.result.Ok(), each.ok) << each.what;
        if (!each.ok) continue;
        const Line& line = FindObjectById(read.chart, 0)->line;
        EXPECT_EQ(line.nPoints, each.count) << each.what;
        EXPECT_EQ(line.lpPoints, each.points) << each.what;
        EXPECT_EQ(line.ptEnd, each.end) << each.what;
        EXPECT_NE(FindObjectById(read.chart, 1), nullptr) << each.what;
    }
}

} // namespace
} // namespace luma
