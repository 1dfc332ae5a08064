#pragma once

#include <QObject>
#include <QTimer>

// The five timers of the main window. They run from start-up until the program
// ends and are never stopped; their owners connect to timeout().
class MainTimers : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MainTimers)

public:
    explicit MainTimers(QObject *parent = nullptr);

    void start();

    QTimer Fireworks;
    QTimer tmrElkAnimate;
    QTimer tmrStateChecker;
    QTimer Timer1;
    QTimer pingRemoteUser;
};
