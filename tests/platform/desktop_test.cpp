// The clipboard, within this process and across to another, the file dialogs, and starting without a display.
#include "main/scratch.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/printer.h"
#include "platform/graphics/printing_module.h"
#include "platform/graphics/surface.h"
#include "platform/system/files.h"
#include "platform/system/process.h"
#include "platform/windows/clipboard.h"
#include "platform/windows/file_dialog.h"

#include <QClipboard>
#include <QDir>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMimeData>
#include <QProcess>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <filesystem>

namespace {
using namespace platform;

// The zero, the 255 and the reversed line ending would show up any treatment of private data as
// text.
const Bytes kPrivateBytes{1, 0, 255, 13, 10};

/// An inch by half an inch: red on the left, nothing on the right.
MetafilePicture HalfRedPicture() {
    const HDC dc = CreateMetaFile();
    // The window is 10 x 10 units whatever the picture's shape, so the red rectangle, 5 units
    // wide, covers the left half once the picture is stretched to 2540 x 1270 hundredths of a
    // millimetre.
    SetWindowExt(dc, 10, 10);
    FillSolidRect(dc, {0, 0, 5, 10}, RGB(255, 0, 0));
    return {MM_ANISOTROPIC, 2540, 1270, CloseMetaFileToBytes(dc)};
}

void CopyEverything() {
    // Keeps the clipboard open until the function returns; the formats have to be set within that
    // time.
    const ScopedClipboard clipboard({});
    EmptyClipboard();
    // Text in the Windows code page, where 0xE9 is é and 0x80 is the euro sign. The x after the
    // terminating zero must not come back.
    SetClipboardData(CF_TEXT, Bytes{'C', 'a', 'f', 0xE9, '\r', '\n', 0x80, 0, 'x'});
    SetClipboardData(RegisterClipboardFormat("Test Shapes"), kPrivateBytes);
    SetClipboardData(CF_METAFILEPICT, PackMetafilePicture(HalfRedPicture()));
}

void ExpectEverything() {
    // Other programs see Unicode with plain line feeds, whereas GetClipboardData below returns the
    // original bytes up to and including the zero.
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "Café\n€");
    EXPECT_EQ(GetClipboardData(CF_TEXT), (Bytes{'C', 'a', 'f', 0xE9, '\r', '\n', 0x80, 0}));
    // The name differs in case from the one that CopyEverything registers, yet must lead to the
    // same format.
    const UINT format = RegisterClipboardFormat("TEST shapes");
    EXPECT_EQ(GetClipboardData(format), kPrivateBytes);
    EXPECT_THAT(EnumClipboardFormats(), testing::UnorderedElementsAre(CF_TEXT, CF_METAFILEPICT, format));
    EXPECT_EQ(GetClipboardPicture().value().bytes, HalfRedPicture().bytes);

    const QImage png = QImage::fromData(QGuiApplication::clipboard()->mimeData()->data("image/png"));
    // Asserted, because the size and pixel checks below mean nothing on a null image.
    ASSERT_FALSE(png.isNull());
    EXPECT_EQ(png.width(), 2 * png.height());
    // Samples the middle of each half: the left one is red, and the right one, where the metafile
    // draws nothing, must come out white.
    EXPECT_EQ(png.pixel(png.width() / 4, 5), qRgb(255, 0, 0));
    EXPECT_EQ(png.pixel(png.width() * 3 / 4, 5), qRgb(255, 255, 255));
}

TEST(Clipboard, HoldsSeveralFormatsUntilAnotherProgramTakesIt) {
    CopyEverything();
    EXPECT_TRUE(OwnsClipboard());
    ExpectEverything();

    QImage outside(2, 1, QImage::Format_ARGB32);
    outside.setPixel(0, 0, qRgba(0, 0, 255, 255));
    outside.setPixel(1, 0, qRgba(0, 0, 0, 0));
    // Setting the image through Qt, past the platform layer, plays the part of another program
    // taking the clipboard.
    QGuiApplication::clipboard()->setImage(outside);
    EXPECT_FALSE(OwnsClipboard());
    EXPECT_THAT(EnumClipboardFormats(), testing::ElementsAre(CF_DIB, CF_BITMAP));
    // Bitmap bits are in the order blue, green, red and an unused byte, so the first pixel is
    // blue. The second was fully transparent and must arrive as white, not as the black in its
    // colour channels.
    EXPECT_EQ(GetBitmapBits(OwnedBitmap(CreateDIBitmap(GetClipboardData(CF_DIB).value()))),
              (Bytes{255, 0, 0, 0, 255, 255, 255, 0}));
    EXPECT_FALSE(SetClipboardText("not open"));
}

TEST(Display, WithoutOneTheProgramSaysSoAndEnds) {
    const std::string program = JoinPath(std::filesystem::path(ProgramPath()).parent_path().string(), "qorluma");
    if (!IsExecutableFile(program)) GTEST_SKIP() << "The program is not built.";
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // main sets QT_QPA_PLATFORM to offscreen for this process, and a child inheriting it could
    // start without any display.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) environment.remove(name);
    QProcess child;
    child.setProcessEnvironment(environment);
    child.start(QString::fromStdString(program), {});
    ASSERT_TRUE(child.waitForFinished(60'000)) << "It went on running where nobody can see it.";
    EXPECT_EQ(child.exitCode(), EXIT_FAILURE);
    EXPECT_THAT(child.readAllStandardError().toStdString(), testing::HasSubstr("no display"));
}

/// Runs one of the disabled tests below in a process of its own on an X display, serving this one's events meanwhile.
int RunOnDisplay(const QString& display, const QString& test) {
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", display);
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    // An event loop rather than a blocking wait: when this process owns the clipboard, it has to
    // answer the child's requests for the data, and a blocked owner would leave the child waiting.
    QEventLoop loop;
    QObject::connect(&child, &QProcess::finished, &loop, &QEventLoop::quit);
    child.start(QString::fromStdString(ProgramPath()), {"--gtest_also_run_disabled_tests", "--gtest_filter=" + test});
    // A child that never started sends no finished signal, so the loop would not end.
    if (child.waitForStarted()) loop.exec();
    // UnknownError is what QProcess reports when no error has occurred. A crash or a failed start
    // gives -1, which callers cannot mistake for the success code 0.
    return child.exitStatus() == QProcess::NormalExit && child.error() == QProcess::UnknownError ? child.exitCode()
                                                                                                 : -1;
}

TEST(Clipboard, CrossesToAnotherProcess) {
    EnsureApplication();
    QProcess server;
    // Xvfb picks a free display number itself and writes it to descriptor 1, its standard output,
    // once it is ready. Waiting for the whole line therefore also waits for the server.
    server.start("Xvfb", {"-displayfd", "1", "-nolisten", "tcp"});
    while (!server.canReadLine()) ASSERT_TRUE(server.waitForReadyRead()) << "Xvfb did not start";
    // A line "99" becomes display ":99". The copying process started here runs the pasting one in
    // turn, so the owner is still alive while its data is read.
    EXPECT_EQ(RunOnDisplay(":" + server.readLine().trimmed(), "ClipboardPeer.DISABLED_Copies"), 0);
    server.terminate();
    server.waitForFinished();
}

// The two ends of the test above. They are not run by themselves.
TEST(ClipboardPeer, DISABLED_Copies) {
    // Replaces the offscreen platform set by main, which would not reach the X server. It must
    // come before the first clipboard call, since the platform is chosen when the application is
    // created.
    qputenv("QT_QPA_PLATFORM", "xcb");
    CopyEverything();
    EXPECT_EQ(RunOnDisplay(qEnvironmentVariable("DISPLAY"), "ClipboardPeer.DISABLED_Pastes"), 0);
}

TEST(ClipboardPeer, DISABLED_Pastes) {
    qputenv("QT_QPA_PLATFORM", "xcb");
    // The data belongs to the copying process, so what ExpectEverything reads here has really
    // crossed over.
    EXPECT_FALSE(OwnsClipboard());
    ExpectEverything();
}

class FileDialogs : public testing::Test {
protected:
    FileDialogs() {
        MakeFolder(folder);
        for (const char* name : {"one chart.lu", "TWO.LU"})
            EXPECT_EQ(ReplaceFileContents(JoinPath(folder, name), {}), FileError::None);
    }
    // The operator is global, so one left behind would answer the dialogs of a later test.
    ~FileDialogs() override { SetFileDialogOperator({}); }

    static void Type(std::string name) {
        // Captures the name by value, because the operator runs later, when a dialog opens.
        SetFileDialogOperator([name](FileDialog& dialog) {
            dialog.SetFileName(name);
            dialog.Accept();
        });
    }

    // Must stay declared before request, whose initialiser reads it.
    const std::string folder = test::ScratchPath("charts");
    OPENFILENAME request{.filters = ParseFileFilters("Chart (*.LU)|*.lu|Template (*.lut)|*.lut||"),
                         .initialDir = folder,
                         .defaultExtension = "lu",
                         .flags = OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST};
};

TEST_F(FileDialogs, OpenGivesOnlyFilesThatExist) {
    request.flags |= OFN_FILEMUSTEXIST | OFN_ALLOWMULTISELECT;
    Type("missing.lu");
    EXPECT_FALSE(GetOpenFileName(request));
    // Several names are typed in quotes, which also keeps the space in the first one from
    // splitting it.
    Type(R"("one chart.lu" "TWO.LU")");
    ASSERT_TRUE(GetOpenFileName(request));
    EXPECT_THAT(request.files, testing::UnorderedElementsAre(folder + "/one chart.lu", folder + "/TWO.LU"));
}

TEST_F(FileDialogs, AHookKeepsNameAndTypeInStep) {
    request.hook = [](FileDialog& dialog, FileDialogEvent event) {
        // Filter indices start at 1, so 2 is the template filter.
        if (event == FileDialogEvent::NameChanged && dialog.FileName().ends_with(".lut")) dialog.SetFilterIndex(2);
        if (event == FileDialogEvent::FilterChanged) dialog.SetFileName("renamed");
    };
    Type("plan.lut");
    ASSERT_TRUE(GetSaveFileName(request));
    // The hook's own switch to filter 2 must not leave "renamed" in place of the typed name.
    EXPECT_EQ(request.file, folder + "/plan.lut");
    EXPECT_EQ(request.filterIndex, 2);

    SetFileDialogOperator([](FileDialog& dialog) {
        EXPECT_EQ(dialog.FileName(), "plan.lut");
        // The request kept the name and filter of the first call. Going back to filter 1 makes the
        // hook put in "renamed", which then gets the extension lu.
        dialog.SetFilterIndex(1);
        dialog.Accept();
    });
    ASSERT_TRUE(GetSaveFileName(request));
    EXPECT_EQ(request.file, folder + "/renamed.lu");

    // The folder does not exist, and OFN_PATHMUSTEXIST makes that a refusal.
    Type("no/such/folder.lu");
    EXPECT_FALSE(GetSaveFileName(request));
}

TEST_F(FileDialogs, ASaveNameTypedFromTheHomeFolderLandsThere) {
    const std::string home = QDir::homePath().toStdString();
    Type("~/plan");
    ASSERT_TRUE(GetSaveFileName(request));
    // The home folder wins over the request's initial folder, and the default extension is added.
    EXPECT_EQ(request.file, home + "/plan.lu");
}

TEST_F(FileDialogs, PrintingToFileAsksForAName) {
    const OwnedDC dc(CreateDC("PDF", kPdfPrinterName, kFilePort));
    SetFileDialogOperator([](FileDialog& dialog) { dialog.Cancel(); });
    // Cancelling the name dialog has to end the job as a user's abort and leave the device context
    // usable for the second StartDoc.
    EXPECT_EQ(StartDoc(dc, "Chart"), SP_USERABORT);
    Type(folder + "/printed");
    ASSERT_GT(StartDoc(dc, "Chart"), 0);
    Rectangle(dc, 0, 0, 100, 100);
    EXPECT_TRUE(EndDoc(dc));
    EXPECT_TRUE(FileExists(folder + "/printed.pdf"));
}

// The printing system is reached through a module of its own, which must load with all it needs and answer for a
// printer that the system does not have.
TEST(Printing, TheModuleThatReachesThePrintingSystemLoadsAndAnswers) {
    EnsureApplication();
    // RTLD_NOW resolves the module's functions at once, so a missing dependency fails here with a
    // message from dlerror instead of at a later call.
    void* module = dlopen((LibraryFolder() + "/" + kPrintingModule).c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_TRUE(module) << dlerror();
    const auto entry = reinterpret_cast<const PrintingProcs* (*)()>(dlsym(module, kPrintingEntry));
    ASSERT_TRUE(entry);
    EXPECT_FALSE(entry()->defaults("No Such Printer"));
}

} // namespace
