#pragma once

#include <QPlainTextEdit>

// The chat entry line: a multi-line box one line high. Enter in it first
// raises enterPressed, which may send and empty the box, and then goes on to
// the box like any other key, so a new line starts in it.
class ChatEntry : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit ChatEntry(QWidget *parent = nullptr);

signals:
    void enterPressed();

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
