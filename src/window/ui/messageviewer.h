#pragma once

#include <QObject>
#include <QStringList>

class QLabel;
class LineBox;
class QWidget;

// The message viewer below the score card: its caption label and the
// read-only text box txtChatBuffer, to which setText appends one line.
//
// The lines written while one event is handled go into the box together,
// once the event loop comes round again: an arrival of chat or of game
// messages may write hundreds of lines, and one edit of the box costs about
// what one line does. Whoever reads the viewer sees every line written.
class MessageViewer : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MessageViewer)

public:
    // The oldest lines go once the viewer holds this many lines or this many
    // characters, so that a peer sending without end cannot fill the memory.
    static constexpr int maximumLines = 10000;
    static constexpr int maximumCharacters = 512 * 1024;
    // A longer line shows as several: laying out one line takes time that
    // grows with the square of its length.
    static constexpr int maximumLineLength = 4096;

    explicit MessageViewer(QWidget *clientArea);

    // Appends text as one line and scrolls to it. Always plain text.
    void setText(const QString &text);
    // Puts the lines written so far into the box now.
    void flush();
    QString text();

    // The box, holding every line written so far.
    LineBox *txtChatBuffer();
    QLabel *label() const { return m_label; }

private:
    QLabel *m_label;
    LineBox *m_buffer;
    QStringList m_pending;
    qsizetype m_pendingCharacters = 0;
    // The lines waiting are more than the box keeps: what it holds now goes.
    bool m_pendingFillsTheBox = false;
    bool m_flushQueued = false;
};
