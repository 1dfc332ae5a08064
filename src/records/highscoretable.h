#pragma once

#include "records/textlines.h"

#include <QString>
#include <QStringList>

#include <optional>

// The single-player table in highscore.dat: 20 lines, a name line and a score
// line for each of the ten rows, best first. Names are kept as typed; scores
// are written in the padded form (" 250 ").
namespace HighScoreTable {
inline constexpr int rowCount = 10;
inline constexpr int lineCount = 2 * rowCount;

QString fileName();
QStringList defaultLines();

// The first 20 lines of the file, or nothing when it is missing, cannot be
// read or holds fewer.
std::optional<QStringList> readFile();
// The file as it stands, or the default table when it cannot be read.
QStringList readOrDefault();
bool writeFile(const QStringList &lines);
// Writes the table unless the file exists but cannot be read; why says what
// kept it from being written.
bool writeOverReadable(const QStringList &lines, TextLines::NotWritten *why = nullptr);

// Keeps a sound file; replaces it with the default table when resetFile is
// true, or when it is missing or holds fewer than 20 lines. A file that exists
// but cannot be read is left as it is. Returns false when the file does not
// hold a table now; why then says why.
bool ensureFile(bool resetFile, TextLines::NotWritten *why = nullptr);

// The row (1 to 10) a total would take: below every score equal to it.
// 0 when it is not greater than the tenth score.
int entryRow(const QStringList &lines, qint16 total);

// The table with (name, total) entered at row and the last row dropped. The
// name is kept as typed, less any control character; every score line is
// written in the padded form of its number.
QStringList withEntry(const QStringList &lines, int row, const QString &name, qint16 total);
} // namespace HighScoreTable
