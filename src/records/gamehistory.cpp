/*
 * Keeps game scores in two parallel arrays, own and peer's, with one count telling how far both
 * are filled. Captions are turned into numbers and then take the same path through append as plain
 * scores, and viewLines works out totals and tallies afresh on each call. Games are numbered from
 * 1 but stored from 0, hence the i - 1.
 */
#include "records/gamehistory.h"

#include "base/numberforms.h"

#include <algorithm>

GameHistory::GameHistory(QObject *parent)
    : QObject(parent)
{
}

qint16 GameHistory::myGameScores(int i) const
{
    return i >= 1 && i <= capacity ? m_mine[i - 1] : qint16(0);
}

qint16 GameHistory::remoteGameScores(int i) const
{
    return i >= 1 && i <= capacity ? m_remote[i - 1] : qint16(0);
}

void GameHistory::append(qint16 mine, qint16 remote)
{
    // Both arrays shift together so that an index means the same game in each. With 100 games
    // held, game 2 becomes game 1 and the new one lands at index 99; with 4 held, the count
    // becomes 5 and it lands at index 4.
    if (m_scoreIndex == capacity) {
        std::shift_left(m_mine.begin(), m_mine.end(), 1);
        std::shift_left(m_remote.begin(), m_remote.end(), 1);
    } else {
        ++m_scoreIndex;
    }
    m_mine[m_scoreIndex - 1] = mine;
    m_remote[m_scoreIndex - 1] = remote;
}

void GameHistory::appendCaptions(const QString &mine, const QString &remote)
{
    append(grandTotalOf(mine), grandTotalOf(remote));
}

void GameHistory::reset()
{
    m_scoreIndex = 0;
}

QStringList GameHistory::viewLines() const
{
    QStringList lines;
    // The totals need 32 bits: 100 games of 32767 add up to 3276700, far beyond a qint16.
    qint32 yourTotal = 0;
    qint32 remoteTotal = 0;
    qint32 won = 0;
    qint32 lost = 0;
    qint32 tied = 0;
    for (int i = 1; i <= m_scoreIndex; ++i) {
        const qint16 mine = m_mine[i - 1];
        const qint16 remote = m_remote[i - 1];
        yourTotal += mine;
        remoteTotal += remote;
        lines << QStringLiteral("Game: %1, Your Score: %2, Remote Score: %3").arg(i).arg(mine).arg(remote);
        if (remote < mine)
            ++won;
        else if (mine < remote)
            ++lost;
        else
            ++tied;
    }
    lines << QStringLiteral("Your Total Score: %1").arg(yourTotal)
          << QStringLiteral("Remote Total Score: %1").arg(remoteTotal)
          << QStringLiteral("Games Won: %1").arg(won)
          << QStringLiteral("Games Lost: %1").arg(lost)
          << QStringLiteral("Games Tied: %1").arg(tied);
    return lines;
}

qint16 GameHistory::grandTotalOf(const QString &caption)
{
    return NumberForms::wholeNumber(caption);
}
