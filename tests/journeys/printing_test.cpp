// Page Setup and printing, with the PDF read back by poppler.
#include "chart/view/mapping.h"
#include "main/scratch.h"
#include "platform/base/rect.h"
#include "platform/base/scope_exit.h"
#include "platform/system/profile.h"
#include "platform/windows/dialog.h"
#include "platform/windows/file_dialog.h"
#include "platform/windows/queue.h"
#include "render/effects/venn.h"
#include "shell/util/intl.h"
#include "shell/util/printer.h"
#include "support/app.h"
#include "support/process.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <sstream>

using namespace platform;

namespace test {
namespace {

using namespace luma;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

// Drives the Page Setup and Print dialogs through their control ids, prints into a scratch PDF and
// checks that PDF's words, page facts and pixels. The fixture points the global printer at the
// scratch path, so a test builds a chart, prints and inspects. The readers run a tool afresh on
// whatever lies at that path, so they describe the latest print and must come after it. Some tests
// also change the global printer, the file dialog operator or the profile to steer a job
// elsewhere.
enum Control {
    kPaperList = 309,
    kLeftMargin,
    kRightMargin,
    kPageWidth = 314,
    kLandscape = 316,
    kSelectedObjects = 516,
    kAllCharts,
    kPrinterList = 548,
    kToFile = 520,
    kCopies = 522,
    kPrinterOptions = 553,
    kPrinter,
    kPagesWide,
    kPercent = 557,
    kReduceEnlarge,
    kFitToPages,
    kGrayScale = 731,
};

class Printing : public testing::Test {
protected:
    // Letter paper and inches are set here because expectations such as 612 x 792 and the limits
    // quoted in inches depend on them.
    Printing() {
        SetCurrentPrinter({"PDF", "PDF", pdf});
        gCurrentPrinter.devMode->dmPaperSize = DMPAPER_LETTER;
        gIntl.metricUnits = false;
    }

    /// A labelled shape, put on any page.
    ObjectId Put(std::string_view text, POINT at) {
        // The drop uses one fixed point and the shape is then moved by its rectangles, so the
        // target may lie on a page that is out of view.
        const ObjectId id = app.DropShape("Rectangle", POINT{1200, 1200});
        app.Label(id, text);
        // Measured from where the shape really landed: a centre of 1200,1200 and a target of
        // 500,500 give a move of -700,-700.
        const POINT way = at - app.Centre(id);
        app.Object(id).rcBounds = Moved(app.Bounds(id), way);
        // The text has a rectangle of its own in chart coordinates; left behind, the label would
        // print where the shape was dropped.
        app.Object(id).shape.rcText = Moved(app.Object(id).shape.rcText, way);
        app.Run([&] { InvalidateChartRect(app.View()); });
        return id;
    }
    // Columns and rows count from zero, and a page here is the area inside the margins, so 1,1 is
    // the far corner of the first page.
    POINT PageCorner(int column, int row) const {
        return {column * app.Chart().settings.nPrintCx, row * app.Chart().settings.nPrintCy};
    }

    /// The words on each page, in alphabetical order.
    std::vector<std::string> Pages() const {
        // pdftotext ends each page with a form feed, so a page without words still yields an empty
        // string. If the tool fails there are no pages at all.
        std::istringstream text(OutputOf("pdftotext " + pdf + " -").value_or(""));
        std::vector<std::string> pages;
        for (std::string page; std::getline(text, page, '\f');) {
            std::istringstream stream(page);
            pages.emplace_back();
            // The set sorts the words and drops repeats, which frees the result from the order in
            // which the text was drawn. They are joined without spaces: "Top" and "Low" become
            // "LowTop".
            for (const std::string& word : std::set<std::string>(std::istream_iterator<std::string>(stream), {}))
                pages.back() += word;
        }
        return pages;
    }
    std::string Info() const { return OutputOf("pdfinfo " + pdf).value_or(""); }

    /// The first page at 80 pixels to the inch, which is one pixel for four chart units.
    Picture Sheet() const {
        std::istringstream ppm(OutputOf("pdftoppm -r 80 -f 1 -l 1 " + pdf).value_or(""));
        Picture sheet;
        // Takes the magic number and later the maximum value. The get() after them swallows the
        // one whitespace byte that ends a PPM header; otherwise the colours would be read one byte
        // out of step.
        std::string ignored;
        (ppm >> ignored >> sheet.width >> sheet.height >> ignored).get();
        // Unformatted reads, since a colour byte may have the value of a space. RGB narrows each
        // to a byte, so the sign of char does no harm.
        for (char rgb[3]; ppm.read(rgb, 3);) sheet.pixels.push_back(RGB(rgb[0], rgb[1], rgb[2]));
        return sheet;
    }
    // Takes chart units on the first page. The margins are added because the sheet shows the whole
    // paper: with a left margin of 160, x = 500 is pixel 165.
    COLORREF PrintedAt(POINT point) const {
        const PageSetup& page = app.Chart().settings.pageSetup;
        return Sheet().At({(page.left + point.x) / 4, (page.top + point.y) / 4});
    }

    // Clicks the choices in the order given. A message that OK brings up is left open for the test
    // to read and answer.
    void Print(std::initializer_list<Control> choices = {}) {
        app.Command(Cmd::Print);
        for (const Control choice : choices) app.ClickButton(choice);
        app.ClickButton(IDOK);
    }
    /// Presses OK, and dismisses the complaint that this brings.
    std::string Complaint() {
        // If OK raises no message the result is empty, and the second click is skipped so that it
        // cannot land on some other window.
        app.ClickButton(IDOK);
        const std::string text = app.MessageText();
        if (!text.empty()) app.ClickButton(IDOK);
        return text;
    }

    // Constructed before the constructor's body runs, so the printer and units set there replace
    // whatever starting the application chose.
    App app;
    const std::string pdf = ScratchPath("printed.pdf");
};

TEST_F(Printing, PagesComeColumnByColumnOrFittedOntoOne) {
    app.NewChart(TemplateKind::Freestyle);
    // Three rows to a column: page 4 goes to column 1, row 1 and is labelled E. Alphabetical
    // output therefore means that the first column was finished before the second began.
    for (int page = 0; page < 6; ++page)
        Put(std::string(1, char('A' + page)), PageCorner(page / 3, page % 3) + POINT{500, 500});
    app.Command(Cmd::PrintButton);
    EXPECT_THAT(Pages(), ElementsAre("A", "B", "C", "D", "E", "F"));
    EXPECT_THAT(Info(), HasSubstr("612 x 792"));
    Print({kFitToPages});
    EXPECT_THAT(Pages(), ElementsAre("ABCDEF"));

    // Far below the other shapes, so one sheet holds everything only if the fit is worked out
    // again.
    Put("Z", PageCorner(0, 10) + POINT{500, 500});
    app.Command(Cmd::PrintButton);
    EXPECT_THAT(Pages(), ElementsAre("ABCDEFZ")) << "the toolbar keeps the scaling";
}

TEST_F(Printing, ASelectedObjectPrintsAloneOnEveryPageThatItMeetsAndNotInTheMargins) {
    app.NewChart(TemplateKind::Freestyle);
    const ObjectId other = Put("Other", {500, 500}), selected = Put("Chosen", {900, 900});
    app.Select({selected});
    // Reaches 300 units past the corner where four pages meet, so the shape touches all four. Its
    // text rectangle stays put, which is why the last three pages have no words.
    app.Object(selected).rcBounds = RectBetween({700, 700}, PageCorner(1, 1) + POINT{300, 300});
    app.Object(selected).shape.style.fill1 = RGB(255, 0, 0);
    Print({kSelectedObjects, kGrayScale});
    EXPECT_THAT(Pages(), ElementsAre("Chosen", "", "", ""));
    EXPECT_EQ(PrintedAt(app.Centre(other)), kWhite);
    // Red turned to grey by the usual luminance weights: 0.299 x 255 is about 76.
    EXPECT_EQ(PrintedAt(PageCorner(1, 1) - POINT{20, 20}), RGB(76, 76, 76));
    // Just right of the printable area, at a height that the shape covers: the shape goes on there
    // in the chart, but the margin must stay blank.
    EXPECT_EQ(PrintedAt({PageCorner(1, 1).x + 20, 2000}), kWhite);
}

TEST_F(Printing, VennOverlapsAreBlendedOnPaper) {
    app.NewChart(TemplateKind::Venn);
    std::vector<COLORREF> fills;
    for (int i = 0; const char* name : {"Blue Set", "Yellow Set", "Red Set"})
        fills.push_back(app.Object(app.DropShape(name, Cell{++i, 2})).shape.style.fill1);
    Print();
    const Picture sheet = Sheet();
    // The three pairs and the triple. Colours are compared exactly, and the threshold of 100
    // pixels keeps a few stray edge pixels from passing for an overlap.
    for (const auto& subset : {std::vector{fills[0], fills[1]}, {fills[0], fills[2]}, {fills[1], fills[2]}, fills})
        EXPECT_GT(std::ranges::count(sheet.pixels, BlendOverlapColor(subset, false)), 100);
}

TEST_F(Printing, TheDialogRefusesBadNumbers) {
    app.NewChart(TemplateKind::Freestyle);
    app.Command(Cmd::Print);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(app.Dialog(), kSelectedObjects)));
    const std::tuple<Control, const char*, const char*> cases[] = {{kPercent, "401", "Scaling is too big."},
                                                                   {kPercent, "10", "Scaling is too small."},
                                                                   {kPagesWide, "15", "Not a valid page range."},
                                                                   {kCopies, "0", "Number of copies"}};
    // A refusal leaves the dialog open, and bad values are not put back between cases. By the time
    // copies is 0, the pages field was last given 15, yet the complaint must be about copies.
    for (const auto& [field, text, message] : cases) {
        app.Fill(field, text);
        EXPECT_THAT(Complaint(), StartsWith(message));
        EXPECT_EQ(GetFocus(), app.Control(field));
    }
    app.ClickButton(IDCANCEL);
    EXPECT_FALSE(std::filesystem::exists(pdf));
}

TEST_F(Printing, ClickingIntoAScalingFieldChoosesItsScaling) {
    app.NewChart(TemplateKind::Freestyle);
    app.Command(Cmd::Print);
    // The first pass leaves fitting to pages checked, so the second has to switch the choice.
    for (const auto& [field, option] : {std::pair{kPagesWide, kFitToPages}, {kPercent, kReduceEnlarge}}) {
        app.Click(app.Control(field));
        EXPECT_EQ(IsDlgButtonChecked(app.Dialog(), option), BST_CHECKED) << field;
    }
    app.ClickButton(IDCANCEL);
}

TEST_F(Printing, PageSetupChangesThePagesAndTheUnitsAndKeepsBadValuesOut) {
    app.NewChart(TemplateKind::Freestyle);
    app.Command(Cmd::PageSetup);
    app.Fill(kPageWidth, "0.5");
    EXPECT_THAT(Complaint(), StartsWith("Page dimensions must be between 1 and 100 inches"));
    // A valid width again, so that the next complaint can be about the margins.
    app.Fill(kPageWidth, "8.5");
    app.Fill(kLeftMargin, "7");
    EXPECT_THAT(Complaint(), StartsWith("Invalid margins"));
    app.Fill(kLeftMargin, "1");
    app.Fill(kRightMargin, "1");
    app.Choose(kPaperList, "A4    21 x 29.7 cm");
    // The second click must not turn the page back: the size expected below is still the wide one.
    app.ClickButton(kLandscape);
    app.ClickButton(kLandscape);
    // Choosing a paper listed in centimetres converts the fields, so the 1 inch typed above now
    // reads 2.54.
    EXPECT_EQ(GetDlgItemText(app.Dialog(), kLeftMargin), "2.54");
    app.ClickButton(IDOK);

    // A copy, because the chart it comes from is closed before the comparison at the end.
    const PageSetup page = app.Chart().settings.pageSetup;
    // There are 320 units to the inch: 29.7 cm / 2.54 x 320 rounds to 3742, and 21 cm to 2646. The
    // two margins of an inch take 640.
    EXPECT_EQ((SIZE{page.cx, page.cy}), (SIZE{3742, 2646}));
    EXPECT_EQ(app.Chart().settings.nPrintCx, 3742 - 640);
    EXPECT_TRUE(gIntl.metricUnits);
    EXPECT_TRUE(app.LooksClean());

    const std::string path = ScratchPath("landscape.lu");
    // Answers both the save and the open dialog with the same path, so the page setup makes the
    // trip through the file.
    SetFileDialogOperator([&](FileDialog& dialog) { dialog.SetFileName(path), dialog.Accept(); });
    for (const auto command : {Cmd::SaveAs, Cmd::Close, Cmd::Open}) app.Command(command);
    EXPECT_EQ(app.Chart().settings.pageSetup, page);
}

TEST_F(Printing, AChartLargerThanThePaperAsksFirstAndKeepsItsOwnPage) {
    app.NewChart(TemplateKind::Freestyle);
    Put("Top", {500, 500});
    // Fits the 14 inch page of 4480 units but lies below the 3520 units of Letter paper, so it
    // lands on a second sheet until A3 is chosen.
    Put("Low", {500, 3700});
    app.Command(Cmd::PageSetup);
    app.Choose(kPaperList, "Legal    8 ½ x 14 in");
    app.ClickButton(IDOK);
    Print();
    EXPECT_THAT(app.MessageText(), HasSubstr("Print anyway?"));
    app.ClickButton(IDNO);
    EXPECT_FALSE(std::filesystem::exists(pdf));
    Print();
    app.ClickButton(IDYES);
    EXPECT_THAT(Pages(), ElementsAre("Top", "Low"));
    EXPECT_EQ(app.Chart().settings.pageSetup.cy, 4480);

    app.Command(Cmd::Print);
    app.ClickButton(kPrinter);
    app.ClickButton(kPrinterOptions);
    app.Choose(kPaperList, "A3    29.7 x 42 cm");
    // One OK each for the printer's options, the printer setup and the Print dialog. A3 is larger
    // than the chart's page, so no question comes between.
    for (int dialog = 0; dialog < 3; ++dialog) app.ClickButton(IDOK);
    EXPECT_THAT(Pages(), ElementsAre("LowTop"));
    EXPECT_THAT(Info(), HasSubstr("(A3)"));
}

TEST_F(Printing, APrinterChosenInSetupKeepsItsWholePort) {
    // The spaces matter: a port cut off at the first one would name another file.
    const std::string named = ScratchPath("print on demand.pdf");
    WriteProfileString("windows", "device", "PDF,PDF," + named);
    // Removes the entry however the test ends, so that later tests do not find this printer.
    const ScopeExit forget([] { WriteProfileString("windows", "device", std::nullopt); });
    app.NewChart(TemplateKind::Freestyle);
    Put("A", {500, 500});
    app.Command(Cmd::Print);
    app.ClickButton(kPrinter);
    app.Choose(kPrinterList, "PDF on " + named);
    app.ClickButton(IDOK);
    EXPECT_EQ(GetDlgItemText(app.Dialog(), 514), "PDF on " + named);
    app.ClickButton(IDOK);
    EXPECT_TRUE(std::filesystem::exists(named));
}

TEST_F(Printing, EachChartPrintedToAFileIsNamedInItsQuestion) {
    app.NewChart(TemplateKind::Freestyle);
    Put("Kept", {500, 500});
    // Only the path is changed and no file is written; the question's title and suggested name are
    // taken from the path.
    app.Run([&] { app.Chart().szPath = ScratchPath("Budget Plan.lu"); });
    app.NewChart(TemplateKind::Freestyle);
    Put("New", {500, 500});
    const std::string untitled = app.Chart().szPath;
    ASSERT_FALSE(untitled.empty());

    std::vector<std::pair<std::string, std::string>> asked;
    SetFileDialogOperator([&](FileDialog& dialog) {
        asked.emplace_back(dialog.Title(), dialog.FileName());
        // Numbered in the order of asking, so 2.pdf exists only if the second chart was printed
        // too. The order of the charts themselves is left open below.
        dialog.SetFileName(ScratchPath(std::to_string(asked.size()) + ".pdf"));
        dialog.Accept();
    });
    Print({kAllCharts, kToFile});
    const std::string stem = std::filesystem::path(untitled).stem().string();
    EXPECT_THAT(asked,
                testing::UnorderedElementsAre(
                    std::pair{"Print to File: Budget Plan.lu", "Budget Plan.pdf"},
                    std::pair{"Print to File: " + std::filesystem::path(untitled).filename().string(), stem + ".pdf"}));
    EXPECT_TRUE(std::filesystem::exists(ScratchPath("2.pdf")));
}

TEST_F(Printing, ACancelledJobLeavesNothingAndAFailedOneIsReported) {
    app.NewChart(TemplateKind::Freestyle);
    Put("A", {500, 500});
    SetFileDialogOperator([&](FileDialog& dialog) {
        // Posted rather than sent, so the cancel waits in the queue until the file question has
        // been answered. The status window must already exist at this point to be found.
        PostMessage(FindWindow("", "Print Chart Status"), WM_COMMAND, IDCANCEL);
        dialog.SetFileName(pdf);
        dialog.Accept();
    });
    Print({kToFile});
    EXPECT_FALSE(app.Dialog());
    EXPECT_FALSE(std::filesystem::exists(pdf));
    EXPECT_TRUE(IsWindowEnabled(app.MainWindow()));

    // The folder does not exist, so the output cannot be created and the job has to end in a
    // message.
    gCurrentPrinter.name.port = ScratchPath("no such folder/printed.pdf");
    Print();
    EXPECT_EQ(app.MessageText(), "Cannot print.");
}

} // namespace
} // namespace test
