// Turns a dialog's declaration into controls inside Qt layouts, and reads their places back.
#include "platform/base/rect.h"
#include "platform/base/scope_exit.h"
#include "platform/windows/dialogs/dialog_record.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>

namespace platform::win {
namespace {

using ui::Item;
using Kind = Item::Kind;

// Turns a declaration into widgets, then fits the dialog to them. Builder walks the items
// recursively, creating a window for each control and group and nesting boxes and grids around
// them. BuildDialog hangs the result on the dialog's body, restores visibility and calls
// RefitDialog, which measures the layout, sizes the dialog and has PlaceControls copy the widgets'
// places back to their windows. Containers pass their hidden, collapsed and disabled flags down
// through Builder's members, while the group and radio flags carry over from one control to the
// next, so children must be built in the order of declaration.
constexpr int kSpacing = 6;
constexpr int kGroupMargin = 8;
constexpr QSize kLeastPushButton(76, 24);
constexpr int kLeastFieldWidth = 64;

/// What an item becomes: one of the two.
struct Piece {
    QWidget* widget = nullptr;
    QLayout* layout = nullptr;
    bool widens = false; ///< Takes spare width without being told to.
};

// For a Space the width alone decides, in columns too, so a fixed gap in a column needs a width as
// well as its height.
bool IsSpring(const Item& item) {
    return item.stretch || (item.kind == Kind::Space && item.size.cx == 0);
}

bool IsRadio(const Item& item) {
    return item.className == "Button" && (item.style & BS_TYPEMASK) == BS_AUTORADIOBUTTON;
}

void ApplySize(QWidget& widget, const Item& item, SIZE size) {
    // For a stretching item the size is a minimum, which can only raise the one already set. For
    // others each given direction is fixed, and 0 leaves that direction to the layout.
    if (item.stretch)
        return widget.setMinimumSize(std::max(size.cx, widget.minimumWidth()),
                                     std::max(size.cy, widget.minimumHeight()));
    if (size.cx > 0) widget.setFixedWidth(size.cx);
    if (size.cy > 0) widget.setFixedHeight(size.cy);
}

QBoxLayout* NewBox(QBoxLayout::Direction direction, int spacing = 0) {
    auto* box = new QBoxLayout(direction);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(spacing);
    return box;
}

void Add(QBoxLayout& box, const Piece& piece, int stretch = 0, Qt::Alignment alignment = {}) {
    if (piece.widget) return box.addWidget(piece.widget, stretch, alignment);
    box.addLayout(piece.layout, stretch);
    // A box takes the alignment of a widget along with it, but that of a nested layout has to be
    // set on the layout itself.
    if (alignment) piece.layout->setAlignment(alignment);
}

class Builder {
public:
    explicit Builder(Window& dialog) : m_dialog(dialog) {}

    bool Failed() const { return m_failed; }

    Piece Build(const Item& item) {
        if (item.kind == Kind::Control) return Control(item);
        if (item.kind == Kind::Group) return Group(item);
        // Each flag is joined with the outer one for the length of this call, so a row inside a
        // hidden column is hidden as well, while the column's next sibling is not. Controls and
        // groups have returned above, because Create reads their own flags.
        const ScopedValue hidden(m_hidden, m_hidden || item.hidden);
        const ScopedValue collapsed(m_collapsed, m_collapsed || item.collapsed);
        const ScopedValue disabled(m_disabled, m_disabled || item.style & WS_DISABLED);
        // The mark waits for the next control that gets created, however deeply nested, since a
        // layout has no window to carry WS_GROUP.
        if (item.style & WS_GROUP) m_startsGroup = true;
        return Sized(item, Arrangement(item));
    }

    /// Places items inside `area` by their own coordinates, and returns their extent.
    QSize PlaceFixed(const Item& fixed, QWidget& area) {
        QRect extent(0, 0, fixed.size.cx, fixed.size.cy);
        for (const Item& child : fixed.children) {
            QWidget* widget = AsWidget(Build(child));
            // Has to be read before setParent, which hides the widget. A holder fresh from
            // AsWidget has no parent and counts as hidden in Qt merely because it was never shown,
            // hence the second test.
            const bool hidden = widget->isHidden() && widget->parentWidget();
            // The maximum is applied last, so a size fixed by ApplySize wins over the widget's own
            // hint.
            const QSize size = widget->sizeHint().expandedTo(widget->minimumSize()).boundedTo(widget->maximumSize());
            widget->setParent(&area);
            widget->setVisible(!hidden);
            widget->setGeometry(QRect(ToQt(child.position), size));
            extent |= widget->geometry();
        }
        // Without a declared size the union covers only the children, so the far edges count and
        // not its width. right() is the last pixel inside: a child at 10 that is 50 wide has
        // right() 59 and gives 60.
        return {extent.right() + 1, extent.bottom() + 1};
    }

private:
    Piece Arrangement(const Item& item) {
        switch (item.kind) {
        case Kind::Row:
        case Kind::Buttons: return {.layout = Row(item), .widens = true};
        case Kind::Column: return {.layout = Column(item), .widens = true};
        case Kind::ButtonColumn: return {.layout = Column(item)};
        case Kind::Grid:
        case Kind::Stack: return {.layout = Grid(item), .widens = true};
        case Kind::Fixed: {
            auto* area = new QWidget;
            area->setFixedSize(PlaceFixed(item, *area));
            return {.widget = area};
        }
        default: return {.layout = Gap(item)};
        }
    }

    static QWidget* AsWidget(const Piece& piece) {
        if (piece.widget) return piece.widget;
        auto* holder = new QWidget;
        holder->setLayout(piece.layout);
        return holder;
    }

    static Piece Sized(const Item& item, const Piece& piece) {
        // A layout cannot hold a declared minimum size, so it is wrapped in a widget that can. The
        // new piece does not widen: a row gives a sized column no spare width unless the item
        // stretches. Fixed areas come as widgets and pass through, as PlaceFixed has already used
        // their size.
        if (!piece.layout || item.kind == Kind::Space || item.size == SIZE{}) return piece;
        QWidget* holder = AsWidget(piece);
        holder->setMinimumSize(item.size.cx, item.size.cy);
        return {.widget = holder};
    }

    static QLayout* Gap(const Item& item) {
        QBoxLayout* box = NewBox(QBoxLayout::LeftToRight);
        box->addSpacerItem(new QSpacerItem(item.size.cx, item.size.cy));
        return box;
    }

    WindowRef Create(const Item& item, const std::string& className, DWORD style) {
        style |= WS_CHILD | (item.hidden || m_hidden ? 0 : WS_VISIBLE) | (m_disabled ? WS_DISABLED : 0);
        // Taking the mark also clears it, so only the first control after a boundary gets
        // WS_GROUP.
        if (std::exchange(m_startsGroup, false)) style |= WS_GROUP;
        const WindowRef window = Find(CreateWindow({.className = className,
                                                    .title = item.text,
                                                    .style = style,
                                                    .width = item.size.cx,
                                                    .height = item.size.cy,
                                                    .parent = m_dialog.handle,
                                                    .id = item.id}));
        m_failed |= !window;
        if (!window) return nullptr;
        // BuildDialog and PlaceControls touch only windows marked like this.
        window->laidOut = true;
        QSizePolicy policy = window->widget->sizePolicy();
        // A hidden control keeps its room, so that showing it moves nothing else; a collapsed one
        // gives the room up.
        policy.setRetainSizeWhenHidden(!item.collapsed && !m_collapsed);
        window->widget->setSizePolicy(policy);
        return window;
    }

    /// A heading between two radio buttons begins another set.
    void NoteRadioSets(const Item& item) {
        // Here m_afterHeading still describes the previous item, so this test must come before the
        // updates. Radio, heading, radio starts a new set at the second radio button; with an edit
        // field after the heading it does not, because the field clears the flag.
        if (IsRadio(item) && m_afterHeading) m_startsGroup = true;
        m_afterHeading = m_afterRadio && item.className == "Static" && !item.text.empty() && item.text.front() != '~';
        m_afterRadio = IsRadio(item);
    }

    Piece Control(const Item& item) {
        NoteRadioSets(item);
        const WindowRef window = Create(item, item.className, item.style);
        // An empty widget takes the control's place so that building can go on; m_failed makes
        // BuildDialog report the failure at the end.
        if (!window) return {.widget = new QWidget};
        QWidget* widget = window->widget;
        // A control that has chosen a size for itself keeps it.
        const SIZE chosen = window->body && window->rect.Size() != item.size ? window->rect.Size() : item.size;
        // Each direction falls back by itself: 120 by 0 with a preferred size of 80 by 21 becomes
        // 120 by 21.
        const SIZE size{chosen.cx ? chosen.cx : window->preferredSize.cx,
                        chosen.cy ? chosen.cy : window->preferredSize.cy};
        const bool field =
            qobject_cast<QLineEdit*>(widget) || qobject_cast<QComboBox*>(widget) || qobject_cast<QScrollBar*>(widget);
        const bool list = qobject_cast<QAbstractScrollArea*>(widget);
        if (qobject_cast<QPushButton*>(widget) && !window->canvas)
            widget->setMinimumSize(kLeastPushButton.expandedTo(widget->sizeHint()));
        if (field && !size.cx && !qobject_cast<QComboBox*>(widget)) widget->setMinimumWidth(kLeastFieldWidth);
        if (list)
            widget->setMinimumSize(size.cx ? size.cx : widget->sizeHint().width(),
                                   size.cy ? size.cy : widget->sizeHint().height());
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            // Without a width a label keeps its lines whole and asks for the room they need. With
            // a height, the text starts at the top instead of the middle.
            label->setWordWrap(size.cx > 0);
            if (size.cy > 0) label->setAlignment((label->alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignTop);
        }
        // In Win32 the height of a combo box includes its dropped list, so only the width is
        // applied to the widget.
        ApplySize(*widget, item, qobject_cast<QComboBox*>(widget) ? SIZE{size.cx, 0} : size);
        // The style bit alone does not prove a push button: in Win32 an auto radio button is type
        // 9, which contains it too.
        if (item.style & BS_DEFPUSHBUTTON && qobject_cast<QPushButton*>(widget) && !window->canvas)
            SetDefaultButton(m_dialog.handle, item.id);
        return {.widget = widget, .widens = (field || list || window->body) && !size.cx};
    }

    Piece Group(const Item& item) {
        // Set here, the mark goes to the box itself; set again after the children, it goes to the
        // first control behind the box. Radio buttons inside and after the box thus never form one
        // set.
        m_startsGroup = true;
        const WindowRef window = Create(item, "Button", BS_GROUPBOX | item.style);
        if (!window) return {.widget = new QWidget};
        QBoxLayout* inside = NewBox(QBoxLayout::TopToBottom);
        inside->setContentsMargins(kGroupMargin, kGroupMargin, kGroupMargin, kGroupMargin);
        for (const Item& child : item.children)
            Add(*inside, Build(child), 0, child.centered ? Qt::AlignCenter : Qt::Alignment());
        window->widget->setLayout(inside);
        // The hint is taken after setLayout so that it includes the children, and a declared size
        // too small for them is raised.
        if (item.size != SIZE{})
            window->widget->setMinimumSize(
                QSize(item.size.cx, item.size.cy).expandedTo(window->widget->minimumSizeHint()));
        m_startsGroup = true;
        return {.widget = window->widget, .widens = true};
    }

    QLayout* Row(const Item& row) {
        // A negative spacing asks for the standard one, while 0 really means no gap.
        QBoxLayout* box = NewBox(QBoxLayout::LeftToRight, row.spacing < 0 ? kSpacing : row.spacing);
        const bool sprung = std::ranges::any_of(row.children, IsSpring);
        bool filled = sprung || row.kind == Kind::Buttons;
        // The leading stretch pushes the buttons to the right; a row with a spring of its own
        // places them itself.
        if (row.kind == Kind::Buttons && !sprung) box->addStretch(1);
        for (const Item& child : row.children) {
            if (child.kind == Kind::Space) {
                IsSpring(child) ? box->addStretch(1) : box->addSpacing(child.size.cx);
                continue;
            }
            const Piece piece = Build(child);
            // With a spring in the row only children marked as stretching grow; otherwise those
            // that widen of their own accord share the spare width.
            Add(*box, piece, sprung ? child.stretch : piece.widens,
                child.centered ? Qt::AlignVCenter : Qt::Alignment());
            filled |= piece.widens;
        }
        if (row.kind == Kind::Buttons) box->setContentsMargins(0, kSpacing / 2, 0, 0);
        // When nothing takes the spare width, a stretch at the end gathers it, so that it does not
        // spread among the children.
        if (!filled) box->addStretch(row.centered ? 0 : 1);
        return box;
    }

    QLayout* Column(const Item& column) {
        QBoxLayout* box = NewBox(QBoxLayout::TopToBottom, column.spacing < 0 ? kSpacing : column.spacing);
        for (const Item& child : column.children) {
            if (child.kind == Kind::Space) {
                IsSpring(child) ? box->addStretch(1) : box->addSpacing(child.size.cy);
                continue;
            }
            const Piece piece = Build(child);
            // Without an alignment the box gives a child the column's whole width; aligned left,
            // it stays at its own.
            const bool fills = piece.widens || child.stretch || column.kind == Kind::ButtonColumn ||
                               qobject_cast<QLabel*>(piece.widget);
            Add(*box, piece, child.stretch,
                child.centered ? Qt::AlignHCenter
                : fills        ? Qt::Alignment()
                               : Qt::AlignLeft);
        }
        // Gathers spare height below the last child.
        if (std::ranges::none_of(column.children, IsSpring)) box->addStretch();
        return box;
    }

    QLayout* Grid(const Item& item) {
        auto* grid = new QGridLayout;
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setSpacing(item.spacing < 0 ? kSpacing : item.spacing);
        const int columns = std::max(item.columns, 1);
        bool filled = item.kind == Kind::Stack || item.centered;
        for (int index = 0; const Item& child : item.children) {
            // The children of a stack all share cell 0 and lie over one another. In a grid of 3
            // columns, index 4 lands in row 1, column 1.
            const int cell = item.kind == Kind::Stack ? 0 : index++;
            const Piece piece = Build(child);
            const Qt::Alignment alignment = child.centered ? Qt::AlignCenter : Qt::Alignment();
            if (piece.widget)
                grid->addWidget(piece.widget, cell / columns, cell % columns, alignment);
            else
                grid->addLayout(piece.layout, cell / columns, cell % columns, alignment);
            if (!child.stretch && !piece.widens) continue;
            grid->setColumnStretch(cell % columns, 1);
            filled = true;
        }
        // Column `columns` is one past the last used; left empty, it draws the spare width away
        // from the real ones. The row stretch below does the same for height.
        if (!filled) grid->setColumnStretch(columns, 1);
        if (item.kind == Kind::Grid) grid->setRowStretch(grid->rowCount(), 1);
        return grid;
    }

    Window& m_dialog;
    bool m_hidden = false;
    bool m_collapsed = false;
    bool m_disabled = false;
    // True from the start, so the dialog's first control begins a group.
    bool m_startsGroup = true;
    bool m_afterRadio = false;
    bool m_afterHeading = false;
    bool m_failed = false;
};

/// Qt does this from posted events, and only for what is showing; programs ask for places at once.
void RunLayouts(QWidget& body, bool place) {
    // All cached sizes are dropped before any layout is asked, as an outer layout computes its
    // size from the inner ones.
    for (QLayout* layout : body.findChildren<QLayout*>()) layout->invalidate();
    QList<QWidget*> widgets = body.findChildren<QWidget*>();
    // The body goes first because each layout fills the contents of its widget, which the layout
    // around it must have sized already.
    widgets.prepend(&body);
    for (QWidget* widget : widgets) {
        if (!place)
            widget->updateGeometry();
        else if (QLayout* layout = widget->layout(); layout && widget->window() == body.window())
            layout->setGeometry(widget->contentsRect());
    }
}

} // namespace

bool BuildDialog(Window& dialog, const ui::Dialog& declaration) {
    Builder builder(dialog);
    const Piece content = builder.Build(declaration.content);
    QBoxLayout* layout = NewBox(QBoxLayout::TopToBottom);
    layout->setContentsMargins(declaration.margin, declaration.margin, declaration.margin, declaration.margin);
    // Keeps Qt from imposing size limits from the layout; RefitDialog decides the size.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    Add(*layout, content);
    dialog.body->setLayout(layout);
    // Tested only after setLayout, so that the widgets built so far belong to the body even on
    // failure.
    if (builder.Failed() || dialog.dying) return false;
    // Moving to another parent widget hides a widget.
    for (QWidget* widget : dialog.body->findChildren<QWidget*>()) {
        const WindowRef control = WindowOfWidget(widget);
        // Holders and fixed areas count as the dialog's own and are simply shown, since Create has
        // already left WS_VISIBLE off controls in hidden containers. Widgets inside a control
        // match neither test and stay as they are.
        if (control.get() == &dialog)
            widget->show();
        else if (control && control->laidOut && control->widget == widget)
            widget->setVisible(control->Has(WS_VISIBLE));
    }
    // RefitDialog returns at once while this is null, so it must be set before the call below.
    WindowState<DialogState>(dialog.handle)->layout = layout;
    RefitDialog(dialog, true);
    return true;
}

void PlaceControls(Window& dialog) {
    RunLayouts(*dialog.body, true);
    for (const HWND handle : ChildWindows(dialog.handle))
        if (const WindowRef control = Find(handle); control && control->laidOut)
            AdoptPlace(*control, FromQt(QRect(control->widget->mapTo(dialog.body, QPoint()), control->widget->size())));
}

void RefitDialog(Window& dialog, bool mayShrink) {
    DialogState* state = WindowState<DialogState>(dialog.handle);
    if (!state || !state->layout || state->fitting || dialog.dying) return;
    // Resizing below can lead back into this function; the flag makes such an inner call return at
    // once.
    const ScopedValue fitting(state->fitting, true);
    RunLayouts(*dialog.body, false);
    QSize needed = state->layout->sizeHint();
    // Wrapped text may need more height at the chosen width than the plain hint says.
    if (state->layout->hasHeightForWidth()) needed.setHeight(state->layout->heightForWidth(needed.width()));

    // The frame around a client area does not depend on its size.
    const RECT sample{0, 0, 1000, 1000};
    const SIZE inside = DefaultClientArea(dialog, sample).Size();
    // Adds the frame, which is the sample less its client area: if 990 by 960 remain of the
    // sample, contents of 300 by 200 need a dialog of 310 by 240.
    SIZE size{needed.width() + sample.right - inside.cx, needed.height() + sample.bottom - inside.cy};
    // Each direction grows by itself: a need of 310 by 240 in a dialog of 400 by 200 gives 400 by
    // 240.
    if (!mayShrink) size = {std::max(size.cx, dialog.rect.Width()), std::max(size.cy, dialog.rect.Height())};
    const bool keepsChosenSize = dialog.Has(WS_THICKFRAME) || dialog.GetRole() == Role::Tool;
    // Resizable and tool dialogs are refitted only while they still have the size of the last fit.
    // Otherwise the size stays and just the controls are placed anew.
    if (state->fittedSize == dialog.rect.Size() || !keepsChosenSize) {
        state->fittedSize = size;
        SetWindowPos(dialog.handle, {}, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    PlaceControls(dialog);
}

} // namespace platform::win
