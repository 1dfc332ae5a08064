/*
 * Gathers written text in m_pending and moves it into the box in one edit. setText splits and
 * trims the text and queues a single flush. text and txtChatBuffer flush first, so the waiting
 * lines are in what they return.
 */
#include "window/ui/messageviewer.h"

#include "base/twips.h"
#include "base/ui/linebox.h"
#include "base/ui/look.h"
#include "base/viewertext.h"

#include <QLabel>

MessageViewer::MessageViewer(QWidget *clientArea)
    : QObject(clientArea)
{
    m_label = new QLabel(QStringLiteral("Message Viewer"), clientArea);
    m_label->setTextFormat(Qt::PlainText);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setFont(Look::sansFont(9.75, true));
    m_label->setGeometry(twipRect(120, 4200, 7215, 255));
    Look::setBackColour(m_label, Colours::plainButton);

    m_buffer = new LineBox(clientArea);
    m_buffer->setObjectName(QStringLiteral("txtChatBuffer"));
    m_buffer->setGeometry(twipRect(120, 4440, 7215, 1215));
    m_buffer->setMaximumBlockCount(maximumLines);
    m_buffer->setMaximumCharacters(maximumCharacters);
}

void MessageViewer::setText(const QString &text)
{
    for (const QString &line : ViewerText::pieces(text, maximumLineLength)) {
        m_pending << line;
        m_pendingCharacters += line.size();
    }
    // the waiting lines are held to what the viewer keeps, whatever comes
    while (m_pending.size() > 1 && (m_pending.size() > maximumLines || m_pendingCharacters > maximumCharacters)) {
        // The newest piece stays whatever its size. With 10001 short lines waiting, the oldest
        // goes and 10000 remain, enough to fill the box alone.
        m_pendingCharacters -= m_pending.takeFirst().size();
        m_pendingFillsTheBox = true;
    }
    if (!m_flushQueued) {
        m_flushQueued = true;
        QMetaObject::invokeMethod(this, &MessageViewer::flush, Qt::QueuedConnection);
    }
}

void MessageViewer::flush()
{
    // A direct call clears the mark too. The queued call still arrives later and either finds the
    // list empty or takes along the lines written since.
    m_flushQueued = false;
    if (m_pending.isEmpty())
        return;
    if (m_pendingFillsTheBox)
        m_buffer->clear();
    m_buffer->appendLines(m_pending);
    m_pending.clear();
    m_pendingCharacters = 0;
    m_pendingFillsTheBox = false;
}

QString MessageViewer::text()
{
    flush();
    return m_buffer->toPlainText();
}

LineBox *MessageViewer::txtChatBuffer()
{
    flush();
    return m_buffer;
}
