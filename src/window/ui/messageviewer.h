#pragma once

#include <QObject>

class QLabel;
class LineBox;
class QWidget;

// The message viewer below the score card: its caption label and the
// read-only text box txtChatBuffer, to which setText appends one line.
class MessageViewer : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MessageViewer)

public:
    // The oldest lines go once the viewer holds this many, so that a peer
    // sending without end cannot fill the memory.
    static constexpr int maximumLines = 10000;

    explicit MessageViewer(QWidget *clientArea);

    // Appends text as one line and scrolls to it. Always plain text.
    void setText(const QString &text);
    QString text() const;

    LineBox *txtChatBuffer() const { return m_buffer; }
    QLabel *label() const { return m_label; }

private:
    QLabel *m_label;
    LineBox *m_buffer;
};
