#pragma once

#include <QObject>
#include <QSize>

class QWidget;

// Keeps a window at the size noted at start-up: every resize that does not
// leave it minimised is undone.
class FixedWindowSize : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FixedWindowSize)

public:
    explicit FixedWindowSize(QWidget *window);

    // Takes the window's current size as the one to keep.
    void noteSize();
    QSize keptSize() const { return m_size; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void restoreSize();

    QWidget *m_window;
    QSize m_size;
};
