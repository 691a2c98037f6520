// The Effects dialog.
#include "chart/dialogs/effects_dialog.h"

#include "chart/dialogs/effects_preview.h"
#include "chart/model/chart.h"
#include "chart/model/chart_shape_defs.h"
#include "chart/select/selection.h"
#include "chart/view/chart_view.h"
#include "shell/bars/toolbars.h"
#include "shell/controls/small_controls.h"
#include "shell/util/run_dialog.h"

using namespace platform;

namespace luma {
namespace {

// Lets the user pick a shadow, 3-D or plaque effect, its shade and its depth, and returns the
// choice without applying it. EffectsDialog takes its starting choice from the first selected
// shape, or failing that the first selected line. Each command it knows updates m_choice, and
// ShowChoice then sets the buttons and the preview from it, so m_choice is the one source of what
// is shown. Effect and shade buttons are numbered as a first id plus the enum value, so those ids
// must stay consecutive and in enum order.
enum Control {
    kDepth = 226,
    kPlaqueLabel = 227,
    kNoneLabel = 228,
    kFirstEffect = 614, ///< Plus the EffectCode.
    kLastEffect = 623,
    kPreview = 1777,
    kFirstShade = 1778, ///< Plus the EffectShade.
    kLastShade = 1780,
    kIncludeLines = 1803,
};

constexpr int kMinDepth = 10;
constexpr int kDepthStep = 5;

int ButtonOf(EffectCode code) {
    return kFirstEffect + int(code);
}

int ButtonOf(EffectShade shade) {
    return kFirstShade + int(shade);
}

ui::Item EffectButton(EffectCode code) {
    // Indexed by EffectCode, so the order must follow that enum; the ten entries match the ids 614
    // to 623.
    constexpr const char* kPictures[] = {"~B_3DNO", "~B_3DLR", "~B_3DLL", "~B_3DUR", "~B_3DUL",
                                         "~B_SHLR", "~B_SHLL", "~B_SHUR", "~B_SHUL", "~B_3DPL"};
    // BS_RADIOBUTTON leaves the ticking to the dialog, which lets ShowChoice treat the buttons as
    // one group although they sit in several rows.
    return ui::Radio{ButtonOf(code), kPictures[int(code)], BS_RADIOBUTTON};
}

ui::Dialog EffectsLayout() {
    using namespace ui;
    using enum EffectCode;
    const Item effects = Column{Row{EffectButton(ExtrudeLowerRight), EffectButton(ExtrudeLowerLeft),
                                    EffectButton(ExtrudeUpperRight), EffectButton(ExtrudeUpperLeft), Space{}},
                                Row{EffectButton(ShadowLowerRight), EffectButton(ShadowLowerLeft),
                                    EffectButton(ShadowUpperRight), EffectButton(ShadowUpperLeft), Space{}},
                                Row{EffectButton(Plaque), Label{kPlaqueLabel, "Plaque"}, Space{}},
                                Row{EffectButton(None), Label{kNoneLabel, "No Shadow/3-D"}, Space{}}};
    const Item shades = Group{"Colors", Column{Radio{ButtonOf(EffectShade::Colored), "&Colored Shadow/3-D"},
                                               Radio{ButtonOf(EffectShade::Grey), "&Gray Shadow/3-D"},
                                               Radio{ButtonOf(EffectShade::Black), "&Black Shadow"}}};
    const Item preview = Column{Custom{kPreview, kEffectsPreviewClass, {}, WS_BORDER}.Size(220, 190).Stretch(),
                                Group{"&Depth Control", Custom{kDepth, kSliderClass, {}, WS_TABSTOP}.Size(190, 28)},
                                Check{kIncludeLines, "&Line Shadows/3-D"}};
    return {DialogId::Effects, "Effects",
            Column{Row{Column{effects, shades}, preview}.Spacing(16), Buttons{Ok, Cancel, Help}}};
}

/// What becomes of the colour kind when another code is chosen.
Effect WithCode(Effect effect, EffectCode code) {
    const Effect changed{code, effect.shade};
    // Choosing None also drops the shade, back to that of a default Effect.
    if (code == EffectCode::None) return {};
    // Going from a non-shadow to a shadow turns Colored into Grey, while going from one shadow to
    // another keeps the shade. A coloured extrusion thus becomes a grey shadow, but a shadow the
    // user has since made coloured stays so in another direction.
    if (changed.IsShadow())
        return !effect.IsShadow() && effect.shade == EffectShade::Colored ? Effect{code, EffectShade::Grey} : changed;
    // Black is offered for shadows only, so an extrusion or plaque falls back to Colored.
    return effect.shade == EffectShade::Black ? Effect{code, EffectShade::Colored} : changed;
}

class EffectsDialog {
public:
    explicit EffectsDialog(const Chart& chart)
        : m_shape(FindFirstSelected(chart, KindFilter::Shape)), m_line(FindFirstSelected(chart, KindFilter::Line)) {
        // A selected shape decides the starting effect and which buttons are allowed, even when a
        // line is selected too.
        if (m_shape) {
            m_choice = {m_shape->shape.style.bEffect, m_shape->shape.style.nEffectDepth};
            m_shadowsOnly = GetObjectShapeFlags(chart, *m_shape).Has(ShapeFlag::No3D);
        } else if (m_line) {
            m_choice = {m_line->line.bEffect, m_line->line.nEffectDepth};
            m_shadowsOnly = !m_line->IsBandLine();
        }
        // Codes past Plaque have no button here, so they start as None.
        if (m_choice.effect.code > EffectCode::Plaque) m_choice.effect = {};
        // Passing the effect its own code keeps the code but replaces a shade that does not suit
        // it: an extrusion stored with Black starts as Colored.
        m_choice.effect = WithCode(m_choice.effect, m_choice.effect.code);
        // The slider begins at 10, so an object with depth 0 starts with 10.
        m_choice.depth = std::max(m_choice.depth, kMinDepth);
        m_choice.includesLines = m_line != nullptr;
    }

    const EffectChoice& Choice() const { return m_choice; }

    LRESULT EffectsDlgProc(const MSG& message) {
        m_dialog = message.hwnd;
        if (message.message == WM_INITDIALOG) OnInit();
        return message.message == WM_COMMAND && OnCommand(CommandIdOf(message));
    }

private:
    void OnInit() const {
        CheckDlgButton(m_dialog, kIncludeLines, m_choice.includesLines);
        // A real choice only when both kinds are selected. Otherwise the box is fixed: ticked for
        // a line alone, clear for a shape alone.
        EnableDlgItem(m_dialog, kIncludeLines, m_shape && m_line);
        // Rounds down to a step: depth 37 gives (37 - 10) / 5 = 5, and OnCommand reads position 5
        // back as 10 + 5 * 5 = 35.
        SetSliderPosition(GetDlgItem(m_dialog, kDepth), (m_choice.depth - kMinDepth) / kDepthStep);
        for (int id = kFirstEffect; id <= kLastEffect; ++id) {
            const Effect effect{EffectCode(id - kFirstEffect)};
            EnableDlgItem(m_dialog, id, !m_shadowsOnly || !(effect.IsExtrusion() || effect.IsPlaque()));
        }
        ShowChoice();
        PositionPopupAtButton(m_dialog, gTextBar, Cmd::EffectsButton);
        SetFocus(GetDlgItem(m_dialog, IDOK));
    }

    bool OnCommand(int id) {
        if (id >= kFirstEffect && id <= kLastEffect)
            m_choice.effect = WithCode(m_choice.effect, EffectCode(id - kFirstEffect));
        else if (id >= kFirstShade && id <= kLastShade)
            m_choice.effect.shade = EffectShade(id - kFirstShade);
        else if (id == kDepth)
            m_choice.depth = kMinDepth + kDepthStep * GetSliderPosition(GetDlgItem(m_dialog, kDepth));
        else if (id == kIncludeLines)
            m_choice.includesLines = IsDlgButtonChecked(m_dialog, kIncludeLines) == BST_CHECKED;
        else if (id == IDOK)
            EndDialog(m_dialog, IDOK);
        else
            return false;
        ShowChoice();
        return true;
    }

    void ShowChoice() const {
        const Effect effect = m_choice.effect;
        const bool any = effect.code != EffectCode::None;
        for (int id = kFirstEffect; id <= kLastEffect; ++id) CheckDlgButton(m_dialog, id, id == ButtonOf(effect.code));
        for (int id = kFirstShade; id <= kLastShade; ++id) {
            CheckDlgButton(m_dialog, id, any && id == ButtonOf(effect.shade));
            // Black needs a shadow, as in WithCode, while the other shades need just some effect.
            // With None, no shade is ticked or enabled.
            EnableDlgItem(m_dialog, id, id == ButtonOf(EffectShade::Black) ? effect.IsShadow() : any);
        }
        ShowEffectsPreview(GetDlgItem(m_dialog, kPreview), m_shape ? m_shape : m_line, m_choice);
    }

    // Both pointers are borrowed from the chart, so its objects must stay in place while the
    // dialog is open.
    const ChartObject* m_shape;
    const ChartObject* m_line;
    EffectChoice m_choice;
    bool m_shadowsOnly = false;
    HWND m_dialog;
};

} // namespace

std::optional<EffectChoice> RunEffectsDialog(HWND owner) {
    if (!alpchartActive) return std::nullopt;
    EffectsDialog dialog(*alpchartActive);
    const int result =
        RunDialog(EffectsLayout(), owner, [&dialog](const MSG& message) { return dialog.EffectsDlgProc(message); });
    return result == IDOK ? std::optional(dialog.Choice()) : std::nullopt;
}

} // namespace luma
