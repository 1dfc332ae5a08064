/*
 * Sets up five repeating timers, three at 50 ms, one at a second and one at five seconds; none
 * runs until start() is called.
 */
#include "window/maintimers.h"

MainTimers::MainTimers(QObject *parent)
    : QObject(parent)
{
    const struct {
        QTimer *timer;
        const char *name;
        int interval;
    } table[] = {
        {&Fireworks, "Fireworks", 50},
        {&tmrElkAnimate, "tmrElkAnimate", 50},
        {&tmrStateChecker, "tmrStateChecker", 50},
        {&Timer1, "Timer1", 1000},
        {&pingRemoteUser, "pingRemoteUser", 5000},
    };
    for (const auto &entry : table) {
        entry.timer->setObjectName(QString::fromLatin1(entry.name));
        entry.timer->setInterval(entry.interval);
    }
}

// Calling this again restarts the intervals from zero.
void MainTimers::start()
{
    for (QTimer *timer : {&Fireworks, &tmrElkAnimate, &tmrStateChecker, &Timer1, &pingRemoteUser})
        timer->start();
}
