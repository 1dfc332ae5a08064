/*
 * Keeps the high-score table as a flat list of lines, a name and then its score for each row,
 * stored in one file. entryRow gives the 1-based row a new total earns, or 0 for none; withEntry
 * takes that row and returns a new list, which reaches the file only through a separate write.
 */
#include "records/highscoretable.h"

#include "base/numberforms.h"
#include "records/storedtext.h"

namespace HighScoreTable {

QString fileName()
{
    return QStringLiteral("highscore.dat");
}

QStringList defaultLines()
{
    QStringList lines;
    for (int k = 0; k < rowCount; ++k)
        lines << QStringLiteral("Tumbo") << NumberForms::paddedForm(250 - 25 * k);
    return lines;
}

std::optional<QStringList> readFile()
{
    return TextLines::read(fileName(), lineCount).lines;
}

QStringList readOrDefault()
{
    return readFile().value_or(defaultLines());
}

bool writeFile(const QStringList &lines)
{
    return TextLines::write(fileName(), lines);
}

bool writeOverReadable(const QStringList &lines, TextLines::NotWritten *why)
{
    return TextLines::writeOverReadable(fileName(), lines, why);
}

bool ensureFile(bool resetFile, TextLines::NotWritten *why)
{
    TextLines::NotWritten problem;
    if (!resetFile) {
        const TextLines::Reading reading = TextLines::read(fileName(), lineCount);
        if (reading.lines)
            return true;
        problem = reading.problem;
    }
    // Without a reset, a file reported unreadable is not overwritten with the defaults.
    if (!problem.unreadable && TextLines::write(fileName(), defaultLines(), &problem.reason))
        return true;
    if (why)
        *why = problem;
    return false;
}

int entryRow(const QStringList &lines, qint16 total)
{
    if (total <= NumberForms::wholeNumber(lines.value(lineCount - 1)))
        return 0;
    for (int k = 1; k <= rowCount; ++k) {
        // Strictly less, so a tie goes below the stored score: 225 against 250, 225, 200 gives row
        // 3.
        if (NumberForms::wholeNumber(lines.value(2 * k - 1)) < total)
            return k;
    }
    return 0;
}

QStringList withEntry(const QStringList &lines, int row, const QString &name, qint16 total)
{
    QStringList table = lines.mid(0, lineCount);
    if (row < 1 || row > rowCount || table.size() != lineCount)
        return table;
    // the rows that stay keep their names as read and their scores as numbers
    for (int k = 1; k < lineCount; k += 2)
        table[k] = NumberForms::paddedForm(NumberForms::wholeNumber(table.at(k)));
    // The score goes in first, then the name at the same index pushes it back: for row 2 the name
    // lands at 2, the score at 3, and the final cut drops the old last pair.
    table.insert(2 * row - 2, NumberForms::paddedForm(total));
    table.insert(2 * row - 2, StoredText::withoutControls(name));
    return table.mid(0, lineCount);
}

} // namespace HighScoreTable
