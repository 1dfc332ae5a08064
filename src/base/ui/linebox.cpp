/*
 * Shows a growing read-only text and keeps its newest line in view, taking the text's final form
 * from ViewerText.
 */
#include "base/ui/linebox.h"

#include "base/ui/look.h"
#include "base/viewertext.h"

#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>

LineBox::LineBox(QWidget *parent)
    : QPlainTextEdit(parent)
{
    setFont(Look::sansFont(8.25));
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Otherwise each appended line would also be stored as an undo step.
    setUndoRedoEnabled(false);
    Look::setAllColours(this, Colours::plainButton);
}

void LineBox::appendLine(const QString &text)
{
    const bool empty = document()->isEmpty();
    const QString display = ViewerText::forDisplay(ViewerText::addition(empty, text));
    if (empty) {
        setPlainText(display);
        return;
    }
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(display);
    // characterCount() includes the closing paragraph separator, so "ab" counts 3 and gives a
    // length of 2.
    const int length = document()->characterCount() - 1;
    cursor.setPosition(ViewerText::insertionPoint(length));
    setTextCursor(cursor);
    ensureCursorVisible();
    // the caret sits on the last line, but when that line is empty it may
    // still lie just out of view
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

QString LineBox::textWithLineEnds() const
{
    // toPlainText() separates lines with a bare LF, so each one becomes exactly one CR LF.
    return toPlainText().replace(u'\n', QStringLiteral("\r\n"));
}
