#include "base/ui/linebox.h"

#include "base/ui/look.h"
#include "base/viewertext.h"

#include <QScrollBar>
#include <QTextBlock>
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
    appendLines(QStringList{text});
}

void LineBox::appendLines(const QStringList &lines)
{
    qsizetype next = 0;
    // On an empty box each line simply becomes its text, so empty lines
    // leave it empty, until one is not.
    if (document()->isEmpty()) {
        while (next < lines.size() && lines.at(next).isEmpty())
            ++next;
        if (next == lines.size())
            return;
        setPlainText(ViewerText::forDisplay(lines.at(next++)));
        if (next == lines.size()) {
            dropOldestCharacters();
            return;
        }
    }
    QString text;
    for (; next < lines.size(); ++next)
        text += ViewerText::addition(false, lines.at(next));
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(ViewerText::forDisplay(text));
    dropOldestCharacters();
    const int length = document()->characterCount() - 1;
    cursor.setPosition(ViewerText::insertionPoint(length));
    setTextCursor(cursor);
    ensureCursorVisible();
    // the caret sits on the last line, but when that line is empty it may
    // still lie just out of view
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

void LineBox::dropOldestCharacters()
{
    if (m_maximumCharacters <= 0)
        return;
    QTextDocument *document = this->document();
    const int excess = document->characterCount() - 1 - m_maximumCharacters;
    if (excess <= 0)
        return;
    // whole lines, up to the one that holds the last character too many
    const QTextBlock last = document->findBlock(excess - 1);
    const int end = last.next().isValid() ? last.next().position() : last.position();
    if (end <= 0)
        return;
    QTextCursor cursor(document);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
}

QString LineBox::textWithLineEnds() const
{
    // toPlainText() separates lines with a bare LF, so each one becomes exactly one CR LF.
    return toPlainText().replace(u'\n', QStringLiteral("\r\n"));
}
