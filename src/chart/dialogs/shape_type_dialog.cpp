// The Shape Properties dialog, whose choice of types depends on the palette's kind of chart.
#include "chart/dialogs/shape_type_dialog.h"

#include <algorithm>

#include "chart/dialogs/shape_types.h"
#include "files/palettes/palette_commands.h"
#include "files/palettes/palette_files.h"
#include "files/palettes/shape_preview.h"
#include "platform/base/scope_exit.h"
#include "platform/windows/paint.h"
#include "shell/bars/status_line.h"
#include "shell/util/dialog_ids.h"
#include "shell/util/run_dialog.h"
#include "strings/shell_prompts.h"

using namespace platform;

namespace luma {
namespace {

constexpr int kName = 334;
constexpr int kPreview = 335;
constexpr int kSetCustomSnap = 1771;
// The limit for typing; OK also cuts the name to kMaxShapeNameLength.
constexpr int kTypedNameLength = 32;

/// A check box and the flag behind it.
struct Property {
    int id;
    const char* label;
    ShapeFlag flag;
    bool inverted; ///< The flag is set while the box is clear.
    // The member of a type's traits that governs this property, or null when no type does, as with
    // styling.
    PropertyRule ShapeTypeTraits::*rule;
};
// This one table builds the check boxes, fills them, and copies them back, so a new property needs
// only a row here.
constexpr Property kProperties[] = {
    {1767, "Maintain &Properties", ShapeFlag::KeepAspect, false, &ShapeTypeTraits::keepAspect},
    {1768, "Allow &Styling", ShapeFlag::AllowStyling, false, nullptr},
    {1769, "&Text in Shape", ShapeFlag::NoText, true, &ShapeTypeTraits::text},
    {1770, "Allow &Lines to Shape", ShapeFlag::NoLines, true, &ShapeTypeTraits::lines},
};

ui::Dialog ShapeTypeLayout(TemplateKind kind) {
    using namespace ui;
    std::vector<Item> types;
    for (const ShapeTypeButton& button : ShapeTypesOfKind(kind)) types.push_back(Radio{button.type, button.label});
    // Starts disabled; ApplyType enables it when the custom snap type is current.
    if (kind == TemplateKind::Custom) types.push_back(Button{kSetCustomSnap, "Set Custom Snap..."}.Disabled());
    std::vector<Item> properties;
    for (const Property& property : kProperties) properties.push_back(Check{property.id, property.label});

    // Most kinds use a dialog id of their own, counted from the shared one: a kind with value 4
    // gets the base id plus 5. The horizontal bar and kinds beyond the count use the base id
    // itself.
    const bool hasOwnDialog = int(kind) < kTemplateKindCount && kind != TemplateKind::HorizontalBar;
    return {
        int(DialogId::ShapeProperties) + (hasOwnDialog ? 1 + int(kind) : 0), "Shape Properties",
        Column{Row{Label{"Na&me:"}, Edit{kName, ES_AUTOHSCROLL}.Stretch()},
               Row{Custom{kPreview, kShapePreviewClass}.Size(130, 130), Group{"Shape Type", Column(std::move(types))},
                   Group{"Properties", Column(std::move(properties))}},
               Buttons{Ok, Cancel}}};
}

// Writes flags and snapping straight into the caller's definition with each click, so that the
// preview can follow. The name alone waits for OK.
class ShapeTypeDialog {
public:
    ShapeTypeDialog(HWND palette, ShapeDef& def) : m_palette(palette), m_def(def) {}

    LRESULT ShapeTypeDlgProc(const MSG& message) {
        if (message.message == WM_INITDIALOG) OnInit(message.hwnd);
        if (message.message == WM_SETCURSOR) ShowStatusPrompt(Str::PromptPressF1);
        // Only clicks pass, so that each letter typed in the name box does not run OnCommand and
        // redraw the preview.
        if (message.message == WM_COMMAND && CommandCodeOf(message) == BN_CLICKED) OnCommand(CommandIdOf(message));
        return message.message == WM_INITDIALOG;
    }

private:
    void OnInit(HWND dialog) {
        m_dialog = dialog;
        EditLimitText(GetDlgItem(dialog, kName), kTypedNameLength);
        SetDlgItemText(dialog, kName, ToUtf8(m_def.name));
        // False keeps the optional properties stored in the definition instead of resetting them
        // to the type's defaults. A definition without a recognised type skips this and opens with
        // no type pressed.
        if (const auto type = ShapeType(GetSnapOptionControlId(m_def, m_kind)); type != ShapeType::None)
            ApplyType(type, false);
        // Comes after ApplyType, which may have changed flags that the type enforces.
        ShowProperties();
        // Free-floating is in every kind's list, so a list of one offers no alternative and its
        // button is disabled.
        if (m_type == ShapeType::FreeFloating && ShapeTypesOfKind(m_kind).size() == 1)
            EnableDlgItem(dialog, m_type, false);
    }

    void OnCommand(int id) {
        if (id == IDOK) {
            m_def.name = TypedName().substr(0, kMaxShapeNameLength);
            return EndDialog(m_dialog, 1);
        }
        // Tested by id before the type range and the properties. What matches none of them, Cancel
        // included, falls through to ApplyPropertyCheck, which ignores unknown ids.
        if (id == kSetCustomSnap)
            EditCustomSnap();
        else if (id >= int(ShapeType::Block) && id <= int(ShapeType::CustomSnap))
            ChooseType(ShapeType(id));
        else
            ApplyPropertyCheck(id);
        InvalidateRect(GetDlgItem(m_dialog, kPreview), nullptr, true);
    }

    AnsiString TypedName() const { return ToAnsi(GetDlgItemText(m_dialog, kName)); }

    // For an inverted property the flag is the opposite of the box: ticking "Text in Shape" gives
    // true != true, so NoText is cleared.
    void SetProperty(const Property& property, bool on) { m_def.flags.Set(property.flag, on != property.inverted); }

    /// Copies a property's check box into the definition; any other control is ignored.
    void ApplyPropertyCheck(int id) {
        const auto property = std::ranges::find(kProperties, id, &Property::id);
        if (property != std::end(kProperties)) SetProperty(*property, IsDlgButtonChecked(m_dialog, id));
    }

    // The inverse of SetProperty, using the same comparison.
    void ShowProperties() const {
        for (const Property& property : kProperties)
            CheckDlgButton(m_dialog, property.id, m_def.flags.Has(property.flag) != property.inverted);
    }

    /// A shape that the user has not named goes by the name of its type.
    void ChooseType(ShapeType type) {
        // The name must be read and compared before ApplyType runs, because the old type's name is
        // looked up from m_type and the definition, and both are about to change.
        const AnsiString name = TypedName();
        const bool unnamed =
            name.empty() || (m_type != ShapeType::None && name == GetShapeTypeName(m_palette, int(m_type), m_def));
        // Clicking the current type again keeps the properties that the user has set.
        if (type != m_type) ApplyType(type, true);
        ShowProperties();
        if (unnamed) SetDlgItemText(m_dialog, kName, ToUtf8(GetShapeTypeName(m_palette, int(type), m_def)));
    }

    void ApplyType(ShapeType type, bool chosenByUser) {
        m_type = type;
        for (const ShapeTypeButton& button : ShapeTypesOfKind(m_kind))
            CheckDlgButton(m_dialog, button.type, button.type == type);
        EnableDlgItem(m_dialog, kSetCustomSnap, type == ShapeType::CustomSnap);
        // Old roles must go first: MatchShapeType looks at roles before snapping, so a leftover
        // one would make the definition count as its former type.
        m_def.flags.Clear(kRoleFlags);
        const std::optional<ShapeTypeTraits> traits = TraitsOfShapeType(type, m_kind);
        // Custom snap has no traits, so the definition keeps its snap type as the starting point
        // for the custom snap dialog.
        if (!traits) return;

        m_def.snapType = traits->snap;
        m_def.flags.Set(traits->role);
        SetPropertyChecks(*traits, chosenByUser);
    }

    /// A type's rules for the properties. At the dialog's start only those that the type enforces are applied.
    void SetPropertyChecks(const ShapeTypeTraits& traits, bool chosenByUser) {
        using enum PropertyRule;
        for (const Property& property : kProperties) {
            if (!property.rule) continue;
            const PropertyRule rule = traits.*property.rule;
            // On and Off are defaults, applied when the user picks the type. The other rules also
            // apply at the start, and just On and Always turn the property on.
            if (chosenByUser || (rule != On && rule != Off)) SetProperty(property, rule == On || rule == Always);
            // Never and Always lock the box. Cleared turns the property off but leaves the box
            // available.
            EnableDlgItem(m_dialog, property.id, rule != Never && rule != Always);
        }
    }

    void EditCustomSnap() {
        // The custom snap dialog changes the definition while it is open, so cancelling has to put
        // the old snap type back.
        const SnapType before = m_def.snapType;
        if (!RunCustomSnapDialog(m_dialog, m_def)) m_def.snapType = before;
    }

    HWND m_palette;
    ShapeDef& m_def;
    // Initialised from m_palette, so it must stay declared after it.
    TemplateKind m_kind = GetPaletteChartKind(m_palette);
    ShapeType m_type = ShapeType::None;
    HWND m_dialog;
};

} // namespace

// A palette without a table of shape definitions has no kind.
TemplateKind GetPaletteChartKind(HWND palette) {
    const ShapeDefTable* table = GetPaletteShapeDefTable(palette);
    return table ? BaseKind(table->chartKind) : TemplateKind::None;
}

bool DoShapePropertiesDialog(HWND owner, HWND palette, ShapeDef& def) {
    // Keeps gEditedShapeDef on this definition while the dialog runs. It needs a name, since an
    // unnamed object would be destroyed at the end of the statement.
    const ScopedValue edited(gEditedShapeDef, &def);
    ShapeTypeDialog dialog(palette, def);
    return RunDialog(ShapeTypeLayout(GetPaletteChartKind(palette)), owner,
                     [&dialog](const MSG& message) { return dialog.ShapeTypeDlgProc(message); }) == 1;
}

} // namespace luma
