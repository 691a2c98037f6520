// The full Shape Properties dialog.
#include "files/palettes/shape_def_dialog.h"

#include "files/palettes/shape_editor.h"
#include "platform/windows/dialog.h"
#include "platform/windows/paint.h"
#include "shell/bars/status_line.h"
#include "shell/util/dialog_ids.h"
#include "shell/util/intl.h"
#include "shell/util/message_box.h"
#include "shell/util/numeric_fields.h"
#include "shell/util/resource_strings.h"
#include "shell/util/run_dialog.h"
#include "strings/files_palettes.h"
#include "strings/shell_prompts.h"

using namespace platform;

namespace luma {
namespace {

// The order within each run matters. The two radio groups are handled as ranges, from kNormalText
// to kFormText and from kGeneralOutline to kEllipseOutline, and an outline's distance from
// kGeneralOutline is its OutlineKind.
enum {
    kName = 334,
    kEditor,
    kKeepAspect = 337,
    kAllowStyling,
    kWidth = 541,
    kHeight,
    kGeneralOutline = 607,
    kRectangleOutline,
    kEllipseOutline,
    kNormalText = 637,
    kTextShape,
    kBullet,
    kFormText,
    kTrapezoid = 670,
    kSheen,
    kVenn,
    kNoText,
    kNo3D,
    kExtrudeBitmap,
    kSwapFills = 701,
};

constexpr int kMaxTypedName = 32;
constexpr int kSizeDecimals = 4;
constexpr int kSmallestSize = kUnitsPerInch / 16;
constexpr int kLargestSize = 10 * kUnitsPerInch;

struct FlagButton {
    int id;
    ShapeFlag flag;
};

// Start and OnButton both work from this table, so a new flag needs only a row here and a check
// box in Layout. kSwapFills is missing because it belongs to the fill order and not to the shape's
// flags.
constexpr FlagButton kCheckBoxes[]{
    {kKeepAspect, ShapeFlag::KeepAspect},
    {kAllowStyling, ShapeFlag::AllowStyling},
    {kTrapezoid, ShapeFlag::Trapezoid},
    {kSheen, ShapeFlag::Sheen},
    {kVenn, ShapeFlag::Venn},
    {kNoText, ShapeFlag::NoText},
    {kNo3D, ShapeFlag::No3D},
    {kExtrudeBitmap, ShapeFlag::ExtrudeBitmap},
};
// Normal text has no row, since it is the state in which none of these flags is set.
constexpr FlagButton kTextKinds[]{
    {kTextShape, ShapeFlag::TextShape}, {kBullet, ShapeFlag::Bullet}, {kFormText, ShapeFlag::FormText}};

ui::Dialog Layout() {
    using namespace ui;
    const std::string units = LoadResString(gIntl.metricUnits ? Str::CentimetersLabel : Str::InchesLabel);
    const Column left{Row{Label{"Nam&e:"}, Edit{kName}.Stretch()},
                      Custom{kEditor, kShapeEditorClass, {}, WS_TABSTOP}.Size(kShapeEditorSize, kShapeEditorSize),
                      Group{"Default Size", Grid{3,
                                                 {Label{"Wi&dth:"}, Edit{kWidth}.Width(80), Label{units},
                                                  Label{"He&ight:"}, Edit{kHeight}.Width(80), Label{units}}}}};
    const Column right{
        Row{Group{"Text Kind", Column{Radio{kNormalText, "Normal"}, Radio{kTextShape, "Text"}, Radio{kBullet, "Bullet"},
                                      Radio{kFormText, "Form Text"}}},
            Group{"Outline", Column{Radio{kGeneralOutline, "General Shape"}, Radio{kRectangleOutline, "Rectangle"},
                                    Radio{kEllipseOutline, "Ellipse"}}}},
        Group{"Properties",
              Column{Check{kKeepAspect, "&Maintain Properties"}, Check{kAllowStyling, "&Allow Styling"},
                     Check{kTrapezoid, "&Trapezoidal"}, Check{kSheen, "&Sheen"}, Check{kVenn, "&Venn"},
                     Check{kNoText, "&No Text"}, Check{kNo3D, "No &3-D"},
                     Check{kExtrudeBitmap, "E&xtrude using bitmap"}, Check{kSwapFills, "S&wap fill order"}}}};
    return {DialogId::ShapeDefinition, "Shape Properties", Column{Row{left, right}, Buttons{Ok, Cancel}}};
}

class ShapeDefDialog {
public:
    // The proportions start from the stored size, so they hold even before the user touches a
    // check box.
    explicit ShapeDefDialog(ShapeDef& def) : m_def(def), m_proportions(def.defaultSize) {}

    LRESULT Proc(const MSG& message) {
        switch (message.message) {
        // False tells Windows to leave the focus where Start has put it.
        case WM_INITDIALOG: Start(message.hwnd); return false;
        case WM_MOUSEMOVE: ShowStatusPrompt(Str::PromptPressF1); return false;
        case WM_COMMAND: return m_dialog && OnCommand(CommandIdOf(message), CommandCodeOf(message));
        default: return false;
        }
    }

private:
    void Start(HWND dialog) {
        SetDlgItemText(dialog, kName, ToUtf8(m_def.name));
        EditLimitText(GetDlgItem(dialog, kName), kMaxTypedName);
        for (const auto& [id, flag] : kCheckBoxes) CheckDlgButton(dialog, id, m_def.flags.Has(flag));
        CheckDlgButton(dialog, kSwapFills, m_def.fillOrder.Has(FillOrderFlag::Swap));
        // The first flag found decides the button, and no flag at all means normal text.
        const auto kind = std::ranges::find_if(kTextKinds, [&](FlagButton each) { return m_def.flags.Has(each.flag); });
        CheckRadioButton(dialog, kNormalText, kFormText, kind == std::end(kTextKinds) ? kNormalText : kind->id);
        // An outline kind of 2 gives 607 + 2 = 609, which is kEllipseOutline.
        CheckRadioButton(dialog, kGeneralOutline, kEllipseOutline, kGeneralOutline + int(m_def.outlineKind));
        SetDlgItemMeasure(dialog, kWidth, m_def.defaultSize.cx, gIntl.metricUnits, kSizeDecimals);
        SetDlgItemMeasure(dialog, kHeight, m_def.defaultSize.cy, gIntl.metricUnits, kSizeDecimals);
        for (const int field : {kWidth, kHeight}) SubclassWindow(GetDlgItem(dialog, field), DecimalFieldProc);

        // The editor builds its model from the definition as it starts, so the edge points are
        // computed first.
        ComputeShapeDefEdgePoints(m_def);
        StartShapeEditor(GetDlgItem(dialog, kEditor), m_def);
        EnableStatusPrompts(true);
        // Proc drops commands while this is null. Setting it only now keeps the notifications
        // caused by filling the fields from being taken for the user's input. Focus needs it and
        // so comes after.
        m_dialog = dialog;
        Focus(kName);
    }

    void Focus(int field) const {
        SetFocus(GetDlgItem(m_dialog, field));
        EditSetSelection(GetDlgItem(m_dialog, field));
    }

    std::optional<int> Measure(int field) const { return GetDlgItemMeasure(m_dialog, field, gIntl.metricUnits); }

    bool OnCommand(int id, int code) {
        if (id == IDOK) Accept();
        if ((id == kWidth || id == kHeight) && code == EN_CHANGE) OnSizeTyped(id);
        if (code == BN_CLICKED) OnButton(id);
        // OK counts as handled even when Accept refuses it, and the dialog then stays open.
        return id == IDOK;
    }

    // Flags, outline and fill order go into the definition at once, while the name, the size and
    // the editor's work wait for Accept. After a cancel the definition can therefore be half
    // changed.
    void OnButton(int id) {
        for (const auto& [box, flag] : kCheckBoxes)
            if (box == id) m_def.flags.Set(flag, IsDlgButtonChecked(m_dialog, id));
        if (id >= kNormalText && id <= kFormText)
            for (const auto& [button, flag] : kTextKinds) m_def.flags.Set(flag, button == id);
        if (id >= kGeneralOutline && id <= kEllipseOutline) m_def.outlineKind = OutlineKind(id - kGeneralOutline);
        if (id == kSwapFills) {
            m_def.fillOrder.Set(FillOrderFlag::Swap, IsDlgButtonChecked(m_dialog, id));
            // This is set whether the box was turned on or off, since both are the user's choice.
            m_def.fillOrder.Set(FillOrderFlag::SetByUser);
        }
        // A click on this box, on or off, takes the present sizes as the new proportions. An empty
        // optional compares less than zero, so unreadable fields leave the old proportions in
        // place.
        if (id == kKeepAspect && Measure(kWidth) > 0 && Measure(kHeight) > 0)
            m_proportions = {*Measure(kWidth), *Measure(kHeight)};
        // The editor paints its picture differently depending on this flag, so it has to be
        // redrawn.
        if (id == kAllowStyling) InvalidateRect(GetDlgItem(m_dialog, kEditor), nullptr, true);
    }

    void OnSizeTyped(int field) const {
        const auto value = Measure(field);
        // Writing the other field raises EN_CHANGE there too. Only the field with the focus is
        // followed, otherwise the two would keep rewriting each other.
        if (!value || GetFocus() != GetDlgItem(m_dialog, field) || !m_def.flags.Has(ShapeFlag::KeepAspect)) return;
        // The pair is turned so that `cx` is the typed side. With proportions of 200 by 100, a
        // typed width of 300 gives a height of 100 * 300 / 200 = 150, and a typed height of 300
        // gives a width of 200 * 300 / 100 = 600.
        const SIZE base = field == kWidth ? m_proportions : SIZE{m_proportions.cy, m_proportions.cx};
        if (base.cx > 0)
            SetDlgItemMeasure(m_dialog, field == kWidth ? kHeight : kWidth, MulDiv(base.cy, *value, base.cx),
                              gIntl.metricUnits, kSizeDecimals);
    }

    std::optional<int> FieldAtFault() const {
        // Unreadable fields are looked for first, so the range test below compares real values
        // only. Both limits are themselves allowed.
        for (const int field : {kHeight, kWidth})
            if (!Measure(field)) return field;
        for (const int field : {kWidth, kHeight})
            if (Measure(field) < kSmallestSize || Measure(field) > kLargestSize) return field;
        return std::nullopt;
    }

    void Accept() {
        if (const auto field = FieldAtFault()) {
            ShowMessageById(m_dialog, gIntl.metricUnits ? Str::ShapeSizeRangeMetric : Str::ShapeSizeRangeInches);
            Focus(*field);
            return;
        }
        // The cut comes after the conversion, so the limit applies to the name in the form in
        // which it is stored.
        m_def.name = ToAnsi(GetDlgItemText(m_dialog, kName)).substr(0, kMaxShapeNameLength);
        // FieldAtFault has made sure that both measures exist.
        m_def.defaultSize = {*Measure(kWidth), *Measure(kHeight)};
        // The editor is a child of the dialog, so its work must be fetched before the dialog ends.
        StoreShapeEditor(GetDlgItem(m_dialog, kEditor));
        EndDialog(m_dialog, IDOK);
    }

    ShapeDef& m_def;
    SIZE m_proportions; ///< What the two sizes keep to while the shape maintains its properties.
    HWND m_dialog;
};

} // namespace

bool RunShapeDefDialog(HWND owner, ShapeDef& def) {
    ShapeDefDialog dialog(def);
    return RunDialog(Layout(), owner, [&](const MSG& message) { return dialog.Proc(message); }) == IDOK;
}

} // namespace luma
