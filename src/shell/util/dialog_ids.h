// The numbers of the program's dialogs, by which F1 finds their topics.
#pragma once

namespace luma {

enum class DialogId {
    Notice = 102,
    Colors = 7520,
    PageSetup = 7538,
    EditPalette = 7539,
    PalettePreferences = 7540,
    ShapeDefinition = 7541,
    PageColor = 7543,
    About = 7551,
    AboutInfo = 7552,
    PrintStatus = 7553,
    Open = 7557,
    SaveAs = 7558,
    PrinterSetup = 7560,
    Print = 7561,
    SaveWorkspace = 7563,
    SaveTemplate = 7564,
    NewPalette = 7567,
    OpenPalette = 7568,
    TemplateGallery = 7571,
    Insert = 7572,
    Delete = 7573,
    CustomSnap = 7574,
    Effects = 7576,
    OpenTemplate = 7577,
    Date = 7578,
    Text = 7579,
    SelectAll = 7580,
    LineEnds = 7583,
    LoadingWorkspace = 7585,
    QuickTour = 7586,
    ShapeProperties = 7587, ///< Each template kind has a variant of its own, from 7588 on.
    LastShapeProperties = 7609,
    Align = 7619,
    CreateCustomTemplate = 7620,
    PasteType = 7621,
    BrowseLink = 7622,
    BrowseLaunch = 7623,
    Spelling = 7705,
    SpellOptions = 7707,
    Launch = 10000,
    Link = 10020,
    ShapeNumbers = 10040,
    Toolbars = 10050,
    ChartSorter = 10060,
};

} // namespace luma
