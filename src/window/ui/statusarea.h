#pragma once

#include <QWidget>

class QLabel;

// The status area along the bottom of the main window: its frame, and the
// caption label in a frame of its own with the version and the credit. The
// socket state boxes and the turn light sit in it beside the caption.
class StatusArea : public QWidget
{
    Q_OBJECT

public:
    explicit StatusArea(QWidget *clientArea);

    static QString captionText();

    QLabel *lblCaption() const { return m_caption; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_caption;
};
