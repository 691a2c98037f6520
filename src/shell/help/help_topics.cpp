// The topics of the user guide, and which of them explains a dialog, a message, a prompt or a kind of chart.
#include "shell/help/help_topics.h"

#include "chart/edit/format_painter.h"
#include "chart/tools/tool_mode.h"
#include "chart/view/tool_choice.h"
#include "shell/bars/line_tools.h"
#include "shell/bars/prompt_ids.h"
#include "shell/util/dialog_ids.h"
#include "strings/chart_dialogs.h"
#include "strings/chart_select.h"
#include "strings/files_clipboard.h"
#include "strings/files_commands.h"
#include "strings/files_export.h"
#include "strings/files_links.h"
#include "strings/files_ole.h"
#include "strings/files_palettes.h"
#include "strings/files_records.h"
#include "strings/layout_placement.h"
#include "strings/shell_app.h"
#include "strings/shell_prompts.h"
#include "strings/shell_util.h"
#include "strings/text_format.h"
#include "strings/text_shape.h"
#include "strings/text_spell.h"

#include <array>
#include <vector>

using namespace platform;

namespace luma {
namespace {

using Topic = HelpTopic;

// Finds the page of the user guide that explains what the user is looking at. Dialogs, messages,
// commands and places on the screen each have a table of rows, and Find returns the topic of the
// first row that holds a matching key. Where ids are consecutive, a range test before the search
// replaces the rows. Kinds of chart are looked up by index instead and yield three topics
// together. A search without a match gives None, which callers can take as a sign to try another
// source.
template <class Key> struct TopicRow {
    Topic topic;
    std::vector<Key> keys;
};

// Rows are tried from the top, so a key listed twice gets the topic of the upper row. The caller
// passes the comparison, which lets PromptHelpContext search commands by their prompts.
template <class Key> Topic Find(const std::vector<TopicRow<Key>>& rows, const auto& matches) {
    for (const TopicRow<Key>& row : rows)
        if (std::ranges::any_of(row.keys, matches)) return row.topic;
    return Topic::None;
}

Topic DialogHelpContext(DialogId dialog) {
    using enum DialogId;
    // Built on the first call and kept, so later calls only search it. A dialog without a row has
    // no topic and gives None.
    static const std::vector<TopicRow<DialogId>> rows{
        {Topic::Open, {Open}},
        {Topic::OpenTemplate, {OpenTemplate}},
        {Topic::SaveAs, {SaveAs}},
        {Topic::SaveTemplate, {SaveTemplate}},
        {Topic::SaveWorkspace, {SaveWorkspace}},
        {Topic::PageSetup, {PageSetup}},
        {Topic::Print, {Print}},
        {Topic::PrinterSetup, {PrinterSetup}},
        {Topic::SelectAll, {SelectAll}},
        {Topic::ToolbarOptions, {Toolbars}},
        {Topic::ChartSorter, {ChartSorter}},
        {Topic::Font, {Text}},
        {Topic::Effects, {Effects}},
        {Topic::LineEnds, {LineEnds}},
        {Topic::ShapeNumbers, {ShapeNumbers}},
        {Topic::Link, {Link, BrowseLink}},
        {Topic::Launch, {Launch, BrowseLaunch}},
        {Topic::Align, {Align}},
        {Topic::Insert, {Insert}},
        {Topic::Delete, {Delete}},
        {Topic::Date, {Date}},
        {Topic::OpenPalette, {OpenPalette}},
        {Topic::NewPalette, {NewPalette}},
        {Topic::EditPalette, {EditPalette}},
        {Topic::PalettePreferences, {PalettePreferences}},
        {Topic::CustomSnap, {CustomSnap}},
        {Topic::QuickTour, {QuickTour}},
        {Topic::CreateCustomTemplate, {CreateCustomTemplate}},
        {Topic::PageColor, {PageColor}},
        {Topic::TemplateGallery, {TemplateGallery}},
        {Topic::Spelling, {Spelling}},
        {Topic::SpellOptions, {SpellOptions}},
        {Topic::Contents, {Notice, About, AboutInfo}},
    };
    // The dialogs for shape properties have consecutive ids and share one topic. A new id placed
    // between the two ends gets that topic as well.
    if (dialog >= ShapeProperties && dialog <= LastShapeProperties) return Topic::ShapeProperties;
    return Find(rows, [dialog](DialogId key) { return key == dialog; });
}

/// Messages are known by their string ids, which lie in many tables.
Topic MessageHelpContext(StringId message) {
    using namespace Str;
    // Ids that the help knows although no table of ours gives them a text.
    constexpr StringId kSelectingMessageWithoutText{2987}, kEditMessageWithoutText{30830};
    // A message can have one topic only, so one that fits two subjects belongs in the row that
    // helps more. Messages left out give None.
    static const std::vector<TopicRow<StringId>> rows{
        {Topic::FileProblems,
         {NotEnoughMemory,   NotEnoughDiskSpace, CannotOpenFile,       CannotOpenTemporaryFile, DamagedFile,
          CannotCreateFile,  ReadOnlyMedia,      SwitchingToOpenChart, OpenedReadOnly,          RevertToSaved,
          CannotFindFile,    InvalidPathName,    PathDoesNotExist,     NotAChartFile,           NotATemplateFile,
          NotAWorkspaceFile, NoAccessRights,     OpenInUseFile,        TooManyOpenCharts,       InvalidFileName,
          OpenReadOnlyFile,  FileInUse,          ExportOutOfMemory,    MetafileOutOfMemory,     MaximumChartsOpen,
          LowResources,      FileFromOlderBuild}},
        {Topic::SaveAs, {SaveChangesIn, ExportPaletteFull, UpdateBeforeClose}},
        {Topic::EditMenu,
         {CannotOpenClipboard, ClipboardIsEmpty, PasteOffGrid, PasteCellFull, PastePyramidWarning,
          PasteAsPictureQuestion, kEditMessageWithoutText}},
        {Topic::InsertingSpace, {InsertAtDefaultPlace, SelectSpaceToDelete, SelectSpaceToInsert}},
        {Topic::Selecting, {PleaseSelectFirst, kSelectingMessageWithoutText}},
        {Topic::Typing, {CannotEditMultipleTexts, PastedTextTooLong, BadPointSize}},
        {Topic::Grids, {ResnapShapeQuestion}},
        {Topic::QuickTour, {CloseFilesBeforeTour}},
        {Topic::Link, {SaveBeforeLinking, RelinkQuestion, CannotLinkToItself, NoLinksInPlace}},
        {Topic::Launch, {CannotLaunchItself, UnableToLaunch, CannotLocateProgram}},
        {Topic::ShapeProperties, {CannotDeleteAllPoints, ShapeSizeRangeInches, ShapeSizeRangeMetric}},
        {Topic::PaletteMenu,
         {CannotRemoveLastPalette, CannotLocatePalette, CannotSavePalette, ResetPaletteWarning, TooManyShapeDefs,
          CannotReadPalette, CannotUpdatePalette, DamagedPaletteWarning, PaletteIsFull, IconSizeRange,
          RemovePaletteWarning, PaletteFileExists}},
    };
    // Takes in every string id between these two, ends included. Strings moved into or out of that
    // range change their help topic without any change here.
    if (message >= SpellFileError && message <= CannotCreateUserDictionary) return Topic::SpellingProblems;
    return Find(rows, [message](StringId key) { return key == message; });
}

// Hands out a reference to a static table, which stays valid for the rest of the run. Its keys are
// commands; PromptHelpContext turns each into a prompt when it searches.
const std::vector<TopicRow<Command>>& CommandTopics() {
    using namespace Cmd;
    // Menu items and toolbar buttons stand side by side, since a button often has a command id of
    // its own, as Open and OpenButton do. The row for Connecting copies its keys from kLineTools,
    // so a line tool added there is covered without a new entry.
    static const std::vector<TopicRow<Command>> rows{
        {Topic::TemplateGallery, {New, NewButton, GalleryButton}},
        {Topic::Open, {Open, OpenButton}},
        {Topic::SaveAs, {Save, Cmd::SaveAs, SaveButton}},
        {Topic::SaveWorkspace, {SaveWorkspace}},
        {Topic::SaveTemplate, {SaveTemplate}},
        {Topic::PageSetup, {Cmd::PageSetup}},
        {Topic::PageColor, {PageColor}},
        {Topic::Print, {Print, PrintButton}},
        {Topic::FileMenu, {Close, CloseAll, Exit, FirstRecentFile}},
        {Topic::QuickTour, {ExitQuickTour, OtherQuickTours}},
        {Topic::EditMenu,
         {Undo, Cut, Copy, Paste, Clear, Replace, UndoButton, RedoButton, CutButton, CopyButton, PasteButton}},
        {Topic::Selecting, {SelectAll, SelectAllShapes, SelectAllLines, SelectTool}},
        {Topic::SelectAll, {Select}},
        {Topic::Zooming,
         {ViewPage, ViewUsedPages, ViewActualSize, AreaZoom, Zoom200, Zoom100, Zoom75, Zoom50, Zoom25, ZoomCombo}},
        {Topic::SlideShow, {SlideShow, FullScreen}},
        {Topic::ChartSorter, {ChartSorter}},
        {Topic::Rulers, {Rulers}},
        {Topic::ToolbarOptions, {Toolbars}},
        {Topic::ViewMenu, {ViewColors, ViewGrayScale, ViewBlackWhite, Refresh}},
        {Topic::Colors, {ColorPalette, ColorPaletteButton, ColorBar, LightenDarken}},
        {Topic::Font, {Font, FontButton, FaceCombo, SizeCombo, Bold, Italic, Underline}},
        {Topic::Typing, {TextTool, AlignBox, FitShapeToText, FitTextButton, Opaque}},
        {Topic::Borders, {ShapeBorder, BorderPicker}},
        {Topic::FillPatterns, {ShapeFillPattern, FillPicker}},
        {Topic::LineStyles, {Cmd::LineStyle, LineStylePicker}},
        {Topic::LineEnds, {LineEnds, LineEndsButton}},
        {Topic::Effects, {Effects, EffectsButton}},
        {Topic::Grids, {GridPlaceholder, GridFine, GridOff, Unsnap, Resnap, Rotate, Flip}},
        {Topic::Spelling, {Spelling, SpellingButton}},
        {Topic::ShapeNumbers, {ShapeNumbers}},
        {Topic::Link, {Link}},
        {Topic::Launch, {Launch}},
        {Topic::Align, {Align}},
        {Topic::ArrangeMenu, {ToFront, ToBack}},
        {Topic::InsertingSpace,
         {Insert, Delete, InsertSpace, DeleteSpace, InsertSpaceDown, InsertSpaceBelow, InsertPlaceholderButton,
          DeletePlaceholderButton}},
        {Topic::WindowMenu, {ArrangeAll, Cascade, ArrangeIcons, PreviousChart, NextChart}},
        {Topic::FormatPainter, {FormatPainter, ApplyFormat}},
        {Topic::DrawingShapes, {DrawShapes, DrawConnectedShapes, ShapePalette, ShapePaletteButton}},
        {Topic::Connecting, {std::begin(kLineTools), std::end(kLineTools)}},
        {Topic::DrawTools, {DrawToolsPicker}},
        {Topic::DividerLines, {LineGrid, VerticalDividers, HorizontalDividers, FrameDividers, CombDividers}},
        {Topic::Date, {Date}},
        {Topic::OpenPalette, {PaletteOpen}},
        {Topic::EditPalette, {PaletteEdit}},
        {Topic::PalettePreferences, {PalettePreferences}},
        {Topic::ShapeProperties, {PaletteShapeProperties}},
        {Topic::PaletteMenu, {PaletteSave, PaletteReset, PalettePrevious, PaletteNext, PaletteDefault}},
        {Topic::Toolbars, {CueCardsButton, RunStepwright, RunTabulyst}},
    };
    return rows;
}

// Covers prompts that no row of CommandTopics claims, such as those for whole menus, rulers and
// the parts of a palette. It is asked second, so a prompt found among the commands does not get
// here.
Topic PlaceHelpContext(StringId prompt) {
    using namespace Str;
    static const std::vector<TopicRow<StringId>> rows{
        {Topic::FileMenu, {PromptFileMenu}},
        {Topic::EditMenu, {PromptEditMenu}},
        {Topic::ViewMenu, {PromptViewMenu}},
        {Topic::FormatMenu, {PromptFormatMenu}},
        {Topic::ToolsMenu, {PromptToolsMenu}},
        {Topic::ArrangeMenu, {PromptArrangeMenu}},
        {Topic::WindowMenu, {PromptWindowMenu, PromptActivateChart, PromptIconicChart}},
        {Topic::Contents, {PromptHelpMenu, PromptMoreItems}},
        {Topic::PaletteMenu, {PromptPaletteMenu, PromptPaletteSize, PromptPaletteMove, PromptPaletteClose}},
        {Topic::Rulers, {PromptColumnRuler, PromptRowRuler, PromptRulerButton}},
        {Topic::Zooming, {PromptAreaZoomMode}},
    };
    // Alignment items are tested as a range of prompts, which works as long as PromptOfMenuItem
    // keeps the order of the commands it is given.
    if (prompt >= PromptOfMenuItem(Cmd::FirstTextAlignment) && prompt <= PromptOfMenuItem(Cmd::LastTextAlignment))
        return Topic::Typing;
    // SC_SIZE is the lowest of the system menu's commands, so this takes its prompt and those
    // above it as items of a window's own menu. PromptPressF1 has to be excepted by name. The test
    // comes before the search, so a row for any other prompt this high would have no effect.
    if (prompt >= PromptOfMenuItem(SC_SIZE) && prompt != PromptPressF1) return Topic::WindowMenu;
    return Find(rows, [prompt](StringId key) { return key == prompt; });
}

/// By TemplateKind. Custom and HorizontalBar have only an overview.
constexpr std::array<KindTopics, kTemplateKindCount> kKindTopics = [] {
    using enum HelpTopic;
    // The position is the kind's number, so the order must follow TemplateKind exactly: index 5
    // gives FlowOverview, FlowBuilding and FlowCueCard. A row put in the wrong place still
    // compiles and shows the help of another kind. One row too many does not compile, while a
    // missing row at the end leaves a kind with three times None. Rows with a single topic leave
    // building and cueCard at None.
    return std::array<KindTopics, kTemplateKindCount>{{{BlockOverview, BlockBuilding, BlockCueCard},
                                                       {ComparisonOverview, ComparisonBuilding, ComparisonCueCard},
                                                       {ChecklistOverview, ChecklistBuilding, ChecklistCueCard},
                                                       {TimeLineOverview, TimeLineBuilding, TimeLineCueCard},
                                                       {OrgOverview, OrgBuilding, OrgCueCard},
                                                       {FlowOverview, FlowBuilding, FlowCueCard},
                                                       {TargetOverview, TargetBuilding, TargetCueCard},
                                                       {BarOverview, BarBuilding, BarCueCard},
                                                       {CustomOverview},
                                                       {TreeOverview, TreeBuilding, TreeCueCard},
                                                       {ComponentOverview, ComponentBuilding, ComponentCueCard},
                                                       {ConnectionOverview, ConnectionBuilding, ConnectionCueCard},
                                                       {CascadeOverview, CascadeBuilding, CascadeCueCard},
                                                       {PyramidOverview, PyramidBuilding, PyramidCueCard},
                                                       {DirectionOverview, DirectionBuilding, DirectionCueCard},
                                                       {FreestyleOverview, FreestyleBuilding, FreestyleCueCard},
                                                       {CustomOverview},
                                                       {NetworkOverview, NetworkBuilding, NetworkCueCard},
                                                       {NetmapOverview, NetmapBuilding, NetmapCueCard},
                                                       {CircleSpokeOverview, CircleSpokeBuilding, CircleSpokeCueCard},
                                                       {VennOverview, VennBuilding, VennCueCard},
                                                       {DrawFormOverview, DrawFormBuilding, DrawFormCueCard}}};
}();
// Used for the kinds that IsCustomKind recognizes, which do not go through the table above. Unlike
// the table's own custom rows it has all three topics.
constexpr KindTopics kCustomTopics{Topic::CustomOverview, Topic::CustomBuilding, Topic::CustomCueCard};
// Differs from kCustomTopics only in the building topic, 61067 instead of 61065.
constexpr KindTopics kCustomRingTopics{Topic::CustomOverview, Topic::CustomRingBuilding, Topic::CustomCueCard};
// With no chart there is nothing to explain or build, so overview and building stay None and only
// the starting cue card is set.
constexpr KindTopics kNoChartTopics{.cueCard = Topic::StartCueCard};

} // namespace

// The id is a bare number that means a dialog or a string depending on the kind, so the kind must
// be read before the cast. Any kind other than Dialog is treated as a message.
HelpTopic SubjectHelpContext(HelpSubject subject) {
    return subject.kind == HelpSubject::Kind::Dialog ? DialogHelpContext(DialogId(subject.id))
                                                     : MessageHelpContext(StringId(subject.id));
}

HelpTopic PromptHelpContext(StringId prompt) {
    // Compares prompts rather than commands, because a prompt is all the caller has. Each key is
    // converted anew during the search.
    const Topic ofCommand = Find(CommandTopics(), [prompt](Command command) {
        // Commands from Cmd::New upwards are menu items and lower ones are buttons, and each group
        // has its own way to a prompt. A menu command numbered below Cmd::New would be looked up
        // as a button and miss its prompt.
        return prompt == (command >= Cmd::New ? PromptOfMenuItem(command) : PromptOfButton(command));
    });
    return ofCommand != Topic::None ? ofCommand : PlaceHelpContext(prompt);
}

// The format painter is asked first because it takes precedence over whatever tool mode is set.
// Modes without a case give None.
HelpTopic ToolModeHelpContext() {
    if (IsFormatPainterOn()) return Topic::FormatPainter;
    switch (gToolChoice.mode) {
    case ToolMode::Pointer: return Topic::Selecting;
    case ToolMode::Text: return Topic::Typing;
    case ToolMode::Draw: return Topic::DrawingShapes;
    default: return Topic::None;
    }
}

KindTopics TopicsOfKind(TemplateKind kind) {
    // Custom kinds are sorted out before the bounds test, so their numbers are neither used as an
    // index nor mistaken for the lack of a chart. Among them only those based on CircleSpoke get
    // the ring's building topic.
    if (IsCustomKind(kind)) return BaseKind(kind) == TemplateKind::CircleSpoke ? kCustomRingTopics : kCustomTopics;
    // Keeps the index below the end of the table. TemplateKind::None has to lie at or above
    // kTemplateKindCount to be answered here.
    if (int(kind) >= kTemplateKindCount) return kNoChartTopics;
    return kKindTopics[int(kind)];
}

} // namespace luma
