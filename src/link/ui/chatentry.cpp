#include "link/ui/chatentry.h"

#include <QKeyEvent>

ChatEntry::ChatEntry(QWidget *parent)
    : QPlainTextEdit(parent)
{
}

void ChatEntry::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Shift+Enter is an Enter as well; with Ctrl or Alt it is some other key
    const Qt::KeyboardModifiers other = event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if (enter && other == Qt::NoModifier)
        emit enterPressed();
    QPlainTextEdit::keyPressEvent(event);
}
