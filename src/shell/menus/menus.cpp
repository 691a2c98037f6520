// What the menus hold, and the keys for their commands.
#include "shell/menus/menus.h"

#include "platform/windows/input.h"
#include "shell/util/commands.h"
#include "shell/util/mdi_manager.h"
#include "shell/util/settings.h"

using namespace platform;

namespace luma {
namespace {

using namespace Cmd;
using Items = std::vector<MenuItem>;

// Builds the menu bars from nested lists of MenuItem and holds the table of keys for their
// commands. Each popup has a builder that returns its label and items; CreateFullMenu joins all
// eight for charts and the tour, while CreateFrameMenu makes do with File and Help. Only the start
// of the File popup differs between the two full bars, so it comes in from the caller. The text
// after a tab in a label merely shows a key, and kAccelerators is what binds one, so a change of
// key usually touches both. SetQuickTourMode swaps one full bar for the other.
MenuItem FileMenu(Items items) {
    // The caller's items stay on top, and no separator is put between them and Save As: a caller
    // that wants one ends its own list with it. The popup has to go on ending with a separator and
    // Exit, because the list of recent files finds its place by counting back over those two.
    items.insert(items.end(), {{"Save &As...", SaveAs},
                               {"Save &Workspace...", SaveWorkspace},
                               {"Save &Template...", SaveTemplate},
                               kMenuSeparator,
                               {"Page Set&up...", PageSetup},
                               {"&Print...\tCtrl+P", Print},
                               kMenuSeparator,
                               {"E&xit\tAlt+F4", Exit}});
    return {"&File", items};
}

MenuItem EditMenu() {
    return {"&Edit", Items{{"&Undo\tCtrl+Z", Undo},
                           kMenuSeparator,
                           {"Cu&t\tCtrl+X", Cut},
                           {"&Copy\tCtrl+C", Copy},
                           {"&Paste\tCtrl+V", Paste},
                           {"Cl&ear\tDel", Clear},
                           {"&Replace\tCtrl+H", Replace},
                           kMenuSeparator,
                           {"Select &All\tCtrl+A", SelectAll},
                           {"Select All S&hapes", SelectAllShapes},
                           {"Select All &Lines", SelectAllLines},
                           {"&Select...", Select}}};
}

MenuItem ViewMenu() {
    // The digit after the ampersand is the access key. 2 already belongs to 200%, so 25% goes
    // without one. kZoomFactors in the header pairs these same commands with their percentages, so
    // a factor added here needs an entry there too.
    const Items factors{{"&200%", Zoom200}, {"&100%", Zoom100}, {"&75%", Zoom75}, {"&50%", Zoom50}, {"25%", Zoom25}};
    return {"&View", Items{{"&Page", ViewPage},
                           {"&Used Pages", ViewUsedPages},
                           {"&Actual Size", ViewActualSize},
                           {"&Zoom Factor", factors},
                           {"Area Zoo&m", AreaZoom},
                           kMenuSeparator,
                           {"&Full Screen", FullScreen},
                           {"Slide Sho&w\tCtrl+W", SlideShow},
                           {"C&hart Sorter...", ChartSorter},
                           kMenuSeparator,
                           {"&Rulers", Rulers},
                           {"&Shape Palette", ShapePalette},
                           {"C&olor Palette", ColorPalette},
                           {"&Toolbars...", Toolbars},
                           kMenuSeparator,
                           {"&Colors", ViewColors},
                           {"&Gray Scale", ViewGrayScale},
                           {"&Black/White", ViewBlackWhite},
                           kMenuSeparator,
                           {"R&efresh\tF5", Refresh}}};
}

MenuItem FormatMenu() {
    Items alignments;
    // The size is read before the item is added, so the commands count up from FirstTextAlignment:
    // Top Left gets +0, Center +4 and Bottom Right +8. The order of the labels therefore decides
    // which command each one sends, and the command range must keep nine consecutive values in
    // this order, row by row.
    for (const char* place : {"&1 Top Left", "&2 Top Center", "&3 Top Right", "&4 Middle Left", "&5 Center",
                              "&6 Middle Right", "&7 Bottom Left", "&8 Bottom Center", "&9 Bottom Right"})
        alignments.emplace_back(place, FirstTextAlignment + alignments.size());
    return {"F&ormat",
            Items{{"&Font...", Font},
                  {"Text &Alignment", alignments},
                  kMenuSeparator,
                  {"Shape &Border...", ShapeBorder},
                  {"Shape Fill &Pattern...", ShapeFillPattern},
                  kMenuSeparator,
                  {"&Effects...", Effects},
                  kMenuSeparator,
                  {"&Line Style...", LineStyle},
                  {"Line E&nds...", LineEnds},
                  kMenuSeparator,
                  {"&Grid", Items{{"&Placeholder", GridPlaceholder}, {"&Fine", GridFine}, {"&Off", GridOff}}}}};
}

MenuItem ToolsMenu() {
    return {"&Tools", Items{{"&Spelling...\tF7", Spelling},
                            {"Shape &Numbers...", ShapeNumbers},
                            kMenuSeparator,
                            {"&Link...", Link},
                            {"L&aunch...", Launch}}};
}

// Replace has the same command, label and key here as in EditMenu, so a change to one entry
// belongs in the other as well.
MenuItem ArrangeMenu() {
    return {"&Arrange", Items{{"&Align...", Align},
                              {"To &Front\tCtrl+F", ToFront},
                              {"To &Back\tCtrl+K", ToBack},
                              kMenuSeparator,
                              {"&Replace\tCtrl+H", Replace},
                              {"Fit Shape to &Text\tF8", FitShapeToText},
                              kMenuSeparator,
                              {"&Insert", Insert},
                              {"&Delete", Delete},
                              kMenuSeparator,
                              {"&Unsnap", Unsnap},
                              {"Re&snap", Resnap}}};
}

MenuItem WindowMenu() {
    return {"&Window", Items{{"&Arrange All", ArrangeAll}, {"&Cascade", Cascade}, {"Arrange &Icons", ArrangeIcons}}};
}

MenuItem HelpMenu() {
    return {"&Help", Items{{"&Contents", HelpContents},
                           {"Current &Topic\tF1", HelpCurrentTopic},
                           {"&Using Lumadraft", HelpUsing},
                           {"Using &Help", HelpOnHelp},
                           {"&Speed Keys", SpeedKeys},
                           kMenuSeparator,
                           {"Cu&e Cards", CueCards},
                           {"&Quick Tour...", QuickTour},
                           kMenuSeparator,
                           {"&About...", About}}};
}

HMENU CreateFullMenu(const Items& firstFileItems) {
    // The order is a contract: counted from zero, File is 0 and Window is 6, which is the value of
    // kWindowPopupPosition. A popup added or moved before Window changes that constant too.
    return CreateMenu({FileMenu(firstFileItems), EditMenu(), ViewMenu(), FormatMenu(), ToolsMenu(), ArrangeMenu(),
                       WindowMenu(), HelpMenu()});
}

// Each entry gives the modifiers, the key and the command. A command may have several keys, as
// Undo has with Ctrl+Z and Alt+Backspace, with or without Shift. The order matters at the end of
// the table, since InPlaceAccelerators cuts off its tail: a key that should work in place goes
// above the comment further down.
constexpr ACCEL kAccelerators[] = {
    {0, VK_F2, EditText},
    {0, VK_F3, SelectAll},
    {0, VK_F5, Refresh},
    {0, VK_F7, Spelling},
    {0, VK_F8, FitTextButton},
    {0, VK_F12, TogglePrinterMetrics},
    {FCONTROL | FSHIFT, VK_F11, LockSelection},
    {FCONTROL | FSHIFT, VK_F12, UnlockSelection},
    {0, VK_ADD, InsertKey},
    {0, VK_SUBTRACT, DeleteKey},
    {FALT, VK_BACK, Undo},
    {FALT | FSHIFT, VK_BACK, Undo},
    {FSHIFT, VK_DELETE, Cut},
    {FCONTROL, VK_INSERT, Copy},
    {FSHIFT, VK_INSERT, Paste},
    {0, VK_DELETE, Clear},
    {0, VK_LEFT, GridSelectionLeft},
    {0, VK_RIGHT, GridSelectionRight},
    {0, VK_UP, GridSelectionUp},
    {0, VK_DOWN, GridSelectionDown},
    {FCONTROL, 'B', BoldKey},
    {FCONTROL, 'I', ItalicKey},
    {FCONTROL, 'U', UnderlineKey},
    {FCONTROL, 'Z', Undo},
    {FCONTROL, 'A', SelectAll},
    {FCONTROL, 'X', Cut},
    {FCONTROL, 'C', Copy},
    {FCONTROL, 'V', Paste},
    {FCONTROL, 'H', Replace},
    {FCONTROL, 'F', ToFront},
    {FCONTROL, 'K', ToBack},
    // From here on, the keys belong to the container while a chart is active in place.
    {FCONTROL, 'N', New},
    {FCONTROL, 'O', Open},
    {FCONTROL, 'S', Save},
    {FCONTROL, 'W', SlideShow},
    {FCONTROL, 'P', Print},
};
// Has to equal the number of entries below the comment in the table, now N, O, S, W and P. If a
// sixth were added there without raising this, Ctrl+N would stay among the in-place keys.
constexpr std::size_t kContainerKeyCount = 5;

} // namespace

HMENU CreateFrameMenu() {
    // Ends with a separator and Exit, as FileMenu does, so that the recent files can be listed in
    // this popup by the same counting.
    const Items file{{"&New\tCtrl+N", New}, {"&Open...\tCtrl+O", Open}, kMenuSeparator, {"E&xit\tAlt+F4", Exit}};
    return CreateMenu({{"&File", file}, HelpMenu()});
}

HMENU CreateChartMenu() {
    // Ends with Save and no separator, so that Save As from FileMenu follows directly in the same
    // group.
    return CreateFullMenu({{"&New\tCtrl+N", New},
                           {"&Open...\tCtrl+O", Open},
                           {"&Close", Close},
                           {"Clos&e All", CloseAll},
                           kMenuSeparator,
                           {"&Save\tCtrl+S", Save}});
}

HMENU CreateTourMenu() {
    // The closing separator sets the tour's own items apart from Save As, which FileMenu puts
    // next.
    return CreateFullMenu(
        {{"&Other Quick Tours", OtherQuickTours}, {"Exit &Quick Tour", ExitQuickTour}, kMenuSeparator});
}

void SetQuickTourMode(bool on) {
    // The flag still holds the old mode here, so a call that changes nothing builds no menu.
    // Setting the flag first would make this test fail every time and leave the old menu in place.
    // The new menu is handed to SetChildTypeMenu, and the one it gives back is destroyed.
    if (gAppFlags.Has(AppFlag::QuickTour) != on)
        DestroyMenu(SetChildTypeMenu(ChildType::Chart, on ? CreateTourMenu() : CreateChartMenu()));
    gAppFlags.Set(AppFlag::QuickTour, on);
}

std::span<const ACCEL> FrameAccelerators() {
    return kAccelerators;
}

std::span<const ACCEL> InPlaceAccelerators() {
    // A view of the front of the same static table, with nothing copied: of 36 entries the first
    // 31 remain.
    return FrameAccelerators().first(std::size(kAccelerators) - kContainerKeyCount);
}

} // namespace luma
