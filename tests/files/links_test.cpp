// Linked files found again from the chart's place, launch lines split and resolved, and numbers read from text.
#include "files/links/launch_line.h"
#include "files/links/link_paths.h"
#include "main/scratch.h"
#include "platform/base/bytes.h"
#include "platform/base/scope_exit.h"
#include "platform/system/files.h"
#include "platform/system/process.h"
#include "platform/system/profile.h"
#include "shell/util/paths.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace platform;

namespace luma {
namespace {

using Words = std::vector<std::string>;

// Makes a file in the scratch folder together with its parent folders and returns its path, which
// the tests compare with what a lookup finds. An executable gets exactly the owner's three rights,
// as permissions() replaces the mode.
std::string MakeFile(const std::string& name, std::string_view contents = "", bool executable = false) {
    const std::filesystem::path path = test::ScratchPath(name);
    MakeFolder(path.parent_path());
    EXPECT_EQ(ReplaceFileContents(path, BytesOf(contents)), FileError::None);
    if (executable) permissions(path, std::filesystem::perms::owner_all);
    return path;
}

TEST(Links, CountTheSharedFolderUnlessThatDoesNotFit) {
    Shape shape;
    // The paths share the four characters /a/b, but folders count only whole, so /a/ gives 3. Ten
    // characters remain behind it, in bx/link.lu as in the chart's b/chart.lu.
    shape.linkPath = "/a/bx/link.lu";
    ComputeLinkBase("/a/b/chart.lu", shape);
    EXPECT_EQ(shape.linkPrefixLength, 3);
    EXPECT_EQ(shape.linkTailLength, 10);

    // The folder /a/ is still shared, yet the 300-letter name makes the count 0. The shape is used
    // again, so the earlier 3 must be overwritten.
    ComputeLinkBase("/a/" + std::string(300, 'b') + "/chart.lu", shape);
    EXPECT_EQ(shape.linkPrefixLength, 0);
}

TEST(Links, WrittenWithDriveLettersAreFoundFromTheChartsPlace) {
    const std::string target = MakeFile("z/A/x/Link1.lu");
    Shape shape;
    shape.linkPath = R"(C:\A\X\LINK1.LU)";
    shape.linkPrefixLength = 5;
    shape.linkTailLength = 10;
    const std::string chart = test::ScratchPath("z/A/b/chart.lu");
    EXPECT_EQ(LinkCandidates(chart, shape, "/"), Words{target}) << "a drive letter is no file here";

    // Both counts exceed the link's 15 characters, so they cannot divide it and the list must stay
    // empty.
    shape.linkPrefixLength = shape.linkTailLength = 255;
    EXPECT_EQ(LinkCandidates(chart, shape, "/"), Words{});
}

TEST(Links, RelativeToTheChartsFile) {
    Shape shape;
    shape.linkPath = R"(..\b\target.lu)";
    // From the chart's folder tree/a the link leads to tree/b. No target file is made here: a
    // relative candidate is listed whether or not it exists.
    EXPECT_EQ(LinkCandidates(test::ScratchPath("tree/a/chart.lu"), shape, "/"),
              Words{test::ScratchPath("tree/b/target.lu")});
    EXPECT_EQ(LinkCandidates("Chart1", shape, "/"), Words{}) << "a chart never saved has no folder";
}

TEST(Launches, SplitAtBlanksOutsideQuotes) {
    // Leading and doubled blanks make no words, but an empty pair of quotes makes an empty one.
    // The semicolon and $(x) stay plain text.
    EXPECT_EQ(SplitCommandLine(R"(  "/my tools/run" a;b  "" $(x))"), (Words{"/my tools/run", "a;b", "", "$(x)"}));
}

TEST(Launches, NeverRunADocument) {
    const std::string viewer = MakeFile("viewer", "#!/bin/sh\n", true);
    const std::string document = MakeFile("report.txt", "rm -rf everything", true);
    // This must run before txt gets its entry below. Machines may or may not have an opener, so
    // both outcomes pass.
    const auto unassociated = BuildLaunchCommandLine(document, {"-x"});
    EXPECT_TRUE(!unassociated || unassociated->program == FindDocumentOpener());

    // The entry's ^.txt becomes the document's path, and the caller's arguments follow it.
    WriteProfileString("Extensions", "txt", viewer + " ^.txt");
    const auto line = BuildLaunchCommandLine(document, {"-x"});
    ASSERT_TRUE(line);
    EXPECT_EQ(line->program, viewer);
    EXPECT_EQ(line->arguments, (Words{document, "-x"}));
}

TEST(Launches, FindABareNameInTheLaunchFolderOrOnPathButNeverInTheCurrentFolder) {
    const std::string planted = MakeFile("here/helper", "#!/bin/sh\n", true);
    const std::string onPath = MakeFile("bin/helper", "#!/bin/sh\n", true);
    const std::string inFolder = MakeFile("launch/helper", "#!/bin/sh\n", true);
    const std::string otherFolder = GetPathDirectory(MakeFile("other/x"), true);
    const std::filesystem::path current = std::filesystem::current_path();
    // A copy is needed because setenv may invalidate the pointer that getenv returns.
    const std::string path = std::getenv("PATH");
    std::filesystem::current_path(GetPathDirectory(planted, true));
    // The current folder and PATH belong to the whole process and would carry over into later
    // tests. The guard refers to both saved values, so they must be declared before it.
    const ScopeExit restore([&] {
        std::filesystem::current_path(current);
        setenv("PATH", path.c_str(), 1);
    });

    const auto found = [](const std::string& name, const std::string& directory) {
        return FindLaunchProgram(name, directory, "Chart1").value_or(LaunchTarget{}).file;
    };
    // An empty entry and a dot in PATH both mean the current folder, where the planted helper
    // lies.
    setenv("PATH", ":.:here", 1);
    EXPECT_EQ(found("helper", ""), "");
    setenv("PATH", (".:" + GetPathDirectory(onPath, true)).c_str(), 1);
    EXPECT_EQ(found("helper", ""), onPath);
    // The other folder holds no helper, so the search goes on to PATH. The launch folder below has
    // one, which wins over PATH.
    EXPECT_EQ(found("helper", otherFolder), onPath);
    EXPECT_EQ(found("helper", GetPathDirectory(inFolder, true)), inFolder);
}

TEST(Launches, ReadRelativePathsAgainstTheChartsFolderAndNeverAgainstTheCurrentOne) {
    for (const char* planted : {"here/c/tool", "here/x/tool"}) MakeFile(planted, "#!/bin/sh\n", true);
    for (const char* wanted : {"charts/c/tool", "charts/x/tool"}) MakeFile(wanted, "#!/bin/sh\n", true);
    const std::filesystem::path current = std::filesystem::current_path();
    // From here/c both ./tool and ../x/tool would reach planted files, so a lookup against the
    // current folder gives a visibly wrong path.
    std::filesystem::current_path(test::ScratchPath("here/c"));
    const ScopeExit restore([&] { std::filesystem::current_path(current); });
    const std::string saved = test::ScratchPath("charts/c/chart.lu");
    const std::string untitled = "Chart1";
    const std::string absoluteFolder = test::ScratchPath("charts/x");

    struct Case {
        // An empty file means that no program may be found; an empty folder means that the launch
        // names none.
        std::string name, directory, chart, file, folder;
    };
    for (const auto& [name, directory, chart, file, folder] : std::vector<Case>{
             {"../x/tool", "", saved, "charts/x/tool", ""},
             {"./tool", ".", saved, "charts/c/tool", "charts/c"},
             {"tool", "../x", saved, "charts/x/tool", "charts/x"},
             {"./tool", "../c", saved, "charts/c/tool", "charts/c"},
             {"../x/tool", "", untitled, "", ""},
             {"./tool", "", untitled, "", ""},
             {"tool", ".", untitled, "", ""},
             {"tool", "../x", untitled, "", ""},
             {"tool", absoluteFolder, untitled, "charts/x/tool", "charts/x"},
             {test::ScratchPath("charts/c/tool"), "", untitled, "charts/c/tool", ""},
         }) {
        const auto target = FindLaunchProgram(name, directory, chart);
        const auto scratch = [](const std::string& path) { return path.empty() ? path : test::ScratchPath(path); };
        EXPECT_EQ(target ? target->file : "", scratch(file)) << name << " in " << directory << " of " << chart;
        if (target) EXPECT_EQ(target->folder, scratch(folder)) << name << " in " << directory << " of " << chart;
    }
    EXPECT_EQ(LaunchFolder("", untitled), "") << "a launch that names no folder needs none";
}

} // namespace
} // namespace luma
