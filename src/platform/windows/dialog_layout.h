// The vocabulary in which dialogs are declared. Sizes are pixels; what has none takes the room that it needs.
//
//     using namespace ui;
//     Dialog{DialogId::Launch, "Launch", Column{
//         Row{Label{"C&ommand Line"}, Edit{kCommand}.Width(220), Button{kBrowse, "&Browse..."}},
//         Group{"Attach", Row{Check{kChartName, "C&hart Name"}, Check{kShapeText, "Shape &Text"}}},
//         Buttons{Ok, Cancel, Help}}};
//
// Controls are created, and reached with Tab, in the order written. A label's mnemonic leads to the control after it.
// Radio buttons that follow one another form a set, which a Group or an item of style WS_GROUP ends.
#pragma once

#include "platform/windows/controls.h"
#include "platform/windows/window.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace platform {

inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;
inline constexpr int IDHELP = 8;

namespace ui {

inline constexpr int kNoId = -1;

/// A control or an arrangement of items. The types below only differ in how they fill it in.
struct Item {
    enum class Kind { Control, Group, Row, Column, Buttons, ButtonColumn, Grid, Stack, Fixed, Space };

    Kind kind = Kind::Control;
    int id = kNoId;
    std::string className{};
    std::string text{};
    DWORD style = 0;
    std::vector<Item> children{};
    SIZE size{};
    POINT position{};
    int columns = 0;
    int spacing = -1;
    bool stretch = false;
    bool centered = false;
    bool hidden = false;
    bool collapsed = false;

    /// A label with a width wraps its text.
    Item Width(int width) const { return Size(width, size.cy); }
    Item Height(int height) const { return Size(size.cx, height); }
    Item Size(int width, int height) const { return With(&Item::size, SIZE{width, height}); }
    /// The place of an item inside Fixed.
    Item At(int x, int y) const { return With(&Item::position, POINT{x, y}); }
    /// Takes the spare room of its row or column; its size is then the least it gets.
    Item Stretch() const { return With(&Item::stretch, true); }
    Item Centered() const { return With(&Item::centered, true); }
    /// The gap between the items of an arrangement.
    Item Spacing(int pixels) const { return With(&Item::spacing, pixels); }
    Item Style(DWORD bits) const { return With(&Item::style, style | bits); }
    Item WithoutStyle(DWORD bits) const { return With(&Item::style, style & ~bits); }
    Item Disabled() const { return Style(WS_DISABLED); }
    /// The button that Enter presses; without one it is IDOK.
    Item Default() const { return Style(BS_DEFPUSHBUTTON); }
    /// Starts hidden. A hidden control keeps its room.
    Item Hidden() const { return With(&Item::hidden, true); }
    /// Starts hidden and takes no room while it is: showing it makes the dialog grow. A Group takes its contents along.
    Item Collapsed() const { return Hidden().With(&Item::collapsed, true); }

private:
    template <class T> Item With(T Item::*member, T value) const {
        Item changed = *this;
        changed.*member = value;
        return changed;
    }
};

// ---- Controls

/// A window of any registered class. Give it a size, and WS_TABSTOP if it takes the focus.
struct Custom : Item {
    Custom(Id id, std::string className, std::string text = {}, DWORD style = 0)
        : Item{.id = id.value, .className = std::move(className), .text = std::move(text), .style = style} {}
};
struct Label : Custom {
    explicit Label(std::string text) : Label(kNoId, std::move(text)) {}
    Label(Id id, std::string text, DWORD style = SS_LEFT) : Custom(id, "Static", std::move(text), style) {}
};
/// A framed area to draw on through GetDC, or to subclass.
struct Panel : Custom {
    explicit Panel(Id id, DWORD style = SS_GRAYFRAME) : Custom(id, "Static", {}, style) {}
};
struct Button : Custom {
    Button(Id id, std::string text, DWORD style = BS_PUSHBUTTON)
        : Custom(id, "Button", std::move(text), style | WS_TABSTOP) {}
};
struct Check : Button {
    Check(Id id, std::string text, DWORD style = BS_AUTOCHECKBOX) : Button(id, std::move(text), style) {}
};
struct Radio : Button {
    Radio(Id id, std::string text, DWORD style = BS_AUTORADIOBUTTON) : Button(id, std::move(text), style) {}
};
struct Edit : Custom {
    explicit Edit(Id id, DWORD style = 0) : Custom(id, "Edit", {}, style | WS_TABSTOP) {}
};
struct List : Custom {
    explicit List(Id id, DWORD style = 0) : Custom(id, "ListBox", {}, style | LBS_NOTIFY | WS_TABSTOP) {}
};
struct Combo : Custom {
    explicit Combo(Id id, DWORD style = CBS_DROPDOWNLIST) : Custom(id, "ComboBox", {}, style | WS_TABSTOP) {}
};
struct ScrollBar : Custom {
    explicit ScrollBar(Id id, DWORD style = 0) : Custom(id, "ScrollBar", {}, style | WS_TABSTOP) {}
};

inline const Item Ok = Button{IDOK, "OK"};
inline const Item Cancel = Button{IDCANCEL, "Cancel"};
inline const Item Help = Button{IDHELP, "&Help"};

// ---- Arrangements

template <Item::Kind K> struct Arrangement : Item {
    Arrangement(std::initializer_list<Item> items) : Item{.kind = K, .children = items} {}
    explicit Arrangement(std::vector<Item> items) : Item{.kind = K, .children = std::move(items)} {}
};
using Row = Arrangement<Item::Kind::Row>;
using Column = Arrangement<Item::Kind::Column>;
/// A row of buttons at the right, and a column of equally wide buttons at the top.
using Buttons = Arrangement<Item::Kind::Buttons>;
using ButtonColumn = Arrangement<Item::Kind::ButtonColumn>;
/// Items that share one place; show one at a time.
using Stack = Arrangement<Item::Kind::Stack>;
/// Items at places of their own (At), which MoveWindow may change.
using Fixed = Arrangement<Item::Kind::Fixed>;

/// Items filled row by row into aligned columns: `Grid{2, {Label{"&Width:"}, Edit{kWidth}, ...}}`.
struct Grid : Item {
    Grid(int columns, std::vector<Item> items)
        : Item{.kind = Kind::Grid, .children = std::move(items), .columns = columns} {}
};
struct Group : Item {
    Group(std::string title, Item content) : Group(kNoId, std::move(title), std::move(content)) {}
    Group(Id id, std::string title, Item content)
        : Item{.kind = Kind::Group, .id = id.value, .text = std::move(title), .children = {std::move(content)}} {}
};
/// A gap of so many pixels; without a number, all the spare room (or an empty cell of a Grid).
struct Space : Item {
    explicit Space(int pixels = 0) : Item{.kind = Kind::Space, .size = {pixels, pixels}} {}
};

struct Dialog {
    Id id;
    std::string title;
    Item content;
    /// A floating tool window, which takes no activation. WS_THICKFRAME in `style` lets the user size it.
    bool tool = false;
    /// Whether a modeless dialog shows itself once it is initialised.
    bool visible = true;
    int margin = 11;
    DWORD style = 0;
};

} // namespace ui
} // namespace platform
