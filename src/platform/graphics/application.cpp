// The one QApplication, made when it is first needed.
#include "platform/graphics/surface.h"

#include <QApplication>
#include <QThreadPool>
#include <cmath>
#include <malloc.h>

namespace platform {

void EnsureApplication() {
    if (QCoreApplication::instance()) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        // Only X lets a program place its own floating windows.
        const bool hasX = !qEnvironmentVariableIsEmpty("DISPLAY");
        const bool hasWayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
        if (hasX || !hasWayland) qputenv("QT_QPA_PLATFORM", hasX ? "xcb" : "offscreen");
    }
    // A window's image may lie in the pixels that Qt keeps for the top-level window: Qt must repaint a moved widget
    // rather than move those pixels about itself.
    qputenv("QT_NO_FAST_MOVE", "1");
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::RoundPreferFloor);
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi);

    // The heap gives each thread that allocates a heap of its own, whose touched pages stay resident while the thread
    // lives; the few threads of the program allocate little, and one heap serves them all.
    mallopt(M_ARENA_MAX, 1);
    static char name[] = "lumadraft";
    static char* arguments[] = {name, nullptr};
    static int count = 1;
    // Never deleted: static objects may still hold fonts and widgets while the process ends.
    new QApplication(count, arguments);
    QGuiApplication::setQuitOnLastWindowClosed(false);
    // Qt shares a large fill out among threads of its global pool, one for each processor, and each keeps a stack and
    // a heap of its own. The parts give the same pixels whichever thread fills them, and the fills that the program
    // leaves to Qt are few and small, so one thread serves them all.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
}

void StartFillThread() {
    QThreadPool::globalInstance()->start([] {});
}

int DisplayScale() {
    EnsureApplication();
    return std::max(1, int(std::lround(qApp->devicePixelRatio())));
}

} // namespace platform
