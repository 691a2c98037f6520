// Shape palettes and their dialogs, and the Colors window.
#include "chart/model/chart_setup.h"
#include "files/colors/color_bar.h"
#include "files/colors/colors_window.h"
#include "files/colors/program_palette.h"
#include "files/palettes/palette_files.h"
#include "files/palettes/palette_windows.h"
#include "files/records/palette_format.h"
#include "main/scratch.h"
#include "platform/base/bytes.h"
#include "platform/graphics/graphics.h"
#include "platform/windows/clipboard.h"
#include "platform/windows/dialog.h"
#include "platform/windows/paint.h"
#include "shell/controls/icon_grid.h"
#include "shell/controls/packed_bitmap.h"
#include "shell/previews/item_preview.h"
#include "shell/util/commands.h"
#include "shell/util/geometry.h"
#include "shell/util/settings.h"
#include "support/app.h"
#include "support/file_dialogs.h"
#include "support/sibling_palette.h"
#include "text/model/rich_text_editor.h"

#include <gmock/gmock.h>

using namespace platform;

namespace test {
namespace {

using namespace luma;
using Names = std::vector<std::string>;
using testing::HasSubstr;

// Keeps order and duplicates, so two palettes can be compared cell by cell.
Names NamesOf(const ShapeDefTable& table) {
    Names names;
    for (const ShapeDef& def : table.entries) names.push_back(ToUtf8(def.name));
    return names;
}

// Reads the file anew on each call, so it tells what has been saved and not what a window holds. A
// file that cannot be read makes value() throw, which fails the test.
ShapeDefTable Stored(const std::string& name = "FLOW.LUP") {
    return ReadPalette(ScopedStream(StreamOpen(MakePalettePath(name))), name).value().table;
}

// File name and title are chosen apart, so a test can tell which of them the program goes by. A
// failed assertion here leaves only this helper, and the calling test goes on.
void StoreCopyOfFlow(const std::string& name, const AnsiString& title) {
    Palette palette = *ReadBuiltInPalette("FLOW_STD_PAL");
    palette.title = title;
    ASSERT_TRUE(StorePalette(palette, JoinPath(GetPaletteDir(), name), {}));
}

class Palettes : public testing::Test {
protected:
    // Control numbers in the palette editor. Those without a value count on from the one before:
    // kAdd is 322 and kDuplicate 401.
    enum { kShapes = 321, kAdd, kMerge, kDelete, kSource = 326, kPaste = 400, kDuplicate };

    // Each test of this fixture starts with a Flow chart and its palette open. A test that tampers
    // with the file closes that chart first, so that the palette is read again.
    Palettes() { app.NewChart(TemplateKind::Flow); }

    // Asked anew each time, because a chart can change to another palette and so to another
    // window.
    HWND Window() const { return app.ViewState().hwndChartPalette; }
    // The names in the window's own table in memory, to be held against those that Stored reads
    // from the file.
    Names Shown() const { return NamesOf(*GetPaletteShapeDefTable(Window())); }
    // The middle of an item, relative to the list it is in.
    POINT Item(int index, int list = kShapes) const { return RectCenter(ListItemRect(app.Control(list), index)); }

    App app;
};

TEST_F(Palettes, AFileThatCannotBeReadIsReplacedOnlyByReset) {
    app.Command(Cmd::Close);
    const std::string path = MakePalettePath("FLOW.LUP");
    Bytes unreadable = *ReadFileContents(path);
    // One wrong byte near the start is enough for the file to be refused.
    unreadable[3] = '?';
    ASSERT_EQ(ReplaceFileContents(path, unreadable), FileError::None);

    app.NewChart(TemplateKind::Flow);
    EXPECT_EQ(app.MessageText(), "Unable to read shape palette file.");
    app.ClickButton(IDOK);
    // The window still opens with usable shapes, though the file gave none.
    EXPECT_THAT(Shown(), testing::Contains("Process"));
    app.Command(Cmd::PaletteSave);
    // Cancel at the question must leave the file as it was, byte for byte, even though saving was
    // asked for.
    app.ClickButton(IDCANCEL);
    EXPECT_EQ(ReadFileContents(path), unreadable);

    app.Command(Cmd::PaletteReset);
    // Agreeing to the reset is what finally replaces the unreadable file.
    app.ClickButton(IDOK);
    EXPECT_EQ(NamesOf(Stored()), Shown());
}

TEST_F(Palettes, AreEditedOnACopyStoredAndReset) {
    const Names builtIn = Shown();
    EXPECT_EQ(NamesOf(Stored()), builtIn);
    // This is the very shape that the edit below deletes, so the chart is left with an object
    // whose palette entry is gone.
    const ObjectId shape = app.DropShape(builtIn[2], Cell{2, 1});
    // With shapes A B C D, the drag gives B A C D, the duplicate B A A C D, and deleting item 3,
    // which is C, leaves B A A D. The dialog stays open, so the caller decides between OK and
    // Cancel.
    const auto edit = [&] {
        app.Command(Cmd::PaletteEdit);
        app.Drag(app.Control(kShapes), Item(0), Item(2));
        app.ClickButton(kDuplicate);
        app.Click(app.Control(kShapes), Item(3));
        app.Press("Del");
    };
    const HandleCounts handles = app.Handles();
    edit();
    app.ClickButton(IDCANCEL);
    EXPECT_EQ(Shown(), builtIn);
    // The window count returns to what it was, so the dialog and its controls are gone.
    EXPECT_EQ(app.Handles().windows, handles.windows);

    edit();
    app.ClickButton(IDOK);
    // The length stays the same, as one shape was added and one removed. From index 3 on the names
    // are those of the built-in palette.
    Names expected = builtIn;
    expected[0] = builtIn[1];
    expected[1] = expected[2] = builtIn[0];
    EXPECT_EQ(Shown(), expected);
    EXPECT_EQ(NamesOf(Stored()), expected);
    // The duplicate has the same name but needs an id of its own, or the two could not be told
    // apart.
    EXPECT_NE(Stored().entries[1].key.id, Stored().entries[2].key.id);
    EXPECT_TRUE(IsWindowVisible(Window()));
    EXPECT_EQ(app.Handles().windows, handles.windows);
    EXPECT_NE(app.DropShape(builtIn[1], Cell{2, 3}), kNoObject);
    // The object keeps its definition after its shape has left the palette, also through saving
    // and loading.
    EXPECT_TRUE(app.Object(shape).IsDefinedShape() && app.SurvivesReload());

    app.Command(Cmd::PaletteReset);
    app.ClickButton(IDOK);
    EXPECT_EQ(Shown(), builtIn);
    EXPECT_EQ(NamesOf(Stored()), builtIn);
}

TEST_F(Palettes, TakePastedPicturesAndMergedShapes) {
    const std::size_t count = Shown().size();
    Palette other = *ReadBuiltInPalette("ORG_STD_PAL");
    ASSERT_TRUE(StorePalette(other, ScratchPath("org.lup"), {}));
    {
        // The scope ends before the Paste button is clicked, since the clipboard can be open for
        // only one user at a time.
        const ScopedClipboard clipboard(app.MainWindow());
        // SetClipboardData needs the clipboard emptied by the window that opened it.
        EmptyClipboard();
        SetClipboardData(CF_DIB, GetDIBits(OwnedBitmap(CreateBitmap(1198, 598, 1, 1)), 1));
    }
    app.Command(Cmd::PaletteEdit);
    app.ClickButton(kPaste);
    app.ClickButton(IDOK);
    // Has to be set before the click on Merge, which asks for a file.
    AnswerFileDialogs(ScratchPath("org.lup"));
    app.ClickButton(kMerge);
    // Chooses the second shape of the merged palette, which is compared with entry 1 at the end.
    app.Click(app.Control(kSource), Item(1, kSource));
    app.ClickButton(kAdd);
    app.ClickButton(IDOK);

    const ShapeDefTable stored = Stored();
    // New shapes go to the end: the pasted one is at the old count and the merged one after it.
    ASSERT_EQ(stored.entries.size(), count + 2);
    const ShapeDef& pasted = stored.entries[count];
    EXPECT_EQ(ToUtf8(pasted.name), "Flow Shape");
    // The size counts two pixels more than the bitmap each way, 1200 by 600. At 96 pixels and 320
    // chart units to the inch, 1200 x 320 / 96 is 4000.
    EXPECT_EQ(pasted.size, (SIZE{4000, 2000}));
    // Ten inches, or 3200 units, is the most a shape may measure, so the width is cut to that and
    // the height follows in proportion.
    EXPECT_EQ(pasted.defaultSize, (SIZE{3200, 1600}));
    EXPECT_FALSE(pasted.flags.Has(ShapeFlag::AllowStyling));
    // A merged shape takes on the name of the palette it joins, so the source table is renamed in
    // the same way before the two definitions are compared.
    EXPECT_TRUE(ShapeDefsEqual(stored.entries.back(), [&] {
        RenameShapeDefTable(other.table, stored.name);
        return other.table.entries[1];
    }()));
}

TEST_F(Palettes, TheShapeEditorMovesTheTextAreaAndChecksTheSize) {
    constexpr int kEditor = 335, kKeepAspect = 337, kWidth = 541;
    // A copy, because the palette's own definition is about to change.
    const ShapeDef before = *GetCurrentPaletteShape(Window());
    // Shift is held only while the menu item is chosen and let go before the mouse is used in the
    // editor.
    app.Hold("Shift");
    app.ChooseMenu({"File", "Shape Properties"}, Window());
    app.Hold("");
    const HWND editor = app.Control(kEditor);
    app.Click(editor, {80, 130});
    // The editor shows shape coordinates 0 to 999 on 208 pixels, after a margin of 10.
    const int bottom = 10 + MulDiv(before.textArea.bottom, 208, 999);
    const int left = 10 + MulDiv(before.textArea.left, 208, 999);
    // The drag takes hold 3 pixels outside the lower left corner, so the corner lands at 62, 166.
    // Without the margin that is 52 and 156 pixels, and times 999 / 208 it gives about 250 and
    // 749.
    app.Drag(editor, {left - 3, bottom + 3}, {59, 169});
    if (!IsDlgButtonChecked(app.Dialog(), kKeepAspect)) app.ClickButton(kKeepAspect);
    // With the aspect kept, only the width is typed and the height must follow. Eleven inches is
    // above the limit, and the dialog has to stay open after the message so that a new width can
    // be entered.
    app.Fill(kWidth, "11");
    app.ClickButton(IDOK);
    EXPECT_EQ(app.MessageText(), "Shape size must be between .0625 and 10 inches.");
    app.ClickButton(IDOK);
    app.Fill(kWidth, "2");
    app.ClickButton(IDOK);

    const ShapeDef after = Stored().entries[GetIconGridSelection(Window())];
    // One pixel is about 4.8 units here, so a tolerance of 3 allows for rounding but not for a
    // whole pixel.
    EXPECT_NEAR(after.textArea.left, 250, 3);
    EXPECT_NEAR(after.textArea.bottom, 749, 3);
    EXPECT_EQ(after.textArea.top, before.textArea.top);
    // Two inches are 640 chart units.
    EXPECT_EQ(after.defaultSize, (SIZE{640, MulDiv(before.defaultSize.cy, 640, before.defaultSize.cx)}));
    // The text area and the size both changed, yet OK counts as one revision.
    EXPECT_EQ(after.key.revision, before.key.revision + 1);
    EXPECT_TRUE(after.connectPoints == before.connectPoints);
}

TEST_F(Palettes, AreSharedAndCycledByTitle) {
    // The titles run A, B, Flowchart, while the file names would run FLOW, Y, Z. The order
    // expected below is therefore that of the titles, and the first step from Flowchart wraps
    // round to A.
    StoreCopyOfFlow("z.lup", "A");
    StoreCopyOfFlow("y.lup", "B");
    const HWND shared = Window();
    app.NewChart(TemplateKind::Flow);
    // A second chart of the same kind uses the window that is already open.
    EXPECT_EQ(Window(), shared);
    for (const auto& [command, name] : {std::pair{Cmd::PaletteNext, "Z.LUP"},
                                        {Cmd::PaletteNext, "Y.LUP"},
                                        {Cmd::PaletteNext, "FLOW.LUP"},
                                        {Cmd::PalettePrevious, "Y.LUP"},
                                        {Cmd::PaletteDefault, "FLOW.LUP"}}) {
        app.Command(command);
        EXPECT_EQ(GetChartPaletteName(app.Chart()), name);
        // The shared window is hidden while the current chart has another palette, although the
        // first chart still uses it.
        EXPECT_EQ(IsWindowVisible(shared), Window() == shared);
    }
    app.Command(Cmd::Close);
    // One chart is left that uses the palette. Only closing that one too may destroy the window.
    EXPECT_TRUE(IsWindowVisible(shared));
    app.Command(Cmd::Close);
    EXPECT_FALSE(IsWindow(shared));
}

TEST_F(Palettes, ThatAreOpenedBecomeTheDefaultOfAChartThatHasNone) {
    constexpr int kList = 563, kMakeDefault = 1804;
    StoreCopyOfFlow("z.lup", "Zed");
    // With no default name the dialog ticks its box by itself. Once the chart has a default, the
    // box starts empty and opening a palette changes only the one in use.
    SetChartDefaultPaletteName(app.Chart(), "");
    app.Command(Cmd::PaletteOpen);
    EXPECT_TRUE(IsDlgButtonChecked(app.Dialog(), kMakeDefault));
    app.Choose(kList, "Zed");
    app.ClickButton(IDOK);
    EXPECT_EQ(GetChartDefaultPaletteName(app.Chart()), "Z.LUP");

    app.Command(Cmd::PaletteOpen);
    EXPECT_FALSE(IsDlgButtonChecked(app.Dialog(), kMakeDefault));
    app.Choose(kList, "Flowchart");
    app.ClickButton(IDOK);
    EXPECT_EQ(GetChartPaletteName(app.Chart()), "FLOW.LUP");
    EXPECT_EQ(GetChartDefaultPaletteName(app.Chart()), "Z.LUP");
}

TEST_F(Palettes, AreMadeRetitledAndRemoved) {
    constexpr int kTitle = 328, kWidth = 329, kList = 563, kNew = 564, kFileName = 566, kRemove = 567;
    app.Command(Cmd::PaletteOpen);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(app.Dialog(), kRemove)));
    app.ClickButton(kNew);
    // Only the part before the dot is kept: the name is put in capitals and gets the palette
    // extension.
    app.Fill(kFileName, "mine.x");
    app.Fill(kTitle, "Mine");
    // The first OK closes the dialog for the new palette, the second the dialog that opens
    // palettes.
    app.ClickButton(IDOK);
    app.ClickButton(IDOK);
    EXPECT_EQ(GetChartPaletteName(app.Chart()), "MINE.LUP");
    EXPECT_EQ(Shown(), Names{});

    app.Command(Cmd::PalettePreferences);
    app.Fill(kTitle, "Ours");
    // One below the least width, to bring up the message. The second try is the greatest width and
    // must be accepted.
    app.Fill(kWidth, "14");
    app.ClickButton(IDOK);
    EXPECT_THAT(app.MessageText(), HasSubstr("between 15 and 50"));
    app.ClickButton(IDOK);
    app.Fill(kWidth, "50");
    app.ClickButton(IDOK);
    EXPECT_EQ(GetIconGrid(Window())->cell.cx, 50);

    // Goes back to the default palette, so the one to be removed is no longer in use by the chart.
    app.Command(Cmd::PaletteDefault);
    app.Command(Cmd::PaletteOpen);
    // The list shows the new title, although the file is still named after the old one.
    app.Choose(kList, "Ours");
    app.ClickButton(kRemove);
    app.ClickButton(IDOK);
    EXPECT_FALSE(FileExists(MakePalettePath("MINE.LUP")));
}

TEST_F(Palettes, ThatAreDamagedAreNotSavedUnasked) {
    app.Command(Cmd::Close);
    const std::string path = MakePalettePath("FLOW.LUP");
    Bytes cut = *ReadFileContents(path);
    // Here the start of the file is intact and its second half is missing, unlike the file that is
    // refused for a wrong byte near its start.
    cut.resize(cut.size() / 2);
    ASSERT_EQ(ReplaceFileContents(path, cut), FileError::None);

    app.NewChart(TemplateKind::Flow);
    EXPECT_EQ(app.MessageText(), "Unable to read shape palette file.");
    app.ClickButton(IDOK);
    app.Command(Cmd::PalettePreferences);
    // OK in the preferences would store the palette over the damaged file, so a question comes
    // first, and Cancel there must keep the file.
    app.ClickButton(IDOK);
    app.ClickButton(IDCANCEL);
    EXPECT_EQ(ReadFileContents(path), cut);
}

TEST_F(Palettes, OfTheSiblingAreOverwrittenOnlyWhenTheUserAgreesAndNeverReset) {
    const ShapeDef shape = Stored().entries.at(0);
    // The span makes a list of the one shape, so the file holds a palette with a single entry.
    const Bytes file = SiblingPaletteFile("Old", std::span(&shape, 1));
    ASSERT_FALSE(file.empty());
    const std::string path = JoinPath(GetPaletteDir(), "old.qsp");
    ASSERT_EQ(ReplaceFileContents(path, file), FileError::None);
    app.Run([&] { ShowChartPalette(app.View(), "OLD.QSP"); });
    ASSERT_EQ(GetChartPaletteName(app.Chart()), "OLD.QSP");

    // Set Custom Snap, with Cancel.
    app.Click(Window(), app.PalettePixel(ToUtf8(shape.name)));
    // Ctrl must be down when the command arrives and is let go before the dialog is answered.
    app.Hold("Ctrl");
    app.Command(Cmd::PaletteShapeProperties);
    app.Hold("");
    app.ClickButton(IDCANCEL);
    EXPECT_FALSE(app.Dialog());

    app.Command(Cmd::PalettePreferences);
    // Storing would overwrite the other program's file, so the user is asked, and Cancel must
    // leave its bytes alone.
    app.ClickButton(IDOK);
    EXPECT_THAT(app.MessageText(), HasSubstr("created in QOR Stepwright"));
    app.ClickButton(IDCANCEL);
    EXPECT_EQ(ReadFileContents(path), file);

    // No built-in palette has its name, so there is nothing to reset it to.
    const HWND window = Window();
    app.Command(Cmd::PaletteReset);
    // This OK agrees to the reset, and the next one closes the message that it is not possible.
    app.ClickButton(IDOK);
    EXPECT_THAT(app.MessageText(), HasSubstr("cannot be reset"));
    app.ClickButton(IDOK);
    // A reset that fails must leave the same window open and on show.
    EXPECT_EQ(Window(), window);
    EXPECT_TRUE(IsWindowVisible(window));
}

TEST_F(Palettes, LookTheSameFromTheirCachedPictures) {
    // Drawn from the shapes themselves, before any pictures are stored, to serve as the reference.
    const test::Picture drawn = app.Capture(Window());
    gAppFlags.Set(AppFlag::FastPalettes);
    app.Command(Cmd::PaletteSave);
    // Closing the only chart lets the palette go, so the next chart has to load it from the file.
    app.Command(Cmd::Close);
    const auto stored = ReadPalette(ScopedStream(StreamOpen(MakePalettePath("FLOW.LUP"))), "FLOW.LUP");
    // Without pictures in the file the comparison below would hold trivially, with both sides
    // drawn from the shapes.
    ASSERT_TRUE(stored && stored->pictures);

    app.NewChart(TemplateKind::Flow);
    EXPECT_EQ(app.Capture(Window()), drawn);
}

TEST(SharpPalettes, ShowTheirShapesAtTheFinerPixelsOfAScaledDisplay) {
    // The scale has to be given when the program starts, so this test makes its own App instead of
    // using the fixture.
    App app({}, 2);
    app.NewChart(TemplateKind::Flow);
    const test::Picture cells = app.Capture(app.ViewState().hwndChartPalette);
    ASSERT_EQ(cells.scale, 2);
    // A picture drawn at the logical pixels and copied shows each of them as a block of 2 x 2 alike.
    const POINT point = app.PalettePixel("Decision"), middle{point.x * 2, point.y * 2};
    // The pixels are stored row after row, so y counts whole rows.
    const auto at = [&](int x, int y) { return cells.pixels.at(std::size_t(y * cells.width + x)); };
    // Counts the blocks of 2 x 2 whose pixels are not all alike, out of 30 x 30 around the middle.
    // The start is always even, being twice a whole number less 30, so each block lies exactly on
    // one logical pixel.
    int uneven = 0;
    for (int y = middle.y - 30; y < middle.y + 30; y += 2)
        for (int x = middle.x - 30; x < middle.x + 30; x += 2)
            uneven += at(x, y) != at(x + 1, y) || at(x, y) != at(x, y + 1) || at(x, y) != at(x + 1, y + 1);
    EXPECT_GT(uneven, 10);
}

/// Every built-in palette at a display scale.
class ShippedCells : public testing::TestWithParam<int> {};

TEST_P(ShippedCells, ShowFromThePixelsDrawnAheadWhatTheirShapesDrawAfresh) {
    App app({}, GetParam());
    int palettes = 0;
    for (int kind = 0; kind < kTemplateKindCount; ++kind) {
        const std::string name = MakePaletteFileName(LoadChartKindName(TemplateKind(kind)));
        // A kind may have no palette name or no built-in palette. Those are skipped, and the count
        // at the end makes sure that exactly two are.
        const HWND palette = name.empty() ? HWND() : CreatePaletteFromBuiltIn(name, true);
        if (!palette) continue;
        ++palettes;
        ShowWindow(palette, SW_SHOWNA);
        const IconGrid& grid = *GetIconGrid(palette);
        SetIconGridSelectionIndex(palette, grid.Count() - 1);
        // Looked up while the table still has its built-in name, by which the pictures are found.
        const DrawnPictures book(PaletteCellBook(palette));
        for (int index = 0; index < grid.Count(); ++index) {
            for (const CellState state : {CellState::Normal, CellState::Selected}) {
                const RECT picture = GetPaintedPictureRect(grid, index, state).value();
                const COLORREF face = IconCellFace(state);
                // OwnedBitmap takes over the bitmap that is returned, so it is freed at once, and
                // it tests false when the book has none for this cell, size and background.
                EXPECT_TRUE(OwnedBitmap(book.Take(PaletteCellKey(palette, index, picture, face))))
                    << name << " has no picture of cell " << index;
            }
        }
        // Painted from the pictures made ahead. The repaint after the renaming finds none and
        // draws the shapes, and both must agree in every pixel.
        const Picture copied = app.Capture(palette);
        GetPaletteShapeDefTable(palette)->name = "UNSHIPPED.LUP"; // which no book is named after
        InvalidateRect(palette, nullptr, true);
        EXPECT_EQ(app.Capture(palette), copied) << name;
        // The window was made here and belongs to no chart, so nothing else in this test closes
        // it.
        DestroyWindow(palette);
    }
    EXPECT_EQ(palettes, kTemplateKindCount - 2);
}

INSTANTIATE_TEST_SUITE_P(AtEachScale, ShippedCells, testing::Values(1, 2));

TEST_F(Palettes, DrawAShapeChangedSinceItsCellWasDrawnAheadAfresh) {
    // A reference into the window's own table, so the change reaches the palette without any
    // command that could announce it.
    ShapeDef& def = GetPaletteShapeDefTable(Window())->entries.front();
    const COLORREF red = RGB(255, 0, 0);
    const auto reds = [&] {
        const Picture cells = app.Capture(Window());
        return std::ranges::count(cells.pixels, red);
    };
    // No pure red is there beforehand, so any red found later comes from the new fill and not from
    // an old picture.
    ASSERT_EQ(reds(), 0);
    def.style.fill1 = red;
    InvalidateRect(Window(), nullptr, true);
    EXPECT_GT(reds(), 20);
}

TEST_F(Palettes, KeepTheirPicturesAtOnceOnlyUnderShortNames) {
    app.NewChart(TemplateKind::Block);
    // Both palettes must be let go, so that they are read again once the flag is set.
    app.Command(Cmd::CloseAll);
    // Looks in the file itself, since the window gives no sign of where its pictures came from.
    const auto hasPictures = [](const std::string& name) {
        return ReadPalette(ScopedStream(StreamOpen(MakePalettePath(name))), name).value().pictures.has_value();
    };
    ASSERT_FALSE(hasPictures("FLOW.LUP") || hasPictures("BLOCK.LUP"));

    gAppFlags.Set(AppFlag::FastPalettes);
    // Opening the palette is enough to store its pictures, with no save command. The names differ
    // by one letter in length, four against five, and only the shorter one gets them.
    app.NewChart(TemplateKind::Flow);
    app.NewChart(TemplateKind::Block);
    EXPECT_TRUE(hasPictures("FLOW.LUP"));
    EXPECT_FALSE(hasPictures("BLOCK.LUP"));
    // The flag is global, so it is switched off again here.
    gAppFlags.Clear(AppFlag::FastPalettes);
}

TEST_F(Palettes, NamedAfterNoKindOfChartAreCustom) {
    // Both files hold the Flow shapes. The first name matches no kind of chart, so the kind
    // becomes the custom form of Flow. The second does match one, even in small letters, and the
    // kind stays Flow as in the contents.
    for (const auto& [name, kind] :
         {std::pair{"MYSHAPES.LUP", CustomKind(TemplateKind::Flow)}, {"org.lup", TemplateKind::Flow}}) {
        StoreCopyOfFlow(name, "Copy");
        HWND window{};
        const std::string path = MakePalettePath(name);
        app.Run([&] { window = OpenPaletteWindow(app.MainWindow(), path, PaletteSource::File); });
        ASSERT_TRUE(window) << name;
        EXPECT_EQ(GetPaletteShapeDefTable(window)->chartKind, kind) << name;
    }
}

TEST_F(Palettes, AreNotNeededToOpenAChart) {
    StoreCopyOfFlow("gone.lup", "Gone");
    // The title Gone comes right after Flowchart, so this step makes the copy the chart's palette
    // and the shape below comes from it.
    app.Command(Cmd::PaletteNext);
    const ObjectId shape = app.DropShape("Decision", Cell{2, 1});
    SetChartDefaultPaletteName(app.Chart(), "GONE.LUP");
    // One answer serves both the Save and the Open further down.
    AnswerFileDialogs(ScratchPath("chart.lu"));
    app.Command(Cmd::Save);
    app.Command(Cmd::Close);
    // Removed only after the chart is closed, so the chart must be opened again without it.
    RemoveFile(MakePalettePath("GONE.LUP"));

    app.Command(Cmd::Open);
    EXPECT_EQ(GetChartPaletteName(app.Chart()), "FLOW.LUP");
    // The shape still paints its own fill, so what it needs came with the chart and not from the
    // palette.
    EXPECT_EQ(app.Capture(app.View()).At(app.Pixel(app.Centre(shape))), app.Object(shape).shape.style.fill1);
}

TEST_F(Palettes, TheColorsWindowColorsEachTargetAndFolds) {
    constexpr int kFill1 = 100, kLine = 102, kText = 103, kFold = 110;
    const ObjectId id = app.DropShape("Process", Cell{2, 1});
    app.Label(id, "Text");
    app.Select({id});
    if (!IsWindowVisible(gColorsDlg)) app.Command(Cmd::ColorPalette);
    const HWND bar = GetDlgItem(gColorsDlg, Cmd::ColorBar);
    // Chooses what to colour and then clicks the middle of a column in the top row. The bar has
    // ten columns, so column 5 is hit at 11/20 of its width.
    const auto pick = [&](int target, int column) {
        app.Click(GetDlgItem(gColorsDlg, target));
        app.Click(bar, {GetClientRect(bar).Width() * (2 * column + 1) / 20, 5});
        app.Advance(500);
    };
    pick(kFill1, 5);
    pick(kLine, 4);
    pick(kText, 8);
    const ChartObject& shape = app.Object(id);
    EXPECT_EQ(shape.shape.style.fill1, RGB(255, 255, 0));
    EXPECT_EQ(shape.shape.style.border.color, RGB(255, 0, 0));
    EXPECT_EQ(GetRichTextStyleFormat(*shape.lpEditor, GetCellStyle(*shape.lpEditor, 0))->color, RGB(0, 0, 255));
    // Choosing a target also works the other way: the bar takes the colour the object has there.
    app.Click(GetDlgItem(gColorsDlg, kFill1));
    EXPECT_EQ(GetColorBarColor(bar), RGB(255, 255, 0));

    std::set<int> heights;
    // Two clicks fold the window and unfold it again, in either order, so the set must hold both
    // heights.
    for (int i = 0; i < 2; ++i) {
        app.Click(GetDlgItem(gColorsDlg, kFold));
        heights.insert(GetClientRect(bar).Height());
        // The window has to shrink and grow along with the bar, leaving less than 12 pixels below
        // it.
        EXPECT_LT(GetWindowRect(gColorsDlg).bottom - GetWindowRect(bar).bottom, 12);
        EXPECT_TRUE(app.MatchesFullRepaint(bar));
    }
    EXPECT_EQ(heights, (std::set{PaletteBarSize(2).cy, PaletteBarSize(15).cy}));
}

TEST_F(Palettes, TheBarsColourBecomesThePageOrGridColourAndTheChartIsChanged) {
    if (!IsWindowVisible(gColorsDlg)) app.Command(Cmd::ColorPalette);
    AnswerFileDialogs(ScratchPath("colours.lu"));
    // Saving clears the mark of a changed chart, so that it can be seen to return.
    app.Command(Cmd::Save);
    ASSERT_FALSE(app.Chart().fModified);
    const HWND bar = GetDlgItem(gColorsDlg, Cmd::ColorBar);
    // With nothing selected, a click with Ctrl held colours the page.
    app.Select({});
    app.Hold("Ctrl");
    // The middle of column 8, since 2 x 8 + 1 is 17, which is blue.
    app.Click(bar, {GetClientRect(bar).Width() * 17 / 20, 5});
    app.Hold("");
    EXPECT_EQ(app.Chart().settings.crPage, RGB(0, 0, 255));
    EXPECT_TRUE(app.Chart().fModified);

    // A grid of placeholders is drawn in the grid colour, a fine grid in the tick-mark colour.
    constexpr COLORREF kBlue = RGB(0, 0, 255), kGrey = RGB(1, 2, 3);
    const struct {
        GridMode mode;
        COLORREF grid, tickMarks;
    } cases[] = {{GridMode::Placeholder, kBlue, kGrey}, {GridMode::Fine, kGrey, kBlue}};
    for (const auto& [mode, grid, tickMarks] : cases) {
        ChartSettings& settings = app.Chart().settings;
        settings.bGridMode = mode;
        // All four start out alike, so it shows which two were changed and that the others were
        // left alone.
        settings.crGrid = settings.crTickMarks = gAppSettings.gridColor = gAppSettings.tickMarkColor = kGrey;
        app.Chart().fModified = false;
        // The bar still holds the blue that was clicked above.
        app.Run([] { SetGridColorFromColorBar(); });
        EXPECT_EQ(settings.crGrid, grid);
        EXPECT_EQ(settings.crTickMarks, tickMarks);
        EXPECT_EQ(std::pair(gAppSettings.gridColor, gAppSettings.tickMarkColor), std::pair(grid, tickMarks))
            << "the colours of new charts";
        EXPECT_TRUE(app.Chart().fModified);
    }
}

// Such a file has a 16-bit version, a 16-bit count and 4 bytes for each colour. Here 138 colours
// are accepted, while 137 are too few and 150 fall short of the 200 announced, so both of these
// give the 236 colours of the built-in palette.
TEST(ProgramColors, ComeFromTheUsersFileOnlyWhenThatIsWhole) {
    const auto load = [](int announced, std::size_t present) {
        Bytes file;
        ByteWriter(file).U16(0x0300).U16(announced).Append(Bytes(4 * present));
        EXPECT_EQ(ReplaceFileContents(JoinPath(UserDataFolder(), "luma.pal"), file), FileError::None);
        return LoadProgramPalette().size();
    };
    EXPECT_EQ(load(138, 138), 138U);
    EXPECT_EQ(load(137, 137), 236U);
    EXPECT_EQ(load(200, 150), 236U);
}

TEST_F(Palettes, AShapeWithoutLineOrFillStillShowsItsOutlineUnlessItIsAGrid) {
    ShapeDef& def = GetPaletteShapeDefTable(Window())->entries.front();
    def.style.pattern = FillPattern::Hollow;
    // How many pixels of the mask let the cell through nowhere, which is where the picture is.
    const auto covered = [&] {
        // Asks for the pictures anew on each call, so a change made to the definition just before
        // is taken into account.
        const IconPictures pictures = PaletteItemQuery(Window(), 0);
        const OwnedBitmap mask(CreateBitmapFromPacked(pictures.mask.value()));
        const MemoryDC dc(mask.Get());
        const SIZE size = GetBitmapSize(mask.Get());
        int count = 0;
        for (int y = 0; y < size.cy; ++y)
            for (int x = 0; x < size.cx; ++x) count += GetPixel(dc, x, y) == kBlack;
        return count;
    };
    // Sets the line style itself on each call, so the two calls in one comparison may run in
    // either order.
    const auto coveredWith = [&](LineStyle line) {
        def.style.border.style = line;
        return covered();
    };
    EXPECT_GT(coveredWith(LineStyle::None), 0);
    // With neither line nor fill the outline stands in, and it covers as much as a solid line
    // does.
    EXPECT_EQ(coveredWith(LineStyle::None), coveredWith(LineStyle::Solid));
    // With this flag no outline stands in, so less of the cell is covered than with a solid line.
    def.flags.Set(ShapeFlag::FormText);
    EXPECT_LT(coveredWith(LineStyle::None), coveredWith(LineStyle::Solid));
}

TEST_F(Palettes, PaintAShapeWithoutLineOrFillAsItsOutline) {
    // Moves the selection to the second cell, so the first one is painted in its normal state.
    SetIconGridSelectionIndex(Window(), 1);
    ShapeDef& def = GetPaletteShapeDefTable(Window())->entries.front();
    def.style.pattern = FillPattern::Hollow;
    def.style.border.style = LineStyle::None;
    InvalidateRect(Window(), nullptr, true);
    const test::Picture cells = app.Capture(Window());
    const POINT middle = app.PalettePixel(ToUtf8(def.name));
    // Stops 3 pixels short of the cell's edge on both sides, so that the frame of the cell is not
    // counted.
    const int reach = GetIconGrid(Window())->cell.cx / 2 - 3;
    int black = 0;
    // Follows one row through the middle of the cell, where an outline must be crossed at its
    // sides.
    for (int x = middle.x - reach; x < middle.x + reach; ++x) black += cells.At({x, middle.y}) == kBlack;
    EXPECT_GT(black, 0);
}

} // namespace
} // namespace test
