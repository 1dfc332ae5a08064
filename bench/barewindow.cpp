// The yardstick for Tumbo's start-up, memory and idle cost: an empty main
// window of the same client size with a menu bar, and nothing else.
#include "shownprobe.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    QMenu *file = window.menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("E&xit"), &app, &QApplication::quit);
    auto *client = new QWidget(&window);
    client->setFixedSize(629, 450);
    window.setCentralWidget(client);
    ShownProbe::watch(&window);
    window.show();
    return app.exec();
}
