// Which buttons the toolbars hold.
#include "shell/bars/toolbar_contents.h"

#include "shell/bars/companions.h"
#include "shell/util/commands.h"

namespace luma {
namespace {

using namespace Cmd;
using Kind = BarButton::Kind;

// Supplies the lists of entries with which the two toolbars are filled. The main and text lists
// have a fixed order and length, because other code reaches some entries by the index constants of
// the header. The main list leaves nine blanks, over which the list for the active chart's kind is
// later written. Each bar numbers its pictures from 0 in a strip of its own.
constexpr BarButton kGap{.kind = Kind::Separator};
constexpr BarButton kPosition{.kind = Kind::Position};
// Holds a place, so that the entries behind it keep their index.
constexpr BarButton kBlank;

// A plain push button to begin with. SetButtonKinds later turns some of them, found by id, into
// drop-downs or check buttons.
constexpr BarButton Push(Command id, int image) {
    return {.kind = Kind::Push, .id = id, .image = image};
}
// Reserves the entry for a child window, which CreateBarControl makes afterwards at the index of
// this entry.
constexpr BarButton Slot(Command id) {
    return {.kind = Kind::Control, .id = id};
}

constexpr BarButton kInsertSpace = Push(InsertSpace, 20), kDeleteSpace = Push(DeleteSpace, 21);
// Same pictures as the pair for spaces but other commands. No kind shows both pairs, so the user
// can't confuse them.
constexpr BarButton kInsertPlace = Push(InsertPlaceholderButton, 20), kDeletePlace = Push(DeletePlaceholderButton, 21);
constexpr BarButton kRows = Push(HorizontalDividers, 15), kColumns = Push(VerticalDividers, 16);
constexpr BarButton kFrame = Push(FrameDividers, 17), kLineGrid = Push(LineGrid, 18), kRotate = Push(Rotate, 22);
// A drop-down from the start, as SetButtonKinds does not handle this id. It shares picture 16 with
// kColumns.
constexpr BarButton kDividers{.kind = Kind::DropDown, .id = DividerPicker, .image = 16};

// clang-format off
std::vector<BarButton> ButtonsOfKind(TemplateKind kind) {
    // The longest list has 8 entries, which fits the 9 places in the bar. ChartKindEntries would
    // cut off a tenth entry without notice.
    switch (kind) {
    case TemplateKind::Block:
        // One command can have another picture in each kind: StraightLines is 34 here, 44 for
        // Target and 42 for Custom.
        return {Push(RightAngleLines, 35), Push(StraightLines, 34), kGap, kInsertSpace, kDeleteSpace};
    case TemplateKind::Comparison:
        return {kRows, kColumns, kFrame, kLineGrid, kGap, kInsertSpace, kDeleteSpace};
    case TemplateKind::TimeLine:
        return {Push(TimelineRightAngleLines, 45), Push(TimelineStraightLines, 46), kGap,
                Push(Date, 24), kDividers, kInsertSpace, kDeleteSpace};
    case TemplateKind::Org:
        return {Push(DrawConnectedShapes, 28), Push(DrawShapes, 30), kGap,
                Push(OrgLines, 38), Push(ColumnLines, 39), kGap, kInsertSpace, kDeleteSpace};
    case TemplateKind::Flow:
    case TemplateKind::Network:
        return {Push(DrawConnectedShapes, 27), Push(DrawShapes, 30), kGap,
                Push(RightAngleLines, 41), Push(FlowStraightLines, 42), kGap, kInsertSpace, kDeleteSpace};
    case TemplateKind::Target:
        return {Push(DrawShapes, 31), Push(StraightLines, 44), kGap, kInsertPlace, kDeletePlace};
    case TemplateKind::Custom:
        return {Push(CurvedLines, 43), Push(StraightLines, 42), Push(RightAngleLines, 40), kGap,
                kDividers, kGap, kInsertSpace, kDeleteSpace};
    case TemplateKind::Tree:
        // CurrentLineTool is a single button in place of one for each route, and IsLineToolChosen
        // judges it without looking at the route.
        return {Push(DrawConnectedShapes, 29), Push(DrawShapes, 30), Push(CurrentLineTool, 40), kGap,
                kInsertSpace, kDeleteSpace};
    case TemplateKind::Component:
        return {Push(DrawConnectedShapes, 26), Push(DrawShapes, 31), Push(CurrentLineTool, 42), kGap,
                kInsertSpace, kDeleteSpace};
    case TemplateKind::Connection:
        return {Push(DrawShapes, 30), Push(CurrentLineTool, 42), kGap, kInsertPlace, kDeletePlace};
    case TemplateKind::Cascade:
        return {Push(DrawConnectedShapes, 25), Push(DrawShapes, 30), kGap,
                Push(CascadeOutDownLines, 36), Push(CascadeDownInLines, 37), kInsertSpace, kDeleteSpace};
    case TemplateKind::Pyramid:
        return {Push(DrawShapes, 32), Push(StraightLines, 44), kGap, kInsertPlace, kDeletePlace, kGap, Push(Flip, 22)};
    case TemplateKind::Freestyle:
        return {Push(DrawShapes, 31), Push(StraightLines, 34), Push(CurvedLines, 33), Push(RightAngleLines, 35)};
    case TemplateKind::HorizontalBar:
        return {Push(CurvedLines, 43), Push(StraightLines, 42), Push(RightAngleLines, 40), kGap,
                kInsertPlace, kDeletePlace, kGap, kRotate};
    case TemplateKind::Netmap:
        return {Push(DrawShapes, 31), Push(CurrentLineTool, 42), kGap, kInsertPlace, kDeletePlace, kGap, kRotate};
    case TemplateKind::CircleSpoke:
        return {Push(DrawShapes, 31), Push(StraightLines, 42), Push(CurvedLines, 43), kGap,
                kInsertPlace, kDeletePlace, kGap, kRotate};
    case TemplateKind::Venn:
        // The picture of LightenDarken is only a starting value: UpdateKindButtons swaps it for
        // kDarkenImage while the chart's fVennShade is set.
        return {Push(DrawShapes, 31), Push(StraightLines, 44), kGap,
                kInsertPlace, kDeletePlace, Push(LightenDarken, kLightenImage), kRotate};
    case TemplateKind::DrawForm:
        return {kRows, kColumns, kFrame, Push(CombDividers, 19), kLineGrid, kGap, kInsertSpace, kDeleteSpace};
    // An empty list becomes nine blanks, which is how ResetChartToolbar clears the places.
    case TemplateKind::None: return {};
    default: return {kInsertSpace, kDeleteSpace};
    }
}

} // namespace

// The first 18 entries, gaps included, have indices 0 to 17, so the blanks start at
// kFirstKindEntry. They fill 18 to 26, the position follows at 27 and the zoom field at 28. An
// entry added before them shifts these places, and the constants have to move with it.
std::vector<BarButton> MainToolbarEntries() {
    return {Push(NewButton, 0), Push(OpenButton, 1), Push(SaveButton, 2), kGap,
            Push(PrintButton, 3), Push(SpellingButton, 4), kGap,
            Push(CutButton, 5), Push(CopyButton, 6), Push(PasteButton, 7), Push(FormatPainter, 8), kGap,
            Push(UndoButton, 9), kGap,
            Push(SelectTool, 10), Push(DrawToolsPicker, 11), Push(TextTool, 12), kGap,
            kBlank, kBlank, kBlank, kBlank, kBlank, kBlank, kBlank, kBlank, kBlank,
            kPosition, Slot(ZoomCombo), kGap, Push(CueCardsButton, 13)};
}

// The constants count here too: face list 0, size list 2, align box 8, the gap after it 9 and the
// position before PreviousChart 20.
std::vector<BarButton> TextToolbarEntries() {
    return {Slot(FaceCombo), kGap, Slot(SizeCombo), kGap,
            Push(Bold, 0), Push(Italic, 1), Push(Underline, 2), kGap,
            Slot(AlignBox), kGap,
            Push(BorderPicker, 3), Push(FillPicker, 4), Push(EffectsButton, 5), kGap,
            Push(LineStylePicker, 6), Push(LineEndsButton, 7), kGap, kGap,
            Push(ColorPaletteButton, 8), Push(ShapePaletteButton, 9),
            kPosition, Push(PreviousChart, 10), Push(NextChart, 11), kGap, kGap,
            IsCompanionInstalled(kStepwright) ? Push(RunStepwright, 12) : kBlank,
            IsCompanionInstalled(kTabulyst) ? Push(RunTabulyst, 13) : kBlank};
}
// clang-format on

std::vector<BarButton> ChartKindEntries(TemplateKind kind) {
    std::vector<BarButton> entries = ButtonsOfKind(kind);
    // Fills up with default entries, which equal kBlank. Block has 5 entries and gets 4 blanks,
    // and these wipe out what a longer list had left in the bar.
    entries.resize(kKindEntryCount);
    return entries;
}

} // namespace luma
