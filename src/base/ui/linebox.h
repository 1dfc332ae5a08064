#pragma once

#include <QPlainTextEdit>

// A read-only box of plain text lines, written one line at a time by the
// viewer's line rules: the message viewer and the history window.
class LineBox : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit LineBox(QWidget *parent = nullptr);

    // Appends text as one line, puts the caret one character before the end
    // and scrolls to it.
    void appendLine(const QString &text);
    // The box's text, its lines joined by CR LF.
    QString textWithLineEnds() const;
};
