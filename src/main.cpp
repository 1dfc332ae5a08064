#include "window/ui/main.h"

// The benchmark builds this same program once more with a probe that reports
// when the window is first painted and can link two copies on its own; the
// program itself has no such hook.
#ifdef TUMBO_BENCH_PROBE
#include "bench/linkprobe.h"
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
    LinkProbe::watch(&window);
#endif
    window.show();
    return app.exec();
}
