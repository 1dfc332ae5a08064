#include "window/ui/main.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tumbo"));
    Main window;
    window.show();
    return app.exec();
}
