#pragma once

#include "base/ui/frmresethighscore.h"
#include "records/ui/dlgnewhighscore.h"
#include "records/ui/frmmultiplayerhighscore.h"
#include "records/ui/highscore.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

// The record windows are modal; tests answer them from timers that run inside
// their event loops, waiting until the window in question is on screen.
using Finder = std::function<QWidget *()>;

inline QWidget *tableWindow() { return highScoreSlot().form(); }
inline QWidget *nameEntry() { return nameEntrySlot().form(); }
inline QWidget *multiWindow() { return multiplayerHighScoreSlot().form(); }
inline QWidget *confirmation() { return confirmationSlot().form(); }
// The program's warning box, while it is the window being asked.
inline QMessageBox *warningBox()
{
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    return box && box->objectName() == QLatin1String("warningBox") ? box : nullptr;
}

// Runs action once find() gives a visible window; gives up after a few
// seconds, closing whatever modal window is open so the case cannot hang.
inline QPointer<QTimer> whenVisible(Finder find, std::function<void()> action)
{
    auto *timer = new QTimer;
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    QObject::connect(timer, &QTimer::timeout, [timer, find, action, clock] {
        QWidget *w = find();
        if (w && w->isVisible()) {
            timer->stop();
            timer->deleteLater();
            action();
        } else if (clock->elapsed() > 5000) {
            timer->stop();
            timer->deleteLater();
            if (QWidget *modal = QApplication::activeModalWidget())
                modal->close();
        }
    });
    timer->start(5);
    return timer;
}

// Answers the next warning box with OK; the text it showed goes to said.
inline QPointer<QTimer> answerWarning(QString *said)
{
    return whenVisible(warningBox, [said] {
        QMessageBox *box = warningBox();
        *said = box->text();
        box->button(QMessageBox::Ok)->click();
    });
}
