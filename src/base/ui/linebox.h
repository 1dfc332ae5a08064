#pragma once

#include <QPlainTextEdit>
#include <QStringList>

// A read-only box of plain text lines, written by the viewer's line rules:
// the message viewer and the history window.
class LineBox : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit LineBox(QWidget *parent = nullptr);

    // Appends text as one line, puts the caret one character before the end
    // and scrolls to it.
    void appendLine(const QString &text);
    // Appends the lines in one edit, as if each were appended in turn. One
    // edit lays out and scrolls once, where a line at a time would do it for
    // every line.
    void appendLines(const QStringList &lines);
    // The oldest lines go once the box holds more characters than this, so
    // its memory has a ceiling whatever the lines' lengths; 0 for no limit.
    // The newest line always stays.
    void setMaximumCharacters(int count) { m_maximumCharacters = count; }
    // The box's text, its lines joined by CR LF.
    QString textWithLineEnds() const;

private:
    void dropOldestCharacters();

    int m_maximumCharacters = 0;
};
