// The export to QOR Stepwright, held to records assembled by hand from that format's tables.
#include "chart/model/chart_shape_defs.h"
#include "chart/model/object_list.h"
#include "files/export/qs3_export.h"
#include "files/records/chart_record.h"
#include "files/streams/tagged_record.h"
#include "main/scratch.h"
#include "platform/base/bytes.h"
#include "platform/base/rect.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/metafile.h"
#include "platform/windows/queue.h"
#include "shell/util/geometry.h"
#include "support/app.h"
#include "support/record_bytes.h"
#include "text/model/rich_text_editor.h"
#include "text/model/text_records.h"

#include <gmock/gmock.h>

#include <ctime>

using namespace platform;

namespace test {
namespace {

using namespace luma;

// One record without its head: the tag is kept as a number, and the length is just the size of the
// data. The bytes are copied, so a record outlives the file buffer it was read from.
struct Record {
    int tag;
    StoredBytes data;
};

/// The file as its records, in order.
std::vector<Record> RecordsOf(ByteView file) {
    std::vector<Record> records;
    ByteReader reader(file);
    while (reader.Remaining() > 0) {
        // A record is a tag byte, a length and the data. The length is a word, except for
        // MetafileLong, where it takes four bytes. Reading the wrong width would put every later
        // record out of step.
        const int tag = reader.U8();
        const ByteView data = reader.Take(tag == int(RecordTag::MetafileLong) ? reader.U32() : reader.U16());
        records.push_back({tag, StoredBytes(data.begin(), data.end())});
    }
    // Fails if a length ran past the end of the file, so a file cut short isn't taken for a
    // complete one.
    EXPECT_TRUE(reader.Ok());
    return records;
}

// Reduces records to their tags, so that order and number can be checked in one comparison.
std::vector<int> TagsOf(std::span<const Record> records) {
    std::vector<int> tags;
    for (const Record& record : records) tags.push_back(record.tag);
    return tags;
}

/// The records from the first of `tag` on.
std::span<const Record> From(const std::vector<Record>& records, int tag, int nth = 0) {
    // nth counts from 0 and is lowered only when the tag matches, because the right side of && is
    // skipped otherwise. The result runs on to the end of the file and points into the vector,
    // which the caller must keep alive.
    for (std::size_t i = 0; i < records.size(); ++i)
        if (records[i].tag == tag && nth-- == 0) return std::span(records).subspan(i);
    // The caller gets an empty span after the failure, so it must check for that before it
    // indexes.
    ADD_FAILURE() << "no record " << tag;
    return {};
}

/// The chart's own settings, which the export copies in part.
const StoredBytes kSettings = RecordBytes(1825, {
                                                    {151, Chars("Arial", 32)},        // text: face
                                                    {183, U16(1000)},                 //   size
                                                    {186, U32(0x00112233)},           //   colour
                                                    {190, U16(1)},                    //   opaque
                                                    {192, U8(4)},                     //   layout
                                                    {193, U32(0x02FFFFFF)},           // shapes: fill
                                                    {197, U32(0x00010203)},           //   second fill
                                                    {201, U8(1)},                     //   pattern: hollow
                                                    {202, U8(0x45)},                  //   effect
                                                    {203, I16(21)},                   //   depth
                                                    {205, U32(0x00040506)},           //   fourth colour
                                                    {209, U32(0x00070809)},           //   border colour
                                                    {215, I16(3)},                    //   border width
                                                    {217, U32(0x000A0B0C)},           // connectors: colour
                                                    {223, I16(260)},                  //   width
                                                    {225, Raw({13, 14, 15, 16})},     //   not exported
                                                    {229, Raw({1, 2})},               //   first end
                                                    {231, Raw({7, 7, 7, 7})},         //   not exported
                                                    {235, Raw({3, 4, 5})},            //   last end, route
                                                    {238, U16(1)},                    //   chained, not exported
                                                    {253, U8(1)},                     // shape numbers shown
                                                    {259, Raw({1, 2, 3, 4, 5})},      //
                                                    {271, U32(0x02445566)},           // label colour
                                                    {275, I16(330)},                  // not exported
                                                    {297, Words(240, 241, 242, 243)}, // margins
                                                    {305, Words(2720, 3520)},         // page
                                                    {325, Words(14, 11, 2240, 3040)}, // pages and printable size
                                                    {1820, Raw({6, 7, 8, 9, 10})},    //
                                                });

/// The settings that the export makes of kSettings today, the day on which the driven program stands.
StoredBytes ExportedSettings() {
    // The time comes from the platform's clock, the same one the driven program reads, so the
    // expected date agrees with the exported one. The time of day is written as zeros, so seconds
    // passing can't break the comparison.
    const std::time_t now = platform::GetCalendarTime();
    std::tm today{};
    localtime_r(&now, &today);
    // In the notes, S is an offset in kSettings. The fill at S 193, for example, moves to 249, and
    // the pattern at S 201 moves to 253, where its 1 is written as 0.
    StoredBytes settings = RecordBytes(
        1882,
        {
            {4,
             Words(0, 0, 0, today.tm_mday, today.tm_mon, today.tm_year, today.tm_wday, today.tm_yday, today.tm_isdst)},
            {207, Chars("Arial", 32)},                    // S 151-189, the default text
            {239, U16(1000)},                             //
            {242, U32(0x00112233)},                       //
            {246, U16(1)},                                // S 190
            {248, U8(4)},                                 // S 192
            {249, U32(0x02FFFFFF)},                       // S 193-196
            {253, U8(0)},                                 // S 201, with 0 and 1 exchanged
            {254, U8(0x45)},                              // S 202
            {255, I16(21)},                               // S 203-224
            {257, U32(0x00040506)},                       //
            {261, U32(0x00070809)},                       //
            {267, I16(3)},                                //
            {269, U32(0x000A0B0C)},                       //
            {275, I16(260)},                              //
            {281, Raw({1, 2})},                           // S 229-230
            {287, Raw({3, 4, 5})},                        // S 235-237
            {291, U8(1)},                                 // S 252-253
            {297, Raw({1, 2, 3, 4, 5})},                  // S 259-263
            {302, Raw({6, 7, 8, 9, 10})},                 // S 1820-1824
            {309, U32(0x02445566)},                       // S 269-274
            {321, Words(143, 143, 143)},                  //
            {353, Words(320, 240)},                       // default size of a shape
            {357, Words(320, 120)},                       // and of a connector's text
            {377, U16(75)},                               //
            {379, Words(240, 241, 242, 243, 2720, 3520)}, // S 297-332, the page
            {407, Words(14, 11, 2240, 3040)},             //
            {415, Raw({2, 2, 2})},                        //
            {418, Joined({U32(0xFFFFFF), U32(0x0000FF), U32(0x00FFFF), U32(0x00FF00), U32(0xFF0000), U32(0xFFFF00),
                          U32(0xFF00FF), U32(0xC0C0C0), U32(0x000000), U32(0x0000BF), U32(0x00BFBF), U32(0x00BF00),
                          U32(0xBF0000), U32(0xBFBF00), U32(0xBF00BF), U32(0x808080)})}, // the export's colours
            {482, U16(1)},
            {824, U16(1)},
            {1200, U16(1)},
            {1865, Raw({57, 8, 5})},
        });
    // The defaults for shapes, lines and text come once more.
    for (const auto& [to, from, width] : {std::tuple{484, 249, 20}, {826, 269, 22}, {1202, 207, 39}})
        std::copy_n(settings.begin() + from, width, settings.begin() + to);
    // By now three blocks have been repeated from the finished record: 20 bytes from 249 to 484,
    // 22 from 269 to 826 and 39 from 207 to 1202. Copying last means that a change of a field
    // above reaches its repetition too.
    return settings;
}

// A small flowchart shared by the tests: two shapes in one column, a connector between them and a
// third shape that stands alone. The export puts seven objects of its own first, so these four are
// found at 7 (start), 8 (end), 9 (line) and 10 (label).
class SiblingExport : public testing::Test {
protected:
    // The order of creation matters: the tests address the exported objects by position. A shape
    // added between these would shift the numbers in every test below.
    SiblingExport() {
        app.NewChart(TemplateKind::Flow);
        start = app.DropShape("Process", Cell{2, 1});
        end = app.DropShape("Decision", Cell{2, 3});
        line = app.Connect(start, end);
        label = app.DropShape("Process", Cell{6, 1});
        app.Select({});
    }

    // Writes the chart as it stands and reads it back as records. Each call uses the same path
    // again, so a test can change the chart and export repeatedly. Spans made from the result are
    // valid only while the returned vector lives, which is why callers store it first.
    std::vector<Record> Export() {
        const std::string path = ScratchPath("chart.qs3");
        EXPECT_FALSE(ExportQs3(app.Chart(), path).Failed());
        return RecordsOf(*ReadFileContents(path));
    }

    App app;
    ObjectId start = kNoObject;
    ObjectId end = kNoObject;
    ObjectId line = kNoObject;
    ObjectId label = kNoObject;
};

TEST_F(SiblingExport, FileAndChartRecords) {
    Chart& chart = app.Chart();
    // The decoded settings replace the chart's own, so nearly every field has a value that can be
    // told from its neighbours when it turns up at the wrong offset.
    chart.settings = DecodeChartSettings(kSettings);
    chart.bZoomMode = ZoomMode::FitUsedPages;
    chart.szNextShapeNumber = "A-7";
    chart.nZoomExtX = chart.nZoomExtY = 480;
    chart.rcWindow = {10, 20, 630, 460};
    chart.nScrollX = 3;
    chart.nScrollY = 261;
    chart.stored[185] = 0x5A; // reserved, as a read file may hold it
    // Taken before the export, since the document record must hold the serial as it stood when the
    // export began.
    const DWORD serial = chart.dwNextSerial;
    const std::vector<Record> records = Export();
    // Stops here if the first three records aren't there, because they are indexed directly below.
    ASSERT_GE(records.size(), 3U);

    // The file begins with this fixed header of 24 bytes, which doesn't depend on the chart.
    const StoredBytes header =
        RecordBytes(24, {{0, Chars("ZWK")}, {13, U8(18)}, {14, U8(3)}, {15, U8(0)}, {16, U8(1)}, {17, U16(1)}});
    EXPECT_EQ(records[0].tag, 0);
    EXPECT_TRUE(SameBytes(records[0].data, header));
    EXPECT_EQ(records[1].tag, 1);
    EXPECT_TRUE(SameBytes(records[1].data, ExportedSettings()));
    // The object count is 4 + 7: the four of the chart and the seven that the export adds. The
    // reserved byte set above has no entry here, so it must not show up in the record.
    const StoredBytes document = RecordBytes(251, {
                                                      {0, Chars(ScratchPath("chart.qs3"))}, // path
                                                      {162, U8(2)},                         // zoom mode
                                                      {164, U16(4 + 7)},                    // objects
                                                      {166, Chars("A-7")},                  // next number
                                                      {183, U32(serial)},                   // next serial
                                                      {187, Words(480, 480)},               // zoom
                                                      {191, Words(10, 20, 630, 460)},       // window
                                                      {199, Words(3, 261)},                 // scroll position
                                                      {239, Raw({1, 1})},                   //
                                                  });
    EXPECT_EQ(records[2].tag, 2);
    EXPECT_TRUE(SameBytes(records[2].data, document));

    // After the text styles: an empty set of snap lines (its count, then capacity 1 and the snapping range) and a
    // fixed trailer, then the shape definitions.
    const std::span<const Record> extras = From(records, 43);
    ASSERT_GE(extras.size(), 5U);
    EXPECT_THAT(TagsOf(extras.first(5)), testing::ElementsAre(43, 44, 65, 66, 35));
    // Records 43 and 65 only announce the length of the record after them. 43 says 28, the size of
    // record 44, and 65 says 10, the five words of record 66.
    EXPECT_TRUE(SameBytes(extras[0].data, U16(28)));
    EXPECT_TRUE(SameBytes(extras[1].data, RecordBytes(28, {{2, U16(1)}, {12, U16(11)}})));
    EXPECT_TRUE(SameBytes(extras[2].data, U16(10)));
    EXPECT_TRUE(SameBytes(extras[3].data, Words(0, 0, 1, 0, 0)));
    // Record 35 gives the number of shape definitions that follow. The chart has three shapes but
    // only two definitions, because two of the shapes are of the Process kind.
    EXPECT_TRUE(SameBytes(extras[4].data, RecordBytes(15, {{0, U16(2)}})));
}

/// Each object's record 5 with the records that follow it, up to the next object.
std::vector<std::span<const Record>> ObjectsOf(const std::vector<Record>& records) {
    std::vector<std::span<const Record>> objects;
    // Starts at the first record 5 and cuts the rest of the file before each further one. What
    // precedes the first isn't returned, and the last object takes everything up to the end of the
    // file. The spans point into the caller's vector.
    for (std::span<const Record> rest = From(records, 5); !rest.empty();) {
        // Begins at 1 to step over the object's own record 5, which would otherwise end the group
        // at once.
        std::size_t size = 1;
        while (size < rest.size() && rest[size].tag != 5) ++size;
        objects.push_back(rest.first(size));
        rest = rest.subspan(size);
    }
    return objects;
}

// The stored form of a shape key: four words, then the palette name in a field of 13 bytes, 21
// bytes in all.
StoredBytes Key(const ShapeKey& key) {
    return Joined({Words(key.id, key.revision, key.variant, key.reserved), Chars(key.keyName, 13)});
}

// A rectangle is stored as four words in the order left, top, right, bottom. Each side must fit in
// 16 bits.
StoredBytes Rect(const RECT& rect) {
    return Words(rect.left, rect.top, rect.right, rect.bottom);
}

// The records that make up one text, in the order in which they are written. A second text of a
// shape repeats the whole run.
const std::vector<int> kTextTags{49, 50, 51, 52, 53, 54};

// Appends lists in the order given by folding over the comma. The first list is taken by value, so
// the constants passed in don't change. TagList({5}, kTextTags, {67}) gives 5, 49 to 54, 67.
template <class... Tags> std::vector<int> TagList(std::vector<int> first, Tags... rest) {
    (first.insert(first.end(), rest.begin(), rest.end()), ...);
    return first;
}

TEST_F(SiblingExport, ObjectRecords) {
    Chart& chart = app.Chart();
    ChartObject& shape = app.Object(start);
    shape.shape.rcText = {5, 6, 95, 46};
    shape.shape.fTextSized = true;
    // The colour goes to the closest one of the export's own sixteen. From 200, 10, 10 the squared
    // distance is 81 + 100 + 100 = 281 to 191, 0, 0, but 3225 to the full red 255, 0, 0.
    shape.shape.style.fill1 = RGB(200, 10, 10); // nearest: 191, 0, 0
    shape.shape.style.pattern = FillPattern::Hollow;
    // A near case: the blue of 100 is 91 away from 191 and 100 away from black, so it turns
    // brighter and not black.
    shape.shape.style.border = {RGB(0, 0, 100), LineStyle::Dash, 5}; // nearest: 0, 0, 191
    shape.shape.style.bEffect = {EffectCode::ShadowLowerLeft, EffectShade::Black};
    shape.shape.style.nEffectDepth = 25;
    shape.shape.szShapeNumber = "7";
    shape.shape.showNumber = true;
    // Marks a byte of the shape's stored record that has no place in the export. If it were
    // copied, the comparison of the whole record below would fail.
    shape.stored[116] = 0x3A; // kept from a read file, not taken
    ChartObject& connector = app.Object(line);
    connector.line.stroke = {RGB(10, 200, 10), LineStyle::Dot, 9}; // nearest: 0, 191, 0
    connector.line.firstEnd = {1, 2};
    connector.line.lastEnd = {3, 1};
    // Unlike the shape's byte above, this one is carried over: it is expected at 36 of the
    // exported line.
    connector.stored[39] = 0x5C; // kept from a read file
    ChartObject& text = app.Object(label);
    text.shape.key = {};
    // Makes the third shape the label of the connector. Both records must then point to each other
    // by serial: the line through its record 61, the text through the field at 68.
    text.shape.lpOwnerLine = &connector;
    text.shape.place = {1, 30, 40};
    // Kept from a read file where the sibling takes them, or where it takes none.
    for (const auto& [offset, value] : {std::pair{220, 0x21}, {221, 0x43}, {232, 0x65}, {233, 0x07}})
        text.stored[offset] = BYTE(value);
    text.savedOrderSelected = 1;
    // Kept for two checks: that the export leaves the chart's own editor alone, and what the
    // written layout word is derived from.
    const TextLayoutWord textLayout = text.lpEditor->layout;
    ChartObject& picture = AllocChartObject(chart);
    picture.bKind = ObjectKind::Picture;
    picture.picture.dib = GetDIBits(MemoryDC::Monochrome(5, 3).Bitmap(), 1);
    picture.rcBounds = {600, 600, 680, 650};
    picture.bMark = 1; // which the sibling does not take
    // The picture is filled in before it joins the chart. It is the fifth object, so it is
    // exported at index 11.
    AddChartObject(chart, picture);
    const POINT from = connector.line.ptStart;
    const POINT to = connector.line.ptEnd;
    // The expected corners of the elbow below rest on this: with both ends at the same x, its two
    // bends fall on one point.
    ASSERT_EQ(from.x, to.x) << "the shapes lie in one column";

    const std::vector<Record> records = Export();
    EXPECT_EQ(text.lpEditor->layout, textLayout) << "only the copy that is written changes";

    // The definition of a plain shape: record 36, its picture, and 16 points round its outline with the end mark.
    const ShapeDef& def = *FindShapeDef(chart, shape);
    // The whole definition record, built field by field from the chart's definition, so that it
    // can be found among the exported ones by its bytes.
    const StoredBytes defRecord =
        RecordBytes(139, {
                             {0, Chars(std::string_view(def.name.data(), def.name.size()), 64)}, // name
                             {64, Chars(def.key.keyName, 13)},                                   // palette
                             {77, Rect(def.textArea)},                                           //
                             {85, Words(int(def.textAlign), def.textAlignHigh)},                 //
                             {89, Joined({Rect(def.pictureRect), Rect(def.reservedRect)})},      //
                             {105, Words(def.size.cx, def.size.cy, def.editSize.cx, def.editSize.cy)},
                             {113, U16(def.flags.ToBits())}, //
                             {115, Words(def.key.id, def.key.revision, def.key.variant, def.key.reserved)},
                             {123, Words(def.defaultSize.cx, def.defaultSize.cy)}, //
                             {127, Words(1, 1)},                                   // a picture and points follow
                             {135, Raw({def.reserved[3], def.reserved[4], def.reserved[5], def.reserved[6]})},
                         });
    // The order of the two definitions isn't assumed. The first and then the second record 36 is
    // compared, and the one that matches is kept with everything after it.
    std::span<const Record> defs;
    for (int nth = 0; defs.empty() && nth < 2; ++nth)
        if (const auto rest = From(records, 36, nth); !rest.empty() && std::ranges::equal(rest[0].data, defRecord))
            defs = rest;
    ASSERT_FALSE(defs.empty()) << "no record 36 is the definition of the shape";
    // One definition takes 20 records: the definition, two for its picture, and 17 points of which
    // the last is the end mark.
    ASSERT_GE(defs.size(), 3U + 17U);
    EXPECT_THAT(TagsOf(defs.first(3)), testing::ElementsAre(36, 38, 39));
    for (std::size_t i = 3; i < 3 + 17; ++i) EXPECT_EQ(defs[i].tag, 41) << i;
    // The end mark is a point at -1, -1 with a zero byte. Sixteen real points come before it, at
    // indexes 3 to 18.
    EXPECT_TRUE(SameBytes(defs[3 + 16].data, Joined({Words(-1, -1), U8(0)})));

    const auto objects = ObjectsOf(records);
    ASSERT_EQ(objects.size(), 7U + 5U);
    // The first seven objects are the same in every export. Six are shapes with a text, and the
    // last is of the picture kind and has none. They take the drawing orders 0 to 6.
    for (int id = 0; id < 7; ++id) {
        const POINT place =
            std::array<POINT, 7>{{{40, 40}, {0, 0}, {40, 120}, {40, 200}, {40, 280}, {40, 360}, {40, 440}}}[id];
        const bool isText = id < 6;
        const StoredBytes fixed = RecordBytes(202, {
                                                       {0, U8(isText ? 0 : 2)},       // kind
                                                       {18, U32(id)},                 // drawing order
                                                       {23, U32(isText)},             // a text follows
                                                       {27, Words(place.x, place.y)}, // text rectangle
                                                       {49, Words(place.x, place.y)}, // bounds
                                                       {78, U16(id)},                 //
                                                       {127, U16(1)},                 //
                                                   });
        // Comparing all 202 bytes also catches a field that is filled in where none is expected.
        EXPECT_TRUE(SameBytes(objects[id][0].data, fixed)) << id;
        EXPECT_EQ(TagsOf(objects[id]), isText ? TagList({5}, kTextTags, std::vector{67}) : TagList({5, 67})) << id;
    }

    // The drawing order is moved up by 7 to make room for the export's own objects. The serial
    // stays as it is in the chart, since other records refer to the shape by it.
    const StoredBytes shapeRecord = RecordBytes(202, {
                                                         {0, U8(0)},                      // kind
                                                         {18, U32(shape.dwOrderPos + 7)}, // drawing order
                                                         {23, U32(1)},                    // a text follows
                                                         {27, Rect(shape.shape.rcText)},  // text rectangle
                                                         {35, U16(1)},                    // sized
                                                         {49, Rect(shape.rcBounds)},      // bounds
                                                         {58, U32(shape.dwSerial)},       // creation serial
                                                         {86, U32(RGB(191, 0, 0))},       // fill
                                                         {90, U8(0)},                     // pattern: hollow
                                                         {91, U32(RGB(0, 0, 191))},       // border
                                                         {95, U16(1)},                    //   dashed
                                                         {97, U16(5)},                    //   width
                                                         {99, U32(0)},                    // shadow: black
                                                         {103, U8(2)},                    // shadow lower left
                                                         {104, I16(25)},                  // effect depth
                                                         {107, Chars("7", 17)},           // number
                                                         {124, U8(1)},                    //   shown
                                                         {127, Key(shape.shape.key)},     //
                                                         {190, U8(0x86)},                 // effect byte
                                                     });
    EXPECT_TRUE(SameBytes(objects[7][0].data, shapeRecord));
    // The text records stand between the object's own record and its end marker.
    EXPECT_EQ(TagsOf(objects[7]), TagList({5}, kTextTags, std::vector{67}));

    // The shift halves the sum and rounds down, also for a negative one, where a division would
    // round toward zero.
    const POINT middle{from.x, (from.y + to.y) >> 1};
    // Attachment points are given in thousandths of the shape from 0 to 999, not in chart units:
    // 499, 999 is the middle of the bottom. The colour appears three times, once for the line and
    // once for each end.
    const StoredBytes lineRecord = RecordBytes(202, {
                                                        {0, U8(1)},                          // kind
                                                        {18, U32(connector.dwOrderPos + 7)}, //
                                                        {36, U8(0x5C)},                      // O 39
                                                        {49, Rect(connector.rcBounds)},      //
                                                        {58, U32(connector.dwSerial)},       //
                                                        {66, U32(shape.dwSerial)},           // start: shape
                                                        {72, Words(499, 999)},               //   bottom middle
                                                        {76, U16(3)},                        //   bottom
                                                        {78, U32(app.Object(end).dwSerial)}, // end: shape
                                                        {84, Words(499, 0)},                 //   top middle
                                                        {88, U16(1)},                        //   top
                                                        {90, U16(4)},                        // points
                                                        {92, U32(1)},                        //   follow
                                                        {102, U32(RGB(0, 191, 0))},          // colour
                                                        {106, U16(2)},                       // dotted
                                                        {108, U16(9)},                       // width
                                                        {110, U32(RGB(0, 191, 0))},          //
                                                        {114, Raw({1, 2})},                  // first end
                                                        {116, U32(RGB(0, 191, 0))},          //
                                                        {120, Raw({3, 1})},                  // last end
                                                        {122, U16(1)},                       // a label
                                                        {124, U32(1)},                       //   follows
                                                        {128, U8(1)},                        // an elbow
                                                    });
    const std::span<const Record> lineRecords = objects[9];
    EXPECT_TRUE(SameBytes(lineRecords[0].data, lineRecord));
    // The end marker comes ahead of the points here, and the label's serial comes last. The four
    // records 7 are the points counted at 90.
    ASSERT_EQ(TagsOf(lineRecords), (std::vector{5, 67, 7, 7, 7, 7, 61}));
    // Both bends are written although they coincide, so the route keeps its four points: start,
    // middle, middle, end.
    for (const auto& [index, point] : {std::pair{2, from}, {3, middle}, {4, middle}, {5, to}})
        EXPECT_TRUE(SameBytes(lineRecords[index].data, Words(point.x, point.y))) << index;
    EXPECT_TRUE(SameBytes(lineRecords[6].data, U32(text.dwSerial)));

    // A label is of kind 64 and has no number, style or key. At 68 it names the line it belongs to
    // by serial, and 74 repeats the 30 and 40 of its place.
    const StoredBytes textRecord = RecordBytes(202, {
                                                        {0, U8(64)},                    // kind: a text
                                                        {18, U32(text.dwOrderPos + 7)}, //
                                                        {23, U32(1)},                   // a text follows
                                                        {27, Rect(text.shape.rcText)},  //
                                                        {49, Rect(text.rcBounds)},      //
                                                        {58, U32(text.dwSerial)},       //
                                                        {66, Raw({0x21, 0x43})},        // O 220
                                                        {68, U32(connector.dwSerial)},  // the line labelled
                                                        {72, U16(401)},                 //
                                                        {74, Words(30, 40)},            // place on the line
                                                        {78, Raw({0x65, 0x07})},        // O 232
                                                    });
    EXPECT_TRUE(SameBytes(objects[10][0].data, textRecord));
    ASSERT_EQ(TagsOf(objects[10]), TagList({5}, kTextTags, std::vector{67}));
    // Of the chart's layout only the bits 0 to 2, 4 to 6 and 16 are taken over, and the bits 9 and
    // 15 are set in every case. Whatever else the editor has set is dropped.
    const DWORD layout = (textLayout.ToBits() & 0x10077) | 0x8200;
    // Index 2 is the second text record, after the object's own record and the first of the text.
    // The layout is the four bytes at 6 in it.
    EXPECT_TRUE(SameBytes(std::span(objects[10][2].data).subspan(6, 4), U32(layout)));

    // The mark set on the picture has no field here, so it must leave no trace. The object has no
    // text and is just its record and the end marker.
    const StoredBytes pictureRecord = RecordBytes(202, {
                                                           {0, U8(2)},
                                                           {18, U32(picture.dwOrderPos + 7)},
                                                           {49, Words(600, 600, 680, 650)},
                                                           {58, U32(picture.dwSerial)},
                                                       });
    EXPECT_TRUE(SameBytes(objects[11][0].data, pictureRecord));
    EXPECT_EQ(TagsOf(objects[11]), (std::vector{5, 67}));

    // Every object ends its own records with the word 0xFFFF.
    for (const std::span<const Record> object : objects)
        for (const Record& record : object)
            if (record.tag == 67) EXPECT_TRUE(SameBytes(record.data, Raw({0xFF, 0xFF})));
}

TEST_F(SiblingExport, AStraightLineEndsOnTheNearestSideOrWhereItIs) {
    // From as far right of the first shape's centre as below it, to a point where nothing is.
    ChartObject& connector = app.Object(line);
    // Turns the fixture's elbow into a straight line. The stored points are cleared too, so that
    // the route is given by its two ends alone.
    connector.line.lineKind = connector.line.routeKind = Route::Straight;
    connector.line.lpPoints.clear();
    connector.line.ptStart = RectCenter(app.Bounds(start)) + POINT{50, 50};
    connector.line.ptEnd = {1500, 1200};
    // Lets go of the end shape but keeps the start attached, so one export shows both an attached
    // and a free end.
    connector.idEnd = kNoObject;
    const POINT from = connector.line.ptStart;

    const std::vector<Record> exported = Export();
    const auto objects = ObjectsOf(exported);
    ASSERT_EQ(objects.size(), 7U + 4U);
    const std::span<const Record> records = objects[7 + 2];
    ASSERT_EQ(TagsOf(records), (std::vector{5, 67, 7, 7}));
    // The 24 bytes from 66 hold both ends, 12 each: the serial of the shape, an empty word, the
    // point and the side. An attached end has its point in thousandths of the shape. A free end
    // has serial 0, side 0 and its place in the chart.
    const ByteView ends = std::span(records[0].data).subspan(66, 24);
    EXPECT_TRUE(SameBytes(ends, Joined({
                                    U32(app.Object(start).dwSerial), U16(0), Words(499, 999), U16(3), // bottom
                                    U32(0), U16(0), Words(1500, 1200), U16(0),                        // free
                                })));
    EXPECT_TRUE(SameBytes(std::span(records[0].data).subspan(128, 1), U8(0))) << "a list of points";
    // The points keep the real start, 50 right and 50 down from the centre. Only the attachment in
    // the object's record is moved to the middle of the side.
    EXPECT_TRUE(SameBytes(records[2].data, Words(from.x, from.y)));
    EXPECT_TRUE(SameBytes(records[3].data, Words(1500, 1200)));
}

} // namespace
} // namespace test

namespace test {
namespace {

TEST_F(SiblingExport, ALineEndTakesTheSideOfTheShapeItIsNearestOrTheWayItLeaves) {
    // The shape's centre is (201, 200), its sums halved. An end is on the right or the left side when it lies
    // further across from the centre than up or down, else on the bottom or the top.
    app.Object(start).rcBounds = {101, 100, 302, 301};
    // The offsets from the centre decide. 251, 250 is 50 across and 50 down, a tie, so it goes to
    // the bottom. One more across, at 252, gives the right side. 251, 149 is 50 across and 51 up,
    // so the top. The centre itself counts as a tie and gives the bottom.
    const struct {
        POINT from;
        int side;
        POINT point;
    } attached[] = {
        {{251, 250}, 3, {499, 999}}, {{252, 250}, 2, {999, 499}}, {{150, 250}, 4, {0, 499}},
        {{151, 150}, 1, {499, 0}},   {{251, 149}, 1, {499, 0}},   {{202, 200}, 2, {999, 499}},
        {{201, 200}, 3, {499, 999}},
    };
    ChartObject& connector = app.Object(line);
    // The far end is free in every case, so just the start depends on the shape.
    connector.idEnd = kNoObject;
    for (const auto& each : attached) {
        // The route is set afresh for each case, so that no points from an earlier one take part
        // in the next.
        connector.line.lineKind = connector.line.routeKind = Route::Straight;
        connector.line.lpPoints.clear();
        connector.line.ptStart = each.from;
        connector.line.ptEnd = {1500, 1200};
        const std::vector<Record> exported = Export();
        const auto objects = ObjectsOf(exported);
        ASSERT_EQ(objects.size(), 7U + 4U);
        // Six bytes from 72: the attachment point in two words and the side in a third.
        const ByteView start = std::span(objects[7 + 2][0].data).subspan(72, 6);
        EXPECT_TRUE(SameBytes(start, Joined({Words(each.point.x, each.point.y), U16(each.side)})))
            << each.from.x << ", " << each.from.y;
    }

    // An elbow's free end gets the way from it to the next point: 1 up, 2 right, 3 down, 4 left. With its bends
    // given, the next point of each end is its own bend, not the other one.
    connector.idStart = kNoObject;
    // Without bends the next point is the other end: from 100, -51 to 100, -100 the start leaves
    // upward and the end downward. With the bends 0, 50 and 100, 50, the start at 0, 0 leaves
    // downward. Taking the second bend by mistake would give 100 across against 50 down, and so
    // the right.
    const struct {
        POINT from, to;
        int startSide, endSide;
        std::vector<POINT> bends;
    } free[] = {
        {{100, -51}, {100, -100}, 1, 3, {}},
        {{100, -100}, {100, -51}, 3, 1, {}},
        {{-7, 30}, {200, 30}, 2, 4, {}},
        {{200, 30}, {-7, 30}, 4, 2, {}},
        {{0, 0}, {100, 100}, 3, 1, {{0, 50}, {100, 50}}},
        {{100, 100}, {0, 0}, 1, 3, {{100, 50}, {0, 50}}},
        {{100, 100}, {0, 0}, 4, 2, {{50, 100}, {50, 0}}},
    };
    for (const auto& each : free) {
        connector.line.lineKind = connector.line.routeKind = Route::AutoRightAngle;
        connector.line.lpPoints.clear();
        // A route with bends lists its ends as well, so the point list has four entries. Without
        // bends it stays empty.
        if (!each.bends.empty()) {
            connector.line.lpPoints.push_back(each.from);
            connector.line.lpPoints.insert(connector.line.lpPoints.end(), each.bends.begin(), each.bends.end());
            connector.line.lpPoints.push_back(each.to);
        }
        // The count is kept beside the list and must agree with it, 0 or 4 here.
        connector.line.nPoints = int(connector.line.lpPoints.size());
        connector.line.ptStart = each.from;
        connector.line.ptEnd = each.to;
        const std::vector<Record> exported = Export();
        const auto objects = ObjectsOf(exported);
        ASSERT_EQ(objects.size(), 7U + 4U);
        // Both ends are free, so both serials are 0 and the points are the chart's own
        // coordinates, negative ones included. Only the sides tell which way the elbow leaves.
        const ByteView ends = std::span(objects[7 + 2][0].data).subspan(66, 24);
        EXPECT_TRUE(SameBytes(ends, Joined({
                                        U32(0),
                                        U16(0),
                                        Words(each.from.x, each.from.y),
                                        U16(each.startSide),
                                        U32(0),
                                        U16(0),
                                        Words(each.to.x, each.to.y),
                                        U16(each.endSide),
                                    })))
            << each.from.x << ", " << each.from.y;
    }
}

} // namespace
} // namespace test

namespace test {
namespace {

TEST_F(SiblingExport, ShapesWithASheenShareAPlainDefinitionWhileTheirDefinitionAndEffectAgree) {
    // start and label are both of the Process definition; the chart has it and the Decision's.
    ShapeDef& process = *FindShapeDef(*app.Chart().hShapeDefTable, app.Object(start).shape.key);
    // The reference leads into the chart's own definition table, so these changes apply to both
    // Process shapes at once. A sheen with styling switched off is the case that makes the export
    // write a plain definition of its own.
    process.flags.Set(ShapeFlag::Sheen);
    process.flags.Clear(ShapeFlag::AllowStyling);
    process.textArea = {123, 130, 877, 870};
    // Both shapes get the same size, 320 by 240, so that the fitted values are the same whichever
    // shape is converted first. The two sides differ so that width and height can't be mixed up
    // unnoticed.
    for (const ObjectId id : {start, label}) app.Object(id).rcBounds = RectAt(app.Bounds(id).TopLeft(), {320, 240});
    const ShapeKey own = app.Object(start).shape.key;
    // Exports the chart and returns copies of its definition records. It also checks each time
    // that the count in record 35 agrees with the number of records 36 that follow.
    const auto definitions = [&] {
        const std::vector<Record> records = Export();
        std::vector<StoredBytes> written;
        for (const Record& record : From(records, 35).subspan(1))
            if (record.tag == 36) written.push_back(record.data);
        EXPECT_TRUE(SameBytes(From(records, 35)[0].data, RecordBytes(15, {{0, U16(int(written.size()))}})));
        return written;
    };
    // The palette name starts at 64 in the definition record, so a zero there means that it is
    // empty.
    const auto plain = [](const std::vector<StoredBytes>& written) {
        std::vector<StoredBytes> found;
        for (const StoredBytes& def : written)
            if (def[64] == 0) found.push_back(def); // no palette: made for the export
        return found;
    };
    const std::vector<StoredBytes> shared = definitions();
    // Three in all: the two of the chart and a single plain one, which both shapes with the sheen
    // share.
    EXPECT_EQ(shared.size(), 3U);
    ASSERT_EQ(plain(shared).size(), 1U);
    // The plain one is a copy of the definition with styling allowed; its picture has no second fill to shine.
    EXPECT_EQ(LoadLittleEndian<WORD>(plain(shared)[0], 113), process.flags.ToBits() | 0x0002);
    // Its picture maps the bounds of the first shape converted and draws its outline there: a rectangle.
    ASSERT_EQ(process.outlineKind, OutlineKind::Rectangle);
    const std::vector<Record> records = Export();
    // The bound leaves room for the picture record two places further on, which is read below.
    for (std::size_t i = 0; i + 2 < records.size(); ++i) {
        // Skips the chart's own definitions, which have a palette name, and goes on with the one
        // made for the export.
        if (records[i].tag != 36 || records[i].data[64] != 0) continue;
        ASSERT_EQ(records[i + 2].tag, 39);
        const auto parsed = ParseMetaFile(records[i + 2].data);
        ASSERT_TRUE(parsed);
        // Gathers only the records that set the window and draw a rectangle, in their order. A
        // second rectangle, as a sheen might need, would lengthen the list and fail the
        // comparison.
        std::vector<std::pair<int, std::vector<int>>> frame;
        for (const METARECORD& record : parsed->records)
            if (record.rdFunction == META_SETWINDOWORG || record.rdFunction == META_SETWINDOWEXT ||
                record.rdFunction == META_RECTANGLE)
                frame.push_back(
                    {record.rdFunction, {record.Signed(0), record.Signed(1), record.Signed(2), record.Signed(3)}});
        ASSERT_FALSE(frame.empty());
        // Either shape may have been converted first, so the origin tells which one it was. A
        // metafile stores y before x, so the left edge is the second parameter.
        const RECT bounds = frame[0].second[1] == app.Object(start).rcBounds.left ? app.Object(start).rcBounds
                                                                                  : app.Object(label).rcBounds;
        // Metafile parameters run in the reverse order of the drawing call: the extent is height,
        // then width, and the rectangle is bottom, right, top, left.
        EXPECT_EQ(frame, (std::vector<std::pair<int, std::vector<int>>>{
                             {META_SETWINDOWORG, {bounds.top, bounds.left, 0, 0}},
                             {META_SETWINDOWEXT, {bounds.Height(), bounds.Width(), 0, 0}},
                             {META_RECTANGLE, {bounds.bottom, bounds.right, bounds.top, bounds.left}},
                         }));
        // Its text area and points lie on whole chart units, across by the width and down by the height: at 320
        // by 240, 123 is 39.4 units across, which is 121.75 of 999, and 29.5 units down, which is 124.875.
        const int width = bounds.Width(), height = bounds.Height();
        // Rounds a value to a whole chart unit and back. Across, 123 becomes 39 units and then
        // 122. Down, it becomes 30 units and then 125.
        const auto fitted = [](int value, int size) { return MulDiv(MulDiv(value, size, 999), 999, size); };
        // With equal sides both roundings would agree, and a swap of width and height in the
        // export would pass unnoticed.
        ASSERT_NE(fitted(123, width), fitted(123, height)) << "a square shape tells nothing apart";
        EXPECT_TRUE(SameBytes(std::span(records[i].data).subspan(77, 8),
                              Words(fitted(123, width), fitted(130, height), fitted(877, width), fitted(870, height))));
        int points = 0;
        // The points begin after the definition and its two picture records. The loop ends at the
        // end mark, which isn't counted.
        for (std::size_t j = i + 3; j < records.size() && records[j].tag == 41; ++j, ++points) {
            const int x = LoadLittleEndian<std::int16_t>(records[j].data, 0);
            const int y = LoadLittleEndian<std::int16_t>(records[j].data, 2);
            if (x == -1) break;
            // A value that the fitting leaves unchanged already lies on a whole unit, so this
            // checks the points without knowing where they should be.
            EXPECT_EQ(x, fitted(x, width)) << points;
            EXPECT_EQ(y, fitted(y, height)) << points;
        }
        EXPECT_EQ(points, 16);
    }

    // Now the two shapes differ in their effect, so one plain definition can't serve both, and a
    // second is written.
    app.Object(label).shape.style.bEffect = {EffectCode::ShadowLowerLeft};
    EXPECT_EQ(plain(definitions()).size(), 2U);
    EXPECT_EQ(app.Object(start).shape.key, own) << "the chart's shapes keep their own";
    // The plain definitions exist in the file only. The chart's table still has its two entries
    // after all these exports.
    EXPECT_EQ(app.Chart().hShapeDefTable->entries.size(), 2U);
}

} // namespace
} // namespace test

namespace test {
namespace {

TEST_F(SiblingExport, AShapesEffectWidthAndShadowTakeTheSiblingsFewerKinds) {
    // Shadows 5 to 8 become 1 to 4 and every other effect none, the byte itself kept at 190; only the widths the
    // sibling offers stay; the shadow is the dark shade of the fill, the stock grey or black by its shade.
    ChartObject& shape = app.Object(start);
    // The nearest colour is a choice between dark ones: from 102, 51, 26 the squared distance is
    // 11198 to 191, 0, 0, but 13681 to black and 17009 to the mid grey.
    shape.shape.style.fill1 = RGB(200, 100, 50); // dark shade RGB(102, 51, 26), nearest the sibling's 191, 0, 0
    using enum EffectCode;
    // Each row gives the effect and border width in the chart, then what the file must hold. The
    // widths 2, 5, 9, 13 and 18 pass through, while 1, 3 and 19 become 0. An effect that is
    // dropped still has its shadow colour written.
    const struct {
        Effect effect;
        int width;
        int exported;
        int exportedWidth;
        COLORREF shadow;
    } cases[] = {
        {{ShadowLowerRight}, 2, 1, 2, RGB(191, 0, 0)},
        {{ShadowLowerLeft, EffectShade::Grey}, 5, 2, 5, RGB(128, 128, 128)},
        {{ShadowUpperRight, EffectShade::Black}, 9, 3, 9, RGB(0, 0, 0)},
        {{ShadowUpperLeft}, 13, 4, 13, RGB(191, 0, 0)},
        {{ExtrudeLowerRight}, 18, 0, 18, RGB(191, 0, 0)},
        {{ExtrudeUpperLeft, EffectShade::Grey}, 3, 0, 0, RGB(128, 128, 128)},
        {{Plaque}, 19, 0, 0, RGB(191, 0, 0)},
        {{EffectCode::None}, 1, 0, 0, RGB(191, 0, 0)},
    };
    for (const auto& each : cases) {
        shape.shape.style.bEffect = each.effect;
        shape.shape.style.border.width = each.width;
        const std::vector<Record> records = Export();
        const auto objects = ObjectsOf(records);
        ASSERT_EQ(objects.size(), 7U + 4U);
        const StoredBytes& record = objects[7][0].data;
        // Seven bytes from 97: the border width, the shadow colour and the reduced effect code.
        // They lie side by side, so one comparison covers all three.
        EXPECT_TRUE(SameBytes(std::span(record).subspan(97, 7),
                              Joined({U16(each.exportedWidth), U32(each.shadow), U8(each.exported)})))
            << int(each.effect.code) << " " << each.width;
        // The full effect survives here even where the code above was reduced to 0, so an
        // extrusion can still be told from a plaque.
        EXPECT_EQ(record[190], each.effect.ToByte());
    }
    // A definition that takes no styling casts the stock grey.
    FindShapeDef(*app.Chart().hShapeDefTable, shape.shape.key)->flags.Clear(ShapeFlag::AllowStyling);
    // The black shade would give black, as in the third row above. The definition without styling
    // overrides it, so the grey proves that the flag is looked at first.
    shape.shape.style.bEffect = {ShadowLowerRight, EffectShade::Black};
    const std::vector<Record> records = Export();
    EXPECT_TRUE(SameBytes(std::span(ObjectsOf(records)[7][0].data).subspan(99, 4), U32(RGB(128, 128, 128))));
}

// The width 4 is used twice to set the band apart. As a band it is written as 18 with the solid
// style, and as a dashed line it isn't among the widths offered and becomes 0.
TEST_F(SiblingExport, ABandLineIsWrittenSolidAndAtTheWidestWidth) {
    ChartObject& connector = app.Object(line);
    for (const auto& [style, width, exportedStyle, exportedWidth] :
         {std::tuple{LineStyle::Band, 4, 0, 18}, {LineStyle::DashDot, 13, 3, 13}, {LineStyle::Dash, 4, 1, 0}}) {
        connector.line.stroke = {RGB(10, 200, 10), style, width};
        const std::vector<Record> records = Export();
        const auto objects = ObjectsOf(records);
        ASSERT_EQ(objects.size(), 7U + 4U);
        // The style and the width are two neighbouring words, at 106 and 108.
        EXPECT_TRUE(SameBytes(std::span(objects[9][0].data).subspan(106, 4), Words(exportedStyle, exportedWidth)))
            << int(style);
    }
}

} // namespace
} // namespace test

namespace test {
namespace {

TEST_F(SiblingExport, AShapesLaunchAndTheWayItAttachesFollowItsText) {
    ChartObject& shape = app.Object(start);
    // The launch is set before any second text exists, so the first export shows the launch
    // records directly after the end marker.
    shape.shape.launchCommand = "report.exe";
    shape.shape.launchDir = "c:\\work";
    shape.shape.launchAttach = {LaunchAttach::ChartName, LaunchAttach::ShapeText};
    const std::vector<Record> records = Export();
    const auto objects = ObjectsOf(records);
    ASSERT_EQ(objects.size(), 7U + 4U);
    // The launch flag is the long at 70 and the way of attaching the word at 78. The second text
    // has its own long at 80 and word at 84, both 0 until one is added below.
    EXPECT_TRUE(
        SameBytes(std::span(objects[7][0].data).subspan(70, 16), Joined({U32(1), U32(0), U16(5), U32(0), U16(0)})));
    EXPECT_EQ(TagsOf(objects[7]), TagList({5}, kTextTags, std::vector{67, 57, 60}));
    const std::string_view command = "report.exe";
    // The command is the ninth record, after the object's record, six text records and the end
    // marker. It is stored without a closing zero, since the record has its length.
    EXPECT_TRUE(SameBytes(objects[7][kTextTags.size() + 2].data, StoredBytes(command.begin(), command.end())));

    // A second text follows the end marker, ahead of the launch.
    ASSERT_TRUE(shape.lpEditor);
    // The flag and the editor are set together here, the regular state of a shape with a second
    // text. The test after this one sets them apart.
    shape.shape.hasSecondText = true;
    shape.lpSecondEditor = CloneRichTextEditor(*shape.lpEditor);
    const std::vector<Record> withNote = Export();
    const auto noted = ObjectsOf(withNote);
    ASSERT_EQ(noted.size(), 7U + 4U);
    EXPECT_TRUE(
        SameBytes(std::span(noted[7][0].data).subspan(70, 16), Joined({U32(1), U32(0), U16(5), U32(1), U16(1)})));
    // The end marker is written once. The second text follows it with the same six tags, and the
    // launch moves behind that.
    EXPECT_EQ(TagsOf(noted[7]), TagList({5}, kTextTags, std::vector{67}, kTextTags, std::vector{57, 60}));
}

TEST_F(SiblingExport, AShapesSecondTextFollowsWhereTheChartFlagsIt) {
    // The word at 84 is the chart's own flag, and the text follows wherever it is set: a flagged shape whose note
    // was never stored gets an empty one, and an editor that the flag does not announce stays behind.
    ChartObject& shape = app.Object(start);
    ASSERT_TRUE(shape.lpEditor);
    // The two mismatched states: a flag without an editor, and an editor without a flag. In both
    // the flag alone decides what is written.
    for (const auto& [flagged, editor] : {std::pair{true, false}, {false, true}}) {
        shape.shape.hasSecondText = flagged;
        shape.lpSecondEditor = editor ? CloneRichTextEditor(*shape.lpEditor) : nullptr;
        const std::vector<Record> records = Export();
        const auto objects = ObjectsOf(records);
        ASSERT_EQ(objects.size(), 7U + 4U);
        // The long at 80 and the word at 84 must agree with each other and with the records that
        // follow, or a reader would look for a text that isn't there.
        EXPECT_TRUE(SameBytes(std::span(objects[7][0].data).subspan(80, 6), Joined({U32(flagged), U16(flagged)})))
            << flagged;
        EXPECT_EQ(TagsOf(objects[7]), flagged ? TagList({5}, kTextTags, std::vector{67}, kTextTags)
                                              : TagList({5}, kTextTags, std::vector{67}));
        if (!flagged) continue;
        Bytes note;
        // Skips the object's record, its first text and the end marker. The rest is put back into
        // its file form of tag, length and data, the reverse of RecordsOf, so that the chart's own
        // text reader can take it.
        for (const Record& record : objects[7].subspan(kTextTags.size() + 2)) {
            ByteWriter(note).U8(BYTE(record.tag)).U16(WORD(record.data.size()));
            note.insert(note.end(), record.data.begin(), record.data.end());
        }
        const auto read = ReadRichTextRecords(ScopedStream(StreamOpenMemory(note)), nullptr, nullptr);
        ASSERT_TRUE(read);
        // The records made for the absent note must form a text that can be read, and one without
        // any characters.
        EXPECT_TRUE(GetRichTextChars(*read).empty());
    }
}

TEST_F(SiblingExport, APlainShapesDefinitionGetsSixteenPointsRoundItsOutline) {
    // A ray from the middle of a rectangle's 999 units meets its left or right side near 0 or 998 when it runs more
    // across than up or down, else the top or bottom; opposite rays meet opposite sides at mirrored points. The
    // outline is that of the shape's picture, a few units inside its box.
    const std::vector<Record> records = Export();
    const ShapeDef& def = *FindShapeDef(app.Chart(), app.Object(start));
    ASSERT_EQ(def.outlineKind, OutlineKind::Rectangle);
    std::vector<POINT> points;
    // Looks for the definition by name, as the order isn't assumed. Both views end at the first
    // zero, so the padding of the name field doesn't count.
    for (int nth = 0; nth < 3 && points.empty(); ++nth) {
        const std::span<const Record> rest = From(records, 36, nth);
        if (rest.empty() || std::string_view(reinterpret_cast<const char*>(rest[0].data.data())) != def.name.data())
            continue;
        // Leaves out the definition and its two picture records. The end mark, the seventeenth
        // point, isn't taken.
        for (const Record& record : rest.subspan(3, 16))
            points.push_back(
                {LoadLittleEndian<std::int16_t>(record.data, 0), LoadLittleEndian<std::int16_t>(record.data, 2)});
    }
    ASSERT_EQ(points.size(), 16U);
    // Sixteen directions, 22.5 degrees apart, with y pointing down. They start at the lower left
    // and go by the bottom, the right and the top to the left, so the opposite of each is eight
    // places on.
    const POINT directions[]{{-924, 383},  {-707, 707},  {-383, 924},  {0, 999},    {383, 924},  {707, 707},
                             {924, 383},   {999, 0},     {924, -383},  {707, -707}, {383, -924}, {0, -999},
                             {-383, -924}, {-707, -707}, {-924, -383}, {-999, 0}};
    for (std::size_t i = 0; i < 16; ++i) {
        const POINT way = directions[i], point = points[i];
        // Only the coordinate across the side that is hit is known. The diagonals, 707 by 707,
        // satisfy neither condition and are checked through their opposites alone.
        if (std::abs(way.x) > std::abs(way.y)) EXPECT_NEAR(point.x, way.x < 0 ? 0 : 998, 6) << i;
        if (std::abs(way.y) > std::abs(way.x)) EXPECT_NEAR(point.y, way.y < 0 ? 0 : 998, 6) << i;
        const POINT opposite = points[(i + 8) % 16];
        // Mirrored points add up to the whole box: a point 3 units in from the left belongs to one
        // 3 units in from the right, and 3 + 995 = 998.
        EXPECT_NEAR(point.x + opposite.x, 998, 6) << i;
        EXPECT_NEAR(point.y + opposite.y, 998, 6) << i;
    }
    // Straight across or up and down, a ray meets the outline head-on, at the edge point that the definition keeps
    // in 256ths of the box of 998 units, truncated.
    ASSERT_NE(def.edgePoints[kRightEdge].x, 0);
    for (const auto& [index, edge] : {std::pair{3, kBottomEdge}, {7, kRightEdge}, {11, kTopEdge}, {15, kLeftEdge}}) {
        const POINT fraction = def.edgePoints[edge];
        // The division truncates: a fraction of 128 gives 499 exactly, and 255 gives 994.1 and so
        // 994. Rounding in the export would be off by one wherever the remainder is large.
        EXPECT_EQ(points[index], (POINT{998 * fraction.x / 256, 998 * fraction.y / 256})) << index;
    }
}

} // namespace
} // namespace test
