#include "shell/help/help_topics.h"

#include "chart/edit/format_painter.h"
#include "chart/tools/tool_mode.h"
#include "shell/bars/line_tools.h"
#include "shell/bars/prompt_ids.h"
#include "shell/util/dialog_ids.h"
#include "strings/shell_prompts.h"

#include <vector>

namespace luma {
namespace {

using Topic = HelpTopic;

template <class Key> struct TopicRow {
    Topic topic;
    std::vector<Key> keys;
};

template <class Key> Topic Find(const std::vector<TopicRow<Key>>& rows, const auto& matches) {
    for (const TopicRow<Key>& row : rows)
        if (std::ranges::any_of(row.keys, matches)) return row.topic;
    return Topic::None;
}

Topic DialogHelpContext(DialogId dialog) {
    using enum DialogId;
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
    if (dialog >= ShapeProperties && dialog <= LastShapeProperties) return Topic::ShapeProperties;
    return Find(rows, [dialog](DialogId key) { return key == dialog; });
}

/// Messages are known by their string ids, which lie in many tables.
Topic MessageHelpContext(int message) {
    constexpr int kFirstSpellingMessage = 25155, kLastSpellingMessage = 25214;
    static const std::vector<TopicRow<int>> rows{
        {Topic::FileProblems, {2155, 2156, 2158, 2159, 2160, 2161, 2175, 2190, 2202, 2361, 2371, 2373, 2374, 2398,
                               2399, 2400, 2467, 2468, 2469, 2476, 2499, 2514, 2552, 2575, 2604, 2938, 30800}},
        {Topic::SaveAs, {2020, 2282, 2457}},
        {Topic::EditMenu, {2172, 2173, 2926, 2934, 2937, 2939, 30830}},
        {Topic::InsertingSpace, {2208, 2511, 2935}},
        {Topic::Selecting, {2983, 2987}},
        {Topic::Typing, {2327, 2482, 2488}},
        {Topic::Grids, {2206}},
        {Topic::QuickTour, {2205}},
        {Topic::Link, {2524, 2526, 2528, 2529}},
        {Topic::Launch, {2540, 2541, 2542}},
        {Topic::ShapeProperties, {2401, 2486, 2487}},
        {Topic::PaletteMenu, {2473, 2595, 2875, 2877, 30810, 30811, 30812, 30813, 30817, 30818, 30819, 30820}},
    };
    if (message >= kFirstSpellingMessage && message <= kLastSpellingMessage) return Topic::SpellingProblems;
    return Find(rows, [message](int key) { return key == message; });
}

const std::vector<TopicRow<Command>>& CommandTopics() {
    using namespace Cmd;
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
    if (prompt >= PromptOfMenuItem(Cmd::FirstTextAlignment) && prompt <= PromptOfMenuItem(Cmd::LastTextAlignment))
        return Topic::Typing;
    if (prompt >= PromptOfMenuItem(SC_SIZE) && prompt != PromptPressF1) return Topic::WindowMenu;
    return Find(rows, [prompt](StringId key) { return key == prompt; });
}

/// By TemplateKind: overview, building, cue card.
constexpr DWORD kKindTopics[kTemplateKindCount][3] = {
    {61008, 61009, 69003}, {61026, 61027, 69014}, {61002, 61003, 69009}, {61017, 61018, 69053}, {61005, 61006, 69044},
    {61014, 61015, 69035}, {61011, 61012, 69050}, {61032, 61033, 69029}, {61064, 0, 0},         {61029, 61030, 69056},
    {61020, 61021, 69017}, {61035, 61036, 69020}, {61063, 61039, 69006}, {61041, 61042, 69047}, {61043, 61044, 69026},
    {61046, 61047, 69038}, {61064, 0, 0},         {61054, 61055, 69062}, {61049, 61050, 69041}, {61057, 61058, 69011},
    {61052, 61053, 69059}, {61023, 61024, 69032},
};
constexpr KindTopics kCustomTopics{Topic(61064), Topic(61065), Topic(69023)};
constexpr KindTopics kCustomRingTopics{Topic(61064), Topic(61067), Topic(69023)};
constexpr KindTopics kNoChartTopics{.cueCard = Topic(69110)};

} // namespace

HelpTopic SubjectHelpContext(HelpSubject subject) {
    return subject.kind == HelpSubject::Kind::Dialog ? DialogHelpContext(DialogId(subject.id))
                                                     : MessageHelpContext(subject.id);
}

HelpTopic PromptHelpContext(StringId prompt) {
    const Topic ofCommand = Find(CommandTopics(), [prompt](Command command) {
        return prompt == (command >= Cmd::New ? PromptOfMenuItem(command) : PromptOfButton(command));
    });
    return ofCommand != Topic::None ? ofCommand : PlaceHelpContext(prompt);
}

HelpTopic ToolModeHelpContext() {
    if (IsFormatPainterOn()) return Topic::FormatPainter;
    switch (gToolMode) {
    case ToolMode::Pointer: return Topic::Selecting;
    case ToolMode::Text: return Topic::Typing;
    case ToolMode::Draw: return Topic::DrawingShapes;
    default: return Topic::None;
    }
}

KindTopics TopicsOfKind(TemplateKind kind) {
    if (IsCustomKind(kind)) return BaseKind(kind) == TemplateKind::CircleSpoke ? kCustomRingTopics : kCustomTopics;
    if (int(kind) >= kTemplateKindCount) return kNoChartTopics;
    const DWORD* topics = kKindTopics[int(kind)];
    return {Topic(topics[0]), Topic(topics[1]), Topic(topics[2])};
}

} // namespace luma
