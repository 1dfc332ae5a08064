#include "window/ui/main.h"

#include "bench/shownprobe.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tumbo"));
    Main window;
    ShownProbe::watch(&window);
    window.show();
    return app.exec();
}
