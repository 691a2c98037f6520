// What is shipped to teach the program: the help pages, the samples and the Quick Tours.
#include "chart/dialogs/template_gallery.h"
#include "chart/view/used_pages.h"
#include "chart/view/window_list.h"
#include "files/commands/file_access.h"
#include "platform/base/bytes.h"
#include "platform/system/files.h"
#include "platform/windows/dialog.h"
#include "platform/windows/help.h"
#include "shell/help/help_topics.h"
#include "strings/files_commands.h"
#include "support/app.h"
#include "support/file_dialogs.h"

#include <filesystem>
#include <regex>
#include <set>

using namespace platform;

namespace luma {
namespace {

using test::App;

// Gathers the topics by asking for each possible prompt, dialog, message and chart kind, not from
// a list that could fall behind. The set drops those that come up more than once.
std::set<HelpTopic> TopicsThatTheProgramAsksFor() {
    std::set<HelpTopic> topics{HelpTopic::UsingTheProgram, HelpTopic::UsingHelp, HelpTopic::SpeedKeys};
    // The counter is an int because a 16-bit one would wrap from 65535 to 0 and the loop would not
    // end.
    for (int id = 0; id <= UINT16_MAX; ++id) {
        topics.insert({PromptHelpContext(StringId(id)), SubjectHelpContext({HelpSubject::Kind::Dialog, id}),
                       SubjectHelpContext({HelpSubject::Kind::Message, id})});
    }
    for (int kind = 0; kind <= UINT8_MAX; ++kind) {
        const KindTopics ofKind = TopicsOfKind(TemplateKind(kind));
        topics.insert({ofKind.overview, ofKind.building, ofKind.cueCard});
    }
    // None stands for the lack of a topic, and Contents may rightly show the index page, which the
    // test takes as a sign that a topic has no page.
    topics.erase(HelpTopic::None);
    topics.erase(HelpTopic::Contents);
    return topics;
}

TEST(Guide, EveryContextHasAPageAndEveryLinkLeadsToOne) {
    InitWindowSystem();
    for (const HelpTopic topic : TopicsThatTheProgramAsksFor()) {
        EXPECT_TRUE(WinHelp({}, HELP_CONTEXT, DWORD(topic))) << DWORD(topic);
        // Help that opens at the index did not find the topic, so success from WinHelp is not
        // enough.
        EXPECT_NE(GetHelpPage(HelpWindow::Main), "index.md") << DWORD(topic);
    }

    const std::filesystem::path folder = JoinPath(ShippedDataFolder(), "resources/qorluma/help");
    // Matches the "](target)" part of a Markdown link; the first group is the target, up to the
    // closing bracket.
    const std::regex link(R"(\]\(([^)]*)\))");
    for (const auto& page : std::filesystem::directory_iterator(folder)) {
        // The iterators below point into this string, so it has to live as long as the search
        // through the page.
        const std::string text(TextOf(ReadFileContents(page.path()).value()));
        // Each target is taken as a file name within the help folder, so a link with an anchor
        // after the name would fail here.
        for (std::sregex_iterator found(text.begin(), text.end(), link), end; found != end; ++found)
            EXPECT_TRUE(FileExists(folder / found->str(1))) << page.path().filename() << " links to " << found->str(1);
    }
}

TEST(Guide, AFirstChartGetsItsCueCardBesideThePaletteUntilThatIsClosed) {
    App app;
    app.NewChart(TemplateKind::Flow);
    EXPECT_EQ(GetHelpPage(HelpWindow::CueCards), "cue-flowchart.md");
    // The card may touch the palette but not cover it: its right edge lies at or before the
    // palette's left.
    EXPECT_LE(GetHelpWindowRect(HelpWindow::CueCards).value().right,
              GetWindowRect(app.ViewState().hwndChartPalette).left);
    app.NewChart(TemplateKind::Venn);
    EXPECT_EQ(GetHelpPage(HelpWindow::CueCards), "cue-venn-diagram.md");

    // Once the user closes the card, a chart of yet another kind must not bring it back.
    CloseHelpWindow(HelpWindow::CueCards);
    app.NewChart(TemplateKind::Org);
    EXPECT_FALSE(IsHelpWindowOpen(HelpWindow::CueCards));
}

TEST(Guide, SamplesOpensAChartOfEveryKind) {
    App app({"/E"});
    app.ClickButton(IDOK);
    std::set<TemplateKind> kinds;
    for (const auto& file : std::filesystem::directory_iterator(ShippedFolder(Str::SamplesFolder))) {
        if (file.path().extension() != ".luw") continue;
        SCOPED_TRACE(file.path().filename());
        // The answer is prepared before the gallery runs, since the gallery's Samples choice asks
        // for a file.
        test::AnswerFileDialogs(file.path().filename());
        app.Run([&] { CreateChartFromGallery(app.MainWindow(), kGallerySamples); });
        ASSERT_EQ(app.MessageText(), "");
        EXPECT_GT(app.Chart().nObjects, 5);
        EXPECT_FALSE(app.Chart().fModified);
        // The product of pages across and down is 1 only when the sample fits on a single page.
        EXPECT_EQ(GetChartUsedPages(app.Chart()).across * GetChartUsedPages(app.Chart()).down, 1);
        kinds.insert(app.Chart().header.chartKind);
        app.Command(Cmd::Close);
    }
    // A set counts each kind once, so a second sample of one kind cannot make up for a missing
    // one.
    EXPECT_EQ(kinds.size(), 20);
}

TEST(Guide, EachQuickTourOpensOnItsFirstPageAndTurnsThemInOrder) {
    const std::pair<int, std::string> kTours[] = {{725, "Building"}, {726, "Customizing"}, {727, "Helpful"}};
    App app({"/E"});
    app.ClickButton(IDOK);
    for (const auto& [button, name] : kTours) {
        app.Command(Cmd::QuickTour);
        app.ClickButton(button);
        ASSERT_EQ(app.MessageText(), "");
        for (const char* page : {"-1.lu", "-2.lu", "-3.lu", "-4.lu"}) {
            // The names are put together from tour and page, such as "Building-1.lu" up to
            // "Building-4.lu".
            EXPECT_EQ(std::filesystem::path(app.Chart().szPath).filename(), name + page);
            app.Command(Cmd::NextChart);
        }
    }
    app.Command(Cmd::ExitQuickTour);
    // Leaving the tour closes its pages, the ones passed by as well as the last one shown.
    EXPECT_TRUE(OpenCharts().empty());
}

} // namespace
} // namespace luma
