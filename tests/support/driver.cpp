// The driver's turn-taking, and what it sees.
#include "support/driver.h"

#include "main/scratch.h"
#include "platform/graphics/objects.h"
#include "platform/graphics/surface.h"
#include "platform/system/memory.h"
#include "platform/windows/core/events.h"
#include "platform/windows/dialog.h"
#include "platform/windows/menus/menu_record.h"
#include "platform/windows/paint.h"
#include "platform/windows/queue.h"
#include "support/fiber.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <cstdlib>
#include <fstream>

namespace test {
using namespace platform;

namespace {

/// Qt answers some events with further ones, which take a turn of their own.
constexpr int kTurnsToSettle = 2;

/// Never deleted: when the test ends, the program is left where it waits.
Fiber* gProgram = nullptr;

// Qt reads these variables when its application object is created, so this has to run before that.
// At scale 2 the screen has 2560 by 2048 device pixels, which the scale factor turns back into
// 1280 by 1024 logical ones.
void SetUpScreen(int scale) {
    const std::string path = ScratchPath("screen.json");
    // The stream is a temporary: it closes, and so flushes the file, at the end of this statement.
    std::ofstream(path) << R"({"screens": [{"name": "test", "width": )" << 1280 * scale << R"(, "height": )"
                        << 1024 * scale
                        << R"(, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}], "windowFrameMargins": false})";
    setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + path).c_str(), 1);
    setenv("QT_SCALE_FACTOR", std::to_string(scale).c_str(), 1);
    // The offscreen platform complains of each thing that only a desktop can do.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
        if (!text.startsWith("This plugin does not support")) std::cerr << text.toStdString() << '\n';
    });
}

// Called when the program has no input left to handle. On the program's fiber it hands control
// back to the test's Resume; on the test's own stack there is nobody to hand it to, so it stops
// with a message.
void OnProgramIdle() {
    if (!gProgram->IsRunning()) {
        std::cerr << "The test called code that waits for input; hand such code to Driver::Run.\n";
        std::abort();
    }
    gProgram->Pause();
}

void InvalidateTree(HWND window) {
    InvalidateRect(window, nullptr, true);
    for (const HWND child : ChildWindows(window)) InvalidateTree(child);
}

void DrawTopLevel(QPainter& painter, QWidget& widget) {
    if (!widget.isVisible() || widget.isMinimized()) return;
    painter.save();
    // A mask is in the widget's own coordinates and the painter works in the screen's, hence the
    // shift. The save and restore around it keep the clip from the next window.
    if (!widget.mask().isEmpty()) painter.setClipRegion(widget.mask().translated(widget.geometry().topLeft()));
    painter.drawPixmap(widget.geometry().topLeft(), widget.grab());
    painter.restore();
}

/// The client area as it shows, children included, in device pixels.
QImage Grab(HWND handle) {
    const win::WindowRef window = win::Find(handle);
    // A handle with no window gives a null image, which ToPicture turns into a picture of 0 by 0.
    if (!window) return {};
    return window->widget->grab(win::ToQt(window->client)).toImage().convertToFormat(QImage::Format_RGB32);
}

/// What the screen shows of the client area: the offscreen platform keeps what Qt painted of each top-level window, as
/// a desktop's screen would.
QImage GrabScreen(HWND handle) {
    const win::WindowRef window = win::Find(handle);
    if (!window) return {};
    QWidget& top = *window->widget->window();
    // grabWindow counts from the top-level window's corner, so a child's client area is first
    // moved by the child's place in it.
    const QRect client = win::ToQt(window->client).translated(window->widget->mapTo(&top, QPoint()));
    const QPixmap shown =
        top.screen()->grabWindow(top.winId(), client.x(), client.y(), client.width(), client.height());
    return shown.toImage().convertToFormat(QImage::Format_RGB32);
}

Picture ToPicture(const QImage& image) {
    Picture picture{image.width(), image.height(), DisplayScale(), {}};
    picture.pixels.reserve(std::size_t(image.width()) * image.height());
    for (int y = 0; y < image.height(); ++y) {
        // Reading rows as QRgb relies on the 32-bit format to which both grabbing functions
        // convert.
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            picture.pixels.push_back(RGB(qRed(row[x]), qGreen(row[x]), qBlue(row[x])));
    }
    return picture;
}

} // namespace

Driver::Driver(std::function<int()> program, int displayScale) {
    // gProgram is never reset, so a second Driver in the same process ends here even after the
    // first is gone.
    if (gProgram) throw std::logic_error("a process can drive only one program");
    SetUpScreen(displayScale);
    InitWindowSystem();
    QApplication::setCursorFlashTime(0);
    win::DriveQueue(OnProgramIdle);
    win::SetFaultHandler([](std::string_view what) { ADD_FAILURE() << "The program threw: " << what; });
    // Exceptions are caught inside the fiber because they cannot unwind from its stack into the
    // test's.
    gProgram = new Fiber([program = std::move(program)] {
        try {
            program();
        } catch (const std::exception& fault) {
            ADD_FAILURE() << "The program threw: " << fault.what();
        }
    });
    // Lets the program start up, so that it is already waiting for input when the constructor
    // returns.
    Settle();
}

void Driver::Settle() {
    // Each Resume runs the program until it pauses again.
    for (int turn = 0; turn < kTurnsToSettle; ++turn) gProgram->Resume();
}

void Driver::Advance(int milliseconds) {
    Settle();
    while (milliseconds > 0) {
        // Takes off what the clock really moved, which may be less than asked: if 30 of 100 pass,
        // the program gets its turns and 70 remain.
        milliseconds -= int(win::AdvanceClock(DWORD(milliseconds)));
        Settle();
    }
}

void Driver::Run(std::function<void()> code) {
    // The code runs on the program's fiber, where it may wait for input. It can still be waiting,
    // as in an open dialog, when Run returns, so whatever it captures by reference has to live on.
    win::Defer(std::move(code));
    Settle();
}

bool Driver::HasExited() const {
    return gProgram->IsFinished();
}

HWND Driver::MainWindow() const {
    for (const HWND window : ChildWindows({}))
        if (win::Find(window)->GetRole() == win::Role::Main && GetMenu(window)) return window;
    return {};
}

void Driver::Command(Id id) {
    // Posted rather than sent, so the command runs in the program's turn and may open a dialog
    // without blocking the test.
    PostMessage(MainWindow(), WM_COMMAND, id.value);
    Settle();
}

HWND Driver::Dialog() const {
    // A modal dialog disables its owner, so with one dialog open over another the enabled one is
    // the one that takes input.
    for (const HWND window : ChildWindows({}))
        if (win::Find(window)->GetRole() == win::Role::Dialog && IsWindowVisible(window) && IsWindowEnabled(window))
            return window;
    return {};
}

HWND Driver::Control(Id id) const {
    const HWND control = GetDlgItem(Dialog(), id);
    // Records a failure but does not stop the test; the caller then gets a null handle.
    EXPECT_TRUE(control) << "no control " << id.value << " in the dialog \"" << GetWindowText(Dialog()) << "\" "
                         << MessageText();
    return control;
}

std::string Driver::MessageText() const {
    return GetDlgItemText(Dialog(), kMessageBoxTextId);
}

Picture Driver::Capture(HWND handle) {
    Settle();
    return ToPicture(Grab(handle));
}

Picture Driver::OnScreen(HWND handle) {
    Settle();
    return ToPicture(GrabScreen(handle));
}

void Driver::Screenshot(const std::string& path) {
    Settle();
    // The image is sized in device pixels, and the ratio set next lets all painting below use
    // logical coordinates.
    QImage screen(win::ToQt(win::ScreenRect()).size() * DisplayScale(), QImage::Format_RGB32);
    screen.setDevicePixelRatio(DisplayScale());
    screen.fill(Qt::darkCyan);
    QPainter painter(&screen);
    const std::vector<HWND> windows = ChildWindows({});
    // Painted from back to front, role by role. Within a role the list is walked backwards, so the
    // window listed first ends on top.
    for (const win::Role role : {win::Role::Main, win::Role::Tool, win::Role::Dialog, win::Role::Popup})
        for (auto window = windows.rbegin(); window != windows.rend(); ++window)
            if (win::Find(*window)->GetRole() == role) DrawTopLevel(painter, *win::Find(*window)->widget);
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (!win::WindowOfWidget(widget)) DrawTopLevel(painter, *widget);
    // The painter has to let go of the image before it is saved.
    painter.end();
    EXPECT_TRUE(screen.save(win::ToQt(path), "PNG")) << path;
}

void Driver::GiveClipboardAway() {
    QClipboard& clipboard = *QGuiApplication::clipboard();
    // The formats go into a new object because setMimeData discards the one held now; the
    // clipboard then owns the copy. An empty clipboard gets an empty copy.
    auto* copy = new QMimeData;
    if (const QMimeData* held = clipboard.mimeData())
        for (const QString& type : held->formats()) copy->setData(type, held->data(type));
    clipboard.setMimeData(copy);
}

testing::AssertionResult Driver::MatchesFullRepaint(HWND window) {
    if (!IsWindowVisible(window)) return testing::AssertionFailure() << "the window is not showing";
    // Long random runs ask this after every step, so the pictures stay images until they differ.
    Settle();
    // Taken before the invalidation, so it holds what the program's own partial updates left
    // behind.
    const QImage shown = Grab(window);
    InvalidateTree(window);
    Settle();
    const QImage fresh = Grab(window);
    if (shown == fresh) return testing::AssertionSuccess();
    if (shown.size() != fresh.size()) return testing::AssertionFailure() << "the window changed its size";
    // A smoothed edge that Qt clipped elsewhere the first time may come out a shade apart, which nobody can see;
    // debris is a pixel of another colour altogether.
    constexpr int kUnseenShades = 2;
    QRect bounds;
    int count = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const QRgb was = shown.pixel(x, y), is = fresh.pixel(x, y);
            // The largest difference of the three channels decides: (200, 10, 10) against (201,
            // 12, 10) is 2 and passes, while 3 in a single channel counts as debris.
            const int shades = std::max(
                {std::abs(qRed(was) - qRed(is)), std::abs(qGreen(was) - qGreen(is)), std::abs(qBlue(was) - qBlue(is))});
            if (shades <= kUnseenShades) continue;
            // The bounds are in logical units, as the test's coordinates are: at scale 2, device
            // pixel 5 falls in column 2.
            bounds |= QRect(x / DisplayScale(), y / DisplayScale(), 1, 1);
            ++count;
        }
    if (count == 0) return testing::AssertionSuccess();
    if (const char* folder = std::getenv("LUMADRAFT_TEST_SHOTS")) {
        shown.save(QString(folder) + "/shown.png");
        fresh.save(QString(folder) + "/repainted.png");
    }
    return testing::AssertionFailure() << count << " pixels differ from a full repaint, between (" << bounds.left()
                                       << ", " << bounds.top() << ") and (" << bounds.right() << ", " << bounds.bottom()
                                       << ")";
}

HandleCounts Driver::Handles() const {
    // Counted as things stand, without a Settle, so work still in the queue is not reflected.
    return {int(win::CountWindows()), int(win::CountMenus()), CountGraphicsHandles(), int(GlobalBlockCount()),
            int(win::CountTimers())};
}

} // namespace test
