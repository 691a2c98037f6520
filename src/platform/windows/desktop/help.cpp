// The help windows.
//
// Each line of contexts.txt is "<number> <page>" or "<first>-<last> <page>"; '#' starts a comment. The narrowest entry
// that holds a context wins. The contents are index.md.
#include "platform/windows/help.h"

#include "platform/base/bytes.h"
#include "platform/base/std_string.h"
#include "platform/system/files.h"
#include "platform/windows/desktop/owner.h"
#include "platform/windows/window.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextTable>

namespace platform {
using namespace win;

namespace {

// Shows Markdown help pages in two windows, the main help and the cue cards. WinHelp remembers the
// requested context, has PageOf find its page, creates the Viewer if there is none and then loads,
// places and raises it. Viewer, title and context are kept per window in StateOf. Closing only
// hides a viewer, and HELP_QUIT deletes both. The placing and querying functions go through
// OpenViewer, which treats a hidden viewer as closed, while titles and contexts can be used
// without a viewer.
constexpr const char* kContentsPage = "index.md";
constexpr QSize kMainSize(680, 640);
constexpr QSize kCueCardsSize(320, 380);
/// The desktop's frame is not known until it has appeared.
constexpr int kFrame = 8, kCaption = 32;

/// The usual size, made smaller where the screen is: at a large scale, a small screen holds little.
QSize FittingSize(HelpWindow kind, const QWidget& window) {
    const QSize usual = kind == HelpWindow::Main ? kMainSize : kCueCardsSize;
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    // On an available area of 800 by 600, 784 by 560 remain inside the frame, so the main window
    // becomes 680 by 560.
    return screen ? usual.boundedTo(screen->availableSize() - QSize(2 * kFrame, kCaption + kFrame)) : usual;
}

/// Wholly on the screen, frame included. The first time it is shown it comes over `near`, or the screen's middle.
void KeepOnScreen(QWidget& viewer, const QWidget* near, bool firstTime) {
    const QScreen* screen = near && near->screen() ? near->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    // setGeometry does not count the frame, so room for it is taken off here.
    const QRect room = screen->availableGeometry().adjusted(kFrame, kCaption, -kFrame, -kFrame);
    // Cut to the room first: std::clamp below needs a lower bound that is not above the upper one.
    QRect place(viewer.geometry().topLeft(), viewer.size().boundedTo(room.size()));
    // Later calls keep the place where the user has moved the window.
    if (firstTime) place.moveCenter(near ? near->geometry().center() : room.center());
    // Written with left plus width because QRect::right() is one pixel less.
    place.moveLeft(std::clamp(place.left(), room.left(), room.left() + room.width() - place.width()));
    place.moveTop(std::clamp(place.top(), room.top(), room.top() + room.height() - place.height()));
    viewer.setGeometry(place);
}

std::string HelpFile(std::string_view name) {
    return JoinPath(JoinPath(ShippedDataFolder(), "resources/qorluma/help"), name);
}

std::string PageOf(DWORD context) {
    // A missing map reads as empty, and the contents page is the answer.
    const QString map = ToQt(TextOf(ReadFileContents(HelpFile("contexts.txt")).value_or(Bytes{})));
    std::string page = kContentsPage;
    DWORD narrowest = UINT32_MAX;
    for (const QString& line : map.split('\n')) {
        // Splitting an empty line still gives one empty word, so words[0] exists even for blank
        // lines and comments.
        const QStringList words = line.section('#', 0, 0).simplified().split(' ');
        const DWORD first = words[0].section('-', 0, 0).toUInt();
        // Without a "-" both sections give the whole word, so a single number is a range from
        // itself to itself.
        const DWORD last = words[0].section('-', -1).toUInt();
        // With "10-20 a.md" and "15 b.md", context 15 gets b.md, whose span is 0 against 10. Of
        // two equal spans the earlier line wins.
        if (words.size() != 2 || context < first || context > last || last - first >= narrowest) continue;
        narrowest = last - first;
        page = StdString(words[1]);
    }
    return page;
}

/// Qt sets Markdown very tightly.
void Loosen(QTextDocument& document) {
    constexpr int kAboveHeading = 16, kBelowParagraph = 8, kBelowItem = 3, kCellPadding = 4;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QTextCursor cursor(block);
        // Text in cells is spaced by the cell padding set below.
        if (cursor.currentTable()) continue;
        QTextBlockFormat format = block.blockFormat();
        // The first block gets no gap, even if it is a heading.
        format.setTopMargin(format.headingLevel() > 0 && block != document.begin() ? kAboveHeading : 0);
        // Items are close together only while another item follows; the last one gets a
        // paragraph's gap.
        format.setBottomMargin(block.textList() && block.next().textList() ? kBelowItem : kBelowParagraph);
        cursor.setBlockFormat(format);
    }
    for (QTextFrame* frame : document.rootFrame()->childFrames()) {
        auto* table = qobject_cast<QTextTable*>(frame);
        if (!table) continue;
        QTextTableFormat format = table->format();
        format.setBorder(0);
        format.setCellPadding(kCellPadding);
        format.setBottomMargin(kBelowParagraph);
        table->setFormat(format);
    }
}

class Viewer final : public QWidget {
public:
    Viewer(HelpWindow kind, QWidget* owner)
        : QWidget(owner, owner ? Qt::Tool : Qt::Window), m_browser(new QTextBrowser) {
        constexpr int kPageMargin = 14;
        constexpr int kEdge = 6;
        m_browser->setOpenExternalLinks(true);
        m_browser->document()->setDocumentMargin(kPageMargin);
        // Each load builds the document's formats anew, so the spacing has to be applied after
        // every page.
        connect(m_browser, &QTextBrowser::sourceChanged, this, [this] { Loosen(*m_browser->document()); });
        connect(new QShortcut(Qt::Key_Escape, this), &QShortcut::activated, this, &QWidget::close);

        auto* buttons = new QHBoxLayout;
        if (kind == HelpWindow::Main) AddButton(*buttons, "&Contents", [this] { Show(kContentsPage); });
        QPushButton* back = AddButton(*buttons, "&Back", [this] { m_browser->backward(); });
        // Disabled until the browser reports a page to go back to.
        back->setEnabled(false);
        connect(m_browser, &QTextBrowser::backwardAvailable, back, &QWidget::setEnabled);
        buttons->addStretch();
        AddButton(*buttons, "C&lose", [this] { close(); });

        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(kEdge, kEdge, kEdge, kEdge);
        column->addLayout(buttons);
        column->addWidget(m_browser);
        m_browser->setFocus();
        resize(FittingSize(kind, *this));
        // Cue cards accompany the work: they must not take the keyboard from it.
        setAttribute(Qt::WA_ShowWithoutActivating, kind == HelpWindow::CueCards);
    }

    bool Show(const std::string& page) {
        const std::string path = HelpFile(page);
        // When the file is missing, the page on display stays and the caller gets false.
        if (FileExists(path)) m_browser->setSource(QUrl::fromLocalFile(ToQt(path)), QTextDocument::MarkdownResource);
        return FileExists(path);
    }

    void ForgetEarlierPages() { m_browser->clearHistory(); }

    /// Cue cards stay in front of their owner but behind the dialog or message box that has disabled it.
    void StayBehindModal() {
        const WindowRef owner = WindowOfWidget(parentWidget());
        const WindowRef modal = Find(GetActiveWindow());
        // Acts only if the owner is disabled and a different window is active, which is then the
        // one to bring forward.
        if (!owner || IsWindowEnabled(owner->handle) || !modal || modal == owner) return;
        QWidget* front = modal->Top().widget.data();
        front->raise();
        // The keyboard goes back too if the cards had just taken it.
        if (isActiveWindow()) front->activateWindow();
    }
    std::string Page() const { return StdString(m_browser->source().fileName()); }

protected:
    bool event(QEvent* event) override {
        // The base class handles the activation first; raising another window comes after it.
        const bool done = QWidget::event(event);
        if (event->type() == QEvent::WindowActivate) StayBehindModal();
        return done;
    }

private:
    template <class Action> QPushButton* AddButton(QBoxLayout& row, const char* label, Action action) {
        auto* button = new QPushButton(label);
        connect(button, &QPushButton::clicked, this, action);
        row.addWidget(button);
        return button;
    }

    QTextBrowser* m_browser;
};

struct HelpState {
    // Becomes null by itself when Qt destroys the viewer, as happens to cue cards along with their
    // owner.
    QPointer<Viewer> viewer;
    QString title;
    DWORD context = 0;
    // Whether the present viewer has had its first placing by KeepOnScreen.
    bool shown = false;
};

HelpState& StateOf(HelpWindow window) {
    // The order must match the values of HelpWindow, which serve as the index. Never deleted, so
    // no viewer pointer is touched by static destruction.
    static auto& states = *new std::array<HelpState, 2>{{{{}, "Help"}, {{}, "Cue Cards"}}};
    return states[std::size_t(window)];
}

Viewer* OpenViewer(HelpWindow window) {
    Viewer* viewer = StateOf(window).viewer;
    return viewer && viewer->isVisible() ? viewer : nullptr;
}

} // namespace

bool WinHelp(HWND owner, UINT command, DWORD context, HelpWindow window) {
    if (command == HELP_QUIT) {
        // Ends both windows, whichever was passed. Titles and contexts remain for the next viewer.
        for (const HelpWindow each : {HelpWindow::Main, HelpWindow::CueCards}) delete StateOf(each).viewer;
        return true;
    }
    HelpState& state = StateOf(window);
    // Other commands count as context 0, which leads to the contents page unless the map has an
    // entry holding 0. Stored before the page is looked up, so it stands even if showing fails.
    state.context = command == HELP_CONTEXT ? context : 0;
    QWidget* top = TopWidgetOf(owner);
    if (!state.viewer) {
        // The main window gets no parent, so it can go behind the program's windows.
        state.viewer = new Viewer(window, window == HelpWindow::CueCards ? top : nullptr);
        state.shown = false;
    }
    if (!state.viewer->Show(PageOf(state.context))) return false;
    // Each card stands alone: Back must not lead to the card of an earlier request.
    if (window == HelpWindow::CueCards) state.viewer->ForgetEarlierPages();

    state.viewer->setWindowTitle(state.title);
    // The exchange reports the first showing once and marks it as done.
    KeepOnScreen(*state.viewer, top, !std::exchange(state.shown, true));
    // Also brings back a minimised window.
    state.viewer->showNormal();
    state.viewer->raise();
    if (window == HelpWindow::Main) state.viewer->activateWindow();
    if (window == HelpWindow::CueCards) state.viewer->StayBehindModal();
    return true;
}

void CloseHelpWindow(HelpWindow window) {
    // Hidden rather than deleted, so the next WinHelp finds it where it was.
    if (Viewer* viewer = OpenViewer(window)) viewer->hide();
}

bool IsHelpWindowOpen(HelpWindow window) {
    return OpenViewer(window) != nullptr;
}

bool PlaceHelpWindow(HelpWindow window, const RECT& area) {
    Viewer* viewer = OpenViewer(window);
    if (!viewer) return false;
    const QRect room = ToQt(area).adjusted(kFrame, kCaption, -kFrame, -kFrame);
    const QSize usual = window == HelpWindow::Main ? kMainSize : kCueCardsSize;
    // The viewer's minimum size outranks the area, so in a very small area the window may extend
    // beyond it.
    QRect place({}, usual.boundedTo(room.size()).expandedTo(viewer->minimumSizeHint()));
    place.moveTopRight(room.topRight());
    viewer->setGeometry(place);
    return true;
}

std::optional<RECT> GetHelpWindowRect(HelpWindow window) {
    const Viewer* viewer = OpenViewer(window);
    // Includes the frame, unlike the rectangle passed to setGeometry.
    return viewer ? std::optional(FromQt(viewer->frameGeometry())) : std::nullopt;
}

void SetHelpWindowTitle(HelpWindow window, std::string_view title) {
    HelpState& state = StateOf(window);
    state.title = ToQt(title);
    // The title is stored above in any case; WinHelp applies it to a viewer created later.
    if (state.viewer) state.viewer->setWindowTitle(state.title);
}

std::string GetHelpPage(HelpWindow window) {
    const Viewer* viewer = OpenViewer(window);
    return viewer ? viewer->Page() : std::string();
}

DWORD GetHelpContext(HelpWindow window) {
    // The context last requested, even if the window has been closed since.
    return StateOf(window).context;
}

} // namespace platform
