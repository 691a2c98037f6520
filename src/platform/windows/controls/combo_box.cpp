// "ComboBox": Qt's combo box, whose text field is an "Edit" window of its own.
#include "platform/base/rect.h"
#include "platform/base/scope_exit.h"
#include "platform/base/std_string.h"
#include "platform/windows/controls/control.h"
#include "platform/windows/input.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QStyledItemDelegate>

namespace platform {
using namespace win;

namespace {

// Joins a QComboBox, which holds the items and the selection, to a combo box window and, unless it
// is a plain drop-down list, to a child "Edit" window for the text. ComboBoxProc builds these at
// WM_NCCREATE, passes focus, text and font on to the field, and sends mouse and keys to the Qt
// widget. The user's choices come back through the `activated` signal and the field's changes
// through WM_COMMAND; both become notices to the parent. Changes made by the program go through
// ChangeItems and ShowSelection, which keep them from looking like the user's.
constexpr int kItemHeight = 18;
constexpr int kComboHeight = 22;
constexpr int kLeastTextWidth = 40;
constexpr int kVisibleItems = 14;
constexpr int kListMargins = 30; ///< Room for a scroll bar and the text's insets.
constexpr int kPictureRoom = 20; ///< What an owner may draw beside the text.
// The two low style bits tell CBS_DROPDOWN (2) from CBS_DROPDOWNLIST (3).
constexpr DWORD kTypeMask = 3;

// Gives each row of the list one fixed height and, for an owner-drawn combo, lets the parent paint
// it. The parent is asked for the height once, on construction, and can only raise it: an answer
// of 12 gives 18, an answer of 24 stays 24.
class ItemDelegate final : public QStyledItemDelegate {
public:
    ItemDelegate(QObject* parent, HWND combo, bool ownerDrawn)
        : QStyledItemDelegate(parent), m_combo(combo), m_ownerDrawn(ownerDrawn),
          m_height(ownerDrawn ? std::max(MeasureItem(combo, ODT_COMBOBOX, kItemHeight), kItemHeight) : kItemHeight) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {QStyledItemDelegate::sizeHint(option, index).width() + (m_ownerDrawn ? kPictureRoom : 0), m_height};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        if (!m_ownerDrawn) return QStyledItemDelegate::paint(painter, option, index);
        const SIZE size = FromQt(option.rect).Size();
        // The owner draws into an image of its own, so its rectangle starts at 0, 0 wherever the
        // row is; the image is then put in the row's place.
        painter->drawImage(option.rect.topLeft(), DrawOffscreen(size, [&](HDC dc) {
                               DrawItem({.CtlType = ODT_COMBOBOX,
                                         .itemID = index.row(),
                                         .itemAction = ODA_DRAWENTIRE,
                                         .itemState = option.state & QStyle::State_Selected ? ODS_SELECTED : 0,
                                         .hwndItem = m_combo,
                                         .hDC = dc,
                                         .rcItem = RectAt({}, size),
                                         .itemData = ComboItemData(m_combo, index.row())});
                           }));
    }

private:
    HWND m_combo;
    bool m_ownerDrawn;
    int m_height;
};

class Combo final : public QComboBox {
public:
    explicit Combo(HWND handle) : m_handle(handle) { setMaxVisibleItems(kVisibleItems); }

    // Not AdjustToContents, which would also resize a box that the program has placed.
    QSize sizeHint() const override {
        // A widest item of 100 pixels gives a width of 130; an empty box gets 40 + 30 = 70.
        int widest = kLeastTextWidth;
        for (int index = 0; index < count(); ++index)
            widest = std::max(widest, fontMetrics().horizontalAdvance(itemText(index)));
        return {widest + kListMargins, kComboHeight};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

    void showPopup() override {
        // The notice goes first, so that a parent can fill the list now; the search and the width
        // below then take in the new items.
        Notify(m_handle, CBN_DROPDOWN);
        // Marks the item that equals the typed text, ignoring case, without news of a change in
        // the field.
        if (isEditable()) SelectQuietly(findText(lineEdit()->text(), Qt::MatchFixedString));
        view()->setMinimumWidth(view()->sizeHintForColumn(0) + kListMargins);
        QComboBox::showPopup();
    }

    void hidePopup() override {
        // Deferred, so that it follows the news of a choice.
        if (view()->isVisible()) Defer([handle = m_handle] { Notify(handle, CBN_CLOSEUP); });
        QComboBox::hidePopup();
    }

    /// Qt selects the first item added and rewrites the text field as items come and go; programs expect neither.
    template <class Change> void ChangeItems(Change change) {
        const QSignalBlocker quiet(lineEdit());
        const QString text = currentText();
        // Follows its item as rows move: with row 2 selected, an insertion at 0 makes it row 3. If
        // nothing was selected or the item is removed, row() is -1, which also undoes Qt's choice
        // of the first item.
        const QPersistentModelIndex selected = model()->index(currentIndex(), 0);
        change();
        setCurrentIndex(selected.row());
        // Written only when it differs, because setText moves the cursor and forgets that the user
        // had modified the text.
        if (isEditable() && lineEdit()->text() != text) lineEdit()->setText(text);
    }

    QRect FieldRect(QSize size) const {
        QStyleOptionComboBox option;
        initStyleOption(&option);
        option.rect = QRect(QPoint(), size);
        return style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    }

    // True while ShowSelection writes the field, so that RelayFieldNotice does not report an edit
    // by the user.
    bool settingText = false;

private:
    void SelectQuietly(int index) {
        const QSignalBlocker quiet(lineEdit());
        // Without a match the selection stays as it is; an index of -1 would clear it.
        if (index >= 0) setCurrentIndex(index);
    }

    HWND m_handle;
};

// Copies the selected item's text into the field and, if the focus is inside the combo, selects
// all of it. With no selection the text is empty, which clears the field.
void ShowSelection(HWND combo) {
    Combo* widget = WidgetOf<Combo>(combo);
    const ScopedValue setting(widget->settingText, true);
    SetWindowText(ComboEdit(combo), ComboText(combo, ComboSelection(combo)));
    if (IsWithin(GetFocus(), combo)) EditSetSelection(combo);
}

void CreateField(Window& window, Combo& widget) {
    // Makes the line edit that the following lines use, so it comes first.
    widget.setEditable(true);
    // Otherwise Return would add the typed text to the list, and the completer below would finish
    // words while the user types.
    widget.setInsertPolicy(QComboBox::NoInsert);
    widget.setCompleter(nullptr);
    // Qt would choose the matching item whenever the field loses the focus.
    QObject::disconnect(widget.lineEdit(), SIGNAL(editingFinished()), &widget, nullptr);
    widget.lineEdit()->setText(ToQt(window.text));
    CreateWindow({.className = "Edit", .style = WS_CHILD | WS_VISIBLE, .parent = window.handle, .id = kComboEditId});
}

void Create(Window& window) {
    auto* widget = new Combo(window.handle);
    AdoptControl(window, widget);
    widget->setItemDelegate(new ItemDelegate(widget, window.handle, window.Has(CBS_OWNERDRAWFIXED)));
    if ((window.style & kTypeMask) != CBS_DROPDOWNLIST) CreateField(window, *widget);
    // Qt emits `activated` only for a choice by the user, so ComboSetSelection causes no
    // CBN_SELCHANGE. The field is filled before the notice, so the parent reads the new text.
    QObject::connect(widget, &QComboBox::activated, widget, [handle = window.handle] {
        if (!IsWindow(handle)) return;
        ShowSelection(handle);
        Notify(handle, CBN_SELCHANGE);
    });
}

void PlaceField(const Window& window, const Combo& widget) {
    const WindowRef field = Find(ComboEdit(window.handle));
    if (!field) return;
    // The place comes from the window's rectangle, not from the widget's present size. The widget
    // and the field's window both get it, so that the two agree.
    const QRect place = widget.FieldRect(ToQt(window.rect).size());
    field->widget->setGeometry(place);
    AdoptPlace(*field, FromQt(place));
}

void RelayFieldNotice(HWND combo, const Combo& widget, int code) {
    if (code == EN_SETFOCUS) Notify(combo, CBN_SETFOCUS);
    if (code == EN_KILLFOCUS) Notify(combo, CBN_KILLFOCUS);
    // An edit reports the program's changes as well. isModified is true only after typing or
    // another edit by the user, and settingText excludes what ShowSelection writes.
    if (code == EN_CHANGE && !widget.settingText && widget.lineEdit()->isModified()) Notify(combo, CBN_EDITCHANGE);
}

int FindItem(HWND combo, std::string_view text, Qt::MatchFlags how) {
    const Combo* widget = WidgetOf<Combo>(combo);
    return widget ? widget->findText(ToQt(text), how) : -1;
}

} // namespace

LRESULT win::ComboBoxProc(const MSG& message) {
    const HWND combo = message.hwnd;
    const WindowRef window = Find(combo);
    if (window && message.message == WM_NCCREATE) Create(*window);
    Combo* widget = WidgetOf<Combo>(combo);
    if (!widget || ForwardMouse(message)) return 0;
    const HWND field = ComboEdit(combo);
    switch (message.message) {
    case WM_CREATE: // Left to fit its contents, a box would outgrow the width that it was given.
        if (window->rect.Width() > 0) widget->setSizeAdjustPolicy(QComboBox::AdjustToContentsOnFirstShow);
        return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS | (field ? DLGC_HASSETSEL : 0);
    // Whatever height is asked for, the box gets 22; a program that passes 200 to make room for
    // the list still gets 22.
    case WM_WINDOWPOSCHANGING: MessageRecord<WINDOWPOS>(message).cy = kComboHeight; return 0;
    case WM_SIZE: PlaceField(*window, *widget); return 0;
    case WM_COMMAND:
        // Only notices from the combo's own field count.
        if (field && CommandControlOf(message) == field) RelayFieldNotice(combo, *widget, CommandCodeOf(message));
        return 0;
    case WM_SETFOCUS:
        // With a field, CBN_SETFOCUS follows from the field's EN_SETFOCUS, so it is not sent here
        // as well. CBN_KILLFOCUS works the same way.
        if (field)
            SetFocus(field);
        else
            Notify(combo, CBN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        if (!field) Notify(combo, CBN_KILLFOCUS);
        return 0;
    case WM_GETTEXT:
        MessageRecord<std::string>(message) = field ? GetWindowText(field) : ComboText(combo, ComboSelection(combo));
        return 0;
    case WM_SETTEXT: return SendMessage(field, WM_SETTEXT, 0, message.lParam);
    case WM_SETFONT: SendMessage(field, WM_SETFONT, message.wParam); return DefControlProc(message);
    case WM_KEYDOWN:
        // A key that yields a character is left to WM_CHAR, or the widget would get it twice.
        if (!CharacterOf(message)) SendKeyToWidget(widget, int(message.wParam));
        return 0;
    case WM_CHAR:
        // Control characters below the space are dropped.
        if (message.wParam >= ' ')
            SendKeyToWidget(widget, message.wParam == ' ' ? VK_SPACE : VK_OTHER, CharacterOf(message));
        return 0;
    case WM_SYSKEYDOWN:
        // Alt and the down arrow open the list.
        if (message.wParam == VK_DOWN) widget->showPopup();
        return DefControlProc(message);
    default: return DefControlProc(message);
    }
}

int ComboAddString(HWND combo, std::string_view text, LPARAM data) {
    int index = ComboCount(combo);
    if (GetWindowStyle(combo) & CBS_SORT)
        while (index > 0 && SortsBefore(ToQt(text), WidgetOf<Combo>(combo)->itemText(index - 1))) --index;
    return ComboInsertString(combo, index, text, data);
}

int ComboInsertString(HWND combo, int index, std::string_view text, LPARAM data) {
    Combo* widget = WidgetOf<Combo>(combo);
    // With three items, 4 is refused with -1, while 3 and any negative index append.
    if (!widget || index > widget->count()) return -1;
    if (index < 0) index = widget->count();
    widget->ChangeItems([&] { widget->insertItem(index, ToQt(text), qlonglong(data)); });
    return index;
}

void ComboReset(HWND combo) {
    Combo* widget = WidgetOf<Combo>(combo);
    if (!widget) return;
    widget->ChangeItems([&] { widget->clear(); });
    // ChangeItems has put the typed text back; as nothing is selected now, this clears it.
    ShowSelection(combo);
}

int ComboCount(HWND combo) {
    const Combo* widget = WidgetOf<Combo>(combo);
    return widget ? widget->count() : 0;
}

std::string ComboText(HWND combo, int index) {
    const Combo* widget = WidgetOf<Combo>(combo);
    return widget ? StdString(widget->itemText(index)) : std::string();
}

LPARAM ComboItemData(HWND combo, int index) {
    // An index out of range gives -1, which looks the same as a stored -1.
    return index >= 0 && index < ComboCount(combo) ? WidgetOf<Combo>(combo)->itemData(index).toLongLong() : -1;
}

int ComboFindExact(HWND combo, std::string_view text) {
    return FindItem(combo, text, Qt::MatchFixedString);
}

int ComboSelection(HWND combo) {
    const Combo* widget = WidgetOf<Combo>(combo);
    return widget ? widget->currentIndex() : -1;
}

void ComboSetSelection(HWND combo, int index) {
    Combo* widget = WidgetOf<Combo>(combo);
    if (!widget) return;
    widget->setCurrentIndex(index);
    ShowSelection(combo);
}

void ComboShowDropDown(HWND combo, bool show) {
    Combo* widget = WidgetOf<Combo>(combo);
    // Already in the wanted state: no second CBN_DROPDOWN or CBN_CLOSEUP.
    if (!widget || show == ComboIsDropped(combo)) return;
    if (show)
        widget->showPopup();
    else
        widget->hidePopup();
}

bool ComboIsDropped(HWND combo) {
    const Combo* widget = WidgetOf<Combo>(combo);
    return widget && widget->view()->isVisible();
}

HWND ComboEdit(HWND combo) {
    return WidgetOf<Combo>(combo) ? GetDlgItem(combo, kComboEditId) : HWND{};
}

} // namespace platform
