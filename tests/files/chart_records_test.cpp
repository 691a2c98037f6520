// The records of chart, template and workspace files, assembled by hand from their tables of fields. Each is read and
// checked field by field, and what our writer makes of the result must be the same bytes. Every fixture gives each
// field a value of its own, so that two fields stored at each other's places, or a field one place off, are caught.
#include "chart/model/chart.h"
#include "files/records/chart_record.h"
#include "files/records/font_table_io.h"
#include "files/records/header_io.h"
#include "files/records/object_io.h"
#include "files/records/object_record.h"
#include "files/records/workspace_io.h"
#include "files/streams/tagged_record.h"
#include "layout/template/template.h"
#include "layout/template/template_records.h"
#include "support/chart_fixtures.h"
#include "text/model/font_table.h"
#include "text/model/text_records.h"

#include <gtest/gtest.h>

using namespace platform;

namespace luma {
namespace {

using namespace ::test;

StreamHandle Reading(const StoredBytes& bytes) {
    return StreamOpenMemory(Bytes(bytes.begin(), bytes.end()));
}

/// All that a reader left unread.
Bytes Rest(StreamHandle stream) {
    return StreamReadBytes(stream, StreamBytes(stream).size() - StreamSeek(stream, 0, SeekOrigin::Current).value_or(-1))
        .value_or(Bytes{});
}

Bytes Written(const ChartObject& object) {
    const ScopedStream stream(StreamOpenMemory());
    EXPECT_TRUE(WriteObjectRecord(stream, object));
    return StreamTakeBytes(stream);
}

/// Reads one object, which must leave nothing unread.
ChartObject& Read(const StoredBytes& bytes, ChartObject& object) {
    const std::unique_ptr<FontTable> noFonts;
    const ScopedStream stream(Reading(bytes));
    auto stored = ReadStoredObject(stream, &noFonts);
    EXPECT_TRUE(stored);
    EXPECT_EQ(Rest(stream), Bytes{});
    if (stored) stored->MoveInto(object);
    return object;
}

TEST(ChartRecords, FileHeader) {
    const StoredBytes header = RecordBytes(29, {
                                                   {0, Chars("VH*")},     // signature and its zero
                                                   {5, Raw({1, 2, 3})},   // reserved, kept
                                                   {13, U8('1')},         // version
                                                   {14, U8(0x85)},        // chart kind: custom grid of kind 5
                                                   {15, U8(2)},           //
                                                   {16, U8(0)},           //
                                                   {17, U8(2)},           // file kind: template
                                                   {18, U16(1)},          // saved
                                                   {20, U8(1)},           // locked
                                                   {21, U16(1)},          // opened read-only
                                                   {23, Raw({9, 8})},     // reserved, kept
                                                   {25, U32(0x80000003)}, // chart state flags
                                               });
    const FileHeader read = DecodeFileHeader(header);
    EXPECT_EQ(read.version, FormatVersion::Current);
    EXPECT_EQ(read.chartKind, TemplateKind(0x85));
    EXPECT_EQ(read.fileKind, FileKind::Template);
    EXPECT_TRUE(read.saved && read.locked && read.readOnly);
    EXPECT_EQ(read.stateFlags.ToBits(), 0x80000003U);
    EXPECT_FALSE(CheckFileHeader(read, FileKind::Template).Any());
    EXPECT_TRUE(SameBytes(EncodeFileHeader(read), header));

    // What a new chart's header is before it is first saved.
    FileHeader built = read;
    BuildFileHeader(built, FileKind::Chart, TemplateKind::Flow);
    StoredBytes expected = header;
    for (const auto& [offset, value] : {std::pair{14, BYTE(TemplateKind::Flow)}, {17, 1}, {18, 0}, {20, 0}})
        expected[offset] = value;
    EXPECT_TRUE(SameBytes(EncodeFileHeader(built), expected));
}

TEST(ChartRecords, ChartSettings) {
    const StoredBytes settings =
        RecordBytes(1825, {
                              {0, U8(1)},                       // grid mode: fine
                              {3, U8(1)},                       // pyramid inverted
                              {22, I16(96)},                    // screen dpi, x and y
                              {24, I16(97)},                    //
                              {151, Chars("Arial", 32)},        // default text: face
                              {183, U16(1000)},                 //   size, in hundredths of a point
                              {185, U8(0x02)},                  //   italic
                              {186, U32(0x00112233)},           //   colour
                              {192, U8(4)},                     // text layout
                              {193, U32(0x00FFFFFF)},           // new shapes: fill 1
                              {197, U32(0x00010203)},           //   fill 2
                              {201, U8(2)},                     //   pattern
                              {202, U8(0x45)},                  //   effect: grey shadow to the lower right
                              {203, I16(21)},                   //   effect depth
                              {205, U32(0x00040506)},           //   fourth colour
                              {209, U32(0x00070809)},           //   border colour
                              {213, U16(1)},                    //   border style
                              {215, I16(3)},                    //   border width
                              {217, U32(0x000A0B0C)},           // new connectors: colour
                              {221, U16(2)},                    //   style
                              {223, I16(4)},                    //   width
                              {229, Raw({1, 2})},               //   first end: shape and size
                              {235, Raw({3, 4})},               //   last end
                              {237, U8(7)},                     //   route kind
                              {238, U16(1)},                    //   chained
                              {242, U16(0x8002)},               // placement: connectors, manual tool
                              {253, U8(1)},                     // shape numbers shown
                              {264, I16(1920)},                 // screen size
                              {266, I16(1080)},                 //
                              {269, I16(5)},                    // default text style
                              {275, I16(480)},                  // default shape size
                              {277, I16(320)},                  //
                              {279, I16(240)},                  // connector text size
                              {283, Chars("FLOW.LUP", 14)},     // palette file
                              {297, Words(240, 241, 242, 243)}, // margins
                              {305, Words(2720, 3520)},         // page size
                              {310, U8(1)},                     // landscape
                              {325, Words(14, 11, 2240, 3040)}, // pages across and down, printable size
                              {399, U32(0x00ABCDEF)},           // shape style 0: fill
                              {403, U8(1)},                     //   pattern
                              {419, U32(0x00FEDCBA)},           // shape style 1: fill
                              {1780, U8(57)},                   //
                              {1781, U32(0x00102030)},          // tool lines: colour
                              {1787, I16(6)},                   //   width
                              {1789, Raw({5, 6, 7})},           //   end shapes and size
                              {1793, U16(0x0058)},              // view flags: 0x08, 0x10; numbering order 1
                              {1795, U32(0x00E0E0E0)},          // page colour
                              {1799, U32(0x00C0C0C0)},          // grid colour
                              {1803, U32(0x00808080)},          // tick-mark colour
                              {1807, U8(9)},                    // divider lines: plaque
                              {1808, I16(17)},                  //   depth
                              {1810, U8(0x83)},                 // tool lines: black extrusion to the upper right
                              {1811, I16(18)},                  //   depth
                          });
    const ChartSettings read = DecodeChartSettings(settings);
    EXPECT_EQ(read.bGridMode, GridMode::Fine);
    EXPECT_TRUE(read.fPyramidInverted);
    EXPECT_EQ(std::pair(read.nDpiX, read.nDpiY), std::pair(96, 97));
    EXPECT_EQ(read.tfDefault, (TextFormat{"Arial", 1000, FontStyle::Italic, 0x00112233}));
    EXPECT_EQ(read.bTextLayout, 4);
    const ShapeStyle& shapes = read.shapeDefaults;
    EXPECT_EQ(std::pair(shapes.fill1, shapes.fill2), std::pair(0x00FFFFFFU, 0x00010203U));
    EXPECT_EQ(shapes.pattern, FillPattern(2));
    EXPECT_EQ(shapes.bEffect, (Effect{EffectCode::ShadowLowerRight, EffectShade::Grey}));
    EXPECT_EQ(shapes.nEffectDepth, 21);
    EXPECT_EQ(shapes.fourthColor, 0x00040506U);
    EXPECT_EQ(shapes.border, (Stroke{0x00070809, LineStyle::Dash, 3}));
    EXPECT_EQ(read.lineStroke, (Stroke{0x000A0B0C, LineStyle::Dot, 4}));
    EXPECT_EQ(read.firstEnd, (LineEnd{1, 2}));
    EXPECT_EQ(read.lastEnd, (LineEnd{3, 4}));
    EXPECT_EQ(read.connectorKind, 7);
    EXPECT_TRUE(read.chainConnectors);
    EXPECT_FALSE(read.chainFromStart);
    EXPECT_EQ(read.placementMode, (Flags{Placement::Connectors, Placement::ManualTool}));
    EXPECT_TRUE(read.fShowShapeNumbers);
    EXPECT_EQ(std::pair(read.nScreenCx, read.nScreenCy), std::pair(1920, 1080));
    EXPECT_EQ(read.labelFontIndex, 5);
    EXPECT_EQ(std::tuple(read.nDefShapeCx, read.nDefShapeCy, read.nDefShape2Cx), std::tuple(480, 320, 240));
    EXPECT_EQ(read.szPaletteFile, "FLOW.LUP");
    const PageSetup& page = read.pageSetup;
    EXPECT_EQ(std::tuple(page.left, page.top, page.right, page.bottom), std::tuple(240, 241, 242, 243));
    EXPECT_EQ(std::pair(page.cx, page.cy), std::pair(2720, 3520));
    EXPECT_EQ(page.orientation, PageOrientation(1));
    EXPECT_EQ(std::tuple(read.nPagesAcross, read.nPagesDown, read.nPrintCx, read.nPrintCy),
              std::tuple(14, 11, 2240, 3040));
    EXPECT_EQ(read.defaultStyles[0].fill1, 0x00ABCDEFU);
    EXPECT_EQ(read.defaultStyles[0].pattern, FillPattern::Hollow);
    EXPECT_EQ(read.defaultStyles[1].fill1, 0x00FEDCBAU);
    EXPECT_EQ(read.toolLineStroke, (Stroke{0x00102030, LineStyle::Solid, 6}));
    EXPECT_EQ(std::tuple(read.toolLineFirstShape, read.toolLineLastShape, read.toolLineEndSize), std::tuple(5, 6, 7));
    EXPECT_EQ(read.wViewFlags, (Flags{ViewFlag::GridInitialised, ViewFlag::SnapToGrid}));
    EXPECT_EQ(read.numberOrder, NumberOrder::LeftToRight);
    EXPECT_EQ(std::tuple(read.crPage, read.crGrid, read.crTickMarks),
              std::tuple(0x00E0E0E0U, 0x00C0C0C0U, 0x00808080U));
    EXPECT_EQ(read.lineEffect.code, EffectCode::Plaque);
    EXPECT_EQ(std::pair(read.lineEffectDepth, read.toolLineEffectDepth), std::pair(17, 18));
    EXPECT_EQ(read.toolLineEffect, (Effect{EffectCode::ExtrudeUpperRight, EffectShade::Black}));
    EXPECT_TRUE(SameBytes(EncodeChartSettings(read), settings));

    // A tool line effect given since is written to its own byte, ahead of its depth: grey plaque is 0x40 | 9.
    ChartSettings changed = read;
    changed.toolLineEffect = {EffectCode::Plaque, EffectShade::Grey};
    StoredBytes expected = settings;
    expected[1810] = 0x49;
    EXPECT_TRUE(SameBytes(EncodeChartSettings(changed), expected));
}

TEST(ChartRecords, ChartDocument) {
    const StoredBytes document = RecordBytes(299, {
                                                      {0, Chars("/charts/plan.lu")},  // path
                                                      {129, Chars("FLOW", 14)},       // kind name
                                                      {151, U16(6)},                  // id slots in use
                                                      {177, U8(2)},                   // window state: maximized
                                                      {184, U8(3)},                   // zoom mode: percentage
                                                      {186, I16(4)},                  // number of objects
                                                      {205, U32(0x00012345)},         // next creation serial
                                                      {209, Words(480, 481)},         // zoom extents
                                                      {213, Words(10, 20, 630, 460)}, // window rectangle
                                                      {221, Words(3, 5)},             // scroll positions
                                                      {243, U16(1)},                  // Venn shade
                                                      {245, Words(7, 8)},             // ruler words
                                                      {249, U8(1)},                   // ruler toggle
                                                      {250, Words(1, 2, 3, 4)},       // group bounds
                                                      {258, Words(-32767, 9)},        // palette not placed
                                                      {262, Chars("A-7", 17)},        // next shape number
                                                      {283, Words(11, 12)},           // pane origins
                                                      {287, Words(13, 14)},           //
                                                      {291, Words(15, 16)},           //
                                                      {295, Words(17, 18)},           //
                                                  });
    Chart chart;
    static_cast<DocumentFields&>(chart) = DecodeDocumentFields(document);
    EXPECT_EQ(chart.szPath, "/charts/plan.lu");
    EXPECT_EQ(chart.szKindName, "FLOW");
    EXPECT_EQ(chart.bWindowState, ChartWindowState::Maximized);
    EXPECT_EQ(chart.bZoomMode, ZoomMode::Percentage);
    EXPECT_EQ(chart.nObjects, 4);
    EXPECT_EQ(chart.dwNextSerial, 0x00012345U);
    EXPECT_EQ(std::pair(chart.nZoomExtX, chart.nZoomExtY), std::pair(480, 481));
    EXPECT_EQ(chart.rcWindow, (RECT{10, 20, 630, 460}));
    EXPECT_EQ(std::pair(chart.nScrollX, chart.nScrollY), std::pair(3, 5));
    EXPECT_TRUE(chart.fVennShade && chart.fRulerToggle);
    EXPECT_EQ(std::pair(chart.nRulerParamX, chart.nRulerParamY), std::pair(7, 8));
    EXPECT_EQ(chart.rcSelGroup, (RECT{1, 2, 3, 4}));
    EXPECT_EQ(chart.ptPalettePos, (POINT{DocumentFields::kPaletteNotPlaced, 9}));
    EXPECT_EQ(chart.szNextShapeNumber, "A-7");
    EXPECT_EQ(chart.ptViewOrigin, (POINT{11, 12}));
    EXPECT_EQ(chart.ptCornerOrigin, (POINT{13, 14}));
    EXPECT_EQ(chart.ptColHeadOrigin, (POINT{15, 16}));
    EXPECT_EQ(chart.ptRowHeadOrigin, (POINT{17, 18}));

    chart.idTable.nIdSlots = 6;
    EXPECT_TRUE(SameBytes(EncodeDocumentFields(chart), document));
    // What only a running chart has, its pointers and handles, is never stored.
    StoredBytes running = document;
    for (const std::size_t offset : {143, 163, 171, 178, 180, 225, 237, 239, 279}) running[offset] = 0x5A;
    static_cast<DocumentFields&>(chart) = DecodeDocumentFields(running);
    EXPECT_TRUE(SameBytes(EncodeDocumentFields(chart), document));
}

// A connector of two points from (100, 200) to (300, 240), from the object with id 4 to none.
StoredBytes LineRecord() {
    return RecordBytes(245, {
                                {0, U8(1)},                      // kind: line
                                {19, I16(12)},                   // id
                                {21, U32(3)},                    // place in the drawing order
                                {40, Words(100, 200)},           // start point
                                {44, Words(90, 190, 310, 250)},  // bounds
                                {53, U8(0x20)},                  // flags: a free line
                                {55, U32(0x00010077)},           // creation serial
                                {59, Words(31, 32)},             // undo numbers
                                {63, I16(4)},                    // object at the start
                                {65, I16(-1)},                   // object at the end
                                {67, Words(2, 3, 0x100, 0x200)}, // grid position of the start
                                {75, Words(5, 6, 0x300, 0x400)}, // grid position of the end
                                {87, Words(300, 240)},           // end point
                                {91, I16(2)},                    // number of points
                                {97, U32(0x00563412)},           // colour
                                {101, U16(6)},                   // style: band
                                {103, I16(9)},                   // width
                                {108, U8(0x5A)},                 // reserved, just before the first end
                                {109, Raw({3, 2})},              // first end: shape and size
                                {114, U8(0x5B)},                 // reserved, just before the last end
                                {115, Raw({5, 4})},              // last end: shape and size
                                {119, U8(0x01)},                 // grid positions where they are now
                                {125, U8('D')},                  // route type
                                {126, U8(224)},                  // previous route type
                                {127, U8(9)},                    // route parameter
                                {140, Words(7, 8)},              // chain links at the start and the end
                                {144, U16(1)},                   // made by the program
                                {146, Raw({0x02, 0x03})},        // line ends as made, at the first point; now both
                                {148, Words(11, 12, 13, 14)},    // span of its divider group
                                {156, Words(17, 18)},            // chain links kept for undo
                                {160, I16(22)},                  // effect depth
                                {162, U8(0x83)},                 // effect: black extrusion to the upper right
                                {163, U8(2)},                    // start side: right
                                {164, U8(4)},                    // end side: left
                                {165, U8(0x02)},                 // curve flags
                                {166, U32(0x00A0B0C0)},          // band outline
                                {170, U8(2)},                    // band pattern
                                {234, Raw({1, 9})},              // undo: selected before To Front, scratch
                                {236, U16(0x0001)},              // visited by the chain walker
                                {238, Words(5, 6)},              // undo: the objects at the ends
                                {242, U8(1)},                    // undo: selected
                                {243, U16(0x4001)},              // drawing-order key
                            });
}

TEST(ObjectRecords, Line) {
    const StoredBytes file =
        Joined({Framed(RecordTag::Object, LineRecord()), Framed(RecordTag::LinePoint, Words(100, 200)),
                Framed(RecordTag::LinePoint, Words(300, 240))});
    ChartObject object;
    const Line& line = Read(file, object).line;
    EXPECT_EQ(object.bKind, ObjectKind::Line);
    EXPECT_EQ(object.nId, 12);
    EXPECT_EQ(object.dwOrderPos, 3U);
    EXPECT_EQ(object.rcBounds, (RECT{90, 190, 310, 250}));
    EXPECT_EQ(object.bFlags, ObjectFlag::FreeLine);
    EXPECT_EQ(object.dwSerial, 0x00010077U);
    EXPECT_EQ(std::pair(object.idStart, object.idEnd), std::pair(4, kNoObject));
    EXPECT_EQ(object.wDrawOrderKey, 0x4001);
    EXPECT_EQ(line.ptStart, (POINT{100, 200}));
    EXPECT_EQ(line.ptEnd, (POINT{300, 240}));
    EXPECT_EQ(line.gridStart, (GridPos{2, 3, 0x100, 0x200}));
    EXPECT_EQ(line.gridEnd, (GridPos{5, 6, 0x300, 0x400}));
    EXPECT_EQ(line.lpPoints, (std::vector<POINT>{{100, 200}, {300, 240}}));
    EXPECT_EQ(line.stroke, (Stroke{0x00563412, LineStyle::Band, 9}));
    EXPECT_EQ(std::tuple(line.lineKind, line.routeKind, line.bulge), std::tuple('D', 224, 9));
    EXPECT_EQ(std::pair(line.startSide, line.endSide), std::pair(ConnectionSide::Right, ConnectionSide::Left));
    EXPECT_EQ(line.curveFlags, CurveFlag::BezierPoints);
    EXPECT_EQ(line.bandOutline, 0x00A0B0C0U);
    EXPECT_EQ(line.bandPattern, FillPattern(2));
    EXPECT_EQ(std::pair(line.firstEnd, line.lastEnd), std::pair(LineEnd{3, 2}, LineEnd{5, 4}));
    EXPECT_EQ(std::pair(line.initialEndsShown, line.endsShown),
              std::pair(Flags{LineEndFlag::AtFirstPoint}, Flags{LineEndFlag::AtFirstPoint, LineEndFlag::AtLastPoint}));
    EXPECT_EQ(std::tuple(line.startLink, line.endLink, line.savedStartLink, line.savedEndLink),
              std::tuple(7, 8, 17, 18));
    EXPECT_EQ(line.createdMark, 1);
    EXPECT_EQ(line.rcGroupSpan, (RECT{11, 12, 13, 14}));
    EXPECT_EQ(line.bEffect, (Effect{EffectCode::ExtrudeUpperRight, EffectShade::Black}));
    EXPECT_EQ(line.nEffectDepth, 22);
    EXPECT_EQ(std::pair(object.nUndoNumber, object.nUndoNumber2), std::pair(31, 32));
    EXPECT_EQ(std::tuple(object.savedOrderSelected, object.undoScratch, object.savedSelected),
              std::tuple(BYTE(1), BYTE(9), BYTE(1)));
    EXPECT_EQ(object.wWalkFlags, WalkFlag::Visited);
    EXPECT_EQ(std::pair(object.savedIdStart, object.savedIdEnd), std::pair(5, 6));
    EXPECT_TRUE(SameBytes(Written(object), file));

    // The stored end point gives way to the last point; a mark and a selection are never taken from a file, nor the
    // running values: the ring and drawing-order links and the id table's selector (1 to 18), the point array (83)
    // and the export's work pointer (216). Each is written as 0 again.
    StoredBytes marked = file;
    marked[3 + 52] = 1;
    marked[3 + 25] = 1;
    marked[3 + 87] = 0x77;
    for (const std::size_t offset : {1, 9, 17, 18, 83, 86, 216, 219}) marked[3 + offset] = 0x5A;
    ChartObject second;
    Read(marked, second);
    EXPECT_FALSE(second.bMark || second.IsSelected());
    EXPECT_EQ(second.line.ptEnd, (POINT{300, 240}));
    EXPECT_TRUE(SameBytes(Written(second), file));
}

TEST(ObjectRecords, ShapeWithItsTextLinkAndLaunch) {
    const StoredBytes record = RecordBytes(245, {
                                                    {0, U8(0)},                          // kind: shape
                                                    {19, I16(4)},                        // id
                                                    {21, U32(1)},                        // place in the drawing order
                                                    {30, Words(5, 6, 95, 46)},           // text rectangle
                                                    {38, U16(1)},                        // sized on its own
                                                    {44, Words(400, 160, 880, 480)},     // bounds
                                                    {53, U8(0x05)},                      // flags: floating, bounded
                                                    {54, U8(0x01)},                      // locked
                                                    {55, U32(0x00010002)},               // creation serial
                                                    {63, I16(12)},                       // last line that ends here
                                                    {65, I16(13)},                       // last line that starts here
                                                    {73, U32(0x00FF8000)},               // fill
                                                    {77, U8(3)},                         // pattern
                                                    {78, U32(0x00008000)},               // second fill
                                                    {82, U32(0x00000080)},               // border: colour
                                                    {86, U16(3)},                        //   style
                                                    {88, I16(2)},                        //   width
                                                    {90, U32(0x00C0FFEE)},               // fourth colour
                                                    {94, U8(0x86)},                      // effect: black, shadow
                                                    {95, I16(25)},                       // effect depth
                                                    {97, U8(2)},                         // class: a heading
                                                    {98, Chars("A-12345678901234", 17)}, // number, at its longest
                                                    {115, U8(1)},                        //   shown
                                                    {118, Words(31, 2, 3, 0)},           // key: id, revision, variant
                                                    {126, Chars("FLOW.LUP", 13)},        //   palette
                                                    {139, Words(1, 2, 3, 4)},            // grid cells covered
                                                    {147, Words(0, 1, 2, 3)},            // fine positions
                                                    {155, U8(2)},                        // 3-D depth
                                                    {156, U16(0x0209)},                  // snap type
                                                    {158, U16(2)},                       // text black or white
                                                    {166, U32(1)},                       // a link follows
                                                    {170, U32(1)},                       // a launch follows
                                                    {178, U16(0x0005)},                  // launch passes name and text
                                                    {184, U8(1)},                        // first line of text skipped
                                                    {214, U8(9)},                        // link prefix length
                                                    {215, U8(4)},                        // link tail length
                                                    {226, Words(3, 45, 60)},             // place on a line
                                                    {243, U16(0x8000)},                  // drawing-order key
                                                });
    const StoredBytes file = Joined(
        {Framed(RecordTag::Object, record), TextRecords(), Framed(RecordTag::Link, Raw({'/', 'a', '.', 'l', 'u'})),
         Framed(RecordTag::LaunchCommand, Raw({'e', 'd'})), Framed(RecordTag::LaunchDirectory, Raw({'/'}))});
    ChartObject object;
    const Shape& shape = Read(file, object).shape;
    EXPECT_EQ(object.nId, 4);
    EXPECT_EQ(object.rcBounds, (RECT{400, 160, 880, 480}));
    EXPECT_EQ(object.bFlags, (Flags{ObjectFlag::Floating, ObjectFlag::BoundedByDividers}));
    EXPECT_EQ(object.bLock, LockFlag::Locked);
    EXPECT_EQ(object.dwSerial, 0x00010002U);
    EXPECT_EQ(std::pair(object.idStart, object.idEnd), std::pair(12, 13));
    EXPECT_EQ(shape.rcText, (RECT{5, 6, 95, 46}));
    EXPECT_TRUE(shape.fTextSized);
    EXPECT_EQ(std::tuple(shape.style.fill1, shape.style.fill2), std::tuple(0x00FF8000U, 0x00008000U));
    EXPECT_EQ(shape.style.pattern, FillPattern(3));
    EXPECT_EQ(shape.style.border, (Stroke{0x00000080, LineStyle::DashDot, 2}));
    EXPECT_EQ(shape.style.bEffect, (Effect{EffectCode::ShadowLowerLeft, EffectShade::Black}));
    EXPECT_EQ(shape.style.nEffectDepth, 25);
    EXPECT_EQ(shape.style.fourthColor, 0x00C0FFEEU);
    EXPECT_EQ(shape.bShapeClass, ShapeClass::Heading);
    EXPECT_EQ(shape.szShapeNumber, "A-12345678901234");
    EXPECT_TRUE(shape.showNumber);
    EXPECT_EQ(shape.autoTextColor, AutoTextColor::BlackOrWhite);
    EXPECT_TRUE(shape.skipFirstLine);
    EXPECT_EQ(std::tuple(shape.place.segment, shape.place.alongSegment, shape.place.alongLine), std::tuple(3, 45, 60));
    EXPECT_EQ(shape.key, (ShapeKey{31, 2, 3, 0, "FLOW.LUP"}));
    EXPECT_EQ(shape.rcCells, (RECT{1, 2, 3, 4}));
    EXPECT_EQ(shape.finePos, (RECT{0, 1, 2, 3}));
    EXPECT_EQ(shape.bDepth, 2);
    EXPECT_EQ(shape.wSnapType.ToWord(), 0x0209);
    EXPECT_EQ(shape.linkPath, "/a.lu");
    EXPECT_EQ(std::pair(shape.linkPrefixLength, shape.linkTailLength), std::pair(BYTE(9), BYTE(4)));
    EXPECT_EQ(shape.launchCommand, "ed");
    EXPECT_EQ(shape.launchDir, "/");
    EXPECT_EQ(shape.launchAttach, (Flags{LaunchAttach::ChartName, LaunchAttach::ShapeText}));
    ASSERT_TRUE(object.lpEditor);
    EXPECT_EQ(object.lpEditor->frame, (RECT{10, 20, 110, 60}));
    EXPECT_EQ(object.lpEditor->cells.Count(), 3);
    EXPECT_EQ(std::pair(object.lpEditor->selection.start, object.lpEditor->selection.end), std::pair(1, 2));
    EXPECT_EQ(std::pair(object.lpEditor->caret.position, object.lpEditor->inset), std::pair(2, 3));
    EXPECT_EQ(object.lpEditor->styles.at(0).color, 0x000000FFU);
    EXPECT_TRUE(SameBytes(Written(object), file));
}

TEST(ObjectRecords, ShapeGetsADefaultEffectDepthAndALabelItsLine) {
    const auto read = [](BYTE effect) {
        const StoredBytes record = RecordBytes(245, {{94, U8(effect)}, {118, Words(1)}, {139, Words(0, 0, 1, 1)}});
        ChartObject object;
        return Read(Joined({Framed(RecordTag::Object, record), TextRecords()}), object).shape.style.nEffectDepth;
    };
    const std::pair<BYTE, int> depths[] = {{1, 40}, {4, 40}, {5, 20}, {6, 20}, {8, 20}, {9, 17}, {0, 10}, {0x4A, 10}};
    for (const auto& [effect, depth] : depths) EXPECT_EQ(read(effect), depth) << int(effect);

    // A text without a definition names the line that it labels by its id plus 1.
    const StoredBytes label = RecordBytes(245, {{19, I16(3)}, {139, Words(0, 0, 1, 1)}, {222, U32(8)}});
    const ScopedStream stream(Reading(Joined({Framed(RecordTag::Object, label), TextRecords()})));
    const std::unique_ptr<FontTable> noFonts;
    EXPECT_EQ(ReadStoredObject(stream, &noFonts).value().ownerLine, 7);
}

TEST(ObjectRecords, PictureWithItsBitmapFile) {
    // A bitmap of 1 by 1 pixels in two colours, with the file header that comes before it.
    const StoredBytes dib =
        Joined({RecordBytes(40, {{0, U32(40)}, {4, U32(1)}, {8, U32(1)}, {12, U16(1)}, {14, U16(1)}}), U32(0x00000000),
                U32(0x00FFFFFF), U32(0x80000000)});
    const StoredBytes bitmapFile = Joined({Raw({'B', 'M'}), U32(14 + 52), U32(0), U32(14 + 48), dib});
    const StoredBytes record = RecordBytes(245, {{0, U8(2)}, {19, I16(9)}, {44, Words(0, 0, 8, 8)}, {67, U16(1)}});
    const StoredBytes file = Joined({Framed(RecordTag::Object, record), U8('*'), U32(bitmapFile.size()), bitmapFile});
    ChartObject object;
    Read(file, object);
    EXPECT_EQ(object.bKind, ObjectKind::Picture);
    EXPECT_EQ(object.picture.dib, Bytes(dib.begin(), dib.end()));
    EXPECT_TRUE(SameBytes(Written(object), file));
}

TEST(ObjectRecords, OldLayoutIsBroughtUpToDate) {
    // A line of the old format keeps its grid positions at 128 and 134, with one byte for each fraction.
    const StoredBytes oldLine = RecordBytes(245, {
                                                     {0, U8(1)},               // kind: line
                                                     {128, Words(2, 3)},       // start column and row
                                                     {132, Raw({0x40, 0x80})}, //   fractions
                                                     {134, Words(5, 6)},       // end column and row
                                                     {138, Raw({0x10, 0x20})}, //   fractions
                                                     {166, U32(0x00123456)},   // old fields where the band is now
                                                     {170, U8(4)},
                                                 });
    ObjectFields line;
    DecodeObject(oldLine, line, FormatVersion::Old);
    EXPECT_EQ(line.line.gridStart, (GridPos{2, 3, 0x4000, 0x8000}));
    EXPECT_EQ(line.line.gridEnd, (GridPos{5, 6, 0x1000, 0x2000}));
    EXPECT_EQ(line.line.bandOutline, kBlack);
    EXPECT_EQ(line.line.bandPattern, FillPattern::Solid);

    // An old shape had other things where the shape numbers, links and launches are now.
    StoredBytes oldShape = RecordBytes(245, {{118, Words(1)}});
    for (const std::size_t offset : {98, 115, 166, 170, 174, 178, 184, 214, 215, 222, 226, 228, 230, 232})
        oldShape[offset] = 0x33;
    ObjectFields shape;
    const ObjectParts parts = DecodeObject(oldShape, shape, FormatVersion::Old);
    EXPECT_FALSE(parts.link || parts.launch || shape.shape.showNumber || shape.shape.skipFirstLine);
    EXPECT_EQ(shape.shape.szShapeNumber, "");
    EXPECT_EQ(std::pair(shape.shape.linkPrefixLength, shape.shape.linkTailLength), std::pair(BYTE(0), BYTE(0)));
    EXPECT_FALSE(shape.shape.launchAttach.Any());
    EXPECT_EQ(shape.shape.place.segment, 0);
}

TEST(TemplateRecords, VennGrid) {
    // A Venn grid has 2 column and 2 row boundaries, and a ring of placeholders.
    const StoredBytes file = Joined({Framed(RecordTag(80), I16(0)), Framed(RecordTag(81), I16(0)),
                                     Framed(RecordTag(82), Words(1000, 1900)), Framed(RecordTag(83), Words(200, 1100)),
                                     Framed(RecordTag(84), I16(5)), Framed(RecordTag(85), I16(448))});
    Template venn = *AllocTemplate(TemplateKind::Venn);
    ASSERT_EQ(venn.lpxBounds.size(), 2U);
    ASSERT_EQ(venn.lpyBounds.size(), 2U);
    venn.abHeaderFlags = DWORD(ChartState::Marked);
    const ScopedStream stream(Reading(file));
    ASSERT_TRUE(ReadTemplateGrid(stream, venn));
    EXPECT_EQ(std::pair(venn.nHeadCols, venn.nHeadRows), std::pair(0, 0));
    EXPECT_EQ(venn.lpxBounds, (std::vector<int>{1000, 1900}));
    EXPECT_EQ(venn.lpyBounds, (std::vector<int>{200, 1100}));
    EXPECT_EQ(std::pair(venn.xOrigin, venn.yOrigin), std::pair(1000, 200));
    EXPECT_EQ(std::pair(venn.nPlaceholders, venn.nRingRotation), std::pair(5, 448));

    const ScopedStream written(StreamOpenMemory());
    ASSERT_TRUE(WriteTemplateGrid(written, venn));
    EXPECT_TRUE(SameBytes(StreamTakeBytes(written), file));

    // A file that was never marked has no ring rotation: record 85 is left for the next reader.
    Template unmarked = *AllocTemplate(TemplateKind::Venn);
    const ScopedStream again(Reading(file));
    ASSERT_TRUE(ReadTemplateGrid(again, unmarked));
    EXPECT_EQ(unmarked.nRingRotation, 0);
    EXPECT_EQ(Rest(again), Bytes(file.end() - 5, file.end()));
}

TEST(TemplateRecords, ComparisonGridWithHeadings) {
    // A comparison chart has headings both ways, and records 82 and 83 hold all of its boundaries.
    Template grid = *AllocTemplate(TemplateKind::Comparison);
    std::vector<int> columns = grid.lpxBounds;
    columns[1] += 8;
    const std::vector<int> rows = grid.lpyBounds;
    const auto words = [](const std::vector<int>& values) {
        StoredBytes bytes;
        for (const int value : values) bytes = Joined({bytes, I16(value)});
        return bytes;
    };
    const StoredBytes file = Joined({Framed(RecordTag(80), I16(1)), Framed(RecordTag(81), I16(2)),
                                     Framed(RecordTag(82), words(columns)), Framed(RecordTag(83), words(rows))});
    const ScopedStream stream(Reading(file));
    ASSERT_TRUE(ReadTemplateGrid(stream, grid));
    EXPECT_EQ(std::pair(grid.nHeadCols, grid.nHeadRows), std::pair(1, 2));
    EXPECT_EQ(grid.lpxBounds, columns);
    EXPECT_EQ(grid.xOrigin, columns[0]);

    const ScopedStream written(StreamOpenMemory());
    ASSERT_TRUE(WriteTemplateGrid(written, grid));
    EXPECT_TRUE(SameBytes(StreamTakeBytes(written), file));
}

TEST(TextStyleRecords, PrinterTableAndEntry) {
    const StoredBytes file = FontTableRecords("Office Laser", "PCL5");
    const ScopedStream stream(Reading(Joined({Framed(RecordTag(81), I16(0)), file})));
    const StoredFontTable read = ReadFontTableRecords(stream, {"OFFICE LASER", "pcl5"}, {});
    ASSERT_TRUE(read.table);
    EXPECT_FALSE(read.printerChanged);
    ASSERT_EQ(read.table->entries.size(), 1U);
    const FontEntry& font = read.table->entries[0];
    EXPECT_EQ(font.format, (TextFormat{"Times New Roman", 1200, FontStyle::Bold, 0x00332211}));
    EXPECT_EQ(std::tuple(font.font.lfHeight, font.font.lfWeight, font.font.lfFaceName),
              std::tuple(-50, 700, std::string("Times New Roman")));
    EXPECT_EQ(font.metrics.tmHeight, 52);
    EXPECT_EQ(font.metrics.tmAscent, 41);
    EXPECT_EQ(font.widths['A'], 31);
    EXPECT_EQ(font.widths[255], 29);

    const ScopedStream written(StreamOpenMemory());
    ASSERT_TRUE(WriteFontTableRecords(written, *read.table, {"Office Laser", "PCL5"}));
    EXPECT_TRUE(SameBytes(StreamTakeBytes(written), file));
    EXPECT_TRUE(ReadFontTableRecords(ScopedStream(Reading(file)), {"Office Laser", "PCL6"}, {}).printerChanged);
}

TEST(WorkspaceRecords, StateAndCharts) {
    const StoredBytes state = RecordBytes(146, {
                                                   {0, Chars("/WORK/ALL.LUW")}, // its own path
                                                   {129, U16(2)},               // number of charts
                                                   {131, U32(0x00FFFFFF)},      // page colour
                                                   {135, U32(0x00C0C0C0)},      // grid colour
                                                   {139, U32(0x00808080)},      // tick-mark colour
                                                   {143, U16(0x0003)},          // flags
                                               });
    const auto chart = [](const char* path, int windowState) {
        return Framed(RecordTag::WorkspaceChart, RecordBytes(133, {{0, Chars(path)}, {130, U8(windowState)}}));
    };
    const StoredBytes header =
        RecordBytes(29, {{0, Chars("VH*")}, {13, U8('1')}, {15, U8(2)}, {17, U8(3)}, {18, U16(1)}});
    const StoredBytes file = Joined({Framed(RecordTag::FileHeader, header), Framed(RecordTag::WorkspaceState, state),
                                     chart("/work/one.lu", 2), chart("/work/two.lu", 0)});

    const ScopedStream stream(Reading(file));
    ASSERT_FALSE(CheckFileHeader(ReadFileHeader(stream).value(), FileKind::Workspace).Any());
    const WorkspaceState read = ReadWorkspaceState(stream).value();
    EXPECT_EQ(read.chartCount, 2);
    EXPECT_EQ(read.flags, (Flags{WorkspaceFlag::LoadWithoutRepaint, WorkspaceFlag::PaletteShown}));
    EXPECT_EQ(read.pageColor, COLORREF(0x00FFFFFF));
    EXPECT_EQ(read.gridColor, COLORREF(0x00C0C0C0));
    EXPECT_EQ(read.tickMarkColor, COLORREF(0x00808080));
    const WorkspaceChart first = ReadWorkspaceChart(stream).value();
    const WorkspaceChart second = ReadWorkspaceChart(stream).value();
    EXPECT_EQ(std::pair(first.path, first.windowState),
              std::pair(std::string("/work/one.lu"), ChartWindowState::Maximized));
    EXPECT_EQ(second.windowState, ChartWindowState::Minimized);

    WorkspaceState written = read;
    written.path = "/WORK/ALL.LUW";
    written.chartCount = 0;
    const ScopedStream out(StreamOpenMemory());
    ASSERT_TRUE(WriteWorkspace(out, written, std::vector{first, second}));
    EXPECT_TRUE(SameBytes(StreamTakeBytes(out), file));
}

} // namespace
} // namespace luma
