/*
 * Builds the caption label and the chat box under it as children of the client area, which owns
 * them, and passes text in and out of the box.
 */
#include "window/ui/messageviewer.h"

#include "base/twips.h"
#include "base/ui/linebox.h"
#include "base/ui/look.h"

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
    // Begins 15 twips above the label's lower edge (4200 + 255 = 4455); made later, the box lies
    // on top there.
    m_buffer->setGeometry(twipRect(120, 4440, 7215, 1215));
    m_buffer->setMaximumBlockCount(maximumLines);
}

void MessageViewer::setText(const QString &text)
{
    m_buffer->appendLine(text);
}

QString MessageViewer::text() const
{
    // Lines dropped at the block limit are missing here.
    return m_buffer->toPlainText();
}
