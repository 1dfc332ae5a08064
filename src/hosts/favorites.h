#pragma once

#include "hosts/favoritesformat.h"

#include <QList>
#include <QString>

// The favourite hosts in memory and in favorites.dat (current directory).
// Every edit reads the file, rewrites it whole through a new file renamed over
// the old one, and reads it back, so the list always shows what the file holds
// and a failed write leaves the old file as it was. A file that exists but
// cannot be read is never written over, except by a Reset.
class Favorites
{
public:
    using Entry = FavoritesFormat::Entry;

    static QString fileName() { return QStringLiteral("favorites.dat"); }
    // What the user is told when an edit is TooLarge.
    static QString tooLargeText();
    // What the user is told when the last edit Failed: why nothing was stored.
    QString failureText() const { return m_failure; }

    // What an edit did.
    enum class Outcome {
        Done,     // the file was rewritten and read back
        Nothing,  // the edit did not apply (blank text, no such row, count too small, list full)
        TooLarge, // the file would be longer than the reader takes in: nothing written
        Reloaded, // the file no longer matched the list: nothing written, list read again
        Failed,   // the file could not be read or written; file and list unchanged
    };

    const QList<Entry> &entries() const { return m_entries; }
    int count() const { return int(m_entries.size()); }

    // Reads the file into the list. A missing or damaged file is rewritten as
    // the empty list; rebuildFile does that first in any case. A file that
    // exists but cannot be read, or is longer than DataFile::readLimit, is
    // left as it is and the list stays empty.
    // Returns false when the list is not what the file holds (it could not be
    // read, or the empty list could not be written).
    bool refreshFromFile(bool rebuildFile);

    // The edits behind the dialog's buttons; rows count from 0.
    Outcome add(const QString &name, const QString &host);
    Outcome update(int row, const QString &name, const QString &host);
    Outcome remove(int row);
    Outcome moveUp(int row);
    Outcome moveDown(int row);

private:
    Outcome swapWithNext(int row);
    // Whether the file's count still matches the list. When it does not, the
    // file was changed behind the list: writing the list would drop or invent
    // entries, so the list is read again instead.
    bool stillMatches(std::optional<int> fileCount);
    Outcome rewrite(const QList<Entry> &entries, FavoritesFormat::CountForm form);
    // An edit refused by a file that cannot be read.
    Outcome unreadable(const QString &reason);

    QList<Entry> m_entries;
    QString m_failure;
};
