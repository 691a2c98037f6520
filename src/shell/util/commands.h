// The ids of every menu item, accelerator and toolbar entry.
#pragma once

#include "platform/base/types.h"

namespace luma {

using platform::WORD;

// A plain enumeration, because a command id is also a menu item id, a control id and a message parameter.
namespace Cmd {
enum Id : WORD {
    None = 0,

    // Tools and fixed entries of the main toolbar.
    SelectTool = 200,
    TextTool = 202,
    FormatPainter = 205,
    ZoomCombo = 208,
    PlaceholderGridButton = 209,
    FineGridButton = 210,
    ZoomActualSize = 291,
    ZoomPage = 292,
    ZoomUsedPages = 293,
    ZoomPercent = 294,
    GalleryButton = 624,
    DrawToolsPicker = 641,
    UnsnapButton = 642,
    ApplyFormat = 669,
    PageColor = 680,
    CueCardsButton = 683,
    SpeedKeysButton = 723,
    NewButton = 736,
    OpenButton = 737,
    SaveButton = 738,
    PrintButton = 739,
    SpellingButton = 740,
    CutButton = 741,
    CopyButton = 742,
    PasteButton = 743,
    UndoButton = 744,
    RedoButton = 745,

    // The text toolbar.
    ShapePaletteButton = 206,
    BorderPicker = 222,
    FillPicker = 229,
    LineStylePicker = 239,
    LineEndsButton = 241,
    FaceCombo = 252,
    SizeCombo = 254,
    Bold = 256,
    Italic = 257,
    Underline = 258,
    TextStyleSpare = 260,
    TextColor = 261,
    AlignBox = 262,
    Opaque = 263,
    FitTextButton = 264,
    Transparent = 289,
    EffectsButtonAlt = 612,
    EffectsButton = 613,
    FontButton = 661,
    ColorPaletteButton = 664,
    PreviousChart = 676,
    NextChart = 677,
    RunStepwright = 1825,
    RunTabulyst = 1826,

    // Buttons that come and go with the kind of the active chart.
    InsertSpace = 610,
    DeleteSpace = 611,
    DrawConnectedShapes = 625,
    DrawShapes = 626,
    OrgLines = 629,
    ColumnLines = 630,
    CurvedLines = 631,
    FlowStraightLines = 632,
    TimelineRightAngleLines = 634,
    TimelineStraightLines = 636,
    InsertSpaceRight = 643,
    DeleteSpaceLeft = 644,
    LineGrid = 645,
    VerticalDividers = 646,
    HorizontalDividers = 647,
    FrameDividers = 648,
    CombDividers = 649,
    InsertSpaceDown = 650,
    DeleteSpaceUp = 651,
    Date = 652,
    DrawShapesAlt = 653,
    StraightLines = 654,
    LightenDarken = 655,
    DeleteSpaceUpAlt = 659,
    DeleteSpaceLeftAlt = 660,
    DividerPicker = 666,
    StraightLinesAlt = 684,
    CascadeColumnLines = 685,
    CascadeOutDownLines = 686,
    CascadeDownInLines = 687,
    CurrentLineTool = 689,
    InsertPlaceholderButton = 692,
    DeletePlaceholderButton = 693,
    InsertButtonAlt = 694,
    DeleteButtonAlt = 695,
    FirstKindHelp = 701, // plus the template kind
    LastKindHelp = 722,
    Rotate = 729,
    Flip = 733,
    RightAngleLines = 734,
    InsertSpaceBelow = 735, // names a prompt only

    // Sent by windows of the program.
    ColorBar = 230,         // a colour was picked in the Colors window
    ChartKindChanged = 663, // a chart window became active

    // Keys without a menu item.
    BoldKey = 273,
    ItalicKey = 274,
    UnderlineKey = 275,
    InsertKey = 690,
    DeleteKey = 691,
    TogglePrinterMetrics = 4011,
    LockSelection = 4020,
    UnlockSelection = 4021,
    EditText = 4060,
    GridSelectionLeft = 4081,
    GridSelectionRight = 4082,
    GridSelectionUp = 4083,
    GridSelectionDown = 4084,

    // File menu.
    New = 4000,
    Open = 4001,
    Close = 4002,
    CloseAll = 4003,
    Save = 4004,
    SaveAs = 4005,
    SaveWorkspace = 4006,
    PageSetup = 4007,
    Print = 4008,
    SaveTemplate = 4010,
    Exit = 4013,
    ExitQuickTour = 4022,
    OtherQuickTours = 4023,
    FirstRecentFile = 4050,
    LastRecentFile = 4058,

    // Edit menu.
    Undo = 4014,
    Cut = 4015,
    Copy = 4016,
    Paste = 4017,
    Clear = 4018,
    SelectAll = 4019,
    Replace = 4063,
    Select = 4106,
    SelectAllShapes = 4107,
    SelectAllLines = 4108,

    // View menu.
    SlideShow = 4041,
    FullScreen = 4042,
    Refresh = 4066,
    Rulers = 4074,
    ViewColors = 4075,
    ViewGrayScale = 4076,
    ViewBlackWhite = 4077,
    ShapePalette = 4085,
    ColorPalette = 4086,
    ViewPage = 4109,
    ViewUsedPages = 4110,
    ViewActualSize = 4111,
    Toolbars = 4112,
    ChartSorter = 4113,
    AreaZoom = 4115,
    Zoom200 = 4116,
    Zoom100 = 4117,
    Zoom75 = 4118,
    Zoom50 = 4119,
    Zoom25 = 4120,

    // Format menu.
    Font = 4087,
    ShapeBorder = 4089,
    ShapeFillPattern = 4090,
    Effects = 4091,
    LineStyle = 4092,
    LineEnds = 4093,
    FirstTextAlignment = 4094, // plus the alignment index, top left to bottom right
    LastTextAlignment = 4102,
    GridPlaceholder = 4103,
    GridFine = 4104,
    GridOff = 4105,

    // Tools menu.
    Spelling = 4040,
    Link = 4045,
    Launch = 4046,
    ShapeNumbers = 4047,

    // Arrange menu.
    Align = 4037,
    ToFront = 4061,
    ToBack = 4062,
    Insert = 4067,
    Delete = 4068,
    Unsnap = 4071,
    Resnap = 4072,
    FitShapeToText = 4088,

    // Window menu.
    ArrangeAll = 4024,
    Cascade = 4025,
    ArrangeIcons = 4026,
    FirstChartWindow = 5000,
    LastChartWindow = 5500,

    // Help menu.
    HelpCurrentTopic = 4027,
    HelpContents = 4028,
    HelpUsing = 4029,
    HelpSpare = 4030,
    HelpOnHelp = 4031,
    About = 4032,
    CueCards = 4064,
    SpeedKeys = 4065,
    QuickTour = 4073,

    // The menu of a shape palette.
    PaletteOpen = 4033,
    PaletteEdit = 4034,
    PalettePreferences = 4035,
    PaletteShapeProperties = 4036,
    PaletteSave = 4069,
    PaletteReset = 4070,
    PalettePrevious = 4078,
    PaletteNext = 4079,
    PaletteDefault = 4080,
};
} // namespace Cmd

using Command = Cmd::Id;

// Has the frame run a command: at once, or when the message loop next turns.
void SendCommand(Command command);
void PostCommand(Command command);

} // namespace luma
