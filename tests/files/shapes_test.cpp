// Shape definitions, palette files and the shape editor's clicks, sizing, points and alignment.
#include "files/palettes/shape_editor_model.h"
#include "files/records/palette_format.h"
#include "files/records/shape_def_record.h"
#include "platform/base/bytes.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/metafile.h"
#include "render/metafile/shape_metafile.h"

#include <gtest/gtest.h>

using namespace platform;

namespace luma {
namespace {

// The window extent of 100 by 100 makes the box read as percentages: {25, 25, 75, 75} is the
// middle half of the picture in each direction.
Bytes PictureOf(const RECT& box) {
    const HDC dc = CreateMetaFile();
    SetWindowExt(dc, 100, 100);
    Rectangle(dc, box);
    return CloseMetaFileToBytes(dc);
}

ShapeDef Shape(WORD id, const RECT& drawn = {0, 0, 100, 100}) {
    ShapeDef def;
    def.name = "Box";
    def.key = {.id = id, .keyName = "MINE.LUP"};
    def.metafile = PictureOf(drawn);
    AddDefaultConnectPoints(def);
    return def;
}

Bytes Written(const Palette& palette) {
    const ScopedStream stream(StreamOpenMemory());
    EXPECT_TRUE(WritePalette(stream, palette));
    return StreamTakeBytes(stream);
}

std::optional<Palette> Read(Bytes bytes) {
    return ReadPalette(ScopedStream(StreamOpenMemory(std::move(bytes))), "mine.lup");
}

TEST(ShapeDefTables, HoldAShapeOnceAndAChangedOneAsANewVariant) {
    ShapeDefTable table;
    ShapeDef def = Shape(7);
    const auto first = AddShapeDefToTable(table, def);
    def.style.fill1 = kWhite;
    // A changed fill does not make a shape a new one, so the table answers with the first result
    // again.
    EXPECT_EQ(AddShapeDefToTable(table, def), first);

    // A changed picture does make a new variant. 70000 bytes is also more than a 16-bit length can
    // hold.
    def.metafile.resize(70000);
    const auto second = AddShapeDefToTable(table, def);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->variant, 2);
    EXPECT_EQ(AddShapeDefToTable(table, def), second);
    EXPECT_EQ(table.entries.size(), 2U);
}

TEST(ShapeDefTables, RefuseThe358thShape) {
    ShapeDefTable table;
    // The table is filled directly, because adding equal shapes through AddShapeDefToTable would
    // leave a single entry. The other id below ensures that the refusal comes from the count, not
    // from a match.
    table.entries.assign(357, Shape(1));
    ShapeDef another = Shape(2);
    EXPECT_FALSE(AddShapeDefToTable(table, another));
    EXPECT_EQ(table.entries.size(), 357U);
}

TEST(ShapeDefs, EdgePointsLieWhereTheOutlineIsFirstMet) {
    ShapeDef def = Shape(1, {25, 25, 75, 75});
    ComputeShapeDefEdgePoints(def);
    // Edge points count in 256ths of the picture: 25 of 100 gives 64, 75 of 100 gives 192.
    EXPECT_NEAR(def.edgePoints[kLeftEdge].x, 64, 1);
    EXPECT_NEAR(def.edgePoints[kBottomEdge].y, 192, 1);

    def = Shape(1, {0, 0, 20, 20});
    ComputeShapeDefEdgePoints(def);
    // Going in from the middle of the right edge never meets this corner box, so the point falls
    // back to the centre.
    EXPECT_EQ(def.edgePoints[kRightEdge], (POINT{128, 128}));
}

TEST(PaletteFiles, KeepEverythingAlsoAFullListOfPoints) {
    Palette palette;
    palette.title = "Mine";
    palette.table = {"MINE.LUP", CustomKind(TemplateKind::Org), {3, 4}, {Shape(1), Shape(2)}};
    ShapeDef& def = palette.table.entries.front();
    def.style = {RGB(1, 2, 3), RGB(4, 5, 6), FillPattern(9), {RGB(7, 8, 9), LineStyle::Dot, 5}, 10, {}, 30};
    def.snapType = SnapType::FromWord(0x4D3);
    for (int i = 0; i < 120; ++i) AppendConnectPoint({i, i}, def);

    const Bytes file = Written(palette);
    // These bytes are pinned because a round trip alone would still pass if writer and reader
    // changed their layout together.
    EXPECT_EQ(Bytes(file.begin() + 16, file.begin() + 21), (Bytes{2, 0x84, 2, 1, 4}));
    const auto read = Read(file);
    ASSERT_TRUE(read);
    EXPECT_FALSE(read->damaged);
    EXPECT_EQ(read->title, palette.title);
    EXPECT_EQ(read->table.chartKind, palette.table.chartKind);
    EXPECT_TRUE(read->table.entries == palette.table.entries);
}

/// The grid runs from 10 to 218 in steps of 13.
class ShapeEditing : public testing::Test {
protected:
    using Part = ShapeEditorModel::Part;

    static ShapeDef WithTextArea() {
        ShapeDef def = Shape(1);
        def.textArea = {250, 250, 749, 749};
        return def;
    }

    void Drag(POINT from, POINT to, bool symmetric = false) {
        editor.StartDrag(from, editor.HandleAt(from));
        editor.Drag(to, symmetric);
        editor.EndDrag(to);
    }

    ShapeDef Result() const {
        ShapeDef result = def;
        editor.StoreInto(result);
        return result;
    }

    // Must stay declared before the editor, which is built from it; members are initialised in
    // order of declaration.
    ShapeDef def = WithTextArea();
    ShapeEditorModel editor{{}, {0, 0, 228, 228}, def, {8, 14}};
};

TEST_F(ShapeEditing, ClicksTakeOverlappingRectanglesInTurnAndChangeNothing) {
    for (const Part expected : {Part::TextArea, Part::Picture, Part::TextArea}) {
        editor.ClickSelect({100, 100}, false);
        EXPECT_EQ(editor.selected, expected);
    }
    EXPECT_TRUE(Result() == def);
}

TEST_F(ShapeEditing, SizingSnapsAndNeverCollapses) {
    editor.ClickSelect({100, 100}, false);
    Drag({169, 114}, {194, 120}, true);
    // The text area starts at 62 to 166 both ways. Moving its right side by 25 snaps it to 192,
    // and the symmetric drag takes the left side the same 26 back to 36. Top and bottom ignore the
    // pointer's vertical movement.
    EXPECT_EQ(editor.textArea, (RECT{36, 62, 192, 166}));
    Drag({195, 114}, {20, 114});
    // This drag would carry the right side past the left one at 36, so the rectangle stays as it
    // was.
    EXPECT_EQ(editor.textArea, (RECT{36, 62, 192, 166}));
    EXPECT_EQ(Result().textArea, (RECT{125, 250, 874, 749}));
}

TEST_F(ShapeEditing, PointsMoveWithinTheGridAndOneMustRemain) {
    editor.ClickSelect({114, 10}, false);
    ASSERT_TRUE(editor.DeleteSelectedPoints());
    editor.ClickSelect({114, 218}, false);
    // The pointer ends far outside the grid, so the point stops at the corner 218, 218, which is
    // stored as 999, 999.
    Drag({114, 218}, {400, 400});
    const std::vector<ConnectPoint> expected{{999, 999}, {0, 499}, {999, 499}};
    EXPECT_TRUE(Result().connectPoints == expected);

    // The dragged point is still selected, and these clicks add the other two. Deleting would then
    // leave no point, so it is refused.
    editor.ClickSelect({10, 114}, true);
    editor.ClickSelect({218, 114}, true);
    EXPECT_FALSE(editor.DeleteSelectedPoints());
}

TEST_F(ShapeEditing, AlignmentChangesAtTheQuarters) {
    using enum ShapeTextAlign;
    // The text area is 104 wide from 62, which puts its quarters at 88 and 140. Both of these
    // positions still count as the centre.
    for (const auto& [x, expected] : {std::pair{87, Left}, {88, Center}, {140, Center}, {141, Right}}) {
        editor.Align(x);
        EXPECT_EQ(Result().textAlign, expected) << x;
    }
}

} // namespace
} // namespace luma
