// The topics of the user guide, and which of them explains a dialog, a message, a prompt or a kind of chart.
#pragma once

#include "layout/template/grid_types.h"
#include "shell/util/help_context.h"

namespace luma {

using platform::DWORD, platform::StringId;

/// The help resources' contexts.txt gives each number its page.
enum class HelpTopic : DWORD {
    // Stands for "no topic found", which sends CurrentTopic on to its next source. If nothing else
    // turns up, ShowTopic opens the index.
    None = 0,
    // ShowTopic opens the index for this one too, so the number itself is not passed to WinHelp.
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
    // Serves the full-screen command as well as the slide show.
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
    // One page for the whole range of shape property dialogs, and for messages about a shape's
    // size and points.
    ShapeProperties = 59051,
    CustomSnap = 59053,
    QuickTour = 59055,
    CreateCustomTemplate = 59057,
    PageColor = 59059,
    TemplateGallery = 61001,
    Spelling = 79001,
    SpellOptions = 79003,

    // Kinds of chart: what the kind is, how a chart of it is built, and its cue card.
    BlockOverview = 61008,
    BlockBuilding = 61009,
    BlockCueCard = 69003,
    ComparisonOverview = 61026,
    ComparisonBuilding = 61027,
    ComparisonCueCard = 69014,
    ChecklistOverview = 61002,
    ChecklistBuilding = 61003,
    ChecklistCueCard = 69009,
    TimeLineOverview = 61017,
    TimeLineBuilding = 61018,
    TimeLineCueCard = 69053,
    OrgOverview = 61005,
    OrgBuilding = 61006,
    OrgCueCard = 69044,
    FlowOverview = 61014,
    FlowBuilding = 61015,
    FlowCueCard = 69035,
    TargetOverview = 61011,
    TargetBuilding = 61012,
    TargetCueCard = 69050,
    BarOverview = 61032,
    BarBuilding = 61033,
    BarCueCard = 69029,
    TreeOverview = 61029,
    TreeBuilding = 61030,
    TreeCueCard = 69056,
    ComponentOverview = 61020,
    ComponentBuilding = 61021,
    ComponentCueCard = 69017,
    ConnectionOverview = 61035,
    ConnectionBuilding = 61036,
    ConnectionCueCard = 69020,
    // The one kind whose building topic is not its overview plus one: 61063 goes with 61039, while
    // Flow has 61014 and 61015. Neither number can be worked out from the other.
    CascadeOverview = 61063,
    CascadeBuilding = 61039,
    CascadeCueCard = 69006,
    PyramidOverview = 61041,
    PyramidBuilding = 61042,
    PyramidCueCard = 69047,
    DirectionOverview = 61043,
    DirectionBuilding = 61044,
    DirectionCueCard = 69026,
    FreestyleOverview = 61046,
    FreestyleBuilding = 61047,
    FreestyleCueCard = 69038,
    NetworkOverview = 61054,
    NetworkBuilding = 61055,
    NetworkCueCard = 69062,
    NetmapOverview = 61049,
    NetmapBuilding = 61050,
    NetmapCueCard = 69041,
    CircleSpokeOverview = 61057,
    CircleSpokeBuilding = 61058,
    CircleSpokeCueCard = 69011,
    VennOverview = 61052,
    VennBuilding = 61053,
    VennCueCard = 69059,
    DrawFormOverview = 61023,
    DrawFormBuilding = 61024,
    DrawFormCueCard = 69032,
    // Shared by custom kinds with and without a ring, and by two rows of the table of kinds.
    CustomOverview = 61064,
    CustomBuilding = 61065,
    // For custom kinds based on CircleSpoke, in place of CustomBuilding.
    CustomRingBuilding = 61067,
    CustomCueCard = 69023,
    // Shown when cue cards are asked for with no chart open.
    StartCueCard = 69110,
};

// Gives None for a dialog or message that has no page, so callers need a fallback.
HelpTopic SubjectHelpContext(HelpSubject subject);
// Looks among the commands first and then among menus, rulers and palette parts; None if neither
// knows the prompt.
HelpTopic PromptHelpContext(StringId prompt);
// Goes by the tool in hand and does not check for a chart; CurrentTopic does that before it asks.
HelpTopic ToolModeHelpContext();

// The three pages that belong to one kind of chart. A member left out of an initializer is None,
// which the tables use for kinds without a building page or cue card.
struct KindTopics {
    HelpTopic overview{};
    HelpTopic building{};
    HelpTopic cueCard{};
};

/// TemplateKind::None stands for "no chart open".
KindTopics TopicsOfKind(TemplateKind kind);

} // namespace luma
