// Files, locks, settings files, text conversion and the record codec.
#include "main/scratch.h"
#include "platform/base/ansi.h"
#include "platform/base/bytes.h"
#include "platform/base/lines.h"
#include "platform/base/scope_exit.h"
#include "platform/ole/storage.h"
#include "platform/system/files.h"
#include "platform/system/memory.h"
#include "platform/system/process.h"
#include "platform/system/profile.h"
#include "platform/system/resources.h"
#include "support/failing_files.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>
#include <tuple>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace platform {
namespace {

namespace fs = std::filesystem;

// Hands back the error instead of asserting on it, so that the tests can expect a refused
// replacement as well as a successful one.
FileError Put(const std::string& path, std::string_view text) {
    return ReplaceFileContents(path, BytesOf(text));
}

std::string Get(const std::string& path) {
    return TextOf(ReadFileContents(path).value());
}

TEST(Files, ReplacingKeepsPermissionsAndLinksAndLeavesNoTemporary) {
    const auto folder = test::ScratchPath("replace"), file = folder + "/a b.lu", link = folder + "/link.lu";
    // The scratch folder must not exist yet: a replacement makes no missing folders but reports
    // the path as not found.
    EXPECT_EQ(Put(file, "old"), FileError::PathNotFound);
    MakeFolder(folder);
    ASSERT_EQ(Put(file, "old"), FileError::None);
    // Reading and writing for the owner alone is narrower than what a new file gets under the
    // usual umask, so the later check shows that the mode was carried over and not just made
    // afresh.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    fs::create_symlink(file, link);

    // Written through the link, the text has to land in the file that the link points to. A rename
    // over the link itself would leave "old" in the file and turn the link into a plain file.
    ASSERT_EQ(Put(link, "new"), FileError::None);
    EXPECT_EQ(Get(file), "new");
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    // The two are the file and its link; a temporary left behind would make three.
    EXPECT_EQ(ListFiles(folder).size(), 2u);
    EXPECT_EQ(FindFileIgnoringCase(test::ScratchPath(""), "REPLACE/A B.LU"), file);
    // Only the folder's name is put in its spelling on disk; the dot and the closing slash come
    // back as they were given.
    EXPECT_EQ(FindFileIgnoringCase(test::ScratchPath(""), "Replace/./"), folder + "/./");
    // The folder holds "a b.lu", and matching just the end of that name is not enough.
    EXPECT_EQ(FindFileIgnoringCase(test::ScratchPath(""), "REPLACE/B.LU"), std::nullopt);
}

TEST(Files, AListingHoldsTheFilesAndTheLinksToFilesInOrder) {
    const auto folder = test::ScratchPath("listed");
    // A folder that does not exist gives an empty list, as does the path of a plain file at the
    // end of this test.
    EXPECT_EQ(ListFiles(folder), std::vector<std::string>{});
    MakeFolder(folder + "/sub");
    for (const char* name : {"b.lu", "A.lu", "sub/inner.lu"}) ASSERT_EQ(Put(folder + "/" + name, "x"), FileError::None);
    fs::create_symlink(folder + "/b.lu", folder + "/c-link");
    fs::create_symlink(folder + "/gone.lu", folder + "/dangling");
    fs::create_symlink(folder + "/sub", folder + "/folder-link");
    // The link to a file counts as a file. The subfolder, the file inside it, the link to nothing
    // and the link to a folder are left out, and the order is not that of creation, where "b.lu"
    // came first.
    EXPECT_EQ(ListFiles(folder), (std::vector<std::string>{"A.lu", "b.lu", "c-link"}));
    EXPECT_EQ(ListFiles(folder + "/b.lu"), std::vector<std::string>{});
}

TEST(Files, ReplacingKeepsTheOwnerAndGroup) {
    if (geteuid() != 0) GTEST_SKIP() << "only the superuser can give a file to another user";
    constexpr uid_t kOwner = 4321;
    constexpr gid_t kGroup = 8765;
    const auto file = test::ScratchPath("owned.lu");
    ASSERT_EQ(Put(file, "old"), FileError::None);
    ASSERT_EQ(chown(file.c_str(), kOwner, kGroup), 0);
    ASSERT_EQ(chmod(file.c_str(), 0640), 0);

    ASSERT_EQ(Put(file, "new"), FileError::None);
    struct stat status {};
    ASSERT_EQ(stat(file.c_str(), &status), 0);
    // The mask drops the file type bits of st_mode and keeps the permission bits with the set-id
    // and sticky ones. A file created anew by the superuser would belong to user 0, so the owner
    // has to be carried over explicitly.
    EXPECT_EQ(std::tuple(status.st_uid, status.st_gid, status.st_mode & 07777), std::tuple(kOwner, kGroup, 0640u));
    EXPECT_EQ(Get(file), "new");
}

TEST(Files, PathsJoinAsTheStandardLibraryJoinsThem) {
    // Among the cases, an absolute name replaces the folder ("/a" and "/b" give "/b"), an empty
    // name leaves a closing slash ("a" gives "a/"), and "../c" is joined without being resolved.
    const std::pair<std::string_view, std::string_view> kJoins[] = {
        {"/a/b", "c.lu"}, {"/a/b/", "c.lu"}, {"a", "b/c"}, {"", "c"},    {"a", ""},     {"", ""},
        {"/a", "/b"},     {"/", "c"},        {"a/.", "c"}, {"a//", "c"}, {"/a", "../c"}};
    for (const auto& [folder, name] : kJoins)
        EXPECT_EQ(JoinPath(folder, name), (fs::path(folder) / name).string()) << folder << " + " << name;
}

TEST(Files, PathsAreTakenApartAndMadeAbsoluteAsTheStandardLibraryDoes) {
    // Every path of up to seven slashes, dots and letters: each case of the parts' rules lies among them.
    std::vector<std::string> paths{""};
    // The list grows while it is walked: each path is extended by the three characters, so shorter
    // paths come before longer ones. The walk stops at the first path of seven characters, when
    // all 3280 paths of zero to seven characters are in the list.
    for (std::size_t next = 0; paths[next].size() < 7; ++next)
        for (const char character : {'/', '.', 'a'}) paths.push_back(paths[next] + character);
    for (const std::string& path : paths) {
        const fs::path standard(path);
        EXPECT_EQ(ParentPath(path), standard.parent_path().string()) << path;
        EXPECT_EQ(PathFileName(path), standard.filename().string()) << path;
        EXPECT_EQ(PathStem(path), standard.stem().string()) << path;
        if (!path.empty()) EXPECT_EQ(AbsolutePath(path), fs::absolute(standard).lexically_normal().string()) << path;
    }
    // The empty path stays empty and does not become the current folder, which is why the loop
    // leaves it out of this comparison.
    EXPECT_EQ(AbsolutePath(""), "");
}

TEST(Processes, ABareNameIsLookedUpOnPathAndNeverInTheCurrentFolder) {
    const auto here = test::ScratchPath("here"), onPath = test::ScratchPath("bin"), out = test::ScratchPath("out");
    for (const auto& [folder, text] : {std::pair(here, "planted"), std::pair(onPath, "found")}) {
        MakeFolder(folder);
        // The script writes to "part" and then renames it, so the loop below, which waits only for
        // "said" to exist, cannot read it half written. It calls mv by its full path because PATH
        // then names nothing but the test's own folder.
        ASSERT_EQ(Put(folder + "/helper", "#!/bin/sh\necho " + std::string(text) + " > part && /bin/mv part said\n"),
                  FileError::None);
        fs::permissions(folder + "/helper", fs::perms::owner_all);
    }
    MakeFolder(out);
    const fs::path current = fs::current_path();
    // A copy, since the text that getenv points to may change once setenv is called.
    const std::string path = std::getenv("PATH");
    fs::current_path(here);
    // The current folder and PATH belong to the whole process, so they are put back even when a
    // failed assertion leaves the test early.
    const ScopeExit restore([&] {
        fs::current_path(current);
        setenv("PATH", path.c_str(), 1);
    });

    // An empty entry and a dot both stand for the current folder in an ordinary search of PATH.
    // The helper lies there and could be run, yet neither entry may find it.
    setenv("PATH", ":.", 1);
    EXPECT_FALSE(StartProgram("helper", {}, out));
    setenv("PATH", onPath.c_str(), 1);
    ASSERT_TRUE(StartProgram("helper", {}, out));
    // The program runs on its own after the start, so its result is awaited for up to 500 times 10
    // milliseconds, about five seconds.
    for (int wait = 0; wait < 500 && !FileExists(out + "/said"); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(Get(out + "/said"), "found\n");
}

TEST(Files, ALockedFileCanBeReadButNotLockedEmptiedOrReplaced) {
    const auto path = test::ScratchPath("locked");
    ASSERT_EQ(Put(path, "kept"), FileError::None);
    // The lock lasts as long as this object stays open, and it holds against other opens in the
    // same process too.
    File lock(path, FileAccess::Read, FileShare::DenyWrite);

    EXPECT_EQ(File(path, FileAccess::Read, FileShare::DenyWrite).Error(), FileError::SharingViolation);
    EXPECT_EQ(File(path, FileAccess::Create).Error(), FileError::SharingViolation);
    EXPECT_EQ(Put(path, "lost"), FileError::SharingViolation);
    EXPECT_EQ(Get(path), "kept");
    lock.Close();
    EXPECT_EQ(Put(path, "next"), FileError::None);
}

TEST(Files, AReplacementThatFailsAtAnyStepKeepsTheOldFileAndSaysWhy) {
    const auto folder = test::ScratchPath("failing");
    const auto path = JoinPath(folder, "kept.lu"), settings = JoinPath(UserConfigFolder(), "F.INI");
    const auto compound = JoinPath(folder, "kept.stg");
    MakeFolder(folder);
    ASSERT_EQ(Put(path, "old"), FileError::None);
    ASSERT_EQ(Put(compound, "old"), FileError::None);
    ASSERT_TRUE(WritePrivateProfileString("Main", "Key", "old", "F.INI"));
    const auto oldSettings = Get(settings);
    // A write, a sync, a rename.
    const FileError errors[] = {FileError::DiskFull, FileError::WriteFault, FileError::WriteFault};
    // Step 1 fails the write, 2 the sync and 3 the rename. The inner blocks end one failure before
    // the next is set up, and none is left when the files are read after the loop.
    for (int step = 1; step <= 3; ++step) {
        {
            const test::FailingFileStep failing(folder, step);
            EXPECT_EQ(Put(path, "new"), errors[step - 1]) << step;
        }
        {
            const test::FailingFileStep failing(folder, step);
            const ComPtr<IStorage> storage = StgCreateDocfile(compound);
            // Creating the storage and its stream still succeeds; the failure comes out at Commit,
            // as the same write fault for all three steps, where Put tells a full disk apart.
            ASSERT_TRUE(storage && storage->CreateStream("CONTENTS"));
            EXPECT_EQ(storage->Commit(), STG_E_WRITEFAULT) << step;
        }
        const test::FailingFileStep failing(UserConfigFolder(), step);
        EXPECT_FALSE(WritePrivateProfileString("Main", "Key", "new", "F.INI")) << step;
    }
    EXPECT_EQ(Get(path), "old");
    EXPECT_EQ(Get(compound), "old");
    EXPECT_EQ(Get(settings), oldSettings);
    EXPECT_EQ(ListFiles(folder), (std::vector<std::string>{"kept.lu", "kept.stg"}));
    // Besides showing that no temporary is left, this needs a settings folder to which no other
    // test has written.
    EXPECT_EQ(ListFiles(UserConfigFolder()), std::vector<std::string>{"F.INI"});
}

TEST(Files, AReplacementRemovesWhatKilledOnesLeftInItsFolderAndNothingElse) {
    // This yields the number of a process that has surely ended. The wait is needed because a
    // child that has exited still exists as a process until its parent collects it, and _exit
    // keeps the child from running the test program's own exit handlers.
    const pid_t gone = fork();
    if (gone == 0) _exit(0);
    ASSERT_EQ(waitpid(gone, nullptr, 0), gone);
    const auto named = [](pid_t pid, std::string_view tail) {
        return ".lumadraft-" + std::to_string(pid) + std::string(tail);
    };
    // The stream is a temporary, closed at the end of its statement, so no late write can undo the
    // age set afterwards.
    const auto plant = [](const std::string& path, std::chrono::minutes age) {
        std::ofstream(path) << "left";
        fs::last_write_time(path, fs::file_time_type::clock::now() - age);
    };
    // Walks the folder directly because ListFiles would not show the subfolder that has to
    // survive.
    const auto names = [](const std::string& folder) {
        std::set<std::string> found;
        for (const auto& entry : fs::directory_iterator(folder)) found.insert(entry.path().filename());
        return found;
    };
    using std::chrono::minutes;
    const auto folder = test::ScratchPath("killed");
    MakeFolder(folder + "/" + named(gone, "-2.tmp"));
    // The link's target is made five minutes old below, so an age read through the link would
    // count as that of a leftover. The link and its target must both stay.
    fs::create_symlink(folder + "/target", folder + "/" + named(gone, "-3.tmp"));
    plant(folder + "/target", minutes(5));
    std::set<std::string> kept = names(folder);
    // Only a regular file with the exact name pattern, a process that is gone and some age is
    // removed. The kept rows each break one of these: too fresh, a process still running, a longer
    // name, no leading dot, a doubled dash, or no process number.
    for (const auto& [name, age, removed] : {std::tuple{named(gone, "-0.tmp"), minutes(5), true},
                                             {named(gone, "-17.tmp"), minutes(600), true},
                                             {named(gone, "-1.tmp"), minutes(0), false},
                                             {named(getpid(), "-0.tmp"), minutes(5), false},
                                             {named(gone, "-0.tmp.keep"), minutes(5), false},
                                             {named(gone, "-0.tmp").substr(1), minutes(5), false},
                                             {named(gone, "--0.tmp"), minutes(5), false},
                                             {".lumadraft-x-0.tmp", minutes(5), false}}) {
        plant(folder + "/" + name, age);
        if (!removed) kept.insert(name);
    }
    kept.insert("chart.lu");
    // A single replacement both writes the chart and clears the leftovers around it.
    ASSERT_EQ(Put(folder + "/chart.lu", "new"), FileError::None);
    EXPECT_EQ(names(folder), kept);
    EXPECT_EQ(Get(folder + "/target"), "left");

    // A file of a leftover's name that is itself being replaced is the old file, which is kept to the end.
    const std::string lookalike = folder + "/" + named(gone, "-4.tmp");
    plant(lookalike, minutes(5));
    fs::permissions(lookalike, fs::perms::owner_all);
    ASSERT_EQ(Put(lookalike, "new"), FileError::None);
    EXPECT_EQ(fs::status(lookalike).permissions(), fs::perms::owner_all) << "the old file's mode, so it was there";

    // Writing a setting clears leftovers in the settings folder in the same way.
    const std::string settingsLeftover = JoinPath(UserConfigFolder(), named(gone, "-0.tmp"));
    plant(settingsLeftover, minutes(5));
    ASSERT_TRUE(WritePrivateProfileString("Main", "Key", "value", "F.INI"));
    EXPECT_FALSE(fs::exists(settingsLeftover));
}

TEST(Profile, ADamagedFileGivesDefaultsAndKeepsItsOtherLines) {
    const auto path = JoinPath(UserConfigFolder(), "T.INI");
    // The text mixes stray bytes, an unclosed section, a line without a key, both kinds of line
    // ending and a last line without one. None of this may hide the entries around it.
    ASSERT_EQ(Put(path, "\xFF\xFE junk\n[\n=\n[Main]\r\n ; note\r\nSize = 12pt\r\nBad=x\n[Other]\nA=1"),
              FileError::None);
    // Section and key match whatever their case, and the number is read from the leading digits,
    // so "12pt" gives 12.
    EXPECT_EQ(GetPrivateProfileInt("main", "SIZE", 5, "T.INI"), 12);
    // A key that is there but holds no digits gives 0; the default of 5 is for a missing key, as
    // on the next line, where A stands only in the other section.
    EXPECT_EQ(GetPrivateProfileInt("Main", "Bad", 5, "T.INI"), 0);
    EXPECT_EQ(GetPrivateProfileInt("Main", "A", 5, "T.INI"), 5);

    EXPECT_TRUE(WritePrivateProfileString("Main", "Path", " /My Charts/Été ", "T.INI"));
    // No value at all removes the key, so that reading it later gives the caller's default.
    EXPECT_TRUE(WritePrivateProfileString("Main", "Size", std::nullopt, "T.INI"));
    // A line break in a value would start lines of its own, here a second [Other] section, so the
    // write is refused and the earlier path stays.
    EXPECT_FALSE(WritePrivateProfileString("Main", "Path", "a\n[Other]\nA=2", "T.INI"));
    EXPECT_EQ(GetPrivateProfileString("Main", "Path", "", "T.INI"), " /My Charts/Été ");
    EXPECT_EQ(GetPrivateProfileString("Main", "Size", "gone", "T.INI"), "gone");
    EXPECT_EQ(GetPrivateProfileInt("Other", "A", 0, "T.INI"), 1);
    EXPECT_NE(Get(path).find("; note"), std::string::npos);
}

TEST(Profile, ASettledFileIsReadAgainOnceItChanges) {
    const auto path = JoinPath(UserConfigFolder(), "S.INI");
    ASSERT_EQ(Put(path, "[Main]\nA=1\n"), FileError::None);
    // Only a file left alone for a moment is kept parsed.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    EXPECT_EQ(GetPrivateProfileInt("Main", "A", 0, "S.INI"), 1);
    EXPECT_EQ(GetPrivateProfileInt("Main", "A", 0, "S.INI"), 1);
    // The new text is exactly as long as the old, so the file's size cannot give the change away.
    ASSERT_EQ(Put(path, "[Main]\nA=2\n"), FileError::None);
    EXPECT_EQ(GetPrivateProfileInt("Main", "A", 0, "S.INI"), 2);
    fs::remove(path);
    EXPECT_EQ(GetPrivateProfileInt("Main", "A", 0, "S.INI"), 0);
}

// One locale and the texts that the settings must give for it. The last two hold "1" for yes and
// "0" for no.
struct Locale {
    const char* name;
    const char* order; ///< iDate: 0 month first, 1 day first, 2 year first.
    const char* dateSeparator;
    const char* decimal;
    const char* twentyFourHours;
    const char* inches;
};

class IntlSettings : public testing::TestWithParam<Locale> {};

// Each case runs in a process of its own, which reads the locale once.
TEST_P(IntlSettings, FollowTheLocaleUnlessTheSettingsFileSaysOtherwise) {
    const Locale& locale = GetParam();
    // This has to come before the first setting is read, and LC_ALL outranks the other locale
    // variables of the environment.
    setenv("LC_ALL", locale.name, 1);
    EXPECT_EQ(GetProfileString("intl", "iDate", ""), locale.order);
    EXPECT_EQ(GetProfileString("Intl", "sDate", ""), locale.dateSeparator);
    EXPECT_EQ(GetProfileString("intl", "sDecimal", ""), locale.decimal);
    EXPECT_EQ(GetProfileString("intl", "iTime", ""), locale.twentyFourHours);
    EXPECT_EQ(GetProfileString("intl", "iMeasure", ""), locale.inches);
    EXPECT_EQ(GetProfileString("intl", "sUnknown", "none"), "none");

    // A written value wins over the locale's, but a private settings file gets neither: it falls
    // back to the caller's default.
    ASSERT_TRUE(WriteProfileString("intl", "sDecimal", "#"));
    EXPECT_EQ(GetProfileString("intl", "sDecimal", ""), "#");
    EXPECT_EQ(GetPrivateProfileString("intl", "sDecimal", "none", "QOR.INI"), "none");
}

// Test names may hold only letters, digits and underscores, so the locale's name is cut at its
// dot: "en_US.UTF-8" becomes "en_US".
INSTANTIATE_TEST_SUITE_P(
    Locales, IntlSettings,
    testing::Values(Locale{"C.UTF-8", "0", "/", ".", "0", "1"}, Locale{"en_US.UTF-8", "0", "/", ".", "0", "1"},
                    Locale{"de_DE.UTF-8", "1", ".", ",", "1", "0"}, Locale{"ja_JP.UTF-8", "2", "/", ".", "1", "0"}),
    [](const auto& info) { return std::string(info.param.name).substr(0, std::string(info.param.name).find('.')); });

TEST(Ansi, EveryByteRoundTripsAndForeignCharactersBecomeQuestionMarks) {
    AnsiString all;
    for (int byte = 1; byte < 256; ++byte) all += char(byte);
    EXPECT_EQ(ToAnsi(ToUtf8(all)), all);
    // The first four characters have a byte each in Windows-1252. The other two have none, and
    // each becomes one question mark, however many bytes it takes in UTF-8.
    EXPECT_EQ(ToAnsi("É€…Ÿ→😀"), "\xC9\x80\x85\x9F??");
    // The capital of ÿ lies at 0x9F, not 0x20 below it as for most accented letters.
    EXPECT_EQ(AnsiUpper('\xFF'), '\x9F');
}

TEST(Lines, AreCutAsAStreamReadsThemWithAnEmptyLineKeptAndNoneAfterTheLastSeparator) {
    // Only the separator is cut off, so a carriage return stays in its line, and a zero byte is
    // text like any other.
    const struct {
        std::string_view text;
        std::vector<std::string> lines;
    } cases[] = {{"", {}},
                 {"one", {"one"}},
                 {"one\n", {"one"}},
                 {"\n", {""}},
                 {"one\n\ntwo\r\n", {"one", "", "two\r"}},
                 {std::string_view("a\0b\nc", 5), {std::string("a\0b", 3), "c"}}};
    for (const auto& [text, lines] : cases) {
        std::vector<std::string> seen;
        ForEachLine(text, [&](std::string_view line) { seen.emplace_back(line); });
        EXPECT_EQ(seen, lines) << text;
    }
    std::vector<std::string> folders;
    ForEachLine(
        "/bin::/usr/bin:", [&](std::string_view folder) { folders.emplace_back(folder); }, ':');
    EXPECT_EQ(folders, (std::vector<std::string>{"/bin", "", "/usr/bin"}));
}

TEST(StringTables, TakeEscapesAndCodesUpToTheQuoteAndSkipLinesWithoutANumberOrAText) {
    // The doubled backslashes put a single one into the table, so the escapes are left for
    // ReadStringTable to resolve.
    const std::string table = "12 Plain \"Save changes?\"\n"
                              "13 Escapes \"&Save\\tCtrl+S\\r\\nnext\\0end \\\"quoted\\\" \\\\ \\q\"\n"
                              "14 Codes \"\\x41\\x85\"\n"
                              "15 Unclosed \"cut before the last letter\n"
                              "16 Empty \"\"\n"
                              "Named \"no number\"\n"
                              "0 Zero \"no id\"\n"
                              "17 NoText\n"
                              "12 Again \"Replaced\" trailing words\n";
    // The entry already in the map must survive, since a table is added to what is there.
    std::map<StringId, std::string> strings{{StringId(99), "kept"}};
    ReadStringTable(table, strings);
    // The later line for 12 wins, and the words after its quote are ignored. Byte 0x85 is read as
    // ANSI and gives the ellipsis, an unknown escape gives its letter, and a text with no closing
    // quote loses its last character. The length of 35 is given because the text holds a zero.
    const std::map<StringId, std::string> expected{
        {StringId(12), "Replaced"}, {StringId(13), std::string("&Save\tCtrl+S\r\nnext\0end \"quoted\" \\ q", 35)},
        {StringId(14), "A\u2026"},  {StringId(15), "cut before the last lette"},
        {StringId(16), ""},         {StringId(99), "kept"}};
    EXPECT_EQ(strings, expected);
}

TEST(RecordCodec, ClampsWordsCutsTextsAndReadsZeroPastTheEnd) {
    // The filler shows which bytes the encoder leaves alone: here those at 4 and 8.
    Bytes record(9, 0xEE);
    POINT point{40000, -2};
    std::string text = "long";
    RecordEncoder write(record);
    // Each coordinate takes two bytes, low byte first: 40000 is held to 32767, stored as FF 7F,
    // and -2 becomes FE FF.
    write(0, point);
    // Of the three bytes, the last is kept for the closing zero, so "long" is cut to "lo".
    write.Text(5, 3, text);
    EXPECT_EQ(record, (Bytes{0xFF, 0x7F, 0xFE, 0xFF, 0xEE, 'l', 'o', 0, 0xEE}));

    RecordDecoder read(record);
    // x comes from bytes 6 and 7, the 'o' and the zero. y would need bytes 8 and 9, but the record
    // ends after 8, so it reads as 0 and not as half a word.
    read(6, point);
    EXPECT_EQ(point, (POINT{'o', 0}));
}

TEST(Memory, AStaleHandleFindsNothing) {
    const HGLOBAL block = GlobalAlloc(GHND, 5);
    EXPECT_EQ(GlobalSize(block), 5u);
    EXPECT_TRUE(GlobalFree(block));
    // A new block of the same size could take the place of the freed one; the old handle must not
    // reach it.
    const HGLOBAL next = GlobalAlloc(GHND, 5);
    EXPECT_EQ(GlobalLock(block), nullptr);
    EXPECT_FALSE(GlobalFree(block));
    EXPECT_TRUE(GlobalFree(next));
}

TEST(MulDiv, RoundsHalvesAwayFromZero) {
    EXPECT_EQ(MulDiv(5, 1, 2), 3);
    EXPECT_EQ(MulDiv(-5, 1, 2), -3);
    EXPECT_EQ(MulDiv(5, 1, -2), -3);
    EXPECT_EQ(MulDiv(-4, 1, -3), 1);
    // A zero divisor gives this fixed value instead of stopping the program.
    EXPECT_EQ(MulDiv(1, 1, 0), -32768);
}

} // namespace
} // namespace platform
