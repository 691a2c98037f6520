// The spin, slider and align box controls, picture buttons, and the prompts of every button and menu item.
#include "platform/base/rect.h"
#include "platform/graphics/graphics.h"
#include "platform/windows/dialog.h"
#include "platform/windows/queue.h"
#include "shell/bars/prompt_ids.h"
#include "shell/bars/toolbar_contents.h"
#include "shell/controls/button_face.h"
#include "shell/controls/small_controls.h"
#include "shell/help/help_topics.h"
#include "shell/menus/menus.h"
#include "shell/util/draw_utils.h"
#include "shell/util/resource_strings.h"
#include "support/driver.h"

using namespace platform;

namespace luma {
namespace {

// Runs three small controls in a live dialog, and checks picture buttons and prompts without one.
// SmallControls hands its dialog to a test::Driver; the tests click, drag, type and let time pass,
// then read the edit box, the align box or the codes gathered in reports. ShownPicture paints a
// button face in memory and turns its pixels into rows of characters. The prompt tests walk the
// toolbar entries and the menus and look up the texts for each command id.
class SmallControls : public testing::Test {
protected:
    enum { kSpin = 521, kCopies, kSlider, kAlign };

    int Run() {
        using namespace ui;
        InitWindowSystem();
        RegisterCustomControls();
        RegisterSpinClass();
        RegisterAlignBoxClass();
        const Dialog dialog{1, "Controls",
                            Row{Edit{kCopies}, Custom{kSpin, kSpinClass}, Custom{kSlider, kSliderClass, "", WS_TABSTOP},
                                Custom{kAlign, kAlignBoxClass}}};
        return DialogBox(dialog, {}, [this](const MSG& message) {
            // The code of each notification is kept, so a test sees both how many reports came and
            // what they carried.
            if (message.message == WM_COMMAND && CommandIdOf(message) == kSlider)
                reports.push_back(CommandCodeOf(message));
            return message.message == WM_INITDIALOG;
        });
    }

    std::vector<int> reports;
    // Declared last because its function writes to reports: that vector exists before the driver
    // is built and outlives it.
    test::Driver app{[this] { return Run(); }};
};

TEST_F(SmallControls, TheSpinStepsOncePerClickRepeatsWhileHeldAndStaysInRange) {
    const HWND spin = app.Control(kSpin);
    const int middle = GetClientRect(spin).bottom / 2;
    // The lower half steps down, the upper half up. A result of 2 means that the down click left
    // the number at 1.
    app.Click(spin, {6, middle + 4});
    app.Click(spin, {6, middle - 4});
    EXPECT_EQ(GetDlgItemInt(app.Dialog(), kCopies), 2);
    app.MouseDown(spin, {6, middle - 4});
    app.Advance(10000);
    app.MouseUp();
    EXPECT_EQ(GetDlgItemInt(app.Dialog(), kCopies), 99);
    // The letter leaves no trace and the 7 replaces the 99; PgDown then takes one step, to 6.
    app.Type("a7");
    app.Press("PgDown");
    EXPECT_EQ(GetDlgItemInt(app.Dialog(), kCopies), 6);
}

TEST_F(SmallControls, TheSliderReportsOnceAfterARunOfKeys) {
    SetFocus(app.Control(kSlider));
    for (int press = 0; press < 3; ++press) app.Press("Right");
    app.Advance(400);
    EXPECT_EQ(reports, std::vector{3});
}

TEST_F(SmallControls, TheAlignBoxTakesTheSquareNearestTheRelease) {
    app.Drag(app.Control(kAlign), {3, 3}, {60, 10});
    EXPECT_EQ(GetAlignBoxValue(app.Control(kAlign)), 5);
}

/// A picture button's state, as its picture shows it on the face: '#' black, '.' white, '-' light grey, 'g' dark grey.
/// The pressed face's dither is a checkerboard of white and light grey, white where x + y is even.
std::vector<std::string> ShownPicture(PictureLook look) {
    // With the 4 x 3 picture at {1, 1}, one pixel stays free at the left, top and bottom and two
    // at the right, so drawing outside the picture shows up.
    constexpr SIZE kFace{7, 5};
    MemoryDC picture({}, 4, 3);
    FillSolidRect(picture, {0, 0, 4, 3}, kLightGrey);
    SetPixel(picture, 1, 0, kWhite);
    SetPixel(picture, 1, 1, kBlack);
    SetPixel(picture, 2, 1, kBlack);

    const MemoryDC face({}, kFace.cx, kFace.cy);
    FillSolidRect(face, RectAt({}, kFace), kLightGrey);
    DrawButtonPicture(face, {1, 1}, picture.Bitmap(), look);

    std::vector<std::string> rows(kFace.cy);
    for (int y = 0; y < kFace.cy; ++y) {
        for (int x = 0; x < kFace.cx; ++x) {
            const COLORREF c = GetPixel(face, x, y);
            // Any other colour becomes '?', so it fails the comparison visibly.
            rows[y] += c == kBlack ? '#' : c == kWhite ? '.' : c == kDarkGrey ? 'g' : c == kLightGrey ? '-' : '?';
        }
    }
    return rows;
}

TEST(PictureButtons, ShowTheirStateOnThePicture) {
    // The picture's black pixels land at (2,2) and (3,2) of the face. Disabled turns them dark
    // grey, adds white copies one pixel right and down at (3,3) and (4,3), and drops the white
    // pixel. The dither of the last two cases covers only the picture's 4 x 3 area; checked loses
    // the white pixel in it, indeterminate keeps it.
    const struct {
        PictureLook look;
        std::vector<std::string> shown;
    } cases[] = {
        {{}, {"-------", "--.----", "--##---", "-------", "-------"}},
        {{.disabled = true}, {"-------", "-------", "--gg---", "---..--", "-------"}},
        {{.checked = true}, {"-------", "-.-.---", "--##.--", "-.-.---", "-------"}},
        {{.indeterminate = true}, {"-------", "-...---", "--gg.--", "-.-.---", "-------"}},
    };
    for (const auto& [look, shown] : cases) {
        SCOPED_TRACE(testing::Message() << look.disabled << look.indeterminate << look.checked);
        EXPECT_EQ(ShownPicture(look), shown);
    }
}

TEST(Prompts, EveryButtonHasAPromptATooltipAndATopic) {
    std::vector<BarButton> entries = MainToolbarEntries();
    std::ranges::copy(TextToolbarEntries(), std::back_inserter(entries));
    for (int kind = 0; kind < kTemplateKindCount; ++kind)
        std::ranges::copy(ChartKindEntries(TemplateKind(kind)), std::back_inserter(entries));
    for (const BarButton& entry : entries) {
        if (entry.id == 0) continue;
        EXPECT_NE(LoadResString(PromptOfButton(entry.id)), "") << entry.id;
        EXPECT_NE(LoadResString(TooltipOfButton(entry.id)), "") << entry.id;
        // The divider picker needs a prompt and a tooltip like the others, but is excused from
        // having a help topic.
        if (entry.id != Cmd::DividerPicker)
            EXPECT_NE(PromptHelpContext(PromptOfButton(entry.id)), HelpTopic::None) << entry.id;
    }
}

void ExpectPromptsIn(HMENU menu) {
    for (int position = 0; position < GetMenuItemCount(menu); ++position) {
        // The id is negative for an item that opens a submenu, which is then walked in turn. Items
        // with id 0, such as separators, are passed over.
        const int id = GetMenuItemID(menu, position);
        if (id > 0) EXPECT_NE(LoadResString(PromptOfMenuItem(id)), "") << id;
        if (id < 0) ExpectPromptsIn(GetSubMenu(menu, position));
    }
}

TEST(Prompts, EveryMenuItemHasOne) {
    InitWindowSystem();
    for (const HMENU menu : {CreateChartMenu(), CreateTourMenu()}) ExpectPromptsIn(menu);
}

} // namespace
} // namespace luma
