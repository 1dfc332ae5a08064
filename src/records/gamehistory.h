#pragma once

#include <QObject>
#include <QStringList>
#include <QtGlobal>

#include <array>

// The results of the two-player games finished since start-up, each from the
// local player's side: the own grand total and the peer's. It lives in memory
// only. It is a QObject so that a window showing it can notice when its
// owner has gone.
class GameHistory : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GameHistory)

public:
    static constexpr int capacity = 100;

    explicit GameHistory(QObject *parent = nullptr);

    // The number of games recorded.
    qint16 scoreIndex() const { return m_scoreIndex; }
    // Game i, 1 to capacity; 0 outside that range. Entries above scoreIndex
    // keep old values that no longer count.
    qint16 myGameScores(int i) const;
    qint16 remoteGameScores(int i) const;

    // Records one game. With the history full the oldest game goes, so it
    // always holds the last capacity games.
    void append(qint16 mine, qint16 remote);
    // Records one game from the captions of the two grand-total cells.
    void appendCaptions(const QString &mine, const QString &remote);
    // Empties the history: the next game overwrites entry 1.
    void reset();

    // The history window's lines: one per game, then the two totals and the
    // games won, lost and tied.
    QStringList viewLines() const;

    // A grand-total caption as a number: blanks trimmed, the decimal number at
    // its start (0 when there is none), floored, and held in 16 bits (a number
    // beyond them is taken as the nearest end). Any text is safe here, since
    // the peer's caption comes from the peer.
    static qint16 grandTotalOf(const QString &caption);

private:
    qint16 m_scoreIndex = 0;
    std::array<qint16, capacity> m_mine{};
    std::array<qint16, capacity> m_remote{};
};
