// Choosing a shadow or 3-D effect.
#include "platform/windows/dialog.h"
#include "support/app.h"

using namespace platform;

namespace luma {
namespace {

// The picture taken before any choice is the baseline: its difference from the one after choosing
// a shadow shows that the preview is redrawn.
TEST(EffectsDialog, PreviewsAndAppliesTheChoice) {
    constexpr int kExtrusion = 615, kShadow = 619, kPreview = 1777, kColored = 1778, kGrey = 1779, kBlackShadow = 1780;
    test::App app;
    app.NewChart(TemplateKind::Flow);
    const ObjectId shape = app.DropShape("Process", test::Cell{2, 2});
    app.Command(Cmd::Effects);
    const test::Picture plain = app.Capture(app.Control(kPreview));

    app.ClickButton(kShadow);
    EXPECT_TRUE(IsDlgButtonChecked(app.Dialog(), kGrey));
    EXPECT_NE(app.Capture(app.Control(kPreview)), plain);
    app.ClickButton(kBlackShadow);
    app.ClickButton(kExtrusion);
    EXPECT_TRUE(IsDlgButtonChecked(app.Dialog(), kColored));
    // The black shadow picked a moment ago is out of reach once the extrusion is chosen.
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(app.Dialog(), kBlackShadow)));
    app.ClickButton(IDOK);

    // No direction or shade is clicked after the extrusion, so this pair is what the dialog
    // settles on by itself.
    EXPECT_EQ(app.Object(shape).shape.style.bEffect, (Effect{EffectCode::ExtrudeLowerRight, EffectShade::Colored}));
    EXPECT_TRUE(app.LooksClean());
}

} // namespace
} // namespace luma
