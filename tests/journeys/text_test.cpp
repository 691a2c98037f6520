// Typing, formatting and fitting text in the whole program.
#include "chart/edit/attributes.h"
#include "chart/model/rects.h"
#include "chart/view/mapping.h"
#include "files/colors/colors_window.h"
#include "files/commands/chart_file.h"
#include "main/scratch.h"
#include "platform/base/rect.h"
#include "platform/system/profile.h"
#include "platform/windows/dialog.h"
#include "shell/bars/toolbars.h"
#include "shell/util/geometry.h"
#include "shell/util/settings.h"
#include "support/app.h"
#include "support/process.h"
#include "text/edit/rich_text.h"
#include "text/format/text_toolbar.h"
#include "text/shape/text_area.h"
#include "text/shape/text_edit.h"
#include "text/shape/text_fit.h"
#include "text/spell/spelling.h"
#include "text/text_fixture.h"

#include <gmock/gmock.h>

using namespace platform;

namespace luma {
namespace {

using test::Cell;

std::string PrintToFile() {
    const std::string path = test::ScratchPath("print.pdf");
    WriteProfileString("windows", "device", "PDF,PDF," + path);
    return path;
}

class ShapeText : public testing::Test {
protected:
    void SetUp() override {
        app.NewChart(TemplateKind::Flow);
        shape = app.DropShape("Process", Cell{2, 2});
    }

    RichTextEditor& Editor() const { return *app.Object(shape).lpEditor; }
    TextFormat FormatAt(int position) const {
        return *GetRichTextStyleFormat(Editor(), Editor().cells[position].style);
    }
    static HWND Field(Command combo) { return ComboEdit(gTextBar.Control(combo)); }

    void Enter(Command combo, std::string_view text) {
        app.Click(Field(combo));
        EditSetSelection(Field(combo));
        app.Type(text);
        app.Press("Enter");
    }

    void Paint(ColorKind what, COLORREF color) {
        app.Run([&] {
            SetColorTarget(what);
            ApplyColorToSelection(app.View(), color);
        });
    }

    std::string printout = PrintToFile();
    test::App app;
    ObjectId shape = kNoObject;
};

TEST_F(ShapeText, BreaksAlikeWhileTypingInTheChartAndOnPaper) {
    app.Type("Check the order");
    const std::vector<RichTextLine> typed = Editor().lines;
    ASSERT_EQ(LinesOf(Editor()), "Check the |order");
    EXPECT_GT(typed[1].offset, typed[0].offset);
    app.Press("Esc");
    EXPECT_EQ(Editor().lines, typed);
    EXPECT_TRUE(app.LooksClean());

    app.Command(Cmd::Print);
    app.ClickButton(IDOK);
    EXPECT_THAT(test::OutputOf("pdftotext " + printout + " -").value_or(""), testing::HasSubstr("Check the\norder"));
}

TEST_F(ShapeText, TypingReplacesItAndF2AppendsAndUndoToggles) {
    app.Label(shape, "first");
    app.Label(shape, "new");
    app.Press("F2");
    app.Type("s");
    app.Press("Ctrl+Z");
    EXPECT_EQ(app.Text(shape), "new");
    app.Press("Ctrl+Z");
    EXPECT_EQ(app.Text(shape), "news");
}

TEST_F(ShapeText, OfSeveralSelectedShapesNoneIsEditedAndOnlyEditTextSaysWhy) {
    const ObjectId other = app.DropShape("Process", Cell{4, 2});
    app.Select({shape, other});
    app.Press("F2");
    EXPECT_EQ(app.MessageText(), "Cannot edit multiple text objects.");
    app.ClickButton(IDOK);
    EXPECT_FALSE(IsTextEditActive());
    app.Type("x");
    EXPECT_EQ(app.MessageText(), "");
    EXPECT_FALSE(IsTextEditActive());
    EXPECT_EQ(app.Text(shape), "");
    EXPECT_EQ(app.Text(other), "");
}

TEST_F(ShapeText, KeepsItsShapeWhenTheViewChangesUnderTheEdit) {
    const RECT bounds = app.Bounds(shape);
    app.Type("one");
    app.Command(Cmd::Rulers);
    app.Run([this] { TrackTextEditWindow(app.View()); });
    app.Press("Esc");
    EXPECT_EQ(app.Bounds(shape), bounds);

    for (const Command zoom : {Cmd::Zoom50, Cmd::Zoom200}) {
        app.Command(zoom);
        app.Press("F2");
        app.Type(" more");
        const std::string lines = LinesOf(Editor());
        app.Press("Esc");
        EXPECT_EQ(LinesOf(Editor()), lines);
        EXPECT_EQ(app.Bounds(shape), bounds);
        EXPECT_TRUE(app.LooksClean());
    }
}

TEST_F(ShapeText, AtTheChartsOwnScaleTheEditLiesOnTheTextAndTheTextToolPlacesTheCaret) {
    app.Label(shape, "one two");
    for (const Command zoom : {Cmd::Zoom100, Cmd::Zoom200, Cmd::Zoom50}) {
        SCOPED_TRACE(int(zoom));
        app.Command(zoom);
        const RichTextEditor& text = Editor();
        const RECT area = app.Object(shape).shape.rcText;
        const RichTextLine& line = text.lines[0];
        // A quarter into the "w" of "two", which puts the caret before it.
        const int x = XOfColumn(text, 0, 5) + text.cells[5].width / 4;
        const POINT inW{area.left + x, area.top + text.verticalOffset + line.top + line.height / 2};
        app.Command(Cmd::TextTool);
        app.Click(app.View(), app.Pixel(inW));
        ASSERT_TRUE(IsTextEditActive());
        const RECT window = GetWindowRect(GetRichTextWindow(text));
        if (zoom == Cmd::Zoom50) {
            // Edited at actual size, and so centred on the shape, with the caret after the text.
            EXPECT_EQ(text.caret.position, 7);
            const RECT shown{window.left + 2, window.top + 2, window.right - 4, window.bottom - 2};
            EXPECT_NEAR(shown.Width(), area.Width() * 96 / 320, 1);
            EXPECT_NEAR(shown.Height(), area.Height() * 96 / 320, 1);
            const RECT& bounds = app.Bounds(shape);
            const POINT corner = ClientToScreen(app.View(), app.Pixel(bounds.TopLeft()));
            const POINT opposite = ClientToScreen(app.View(), app.Pixel(bounds.BottomRight()));
            EXPECT_NEAR(shown.left + shown.right, corner.x + opposite.x, 2);
            EXPECT_NEAR(shown.top + shown.bottom, corner.y + opposite.y, 2);
        } else {
            EXPECT_EQ(text.caret.position, 5);
            const POINT corner = ClientToScreen(app.View(), app.Pixel(area.TopLeft()));
            EXPECT_NEAR(window.left + 2, corner.x, 1);
            EXPECT_NEAR(window.top + 2, corner.y, 1);
        }
        app.Press("Esc");
        EXPECT_EQ(app.Text(shape), "one two");
    }
}

TEST_F(ShapeText, AFreeTextGrowsAndVanishesWhenEmptied) {
    app.ClickPoint(app.Centre(Cell{4, 4}));
    app.Type("Note");
    app.Press("Esc");
    ASSERT_EQ(app.Chart().nObjects, 2);
    const ObjectId note = app.Selection().at(0);
    EXPECT_EQ(app.Text(note), "Note");
    const int width = app.Bounds(note).Width();

    app.Press("F2");
    app.Type(" that gets longer");
    app.Press("Esc");
    EXPECT_GT(app.Bounds(note).Width(), 2 * width);
    // The margin is a tenth of the text's width and height, but never less than 10 units nor more than 20.
    const RECT text = app.Object(note).shape.rcText;
    ASSERT_GT(text.Width(), 300);
    ASSERT_LT(text.Height(), 100);
    EXPECT_EQ(app.Bounds(note), Inflated(text, 20, 10));
    EXPECT_TRUE(app.LooksClean());

    app.Type("x");
    app.Press("Backspace");
    app.Press("Esc");
    EXPECT_EQ(app.Chart().nObjects, 1);
    EXPECT_TRUE(app.LooksClean());
}

TEST_F(ShapeText, ABulletGetsATextBesideItUnlessThatStaysEmpty) {
    app.NewChart(TemplateKind::Block);
    const ObjectId bullet = app.DropShape("Round Bullet", Cell{1, 1});
    app.Type("First point");
    app.Press("Esc");
    const ObjectId text = app.Object(bullet).idStart;
    EXPECT_EQ(app.Text(text), "First point");
    EXPECT_GE(app.Object(text).shape.rcText.left, app.Bounds(bullet).right);
    EXPECT_TRUE(app.LooksClean());

    const ObjectId bare = app.DropShape("Round Bullet", Cell{1, 3});
    app.Press("Esc");
    EXPECT_EQ(app.Chart().nObjects, 3);
    EXPECT_EQ(app.Selection(), std::vector{bare});
    EXPECT_TRUE(app.LooksClean());
}

TEST_F(ShapeText, ATextTypedOnAConnectorBecomesItsLabel) {
    const ObjectId line = app.Connect(shape, app.DropShape("Process", Cell{6, 2}));
    app.Select({});
    app.Command(Cmd::TextTool);
    app.Click(app.View(), app.Pixel(app.Centre(line)));
    app.Type("Yes");
    app.Press("Esc");
    EXPECT_EQ(app.Object(app.Selection().at(0)).shape.lpOwnerLine, &app.Object(line));
    EXPECT_TRUE(app.LooksClean());
}

TEST_F(ShapeText, AFillTextOfAFormGrowsWithItsText) {
    app.NewChart(TemplateKind::DrawForm);
    const ObjectId field = app.DropShape("Shaded Fill Text", POINT{900, 600});
    const RECT before = app.Bounds(field);
    app.Label(field, "A field that needs much more room than it had");
    EXPECT_GT(app.Bounds(field).Width(), before.Width());
    // Centred, it grows to both sides: the middle stays at 870.
    EXPECT_EQ(app.Bounds(field).left + app.Bounds(field).right, before.left + before.right);
    EXPECT_GE(app.Object(field).shape.rcText.Width(), GetMaxLineWidth(*app.Object(field).lpEditor));
    EXPECT_EQ(app.Bounds(field).Height(), before.Height());
    EXPECT_TRUE(app.LooksClean());
}

TEST_F(ShapeText, AFillTextOfAFormAlignedLeftKeepsItsLeftEdge) {
    app.NewChart(TemplateKind::DrawForm);
    const ObjectId field = app.DropShape("Shaded Fill Text", POINT{900, 600});
    const RECT before = app.Bounds(field);
    app.Command(Cmd::Id(Cmd::FirstTextAlignment + 3));
    app.Label(field, "A field that needs much more room than it had");
    EXPECT_EQ(app.Bounds(field).left, before.left);
    EXPECT_GT(app.Bounds(field).right, before.right + GetMaxLineWidth(*app.Object(field).lpEditor) / 2);
    EXPECT_TRUE(app.LooksClean());
}

TEST_F(ShapeText, TheTextDialogUnboldsAndKeepsOpaqueTextReadable) {
    Paint(ColorKind::Fill1, RGB(0, 0, 128));
    app.Label(shape, "text");
    app.Press("Ctrl+B");
    ASSERT_EQ(FormatAt(0), (TextFormat{"Arial", 1000, FontStyle::Bold, kWhite}));
    app.Command(Cmd::Font);
    app.ClickButton(TextControl::Bold);
    app.ClickButton(TextControl::OpaqueCheck);
    app.Choose(TextControl::Size, "12");
    app.ClickButton(IDOK);
    EXPECT_EQ(FormatAt(0), (TextFormat{"Arial", 1200, {}, kBlack}));
    EXPECT_TRUE(IsTextOpaque(Editor().layout));
}

TEST_F(ShapeText, PartOfItTakesAnotherFormatWhichTheToolbarFollowsAndFilesKeep) {
    app.Type("ab cd");
    app.Press("Ctrl+Shift+Left");
    app.Press("Ctrl+B");
    Enter(Cmd::SizeCombo, "14");
    app.Choose(gTextBar.Control(Cmd::FaceCombo), "Courier New");
    Paint(ColorKind::Text, RGB(255, 0, 0));
    const TextFormat plain{"Arial", 1000, {}, kBlack}, fancy{"Courier New", 1400, FontStyle::Bold, RGB(255, 0, 0)};
    EXPECT_EQ(FormatAt(0), plain);
    EXPECT_EQ(FormatAt(3), fancy);

    app.Press("Home");
    app.Advance(200);
    EXPECT_EQ(GetWindowText(Field(Cmd::SizeCombo)), "10");
    app.Press("Ctrl+Shift+End");
    EXPECT_EQ(GetWindowText(Field(Cmd::FaceCombo)), "");
    EXPECT_EQ(gTextBar.GetBarButtonState(Cmd::Bold), BarState::Indeterminate);

    app.Press("Esc");
    app.Command(Cmd::LastTextAlignment);
    app.Run([&] { ApplyTextLayoutCommand(app.View(), TextLayoutCommand::Opaque); });
    const std::string path = test::ScratchPath("text.lu");
    app.Run([&] { EXPECT_TRUE(SaveChart(app.View(), path).Ok()); });
    app.Command(Cmd::Close);
    app.Run([&] { EXPECT_TRUE(LoadChart(app.MainWindow(), path).Ok()); });
    EXPECT_EQ(FormatAt(0), plain);
    EXPECT_EQ(FormatAt(3), fancy);
    EXPECT_EQ(AlignmentToIndex(Editor().layout), 8);
    EXPECT_TRUE(IsTextOpaque(Editor().layout));
}

TEST_F(ShapeText, TheToolbarFormatsSelectedShapesAsOneStepAndRefusesABadSize) {
    const ObjectId other = app.DropShape("Process", Cell{4, 2});
    app.Label(other, "two");
    app.Label(shape, "one");
    app.Select({shape, other});
    app.Advance(200);
    Enter(Cmd::SizeCombo, "3");
    EXPECT_EQ(app.MessageText(), "Font size must be an integer between 4 and 72.");
    app.ClickButton(IDOK);
    EXPECT_EQ(GetWindowText(Field(Cmd::SizeCombo)), "10");

    app.Choose(gTextBar.Control(Cmd::SizeCombo), "12");
    EXPECT_EQ(GatherSelectionFormat(app.Chart())->format.size, 1200);
    EXPECT_TRUE(GatherSelectionFormat(app.Chart())->mask.Has(FormatField::Size));
    app.Command(Cmd::Undo);
    EXPECT_EQ(FormatAt(0).size, 1000);
}

TEST_F(ShapeText, ABadSizeOverMixedSizesIsRefusedOnceAndChangesNothing) {
    const ObjectId other = app.DropShape("Process", Cell{4, 2});
    app.Label(other, "two");
    app.Label(shape, "one");
    app.Select({other});
    app.Choose(gTextBar.Control(Cmd::SizeCombo), "12");
    app.Select({shape, other});
    app.Advance(200);
    ASSERT_EQ(GetWindowText(Field(Cmd::SizeCombo)), "");

    Enter(Cmd::SizeCombo, "3");
    EXPECT_EQ(app.MessageText(), "Font size must be an integer between 4 and 72.");
    app.ClickButton(IDOK);
    EXPECT_EQ(app.MessageText(), "");
    EXPECT_EQ(GetWindowText(Field(Cmd::SizeCombo)), "");
    EXPECT_EQ(FormatAt(0).size, 1000);
    EXPECT_EQ(GetRichTextStyleFormat(*app.Object(other).lpEditor, app.Object(other).lpEditor->cells[0].style)->size,
              1200);
}

TEST_F(ShapeText, FittingGivesAllShapesTheLargestSize) {
    const ObjectId small = app.DropShape("Process", Cell{4, 2}), large = app.DropShape("Process", Cell{6, 2});
    const int before = app.Bounds(large).Height();
    app.Label(large, "A text that is a good deal too long for its small shape");
    app.Label(small, "Short");
    app.Label(shape, "Middling text");
    app.Select({shape, small, large});
    app.Command(Cmd::FitShapeToText);
    EXPECT_GT(app.Bounds(large).Height(), before);
    EXPECT_LE(GetTextHeight(*app.Object(large).lpEditor), app.Object(large).shape.rcText.Height());
    EXPECT_EQ(app.Bounds(small).Size(), app.Bounds(large).Size());
    EXPECT_EQ(app.Bounds(shape).Size(), app.Bounds(large).Size());
    EXPECT_TRUE(app.LooksClean());
}

TEST_F(ShapeText, FittingTheShapeBeingTypedIntoKeepsTheEditOverItsNewText) {
    app.Type("Check the order of everything");
    app.Press("F8");
    ASSERT_TRUE(IsTextEditActive());
    EXPECT_EQ(app.Bounds(shape).Width(), 314); // as worked out for the same text above
    EXPECT_EQ(app.Bounds(shape).Height(), 196);
    const RECT window = GetWindowRect(GetRichTextWindow(Editor()));
    const POINT corner = ClientToScreen(app.View(), app.Pixel(app.Object(shape).shape.rcText.TopLeft()));
    EXPECT_NEAR(window.left + 2, corner.x, 1);
    EXPECT_NEAR(window.top + 2, corner.y, 1);
    app.Type("!");
    app.Press("Esc");
    EXPECT_EQ(app.Text(shape), "Check the order of everything!");
    EXPECT_TRUE(app.LooksClean());
}

TEST_F(ShapeText, FittingFirstWidensABoxForAWordThatCannotFitAndThenKeepsItWideEnough) {
    // Seven W of 42 make a word of 294, which a Process box of 256 x 160 (text 235 wide) cuts after five. So the box
    // first takes 256 * 294 / 235 = 320 across and 200 down, text 299 x 179, and the word stands on one line of 58.
    // Halving asks for 58 + 60 = 118, but keeping the word whole needs 294 * 179 / 299 = 176: 197 x 315, inflated
    // to 316 x 198, text 295 x 177. Then the word asks for 176 of 177, which moves no edge, and the box stays.
    app.Label(shape, "WWWWWWW");
    ASSERT_EQ(LinesOf(Editor()), "WWWWW|WW");
    app.Command(Cmd::FitShapeToText);
    EXPECT_EQ(app.Bounds(shape).Width(), 316);
    EXPECT_EQ(app.Bounds(shape).Height(), 198);
    EXPECT_EQ(LinesOf(Editor()), "WWWWWWW");
    EXPECT_TRUE(app.LooksClean());
}

TEST_F(ShapeText, TextBeingTypedTurnsOpaqueOnWhiteAtOnceAndBackOnTheFill) {
    constexpr COLORREF kNavy = RGB(0, 0, 128);
    Paint(ColorKind::Fill1, kNavy);
    app.Type("one");
    const HWND window = GetRichTextWindow(Editor());
    const auto corner = [&] {
        const RECT client = GetClientRect(window);
        return app.Capture(window).At({client.right - 1, client.bottom - 1});
    };
    ASSERT_EQ(corner(), kNavy);
    for (const COLORREF background : {kWhite, kNavy}) {
        app.Command(Cmd::Font);
        app.ClickButton(TextControl::OpaqueCheck);
        app.ClickButton(IDOK);
        ASSERT_TRUE(IsTextEditActive());
        EXPECT_EQ(Editor().background, background);
        EXPECT_EQ(corner(), background);
    }
}

TEST_F(ShapeText, FittingGrowsAShapeUntilItsTextFitsEvenWhenOnlyAUnitIsMissing) {
    // A Process box's text rectangle is 21 units smaller each way than the box, and three lines need 174. The passes
    // ask for the text's height plus half of the (negative) spare, in the box's proportions of 256 x 160:
    //   256 x 160, text 139 high, 35 short: 174 - 17 = 157 of 139, so 181 high, 290 wide, inflated to 290 x 180;
    //   text 159, 15 short: 167 of 159, so 189 high and 302 wide, to 302 x 188;
    //   text 167, 7 short: 171 of 167, so 193 and 309, to 308 x 192;
    //   text 171, 3 short: 173 of 171, so 194 and 310, to 310 x 194;
    //   text 173, 1 short, which counts as 2: 173 of 173, no change at all, so the box grows by a unit on each side:
    //   196 high and 314 wide, text 175, which holds the three lines with 1 to spare.
    app.Label(shape, "Check the order of everything");
    app.Command(Cmd::FitShapeToText);
    EXPECT_EQ(app.Bounds(shape).Width(), 314);
    EXPECT_EQ(app.Bounds(shape).Height(), 196);
    ASSERT_EQ(Editor().lines.size(), 3u);
    EXPECT_EQ(app.Object(shape).shape.rcText.Height(), 175);
    app.Press("F2");
    EXPECT_GE(Editor().frame.Height(), GetTextHeight(Editor())); // so the edit shows the first line too
    app.Press("Esc");
    EXPECT_TRUE(app.LooksClean());
}

TEST_F(ShapeText, FittingAShapeThatGrowsAboutItsCentreKeepsItOnThePage) {
    // The first cell's centre lies 240 units from the page's top and left edges, and this text needs a box far taller
    // than 480 in a Process box's proportions: grown about the centre, its top and left would lie off the page, where
    // nothing can scroll to them and nothing prints them. It keeps the size it takes in a cell with room about it.
    constexpr std::string_view kLong =
        "Receive the order from the customer and check every line of it against the stock list before it goes on, "
        "then write it into the book of orders with the date, the name of the clerk who took it and the terms, and "
        "at the end of the day send a copy of the whole book to the office upstairs, so that the people there can "
        "plan the next week of work and order what is running short before it runs out.";
    const ObjectId corner = app.DropShape("Process", Cell{1, 1});
    const ObjectId roomy = app.DropShape("Process", Cell{5, 5});
    ASSERT_EQ(RectCenter(app.Bounds(corner)), (POINT{240, 240}));
    for (const ObjectId id : {corner, roomy}) {
        app.Label(id, kLong);
        app.Select({id});
        app.Command(Cmd::FitShapeToText);
    }
    const RECT fitted = app.Bounds(corner);
    ASSERT_GT(fitted.Height(), 480);
    EXPECT_EQ(fitted.TopLeft(), (POINT{0, 0}));
    EXPECT_EQ(fitted.Size(), app.Bounds(roomy).Size());
    EXPECT_TRUE(RectInsideRect(fitted, app.Object(corner).shape.rcText));
    EXPECT_LE(GetTextHeight(*app.Object(corner).lpEditor), app.Object(corner).shape.rcText.Height());

    // Fitted together, a shape with a short text takes the largest size, and with it stays on the page.
    const ObjectId shortText = app.DropShape("Process", Cell{1, 3});
    app.Label(shortText, "Short");
    app.Select({shortText, roomy});
    app.Command(Cmd::FitShapeToText);
    EXPECT_EQ(app.Bounds(shortText).Size(), app.Bounds(roomy).Size());
    EXPECT_EQ(app.Bounds(shortText).left, 0);
    EXPECT_TRUE(app.LooksClean());
}

/// A text object holding "Note" (92 units wide, one line of 58 at 10 points) in the middle of its rectangle.
class NoteText : public ShapeText {
protected:
    void SetUp() override {
        ShapeText::SetUp();
        app.ClickPoint(app.Centre(Cell{4, 4}));
        app.Type("Note");
        app.Press("Esc");
        note = app.Selection().at(0);
        ASSERT_EQ(app.Text(note), "Note");
    }

    /// Gives the text these bounds, or this text rectangle when it grows with its text.
    void Place(const RECT& rect, bool fixed, int alignment = kCenteredAlignment) {
        app.Run([&] {
            ChartObject& object = app.Object(note);
            InvalidateChartRect(app.View(), object.rcBounds);
            object.shape.fTextSized = fixed;
            object.lpEditor->layout = AlignmentFromIndex(alignment) | (fixed ? TextLayoutWord{} : kTextAutoSizeBits);
            object.rcBounds = fixed ? rect : BoundsAroundText(rect);
            SetObjectTextRect(object, fixed ? GetObjectTextRect(app.Chart(), object) : rect);
        });
    }

    ObjectId note = kNoObject;
};

TEST_F(NoteText, ItsMarginsAreATwelfthOfItsBoundsAndATenthOfItsTextFromTenToTwenty) {
    const ChartObject& object = app.Object(note);
    // 60 / 12 = 5 rises to 10 and 300 / 12 = 25 falls to 20; 150 / 12 = 12 stays. The right and bottom gain a unit.
    EXPECT_EQ(GetObjectTextRect(app.Chart(), object, {0, 0, 60, 300}), (RECT{10, 20, 51, 281}));
    EXPECT_EQ(GetObjectTextRect(app.Chart(), object, {0, 0, 150, 150}), (RECT{12, 12, 139, 139}));
    EXPECT_EQ(BoundsAroundText({0, 0, 300, 50}), (RECT{-20, -10, 320, 60}));
    EXPECT_EQ(BoundsAroundText({0, 0, 150, 150}), (RECT{-15, -15, 165, 165}));
}

TEST_F(NoteText, FittingAFixedFrameHalvesTheHeightToSpareUntilLessThanALineIsLeft) {
    // Bounds 400 x 400 hold a text rectangle of 361 x 361 (margins of 20, one more unit right and down). Each pass
    // asks for the text's height plus half of what is to spare, in the bounds' proportions:
    //   361 high, 303 to spare: 58 + 151 = 209 of 361, so 232 x 232 bounds with margins of 19, text 195 high;
    //   137 to spare: 58 + 68 = 126 of 195, so 150 x 150, margins of 12, text 127;
    //   69 to spare: 92 of 127, so 109, inflated by -20 each way to 110 x 110, margins of 10, text 91 wide,
    //     where "Note" breaks into two lines: 116 needed, 25 short;
    //   116 - 12 = 104 of 91, so 126 x 126, margins of 10, text 107, which holds one line with 49 to spare.
    // Aligned bottom right, the text rectangle of 107 keeps the old one's corner at 1381, and margins of 10 make the
    // bounds.
    Place({1000, 1000, 1400, 1400}, true, 8);
    app.Command(Cmd::FitShapeToText);
    EXPECT_EQ(app.Object(note).shape.rcText, (RECT{1274, 1274, 1381, 1381}));
    EXPECT_EQ(app.Bounds(note), (RECT{1264, 1264, 1391, 1391}));
    EXPECT_EQ(LinesOf(*app.Object(note).lpEditor), "Note");
    EXPECT_TRUE(app.LooksClean());
}

TEST_F(NoteText, FittingAGrowingTextMovesEachEdgeByHalfTheDifference) {
    // 93 x 59 are needed where 101 x 100 are: the edges move in by 8 / 2 = 4 and 41 / 2 = 20, giving 93 x 60.
    Place({1000, 1000, 1101, 1100}, false);
    app.Command(Cmd::FitShapeToText);
    EXPECT_EQ(app.Object(note).shape.rcText, (RECT{1004, 1020, 1097, 1080}));
    EXPECT_EQ(app.Bounds(note), (RECT{994, 1010, 1107, 1090}));
    EXPECT_TRUE(app.LooksClean());
}

TEST_F(NoteText, AnAlignmentCommandKeepsTheOtherBitsOfTheAlignmentByte) {
    app.Run([&] { app.Object(note).lpEditor->layout = TextLayoutWord::FromBits(0x88 | 0x11); });
    app.Command(Cmd::Id(Cmd::FirstTextAlignment + 4));
    EXPECT_EQ(app.Object(note).lpEditor->layout.ToBits() & 0xFF, 0xAAu);
    app.Command(Cmd::Id(Cmd::FirstTextAlignment + 8));
    EXPECT_EQ(app.Object(note).lpEditor->layout.ToBits() & 0xFF, 0xCCu);
    EXPECT_EQ(app.Chart().settings.bTextLayout, 8); // and new text is aligned so too
}

TEST_F(ShapeText, AutomaticColorFollowsTheFill) {
    app.Label(shape, "text");
    Paint(ColorKind::Fill1, RGB(0, 0, 128));
    EXPECT_EQ(FormatAt(0).color, kWhite);
    Paint(ColorKind::Fill1, RGB(255, 255, 0));
    EXPECT_EQ(FormatAt(0).color, kBlack);
}

TEST_F(ShapeText, AStyleFromTheToolbarKeepsEachShapesOwnColor) {
    const ObjectId light = app.DropShape("Process", Cell{4, 2});
    Paint(ColorKind::Fill1, RGB(255, 255, 0));
    app.Label(light, "light");
    app.Select({shape});
    Paint(ColorKind::Fill1, RGB(0, 0, 128));
    app.Label(shape, "dark");
    ASSERT_EQ(FormatAt(0).color, kWhite);

    app.Select({light});
    app.Run([] { SetColorTarget(ColorKind::Text); });
    app.Press("Ctrl+I");
    const RichTextEditor& editor = *app.Object(light).lpEditor;
    EXPECT_EQ(*GetRichTextStyleFormat(editor, editor.cells[0].style),
              (TextFormat{"Arial", 1000, FontStyle::Italic, kBlack}));
}

TEST_F(ShapeText, SpellingCorrectsTheSelectionAndThenTheRest) {
    constexpr int kWord = 1809, kChangeTo = 1810, kIgnoreAll = 1813, kChange = 1814, kChangeAll = 1815, kOptions = 1819,
                  kLanguage = 1821;
    WriteSetting("SpellNumLanguages", "2");
    WriteSetting("SpellLanguage2", "Other,2,128,en_US.lex,none.lex");
    ASSERT_TRUE(StartSpelling());
    const ObjectId other = app.DropShape("Process", Cell{4, 2});
    app.Label(other, "qzx teh qzx");
    app.Label(shape, "teh, a the the end");
    app.Command(Cmd::Spelling);
    EXPECT_EQ(GetWindowText(app.Dialog()), "Spelling - Selected Objects");
    EXPECT_EQ(GetWindowText(app.Control(kChangeTo)), "the,");
    app.ClickButton(kOptions);
    app.Choose(kLanguage, "Other");
    app.ClickButton(IDOK);
    app.ClickButton(kChangeAll);
    EXPECT_EQ(GetWindowText(app.Control(kWord)), "the the");
    app.ClickButton(kChange);
    app.ClickButton(IDYES);
    app.ClickButton(kIgnoreAll);
    EXPECT_EQ(app.MessageText(), "Spell check completed in chart.");
    app.ClickButton(IDOK);

    EXPECT_FALSE(app.Dialog());
    EXPECT_EQ(app.Text(shape), "the, a the end");
    EXPECT_EQ(app.Text(other), "qzx the qzx");
    EXPECT_TRUE(app.LooksClean());
    app.Press("Ctrl+Z");
    EXPECT_EQ(app.Text(other), "qzx teh qzx");
}

TEST_F(ShapeText, SpellingWorksInsideTheTextBeingEdited) {
    app.Type("teh end");
    app.Command(Cmd::Spelling);
    EXPECT_EQ(GetWindowText(app.Dialog()), "Spelling - Text");
    app.Press("Enter");
    app.ClickButton(IDNO);
    EXPECT_FALSE(app.Dialog());
    EXPECT_EQ(app.Text(shape), "the end");
}

} // namespace
} // namespace luma
