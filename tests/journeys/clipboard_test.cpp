// Copying and pasting objects, text and pictures.
#include "chart/gridedit/grid_selection.h"
#include "chart/model/chart_shape_defs.h"
#include "chart/model/object_list.h"
#include "files/clipboard/edit_commands.h"
#include "files/clipboard/object_set.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/metafile.h"
#include "platform/graphics/text.h"
#include "platform/windows/clipboard.h"
#include "platform/windows/dialog.h"
#include "shell/util/commands.h"
#include "support/app.h"
#include "support/huge_bitmaps.h"
#include "support/record_bytes.h"

#include <gmock/gmock.h>

using namespace platform;

namespace test {
namespace {

using namespace luma;

// The tests start from a Flow chart with three objects: a Process labelled "One", a Decision
// without text, and the line from the first to the second. Several tests tell the two ends apart
// by that label.
class Clipboard : public testing::Test {
protected:
    Clipboard() {
        app.NewChart(TemplateKind::Flow);
        first = app.DropShape("Process", Cell{2, 1});
        app.Label(first, "One");
        second = app.DropShape("Decision", Cell{2, 3});
        line = app.Connect(first, second);
    }

    // Puts data on the clipboard as another program would, then pastes it. The inner scope closes
    // the clipboard before the command runs, because Paste has to open it itself. A set that
    // stores nothing leaves the clipboard empty.
    template <class Set> void PasteFromOutside(Set set) {
        {
            const ScopedClipboard clipboard(app.MainWindow());
            EmptyClipboard();
            set();
        }
        app.Command(Cmd::Paste);
    }

    // New objects go to the head of the list, so after a paste this is the last one added. The
    // chart must hold at least one object.
    ChartObject& Newest() const { return *app.Chart().lpObjects; }

    App app;
    ObjectId first = kNoObject;
    ObjectId second = kNoObject;
    ObjectId line = kNoObject;
};

TEST_F(Clipboard, JoinedShapesStayJoinedInAnotherChartAndUndoRemovesThem) {
    app.Select({first, second, line});
    app.Command(Cmd::Copy);
    app.NewChart(TemplateKind::Flow);
    // This shape takes the first id in the new chart, so the pasted objects cannot simply keep the
    // ids they had, and the joins have to follow the new ones.
    app.DropShape("Terminator", Cell{6, 5});
    const std::string before = app.Describe();
    app.Select({});
    app.Command(Cmd::Paste);

    ASSERT_EQ(app.Selection().size(), 3U);
    const ChartObject& pasted = Newest();
    EXPECT_EQ(app.Text(pasted.idStart), "One");
    // The join is recorded on both sides: the line names its start shape, and that shape names the
    // line. Checking one side alone would miss a half-made join.
    EXPECT_EQ(app.Object(pasted.idStart).idEnd, pasted.nId);
    EXPECT_EQ(ToUtf8(FindShapeDef(app.Chart(), app.Object(pasted.idEnd))->name), "Decision");
    EXPECT_TRUE(app.LooksClean());
    app.Press("Ctrl+Z");
    EXPECT_EQ(app.Describe(), before);
    // The second press brings the paste back, so the reload is tried on a chart that contains the
    // pasted objects.
    app.Press("Ctrl+Z");
    EXPECT_TRUE(app.SurvivesReload());
}

TEST_F(Clipboard, ALabelGoesWithItsLineAndOnlyWithIt) {
    app.Select({});
    app.Command(Cmd::TextTool);
    app.Click(app.View(), app.Pixel(app.Centre(line)));
    app.Type("Yes");
    app.Press("Esc");
    app.Command(Cmd::SelectAll);
    app.Command(Cmd::Copy);

    // Here the copied line's id belongs to another line.
    app.NewChart(TemplateKind::Flow);
    // Two shapes and then a line are made, as in the fixture, so the line is third and gets the
    // same id, whichever shape is dropped first.
    const ObjectId own = app.Connect(app.DropShape("Terminator", Cell{6, 1}), app.DropShape("Terminator", Cell{6, 3}));
    ASSERT_EQ(own, line);
    app.Select({});
    app.Command(Cmd::Paste);
    const ChartObject& label = Newest();
    ASSERT_EQ(app.Text(label.nId), "Yes");
    ASSERT_NE(label.shape.lpOwnerLine, nullptr);
    // The start shape's text tells the two lines apart: the pasted line begins at "One", while the
    // chart's own line begins at a shape without text.
    EXPECT_EQ(app.Text(label.shape.lpOwnerLine->idStart), "One");

    app.Select({label.nId});
    app.Command(Cmd::Copy);
    app.Command(Cmd::Paste);
    EXPECT_EQ(app.Text(Newest().nId), "Yes");
    // The line that owned the copied label is still in this chart, but it was not copied with it,
    // so the new label must stand free.
    EXPECT_EQ(Newest().shape.lpOwnerLine, nullptr);
}

TEST_F(Clipboard, ALineLosesTheEndThatWasLeftBehind) {
    app.Select({first, line});
    app.Command(Cmd::Cut);
    EXPECT_EQ(app.Chart().nObjects, 1);
    app.Command(Cmd::Paste);
    ASSERT_TRUE(Newest().IsLine());
    EXPECT_EQ(app.Text(Newest().idStart), "One");
    // The Decision is still in the chart, yet the pasted line must not reattach to it, because it
    // was not among the objects cut. The end that went along keeps its join.
    EXPECT_EQ(Newest().idEnd, kNoObject);
}

TEST_F(Clipboard, CutDeletesNothingThatTheClipboardDidNotTake) {
    const std::string before = app.Describe();
    app.Select({first, line});
    {
        // Holding the clipboard open makes the command's own attempt to open it fail. The message
        // has to be answered inside this scope, while the clipboard is still held.
        const ScopedClipboard elsewhere(app.MainWindow());
        app.Command(Cmd::Cut);
        EXPECT_EQ(app.MessageText(), "Cannot open Clipboard.");
        app.ClickButton(IDOK);
    }
    EXPECT_EQ(app.Describe(), before);
}

TEST_F(Clipboard, WhileATextIsEditedTheCommandsWorkOnTheText) {
    app.Select({second});
    app.Type("Cut");
    // Typing into the selected shape has started text editing, so this selects the typed word back
    // to the start of its line, and Cut then takes text instead of the shape.
    app.Press("Shift+Home");
    app.Command(Cmd::Cut);
    EXPECT_EQ(app.Text(second), "");
    app.Command(Cmd::Paste);
    app.Command(Cmd::Paste);
    app.Press("Esc");
    EXPECT_EQ(app.Text(second), "CutCut");
    // The count shows that neither paste added an object: both went into the text.
    EXPECT_EQ(app.Chart().nObjects, 3);
}

TEST_F(Clipboard, DamagedDataChangesNothing) {
    app.Select({first, second, line});
    app.Command(Cmd::Copy);
    const Bytes data = *GetClipboardData(gNativeFormat);
    const std::string before = app.Describe();
    // Cuts the data off at 0, 37, 74 bytes and so on, which ends it in many different places. Data
    // of 1000 bytes would be tried up to 888. The subtraction is unsigned, so the data must be
    // longer than 100 bytes.
    for (std::size_t size = 0; size < data.size() - 100; size += 37)
        ASSERT_FALSE(ReadObjectSet(ScopedStream(StreamOpenMemory(ByteView(data).first(size))), app.View(), {}));
    EXPECT_EQ(app.Describe(), before);
    EXPECT_EQ(app.Selection().size(), 3U);
}

TEST_F(Clipboard, AnIncompatibleGridOffersAPicture) {
    app.Select({first, second, line});
    app.Command(Cmd::Copy);
    app.NewChart(TemplateKind::Pyramid);
    app.ClickPoint(app.Centre(Cell{1, 1}));
    // The question is put when cells are the target of the paste, so the click must really have
    // selected one before the command runs.
    ASSERT_FALSE(gGridSelection.IsEmpty());
    app.Command(Cmd::Paste);
    EXPECT_EQ(app.MessageText(), "Grid types incompatible.\nPaste as picture?");
    app.ClickButton(IDYES);
    // Three objects were copied, but the accepted offer adds a single picture of them.
    ASSERT_EQ(app.Chart().nObjects, 1);
    EXPECT_EQ(GetObjectShapeFlags(app.Chart(), Newest()), ShapeFlag::Picture);
    EXPECT_TRUE(app.SurvivesReload());
}

TEST_F(Clipboard, OutsideTextAndImagesBecomeShapes) {
    const std::string before = app.Describe();
    PasteFromOutside([] { SetClipboardText("Café au lait"); });
    EXPECT_TRUE(Newest().IsTextObject());
    EXPECT_EQ(app.Text(Newest().nId), "Café au lait");
    EXPECT_TRUE(app.LooksClean());
    app.Press("Ctrl+Z");
    EXPECT_EQ(app.Describe(), before);
    // Back again, it has the size that editing it gives it, so opening it and leaving it changes nothing.
    app.Press("Ctrl+Z");
    const RECT pasted = Newest().rcBounds;
    app.Press("F2");
    app.Press("Esc");
    EXPECT_EQ(Newest().rcBounds, pasted);

    const OwnedBitmap image(CreateBitmap(190, 142, 1, 32));
    FillSolidRect(MemoryDC(image.Get()), {0, 0, 190, 142}, RGB(0, 200, 0));
    PasteFromOutside([&] { SetClipboardData(CF_DIB, GetDIBits(image, 24)); });
    // At 96 pixels and 320 units to the inch, 190 by 142 pixels come to about 633 by 473 units, so
    // the expected bounds are a little larger than the bare conversion.
    EXPECT_EQ(Newest().rcBounds.Size(), (SIZE{640, 480}));
    EXPECT_EQ(app.Capture(app.View()).At(app.Pixel(app.Centre(Newest().nId))), RGB(0, 200, 0));
    EXPECT_TRUE(app.SurvivesReload());

    // The clipboard is emptied and nothing is put on it, which must give a message instead of a
    // paste.
    PasteFromOutside([] {});
    EXPECT_EQ(app.MessageText(), "The Clipboard is empty.");
}

TEST_F(Clipboard, AnImageTooLargeToDrawIsNotPasted) {
    const Bytes dib = HugeRunLengthDib();
    const std::string before = app.Describe();
    PasteFromOutside([&] { SetClipboardData(CF_DIB, dib); });
    EXPECT_EQ(app.MessageText(), "This image is too big to paste.");
    app.ClickButton(IDOK);
    EXPECT_EQ(app.Describe(), before);
}

TEST_F(Clipboard, ACopiedShapeIsAPictureOfItAndAQuarterInchAroundInHundredthsOfAMillimetre) {
    // The figures below depend on this size. A quarter inch is 80 units on each side, so 304 + 160
    // = 464 and 216 + 160 = 376.
    ASSERT_EQ(app.Bounds(second).Size(), (SIZE{304, 216}));
    app.Select({second});
    app.Command(Cmd::Copy);
    const auto picture = UnpackMetafilePicture(GetClipboardData(CF_METAFILEPICT).value_or(Bytes{}));
    ASSERT_TRUE(picture);
    // 464 by 376 units of 1/320 inch: 3683 and 2984.5, rounded half away from zero.
    EXPECT_EQ(std::tuple(picture->mm, picture->xExt, picture->yExt), std::tuple(MM_ANISOTROPIC, 3683, 2985));
}

TEST_F(Clipboard, APastedPictureWithTextIsMarkedAsSuch) {
    // Builds a metafile of a rectangle, with a word in it if asked, pastes it, and returns the
    // bytes that the chart stored for it. They are returned by value, so a later paste cannot
    // change them.
    const auto paste = [&](bool withText) {
        const HDC dc = CreateMetaFile();
        SetWindowExt(dc, 100, 50);
        Rectangle(dc, 0, 0, 100, 50);
        if (withText) TextOut(dc, 10, 10, std::string_view("Hi"));
        const Bytes bytes = CloseMetaFileToBytes(dc);
        PasteFromOutside([&] {
            SetClipboardData(CF_METAFILEPICT, PackMetafilePicture({MM_ANISOTROPIC, 2540, 1270, bytes}));
        });
        return FindShapeDef(app.Chart(), Newest())->metafile;
    };
    // Comment records: their length in words, the escape function, the comment escape, 4 bytes, then two words.
    const auto comment = [](int first, int second) {
        // The length counts the whole record, itself included: two words for the length, one each
        // for the function, the escape and the byte count, and two of data make 7.
        return Joined({U32(7), U16(0x0626), U16(15), U16(4), U16(first), U16(second)});
    };
    // Returns the offset of the record, or the size of the metafile when the record is not in it.
    const auto find = [](const Bytes& metafile, const StoredBytes& record) {
        return std::search(metafile.begin(), metafile.end(), record.begin(), record.end()) - metafile.begin();
    };
    const Bytes plain = paste(false);
    // An offset equal to the size means not found: a picture without text gets no mark.
    EXPECT_EQ(find(plain, comment(1951, 1288)), std::ssize(plain));
    const Bytes marked = paste(true);
    const auto start = find(marked, comment(1951, 1288)), end = find(marked, comment(1953, 4631));
    // Together with the next check this proves that both records are present and in order, since a
    // missing one would be placed at the very end.
    EXPECT_LT(start, end);
    EXPECT_LT(end, std::ssize(marked));
    EXPECT_TRUE(app.SurvivesReload());
}

TEST_F(Clipboard, ReplaceKeepsTheTextAndTheLine) {
    // The click in the palette chooses the shape that Replace will put in, so it has to come
    // before the command.
    app.Click(app.ViewState().hwndChartPalette, app.PalettePixel("Terminator"));
    app.Select({first});
    const std::string before = app.Describe();
    app.Command(Cmd::Replace);
    EXPECT_EQ(ToUtf8(FindShapeDef(app.Chart(), app.Object(first))->name), "Terminator");
    EXPECT_EQ(app.Text(first), "One");
    // The line leaves from the bottom of the shape, and must still do so after the outline has
    // changed.
    EXPECT_NEAR(app.Points(line).front().y, app.Bounds(first).bottom, 2);
    EXPECT_TRUE(app.LooksClean());
    app.Press("Ctrl+Z");
    EXPECT_EQ(app.Describe(), before);
}

} // namespace
} // namespace test
