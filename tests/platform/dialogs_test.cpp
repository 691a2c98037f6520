// A modal dialog with every standard control, worked as a user would.
#include "platform/base/rect.h"
#include "platform/sample_program.h"
#include "platform/windows/dialog.h"
#include "platform/windows/queue.h"
#include "platform/windows/scroll_bar.h"
#include "support/driver.h"

#include <gmock/gmock.h>

namespace {

using namespace platform;
using namespace sample;
using testing::ElementsAre;

// Members are initialized in the order they stand: the driver starts Main, the handles are counted
// with no dialog open, and then the menu opens the dialog. Moving the count below the dialog would
// spoil the leak check in the mouse test.
struct Dialogs : testing::Test {
    // The body runs after the dialog has opened, so whatever the opening logged is gone and a test
    // can compare the whole log.
    Dialogs() { gProgram.log.clear(); }

    HWND Open() {
        app.ChooseMenu({"File", "Options"});
        return app.Dialog();
    }

    test::Driver app{Main};
    const test::HandleCounts before = app.Handles();
    const HWND dialog = Open();
};

TEST_F(Dialogs, EveryControlWorksByMouse) {
    app.Fill(kName, "Ωmega");
    app.ClickButton(kBold);
    app.ClickButton(kRight);
    app.Choose(kFruit, "Pear");
    app.Choose(kSize, "12");
    app.Choose(kUnit, "Centimeters");
    // The click lies 6 pixels in from the bottom right corner, at the end of the scroll bar, and
    // must leave the position at 1.
    app.Click(app.Control(kLevel), GetClientRect(app.Control(kLevel)).BottomRight() - POINT{6, 6});

    EXPECT_EQ(GetDlgItemText(dialog, kName), "Ωmega");
    EXPECT_TRUE(IsDlgButtonChecked(dialog, kBold) && IsDlgButtonChecked(dialog, kRight));
    EXPECT_FALSE(IsDlgButtonChecked(dialog, kLeft));
    EXPECT_EQ(ListSelection(app.Control(kFruit)), 1);
    EXPECT_EQ(GetDlgItemInt(dialog, kSize), 12);
    EXPECT_EQ(ComboSelection(app.Control(kUnit)), 1);
    EXPECT_EQ(GetScrollPos(app.Control(kLevel), SB_CTL), 1);
    app.ClickButton(IDOK);
    EXPECT_THAT(gProgram.log,
                ElementsAre("Options chose in 15", "Options chose in 16", "Options chose in 17", "Sample result 1"));
    // This has to follow the click on IDOK: once the dialog is closed, the count must be back to
    // what it was before it opened.
    EXPECT_EQ(app.Handles(), before);
}

TEST_F(Dialogs, EveryControlWorksByKeyboard) {
    EXPECT_EQ(GetFocus(), app.Control(kName));
    // Tab moves the focus on, and another key acts on the control reached so far. The list thus
    // depends on the tab order of the dialog, and a control added in between would shift the keys
    // after it.
    for (const char* key : {"Tab", "Tab", "Down", "Tab", "Space", "Tab", "Down", "Tab", "Down", "Down", "Tab", "Q"})
        app.Press(key);
    EXPECT_EQ(GetDlgItemText(dialog, kUnit), "Inches");
    EXPECT_TRUE(IsDlgButtonChecked(dialog, kBold) && IsDlgButtonChecked(dialog, kRight));
    EXPECT_EQ(GetDlgItemText(dialog, kSize), "10");
    EXPECT_EQ(ListSelection(app.Control(kFruit)), 2);
    app.Press("Alt+L");
    EXPECT_TRUE(IsDlgButtonChecked(dialog, kLeft));
    app.Press("Enter");
    EXPECT_EQ(gProgram.log.back(), "Sample result 1");
    EXPECT_EQ(GetFocus(), gProgram.documents.back());
}

TEST_F(Dialogs, ALimitAndASubclassFilterTypingOnly) {
    EXPECT_EQ(GetDlgItemText(dialog, kCount), "1234");
    app.Press("Alt+C");
    // The typing replaces 1234: 9 is taken, x is filtered out, 8 is taken, and 7 exceeds the
    // limit. The longer 1234 could stand there because the program set it.
    app.Type("9x87");
    EXPECT_EQ(GetDlgItemText(dialog, kCount), "98");
}

TEST_F(Dialogs, AComboBoxFillsItsFieldThroughTheFieldsSubclass) {
    SubclassWindow(ComboEdit(app.Control(kSize)), [](const MSG& message, const WNDPROC& next) {
        // The record is changed in place before the message goes on, so the field itself stores
        // "10 pt".
        if (message.message == WM_SETTEXT) MessageRecord<std::string>(message) += " pt";
        return next(message);
    });
    EXPECT_EQ(GetDlgItemText(dialog, kSize), "");
    app.Choose(kSize, "10");
    ComboInsertString(app.Control(kSize), 0, "6");
    EXPECT_EQ(GetDlgItemText(dialog, kSize), "10 pt");
    // Inserting "6" at index 0 moves the chosen "10" from index 1 to 2, and the selection must
    // move with it.
    EXPECT_EQ(ComboSelection(app.Control(kSize)), 2);
}

TEST_F(Dialogs, AnOwnerDrawnListShowsAnExtendedSelection) {
    const HWND list = app.Control(kSwatches);
    // The item's rectangle is asked for at each call, so the point follows the list when it
    // scrolls.
    const auto middleOf = [&](int index) { return ListItemRect(list, index).TopLeft() + POINT{20, 8}; };
    app.Click(list, middleOf(1));
    app.Hold("Shift");
    app.Click(list, middleOf(3));
    EXPECT_THAT(ListSelectedItems(list), ElementsAre(1, 2, 3));
    ListSetTopIndex(list, 2);
    // Item 2 is now at the top, so this point lies in a selected item, while item 4 below lies
    // outside the selection of 1 to 3.
    EXPECT_EQ(app.Capture(list).At({20, 8}), kBlack);
    EXPECT_EQ(app.Capture(list).At(middleOf(4)), RGB(80, 0, 200));
}

TEST_F(Dialogs, ShowingACollapsedGroupMakesTheDialogGrow) {
    const int height = GetWindowRect(dialog).Height();
    EXPECT_FALSE(IsWindowVisible(app.Control(kNotes)));
    app.ClickButton(kMore);
    EXPECT_GT(GetWindowRect(dialog).Height(), height + 50);
    EXPECT_LE(GetWindowRect(app.Control(kNotes)).bottom, GetWindowRect(app.Control(IDOK)).top);
    app.Fill(kNotes, "note");
    EXPECT_EQ(GetDlgItemText(dialog, kNotes), "note");
}

TEST_F(Dialogs, AMessageBoxNestsShutsOutOtherWindowsAndCallsTheFilter) {
    int helpRequests = 0;
    SetMessageFilterHook([&](int code, const MSG& message) {
        // The count comes last in the chain, so it goes up just for F1 pressed in a message box,
        // and the result is then true.
        return code == MSGF_MESSAGEBOX && message.message == WM_KEYDOWN && message.wParam == VK_F1 && ++helpRequests;
    });
    app.Press("Esc");
    EXPECT_EQ(app.MessageText(), "Discard?");
    app.Press("F1");
    app.Click(gProgram.tool, {50, 50});
    // The message box is still open, so this click must do nothing. Had it closed the dialog,
    // "Sample result 1" would stand in the log compared at the end.
    app.Click(GetDlgItem(dialog, IDOK));
    app.Press("N");
    EXPECT_EQ(helpRequests, 1);
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, kName));
    app.ClickButton(IDCANCEL);
    app.ClickButton(IDYES);
    EXPECT_THAT(gProgram.log, ElementsAre("Sample result 2"));
    EXPECT_TRUE(IsWindowEnabled(gProgram.frame));
}

} // namespace
