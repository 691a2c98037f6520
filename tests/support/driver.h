// Runs a program in this process, off the screen, and plays its user with real mouse and key events.
//
// The program and the test take turns: every verb returns once the program waits for input again, be that in its main
// loop, a modal dialog or a drag. In between, a test may call anything that does not wait; for the rest there is Run.
// The clock stands still but for Advance and the pause before each click. A process can drive one program, once.
#pragma once

#include "platform/windows/input.h"
#include "platform/windows/window.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace test {

using platform::COLORREF;
using platform::HWND;
using platform::Id;
using platform::POINT;
using platform::RECT;
using platform::UINT;

enum class MouseButton { Left, Right };

/// A window's client area as the screen shows it, children included, in device pixels.
struct Picture {
    int width = 0;
    int height = 0;
    int scale = 1;
    std::vector<COLORREF> pixels;

    /// At a client point.
    COLORREF At(POINT point) const { return pixels.at(std::size_t(point.y * width + point.x) * scale); }
    bool operator==(const Picture&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Picture& picture) {
        return out << "a picture of " << picture.width << " x " << picture.height;
    }
};

struct HandleCounts {
    int windows = 0;
    int menus = 0;
    int graphics = 0;
    int memoryBlocks = 0;
    int timers = 0;

    bool operator==(const HandleCounts&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const HandleCounts& counts) {
        return out << counts.windows << " windows, " << counts.menus << " menus, " << counts.graphics << " graphics, "
                   << counts.memoryBlocks << " memory blocks, " << counts.timers << " timers";
    }
};

class Driver {
public:
    /// Starts the program on a screen of 1280 x 1024. An exception that reaches a window procedure fails the test.
    explicit Driver(std::function<int()> program, int displayScale = 1);
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    // ---- Taking turns

    /// Lets the program handle whatever is pending; needed only after calling into it directly.
    void Settle();
    /// Lets time pass, with each timer ticking when it is due.
    void Advance(int milliseconds);
    /// Runs code as the program, so that it may open a dialog, which the test then works.
    void Run(std::function<void()> code);
    bool HasExited() const;

    // ---- Mouse. Points are in the window's client area, or on the screen for a null window.

    void MouseMove(HWND window, POINT point);
    /// Pauses first, as a person would, so that two clicks are never taken for a double one.
    void MouseDown(HWND window, POINT point, MouseButton button = MouseButton::Left);
    /// Where the pointer is.
    void MouseUp(MouseButton button = MouseButton::Left);
    void Click(HWND window, POINT point, MouseButton button = MouseButton::Left);
    /// In the middle.
    void Click(HWND window);
    void DoubleClick(HWND window, POINT point);
    /// Presses, moves in several steps and releases.
    void Drag(HWND window, POINT from, POINT to) { Drag(window, from, window, to); }
    void Drag(HWND fromWindow, POINT from, HWND toWindow, POINT to);
    /// Positive notches roll away from the user.
    void Wheel(HWND window, POINT point, int notches);
    void DropFiles(HWND window, POINT point, const std::vector<std::string>& paths);

    // ---- Keyboard. Keys are named as in menus: "Ctrl+Z", "Alt+F", "Shift+Tab", "Enter", "Esc", "Del", "F1", "PgDown".

    void Press(std::string_view keys);
    void Type(std::string_view text);
    /// Holds "Shift", "Ctrl" or both ("Ctrl+Shift") through the clicks and keys that follow; "" lets go.
    void Hold(std::string_view modifiers);

    // ---- Menus

    /// Clicks through the menu bar of the main window, or of `window`: `ChooseMenu({"File", "Save As"})`. Names leave
    /// out the `&`, the dots and the shortcut. Fails the test when an item is missing or grey.
    void ChooseMenu(const std::vector<std::string>& path, HWND window = {});
    /// Posts WM_COMMAND to the main window.
    void Command(Id id);
    HWND MainWindow() const;

    // ---- Dialogs. These work on the dialog in front, and fail the test when it has no such usable control.

    /// Null when there is none. Floating tool windows do not count.
    HWND Dialog() const;
    HWND Control(Id id) const;
    /// The text of the message box in front; empty when there is none.
    std::string MessageText() const;
    /// A push button, check box or radio button.
    void ClickButton(Id id);
    /// Replaces the text of an edit or a combo box by typing.
    void Fill(Id id, std::string_view text);
    /// Clicks the item of a list box or combo box that has this text.
    void Choose(Id id, std::string_view item) { Choose(Control(id), item); }
    void Choose(HWND listOrCombo, std::string_view item);

    // ---- Looking

    Picture Capture(HWND window);
    /// The client area as the screen shows it now, children included: what Qt has painted of the images so far, which
    /// lags behind Capture wherever a change was never handed on to the screen. Only on an unscaled display.
    Picture OnScreen(HWND window);
    /// Saves the whole screen as PNG.
    void Screenshot(const std::string& path);
    /// Another program takes over the clipboard with a copy of what it holds now.
    void GiveClipboardAway();
    /// Whether the window shows just what painting it afresh gives: no debris, and nothing missing. Shades too close to
    /// tell apart count as alike. When they differ, both pictures go to the folder that LUMADRAFT_TEST_SHOTS names.
    testing::AssertionResult MatchesFullRepaint(HWND window);
    /// Compare before and after: `EXPECT_EQ(app.Handles(), before)`.
    HandleCounts Handles() const;
};

} // namespace test
