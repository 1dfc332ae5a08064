#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// The text of favorites.dat: a count line, then a name line and a host line
// for each entry, every line ending with CR LF.
namespace FavoritesFormat {

struct Entry {
    QString name;
    QString host;
    bool operator==(const Entry &) const = default;
};

// The list holds at most this many entries; a file announcing more is damaged.
constexpr int maxEntries = 100;

// How a writer puts the count: "0", " 3" or " 3 ".
enum class CountForm { Bare, Signed, Padded };

// The whole number at the start of a line: blanks around it skipped, the
// leading decimal number taken (0 when there is none) and rounded down.
// Empty when it does not fit a 16-bit signed integer.
std::optional<int> wholeNumber(QStringView line);

// The file split into lines. The bytes are read as UTF-8, or in the Western
// code page when they are not valid UTF-8 (files written by older copies or
// by hand on Windows); the writer always writes UTF-8. A line ends at CR LF,
// a lone CR or a lone LF; a last line without an ending still counts.
QStringList splitLines(const QByteArray &bytes);

struct Contents {
    bool damaged = true;  // unreadable: no count line, count out of range, too short
    int count = 0;        // the count as read; 0 or negative give no entries
    QList<Entry> entries; // the announced entries; lines after them are ignored
};

// The count line alone: empty when there is none or it is out of the 16-bit range.
std::optional<int> readCount(const QStringList &lines);
Contents read(const QStringList &lines);

QByteArray write(const QList<Entry> &entries, CountForm form);

} // namespace FavoritesFormat
