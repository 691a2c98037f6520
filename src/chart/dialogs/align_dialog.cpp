// The Space/Align Shapes dialog.
#include "chart/dialogs/align_dialog.h"

#include <algorithm>

#include "chart/edit/space_align.h"
#include "chart/model/active_chart.h"
#include "chart/model/chart.h"
#include "chart/select/snap_commands.h"
#include "chart/view/chart_view.h"
#include "platform/base/scope_exit.h"
#include "shell/util/dialog_ids.h"
#include "shell/util/intl.h"
#include "shell/util/message_box.h"
#include "shell/util/numeric_fields.h"
#include "shell/util/resource_strings.h"
#include "shell/util/run_dialog.h"
#include "strings/chart_arrange.h"
#include "strings/files_palettes.h"

using namespace platform;

namespace luma {
namespace {

using enum AlignControl;

// Lets the user align the selected shapes of the active chart, space them, or both. DoAlignDialog
// first asks whether shapes may lose their snapping, then runs AlignDialog, which edits its own
// copy of gLastSpaceAlign as commands arrive. OK hands that copy to ApplySpaceAlign, and only when
// the gaps are accepted does it become the new gLastSpaceAlign, so a cancelled dialog leaves the
// remembered settings alone. The tables kDirections and kAlignButtons tie controls to settings,
// and both the layout and the handlers walk them.
constexpr int kGapDecimals = 4;
constexpr int kGapLength = 5;

/// The controls and the settings of one direction of spacing.
struct Direction {
    Axis axis;
    AlignControl box;
    AlignControl field;
    AlignControl unit;
    const char* label;
    // Pointers to members let the same handlers serve both directions: `spaced` selects
    // fHorizontal in the first entry and fVertical in the second.
    bool SpaceAlignSettings::*spaced;
    int SpaceAlignSettings::*gap;
};
// Looked up by int(Axis) as well as walked, so the entries must stay in the order of the Axis
// values.
constexpr Direction kDirections[] = {
    {Axis::X, HorizontalBox, HorizontalGap, HorizontalUnit, "&Horizontal:", &SpaceAlignSettings::fHorizontal,
     &SpaceAlignSettings::nHorizontalSpace},
    {Axis::Y, VerticalBox, VerticalGap, VerticalUnit, "&Vertical:", &SpaceAlignSettings::fVertical,
     &SpaceAlignSettings::nVerticalSpace},
};

struct AlignButton {
    AlignControl id;
    AlignMode mode;
    const char* picture;
};
constexpr AlignButton kAlignButtons[] = {
    {Left, AlignMode::Left, "~B_AL"}, {Centre, AlignMode::Centre, "~B_AC"}, {Right, AlignMode::Right, "~B_AR"},
    {Top, AlignMode::Top, "~B_AT"},   {Middle, AlignMode::Middle, "~B_AM"}, {Bottom, AlignMode::Bottom, "~B_AB"},
};

SpaceAlignSettings gLastSpaceAlign;

ui::Dialog AlignLayout() {
    using namespace ui;
    const std::string unit = LoadResString(gIntl.metricUnits ? Str::CentimetersLabel : Str::InchesLabel);
    std::vector<Item> spacing;
    for (const Direction& direction : kDirections)
        spacing.insert(spacing.end(), {Check{direction.box, direction.label}, Edit{direction.field}.Width(64),
                                       Label{direction.unit, unit}});
    std::vector<Item> buttons;
    for (const AlignButton& button : kAlignButtons) buttons.push_back(Radio{button.id, button.picture});
    return {DialogId::Align, "Space/Align Shapes",
            Column{Row{Group{"Spacing", Column{Grid{3, std::move(spacing)}, Check{SpaceOnly, "Space &Only"}}},
                       Group{"Alignment", Grid{3, std::move(buttons)}}},
                   Buttons{Ok, Cancel, Help}}};
}

class AlignDialog {
public:
    explicit AlignDialog(Chart& chart) : m_chart(chart) {}

    LRESULT SpaceAlignDlgProc(const MSG& message) {
        if (message.message == WM_INITDIALOG) OnInit(message.hwnd);
        if (message.message == WM_COMMAND) OnCommand(CommandIdOf(message), CommandCodeOf(message));
        return 0;
    }

private:
    void OnInit(HWND dialog) {
        // Stored before anything else, because the helpers below reach their controls through
        // m_dialog, which has no value until now.
        m_dialog = dialog;
        for (const Direction& direction : kDirections) {
            SubclassWindow(GetDlgItem(dialog, direction.field), DecimalFieldProc);
            EditLimitText(GetDlgItem(dialog, direction.field), kGapLength);
            CheckDlgButton(dialog, direction.box, m_settings.*direction.spaced);
            if (m_settings.*direction.gap != 0) ShowGap(direction);
        }
        CheckDlgButton(dialog, SpaceOnly, m_settings.fSpaceOnly);
        UpdateSpaceOnly();
    }

    void OnCommand(int command, int code) {
        const auto id = AlignControl(command);
        if (command == IDOK) return OnOk();
        if (id == SpaceOnly) {
            m_settings.fSpaceOnly = IsDlgButtonChecked(m_dialog, SpaceOnly);
            return UpdateSpaceOnly();
        }
        for (const Direction& direction : kDirections) {
            if (id == direction.box) OnBox(direction);
            // A user who enters a field gets its box ticked, so that the gap typed there counts
            // when OnOk reads the boxes.
            if (id == direction.field && code == EN_SETFOCUS && !m_movingFocus)
                CheckDlgButton(m_dialog, direction.box, true);
            // Text that yields no measure is held as 0 for the moment; OnOk reads the field again
            // and refuses it there.
            if (id == direction.field && code == EN_CHANGE) m_settings.*direction.gap = Gap(direction).value_or(0);
        }
        const auto button = std::ranges::find(kAlignButtons, id, &AlignButton::id);
        if (button == std::end(kAlignButtons)) return;
        m_settings.wAlignMode = button->mode;
        UpdateSpacingForAlignButton();
        // A double click chooses and accepts in one go, so the mode has to be stored before this.
        if (code == BN_DOUBLECLICKED) OnOk();
    }

    std::optional<int> Gap(const Direction& direction) const {
        return GetDlgItemMeasure(m_dialog, direction.field, gIntl.metricUnits);
    }

    void ShowGap(const Direction& direction) const {
        SetDlgItemMeasure(m_dialog, direction.field, m_settings.*direction.gap, gIntl.metricUnits, kGapDecimals);
    }

    void Focus(AlignControl id) {
        // EN_SETFOCUS arrives while SetFocus is still running, so the flag has to be up around the
        // call; the guard puts it back on return.
        const ScopedValue moving(m_movingFocus, true);
        SetFocus(GetDlgItem(m_dialog, id));
        EditSetSelection(GetDlgItem(m_dialog, id));
    }

    void OnBox(const Direction& direction) {
        if (!IsDlgButtonChecked(m_dialog, direction.box)) return SetDlgItemText(m_dialog, direction.field, "");
        ShowGap(direction);
        Focus(direction.field);
    }

    void Enable(const Direction& direction, bool enable) const {
        EnableDlgItem(m_dialog, direction.box, enable);
        EnableDlgItem(m_dialog, direction.field, enable);
    }

    /// Objects can only be spaced across the direction in which they are aligned.
    void UpdateSpacingForAlignButton() {
        const Direction& aligned = kDirections[int(AxisOf(m_settings.wAlignMode))];
        const Direction& spaced = kDirections[int(OtherAxis(aligned.axis))];
        CheckDlgButton(m_dialog, aligned.box, false);
        SetDlgItemText(m_dialog, aligned.field, "");
        // A disabled control can't take the focus, so the spaced direction is enabled first, and
        // the aligned one is disabled last, once the focus has left it. When AxisOf gives Axis::X,
        // Horizontal is cleared and disabled while Vertical is opened.
        Enable(spaced, true);
        Focus(IsDlgButtonChecked(m_dialog, spaced.box) ? spaced.field : spaced.box);
        Enable(aligned, false);
    }

    void UpdateSpaceOnly() {
        for (const AlignButton& button : kAlignButtons) {
            // The disabled buttons still show the stored mode, so clearing Space Only brings the
            // earlier alignment back.
            EnableDlgItem(m_dialog, button.id, !m_settings.fSpaceOnly);
            CheckDlgButton(m_dialog, button.id, button.mode == m_settings.wAlignMode);
        }
        if (!m_settings.fSpaceOnly) return UpdateSpacingForAlignButton();
        for (const Direction& direction : kDirections) Enable(direction, true);
        Focus(kDirections[0].box);
    }

    void Refuse(StringId message, const Direction& direction) {
        ShowMessageById(m_dialog, message);
        Focus(direction.field);
    }

    void OnOk() {
        for (const Direction& direction : kDirections) {
            // Both fields are checked, ticked or not, and the first one without a valid measure
            // keeps the dialog open.
            if (!Gap(direction)) return Refuse(Str::InvalidSpacing, direction);
            m_settings.*direction.spaced = IsDlgButtonChecked(m_dialog, direction.box);
        }
        // An empty result means success. Otherwise it names the axis whose gap is too large, and
        // the dialog stays open with that field focused.
        if (const std::optional<Axis> overflow = ApplySpaceAlign(m_chart, m_settings))
            return Refuse(gIntl.metricUnits ? Str::SpacingExceedsCentimetres : Str::SpacingExceedsInches,
                          kDirections[int(*overflow)]);
        gLastSpaceAlign = m_settings;
        EndDialog(m_dialog, 1);
    }

    Chart& m_chart;
    HWND m_dialog;
    SpaceAlignSettings m_settings = gLastSpaceAlign;
    bool m_movingFocus = false; ///< A field that the dialog itself focuses does not tick its box.
};

bool WouldUnsnap(Chart& chart) {
    // The flags are set to their own value just to have the guard restore them on return, since
    // the test has to run with SnapToGrid cleared.
    const ScopedValue flags(chart.settings.wViewFlags, chart.settings.wViewFlags);
    chart.settings.wViewFlags.Clear(ViewFlag::SnapToGrid);
    return IsAnySelectedShapeSnapped(chart);
}

} // namespace

void DoAlignDialog(HWND owner) {
    if (!alpchartActive) return;
    Chart& chart = *alpchartActive;
    const StringId question = Str::AligningUnsnaps;
    // Asked before the dialog opens; an answer other than Yes ends the command before any setting
    // or shape is touched.
    if (WouldUnsnap(chart) && AppMessageBox(GetChartWindow(chart), LoadResString(question), MB_YESNO | MB_ICONQUESTION,
                                            false, question) != IDYES)
        return;
    AlignDialog dialog(chart);
    RunDialog(AlignLayout(), owner, [&dialog](const MSG& message) { return dialog.SpaceAlignDlgProc(message); });
}

bool HasMultipleShapesSelected(const Chart& chart) {
    return std::ranges::count_if(chart.selection, &ChartObject::IsShape) >= 2;
}

} // namespace luma
