#pragma once

#include <QEvent>
#include <QObject>
#include <QWidget>

#include <chrono>
#include <cstdio>

// For the start-up benchmark: the first paint of the window prints
// "shown <microseconds since the epoch>" to standard output.
class ShownProbe : public QObject
{
public:
    static void watch(QWidget *window)
    {
        window->installEventFilter(new ShownProbe(window));
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            const auto now = std::chrono::system_clock::now().time_since_epoch();
            std::printf("shown %lld\n",
                        static_cast<long long>(
                            std::chrono::duration_cast<std::chrono::microseconds>(now).count()));
            std::fflush(stdout);
            watched->removeEventFilter(this);
        }
        return false;
    }

private:
    explicit ShownProbe(QObject *parent) : QObject(parent) {}
};
