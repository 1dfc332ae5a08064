/*
 * Filters its own window's events and puts the noted size back after a resize or a state change;
 * until noteSize() has run, m_size is invalid and nothing is held.
 */
#include "window/ui/fixedwindowsize.h"

#include <QEvent>
#include <QWidget>

FixedWindowSize::FixedWindowSize(QWidget *window)
    : QObject(window)
    , m_window(window)
{
    window->installEventFilter(this);
}

void FixedWindowSize::noteSize()
{
    m_window->adjustSize();
    m_size = m_window->size();
    // tell the window manager too, so the border offers no resizing to undo
    m_window->setFixedSize(m_size);
}

bool FixedWindowSize::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && (event->type() == QEvent::Resize || event->type() == QEvent::WindowStateChange))
        restoreSize();
    return QObject::eventFilter(watched, event);
}

void FixedWindowSize::restoreSize()
{
    // The size comparison also ends the recursion: resize() below sends another Resize event,
    // which finds both sizes equal.
    if (!m_size.isValid() || m_window->isMinimized() || m_window->size() == m_size)
        return;
    m_window->setWindowState(m_window->windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
    m_window->resize(m_size);
}
