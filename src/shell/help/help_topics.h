// The topics of the user guide, and which of them explains a dialog, a message, a prompt or a kind of chart.
#pragma once

#include "layout/template/grid_types.h"
#include "shell/util/help_context.h"

namespace luma {

/// The help resources' contexts.txt gives each number its page.
enum class HelpTopic : DWORD {
    None = 0,
    Contents = 55000,
    UsingTheProgram = 75000,
    UsingHelp = 63000,
    SpeedKeys = 70000,

    FormatMenu = 51000,
    FileMenu = 52000,
    EditMenu = 53000,
    ViewMenu = 54000,
    ToolsMenu = 57000,
    ArrangeMenu = 58000,
    WindowMenu = 60000,
    PaletteMenu = 62000,
    Toolbars = 56000,

    Borders = 51004,
    FillPatterns = 51006,
    LineStyles = 51008,
    Colors = 51010,
    FormatPainter = 56002,
    Zooming = 54002,
    Rulers = 54004,
    Grids = 65000,
    InsertingSpace = 65093,
    DividerLines = 65100,
    Selecting = 68000,
    Typing = 72000,
    DrawingShapes = 75006,
    Connecting = 75008,
    DrawTools = 75010,
    SlideShow = 76005,
    FileProblems = 77000,
    SpellingProblems = 79010,

    // Dialogs.
    Open = 59001,
    OpenTemplate = 59003,
    SaveAs = 59005,
    SaveTemplate = 59007,
    SaveWorkspace = 59009,
    PageSetup = 59011,
    Print = 59013,
    PrinterSetup = 59015,
    SelectAll = 59017,
    ToolbarOptions = 59019,
    ChartSorter = 59021,
    Font = 59023,
    Effects = 59025,
    LineEnds = 59027,
    ShapeNumbers = 59029,
    Link = 59031,
    Launch = 59033,
    Align = 59035,
    Insert = 59037,
    Delete = 59039,
    Date = 59041,
    OpenPalette = 59043,
    NewPalette = 59045,
    EditPalette = 59047,
    PalettePreferences = 59049,
    ShapeProperties = 59051,
    CustomSnap = 59053,
    QuickTour = 59055,
    CreateCustomTemplate = 59057,
    PageColor = 59059,
    TemplateGallery = 61001,
    Spelling = 79001,
    SpellOptions = 79003,
};

HelpTopic SubjectHelpContext(HelpSubject subject);
HelpTopic PromptHelpContext(StringId prompt);
HelpTopic ToolModeHelpContext();

struct KindTopics {
    HelpTopic overview{};
    HelpTopic building{};
    HelpTopic cueCard{};
};

/// TemplateKind::None stands for "no chart open".
KindTopics TopicsOfKind(TemplateKind kind);

} // namespace luma
