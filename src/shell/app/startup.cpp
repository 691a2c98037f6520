// From nothing to a frame that is ready for the user, and back.
#include "shell/app/startup.h"

#include "chart/dialogs/effects_dialog.h"
#include "chart/dialogs/template_gallery.h"
#include "chart/edit/format_painter.h"
#include "chart/edit/undo.h"
#include "chart/tools/tool_mode.h"
#include "chart/view/chart_window.h"
#include "chart/view/mapping.h"
#include "chart/view/pane.h"
#include "chart/view/ruler_window.h"
#include "chart/view/window_list.h"
#include "files/clipboard/edit_commands.h"
#include "files/colors/color_bar.h"
#include "files/colors/colors_window.h"
#include "files/colors/program_palette.h"
#include "files/ole/ole_server.h"
#include "files/palettes/palette_files.h"
#include "files/palettes/palette_windows.h"
#include "files/palettes/shape_preview.h"
#include "layout/connectors/routing.h"
#include "platform/graphics/graphics.h"
#include "platform/system/profile.h"
#include "platform/windows/clipboard.h"
#include "platform/windows/input.h"
#include "platform/windows/paint.h"
#include "platform/windows/queue.h"
#include "platform/windows/session.h"
#include "render/show/presentation.h"
#include "shell/app/app_host.h"
#include "shell/app/frame.h"
#include "shell/app/open_and_print.h"
#include "shell/app/palette_refresh.h"
#include "shell/bars/companions.h"
#include "shell/bars/status_line.h"
#include "shell/bars/toolbars.h"
#include "shell/charts/chart_windows.h"
#include "shell/controls/icon_grid.h"
#include "shell/controls/small_controls.h"
#include "shell/controls/tooltips.h"
#include "shell/dialogs/shell_dialogs.h"
#include "shell/help/help.h"
#include "shell/menus/menus.h"
#include "shell/menus/recent_files.h"
#include "shell/util/artwork.h"
#include "shell/util/idle_tasks.h"
#include "shell/util/intl.h"
#include "shell/util/mdi_manager.h"
#include "shell/util/message_box.h"
#include "shell/util/paths.h"
#include "shell/util/printer.h"
#include "shell/util/resource_strings.h"
#include "shell/util/screen_metrics.h"
#include "shell/util/settings.h"
#include "shell/util/text_utils.h"
#include "strings/shell_app.h"
#include "text/edit/rich_text.h"
#include "text/model/font_table.h"
#include "text/shape/text_edit.h"
#include "text/spell/spelling.h"

#include <thread>

using namespace platform;

namespace luma {
namespace {

// Brings the program up and takes it down again. InitApplication registers the window classes, so
// it must succeed before InitInstance, which loads the settings and builds the frame and its MDI
// client from them. OpenFirstDocument then opens or prints the named file, or greets the user, and
// ends the starting-up state that InitInstance began. ExitInstance destroys the frame and releases
// the shared resources. ReadSharedSettings and RenewPrinterIC also serve the frame when system
// settings, printers or fonts change.
TaskHandle gStartupTask = 0;

void RegisterFileAssociations() {
    constexpr std::string_view kSection = "Extensions";
    // The default "=" marks a missing entry, so an association that is already there is kept. For
    // LU the new value is the program's path followed by " ^.LU".
    for (const std::string extension : {"LU", "LUT", "LUW"})
        if (GetProfileString(kSection, extension, "=").starts_with('='))
            WriteProfileString(kSection, extension, ProgramPath() + " ^." + extension);
}

/// Loads, one at each idle moment, the pictures that the first chart will need: ruler markers and palette menu items.
void AddStartupLoadTask() {
    constexpr int kFirstBitmap = 3552, kLastBitmap = 3589;
    // The counter lives in the closure and moves on by one at each call. The call that loads 3589
    // raises it to 3590 and returns Done, after 38 pictures.
    const auto step = [next = kFirstBitmap]() mutable {
        SharedBitmap(next);
        return ++next <= kLastBitmap ? TaskResult::More : TaskResult::Done;
    };
    AddIdleTask(gStartupTask, step, TaskPriority::IdleOnly);
}

void LoadAllSettings() {
    ReadSharedSettings();
    ReadSettings();
    ReadExtraSettings();
    gRulersShown = gShapePaletteShown = true;
    // Needs gIntl, so the shared settings have to be read first.
    gConnectorStub = gIntl.metricUnits ? kConnectorStubMetric : kConnectorStubInches;
    RegisterSelfAsComponent();
    ChangeDirFromPath(gAppSettings.lastChartDir, false);
}

bool OpenStreamTable() {
    constexpr int kFewestFiles = 20, kReservedHandles = 6, kMostHandles = 255, kSpareSlots = 3;
    // A setting of 10 is raised to 20 and gives 26 handles and 55 slots; 30 gives 36 and 75. A
    // setting of 300 stops at 255 handles, and kMaxStreamSlots limits the slots as well.
    const int handles = std::min(std::max(gAppSettings.files, kFewestFiles) + kReservedHandles, kMostHandles);
    return InitStreamTable(std::min(2 * handles + kSpareSlots, kMaxStreamSlots));
}

void PrepareDrawing() {
    UpdateSysColorPens();
    RenewPrinterIC();
    gScreenMetrics.displayIC = CreateIC("DISPLAY");
    SetChartMapping(gScreenMetrics.displayIC, kActualSizeExtent, kActualSizeExtent);
    InitFontTableDefaults(ToAnsi(LoadResString(Str::StartingFace)),
                          StrToSignedInt(LoadResString(Str::StartingPointSize)));
    InitRichTextEngine(SetTextEditMapping);
}

bool CreateFrameWithClient() {
    // The frame comes first because the steps below attach to gFrame.window.
    if (!CreateMainWindow()) return false;
    CreateColorsWindow(gFrame.window);
    ResetChartToolbar();
    DragAcceptFiles(gFrame.window, true);
    SetOleAppWindow(gFrame.window);
    SetTooltipFrame(gFrame.window);
    SetTooltipQuickMode(true);
    EnableStatusPrompts(true);
    CreateMdiClient(gFrame.window, Cmd::FirstChartWindow);
    LayoutFrameBars(gFrame.window, true);
    return RegisterChildType(ChildType::Chart, kChartWindowClass, CreateChartMenu(), kWindowPopupPosition);
}

/// The desktop maximises a window in its own time, and what opens next is placed by the frame's size.
void ShowFrame(int showCommand) {
    // Forty pauses of 5 ms limit the wait to about 0.2 seconds, so a desktop that never resizes
    // the window cannot hold up the start.
    constexpr int kMostPauses = 40;
    constexpr std::chrono::milliseconds kPause{5};
    // The remembered state counts only for a normal start; a request to start minimised or hidden
    // is followed as given.
    const bool maximized = showCommand == SW_SHOWNORMAL && gAppSettings.appMaximized;
    // Taken before the window is shown, as the loop below recognises the desktop's answer by a
    // size that differs from this one.
    const SIZE before = GetClientRect(gFrame.window).Size();
    ShowWindow(gFrame.window, maximized ? SW_SHOWMAXIMIZED : showCommand);
    // The desktop is heard once before the first pause, since it has often answered already.
    for (int pause = 0; maximized && pause <= kMostPauses && GetClientRect(gFrame.window).Size() == before; ++pause) {
        if (pause > 0) std::this_thread::sleep_for(kPause);
        MSG waiting;
        PeekMessage(waiting, {}, WM_TIMER, WM_TIMER, PM_NOREMOVE); // With nothing to fetch, the desktop is heard.
    }
    UpdateWindow(gFrame.window);
}

void StartSpellingOrSaySo() {
    // A failure here does not stop the start. When started for embedding it is passed over
    // silently; otherwise the splash window goes first, so that it does not cover the message.
    if (StartSpelling() || WasStartedForEmbedding()) return;
    CloseSplashWindow();
    AppMessageBox(gFrame.window, Str::SpellInitFailed, MB_ICONSTOP);
}

} // namespace

bool InitApplication() {
    constexpr int kSlideShowCursor = 3126;
    MeasureScreen();
    gNativeFormat = RegisterClipboardFormat(LoadResString(Str::NativeFormatName));
    RegisterFileAssociations();
    RegisterCustomControls();
    RegisterRulerClasses();
    RegisterGalleryButtonClass();
    RegisterPresentationClass(LoadResString(Str::SlideShowTitle), LoadIcon(AppModule(), kProgramIcon),
                              LoadCursor(AppModule(), kSlideShowCursor));
    AddTooltipExclusions({kHorzScrollHost, kVertScrollHost, kCornerBox});
    // The chain stops at the first failure, leaving the later classes unregistered, and the false
    // result reports it.
    return RegisterFrameClass() && RegisterControlBarClass() && RegisterIconGridClass() && InitTooltips() &&
           RegisterAlignBoxClass() && RegisterSpinClass() && RegisterScrollerClass() && RegisterChartClasses() &&
           RegisterShapeDefClasses() && RegisterEffectsPreviewClass() && RegisterColorBarClass() &&
           RegisterRichTextClass() && RegisterCreditsPopupClass();
}

bool InitInstance(int showCommand) {
    // Stays set until OpenFirstDocument has dealt with the first document.
    gChartWindowCreation.startingUp = true;
    gSavedCmdShow = showCommand;
    InstallAppHost();
    LoadAllSettings();
    InstallHelpHook();
    InstallPaletteFocusHook();
    if (!WasStartedForEmbedding()) ShowSplash();
    // Without the stream table or the frame the start ends here with false, and the later steps
    // are not run.
    if (!OpenStreamTable()) return false;
    PrepareDrawing();
    if (!CreateFrameWithClient()) return false;
    ShowFrame(showCommand);

    ResetFormatPainter();
    ResetChartWindowCycle();
    InitPaletteDirectory();
    AddStartupLoadTask();
    StartSpellingOrSaySo();
    return true;
}

void OpenFirstDocument(const CommandLine& line) {
    CloseSplashWindow();
    if (!line.file.empty()) {
        (line.print ? OpenAndPrint : OpenNamedFile)(line.file);
    } else if (!WasStartedForEmbedding() && !line.print) {
        ShowOneTimeNotice(gFrame.window);
        if (!line.noGallery) ShowTemplateGallery();
    }
    gChartWindowCreation.startingUp = false;
    UpdateToolCursor(GetActiveChild());
    // A start for printing ends the program even if the file did not open. With no file named, it
    // skips the notice and the gallery and just exits.
    if (line.print) SendCommand(Cmd::Exit);
}

void ExitInstance() {
    CloseSplashWindow();
    // The frame goes before the resources below, since OnDestroy still writes the settings and
    // takes down the pickers and the MDI manager.
    DestroyWindow(gFrame.window);
    HandOverClipboard();
    RemoveHelpHook();
    // An empty hook keeps later focus changes from queuing a palette refresh after gPalette is
    // deleted.
    SetFocusHook({});
    DiscardUndo();
    TermTooltips();
    EndSpelling();
    // The exchange leaves null behind, so no global keeps a deleted handle.
    DeleteDC(std::exchange(gCurrentPrinter.ic, {}));
    DeleteDC(std::exchange(gScreenMetrics.displayIC, {}));
    DeleteObject(std::exchange(gPalette, {}));
    DeleteShapeDefFont();
    FreeSharedArtwork();
    FreeStreamTable();
    SetHost(nullptr);
}

void ReadSharedSettings() {
    ReadIntlSettings();
    SetCurrentPrinter(GetDefaultPrinter());
    ReadRecentFiles();
}

void RenewPrinterIC() {
    // The new context is made and stored before the old one is deleted, so gCurrentPrinter.ic
    // never holds a deleted handle.
    DeleteDC(std::exchange(gCurrentPrinter.ic, CreatePrinterIC()));
}

} // namespace luma
