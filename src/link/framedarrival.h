#pragma once

#include <QString>
#include <QStringList>

// The messages cut from one arrival on the game connection. The arrival's
// count of "<" is the number of pieces; each piece runs from the front of
// what is left up to and including the first ">", so text before its "<"
// stays part of it, and a piece is empty once no ">" is left. What is left
// after the last piece is dropped: a stray ">" thus takes a piece of its own
// and pushes the arrival's last message out.
//
// The pieces are handed out in passes of at most passSize, each pass cut
// whole before any of its messages is handled. An arrival with more "<" than
// that is not cut short: the count runs on across the passes, so every piece
// is handed on, in order, exactly as if there were no limit. Dropping the
// surplus would lose messages of a genuine burst (one roll alone sends about
// twenty) and leave the two screens out of step; the passes only keep the
// pieces in hand at a time bounded.
class FramedArrival
{
public:
    static constexpr int passSize = 100;

    FramedArrival() = default;
    explicit FramedArrival(const QString &text);

    bool atEnd() const { return m_left == 0; }
    // The pieces not handed out yet.
    qsizetype remaining() const { return m_left; }
    // The next pieces, at most passSize, in order; empty at the end.
    QStringList nextPass();

    // Every piece of one arrival at once.
    static QStringList cut(const QString &text);

private:
    QString m_text;
    qsizetype m_position = 0;
    qsizetype m_left = 0;
    bool m_noneLeft = false;
};
