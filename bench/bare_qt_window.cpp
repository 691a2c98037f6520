// The least that a Qt program with an MDI window does: the yardstick for starting.
#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QMainWindow frame;
    auto* area = new QMdiArea;
    frame.setCentralWidget(area);
    frame.menuBar()->addMenu("&File");
    area->addSubWindow(new QWidget)->showMaximized();
    frame.showMaximized();
    return QApplication::exec();
}
