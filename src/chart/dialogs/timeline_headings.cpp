// The Date dialog, and the heading shapes that are made from its settings.
#include "chart/dialogs/timeline_headings.h"

#include "chart/dialogs/timeline_dates.h"
#include "chart/edit/delete.h"
#include "chart/edit/shape_edits.h"
#include "chart/edit/undo.h"
#include "chart/gridedit/grid_refresh.h"
#include "chart/gridedit/grid_shift.h"
#include "chart/model/active_chart.h"
#include "chart/model/chart.h"
#include "chart/model/object_list.h"
#include "chart/placement/stacking.h"
#include "chart/select/handles.h"
#include "chart/view/chart_view.h"
#include "chart/view/mapping.h"
#include "chart/view/pane.h"
#include "files/palettes/palette_shapes.h"
#include "layout/template/snap_sides.h"
#include "platform/base/rect.h"
#include "platform/base/scope_exit.h"
#include "platform/windows/metrics.h"
#include "platform/windows/queue.h"
#include "shell/util/date_time.h"
#include "shell/util/dialog_ids.h"
#include "shell/util/message_box.h"
#include "shell/util/resource_strings.h"
#include "shell/util/run_dialog.h"
#include "strings/chart_dialogs.h"
#include "text/model/rich_text_editor.h"

using namespace platform;

namespace luma {
namespace {

// Runs a dialog that asks for a start, an end, a step and a format, and builds a row of heading
// shapes from them. The dialog edits its own copy of the settings and stores it in
// gRememberedSettings once OK has passed its checks. ApplyTimelineHeadings works from that store,
// so the two halves meet only there. Applying takes over the look of the old headings, deletes
// them, and then makes the new ones column by column until the texts or the columns run out.
enum Control { kFormat = 656, kStart = 657, kEnd = 658, kIncrement = 679 };

/// Posted to the dialog once the focus has left a field. wParam: the field.
constexpr UINT kCheckField = WM_USER + 100;

// Empty until the dialog is accepted or ApplyTimelineHeadings first runs, and then kept for the
// rest of the program's run.
std::optional<TimelineSettings> gRememberedSettings;

/// Twelve weeks from next week on, until the user has chosen something else.
TimelineSettings LoadTimelineSettings() {
    constexpr int kLeadDays = 7;
    constexpr int kSpanDays = 84;
    if (gRememberedSettings) return *gRememberedSettings;
    const std::tm now = GetTodayDate();
    // std::tm counts months from 0 and years from 1900, so a month of 2 and a year of 124 become 3
    // and 2024.
    const TimelineDate today{now.tm_mday, now.tm_mon + 1, now.tm_year + 1900};
    return {AddToTimelineDate(TimelineUnit::Day, kLeadDays, today),
            AddToTimelineDate(TimelineUnit::Day, kLeadDays + kSpanDays, today)};
}

// Lets signs, digits and every message but WM_CHAR through. Codes up to the space must pass too,
// because Backspace (8) and Ctrl+V (22) also arrive as WM_CHAR. Pasted text is not tested here, so
// OnOk has to cope with a field that holds no number.
LRESULT SignedFieldProc(const MSG& message, const WNDPROC& next) {
    const auto typed = char32_t(message.wParam);
    if (message.message != WM_CHAR || typed <= U' ' ||
        std::u32string_view(U"+-0123456789").find(typed) != std::u32string_view::npos)
        return next(message);
    MessageBeep();
    return 0;
}

ui::Dialog DateLayout() {
    using namespace ui;
    constexpr int kFieldWidth = 210;
    return {DialogId::Date, "Date",
            Column{Grid{2,
                        {Label{"&Start:"}, Edit{kStart}, Label{"&End:"}, Edit{kEnd}, Label{"&Increment:"},
                         Edit{kIncrement}, Label{"&Format:"}, Combo{kFormat}.Width(kFieldWidth)}},
                   Buttons{Ok, Cancel, Help}}};
}

// Changes only m_settings until OnOk succeeds, so Cancel leaves the remembered settings as they
// were.
class DateDialog {
public:
    LRESULT operator()(const MSG& message) {
        switch (message.message) {
        // Zero tells Windows that the focus has already been set, which OnInit does.
        case WM_INITDIALOG: OnInit(message.hwnd); return 0;
        case WM_COMMAND: OnCommand(CommandIdOf(message), CommandCodeOf(message)); return 0;
        case kCheckField: OnLeftField(Control(message.wParam)); return 1;
        default: return 0;
        }
    }

private:
    TimelineUnit Unit() const { return m_settings.Format().unit; }

    void OnInit(HWND dialog) {
        m_dialog = dialog;
        const HWND formats = GetDlgItem(dialog, kFormat);
        // Added in the order of TimelineFormats(), because the index of the selected entry is what
        // m_settings.format stores.
        for (const TimelineFormat& format : TimelineFormats()) ComboAddString(formats, TimelineFormatLabel(format));
        ComboSetSelection(formats, m_settings.format);
        SubclassWindow(GetDlgItem(dialog, kIncrement), SignedFieldProc);
        SetDlgItemInt(dialog, kIncrement, m_settings.increment);
        ShowRange();
        SetFocus(GetDlgItem(dialog, IDOK));
    }

    void OnCommand(int id, int code) {
        if (id == IDOK) {
            OnOk();
        } else if (id == kFormat && code == CBN_SELCHANGE) {
            // Both fields are read while Unit() still gives the old format, in which their text
            // was written. A field that does not parse keeps its former value, and ShowRange then
            // rewrites both.
            for (const Control field : {kStart, kEnd}) ReadField(field);
            m_settings.format = std::max(ComboSelection(GetDlgItem(m_dialog, kFormat)), 0);
            ShowRange();
        } else if ((id == kStart || id == kEnd) && code == EN_KILLFOCUS && !m_refusing) {
            // Posted and not handled here, since the focus is still moving during EN_KILLFOCUS and
            // OnLeftField must know where it ended up.
            PostMessage(m_dialog, kCheckField, id);
        }
    }

    void ShowRange() const {
        DateParts parts = DatePart::Year;
        parts.Set(DatePart::Month, Unit() != TimelineUnit::Year);
        parts.Set(DatePart::Day, Unit() == TimelineUnit::Day);
        const bool numbers = Unit() == TimelineUnit::Number;
        SetDlgItemText(m_dialog, kStart,
                       numbers ? std::to_string(m_settings.firstNumber) : FormatTimelineDate(m_settings.start, parts));
        SetDlgItemText(m_dialog, kEnd,
                       numbers ? std::to_string(m_settings.lastNumber) : FormatTimelineDate(m_settings.end, parts));
    }

    /// Takes the field into the settings when it is valid.
    bool ReadField(Control field) {
        if (Unit() == TimelineUnit::Number) {
            const std::optional<int> number = GetDlgItemInt(m_dialog, field);
            if (number) (field == kStart ? m_settings.firstNumber : m_settings.lastNumber) = Clamp16(*number);
            return number.has_value();
        }
        TimelineDate& date = field == kStart ? m_settings.start : m_settings.end;
        const std::optional<TimelineDate> parsed = ParseTimelineDate(GetDlgItemText(m_dialog, field), date, Unit());
        date = parsed.value_or(date);
        return parsed.has_value();
    }

    /// OK checks for itself, and Cancel and Help need no valid date.
    void OnLeftField(Control field) {
        const int next = GetDlgCtrlID(GetFocus());
        // IsChild is false when the focus went to another window or program; the user then gets no
        // message.
        const bool toOtherField =
            IsChild(m_dialog, GetFocus()) && next != field && next != IDOK && next != IDCANCEL && next != IDHELP;
        // ReadField stands first in the test, so a valid entry is taken wherever the focus went.
        if (!ReadField(field) && toOtherField) Refuse(field);
    }

    void Refuse(Control field) {
        // The message box and SetFocus can take the focus from a field and so cause another
        // EN_KILLFOCUS. While the flag is set, OnCommand posts no second check.
        const ScopedValue refusing(m_refusing, true);
        ShowMessageById(m_dialog, Str::DateFormatIncorrect);
        FocusField(field);
    }

    void FocusField(Control field) const {
        SetFocus(GetDlgItem(m_dialog, field));
        EditSetSelection(GetDlgItem(m_dialog, field));
    }

    void OnOk() {
        for (const Control field : {kStart, kEnd})
            if (!ReadField(field)) return Refuse(field);
        const int increment = Clamp16(GetDlgItemInt(m_dialog, kIncrement).value_or(0));
        // An empty or unreadable increment counts as 0, and 0 becomes 1, since a step of 0 would
        // never get from start to end. Negative steps stay.
        m_settings.increment = increment == 0 ? 1 : increment;
        const StringId question = Str::TooManyHeadings;
        // Exactly kMaxTimelineHeadings headings raise no question. Any answer but OK keeps the
        // dialog open, with nothing remembered yet.
        if (CountTimelineHeadings(m_settings) > kMaxTimelineHeadings &&
            AppMessageBox(m_dialog, FormatResString(question, kMaxTimelineHeadings), MB_OKCANCEL | MB_ICONQUESTION,
                          false, question) != IDOK)
            return FocusField(kIncrement);
        gRememberedSettings = m_settings;
        EndDialog(m_dialog, 1);
    }

    HWND m_dialog;
    TimelineSettings m_settings = LoadTimelineSettings();
    bool m_refusing = false;
};

/// Deletes the chart's headings, and gives `model` their look, or that of the palette's text shape.
void PrepareHeadingReplace(Chart& chart, ChartObject& model) {
    constexpr int kInternalHeadingShape = 4;
    std::vector<ChartObject*> old = ChartObjectsBackwards(chart);
    // An object is an old heading when its snap class has the column heading bit, the one that
    // CreateHeadingShape sets.
    std::erase_if(old, [](const ChartObject* object) {
        return !object->IsShape() || !(object->shape.wSnapType.snapClass & SnapType::kColumnHeadingClass);
    });
    if (old.empty()) {
        FindPaletteShapeByFlags(chart, model, ShapeFlag::TextShape, ShapeFlag::TextShape, kInternalHeadingShape);
    } else {
        // The look is copied while the old headings still exist; DeleteObjects comes last.
        model.shape.key = old.front()->shape.key;
        model.shape.style = old.front()->shape.style;
    }
    RecordUndo(UndoAction::Heading);
    SuspendSelectionHandles();
    DeleteObjects(GetChartWindow(chart), old);
}

bool CreateHeadingShape(Chart& chart, const ChartObject& model, const RECT& cell, const std::string& text) {
    if (!CheckRoomForObjects(chart)) return false;
    ChartObject& heading = AllocChartObject(chart);
    heading.bFlags = ObjectFlag::Heading;
    heading.idStart = heading.idEnd = kNoObject;
    heading.rcBounds = chart.descTemplate->SpanRect(cell);
    heading.shape.key = model.shape.key;
    heading.shape.style = model.shape.style;
    heading.shape.bShapeClass = ShapeClass::Heading;
    heading.shape.rcCells = cell;
    heading.shape.wSnapType = kSnapToGridLines;
    // Set after wSnapType as a whole, which would otherwise overwrite it. The next
    // PrepareHeadingReplace finds the heading by this class.
    heading.shape.wSnapType.snapClass = SnapType::kColumnHeadingClass;
    CreateShapeText(chart, heading, kShapeText | TextLayout::Center | TextLayout::Middle);
    AddChartObject(chart, heading);
    // The heading is already in the chart here, so a failure of either step has to take it out
    // again.
    if (!SetRichText(*heading.lpEditor, ToAnsi(text)) || !AssignDrawingLayer(GetChartWindow(chart), heading, false)) {
        DestroyChartObject(chart, heading);
        return false;
    }
    UpdateUsedExtent(chart, &heading);
    InvalidateChartRect(GetChartWindow(chart), heading.rcBounds);
    return true;
}

} // namespace

bool RunDateDialog(HWND owner) {
    DateDialog dialog;
    // Passed by reference, so that the dialog works on this object and not on a copy. Only OnOk
    // ends it with 1.
    return RunDialog(DateLayout(), owner, std::ref(dialog)) == 1;
}

bool ApplyTimelineHeadings() {
    if (!alpchartActive || !alpchartActive->descTemplate || !HasHeadingPanes(GetChartWindow(*alpchartActive)))
        return false;
    Chart& chart = *alpchartActive;
    const Template& tmpl = *chart.descTemplate;
    // Stores the default range too if nothing was remembered, so the dialog later opens with the
    // dates that were applied.
    gRememberedSettings = LoadTimelineSettings();
    ChartObject model;
    PrepareHeadingReplace(chart, model);

    // They go into the last heading row, over the body's columns.
    RECT cell = RectAt({tmpl.nHeadCols, std::max(tmpl.nHeadRows - 1, 0)}, {1, 1});
    for (const std::string& text : TimelineHeadingTexts(*gRememberedSettings)) {
        // With nHeadCols 1 and nColBounds() 5, the cells end at 2, 3 and 4, and a fourth text
        // stops the loop. By then the old headings are gone, and the new ones made so far stay.
        if (cell.right >= tmpl.nColBounds() || !CreateHeadingShape(chart, model, cell, text)) return false;
        OffsetRect(cell, 1, 0);
    }
    return true;
}

} // namespace luma
