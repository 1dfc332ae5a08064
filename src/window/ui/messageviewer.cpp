#include "window/ui/messageviewer.h"

#include "base/twips.h"
#include "base/ui/look.h"
#include "window/viewertext.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>

MessageViewer::MessageViewer(QWidget *clientArea)
    : QObject(clientArea)
{
    m_label = new QLabel(QStringLiteral("Message Viewer"), clientArea);
    m_label->setTextFormat(Qt::PlainText);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setFont(Look::sansFont(9.75, true));
    m_label->setGeometry(twipRect(120, 4200, 7215, 255));
    Look::setBackColour(m_label, Colours::plainButton);

    m_buffer = new QPlainTextEdit(clientArea);
    m_buffer->setObjectName(QStringLiteral("txtChatBuffer"));
    m_buffer->setGeometry(twipRect(120, 4440, 7215, 1215));
    m_buffer->setFont(Look::sansFont(8.25));
    m_buffer->setReadOnly(true);
    m_buffer->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_buffer->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_buffer->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_buffer->setUndoRedoEnabled(false);
    m_buffer->setMaximumBlockCount(maximumLines);
    QPalette palette = m_buffer->palette();
    palette.setColor(QPalette::Base, Look::toColor(Colours::plainButton));
    m_buffer->setPalette(palette);
}

void MessageViewer::setText(const QString &text)
{
    const bool empty = m_buffer->document()->isEmpty();
    const QString display = ViewerText::forDisplay(ViewerText::addition(empty, text));
    if (empty) {
        m_buffer->setPlainText(display);
        return;
    }
    QTextCursor cursor(m_buffer->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(display);
    const int length = m_buffer->document()->characterCount() - 1;
    cursor.setPosition(ViewerText::insertionPoint(length));
    m_buffer->setTextCursor(cursor);
    m_buffer->ensureCursorVisible();
    // the caret sits on the last line, but when that line is empty it may
    // still lie just out of view
    m_buffer->verticalScrollBar()->setValue(m_buffer->verticalScrollBar()->maximum());
}

QString MessageViewer::text() const
{
    return m_buffer->toPlainText();
}
