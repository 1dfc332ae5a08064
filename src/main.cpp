#include "window/ui/main.h"

// The benchmark builds this same program once more with a probe that reports
// when the window is first painted; the program itself has no such hook.
#ifdef TUMBO_BENCH_PROBE
#include "bench/shownprobe.h"
#endif

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tumbo"));
    Main window;
#ifdef TUMBO_BENCH_PROBE
    ShownProbe::watch(&window);
#endif
    window.show();
    return app.exec();
}
