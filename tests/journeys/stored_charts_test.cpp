// A whole chart file and a whole group of copied objects, assembled by hand in the order that their formats give.
#include "chart/model/draw_order.h"
#include "chart/model/object_list.h"
#include "files/clipboard/object_set.h"
#include "files/commands/old_charts.h"
#include "files/records/chart_io.h"
#include "platform/base/bytes.h"
#include "shell/util/printer.h"
#include "support/app.h"
#include "support/chart_fixtures.h"
#include "text/model/font_table.h"

#include <gmock/gmock.h>

using namespace platform;

namespace test {
namespace {

using namespace luma;

const PrinterName kPrinter{"Office Laser", "PCL5", ""};

StoredBytes Header(int version, FileKind kind = FileKind::Chart) {
    return RecordBytes(29, {
                               {0, Chars("VH*")},    // signature
                               {13, U8(version)},    // version
                               {14, U8(20)},         // chart kind: Venn
                               {15, U8(2)},          //
                               {17, U8(BYTE(kind))}, // file kind
                               {18, U16(1)},         // saved
                               {25, U32(0x01)},      // the grid's records are complete
                           });
}

const StoredBytes kSettings = RecordBytes(1825, {
                                                    {151, Chars("Arial", 32)},        // default text
                                                    {183, U16(1000)},                 //
                                                    {297, Words(240, 240, 240, 240)}, // margins
                                                    {305, Words(2720, 3520)},         // page
                                                    {325, Words(14, 10, 2240, 3040)}, // pages and printable size
                                                    {1793, U16(0x18)},                // view flags
                                                });

StoredBytes Document(const std::string& path, int objects = 2) {
    return RecordBytes(299, {
                                {0, Chars(path)},         // path
                                {129, Chars("VENN", 14)}, // kind name
                                {151, U16(objects)},      // id slots in use
                                {177, U8(1)},             // window: normal
                                {186, I16(objects)},      // number of objects
                                {205, U32(objects + 1)},  // next creation serial
                                {209, Words(320, 320)},   // zoom: actual size
                            });
}

/// The grid of a Venn chart: no headings, two boundaries each way, five placeholders turned by 448/512.
const StoredBytes kVennGrid =
    Joined({Framed(RecordTag(80), I16(0)), Framed(RecordTag(81), I16(0)), Framed(RecordTag(82), Words(1000, 1900)),
            Framed(RecordTag(83), Words(200, 1100)), Framed(RecordTag(84), I16(5)), Framed(RecordTag(85), I16(448))});

/// A text without a definition.
StoredBytes TextRecord(int id, int orderPosition, const RECT& bounds, DWORD serial) {
    return RecordBytes(245, {
                                {19, I16(id)},                                                     // id
                                {21, U32(orderPosition)},                                          // drawing order
                                {44, Words(bounds.left, bounds.top, bounds.right, bounds.bottom)}, // bounds
                                {55, U32(serial)},                                                 // creation serial
                                {63, Words(-1, -1)},                                               // no lines
                                {95, I16(10)},                                                     // effect depth
                                {139, Words(0, 0, 1, 1)},                                          // grid cells
                            });
}

StoredBytes TextObject(int id, int orderPosition, const RECT& bounds, DWORD serial) {
    return Joined({Framed(RecordTag::Object, TextRecord(id, orderPosition, bounds, serial)), TextRecords()});
}

/// A straight line of two points from (50, 50) to (400, 50), between the objects named.
StoredBytes LineRecord(int id, int orderPosition, int from, int to, DWORD serial) {
    return RecordBytes(245, {
                                {0, U8(1)},                   // kind: line
                                {19, I16(id)},                //
                                {21, U32(orderPosition)},     //
                                {40, Words(50, 50)},          // start point
                                {44, Words(50, 50, 400, 51)}, // bounds
                                {55, U32(serial)},            //
                                {63, Words(from, to)},        // objects at the ends
                                {87, Words(400, 50)},         // end point
                                {91, I16(2)},                 // number of points
                                {119, U8(1)},                 // current layout
                                {125, Raw({'D', 'D'})},       // route: straight
                                {140, Words(-1, -1)},         // no lines before it at its ends
                            });
}

StoredBytes LineObject(int id, int orderPosition, int from, int to, DWORD serial) {
    return Joined({Framed(RecordTag::Object, LineRecord(id, orderPosition, from, to, serial)),
                   Framed(RecordTag::LinePoint, Words(50, 50)), Framed(RecordTag::LinePoint, Words(400, 50))});
}

StoredBytes Rect(const RECT& rect) {
    return Words(rect.left, rect.top, rect.right, rect.bottom);
}

/// Three copied objects, from a Venn chart: two texts and the line between them.
StoredBytes CopiedObjects() {
    const StoredBytes header = RecordBytes(67, {
                                                   {0, Words(512, 48, 256)},     // markers
                                                   {6, Words(50, 50, 400, 200)}, // bounds
                                                   {14, I16(3)},                 // three objects
                                                   {16, U8(20)},                 // from a Venn chart
                                                   {35, U16(1)},                 // with a line
                                                   {37, U16(1)},                 // and nothing that snaps
                                               });
    return Joined({
        header,
        kVennGrid,
        FontTableRecords(),
        Framed(RecordTag::ShapeDefTable, RecordBytes(22, {{0, U16(0)}, {2, Chars("CLIPBOARD", 13)}})),
        TextObject(0, 0, {100, 100, 300, 200}, 5),
        TextObject(1, 1, {100, 300, 300, 400}, 6),
        LineObject(2, 2, 0, 1, 7),
    });
}

class StoredCharts : public testing::Test {
protected:
    /// Pastes CopiedObjects into a flowchart that has a shape already, and returns the line.
    const ChartObject& Paste() {
        app.NewChart(TemplateKind::Flow);
        app.DropShape("Process", Cell{2, 1});
        const StoredBytes data = CopiedObjects();
        app.Run([&] {
            EXPECT_TRUE(ReadObjectSet(ScopedStream(StreamOpenMemory(Bytes(data.begin(), data.end()))), app.View(),
                                      {.keepPositions = true}));
        });
        return *app.Chart().lpObjects;
    }

    App app;
};

TEST_F(StoredCharts, AChartFileInTheOrderOfItsRecords) {
    const std::string path = "/charts/venn.lu";
    const StoredBytes file = Joined({
        Framed(RecordTag::FileHeader, Header('1')),
        Framed(RecordTag::ChartSettings, kSettings),
        Framed(RecordTag::ChartDocument, Document(path)),
        kVennGrid,
        FontTableRecords(kPrinter.device, kPrinter.driver),
        Framed(RecordTag::ShapeDefTable, RecordBytes(22, {})), // a table of no definitions
        TextObject(0, 1, {100, 100, 300, 200}, 1),
        LineObject(1, 0, -1, -1, 2),
    });
    StoredChart stored;
    app.Run([&] {
        stored = ReadChart(ScopedStream(StreamOpenMemory(Bytes(file.begin(), file.end()))), FileKind::Chart, kPrinter);
    });
    ASSERT_TRUE(stored.chart);
    Chart& chart = *stored.chart;
    EXPECT_FALSE(stored.printerChanged);
    EXPECT_EQ(chart.header.chartKind, TemplateKind::Venn);
    EXPECT_EQ(chart.descTemplate->nPlaceholders, 5);
    EXPECT_EQ(chart.lpFontTable->entries.size(), 1U);
    ASSERT_EQ(chart.nObjects, 2);
    const ChartObject& text = *chart.idTable.Find(0);
    const ChartObject& line = *chart.idTable.Find(1);
    EXPECT_TRUE(text.IsTextObject());
    EXPECT_EQ(text.rcBounds, (RECT{100, 100, 300, 200}));
    EXPECT_EQ(line.line.lpPoints, (std::vector<POINT>{{50, 50}, {400, 50}}));
    // The drawing order is the stored one, not the order of the records.
    EXPECT_THAT(ObjectsInDrawOrder(chart), testing::ElementsAre(&line, &text));

    std::optional<Bytes> written;
    app.Run([&] { written = EncodeChartFile(chart, FileKind::Chart, path, kPrinter); });
    ASSERT_TRUE(written);
    EXPECT_TRUE(SameBytes(*written, file));
}

TEST_F(StoredCharts, ATemplateFileEndsAfterItsTextStyles) {
    const std::string path = "/charts/venn.lut";
    const StoredBytes file = Joined({
        Framed(RecordTag::FileHeader, Header('1', FileKind::Template)),
        Framed(RecordTag::ChartSettings, kSettings),
        Framed(RecordTag::ChartDocument, Document(path, 0)),
        kVennGrid,
        FontTableRecords(kPrinter.device, kPrinter.driver),
    });
    StoredChart stored;
    app.Run([&] {
        stored =
            ReadChart(ScopedStream(StreamOpenMemory(Bytes(file.begin(), file.end()))), FileKind::Template, kPrinter);
    });
    ASSERT_TRUE(stored.chart);
    EXPECT_EQ(stored.chart->header.fileKind, FileKind::Template);
    EXPECT_EQ(stored.chart->descTemplate->nRingRotation, 448);
    EXPECT_EQ(stored.chart->nObjects, 0);
    std::optional<Bytes> written;
    app.Run([&] { written = EncodeChartFile(*stored.chart, FileKind::Template, path, kPrinter); });
    ASSERT_TRUE(written);
    EXPECT_TRUE(SameBytes(*written, file));

    // A template file is not a chart.
    app.Run([&] {
        stored = ReadChart(ScopedStream(StreamOpenMemory(Bytes(file.begin(), file.end()))), FileKind::Chart, kPrinter);
    });
    EXPECT_FALSE(stored.chart);
}

TEST_F(StoredCharts, CopiedObjectsInTheOrderOfTheirRecords) {
    const ChartObject& line = Paste();
    ASSERT_EQ(app.Chart().nObjects, 1 + 3);
    ASSERT_TRUE(line.IsLine());
    EXPECT_NE(line.nId, 2);
    EXPECT_EQ(app.Bounds(line.idStart), (RECT{100, 100, 300, 200}));
    EXPECT_EQ(app.Bounds(line.idEnd), (RECT{100, 300, 300, 400}));
    EXPECT_NE(line.idStart, 0) << "the chart's own shape keeps its id";
    EXPECT_THAT(app.Text(line.idStart), testing::StartsWith("Hi"));
    EXPECT_EQ(app.Selection().size(), 3U);
}

TEST_F(StoredCharts, PastedObjectsAreCopiedInTheOrderOfTheirRecords) {
    const ChartObject& line = Paste();
    // They are written with their new ids with their new ids and serials and places from 0. Pasting has run the
    // straight line from the bottom of one text to the top of the other, and it keeps no points of its own.
    ASSERT_EQ(std::pair(line.line.ptStart, line.line.ptEnd), std::pair(POINT{200, 200}, POINT{200, 300}));
    ASSERT_TRUE(line.line.lpPoints.empty());
    const ScopedStream stream(StreamOpenMemory());
    app.Run([&] { EXPECT_TRUE(WriteObjectSet(stream, app.Chart())); });
    const Bytes written = StreamTakeBytes(stream);
    const Chart& chart = app.Chart();
    const Template& grid = *chart.descTemplate;
    const StoredBytes newHeader = RecordBytes(
        67, {
                {0, Words(512, 48, 256)},       //
                {6, Words(100, 100, 300, 400)}, // bounds
                {14, I16(3)},                   //
                {16, U8(BYTE(TemplateKind::Flow))},
                {17, Words(grid.nColClasses(), grid.nRowClasses(), grid.nHeadColClasses, grid.nHeadRowClasses,
                           grid.nHeadCols, grid.nHeadRows)},
                {29, U32(grid.dwFlags.bits)},
                {35, Words(1, 1)}, // a line, and nothing that snaps
                {39, Words(chart.ptViewOrigin.x, chart.ptViewOrigin.y, chart.ptCornerOrigin.x, chart.ptCornerOrigin.y,
                           chart.ptColHeadOrigin.x, chart.ptColHeadOrigin.y, chart.ptRowHeadOrigin.x,
                           chart.ptRowHeadOrigin.y, chart.nScrollX, chart.nScrollY)},
            });
    ASSERT_GT(written.size(), 67U);
    EXPECT_TRUE(SameBytes(ByteView(written).first(67), newHeader));
    std::vector<std::pair<int, ByteView>> records;
    for (ByteReader reader(ByteView(written).subspan(67)); reader.Remaining() > 0;) {
        const int tag = reader.U8();
        records.emplace_back(tag, reader.Take(reader.U16()));
    }
    std::vector<int> tags;
    for (const auto& [tag, data] : records) tags.push_back(tag);
    const auto table = std::ranges::find(tags, 35) - tags.begin();
    EXPECT_THAT(std::vector(tags.begin(), tags.begin() + 4), testing::ElementsAre(80, 81, 82, 83));
    ASSERT_THAT(std::vector(tags.begin() + table, tags.end()),
                testing::ElementsAre(35, 5, 49, 50, 51, 52, 53, 54, 5, 49, 50, 51, 52, 53, 54, 5));
    EXPECT_TRUE(SameBytes(records[table].second, RecordBytes(22, {{2, Chars("CLIPBOARD", 13)}})));
    const ChartObject& first = app.Object(line.idStart);
    const ChartObject& second = app.Object(line.idEnd);
    // Each is still selected, marked as one of those being copied, and as pasted; a text has been wrapped again.
    const auto copied = [](StoredBytes record, const ChartObject& object) {
        for (const std::size_t offset : {25, 52, 61}) record[offset] = 1;
        if (object.IsShape()) std::ranges::copy(Rect(object.shape.rcText), record.begin() + 30);
        return record;
    };
    EXPECT_TRUE(
        SameBytes(records[table + 1].second, copied(TextRecord(first.nId, 0, first.rcBounds, first.dwSerial), first)));
    EXPECT_TRUE(SameBytes(records[table + 8].second,
                          copied(TextRecord(second.nId, 1, second.rcBounds, second.dwSerial), second)));
    StoredBytes lineRecord = copied(LineRecord(line.nId, 2, first.nId, second.nId, line.dwSerial), line);
    for (const auto& [offset, point] :
         {std::pair{40, POINT{200, 200}}, {44, {200, 200}}, {48, {200, 300}}, {87, {200, 300}}})
        std::ranges::copy(Words(point.x, point.y), lineRecord.begin() + offset);
    for (const auto& [offset, at] : {std::pair{67, line.line.gridStart}, {75, line.line.gridEnd}})
        std::ranges::copy(Joined({Words(at.col, at.row), U16(at.fx), U16(at.fy)}), lineRecord.begin() + offset);
    EXPECT_TRUE(SameBytes(records[table + 15].second, lineRecord));
}

/// A segment of a right-angle connector as the old format made them: a line of two points whose grid positions lie
/// where the old layout had them, at 128 and 134.
StoredBytes OldSegment(int id, POINT from, POINT to, int startObject, int endObject) {
    const StoredBytes record = RecordBytes(245, {
                                                    {0, U8(1)},                              // kind: line
                                                    {19, I16(id)},                           //
                                                    {21, U32(id)},                           // drawing order
                                                    {40, Words(from.x, from.y)},             // start point
                                                    {44, Words(from.x, from.y, to.x, to.y)}, // bounds
                                                    {55, U32(id + 1)},                       // creation serial
                                                    {63, Words(startObject, endObject)},     // objects at the ends
                                                    {87, Words(to.x, to.y)},                 // end point
                                                    {91, I16(2)},                            // number of points
                                                    {125, Raw({'$', '$'})},                  // route: a chain
                                                    {128, Words(1, 1)},                      // old grid positions
                                                    {134, Words(2, 1)},                      //
                                                });
    return Joined({Framed(RecordTag::Object, record), Framed(RecordTag::LinePoint, Words(from.x, from.y)),
                   Framed(RecordTag::LinePoint, Words(to.x, to.y))});
}

TEST_F(StoredCharts, AnOldChartIsConvertedWhenItOpens) {
    // Two texts, joined by a chain of two segments: down from the first, then right into the second.
    const std::string path = "/charts/old.lu";
    const StoredBytes file = Joined({
        Framed(RecordTag::FileHeader, Header('0')),
        Framed(RecordTag::ChartSettings, kSettings),
        Framed(RecordTag::ChartDocument, Document(path, 4)),
        kVennGrid,
        FontTableRecords(),
        Framed(RecordTag::ShapeDefTable, RecordBytes(22, {})),
        TextObject(0, 0, {100, 100, 300, 200}, 1),
        TextObject(1, 1, {400, 250, 600, 350}, 2),
        OldSegment(2, {200, 200}, {200, 300}, 0, 3),
        OldSegment(3, {200, 300}, {400, 300}, 2, 1),
    });
    StoredChart stored;
    app.Run([&] {
        stored = ReadChart(ScopedStream(StreamOpenMemory(Bytes(file.begin(), file.end()))), FileKind::Chart, kPrinter);
        if (stored.chart) ConvertOldChart(*stored.chart);
    });
    ASSERT_TRUE(stored.chart);
    const Chart& chart = *stored.chart;
    EXPECT_EQ(chart.nObjects, 3);
    EXPECT_EQ(FindObjectById(chart, 2), nullptr) << "the first segment became part of the second";
    const ChartObject& line = *FindObjectById(chart, 3);
    EXPECT_EQ(std::pair(line.idStart, line.idEnd), std::pair(0, 1));
    EXPECT_EQ(FindObjectById(chart, 0)->idEnd, 3);
    EXPECT_EQ(FindObjectById(chart, 1)->idStart, 3);
    EXPECT_EQ(line.line.lpPoints, (std::vector<POINT>{{200, 200}, {200, 300}, {400, 300}}));
    EXPECT_EQ(std::pair(line.line.ptStart, line.line.ptEnd), std::pair(POINT{200, 200}, POINT{400, 300}));
    EXPECT_EQ(std::pair(line.line.startSide, line.line.endSide),
              std::pair(ConnectionSide::Bottom, ConnectionSide::Left));
    EXPECT_EQ(std::pair(line.line.lineKind, line.line.routeKind), std::pair(Route::OrgVertical, Route::OrgVertical));
    EXPECT_EQ(line.line.gridStart, (GridPos{1, 1, 0, 0})) << "the start of the first segment";
}

} // namespace
} // namespace test
